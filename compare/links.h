// Compares the links of two documents, matched by persistent identifier: a link present on both
// sides is modified when it was enabled or disabled, or when its place in the run order changed.
// Rerouting (new vertices) is no change.
#pragma once

#include "diffcontainers.h"
#include "uniquepersistentidproperties.h"

#include <functional>
#include <optional>
#include <utility>

#include "wsmodel/tlfeatlink.h"

namespace ui::wksp::diff {

struct UniqueLinkProperties : UniquePersistentIdProperties<TLFeatLink>
{
    static std::vector<std::reference_wrapper<const TLFeatLink>>
    getFeatureLinks(const QList<TLFeatLink*>& list, const QSet<UniquePersistentIdProperties>& keys)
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
    // `ordersReady` is called before the first run-order position is read.
    Links(const QList<TLFeatLink*>& before, const QList<TLFeatLink*>& after,
          const std::function<void()>& ordersReady = {});
    static Links compare(const QList<TLFeatLink*>& before, const QList<TLFeatLink*>& after)
    {
        return Links(before, after);
    }

    int count(TypeMask mask) const { return countLists(mask, identical_, deleted_, added_, modified_.size()); }
    // The deleted links, in list order.
    QList<TLFeatLink*> deletedLinks() const;

    const Identical<TLFeatLink>& identical() const { return identical_; }
    const Deleted<TLFeatLink>& deleted() const { return deleted_; }
    const Added<TLFeatLink>& added() const { return added_; }
    const Modified<TLFeatLink, ModifiedLinkProperties>& modified() const { return modified_; }

private:
    Identical<TLFeatLink> identical_;
    Deleted<TLFeatLink> deleted_;
    Added<TLFeatLink> added_;
    Modified<TLFeatLink, ModifiedLinkProperties> modified_;
};

} // namespace ui::wksp::diff
