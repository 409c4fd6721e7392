#include "tlsubdoc.h"

#include <QSet>

#include "tlsubdocionode.h"
#include "tlsuperdoc.h"
#include "tltransformernode.h"

TLSubDoc::TLSubDoc(TLSuperDoc* parent, const QString& title) : TLDoc(parent, title) { }

TLSubDoc::~TLSubDoc() = default;

QList<TLSubDocIONode*> TLSubDoc::subDocNodes() const
{
    return subDocIONodes();
}

QList<TLSubDocIONode*> TLSubDoc::getLoopIONodeList() const
{
    QList<TLSubDocIONode*> result;
    for (TLSubDocIONode* n : subDocIONodes())
        if (n->ioType() == TLSubDocIONode::LoopIO)
            result.append(n);
    return result;
}

TLSubDocIONode* TLSubDoc::addSubDocIONode(const QString& name, int ioType, const QPointF& location, TLObjectID id)
{
    auto node = std::make_unique<TLSubDocIONode>(name, TLSubDocIONode::IOType(ioType), id);
    node->setLocation(location);
    return static_cast<TLSubDocIONode*>(insertObject(std::move(node)));
}

QList<TLTransformerNode*> TLSubDoc::instances() const
{
    QList<TLTransformerNode*> result;
    if (!parent())
        return result;
    for (TLDoc* d : parent()->documents())
        for (TLTransformerNode* t : d->transformerNodes())
            if (t->subDocument() == this)
                result.append(t);
    return result;
}

bool TLSubDoc::canAddCustomTransformer(const QString& name) const
{
    const TLSuperDoc* super = parent();
    const TLSubDoc* candidate = super ? super->subDocument(name) : nullptr;
    if (!candidate)
        return true;
    // Walk from this definition to the definitions that use it, and on to their users.
    QList<const TLDoc*> pending{this};
    QSet<const TLDoc*> seen{this};
    while (!pending.isEmpty()) {
        const TLDoc* doc = pending.takeFirst();
        if (doc == candidate)
            return false;
        const auto* sub = dynamic_cast<const TLSubDoc*>(doc);
        if (!sub)
            continue;
        for (const TLTransformerNode* user : sub->instances()) {
            const TLDoc* holder = user->document();
            if (holder && !seen.contains(holder)) {
                seen.insert(holder);
                pending.append(holder);
            }
        }
    }
    return true;
}
