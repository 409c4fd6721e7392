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
    static Geometries compare(const TLFeatureType& before, const TLFeatureType& after) { return Geometries(before, after); }

    int count(TypeMask mask) const { return countLists(mask & kAllChanges, m_deleted, m_deleted, m_added, m_modified.size()); }

    const Deleted<zqw::GeometryDef>& deleted() const { return m_deleted; }
    const Added<zqw::GeometryDef>& added() const { return m_added; }
    const Modified<zqw::GeometryDef, ModifiedGeometryProperties>& modified() const { return m_modified; }

private:
    Deleted<zqw::GeometryDef> m_deleted;
    Added<zqw::GeometryDef> m_added;
    Modified<zqw::GeometryDef, ModifiedGeometryProperties> m_modified;
    const TLFeatureType* m_before = nullptr;
    const TLFeatureType* m_after = nullptr;
};

} // namespace ui::wksp::diff
