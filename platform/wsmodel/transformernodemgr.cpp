/*
 * Counts how many transformers hold each name, and answers uniqueness questions from those counts
 * alone.
 */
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

// The excepted node's own use is discounted: with one "A" in the document, that node may be
// renamed to "A" (1 - 1 = 0), but with two it may not.
bool TransformerNodeMgr::isNameTaken(const QString& name, const TLTransformerNode* except) const
{
    int count = counts_.value(name, 0);
    if (except && except->document() == doc_ && except->name() == name)
        --count;
    return count > 0;
}

void TransformerNodeMgr::nameRemoved(const QString& name)
{
    // Entries are erased at zero, and an unknown name is ignored.
    auto it = counts_.find(name);
    if (it != counts_.end() && --it.value() <= 0)
        counts_.erase(it);
}

void TransformerNodeMgr::rename(TLTransformerNode* node, const QString& name)
{
    if (!node)
        return;
    if (isNameTaken(name, node))
        throw TLModelError(QStringLiteral("A transformer named \"%1\" already exists.").arg(name));
    node->setName(name);
}
