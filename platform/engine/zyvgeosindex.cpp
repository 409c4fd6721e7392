#include "engine/zyvgeosindex.h"

#include <algorithm>

namespace {

void collect(void* item, void* userdata)
{
    static_cast<std::vector<size_t>*>(userdata)->push_back(reinterpret_cast<size_t>(item) - 1);
}

} // namespace

ZYVGeosIndex::ZYVGeosIndex() : tree_(GEOSSTRtree_create_r(ZYVGeos::handle(), 10)) { }

ZYVGeosIndex::~ZYVGeosIndex()
{
    GEOSSTRtree_destroy_r(ZYVGeos::handle(), tree_);
}

void ZYVGeosIndex::insert(const GEOSGeometry* geometry, size_t item)
{
    if (geometry && GEOSisEmpty_r(ZYVGeos::handle(), geometry) != 1)
        GEOSSTRtree_insert_r(ZYVGeos::handle(), tree_, geometry, reinterpret_cast<void*>(item + 1));
}

std::vector<size_t> ZYVGeosIndex::query(const GEOSGeometry* geometry) const
{
    std::vector<size_t> out;
    if (geometry && GEOSisEmpty_r(ZYVGeos::handle(), geometry) != 1)
        GEOSSTRtree_query_r(ZYVGeos::handle(), tree_, geometry, &collect, &out);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<size_t> ZYVGeosIndex::query(double xmin, double ymin, double xmax, double ymax) const
{
    const ZYVGeos::Geometry box(GEOSGeom_createRectangle_r(ZYVGeos::handle(), xmin, ymin, xmax, ymax));
    return query(box.get());
}
