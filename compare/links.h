// Compares the links of two documents, matched by persistent identifier: a link present on both
// sides is modified when it was enabled or disabled, or when its place in the run order changed.
// Rerouting (new vertices) is no change.
#pragma once

#include "diffcontainers.h"
#include "uniquepersistentidproperties.h"

#include <optional>
#include <utility>

#include "wsmodel/tlfeatlink.h"

namespace ui::wksp::diff {

struct UniqueLinkProperties : UniquePersistentIdProperties<TLFeatLink>
{
    static std::vector<std::reference_wrapper<const TLFeatLink>> getFeatureLinks(const QList<TLFeatLink*>& list,
                                                                                 const QSet<UniquePersistentIdProperties>& keys)
    {
        return collect(list, keys);
    }
};

struct ModifiedLinkProperties
{
    std::optional<std::pair<bool, bool>> enabled;
    std::optional<RunTimeOrder> runTimeOrder;

    int count() const { return (enabled ? 1 : 0) + (runTimeOrder ? 1 : 0); }
    int count(TypeMask) const { return count(); }
};

class Links
{
public:
    Links(const QList<TLFeatLink*>& before, const QList<TLFeatLink*>& after);
    static Links compare(const QList<TLFeatLink*>& before, const QList<TLFeatLink*>& after) { return Links(before, after); }

    int count(TypeMask mask) const { return countLists(mask, m_identical, m_deleted, m_added, m_modified.size()); }
    // The deleted links, in list order.
    QList<TLFeatLink*> deletedLinks() const;

    const Identical<TLFeatLink>& identical() const { return m_identical; }
    const Deleted<TLFeatLink>& deleted() const { return m_deleted; }
    const Added<TLFeatLink>& added() const { return m_added; }
    const Modified<TLFeatLink, ModifiedLinkProperties>& modified() const { return m_modified; }

private:
    Identical<TLFeatLink> m_identical;
    Deleted<TLFeatLink> m_deleted;
    Added<TLFeatLink> m_added;
    Modified<TLFeatLink, ModifiedLinkProperties> m_modified;
};

} // namespace ui::wksp::diff
