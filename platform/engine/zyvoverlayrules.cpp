/*
 * Combines, cuts and compares the geometries of features and sends the results to a transformer's
 * output ports. Where a rule needs geometry, its features pass through readItems, which rejects
 * those that GEOS cannot read or that have the wrong kind. Groups, clusters and index hits are
 * then positions in the resulting item vectors, which must keep their order while such positions
 * are in use. Where pairs of features matter, their extents rule out distant ones before an exact
 * GEOS call decides. The table filled at the end gives each rule its name.
 */
#include "engine/zyvoverlayrules.h"

#include "engine/zyvexpression.h"
#include "engine/zyvgeos.h"
#include "engine/zyvparallel.h"
#include "engine/zyvgeosindex.h"
#include "engine/zyvrulesupport.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

using S = ZYVRuleSupport;
using Geometry = ZYVGeos::Geometry;
using Position = ZYVGeos::Position;

// Asked for at each use, also inside the parallel loops, and not kept: GEOS lets a context handle
// serve only one thread at a time.
GEOSContextHandle_t ctx()
{
    return ZYVGeos::handle();
}

// A feature with its geometry read (null: none).
struct Item
{
    ZYVFeature feature;
    // Read from the text in `feature.geometry`. The two are not linked: a rule that makes a new
    // geometry has to write its text into the feature itself.
    Geometry geometry;
};

// The features of an input with their geometry; those GEOS cannot read are rejected, and so are those
// whose kind `accept` refuses (it answers the reason).
template <typename Accept>
std::vector<Item> readItems(ZYVRuleIO& io, const ZYVRuleContext& c, ZYVFeatureList features, Accept accept)
{
    std::vector<Item> out;
    out.reserve(size_t(features.size()));
    // The geometry is read on several threads.
    std::vector<Geometry> geometries(size_t(features.size()));
    // Each feature has its own slot in both vectors. A thread writes only the slots of the indexes
    // it is given, so no lock is needed, and the loop below finds geometry and error by position.
    std::vector<QString> errors(size_t(features.size()));
    ZYVParallel::forEach(geometries.size(), [&](size_t i) {
        if (!features.at(qsizetype(i)).geometry.isEmpty())
            geometries[i] = ZYVGeos::read(features.at(qsizetype(i)).geometry, &errors[i]);
    }, 256);
    qsizetype position = 0;
    for (ZYVFeature& f : features) {
        // Counted for rejected features too, so the position given with a rejection is the one in
        // the input.
        ++position;
        Geometry g = std::move(geometries[size_t(position - 1)]);
        // Only text that gave no geometry is an error here. A feature without text goes on with a
        // null geometry, and `accept` decides about it.
        if (!f.geometry.isEmpty() && !g) {
            S::reject(io, c, std::move(f), QStringLiteral("the geometry cannot be read: ") + errors[size_t(position - 1)], position);
            continue;
        }
        const QString reason = accept(g.get());
        if (!reason.isEmpty()) {
            S::reject(io, c, std::move(f), reason, position);
            continue;
        }
        out.push_back({std::move(f), std::move(g)});
    }
    return out;
}

// Accepts every kind, and also features without geometry, so callers have to expect a null
// geometry in the items.
std::vector<Item> readItems(ZYVRuleIO& io, const ZYVRuleContext& c, ZYVFeatureList features)
{
    return readItems(io, c, std::move(features), [](const GEOSGeometry*) { return QString(); });
}

// Answers an empty string when the geometry will do, as readItems expects. The dimension is 0 for
// points, 1 for lines and 2 for areas. As null and empty geometries are refused, the rules that
// use this check work on their items without testing for null.
QString needsKind(const GEOSGeometry* g, int dimension, const char* what)
{
    if (!g || GEOSisEmpty_r(ctx(), g) == 1)
        return QStringLiteral("the feature has no geometry");
    if (ZYVGeos::dimension(g) != dimension)
        return QStringLiteral("the geometry is not %1").arg(QLatin1String(what));
    return QString();
}

// Item positions by group, the groups in order of their first item.
QList<std::vector<size_t>> groupsOf(const std::vector<Item>& items, const QStringList& groupBy)
{
    // With the keys a, b, a the result is {0, 2}, {1}. A group is made only for an item that goes
    // into it at once, so front() can be used on each. The hash keeps the group's number, which
    // stays right when the list grows.
    QList<std::vector<size_t>> groups;
    QHash<QString, qsizetype> index;
    for (size_t i = 0; i < items.size(); ++i) {
        const QString key = S::groupKey(items[i].feature, groupBy);
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.insert(key, groups.size());
            groups.append(std::vector<size_t>());
        }
        groups[*it].push_back(i);
    }
    return groups;
}

// A feature of a group: the group's attributes, or every attribute of its first feature.
ZYVFeature groupFeature(const ZYVFeature& first, const QStringList& groupBy, bool allAttributes)
{
    if (allAttributes) {
        ZYVFeature f = first;
        // The text is dropped because the caller puts a new geometry in its place.
        f.geometry.clear();
        return f;
    }
    ZYVFeature f;
    f.featureType = first.featureType;
    f.coordinateSystem = first.coordinateSystem;
    for (const QString& g : groupBy)
        if (first.has(g))
            f.set(g, first.value(g));
    return f;
}

// With `overwrite` false a value that `to` already has wins. Names that `from` lacks are passed
// over, so nothing is set to empty for them.
void copyAttributes(ZYVFeature& to, const ZYVFeature& from, const QStringList& names, bool overwrite)
{
    for (const QString& name : names)
        if (from.has(name) && (overwrite || !to.has(name)))
            to.set(name, from.value(name));
}

void aggregator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList groupBy = c.names(QStringLiteral("GROUP_BY"));
    const bool geometry = c.choice(QStringLiteral("MODE"), {"GEOMETRY", "ATTRIBUTES"}) == QLatin1String("GEOMETRY");
    const QString countAttribute = c.text(QStringLiteral("COUNT_ATTR"));
    ZYVFeatureList input = io.takeAll();
    std::vector<Item> items;
    if (geometry) {
        items = readItems(io, c, std::move(input));
    } else {
        // Without geometry to combine, the text is not even read, so a feature with unreadable
        // geometry is not rejected in this mode.
        for (ZYVFeature& f : input)
            items.push_back({std::move(f), nullptr});
    }
    const int port = io.output(QStringLiteral("AGGREGATE"), true);
    for (const std::vector<size_t>& group : groupsOf(items, groupBy)) {
        ZYVFeature out = items[group.front()].feature;
        out.geometry.clear();
        if (geometry) {
            // Multi-geometries are taken apart, so the parts of all features stand side by side in
            // the result instead of nested. They are cloned because combine() takes over what it
            // gets, while the items still own theirs.
            std::vector<Geometry> parts;
            for (size_t i : group)
                for (const GEOSGeometry* part : ZYVGeos::parts(items[i].geometry.get()))
                    parts.push_back(ZYVGeos::clone(part));
            if (!parts.empty())
                out.geometry = ZYVGeos::write(ZYVGeos::combine(std::move(parts)).get());
        }
        if (!countAttribute.isEmpty())
            out.set(countAttribute, QString::number(group.size()));
        io.send(port, std::move(out));
    }
}

