// A spatial index of geometries by their extents (GEOS's STR tree), for the rules that relate many
// features to many: which items' extents meet a geometry's or a box. Items are the positions of the
// geometries in the caller's list; the geometries must outlive the index.
//
// A GEOS tree takes no more items once it has answered a query; items inserted after a query (a rule
// that relates each feature to those before it) go to trees of their own, merged as they grow (sizes
// doubling, so that a query meets few of them), the newest few looked at one by one.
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
    struct Entry
    {
        const GEOSGeometry* geometry;
        size_t item;
        double xmin, ymin, xmax, ymax;
    };
    // A tree of items inserted after a query, with the items it holds (for merging).
    struct Level
    {
        std::vector<Entry> entries;
        GEOSSTRtree* tree = nullptr;
    };
    static GEOSSTRtree* treeOf(const std::vector<Entry>& entries);
    void addLevel();

    GEOSSTRtree* tree_; // the items inserted before the first query
    mutable bool queried_ = false;
    std::vector<Level> levels_;
    std::vector<Entry> pending_;
};
