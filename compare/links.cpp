#include "links.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

namespace ui::wksp::diff {

Links::Links(const QList<TLFeatLink*>& before, const QList<TLFeatLink*>& after)
{
    const KeyedMatch<TLFeatLink> match(before, after, persistentKeyText<TLFeatLink>,
                                       [](const TLFeatLink& l) { return l.name(); });
    for (const auto& [b, a] : match.pairs()) {
        ModifiedLinkProperties p;
        if (b->isEnabled() != a->isEnabled())
            p.enabled = std::make_pair(b->isEnabled(), a->isEnabled());
        if (b->document() && a->document()) {
            const int ob = b->document()->featureLinkRunTimeOrder(b->persistentID().toString());
            const int oa = a->document()->featureLinkRunTimeOrder(a->persistentID().toString());
            if (ob != oa)
                p.runTimeOrder = RunTimeOrder{ob, oa};
        }
        if (p.count() > 0)
            m_modified.append({std::cref(*b), std::cref(*a), p});
        else
            m_identical.append({std::cref(*b), std::cref(*a)});
    }
    match.appendDeleted(m_deleted);
    match.appendAdded(m_added);
}

QList<TLFeatLink*> Links::deletedLinks() const
{
    QList<TLFeatLink*> out;
    for (const auto& d : m_deleted)
        out.append(const_cast<TLFeatLink*>(&d.get()));
    return out;
}

} // namespace ui::wksp::diff
