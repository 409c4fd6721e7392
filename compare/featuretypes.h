// Compares the feature-type lists of two network nodes (outputs, then inputs), matched by
// persistent identifier; a pair is listed only when its attributes differ.
#pragma once

#include "attributes.h"
#include "diffcontainers.h"
#include "uniquepersistentidproperties.h"

#include <optional>

#include "wsmodel/tlfeaturetype.h"
class TLNetworkNode;

namespace ui::wksp::diff {

struct UniqueFeatureTypeProperties : UniquePersistentIdProperties<TLFeatureType>
{
    static std::vector<std::reference_wrapper<const TLFeatureType>>
    getFeatureTypes(const QList<TLFeatureType*>& list, const QSet<UniquePersistentIdProperties>& keys)
    {
        return collect(list, keys);
    }
};

struct ModifiedFeatureTypeProperties
{
    // FeatureTypes sets this only when there is at least one change; empty counts as zero.
    std::optional<Attributes> attributes;
    int count(TypeMask mask) const { return attributes ? attributes->count(mask) : 0; }
};

class FeatureTypes
{
public:
    FeatureTypes(const TLNetworkNode& before, const TLNetworkNode& after);
    static FeatureTypes compare(const TLNetworkNode& before, const TLNetworkNode& after)
    {
        return FeatureTypes(before, after);
    }

    // Counts feature types, not the attribute changes inside a modified one.
    int count(TypeMask mask) const
    {
        // Identical pairs are not kept, so the mask drops that bit and deleted_ merely fills the
        // unused identical slot. With 2 deleted and 3 added, a mask of Identical and Added gives
        // 3, not 5.
        return countLists(mask & kAllChanges, deleted_, deleted_, added_, modified_.size());
    }

    const Deleted<TLFeatureType>& deleted() const { return deleted_; }
    const Added<TLFeatureType>& added() const { return added_; }
    const Modified<TLFeatureType, ModifiedFeatureTypeProperties>& modified() const { return modified_; }

private:
    // Appends to the lists below, so the order of the calls decides the order of the entries.
    void compareLists(const QList<TLFeatureType*>& before, const QList<TLFeatureType*>& after);

    // The lists refer to feature types owned elsewhere, which must outlive this object.
    Deleted<TLFeatureType> deleted_;
    Added<TLFeatureType> added_;
    Modified<TLFeatureType, ModifiedFeatureTypeProperties> modified_;
    const TLNetworkNode* before_ = nullptr;
    const TLNetworkNode* after_ = nullptr;
};

} // namespace ui::wksp::diff
