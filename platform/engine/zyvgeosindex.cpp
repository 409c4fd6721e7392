/*
 * Finds the items whose extents meet a given one by asking three places in turn: the first tree,
 * the later trees in levels_ and the short list pending_. The first query with a usable geometry
 * sets queried_; from then on insert leaves tree_ alone and gathers entries in pending_, which
 * addLevel turns into a tree once there are enough. Null and empty geometries are skipped both
 * when inserting and when querying.
 */
#include "engine/zyvgeosindex.h"

#include <algorithm>

namespace {

constexpr size_t kPending = 64;

void collect(void* item, void* userdata)
{
    // Undoes the shift by one made on insertion, where item 0 is stored as pointer value 1 and so
    // never as null.
    static_cast<std::vector<size_t>*>(userdata)->push_back(reinterpret_cast<size_t>(item) - 1);
}

} // namespace

ZYVGeosIndex::ZYVGeosIndex() : tree_(GEOSSTRtree_create_r(ZYVGeos::handle(), 10)) { }

ZYVGeosIndex::~ZYVGeosIndex()
{
    GEOSSTRtree_destroy_r(ZYVGeos::handle(), tree_);
    for (Level& level : levels_)
        GEOSSTRtree_destroy_r(ZYVGeos::handle(), level.tree);
}

GEOSSTRtree* ZYVGeosIndex::treeOf(const std::vector<Entry>& entries)
{
    GEOSSTRtree* tree = GEOSSTRtree_create_r(ZYVGeos::handle(), 10);
    for (const Entry& e : entries)
        GEOSSTRtree_insert_r(ZYVGeos::handle(), tree, e.geometry, reinterpret_cast<void*>(e.item + 1));
    return tree;
}

void ZYVGeosIndex::addLevel()
{
    // As a binary counter: the new tree takes in every newer tree no larger than it.
    Level level;
    level.entries = std::move(pending_);
    pending_.clear();
    // With batches of 64 the levels hold 64, then 128, then 128 and 64, then 256: sizes fall
    // strictly from front to back.
    while (!levels_.empty() && levels_.back().entries.size() <= level.entries.size()) {
        Level& last = levels_.back();
        level.entries.insert(level.entries.end(), last.entries.begin(), last.entries.end());
        GEOSSTRtree_destroy_r(ZYVGeos::handle(), last.tree);
        levels_.pop_back();
    }
    // Built after the merging, from the entries the level keeps so that a later merge can insert
    // them again.
    level.tree = treeOf(level.entries);
    levels_.push_back(std::move(level));
}

void ZYVGeosIndex::insert(const GEOSGeometry* geometry, size_t item)
{
    if (!geometry || GEOSisEmpty_r(ZYVGeos::handle(), geometry) == 1)
        return;
    if (!queried_) {
        GEOSSTRtree_insert_r(ZYVGeos::handle(), tree_, geometry, reinterpret_cast<void*>(item + 1));
        return;
    }
    Entry e{geometry, item, 0, 0, 0, 0};
    GEOSGeom_getExtent_r(ZYVGeos::handle(), geometry, &e.xmin, &e.ymin, &e.xmax, &e.ymax);
    pending_.push_back(e);
    if (pending_.size() >= kPending)
        addLevel();
}

std::vector<size_t> ZYVGeosIndex::query(const GEOSGeometry* geometry) const
{
    std::vector<size_t> out;
    if (!geometry || GEOSisEmpty_r(ZYVGeos::handle(), geometry) == 1)
        return out;
    queried_ = true;
    GEOSSTRtree_query_r(ZYVGeos::handle(), tree_, geometry, &collect, &out);
    for (const Level& level : levels_)
        GEOSSTRtree_query_r(ZYVGeos::handle(), level.tree, geometry, &collect, &out);
    if (!pending_.empty()) {
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        GEOSGeom_getExtent_r(ZYVGeos::handle(), geometry, &xmin, &ymin, &xmax, &ymax);
        // The comparisons include equality, so extents that only touch count as meeting.
        for (const Entry& e : pending_)
            if (e.xmin <= xmax && xmin <= e.xmax && e.ymin <= ymax && ymin <= e.ymax)
                out.push_back(e.item);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<size_t> ZYVGeosIndex::query(double xmin, double ymin, double xmax, double ymax) const
{
    const ZYVGeos::Geometry box(GEOSGeom_createRectangle_r(ZYVGeos::handle(), xmin, ymin, xmax, ymax));
    return query(box.get());
}