void lineBuilder(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList groupBy = c.names(QStringLiteral("GROUP_BY"));
    const bool close = c.yesNo(QStringLiteral("CLOSE_LINES"));
    std::vector<Item> items = readItems(io, c, io.takeAll());
    const int port = io.output(QStringLiteral("LINE"), true);
    for (const std::vector<size_t>& group : groupsOf(items, groupBy)) {
        std::vector<Position> positions;
        bool z = false;
        for (size_t i : group) {
            if (const GEOSGeometry* g = items[i].geometry.get()) {
                ZYVGeos::allPositions(g, positions);
                z = z || ZYVGeos::hasZ(g);
            }
        }
        // Only neighbouring repeats are removed: A, A, B, A becomes A, B, A. This drops the
        // doubled position where one feature ends and the next one starts.
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        ZYVFeature out = items[group.front()].feature;
        if (positions.size() < 2) {
            S::reject(io, c, std::move(out), QStringLiteral("the group has fewer than two distinct positions"), qsizetype(group.front()) + 1);
            continue;
        }
        // A, B, C becomes A, B, C, A; a line that already ends where it starts gets no further
        // position.
        if (close && !(positions.front() == positions.back()))
            positions.push_back(positions.front());
        out.geometry = ZYVGeos::write(ZYVGeos::line(positions, z).get());
        // The line carries the attributes of the group's first feature.
        io.send(port, std::move(out));
    }
}

void areaBuilder(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList groupBy = c.names(QStringLiteral("GROUP_BY"));
    std::vector<Item> items = readItems(io, c, io.takeAll(), [](const GEOSGeometry* g) { return needsKind(g, 1, "a line"); });
    const int area = io.output(QStringLiteral("AREA"), true);
    const int incomplete = io.output(QStringLiteral("INCOMPLETE"));
    for (const std::vector<size_t>& group : groupsOf(items, groupBy)) {
        // The group's lines noded where they cross, then the closed rings they form.
        std::vector<Geometry> lines;
        for (size_t i : group)
            lines.push_back(ZYVGeos::clone(items[i].geometry.get()));
        const Geometry all = ZYVGeos::collect(GEOS_MULTILINESTRING, std::move(lines));
        // The union splits the lines at their crossings, as polygonizing joins lines only at their
        // ends. Four lines laid like a # share no ends, but once split they enclose the square in
        // the middle.
        const Geometry noded(GEOSUnaryUnion_r(ctx(), all.get()));
        std::vector<const GEOSGeometry*> pieces = ZYVGeos::parts(noded.get());
        // GEOS only reads the pieces here, and they still belong to `noded`, which therefore has
        // to live until the call is over.
        const Geometry polygons(pieces.empty() ? nullptr : GEOSPolygonize_r(ctx(), pieces.data(), unsigned(pieces.size())));
        const std::vector<const GEOSGeometry*> built = ZYVGeos::parts(polygons.get());
        bool any = false;
        for (const GEOSGeometry* p : built) {
            if (GEOSGeomTypeId_r(ctx(), p) != GEOS_POLYGON || GEOSisEmpty_r(ctx(), p) == 1)
                continue;
            any = true;
            ZYVFeature out = groupFeature(items[group.front()].feature, groupBy, true);
            out.geometry = ZYVGeos::write(p);
            io.send(area, std::move(out));
        }
        // The lines come out as incomplete only when the group forms no area at all. With at least
        // one area, lines left over are not sent anywhere.
        if (!any)
            for (size_t i : group)
                io.send(incomplete, items[i].feature);
    }
}

