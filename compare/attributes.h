// Compares the attributes of two feature types, matched by name. Attributes present on one side
// only are listed only when the feature type defines them itself: an attribute that reaches it
// from upstream in the network is left out (PropagatedAttributeIdentifier). Members present on
// both sides without differences are listed nowhere. Lists are sorted by attribute name.
#pragma once

#include "diffcontainers.h"

#include "wsmodel/zqwattributedef.h"

#include <optional>
#include <utility>

class TLAttribute;
class TLFeatureType;

namespace ui::wksp::diff {

struct ModifiedAttributeProperties
{
    struct Definition
    {
        zqw::AttributeDef before;
        zqw::AttributeDef after;
    };
    struct Value
    {
        QString before;
        QString after;
    };
    std::optional<std::pair<bool, bool>> exposed;
    std::optional<Definition> definition;
    std::optional<Value> value;

    bool hasChanges() const { return exposed || definition || value; }
    int count(TypeMask = {}) const { return (exposed ? 1 : 0) + (definition ? 1 : 0) + (value ? 1 : 0); }
};

class Attributes
{
public:
    Attributes(const TLFeatureType& before, const TLFeatureType& after);
    static Attributes compare(const TLFeatureType& before, const TLFeatureType& after)
    {
        return Attributes(before, after);
    }

    int count(TypeMask mask) const
    {
        return countLists(mask & kAllChanges, deleted_, deleted_, added_, modified_.size());
    }

    const Deleted<TLAttribute>& deleted() const { return deleted_; }
    const Added<TLAttribute>& added() const { return added_; }
    const Modified<TLAttribute, ModifiedAttributeProperties>& modified() const { return modified_; }

private:
    Deleted<TLAttribute> deleted_;
    Added<TLAttribute> added_;
    Modified<TLAttribute, ModifiedAttributeProperties> modified_;
    const TLFeatureType* before_ = nullptr;
    const TLFeatureType* after_ = nullptr;
};

} // namespace ui::wksp::diff
