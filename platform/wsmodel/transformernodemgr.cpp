#include "transformernodemgr.h"

#include "tldoc.h"
#include "tlmodelerror.h"
#include "tltransformernode.h"

QString TransformerNodeMgr::uniqueName(const QString& base) const
{
    if (!isNameTaken(base))
        return base;
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1_%2").arg(base).arg(n);
        if (!isNameTaken(candidate))
            return candidate;
    }
}

bool TransformerNodeMgr::isNameTaken(const QString& name, const TLTransformerNode* except) const
{
    for (TLTransformerNode* t : m_doc->transformerNodes())
        if (t != except && t->name() == name)
            return true;
    return false;
}

void TransformerNodeMgr::rename(TLTransformerNode* node, const QString& name)
{
    if (!node)
        return;
    if (isNameTaken(name, node))
        throw TLModelError(QStringLiteral("A transformer named \"%1\" already exists.").arg(name));
    node->setName(name);
}