// The items of a group in clusters whose extents meet, each in order of its first item: areas of
// different clusters cannot touch, so each cluster is merged on its own (and one alone not at all).
std::vector<std::vector<size_t>> clustersOf(const std::vector<Item>& items, const std::vector<size_t>& group)
{
    ZYVGeosIndex index;
    for (size_t k = 0; k < group.size(); ++k)
        index.insert(items[group[k]].geometry.get(), k);
    // A disjoint set: each entry points towards the representative of its cluster, and one that
    // points to itself is a representative. The entries are positions in `group`, not in `items`.
    std::vector<size_t> parent(group.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&parent](size_t i) {
        // Each step also shortens the way for later calls. In the chain 3 to 2 to 1 to 0, root(3)
        // makes 3 point to 1, goes on there and ends at 0.
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // Each pair that meets is joined once, from its lower position, and an item is not joined to
    // itself. Extents that meet in a chain end in one cluster even when the outer two are far
    // apart.
    for (size_t k = 0; k < group.size(); ++k)
        for (size_t other : index.query(items[group[k]].geometry.get()))
            if (other > k)
                parent[root(other)] = root(k);
    std::vector<std::vector<size_t>> clusters;
    std::vector<qsizetype> clusterOf(group.size(), -1);
    for (size_t k = 0; k < group.size(); ++k) {
        const size_t r = root(k);
        // A cluster gets its number at its first member, whichever member is the representative.
        // For the group {4, 7, 9}, where 4 and 9 meet, this gives {4, 9} and {7}.
        if (clusterOf[r] < 0) {
            clusterOf[r] = qsizetype(clusters.size());
            clusters.emplace_back();
        }
        clusters[size_t(clusterOf[r])].push_back(group[k]);
    }
    return clusters;
}

void dissolver(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList groupBy = c.names(QStringLiteral("GROUP_BY"));
    const bool accumulate = c.yesNo(QStringLiteral("ACCUMULATE"));
    std::vector<Item> items = readItems(io, c, io.takeAll(), [](const GEOSGeometry* g) { return needsKind(g, 2, "an area"); });
    // The areas' text is not needed once read (the output is new), and may be most of the memory.
    for (Item& item : items)
        item.feature.geometry.clear();
    const int port = io.output(QStringLiteral("AREA"), true);
    struct Cluster
    {
        // Positions in `items`; `group` below is the position in `groups`.
        std::vector<size_t> members;
        qsizetype group;
        QList<QByteArray> areas; // the merged areas' text
        QString error;
    };
    const QList<std::vector<size_t>> groups = groupsOf(items, groupBy);
    std::vector<Cluster> clusters;
    for (qsizetype g = 0; g < groups.size(); ++g)
        for (std::vector<size_t>& members : clustersOf(items, groups.at(g)))
            clusters.push_back({std::move(members), g, {}, {}});
    // Clusters merge on their own, on several threads (GEOS geometries never cross them); a large
    // cluster in strips across its extent first, each merged on its own, then the strips together.
    constexpr size_t kStrip = 1000;
    // One unit of merging: a whole cluster of up to 1000 items, or one strip of a larger one.
    // `cluster` leads back to the cluster it belongs to.
    struct Piece
    {
        size_t cluster;
        std::vector<size_t> members;
        Geometry merged;
        QString error;
    };
    std::vector<Piece> pieces;
    for (size_t k = 0; k < clusters.size(); ++k) {
        std::vector<size_t>& members = clusters[k].members;
        // Nothing can change in a single polygon, so it is written at once and the cluster gets no
        // piece. A single multipolygon still goes through the union, as its parts may touch.
        if (members.size() == 1 && GEOSGeomTypeId_r(ctx(), items[members.front()].geometry.get()) == GEOS_POLYGON) {
            clusters[k].areas.append(ZYVGeos::write(items[members.front()].geometry.get()));
            continue;
        }
        if (members.size() > kStrip) {
            std::vector<std::pair<double, size_t>> byX;
            for (size_t i : members) {
                double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
                GEOSGeom_getExtent_r(ctx(), items[i].geometry.get(), &xmin, &ymin, &xmax, &ymax);
                // The sum is twice the middle of the extent in x, which is enough for sorting. The
                // item's position settles ties, so the strips come out the same in each run.
                byX.emplace_back(xmin + xmax, i);
            }
            std::sort(byX.begin(), byX.end());
            // A cluster of 2500 areas gives strips of 1000, 1000 and 500. Neighbours in x mostly
            // share a strip, so much of the merging is done before the strips are joined.
            for (size_t from = 0; from < byX.size(); from += kStrip) {
                Piece piece{k, {}, nullptr, {}};
                for (size_t j = from; j < std::min(byX.size(), from + kStrip); ++j)
                    piece.members.push_back(byX[j].second);
                pieces.push_back(std::move(piece));
            }
        } else {
            pieces.push_back({k, members, nullptr, {}});
        }
    }
    // Takes over the areas it is given, so callers pass clones or geometries they no longer need.
    // A null result comes with the reason in `error`.
    const auto mergeAll = [](std::vector<Geometry> areas, QString* error) {
        const Geometry all = ZYVGeos::collect(GEOS_GEOMETRYCOLLECTION, std::move(areas));
        return ZYVGeos::take(GEOSUnaryUnion_r(ctx(), all.get()), error);
    };
    // Several threads read `items` here, and none changes it; each one writes only to its own
    // piece.
    ZYVParallel::forEach(pieces.size(), [&](size_t p) {
        std::vector<Geometry> areas;
        for (size_t i : pieces[p].members)
            for (const GEOSGeometry* part : ZYVGeos::parts(items[i].geometry.get()))
                areas.push_back(ZYVGeos::clone(part));
        pieces[p].merged = mergeAll(std::move(areas), &pieces[p].error);
    }, 1);
    std::vector<std::vector<size_t>> piecesOf(clusters.size());
    for (size_t p = 0; p < pieces.size(); ++p)
        piecesOf[pieces[p].cluster].push_back(p);
    // This loop uses up the results of the one before, so it has to come after it. Each cluster
    // belongs to one index and its pieces to no other cluster, so again no lock is needed.
    ZYVParallel::forEach(clusters.size(), [&](size_t k) {
        Cluster& cluster = clusters[k];
        // The cluster was a single polygon, written above.
        if (piecesOf[k].empty())
            return;
        Geometry merged;
        if (piecesOf[k].size() == 1) {
            merged = std::move(pieces[piecesOf[k].front()].merged);
            cluster.error = pieces[piecesOf[k].front()].error;
        } else {
            std::vector<Geometry> strips;
            for (size_t p : piecesOf[k]) {
                // One strip that failed fails the whole cluster: the others are not joined, so no
                // area with a gap goes out.
                if (!pieces[p].error.isEmpty())
                    cluster.error = pieces[p].error;
                strips.push_back(std::move(pieces[p].merged));
            }
            if (cluster.error.isEmpty())
                merged = mergeAll(std::move(strips), &cluster.error);
        }
        // Areas that do not touch stay apart.
        if (cluster.error.isEmpty())
            for (const GEOSGeometry* part : ZYVGeos::parts(merged.get()))
                cluster.areas.append(ZYVGeos::write(part));
    }, 1);
    // Made before anything is sent, because a rejection below moves features out of `items`, and a
    // group's first feature may be among them while other clusters of the group still need its
    // attributes.
    QList<ZYVFeature> firsts;
    for (const std::vector<size_t>& group : groups)
        firsts.append(groupFeature(items[group.front()].feature, groupBy, accumulate));
    for (Cluster& cluster : clusters) {
        if (!cluster.error.isEmpty()) {
            for (size_t i : cluster.members) {
                // The text was cleared after reading, so a rejected feature gets it back from its
                // geometry.
                items[i].feature.geometry = ZYVGeos::write(items[i].geometry.get());
                S::reject(io, c, std::move(items[i].feature), QStringLiteral("the areas cannot be merged: ") + cluster.error,
                          qsizetype(i) + 1);
            }
            continue;
        }
        for (QByteArray& area : cluster.areas) {
            // A copy, as several areas and clusters of one group start from the same feature.
            ZYVFeature out = firsts.at(cluster.group);
            out.geometry = std::move(area);
            io.send(port, std::move(out));
        }
    }
}

// Releases a prepared geometry when its pointer goes. GEOS prepares a geometry without copying it,
// so the geometry has to outlive the prepared one; the rules declare the owner of the geometry
// first for that reason.
struct Prepared
{
    void operator()(const GEOSPreparedGeometry* p) const { GEOSPreparedGeom_destroy_r(ctx(), p); }
};
using PreparedGeometry = std::unique_ptr<const GEOSPreparedGeometry, Prepared>;

PreparedGeometry prepare(const GEOSGeometry* g)
{
    // No geometry gives a null pointer, which callers have to test for where it can occur.
    return PreparedGeometry(g ? GEOSPrepare_r(ctx(), g) : nullptr);
}

void clipper(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // Version 1 called the choice MERGE_ATTRS.
    const bool merge = c.value && c.value(QStringLiteral("MERGE_ATTRIBUTES")) ? c.yesNo(QStringLiteral("MERGE_ATTRIBUTES"))
                                                                            : c.yesNo(QStringLiteral("MERGE_ATTRS"));
    std::vector<Item> clippers =
        readItems(io, c, io.input(QStringLiteral("CLIPPER")), [](const GEOSGeometry* g) { return needsKind(g, 2, "an area"); });
    std::vector<Item> candidates = readItems(io, c, io.input(QStringLiteral("CANDIDATE")));
    const int inside = io.output(QStringLiteral("INSIDE"), true);
    const int outside = io.output(QStringLiteral("OUTSIDE"));
    // The ports have been named by now, so a dry run ends with its outputs known and no geometry
    // cut.
    if (c.dryRun)
        return;
    // The clippers' union. When GEOS cannot make it, the clippers it cannot use (invalid areas) go to
    // <REJECTED> with the reason and the others still clip; a union that fails even so fails the run.
    const auto unionOf = [&clippers](QString* error) {
        // Clones are collected, since the clippers are needed again for a second attempt, for the
        // index and for their own pieces.
        std::vector<Geometry> areas;
        for (const Item& clip : clippers)
            areas.push_back(ZYVGeos::clone(clip.geometry.get()));
        const Geometry all = ZYVGeos::collect(GEOS_GEOMETRYCOLLECTION, std::move(areas));
        return ZYVGeos::take(GEOSUnaryUnion_r(ctx(), all.get()), error);
    };
    QString error;
    Geometry clipArea;
    if (!clippers.empty())
        clipArea = unionOf(&error);
    if (!clippers.empty() && !clipArea) {
        std::vector<Item> usable;
        qsizetype position = 0;
        for (Item& clip : clippers) {
            // Counted before the check, so the position given is that among the clippers as they
            // were read, not among the usable ones.
            ++position;
            if (GEOSisValid_r(ctx(), clip.geometry.get()) == 1) {
                usable.push_back(std::move(clip));
                continue;
            }
            char* why = GEOSisValidReason_r(ctx(), clip.geometry.get());
            const QString reason = why ? QString::fromUtf8(why) : error;
            // The text from GEOS belongs to the caller. It has been copied into `reason`, so it
            // can be freed here.
            GEOSFree_r(ctx(), why);
            clip.feature.geometry = ZYVGeos::write(clip.geometry.get());
            S::reject(io, c, std::move(clip.feature),
                      QStringLiteral("the clipper cannot be used: %1 (%2)").arg(reason, error), position);
        }
        clippers = std::move(usable);
        error.clear();
        // When no clipper is left the area stays null, and every candidate goes outside.
        if (!clippers.empty()) {
            clipArea = unionOf(&error);
            if (!clipArea)
                c.fail(QStringLiteral("the clippers cannot be merged: ") + error);
        }
    }
    // Filled only now, because the list may have been replaced above and the index has to give
    // positions in the list that is used from here on.
    ZYVGeosIndex index;
    for (size_t i = 0; i < clippers.size(); ++i)
        index.insert(clippers[i].geometry.get(), i);
    const PreparedGeometry preparedArea = prepare(clipArea.get());
    // The names of all clippers together, each once, in order of first use.
    QStringList clipperAttributes;
    for (const Item& clip : clippers)
        for (const QString& name : clip.feature.names)
            if (!clipperAttributes.contains(name))
                clipperAttributes.append(name);
    qsizetype position = 0;
    for (Item& candidate : candidates) {
        ++position;
        const GEOSGeometry* g = candidate.geometry.get();
        // Settles the candidates that need no cutting: those without geometry, those away from the
        // area, and all of them when there is no area. They keep their text unchanged.
        if (!g || GEOSisEmpty_r(ctx(), g) == 1 || !preparedArea || GEOSPreparedIntersects_r(ctx(), preparedArea.get(), g) != 1) {
            io.send(outside, std::move(candidate.feature));
            continue;
        }
        // A cut GEOS cannot make rejects the candidate with GEOS's reason: nothing of it is lost unsaid.
        QString cutError;
        // Keeps the first reason only: once `cutError` is filled, later cuts get no place to write
        // theirs.
        const auto cut = [&cutError](GEOSGeometry* made) { return ZYVGeos::take(made, cutError.isEmpty() ? &cutError : nullptr); };
        Geometry rest;
        // A candidate that the area covers entirely has nothing left outside, so the difference is
        // not computed and `rest` stays null.
        if (GEOSPreparedCovers_r(ctx(), preparedArea.get(), g) != 1)
            rest = cut(GEOSDifference_r(ctx(), g, clipArea.get()));
        std::vector<std::pair<size_t, Geometry>> pieces; // (clipper, piece); the clipper unused without MERGE_ATTRS
        if (!merge) {
            pieces.emplace_back(0, cut(GEOSIntersection_r(ctx(), g, clipArea.get())));
        } else {
            // One piece per clipper, with that clipper's attributes (the candidate's own kept).
            for (size_t k : index.query(g))
                pieces.emplace_back(k, cut(GEOSIntersection_r(ctx(), g, clippers[k].geometry.get())));
        }
        // Tested before anything is sent, so a candidate is either rejected whole or sent in
        // pieces, not both.
        if (!cutError.isEmpty()) {
            S::reject(io, c, std::move(candidate.feature), QStringLiteral("the geometry cannot be clipped: ") + cutError, position);
            continue;
        }
        if (rest && GEOSisEmpty_r(ctx(), rest.get()) != 1) {
            ZYVFeature out = candidate.feature;
            out.geometry = ZYVGeos::write(rest.get());
            io.send(outside, std::move(out));
        }
        // A clipper near by extent only gives an empty piece, which is skipped. Where clippers
        // overlap, the common part goes out once for each of them.
        for (auto& [k, piece] : pieces) {
            if (GEOSisEmpty_r(ctx(), piece.get()) == 1)
                continue;
            ZYVFeature out = candidate.feature;
            if (merge)
                copyAttributes(out, clippers[k].feature, clipperAttributes, false);
            out.geometry = ZYVGeos::write(piece.get());
            io.send(inside, std::move(out));
        }
    }
}

// Whether a piece lies along a line: its middle is on it, within a small part of the extent's size.
bool liesAlong(const GEOSGeometry* piece, const GEOSGeometry* line)
{
    // The middle is tested because the ends of a piece often lie on other lines too, where these
    // cross. Without a middle the distance stays infinite and the answer is no.
    const Geometry middle(GEOSInterpolateNormalized_r(ctx(), piece, 0.5));
    double distance = std::numeric_limits<double>::infinity();
    if (middle)
        GEOSDistance_r(ctx(), middle.get(), line, &distance);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    GEOSGeom_getExtent_r(ctx(), line, &xmin, &ymin, &xmax, &ymax);
    // An interpolated point is rarely exactly on the line, and rounding grows with the
    // coordinates. For a line that reaches y = 4000000 the limit is 0.004; it does not fall below
    // 1e-9.
    return distance <= 1e-9 * std::max({1.0, xmax - xmin, ymax - ymin, std::abs(xmax), std::abs(ymax)});
}

void intersector(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const bool countOverlaps = c.yesNo(QStringLiteral("OVERLAP_COUNT"));
    std::vector<Item> lines = readItems(io, c, io.takeAll(), [](const GEOSGeometry* g) { return needsKind(g, 1, "a line"); });
    const int intersected = io.output(QStringLiteral("INTERSECTED"), true);
    const int nodes = io.output(QStringLiteral("NODE"));
    if (lines.empty())
        return;
    std::vector<Geometry> all;
    ZYVGeosIndex index;
    for (size_t i = 0; i < lines.size(); ++i) {
        all.push_back(ZYVGeos::clone(lines[i].geometry.get()));
        index.insert(lines[i].geometry.get(), i);
    }
    const Geometry collection = ZYVGeos::collect(GEOS_MULTILINESTRING, std::move(all));
    QString error;
    // Noding splits the lines wherever they meet, and the pieces no longer know their line. Their
    // owners have to be found again below.
    const Geometry noded = ZYVGeos::take(GEOSNode_r(ctx(), collection.get()), &error);
    if (!noded)
        c.fail(QStringLiteral("the lines cannot be intersected: ") + error);
    // Piece ends: how many pieces end at each position, and which features meet there.
    QHash<QPair<double, double>, QPair<int, QList<size_t>>> ends;
    QList<QPair<double, double>> endOrder;
    for (const GEOSGeometry* piece : ZYVGeos::parts(noded.get())) {
        // The lines that run along this piece: more than one where lines lie on top of each other.
        std::vector<size_t> owners;
        for (size_t i : index.query(piece))
            if (liesAlong(piece, lines[i].geometry.get()))
                owners.push_back(i);
        if (owners.empty())
            continue;
        const QByteArray wkt = ZYVGeos::write(piece);
        // When counting, a shared piece goes out once with the attributes of its first owner and
        // the number of owners. Otherwise each owner gets a copy of its own.
        if (countOverlaps) {
            ZYVFeature out = lines[owners.front()].feature;
            out.geometry = wkt;
            out.set(QStringLiteral("_overlaps"), QString::number(owners.size()));
            io.send(intersected, std::move(out));
        } else {
            for (size_t i : owners) {
                ZYVFeature out = lines[i].feature;
                out.geometry = wkt;
                io.send(intersected, std::move(out));
            }
        }
        const std::vector<Position> p = ZYVGeos::positions(piece);
        // Ends meet only when their coordinates are equal to the last bit, which pieces split at
        // the same node have. A piece that closes on itself counts twice at its one position.
        for (const Position& end : {p.front(), p.back()}) {
            const QPair<double, double> key{end.x, end.y};
            auto it = ends.find(key);
            if (it == ends.end()) {
                it = ends.insert(key, {0, {}});
                endOrder.append(key);
            }
            ++it->first;
            for (size_t i : owners)
                if (!it->second.contains(i))
                    it->second.append(i);
        }
    }
    // A node is where pieces of two or more features meet.
    for (const auto& key : std::as_const(endOrder)) {
        // Two lines that cross give four pieces ending at the crossing: the degree is 4 and there
        // are 2 owners, so a node is made. Their outer ends have one owner each and give none.
        const auto& [degree, owners] = ends.value(key);
        if (owners.size() < 2)
            continue;
        ZYVFeature node;
        node.featureType = c.transformerName;
        node.set(QStringLiteral("_node_degree"), QString::number(degree));
        node.geometry = ZYVGeos::write(ZYVGeos::point(key.first, key.second).get());
        node.coordinateSystem = lines.front().feature.coordinateSystem;
        io.send(nodes, std::move(node));
    }
}

void spatialRelator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // The position in this table is the number the switch below uses, so the two have to change
    // together.
    static const char* const names[] = {"Intersects", "Contains", "Within", "Touches", "Crosses", "Overlaps", "Equals"};
    QList<int> predicates;
    for (const QString& w : c.names(QStringLiteral("PREDICATES"))) {
        int found = -1;
        for (int k = 0; k < 7; ++k)
            if (w.compare(QLatin1String(names[k]), Qt::CaseInsensitive) == 0)
                found = k;
        if (found < 0)
            c.failParameter(QStringLiteral("PREDICATES"), QStringLiteral("names the unknown predicate '%1'").arg(w));
        predicates.append(found);
    }
    if (predicates.isEmpty())
        c.failParameter(QStringLiteral("PREDICATES"), QStringLiteral("names no predicate"));
    std::vector<Item> suppliers = readItems(io, c, io.input(QStringLiteral("SUPPLIER")));
    std::vector<Item> requestors = readItems(io, c, io.input(QStringLiteral("REQUESTOR")));
    ZYVGeosIndex index;
    for (size_t i = 0; i < suppliers.size(); ++i)
        index.insert(suppliers[i].geometry.get(), i);
    const int port = io.output(QStringLiteral("OUTPUT"), true);
    for (Item& requestor : requestors) {
        const GEOSGeometry* g = requestor.geometry.get();
        qsizetype related = 0;
        if (g) {
            // Preparing pays off because the same requestor is tested against many suppliers. The
            // requestor is the subject of each predicate: "Contains" means that it contains the
            // supplier.
            const PreparedGeometry prepared = prepare(g);
            for (size_t s : index.query(g)) {
                const GEOSGeometry* other = suppliers[s].geometry.get();
                QStringList held;
                for (int k : std::as_const(predicates)) {
                    char r = 0;
                    switch (k) {
                    case 0: r = GEOSPreparedIntersects_r(ctx(), prepared.get(), other); break;
                    case 1: r = GEOSPreparedContains_r(ctx(), prepared.get(), other); break;
                    case 2: r = GEOSPreparedWithin_r(ctx(), prepared.get(), other); break;
                    case 3: r = GEOSPreparedTouches_r(ctx(), prepared.get(), other); break;
                    case 4: r = GEOSPreparedCrosses_r(ctx(), prepared.get(), other); break;
                    case 5: r = GEOSPreparedOverlaps_r(ctx(), prepared.get(), other); break;
                    default: r = GEOSEquals_r(ctx(), g, other); break;
                    }
                    // GEOS answers 2 when a test fails, and this does not count as a relation that
                    // holds.
                    if (r == 1)
                        held.append(QLatin1String(names[k]));
                }
                if (held.isEmpty())
                    continue;
                // Numbered by the suppliers that are related, not by those tested, so the list has
                // no gaps. The predicates that hold are joined in the order of the parameter, as
                // in "Intersects,Contains".
                const QString record = S::listElement(QStringLiteral("_relationships"), related);
                requestor.feature.set(record + QStringLiteral(".predicates"), held.join(QLatin1Char(',')));
                const ZYVFeature& supplier = suppliers[s].feature;
                for (qsizetype a = 0; a < supplier.names.size(); ++a)
                    requestor.feature.set(record + QLatin1Char('.') + supplier.names.at(a), supplier.values.at(a));
                ++related;
            }
        }
        // Also set to 0 for requestors that have no geometry or no related supplier, which leave
        // by the same port.
        requestor.feature.set(QStringLiteral("_related_suppliers"), QString::number(related));
        io.send(port, std::move(requestor.feature));
    }
}

