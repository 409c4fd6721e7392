#include "tlsubdoc.h"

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
