/*
 * Indexes the geometry definitions of both feature types by name, then walks the before index for
 * deletions and changes and the after index for additions; the sorted maps give the lists their
 * name order.
 */
#include "geometries.h"

#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <map>

namespace ui::wksp::diff {

Geometries::Geometries(const TLFeatureType& before, const TLFeatureType& after) : before_(&before), after_(&after)
{
    // Name to definition; a later definition of a name replaces an earlier one.
    auto byName = [](const TLFeatureType& ft) {
        std::map<QString, const zqw::GeometryDef*> map;
        for (const zqw::GeometryDef& g : ft.inputGeometries())
            map[g.name] = &g;
        return map;
    };
    const auto bm = byName(before), am = byName(after);

    // Both flags come from the before side alone and stay false when its node is not a record
    // node; they are passed on to GeometryDef::compare().
    bool writer = false, several = false;
    if (const auto* record = dynamic_cast<const TLRecordNode*>(before.node())) {
        writer = !record->isSourceNode();
        if (const auto* doc = dynamic_cast<const TLMainDoc*>(record->document()))
            several = doc->multiGeomTypesAllowed(record->keyword());
    }
    for (const auto& [name, b] : bm) {
        auto it = am.find(name);
        if (it == am.end()) {
            deleted_.append({std::cref(*b)});
        } else if (!b->compare(*it->second, writer, several)) {
            // The record holds copies of both definitions, while the list entry only refers to
            // them.
            ModifiedGeometryProperties p;
            p.definition = ModifiedGeometryProperties::Definition{*b, *it->second};
            modified_.append({std::cref(*b), std::cref(*it->second), p});
        }
    }
    for (const auto& [name, a] : am)
        if (!bm.count(name))
            added_.append({std::cref(*a)});
}

} // namespace ui::wksp::diff