void pointOnAreaOverlayer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList shared = c.names(QStringLiteral("ACCUMULATE_ATTRS"));
    QString countAttribute = c.text(QStringLiteral("COUNT_ATTR"));
    if (countAttribute.isEmpty())
        countAttribute = QStringLiteral("_overlaps");
    std::vector<Item> areas =
        readItems(io, c, io.input(QStringLiteral("AREA")), [](const GEOSGeometry* g) { return needsKind(g, 2, "an area"); });
    std::vector<Item> points =
        readItems(io, c, io.input(QStringLiteral("POINT")), [](const GEOSGeometry* g) { return needsKind(g, 0, "a point"); });
    ZYVGeosIndex index;
    std::vector<PreparedGeometry> prepared;
    for (size_t i = 0; i < areas.size(); ++i) {
        index.insert(areas[i].geometry.get(), i);
        prepared.push_back(prepare(areas[i].geometry.get()));
    }
    // Per area: how many points it covers, and the position of the first one, with -1 for none.
    std::vector<qsizetype> pointsIn(areas.size(), 0);
    std::vector<qsizetype> firstPoint(areas.size(), -1);
    const int pointPort = io.output(QStringLiteral("POINT"), true);
    for (size_t p = 0; p < points.size(); ++p) {
        qsizetype count = 0;
        for (size_t a : index.query(points[p].geometry.get())) {
            // "Covers" includes the boundary, so a point on the common edge of two areas counts in
            // both.
            if (GEOSPreparedCovers_r(ctx(), prepared[a].get(), points[p].geometry.get()) != 1)
                continue;
            // The first covering area that the index gives passes its attributes on and replaces
            // the point's own; further areas only add to the count.
            if (count == 0)
                copyAttributes(points[p].feature, areas[a].feature, shared, true);
            ++count;
            if (pointsIn[a]++ == 0)
                firstPoint[a] = qsizetype(p);
        }
        points[p].feature.set(countAttribute, QString::number(count));
        // Sent as a copy, because the areas below still take attributes from their first point.
        io.send(pointPort, points[p].feature);
    }
    const int areaPort = io.output(QStringLiteral("AREA"));
    for (size_t a = 0; a < areas.size(); ++a) {
        // In this direction the area's own values are kept, and only names it lacks are filled in.
        if (firstPoint[a] >= 0)
            copyAttributes(areas[a].feature, points[size_t(firstPoint[a])].feature, shared, false);
        areas[a].feature.set(countAttribute, QString::number(pointsIn[a]));
        io.send(areaPort, std::move(areas[a].feature));
    }
}

