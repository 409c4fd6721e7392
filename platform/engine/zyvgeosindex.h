// A spatial index of geometries by their extents (GEOS's STR tree), for the rules that relate many
// features to many: which items' extents meet a geometry's or a box. Items are the positions of the
// geometries in the caller's list; the geometries must outlive the index.
#pragma once

#include "engine/zyvgeos.h"

#include <vector>

class ZYVGeosIndex
{
public:
    ZYVGeosIndex();
    ~ZYVGeosIndex();
    ZYVGeosIndex(const ZYVGeosIndex&) = delete;
    ZYVGeosIndex& operator=(const ZYVGeosIndex&) = delete;

    void insert(const GEOSGeometry* geometry, size_t item);
    // The items whose extents meet the geometry's, in increasing order.
    std::vector<size_t> query(const GEOSGeometry* geometry) const;
    // The items whose extents meet the box.
    std::vector<size_t> query(double xmin, double ymin, double xmax, double ymax) const;

private:
    GEOSSTRtree* tree_;
};
