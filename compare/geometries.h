// Compares the geometry definitions of two feature types, matched by name. Definitions present on
// both sides that compare equal are listed nowhere. Lists are sorted by name.
#pragma once

#include "diffcontainers.h"

#include "wsmodel/zqwattributedef.h"

#include <optional>

class TLFeatureType;

namespace ui::wksp::diff {

struct ModifiedGeometryProperties
{
    struct Definition
    {
        zqw::GeometryDef before;
        zqw::GeometryDef after;
    };
    std::optional<Definition> definition;

    int count(TypeMask = {}) const { return definition ? 1 : 0; }
};

class Geometries
{
public:
    Geometries(const TLFeatureType& before, const TLFeatureType& after);
    static Geometries compare(const TLFeatureType& before, const TLFeatureType& after)
    {
        return Geometries(before, after);
    }

    int count(TypeMask mask) const
    {
        return countLists(mask & kAllChanges, deleted_, deleted_, added_, modified_.size());
    }

    const Deleted<zqw::GeometryDef>& deleted() const { return deleted_; }
    const Added<zqw::GeometryDef>& added() const { return added_; }
    const Modified<zqw::GeometryDef, ModifiedGeometryProperties>& modified() const { return modified_; }

private:
    Deleted<zqw::GeometryDef> deleted_;
    Added<zqw::GeometryDef> added_;
    Modified<zqw::GeometryDef, ModifiedGeometryProperties> modified_;
    const TLFeatureType* before_ = nullptr;
    const TLFeatureType* after_ = nullptr;
};

} // namespace ui::wksp::diff