void lineOnAreaOverlayer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList shared = c.names(QStringLiteral("ACCUMULATE_ATTRS"));
    std::vector<Item> areas =
        readItems(io, c, io.input(QStringLiteral("AREA")), [](const GEOSGeometry* g) { return needsKind(g, 2, "an area"); });
    std::vector<Item> lines =
        readItems(io, c, io.input(QStringLiteral("LINE")), [](const GEOSGeometry* g) { return needsKind(g, 1, "a line"); });
    ZYVGeosIndex index;
    std::vector<PreparedGeometry> prepared;
    // The outlines as lines: noding needs something linear to cut the line with.
    std::vector<Geometry> boundaries;
    for (size_t i = 0; i < areas.size(); ++i) {
        index.insert(areas[i].geometry.get(), i);
        prepared.push_back(prepare(areas[i].geometry.get()));
        boundaries.emplace_back(GEOSBoundary_r(ctx(), areas[i].geometry.get()));
    }
    std::vector<qsizetype> linesIn(areas.size(), 0);
    const int linePort = io.output(QStringLiteral("LINE"), true);
    for (Item& line : lines) {
        const std::vector<size_t> near = index.query(line.geometry.get());
        // The line cut where it crosses the boundaries of the areas near it.
        std::vector<Geometry> cutters;
        cutters.push_back(ZYVGeos::clone(line.geometry.get()));
        for (size_t a : near)
            cutters.push_back(ZYVGeos::clone(boundaries[a].get()));
        const Geometry together = ZYVGeos::collect(GEOS_GEOMETRYCOLLECTION, std::move(cutters));
        const Geometry noded(GEOSNode_r(ctx(), together.get()));
        // Counts whole lines, before they are cut, so a line that enters an area twice adds 1.
        // Touching the boundary is enough.
        for (size_t a : near)
            if (GEOSPreparedIntersects_r(ctx(), prepared[a].get(), line.geometry.get()) == 1)
                ++linesIn[a];
        for (const GEOSGeometry* piece : ZYVGeos::parts(noded.get())) {
            // The noded result also holds the pieces of the boundaries, and only those that run
            // along the line are wanted.
            if (!liesAlong(piece, line.geometry.get()))
                continue;
            // After the cut a piece does not cross a boundary any more, so its middle can speak
            // for all of it.
            const Geometry middle(GEOSInterpolateNormalized_r(ctx(), piece, 0.5));
            ZYVFeature out = line.feature;
            qsizetype count = 0;
            for (size_t a : near) {
                if (GEOSPreparedCovers_r(ctx(), prepared[a].get(), middle.get()) != 1)
                    continue;
                // The first area that covers the piece gives its attributes, and the count goes on
                // over the others.
                if (count++ == 0)
                    copyAttributes(out, areas[a].feature, shared, true);
            }
            out.set(QStringLiteral("_overlaps"), QString::number(count));
            out.geometry = ZYVGeos::write(piece);
            io.send(linePort, std::move(out));
        }
    }
    const int areaPort = io.output(QStringLiteral("AREA"));
    for (size_t a = 0; a < areas.size(); ++a) {
        areas[a].feature.set(QStringLiteral("_overlaps"), QString::number(linesIn[a]));
        io.send(areaPort, std::move(areas[a].feature));
    }
}

