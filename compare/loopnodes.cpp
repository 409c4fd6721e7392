/*
 * Sorts two lists of loops into identical, modified, deleted and added ones, pairing them by key
 * and comparing three properties of each pair.
 */
#include "loopnodes.h"

#include "wsmodel/tlloopnode.h"

namespace ui::wksp::diff {

// An empty limit and "0" both give 0, and "010" and "10" both give 10, so such rewrites do not
// make a loop modified.
int LoopNodes::iterationLimitValue(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

LoopNodes::LoopNodes(const QList<TLLoopNode*>& before, const QList<TLLoopNode*>& after)
{
    const KeyedMatch<TLLoopNode> match(before, after, persistentKeyText<TLLoopNode>,
                                       [](const TLLoopNode& l) { return l.name(); });
    for (const auto& [b, a] : match.pairs()) {
        ModifiedLoopNodeProperties p;
        if (b->isEnabled() != a->isEnabled())
            p.enabled = std::make_pair(b->isEnabled(), a->isEnabled());
        const int lb = iterationLimitValue(b->iterationLimit()), la = iterationLimitValue(a->iterationLimit());
        if (lb != la)
            p.iterationLimit = std::make_pair(lb, la);
        // Compared as text and case-sensitively, unlike the limit. Both names are kept so that a
        // view can show the old and the new one.
        const QString nb = b->iterationNumAttr(), na = a->iterationNumAttr();
        if (nb != na)
            p.iterationNumAttr = ModifiedLoopNodeProperties::IterationNumAttr{nb, na};
        if (p.count() > 0)
            modified_.append({std::cref(*b), std::cref(*a), p});
        else
            identical_.append({std::cref(*b), std::cref(*a)});
    }
    match.appendDeleted(deleted_);
    match.appendAdded(added_);
}

} // namespace ui::wksp::diff
