/*
 * Sorts two lists of links into identical, modified, deleted and added ones. The constructor pairs
 * the links by key, gathers both run-order positions of each pair, has runTimeOrderMoved judge
 * them together, and then files each pair by whether a property was set. The results refer to the
 * callers' link objects, which must outlive them.
 */
#include "links.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

namespace ui::wksp::diff {

Links::Links(const QList<TLFeatLink*>& before, const QList<TLFeatLink*>& after,
             const std::function<void()>& ordersReady)
{
    const KeyedMatch<TLFeatLink> match(before, after, persistentKeyText<TLFeatLink>,
                                       [](const TLFeatLink& l) { return l.name(); });
    if (ordersReady)
        ordersReady();
    // Entry i belongs to pair i. A pair lacking a document still gets {-1, -1}, because skipping
    // it would shift all later entries onto the wrong links.
    std::vector<RunTimeOrder> orders;
    orders.reserve(match.pairs().size());
    for (const auto& [b, a] : match.pairs()) {
        if (b->document() && a->document())
            orders.push_back({b->document()->featureLinkRunTimeOrder(b->persistentID().toString()),
                              a->document()->featureLinkRunTimeOrder(a->persistentID().toString())});
        else
            orders.push_back({-1, -1});
    }
    const std::vector<bool> moved = runTimeOrderMoved(orders);
    std::size_t index = 0;
    for (const auto& [b, a] : match.pairs()) {
        const std::size_t i = index++;
        ModifiedLinkProperties p;
        if (b->isEnabled() != a->isEnabled())
            p.enabled = std::make_pair(b->isEnabled(), a->isEnabled());
        // The {-1, -1} entries went through runTimeOrderMoved too, so the document test is
        // repeated to keep them out of the result.
        if (b->document() && a->document() && moved[i])
            p.runTimeOrder = orders[i];
        if (p.count() > 0)
            modified_.append({std::cref(*b), std::cref(*a), p});
        else
            identical_.append({std::cref(*b), std::cref(*a)});
    }
    match.appendDeleted(deleted_);
    match.appendAdded(added_);
}

QList<TLFeatLink*> Links::deletedLinks() const
{
    QList<TLFeatLink*> out;
    for (const auto& d : deleted_)
        out.append(const_cast<TLFeatLink*>(&d.get()));
    return out;
}

} // namespace ui::wksp::diff