// The gap between two extents, which cannot be more than the distance of the geometries inside
// them. For x 0 to 1 and y 0 to 1 against x 4 to 5 and y 5 to 6, the gaps are 3 and 4 and the
// result is 5. Extents that overlap along an axis have no gap there.
double extentDistance(const GEOSGeometry* a, const GEOSGeometry* b)
{
    double ax0 = 0, ay0 = 0, ax1 = 0, ay1 = 0, bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    GEOSGeom_getExtent_r(ctx(), a, &ax0, &ay0, &ax1, &ay1);
    GEOSGeom_getExtent_r(ctx(), b, &bx0, &by0, &bx1, &by1);
    const double dx = std::max({0.0, bx0 - ax1, ax0 - bx1});
    const double dy = std::max({0.0, by0 - ay1, ay0 - by1});
    return std::hypot(dx, dy);
}

void neighborFinder(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // An empty parameter means no limit: the distance is then infinite and rules nothing out.
    const bool limited = !c.raw(QStringLiteral("MAX_DISTANCE")).isEmpty();
    const double maxDistance = limited ? c.number(QStringLiteral("MAX_DISTANCE")) : std::numeric_limits<double>::infinity();
    if (maxDistance < 0)
        c.failParameter(QStringLiteral("MAX_DISTANCE"), QStringLiteral("must not be negative"));
    const qint64 wanted = c.integer(QStringLiteral("NUMBER_OF_NEIGHBORS"), 1, 10000);
    std::vector<Item> candidates = readItems(io, c, io.input(QStringLiteral("CANDIDATE")));
    std::vector<Item> bases = readItems(io, c, io.input(QStringLiteral("BASE")));
    const int matched = io.output(QStringLiteral("MATCHED"), true);
    const int unmatched = io.output(QStringLiteral("UNMATCHED"));
    for (Item& base : bases) {
        // The nearest candidates: extents first, so that far ones are not measured.
        std::vector<std::pair<double, size_t>> best;
        if (base.geometry) {
            for (size_t k = 0; k < candidates.size(); ++k) {
                const GEOSGeometry* other = candidates[k].geometry.get();
                if (!other)
                    continue;
                // `best` is sorted by distance. Once it is full, its last entry tightens the
                // limit: with 2 wanted and 3 and 8 found, a candidate whose extent is 9 away is
                // not measured.
                const double bound = best.size() < size_t(wanted) ? maxDistance : std::min(maxDistance, best.back().first);
                if (extentDistance(base.geometry.get(), other) > bound)
                    continue;
                double d = 0;
                if (GEOSDistance_r(ctx(), base.geometry.get(), other, &d) != 1 || d > bound)
                    continue;
                // At equal distance the candidate that came first stays ahead, since its position
                // is the second part of the pair. The entry beyond the wanted number drops off the
                // end.
                best.insert(std::upper_bound(best.begin(), best.end(), std::make_pair(d, k)), {d, k});
                if (best.size() > size_t(wanted))
                    best.pop_back();
            }
        }
        if (best.empty()) {
            io.send(unmatched, std::move(base.feature));
            continue;
        }
        // The nearest candidate fills in only the attributes the base lacks. "_distance" is set
        // after that, so it holds this rule's result even when the name was there before.
        const ZYVFeature& nearest = candidates[best.front().second].feature;
        for (qsizetype a = 0; a < nearest.names.size(); ++a)
            if (!base.feature.has(nearest.names.at(a)))
                base.feature.set(nearest.names.at(a), nearest.values.at(a));
        base.feature.set(QStringLiteral("_distance"), ZYVExpression::formatNumber(best.front().first));
        // The list starts with the nearest one again, as element 0, and holds all attributes of
        // each neighbour, so nothing hidden by the base's own values is lost.
        if (wanted > 1) {
            for (size_t n = 0; n < best.size(); ++n) {
                const QString record = S::listElement(QStringLiteral("_neighbors"), qsizetype(n));
                const ZYVFeature& neighbor = candidates[best[n].second].feature;
                base.feature.set(record + QStringLiteral("._distance"), ZYVExpression::formatNumber(best[n].first));
                for (qsizetype a = 0; a < neighbor.names.size(); ++a)
                    base.feature.set(record + QLatin1Char('.') + neighbor.names.at(a), neighbor.values.at(a));
            }
        }
        io.send(matched, std::move(base.feature));
    }
}

