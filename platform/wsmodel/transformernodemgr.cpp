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
    int count = m_counts.value(name, 0);
    if (except && except->document() == m_doc && except->name() == name)
        --count;
    return count > 0;
}

void TransformerNodeMgr::nameRemoved(const QString& name)
{
    auto it = m_counts.find(name);
    if (it != m_counts.end() && --it.value() <= 0)
        m_counts.erase(it);
}

void TransformerNodeMgr::rename(TLTransformerNode* node, const QString& name)
{
    if (!node)
        return;
    if (isNameTaken(name, node))
        throw TLModelError(QStringLiteral("A transformer named \"%1\" already exists.").arg(name));
    node->setName(name);
}