void geometryMatcher(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const double tolerance = c.number(QStringLiteral("TOLERANCE"));
    if (tolerance < 0)
        c.failParameter(QStringLiteral("TOLERANCE"), QStringLiteral("must not be negative"));
    std::vector<Item> items = readItems(io, c, io.takeAll());
    ZYVGeosIndex index;
    for (size_t i = 0; i < items.size(); ++i)
        index.insert(items[i].geometry.get(), i);
    // The same disjoint set as for the clusters, here over the positions of all items.
    std::vector<size_t> parent(items.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&parent](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    std::vector<qsizetype> matches(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const GEOSGeometry* g = items[i].geometry.get();
        if (!g)
            continue;
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        GEOSGeom_getExtent_r(ctx(), g, &xmin, &ymin, &xmax, &ymax);
        for (size_t k : index.query(xmin - tolerance, ymin - tolerance, xmax + tolerance, ymax + tolerance)) {
            // Each pair is compared once, from its lower position, and an item is not compared
            // with itself.
            if (k <= i)
                continue;
            bool same = false;
            // Without a tolerance the shapes must cover the same points, so a line drawn in the
            // opposite direction still matches. Otherwise the Hausdorff distance, the largest gap
            // between the two shapes, has to stay within the tolerance.
            if (tolerance == 0) {
                same = GEOSEquals_r(ctx(), g, items[k].geometry.get()) == 1;
            } else {
                double d = 0;
                same = GEOSHausdorffDistance_r(ctx(), g, items[k].geometry.get(), &d) == 1 && d <= tolerance;
            }
            if (!same)
                continue;
            // Counts direct matches, while the group joins indirect ones as well. When A matches B
            // and B matches C, but A does not match C, all three share one group with the counts
            // 1, 2 and 1: B goes to MATCHED, A and C to SINGLE_MATCHED.
            ++matches[i];
            ++matches[k];
            parent[root(k)] = root(i);
        }
    }
    // Matched features are numbered by their group, in order of the group's first feature.
    QHash<size_t, qsizetype> groupIds;
    const int many = io.output(QStringLiteral("MATCHED"), true);
    const int single = io.output(QStringLiteral("SINGLE_MATCHED"));
    const int none = io.output(QStringLiteral("NOT_MATCHED"));
    for (size_t i = 0; i < items.size(); ++i) {
        if (matches[i] == 0) {
            io.send(none, std::move(items[i].feature));
            continue;
        }
        const size_t group = root(i);
        // The representative is only an arbitrary member, so it is mapped to a running number from
        // 0. The size is read before the insertion and thus is the next free number.
        if (!groupIds.contains(group))
            groupIds.insert(group, groupIds.size());
        items[i].feature.set(QStringLiteral("_match_id"), QString::number(groupIds.value(group)));
        items[i].feature.set(QStringLiteral("_match_count"), QString::number(matches[i]));
        io.send(matches[i] == 1 ? single : many, std::move(items[i].feature));
    }
}

// The point nearest to p on the segment a-b.
Position nearestOnSegment(const Position& p, const Position& a, const Position& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // The place along the segment, from 0 at a to 1 at b. For p = (3, 4) on the segment from (0,
    // 0) to (10, 0), t is 30 / 100 = 0.3 and the point is (3, 0); for (12, 5) the 1.2 is cut to 1,
    // which is b. A segment without length gives a. Distances are flat, and z is only
    // interpolated.
    const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return {a.x + t * dx, a.y + t * dy, a.z + t * (b.z - a.z)};
}

void snapper(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString type = c.choice(QStringLiteral("SNAPPING_TYPE"), {"End_Point", "Vertex", "Segment"});
    const double tolerance = c.number(QStringLiteral("TOLERANCE"));
    if (tolerance < 0)
        c.failParameter(QStringLiteral("TOLERANCE"), QStringLiteral("must not be negative"));
    const bool ends = type == QLatin1String("End_Point");
    const bool segments = type == QLatin1String("Segment");
    std::vector<Item> items = readItems(io, c, io.takeAll());
    const int snapped = io.output(QStringLiteral("SNAPPED"), true);
    const int untouched = io.output(QStringLiteral("UNTOUCHED"));
    // Each feature snaps to the features before it, as they were snapped: moved positions meet.
    std::vector<std::vector<std::vector<Position>>> done; // per feature: its lines' positions
    ZYVGeosIndex index;
    std::vector<Geometry> results;
    for (size_t i = 0; i < items.size(); ++i) {
        const GEOSGeometry* g = items[i].geometry.get();
        // Added for every item, also those without geometry, so that positions from the index fit
        // both vectors.
        done.emplace_back();
        results.emplace_back();
        if (!g) {
            io.send(untouched, std::move(items[i].feature));
            continue;
        }
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        GEOSGeom_getExtent_r(ctx(), g, &xmin, &ymin, &xmax, &ymax);
        // Only earlier features are in the index by now, so a feature does not snap to itself.
        const std::vector<size_t> near = index.query(xmin - tolerance, ymin - tolerance, xmax + tolerance, ymax + tolerance);
        bool moved = false;
        const auto snap = [&](Position& p) {
            // Starting at the tolerance lets a target at exactly that distance count. Each one
            // found lowers the limit, so the nearest wins.
            double best = tolerance;
            std::optional<Position> to;
            for (size_t k : near) {
                for (const std::vector<Position>& line : done[k]) {
                    if (segments) {
                        for (size_t s = 0; s + 1 < line.size(); ++s) {
                            const Position q = nearestOnSegment(p, line[s], line[s + 1]);
                            const double d = std::hypot(q.x - p.x, q.y - p.y);
                            if (d <= best && d > 0)
                                best = d, to = q;
                        }
                        continue;
                    }
                    const size_t count = line.size();
                    for (size_t s = 0; s < count; ++s) {
                        // For end points, only the first and the last position of an earlier line
                        // are targets.
                        if (ends && s != 0 && s + 1 != count)
                            continue;
                        const double d = std::hypot(line[s].x - p.x, line[s].y - p.y);
                        if (d <= best && d > 0)
                            best = d, to = line[s];
                    }
                }
            }
            // The position moves only after all targets were looked at, so distances are measured
            // from where it stood. It takes the target's z as well.
            if (to) {
                p = *to;
                moved = true;
            }
        };
        // Rebuilt with the snapped positions: only the ends of lines, or every position.
        std::function<Geometry(const GEOSGeometry*)> rebuild = [&](const GEOSGeometry* part) -> Geometry {
            const int t = GEOSGeomTypeId_r(ctx(), part);
            const bool z = ZYVGeos::hasZ(part);
            if (t == GEOS_POINT || t == GEOS_LINESTRING || t == GEOS_LINEARRING) {
                std::vector<Position> p = ZYVGeos::positions(part);
                for (size_t k = 0; k < p.size(); ++k)
                    if (!ends || t == GEOS_POINT || (t == GEOS_LINESTRING && (k == 0 || k + 1 == p.size())))
                        snap(p[k]);
                // Stored after snapping, and also when nothing moved, as targets for later
                // features. With tolerance 1, an end at 0.5 snaps to one at 0; an end at 1.2 then
                // stays, because the one at 0.5 is gone.
                done.back().push_back(p);
                if (t == GEOS_POINT)
                    return Geometry(GEOSGeom_createPoint_r(ctx(), ZYVGeos::sequence(p, z)));
                // The closing position equals the first one and meets the same targets, so both
                // snap alike and the ring stays closed.
                if (t == GEOS_LINEARRING)
                    return Geometry(GEOSGeom_createLinearRing_r(ctx(), ZYVGeos::sequence(p, z)));
                return ZYVGeos::line(p, z);
            }
            if (t == GEOS_POLYGON) {
                Geometry shell = rebuild(GEOSGetExteriorRing_r(ctx(), part));
                std::vector<GEOSGeometry*> holes;
                for (int r = 0; r < GEOSGetNumInteriorRings_r(ctx(), part); ++r)
                    holes.push_back(rebuild(GEOSGetInteriorRingN_r(ctx(), part, r)).release());
                // GEOS takes over the shell and the holes, hence the release() calls; the array
                // that lists the holes stays with the vector.
                return Geometry(GEOSGeom_createPolygon_r(ctx(), shell.release(), holes.data(), unsigned(holes.size())));
            }
            std::vector<Geometry> parts;
            for (const GEOSGeometry* inner : ZYVGeos::parts(part))
                parts.push_back(rebuild(inner));
            return ZYVGeos::collect(t, std::move(parts));
        };
        Geometry result = GEOSisEmpty_r(ctx(), g) == 1 ? ZYVGeos::clone(g) : rebuild(g);
        // The index gets the geometry as snapped, to agree with the positions kept in `done`.
        index.insert(result ? result.get() : g, i);
        if (moved && result) {
            items[i].feature.geometry = ZYVGeos::write(result.get());
            io.send(snapped, std::move(items[i].feature));
        } else {
            io.send(untouched, std::move(items[i].feature));
        }
        // Keeps the geometry that was put into the index alive while later features are handled.
        results[i] = std::move(result);
    }
}

} // namespace

// The rules have internal linkage, so this table is the only way to reach them from outside.
void ZYVOverlayRules::addTo(ZYVRuleTable& table)
{
    table.insert(QStringLiteral("Aggregator"), &aggregator);
    table.insert(QStringLiteral("LineBuilder"), &lineBuilder);
    table.insert(QStringLiteral("AreaBuilder"), &areaBuilder);
    table.insert(QStringLiteral("Dissolver"), &dissolver);
    table.insert(QStringLiteral("Clipper"), &clipper);
    table.insert(QStringLiteral("Intersector"), &intersector);
    table.insert(QStringLiteral("SpatialRelator"), &spatialRelator);
    table.insert(QStringLiteral("PointOnAreaOverlayer"), &pointOnAreaOverlayer);
    table.insert(QStringLiteral("LineOnAreaOverlayer"), &lineOnAreaOverlayer);
    table.insert(QStringLiteral("NeighborFinder"), &neighborFinder);
    table.insert(QStringLiteral("GeometryMatcher"), &geometryMatcher);
    table.insert(QStringLiteral("Snapper"), &snapper);
}
