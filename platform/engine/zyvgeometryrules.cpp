/*
 * Carries out the geometry rules: measuring, extracting positions, changing shapes, cutting,
 * sorting by kind, validating and changing coordinate systems. Most rules read their parameters
 * once and hand forEachGeometry a callback, which gets each feature with its parsed geometry and
 * changes it, sends it on itself or answers a reason to reject it. The feature holds its geometry
 * as text, so a rule that changes the shape must write the GEOS result back into it. Parsing runs
 * on several threads, as does all the work on a buffer, while the callbacks run one after another
 * in input order and may keep state between features. The functions are private here and are
 * reached through the table that addTo fills.
 */
#include "engine/zyvgeometryrules.h"

#include "engine/zyvcoordinatesystems.h"
#include "engine/zyvexpression.h"
#include "engine/zyvgeos.h"
#include "engine/zyvparallel.h"
#include "engine/zyvrulesupport.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>

namespace {

using S = ZYVRuleSupport;
using Geometry = ZYVGeos::Geometry;

using Coord = ZYVGeos::Position;

// The handle is asked for at each call. Do not carry one into a parallel block: a GEOS context
// must not serve two threads at once, and the code below also runs on worker threads.
GEOSContextHandle_t h()
{
    return ZYVGeos::handle();
}





// Rebuilds the geometry with the coordinates of each point, line and ring changed by `edit` (`closed`
// for rings, which must stay closed with at least four positions). Null when GEOS refuses the result.
Geometry mapSequences(const GEOSGeometry* g, const std::function<void(std::vector<Coord>&, bool closed)>& edit)
{
    // Whether there are heights is decided once for the geometry, so that its rebuilt rings all
    // have the same dimension.
    const bool z = ZYVGeos::hasZ(g);
    const int type = GEOSGeomTypeId_r(h(), g);
    // An empty geometry is copied without calling the edit, which may therefore count on at least
    // one position.
    if (GEOSisEmpty_r(h(), g) == 1)
        return ZYVGeos::clone(g);
    switch (type) {
    case GEOS_POINT:
    case GEOS_LINESTRING: {
        std::vector<Coord> c = ZYVGeos::positions(g);
        edit(c, false);
        if (type == GEOS_POINT)
            return Geometry(GEOSGeom_createPoint_r(h(), ZYVGeos::sequence(c, z)));
        return ZYVGeos::line(c, z);
    }
    case GEOS_LINEARRING: {
        std::vector<Coord> c = ZYVGeos::positions(g);
        edit(c, true);
        return Geometry(GEOSGeom_createLinearRing_r(h(), ZYVGeos::sequence(c, z)));
    }
    case GEOS_POLYGON: {
        // The outer ring is edited before the holes, and vertexCreator relies on this order to
        // tell them apart.
        std::vector<Coord> shellCoords = ZYVGeos::positions(GEOSGetExteriorRing_r(h(), g));
        edit(shellCoords, true);
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(h(), ZYVGeos::sequence(shellCoords, z));
        if (!shell)
            return nullptr;
        std::vector<GEOSGeometry*> holes;
        const int n = GEOSGetNumInteriorRings_r(h(), g);
        for (int i = 0; i < n; ++i) {
            std::vector<Coord> c = ZYVGeos::positions(GEOSGetInteriorRingN_r(h(), g, i));
            edit(c, true);
            if (GEOSGeometry* hole = GEOSGeom_createLinearRing_r(h(), ZYVGeos::sequence(c, z)))
                holes.push_back(hole);
        }
        // GEOS takes over the shell and the holes here, which is why they are held as raw pointers
        // and not freed afterwards.
        return Geometry(GEOSGeom_createPolygon_r(h(), shell, holes.data(), unsigned(holes.size())));
    }
    default: break;
    }
    // What is left are the collections. Each part is rebuilt by the same steps, and one part that
    // fails makes the whole result null. The type is passed on, so a multipolygon stays a
    // multipolygon.
    std::vector<Geometry> parts;
    for (const GEOSGeometry* part : ZYVGeos::parts(g)) {
        Geometry p = mapSequences(part, edit);
        if (!p)
            return nullptr;
        parts.push_back(std::move(p));
    }
    return ZYVGeos::collect(type, std::move(parts));
}


// Calls `each` for each feature with its geometry read by GEOS (null for a feature without geometry).
// A geometry GEOS cannot read is rejected with GEOS's reason. `each` answers a reason to reject the
// feature, or an empty text when it has sent or changed it (`sent` false: to the main output).
template <typename Each>
void forEachGeometry(ZYVRuleIO& io, const ZYVRuleContext& c, int output, Each each)
{
    // Counted from 1, as the messages name features; the vectors below are indexed from 0, hence
    // the position - 1.
    qsizetype position = 0;
    ZYVFeatureList input = io.takeAll();
    io.reserve(output, input.size());
    // The geometry is read on several threads; the rule then sees the features in order.
    std::vector<Geometry> geometries(size_t(input.size()));
    // The same index holds a feature's geometry or the reason it could not be read, and each
    // thread touches only its own index.
    std::vector<QString> errors(size_t(input.size()));
    ZYVParallel::forEach(geometries.size(), [&](size_t i) {
        if (!input.at(qsizetype(i)).geometry.isEmpty())
            geometries[i] = ZYVGeos::read(input.at(qsizetype(i)).geometry, &errors[i]);
    }, 256);
    for (ZYVFeature& feature : input) {
        ++position;
        // Moved out of the vector, so that each parsed geometry is freed at the end of its turn
        // and not with the whole batch.
        Geometry g = std::move(geometries[size_t(position - 1)]);
        // Text without a geometry means that reading failed. A feature with no text at all goes on
        // to the callback with a null pointer, which each callback must expect.
        if (!feature.geometry.isEmpty() && !g) {
            S::reject(io, c, std::move(feature), QStringLiteral("the geometry cannot be read: ") + errors[size_t(position - 1)],
                      position);
            continue;
        }
        bool sent = false;
        // A reason outweighs `sent`: the feature is rejected even if the callback has set the
        // flag. A callback that answers a reason must therefore leave the feature intact and not
        // have sent it.
        const QString reason = each(feature, g.get(), sent, position);
        if (!reason.isEmpty())
            S::reject(io, c, std::move(feature), reason, position);
        else if (!sent)
            io.send(output, std::move(feature));
    }
}

QString attributeName(const ZYVRuleContext& c, const QString& parameter, const char* fallback)
{
    const QString name = c.text(parameter);
    return name.isEmpty() ? QString::fromLatin1(fallback) : name;
}

// The area of a ring in space (Newell's method); its plane area when it has no heights.
double ringArea3D(const std::vector<Coord>& ring)
{
    // The ring must repeat its first position at the end, since only neighbouring pairs are
    // summed. For the unit square with z = x the sums are nx = -2, ny = 0 and nz = 2, which gives
    // sqrt(8) / 2, about 1.41; flat, it gives 1. The direction of the ring does not matter,
    // because the root drops the sign.
    double nx = 0;
    double ny = 0;
    double nz = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const Coord& a = ring[i];
        const Coord& b = ring[i + 1];
        nx += (a.y - b.y) * (a.z + b.z);
        ny += (a.z - b.z) * (a.x + b.x);
        nz += (a.x - b.x) * (a.y + b.y);
    }
    return std::sqrt(nx * nx + ny * ny + nz * nz) / 2;
}

// Takes the area of the outer ring in its own slope and subtracts each hole measured in the same
// way; collections add up their parts. Points and lines count as 0.
double slopedArea(const GEOSGeometry* g)
{
    const int type = GEOSGeomTypeId_r(h(), g);
    if (type == GEOS_POLYGON) {
        if (GEOSisEmpty_r(h(), g) == 1)
            return 0;
        double area = ringArea3D(ZYVGeos::positions(GEOSGetExteriorRing_r(h(), g)));
        const int n = GEOSGetNumInteriorRings_r(h(), g);
        for (int i = 0; i < n; ++i)
            area -= ringArea3D(ZYVGeos::positions(GEOSGetInteriorRingN_r(h(), g, i)));
        return area;
    }
    if (type < GEOS_POLYGON)
        return 0;
    double area = 0;
    for (const GEOSGeometry* part : ZYVGeos::parts(g))
        area += slopedArea(part);
    return area;
}

void areaCalculator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // The attribute is set for a feature without geometry too, from an area of 0.
    const QString attribute = attributeName(c, QStringLiteral("AREA_ATTR"), "_area");
    const double multiplier = c.number(QStringLiteral("MULTIPLIER"));
    const bool sloped = c.choice(QStringLiteral("AREA_TYPE"), {"Plane", "Sloped"}) == QLatin1String("Sloped");
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true), [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype) {
        double area = 0;
        if (g) {
            // The sloped area needs heights, so a flat geometry gets its plane area in either
            // mode.
            if (sloped && ZYVGeos::hasZ(g))
                area = slopedArea(g);
            else
                GEOSArea_r(h(), g, &area);
        }
        // The multiplier applies to the finished area: with 0.0001, an area of 25000 becomes 2.5.
        f.set(attribute, ZYVExpression::formatNumber(area * multiplier));
        return QString();
    });
}

// Measures each segment with its difference in height: steps of 3, 4 and 12 along x, y and z give
// 13, where the plane length is 5. For an area it is the length of the outer ring plus that of
// each hole, and collections add up their parts.
double length3D(const GEOSGeometry* g)
{
    const int type = GEOSGeomTypeId_r(h(), g);
    if (type == GEOS_LINESTRING || type == GEOS_LINEARRING) {
        const std::vector<Coord> c = ZYVGeos::positions(g);
        double length = 0;
        for (size_t i = 0; i + 1 < c.size(); ++i)
            length += std::hypot(c[i + 1].x - c[i].x, c[i + 1].y - c[i].y, c[i + 1].z - c[i].z);
        return length;
    }
    if (type == GEOS_POLYGON) {
        if (GEOSisEmpty_r(h(), g) == 1)
            return 0;
        double length = length3D(GEOSGetExteriorRing_r(h(), g));
        const int n = GEOSGetNumInteriorRings_r(h(), g);
        for (int i = 0; i < n; ++i)
            length += length3D(GEOSGetInteriorRingN_r(h(), g, i));
        return length;
    }
    if (type == GEOS_POINT)
        return 0;
    double length = 0;
    for (const GEOSGeometry* part : ZYVGeos::parts(g))
        length += length3D(part);
    return length;
}

void lengthCalculator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString attribute = attributeName(c, QStringLiteral("LENGTH_ATTR"), "_length");
    const bool threeD = c.choice(QStringLiteral("LENGTH_DIMENSION"), {"2", "3"}) == QLatin1String("3");
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true), [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype) {
        // Stays 0 for a feature without geometry, which still gets the attribute.
        double length = 0;
        if (g) {
            if (threeD)
                length = length3D(g);
            else
                GEOSLength_r(h(), g, &length);
        }
        f.set(attribute, ZYVExpression::formatNumber(length));
        return QString();
    });
}

void boundsExtractor(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString prefix = c.text(QStringLiteral("PREFIX"));
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true), [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype) {
        std::vector<Coord> coords;
        if (g)
            ZYVGeos::allPositions(g, coords);
        // Without positions there are no bounds: the feature goes on to the output with none of
        // the attributes set, not with zeros.
        if (coords.empty())
            return QString();
        // Both corners start from a real position, so that no start value can end up in the
        // result. The positions (2, 7) and (5, 1) give the corners (2, 1) and (5, 7).
        Coord lo = coords.front();
        Coord hi = coords.front();
        for (const Coord& p : coords) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        f.set(prefix + QStringLiteral("xmin"), ZYVExpression::formatNumber(lo.x));
        f.set(prefix + QStringLiteral("ymin"), ZYVExpression::formatNumber(lo.y));
        f.set(prefix + QStringLiteral("xmax"), ZYVExpression::formatNumber(hi.x));
        f.set(prefix + QStringLiteral("ymax"), ZYVExpression::formatNumber(hi.y));
        // The height attributes appear only for geometries with heights, so later rules cannot
        // count on them.
        if (ZYVGeos::hasZ(g)) {
            f.set(prefix + QStringLiteral("zmin"), ZYVExpression::formatNumber(lo.z));
            f.set(prefix + QStringLiteral("zmax"), ZYVExpression::formatNumber(hi.z));
        }
        return QString();
    });
}

void centerPointExtractor(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // The three modes can differ widely. For the L shape (0 0, 4 0, 4 1, 1 1, 1 4, 0 4) the centre
    // of the box is (2, 2) and the centre of gravity about (1.36, 1.36), both outside the area;
    // only Inside_Point gives a position that lies on the geometry.
    const QString mode = c.choice(QStringLiteral("MODE"), {"Bounding_Box_Center", "Center_of_Gravity", "Inside_Point"});
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true), [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype) {
        // A missing or empty geometry has no centre; the feature passes through without _x and _y.
        if (!g || GEOSisEmpty_r(h(), g) == 1)
            return QString();
        double x = 0;
        double y = 0;
        if (mode == QLatin1String("Bounding_Box_Center")) {
            double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
            GEOSGeom_getExtent_r(h(), g, &xmin, &ymin, &xmax, &ymax);
            x = (xmin + xmax) / 2;
            y = (ymin + ymax) / 2;
        } else {
            QString error;
            // Both calls make a new geometry that the caller owns. `take` wraps it and fills in
            // the reason when there is none, and that reason then rejects the feature.
            const Geometry p = ZYVGeos::take(mode == QLatin1String("Inside_Point") ? GEOSPointOnSurface_r(h(), g)
                                                                                     : GEOSGetCentroid_r(h(), g),
                                             &error);
            if (!p)
                return error;
            GEOSGeomGetX_r(h(), p.get(), &x);
            GEOSGeomGetY_r(h(), p.get(), &y);
        }
        f.set(QStringLiteral("_x"), ZYVExpression::formatNumber(x));
        f.set(QStringLiteral("_y"), ZYVExpression::formatNumber(y));
        return QString();
    });
}

// Sets one attribute for each axis, named by the prefix and the letter: "_" gives _x, _y and, with
// heights, _z.
void setCoordinate(ZYVFeature& f, const QString& prefix, const Coord& p, bool z)
{
    f.set(prefix + QStringLiteral("x"), ZYVExpression::formatNumber(p.x));
    f.set(prefix + QStringLiteral("y"), ZYVExpression::formatNumber(p.y));
    if (z)
        f.set(prefix + QStringLiteral("z"), ZYVExpression::formatNumber(p.z));
}

void coordinateExtractor(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const bool all = c.choice(QStringLiteral("MODE"), {"Specify_Coordinate", "All_Coordinates"}) == QLatin1String("All_Coordinates");
    // INDEX is read only in the mode that uses it, and left empty it means the first coordinate.
    // The int range keeps the sum with the number of coordinates below well within 64 bits.
    const qint64 index = all || c.raw(QStringLiteral("INDEX")).isEmpty()
                             ? 0
                             : c.integer(QStringLiteral("INDEX"), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true), [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype position) {
        std::vector<Coord> coords;
        if (g)
            ZYVGeos::allPositions(g, coords);
        const bool z = ZYVGeos::hasZ(g);
        if (all) {
            for (size_t i = 0; i < coords.size(); ++i)
                setCoordinate(f, S::listElement(QStringLiteral("_coordinates"), qsizetype(i)) + QLatin1Char('.'), coords[i], z);
            return QString();
        }
        // Negative positions count from the end: -1 is the last coordinate.
        const qint64 at = index < 0 ? qint64(coords.size()) + index : index;
        // With 5 coordinates, -5 becomes 0 and is the first one, while -6 becomes -1 and 5 stays
        // 5, both out of range. Such a feature is not rejected: it goes on without the attributes.
        if (at < 0 || at >= qint64(coords.size())) {
            c.warnOnce(QStringLiteral("feature %1 has no coordinate %2; its coordinate attributes are not set").arg(position).arg(index));
            return QString();
        }
        setCoordinate(f, QStringLiteral("_"), coords[size_t(at)], z);
        return QString();
    });
}

void vertexCreator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // X and Y are kept as text, since they may hold functions that give another value for each
    // feature.
    const QString xText = c.required(QStringLiteral("X"));
    const QString yText = c.required(QStringLiteral("Y"));
    const bool add = c.choice(QStringLiteral("MODE"), {"REPLACE", "ADD"}) == QLatin1String("ADD");
    // A text without functions is the same for all features, so it is checked once before the
    // first is read. The number itself is not used here.
    for (const QString& name : {QStringLiteral("X"), QStringLiteral("Y")})
        if (!ZYVRuleContext::hasFunctions(c.text(name)))
            c.number(name);
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true), [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype position) {
        QString error;
        const std::optional<double> x = c.numberFor(xText, f, &error);
        // Y is evaluated only once X has a value, so that `error` still holds the reason for X
        // when X is the one that failed.
        const std::optional<double> y = x ? c.numberFor(yText, f, &error) : std::nullopt;
        // A coordinate without a value ends the rule instead of rejecting the feature, and the
        // values below may be read only because of this check. The position base is added so that
        // the number counts from the start of the input and not of this batch.
        if (!x || !y)
            c.fail(QStringLiteral("feature %1: %2").arg(io.positionBase() + position).arg(error));
        // The new vertex has height 0, which shows when it joins a line or an area with heights.
        const Coord p{*x, *y, 0};
        // In ADD mode a feature with nothing to add to gets the point alone, just as in REPLACE
        // mode.
        if (!add || !g || GEOSisEmpty_r(h(), g) == 1) {
            f.geometry = ZYVGeos::write(ZYVGeos::point(p.x, p.y).get());
            return QString();
        }
        const int type = GEOSGeomTypeId_r(h(), g);
        Geometry result;
        if (type == GEOS_POINT) {
            // A point and the new vertex make a line of two positions, written without heights.
            std::vector<Coord> coords = ZYVGeos::positions(g);
            coords.push_back(p);
            result = ZYVGeos::line(coords, false);
        } else if (type == GEOS_LINESTRING) {
            result = mapSequences(g, [&](std::vector<Coord>& coords, bool) { coords.push_back(p); });
        } else if (type == GEOS_POLYGON) {
            // The vertex joins the outer ring before its closing position.
            bool outer = true;
            // The edit runs for the outer ring first and then for each hole. The flag is cleared
            // after the first call, so the holes stay as they are. The ring A B C A becomes A B C
            // P A, which is still closed.
            result = mapSequences(g, [&](std::vector<Coord>& coords, bool) {
                if (outer && coords.size() >= 2)
                    coords.insert(coords.end() - 1, p);
                outer = false;
            });
        } else if (type == GEOS_MULTIPOINT) {
            std::vector<Geometry> parts;
            // The parts belong to the geometry that was read, while `collect` takes over what it
            // is given, so each one is copied.
            for (const GEOSGeometry* part : ZYVGeos::parts(g))
                parts.push_back(ZYVGeos::clone(part));
            parts.push_back(ZYVGeos::point(p.x, p.y));
            result = ZYVGeos::collect(GEOS_MULTIPOINT, std::move(parts));
        } else {
            return QStringLiteral("a vertex cannot be added to a collection of several parts");
        }
        // The edits go through mapSequences, which gives no text for its failures, so the reason
        // is taken from the last GEOS error.
        if (!result)
            return QStringLiteral("the vertex makes invalid geometry: ") + ZYVGeos::lastError();
        f.geometry = ZYVGeos::write(result.get());
        return QString();
    });
}

// Splits an area into pieces by halving its extent along its longer side until each piece has at most
// `max` positions (or the cuts reach their depth).
// A geometry's positions as Chopper counts them: an area's rings without their closing positions, so
// that the smallest accepted count (4) holds a rectangle and every halving comes to an end.
int chopperPositions(const GEOSGeometry* g)
{
    // A rectangle has 5 coordinates and counts as 4; with one rectangular hole it has 10 and
    // counts as 8. An empty area is answered apart, as the subtraction would give -1.
    const int type = GEOSGeomTypeId_r(h(), g);
    if (type == GEOS_POLYGON)
        return GEOSisEmpty_r(h(), g) == 1 ? 0 : GEOSGetNumCoordinates_r(h(), g) - 1 - GEOSGetNumInteriorRings_r(h(), g);
    if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
        int n = 0;
        for (const GEOSGeometry* part : ZYVGeos::parts(g))
            n += chopperPositions(part);
        return n;
    }
    return GEOSGetNumCoordinates_r(h(), g);
}

// Halves each area of `area` across its longer side until each has at most `max` positions (or 24 cuts
// deep); each area is halved on its own, so that a cut that leaves two areas apart goes on with each. A
// cut GEOS cannot make gives its reason (and nothing of the area is kept).
QString chopArea(const GEOSGeometry* area, int max, int depth, std::vector<Geometry>& out)
{
    for (const GEOSGeometry* part : ZYVGeos::parts(area)) {
        // A cut can also leave points or lines where the area only touches the box. They have no
        // area and are dropped, and only polygons are kept or cut further.
        if (GEOSGeomTypeId_r(h(), part) != GEOS_POLYGON || GEOSisEmpty_r(h(), part) == 1)
            continue;
        // The depth limit ends the recursion for an area that halving does not bring down to
        // `max`; such a piece is kept although it has more positions.
        if (chopperPositions(part) <= max || depth >= 24) {
            out.push_back(ZYVGeos::clone(part));
            continue;
        }
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        GEOSGeom_getExtent_r(h(), part, &xmin, &ymin, &xmax, &ymax);
        // Cutting across the longer side keeps the pieces from becoming thin strips. An extent of
        // 10 by 4 from the origin is cut at x = 5 into the boxes 0 0 5 4 and 5 0 10 4, which share
        // the edge of the cut.
        const bool wide = xmax - xmin >= ymax - ymin;
        const double mid = wide ? (xmin + xmax) / 2 : (ymin + ymax) / 2;
        const double boxes[2][4] = {{xmin, ymin, wide ? mid : xmax, wide ? ymax : mid},
                                    {wide ? mid : xmin, wide ? ymin : mid, xmax, ymax}};
        for (const auto& b : boxes) {
            const Geometry box(GEOSGeom_createRectangle_r(h(), b[0], b[1], b[2], b[3]));
            QString error;
            const Geometry piece = ZYVGeos::take(GEOSIntersection_r(h(), part, box.get()), &error);
            if (!piece)
                return error;
            // An empty piece means that the area has nothing in this half of its box. Any other
            // goes down one level, where it is kept or halved again.
            if (GEOSisEmpty_r(h(), piece.get()) != 1)
                if (QString deeper = chopArea(piece.get(), max, depth + 1, out); !deeper.isEmpty())
                    return deeper;
        }
    }
    return QString();
}

void chopper(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // At least 4, which also keeps the step of max - 1 used for lines above zero.
    const int max = int(c.integer(QStringLiteral("MAX_VERTICES"), 4, 1000000));
    const int chopped = io.output(QStringLiteral("CHOPPED"), true);
    const int untouched = io.output(QStringLiteral("UNTOUCHED"));
    forEachGeometry(io, c, chopped, [&](ZYVFeature& f, const GEOSGeometry* g, bool& sent, qsizetype) {
        // This callback sends its own features, so the flag is set before any of its paths. A
        // reason returned later still rejects the feature.
        sent = true;
        if (!g || chopperPositions(g) <= max || GEOSGeomTypeId_r(h(), g) == GEOS_POINT) {
            io.send(untouched, f);
            return QString();
        }
        // The pieces are gathered before the first is sent. If a later part cannot be cut, nothing
        // has gone out yet and the feature is rejected whole.
        std::vector<Geometry> pieces;
        for (const GEOSGeometry* part : ZYVGeos::parts(g)) {
            const int type = GEOSGeomTypeId_r(h(), part);
            if (type == GEOS_LINESTRING || type == GEOS_LINEARRING) {
                // With `max` 4, a line of 10 positions starts pieces at 0, 3 and 6, which hold the
                // positions 0 to 3, 3 to 6 and 6 to 9. The loop asks for one more position after
                // the start, so no piece is left with a single position.
                const std::vector<Coord> coords = ZYVGeos::positions(part);
                // Pieces share their end positions, so that together they draw the whole line.
                for (size_t from = 0; from + 1 < coords.size(); from += size_t(max - 1)) {
                    const size_t to = std::min(coords.size(), from + size_t(max));
                    pieces.push_back(ZYVGeos::line(std::vector<Coord>(coords.begin() + long(from), coords.begin() + long(to)),
                                            ZYVGeos::hasZ(part)));
                }
            } else if (type == GEOS_POLYGON) {
                if (const QString error = chopArea(part, max, 0, pieces); !error.isEmpty())
                    return QStringLiteral("the area cannot be cut: ") + error;
            } else {
                pieces.push_back(ZYVGeos::clone(part));
            }
        }
        // Points of a multipoint go in groups of at most `max`.
        if (GEOSGeomTypeId_r(h(), g) == GEOS_MULTIPOINT) {
            // At this point there is one piece for each point. Ten points with `max` 4 become
            // multipoints of 4, 4 and 2.
            std::vector<Geometry> groups;
            for (size_t from = 0; from < pieces.size(); from += size_t(max)) {
                std::vector<Geometry> group;
                for (size_t i = from; i < std::min(pieces.size(), from + size_t(max)); ++i)
                    group.push_back(std::move(pieces[i]));
                groups.push_back(ZYVGeos::collect(GEOS_MULTIPOINT, std::move(group)));
            }
            pieces = std::move(groups);
        }
        for (const Geometry& piece : pieces) {
            // Each piece carries all attributes of the feature it was cut from.
            ZYVFeature out = f;
            out.geometry = ZYVGeos::write(piece.get());
            io.send(chopped, std::move(out));
        }
        return QString();
    });
}

// Half the cross product of two sides, taken in the plane, so heights play no part. The corners
// (0, 0), (4, 0) and (2, 1) give 4 / 2 = 2.
double triangleArea(const Coord& a, const Coord& b, const Coord& c)
{
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// Drops the position with the smallest effective area while that area is below `limit`.
void visvalingam(std::vector<Coord>& coords, bool closed, double limit)
{
    // The fewest positions that still make a geometry: a closed ring needs 4, the repeated first
    // one included, and a line needs 2.
    const size_t keep = closed ? 4 : 2;
    while (coords.size() > keep) {
        size_t best = 0;
        double smallest = std::numeric_limits<double>::infinity();
        // The first and last positions are never candidates, so a line keeps its ends and a ring
        // stays closed. The areas are computed anew after each removal, because dropping a
        // position changes the triangles of both its neighbours; the time therefore grows with the
        // square of the number of positions.
        for (size_t i = 1; i + 1 < coords.size(); ++i) {
            const double a = triangleArea(coords[i - 1], coords[i], coords[i + 1]);
            if (a < smallest) {
                smallest = a;
                best = i;
            }
        }
        // Index 0 is never a candidate, so it stands for none found.
        if (best == 0 || smallest >= limit)
            break;
        coords.erase(coords.begin() + long(best));
    }
}

// Chaikin's corner cutting, `rounds` times; the ends of an open line stay where they are.
void chaikin(std::vector<Coord>& coords, bool closed, int rounds)
{
    // Each round turns n positions of an open line into 2n, and n of a ring into 2n - 1, so the
    // size roughly doubles each time; six rounds make about 64 times as many. A line of two
    // positions has no corner to cut and stays as it is.
    for (int r = 0; r < rounds && coords.size() >= 3; ++r) {
        std::vector<Coord> out;
        if (!closed)
            out.push_back(coords.front());
        for (size_t i = 0; i + 1 < coords.size(); ++i) {
            const Coord& a = coords[i];
            const Coord& b = coords[i + 1];
            // Each segment is replaced by its points at one quarter and three quarters: from (0,
            // 0) to (4, 0) they are (1, 0) and (3, 0). The old corners between the segments
            // disappear.
            out.push_back({0.75 * a.x + 0.25 * b.x, 0.75 * a.y + 0.25 * b.y, 0.75 * a.z + 0.25 * b.z});
            out.push_back({0.25 * a.x + 0.75 * b.x, 0.25 * a.y + 0.75 * b.y, 0.25 * a.z + 0.75 * b.z});
        }
        // The ring closes on its first new position, since its old start has been cut away like
        // any other corner.
        if (closed)
            out.push_back(out.front());
        else
            out.push_back(coords.back());
        coords = std::move(out);
    }
}

void generalizer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString algorithm = c.choice(QStringLiteral("ALGORITHM"), {"Douglas", "Visvalingam", "Smooth"});
    // The tolerance means something else to each algorithm: a distance for Douglas, the side of a
    // square whose area is the limit for Visvalingam, and a number of rounds for Smooth.
    const double tolerance = c.number(QStringLiteral("TOLERANCE"));
    if (tolerance < 0)
        c.failParameter(QStringLiteral("TOLERANCE"), QStringLiteral("must not be negative"));
    // A tolerance of 0 gives one round, 2.3 gives three and 50 gives six. The upper bound keeps
    // the doubling of positions in each round in check.
    const int rounds = std::clamp(int(std::ceil(tolerance)), 1, 6);
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true), [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype) {
        if (!g)
            return QString();
        QString error;
        Geometry result;
        if (algorithm == QLatin1String("Douglas"))
            result = ZYVGeos::take(GEOSTopologyPreserveSimplify_r(h(), g, tolerance), &error);
        else if (algorithm == QLatin1String("Visvalingam"))
            result = mapSequences(g, [&](std::vector<Coord>& coords, bool closed) { visvalingam(coords, closed, tolerance * tolerance); });
        else
            result = mapSequences(g, [&](std::vector<Coord>& coords, bool closed) { chaikin(coords, closed, rounds); });
        // Only the Douglas call fills in `error`; for the other two the last GEOS error is used.
        if (!result)
            return error.isEmpty() ? QStringLiteral("the geometry cannot be generalized: ") + ZYVGeos::lastError() : error;
        f.geometry = ZYVGeos::write(result.get());
        return QString();
    });
}

// A change of every position by an affine map, for one feature.
struct Affine
{
    // The defaults leave positions unchanged, so a rule sets only the factors it needs: the
    // offsets e and f, the scales a and d, or the four of a rotation.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0; // x' = a x + b y + e; y' = c x + d y + f
};

// Called by GEOS for each position. The answer 1 means success; 0 would make the whole
// transformation fail.
int applyAffine(double* x, double* y, void* data)
{
    const Affine& m = *static_cast<const Affine*>(data);
    // Both results are computed before either is stored, as the new y also needs the old x. A
    // quarter turn (a 0, b -1, c 1, d 0) takes (3, 1) to (-1, 3).
    const double nx = m.a * *x + m.b * *y + m.e;
    const double ny = m.c * *x + m.d * *y + m.f;
    *x = nx;
    *y = ny;
    return 1;
}

// Shared by the rules that move, scale and rotate; answers the reason for a rejection, or an empty
// text. A feature without geometry passes unchanged. The callback is given only x and y, so
// heights stay as they are.
QString transformFeature(ZYVFeature& f, const GEOSGeometry* g, const Affine& m)
{
    if (!g)
        return QString();
    QString error;
    // GEOS passes the data on as a plain void pointer, hence the cast; applyAffine only reads it.
    const Geometry result = ZYVGeos::take(GEOSGeom_transformXY_r(h(), g, &applyAffine, const_cast<Affine*>(&m)), &error);
    if (!result)
        return error;
    f.geometry = ZYVGeos::write(result.get());
    return QString();
}

void offsetter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    Affine m;
    m.e = c.number(QStringLiteral("X_OFFSET"));
    m.f = c.number(QStringLiteral("Y_OFFSET"));
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true),
                    [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype) { return transformFeature(f, g, m); });
}

void scaler(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // The scaling is about the origin, not about the feature's own centre, so a shape away from
    // the origin moves as well: with both factors 2, the position (10, 5) goes to (20, 10).
    Affine m;
    m.a = c.number(QStringLiteral("X_SCALE"));
    m.d = c.number(QStringLiteral("Y_SCALE"));
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true),
                    [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype) { return transformFeature(f, g, m); });
}

// Counterclockwise about the origin, by degrees (a number or a value of the feature).
void rotator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // Kept as text, because it may give another angle for each feature. A text without functions
    // is checked once before any feature is read.
    const QString angle = c.text(QStringLiteral("ANGLE"));
    if (!ZYVRuleContext::hasFunctions(angle))
        c.number(QStringLiteral("ANGLE"));
    forEachGeometry(io, c, io.output(QStringLiteral("OUTPUT"), true), [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype position) {
        QString error;
        const std::optional<double> degrees = c.numberFor(angle, f, &error);
        // An angle without a value ends the rule; the feature is not merely rejected.
        if (!degrees)
            c.fail(QStringLiteral("feature %1: the angle %2").arg(io.positionBase() + position).arg(error));
        // Quarter turns are exact.
        const double turns = std::fmod(*degrees, 360.0) / 90.0;
        double sine;
        double cosine;
        if (turns == std::floor(turns)) {
            static const double sines[] = {0, 1, 0, -1};
            // Brings negative turns into 0 to 3: -1 becomes 3, with sine -1 and cosine 0. The
            // cosine is the sine one quarter further on, so one table serves both.
            const int quarter = (int(turns) % 4 + 4) % 4;
            sine = sines[quarter];
            cosine = sines[(quarter + 1) % 4];
        } else {
            const double r = *degrees * std::numbers::pi / 180;
            sine = std::sin(r);
            cosine = std::cos(r);
        }
        Affine m;
        m.a = cosine;
        m.b = -sine;
        m.c = sine;
        m.d = cosine;
        return transformFeature(f, g, m);
    });
}

void bufferer(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // The distance may depend on the feature, so it is evaluated for each one below; a plain
    // number is checked once here.
    const QString distance = c.required(QStringLiteral("BUFFER_DISTANCE"));
    if (!ZYVRuleContext::hasFunctions(distance))
        c.number(QStringLiteral("BUFFER_DISTANCE"));
    const QString cap = c.choice(QStringLiteral("END_CAP"), {"Round", "Flat", "Square"});
    const int capStyle = cap == QLatin1String("Round") ? GEOSBUF_CAP_ROUND : cap == QLatin1String("Flat") ? GEOSBUF_CAP_FLAT
                                                                                                        : GEOSBUF_CAP_SQUARE;
    // An angle of 10 degrees gives 9 segments for each quarter circle, 40 gives 2 and 90 gives 1.
    // The lower bound of 1 also rules out a division by zero.
    const qint64 angle = c.integer(QStringLiteral("INTERPOLATION_ANGLE"), 1, 90);
    // Segments per quarter circle.
    const int quadrantSegments = std::max(1, int(std::lround(90.0 / double(angle))));
    // This rule does not use forEachGeometry, whose callback runs on one thread: the buffer itself
    // is the costly part, so reading, buffering and writing are all done in the parallel loop.
    ZYVFeatureList input = io.takeAll();
    // Each feature on its own, on several threads; the results go out in order.
    std::vector<QByteArray> buffered(size_t(input.size()));
    // An empty reason means that the buffer at the same index is ready. Nothing is sent or
    // rejected from the worker threads; they only fill in their own slots.
    std::vector<QString> reasons(size_t(input.size()));
    ZYVParallel::forEach(size_t(input.size()), [&](size_t i) {
        const ZYVFeature& f = input.at(qsizetype(i));
        if (f.geometry.isEmpty()) {
            reasons[i] = QStringLiteral("the feature has no geometry");
            return;
        }
        QString error;
        const Geometry g = ZYVGeos::read(f.geometry, &error);
        if (!g) {
            reasons[i] = QStringLiteral("the geometry cannot be read: ") + error;
            return;
        }
        const std::optional<double> d = c.numberFor(distance, f, &error);
        if (!d) {
            reasons[i] = QStringLiteral("the buffer distance ") + error;
            return;
        }
        // The last argument is the mitre limit, which round joins do not use.
        const Geometry result =
            ZYVGeos::take(GEOSBufferWithStyle_r(h(), g.get(), *d, quadrantSegments, capStyle, GEOSBUF_JOIN_ROUND, 5.0), &error);
        // An empty buffer is a rejection too, not a feature without geometry: a negative distance
        // can shrink a small area to nothing, and lines and points have no inside to shrink into.
        if (!result)
            reasons[i] = error;
        else if (GEOSisEmpty_r(h(), result.get()) == 1)
            reasons[i] = QStringLiteral("the buffer is empty");
        else
            buffered[i] = ZYVGeos::write(result.get());
    });
    // Back on one thread: the results are sent or rejected in input order, whatever order the
    // threads finished in.
    const int port = io.output(QStringLiteral("BUFFERED"), true);
    io.reserve(port, input.size());
    for (qsizetype i = 0; i < input.size(); ++i) {
        ZYVFeature& f = input[i];
        if (!reasons[size_t(i)].isEmpty()) {
            S::reject(io, c, std::move(f), reasons[size_t(i)], i + 1);
            continue;
        }
        f.geometry = std::move(buffered[size_t(i)]);
        io.send(port, std::move(f));
    }
}

void deaggregator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const bool recursive = c.yesNo(QStringLiteral("RECURSIVE"));
    // The order matters: the ports are indexed by the dimension of a part, 0 for points, 1 for
    // lines and 2 for areas.
    const int ports[3] = {io.output(QStringLiteral("POINT")), io.output(QStringLiteral("LINE")), io.output(QStringLiteral("POLYGON"))};
    // The callback either answers a reason or sets `sent`, so no feature is sent to the output -1.
    forEachGeometry(io, c, -1, [&](ZYVFeature& f, const GEOSGeometry* g, bool& sent, qsizetype) {
        if (!g || GEOSisEmpty_r(h(), g) == 1)
            return QStringLiteral("the feature has no geometry");
        std::vector<const GEOSGeometry*> parts = ZYVGeos::parts(g);
        if (recursive) {
            // Replaces each collection by its parts, down to single points, lines and areas. The
            // pointers are borrowed from the geometry that was read, which lives until the
            // callback returns.
            std::vector<const GEOSGeometry*> flat;
            std::function<void(const GEOSGeometry*)> flatten = [&](const GEOSGeometry* part) {
                if (GEOSGeomTypeId_r(h(), part) >= GEOS_MULTIPOINT)
                    for (const GEOSGeometry* inner : ZYVGeos::parts(part))
                        flatten(inner);
                else
                    flat.push_back(part);
            };
            for (const GEOSGeometry* part : parts)
                flatten(part);
            parts = flat;
        }
        sent = true;
        qsizetype number = 0;
        for (const GEOSGeometry* part : parts) {
            const int dimension = ZYVGeos::dimension(part);
            ZYVFeature out = f;
            out.geometry = ZYVGeos::write(part);
            // Numbered from 0 in the order of the parts. A rejected part uses up a number too, so
            // the numbers that go out may have gaps.
            out.set(QStringLiteral("_part_number"), QString::number(number++));
            // A negative dimension has no port, so it must be caught before it is used as an
            // index. Without RECURSIVE, a nested collection of mixed kinds ends here.
            if (dimension < 0) {
                S::reject(io, c, std::move(out), QStringLiteral("the part mixes kinds of geometry"), 0);
                continue;
            }
            io.send(ports[dimension], std::move(out));
        }
        return QString();
    });
}

void geometryFilter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QStringList wanted = c.names(QStringLiteral("GEOMETRY_TYPES"));
    static const char* const kinds[] = {"Point", "Line", "Polygon", "Null"};
    // Kinds, flags and ports share one order, and the first three places are also the dimensions
    // of the geometry.
    bool take[4] = {false, false, false, false};
    for (const QString& w : wanted) {
        bool known = false;
        for (int k = 0; k < 4; ++k)
            if (w.compare(QLatin1String(kinds[k]), Qt::CaseInsensitive) == 0)
                known = take[k] = true;
        if (!known)
            c.failParameter(QStringLiteral("GEOMETRY_TYPES"), QStringLiteral("names the unknown type '%1'").arg(w));
    }
    const int ports[4] = {io.output(QStringLiteral("POINT")), io.output(QStringLiteral("LINE")), io.output(QStringLiteral("POLYGON")),
                          io.output(QStringLiteral("NULL"))};
    const int unfiltered = io.output(QStringLiteral("UNFILTERED"), true);
    qsizetype position = 0;
    for (ZYVFeature& f : io.takeAll()) {
        ++position;
        // 3 stands for no geometry. It holds for a feature without geometry text and for one whose
        // geometry is empty, such as POINT EMPTY.
        int kind = 3;
        if (!f.geometry.isEmpty()) {
            QString error;
            const Geometry g = ZYVGeos::read(f.geometry, &error);
            if (!g) {
                // Unlike in the other rules, a geometry that cannot be read is not rejected here:
                // the feature goes to UNFILTERED with the reason as an attribute.
                f.set(QLatin1String(S::kReasonAttribute), QStringLiteral("the geometry cannot be read: ") + error);
                io.send(unfiltered, std::move(f));
                continue;
            }
            kind = GEOSisEmpty_r(h(), g.get()) == 1 ? 3 : ZYVGeos::dimension(g.get());
        }
        // A geometry of mixed kinds has a negative dimension. The test for that comes first, so
        // that it is never used as an index, and the feature goes to UNFILTERED.
        io.send(kind >= 0 && take[kind] ? ports[kind] : unfiltered, std::move(f));
    }
}

// Whether a ring runs counterclockwise.
bool isCounterClockwise(const GEOSGeometry* ring)
{
    char ccw = 0;
    GEOSCoordSeq_isCCW_r(h(), GEOSGeom_getCoordSeq_r(h(), ring), &ccw);
    return ccw != 0;
}

bool wrongOrientation(const GEOSGeometry* g)
{
    for (const GEOSGeometry* part : ZYVGeos::parts(g)) {
        if (GEOSGeomTypeId_r(h(), part) != GEOS_POLYGON || GEOSisEmpty_r(h(), part) == 1)
            continue;
        if (!isCounterClockwise(GEOSGetExteriorRing_r(h(), part)))
            return true;
        const int n = GEOSGetNumInteriorRings_r(h(), part);
        for (int i = 0; i < n; ++i)
            if (isCounterClockwise(GEOSGetInteriorRingN_r(h(), part, i)))
                return true;
    }
    return false;
}

// Uses mapSequences only to visit each run of positions: the edit changes nothing and the rebuilt
// geometry is dropped. Only neighbours are compared, so the closing position of a ring is no
// duplicate: A B C A has none, A B B C A has one.
bool duplicatePoints(const GEOSGeometry* g)
{
    bool found = false;
    mapSequences(g, [&](std::vector<Coord>& coords, bool) {
        for (size_t i = 0; i + 1 < coords.size(); ++i)
            found = found || coords[i] == coords[i + 1];
    });
    return found;
}

bool degenerate(const GEOSGeometry* g)
{
    for (const GEOSGeometry* part : ZYVGeos::parts(g)) {
        const int type = GEOSGeomTypeId_r(h(), part);
        if (type == GEOS_LINESTRING) {
            std::vector<Coord> coords = ZYVGeos::positions(part);
            // Only equal neighbours are merged, so A A A comes down to one position and is
            // degenerate, while A B A keeps three and is not.
            coords.erase(std::unique(coords.begin(), coords.end()), coords.end());
            if (coords.size() < 2)
                return true;
        } else if (type == GEOS_POLYGON) {
            double area = 0;
            GEOSArea_r(h(), part, &area);
            if (area == 0)
                return true;
        } else if (type >= GEOS_MULTIPOINT && degenerate(part)) {
            // Looks into collections nested in the collection. Points are never degenerate.
            return true;
        }
    }
    return false;
}

// Gives a ring in the direction asked for; a closed ring stays closed when its positions are
// reversed. The new ring belongs to the caller, which hands it on to the polygon.
GEOSGeometry* orientedRing(const GEOSGeometry* ring, bool counterClockwise)
{
    std::vector<Coord> coords = ZYVGeos::positions(ring);
    if (isCounterClockwise(ring) != counterClockwise)
        std::reverse(coords.begin(), coords.end());
    return GEOSGeom_createLinearRing_r(h(), ZYVGeos::sequence(coords, ZYVGeos::hasZ(ring)));
}

// Outer rings counterclockwise and holes clockwise.
Geometry oriented(const GEOSGeometry* g)
{
    const int type = GEOSGeomTypeId_r(h(), g);
    if (type == GEOS_POLYGON && GEOSisEmpty_r(h(), g) != 1) {
        GEOSGeometry* shell = orientedRing(GEOSGetExteriorRing_r(h(), g), true);
        std::vector<GEOSGeometry*> holes;
        const int n = GEOSGetNumInteriorRings_r(h(), g);
        for (int i = 0; i < n; ++i)
            holes.push_back(orientedRing(GEOSGetInteriorRingN_r(h(), g, i), false));
        return Geometry(GEOSGeom_createPolygon_r(h(), shell, holes.data(), unsigned(holes.size())));
    }
    // Points, lines and empty areas have no direction to correct and are copied.
    if (type < GEOS_MULTIPOINT)
        return ZYVGeos::clone(g);
    std::vector<Geometry> parts;
    for (const GEOSGeometry* part : ZYVGeos::parts(g))
        parts.push_back(oriented(part));
    return ZYVGeos::collect(type, std::move(parts));
}

void geometryValidator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    // The values index both `names` and `checks`, so the three must keep the same order.
    enum Check { SelfIntersections, DuplicatePoints, Degenerate, WrongOrientation };
    static const char* const names[] = {"Self_Intersections", "Duplicate_Points", "Degenerate_Geometry", "Wrong_Orientation"};
    bool checks[4] = {false, false, false, false};
    for (const QString& w : c.names(QStringLiteral("CHECKS"))) {
        bool known = false;
        for (int k = 0; k < 4; ++k)
            if (w.compare(QLatin1String(names[k]), Qt::CaseInsensitive) == 0)
                known = checks[k] = true;
        if (!known)
            c.failParameter(QStringLiteral("CHECKS"), QStringLiteral("names the unknown check '%1'").arg(w));
    }
    const bool repair = c.yesNo(QStringLiteral("REPAIR"));
    const int passed = io.output(QStringLiteral("PASSED"), true);
    const int failed = io.output(QStringLiteral("FAILED"));
    const int repaired = io.output(QStringLiteral("REPAIRED"));
    const auto issuesOf = [&](const GEOSGeometry* g) {
        QStringList issues;
        if (checks[SelfIntersections]) {
            const int type = GEOSGeomTypeId_r(h(), g);
            const bool lines = type == GEOS_LINESTRING || type == GEOS_MULTILINESTRING;
            // Lines need a test of their own, as GEOS calls a line that crosses itself valid: (0
            // 0, 2 2, 2 0, 0 2) is valid but not simple. Only the answer 0 counts as an issue; 2,
            // which means that GEOS failed, does not.
            if (lines ? GEOSisSimple_r(h(), g) == 0 : GEOSisValid_r(h(), g) == 0)
                issues.append(QLatin1String(names[SelfIntersections]));
        }
        if (checks[DuplicatePoints] && duplicatePoints(g))
            issues.append(QLatin1String(names[DuplicatePoints]));
        if (checks[Degenerate] && degenerate(g))
            issues.append(QLatin1String(names[Degenerate]));
        if (checks[WrongOrientation] && wrongOrientation(g))
            issues.append(QLatin1String(names[WrongOrientation]));
        return issues;
    };
    qsizetype position = 0;
    for (ZYVFeature& f : io.takeAll()) {
        ++position;
        // There is nothing to check without a geometry, so the feature passes.
        if (f.geometry.isEmpty()) {
            io.send(passed, std::move(f));
            continue;
        }
        QString error;
        Geometry g = ZYVGeos::read(f.geometry, &error);
        if (!g) {
            f.set(QStringLiteral("_issues"), QStringLiteral("the geometry cannot be read: ") + error);
            io.send(failed, std::move(f));
            continue;
        }
        const QStringList issues = issuesOf(g.get());
        if (issues.isEmpty()) {
            io.send(passed, std::move(f));
            continue;
        }
        // Set before any repair, so a repaired feature still tells what was wrong with it.
        f.set(QStringLiteral("_issues"), issues.join(QStringLiteral(", ")));
        if (repair) {
            // Each repair the checks call for, in turn: what GEOS's make-valid gives may hold repeated
            // positions or rings turned the other way, which the checks would find in their turn.
            Geometry fixed = ZYVGeos::clone(g.get());
            if (issues.contains(QLatin1String(names[SelfIntersections])))
                fixed = ZYVGeos::take(GEOSMakeValid_r(h(), fixed.get()));
            // The tolerance 0 removes only positions that repeat exactly. This step and the next
            // run whenever their check is on, even if the check found nothing in the original
            // geometry.
            if (fixed && checks[DuplicatePoints])
                fixed = ZYVGeos::take(GEOSRemoveRepeatedPoints_r(h(), fixed.get(), 0));
            if (fixed && checks[WrongOrientation])
                fixed = oriented(fixed.get());
            // All chosen checks run again on the result, and a single issue left sends the feature
            // to FAILED. This also settles degenerate geometry, for which there is no step of its
            // own.
            if (fixed && issuesOf(fixed.get()).isEmpty()) {
                f.geometry = ZYVGeos::write(fixed.get());
                io.send(repaired, std::move(f));
                continue;
            }
        }
        // Reached without REPAIR or when the repair did not succeed. The repaired shape is not
        // written back, so the feature leaves with its original geometry.
        io.send(failed, std::move(f));
    }
}

void coordinateSystemSetter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString name = c.required(QStringLiteral("COORDSYS"));
    QString error;
    // An unknown name fails before any feature is changed.
    if (!ZYVCoordinateSystems::definition(name, &error))
        c.failParameter(QStringLiteral("COORDSYS"), error);
    // Only the name is set and the coordinates stay as they are; reprojector is the rule that
    // converts them.
    S::editEach(io, [&](ZYVFeature& f) { f.coordinateSystem = name; });
}

void reprojector(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString source = c.text(QStringLiteral("SOURCE_COORDSYS"));
    const QString target = c.required(QStringLiteral("DEST_COORDSYS"));
    QString error;
    // The source may be left empty, and each feature then brings its own system. If it is given,
    // it takes precedence over the feature's.
    if (!source.isEmpty() && !ZYVCoordinateSystems::definition(source, &error))
        c.failParameter(QStringLiteral("SOURCE_COORDSYS"), error);
    if (!ZYVCoordinateSystems::definition(target, &error))
        c.failParameter(QStringLiteral("DEST_COORDSYS"), error);
    // One transformation per source system met.
    QHash<QString, std::shared_ptr<ZYVCoordinateSystems::Transformation>> transformations;
    forEachGeometry(io, c, io.output(QStringLiteral("REPROJECTED"), true), [&](ZYVFeature& f, const GEOSGeometry* g, bool&, qsizetype) {
        const QString from = source.isEmpty() ? f.coordinateSystem : source;
        if (from.isEmpty())
            return QStringLiteral("the feature has no coordinate system");
        // The first look-up of a system adds an empty entry, which is filled in below. The
        // transformation is stored even if it is not valid, so that it is not built again for each
        // further feature of that system.
        auto& t = transformations[from];
        if (!t) {
            QString why;
            t = std::make_shared<ZYVCoordinateSystems::Transformation>(from, target, &why);
            if (!t->isValid())
                return why;
        }
        if (!t->isValid())
            return QStringLiteral("there is no transformation from %1 to %2").arg(from, target);
        if (g) {
            // GEOS takes a plain function pointer, so the lambda captures nothing and gets the
            // transformation through `data`. The answer 0 for one position makes the whole result
            // null.
            const auto move = [](double* x, double* y, void* data) -> int {
                return static_cast<const ZYVCoordinateSystems::Transformation*>(data)->transform(*x, *y) ? 1 : 0;
            };
            const Geometry result(GEOSGeom_transformXY_r(h(), g, move, t.get()));
            if (!result)
                return QStringLiteral("the coordinates lie outside what %1 to %2 covers").arg(from, target);
            f.geometry = ZYVGeos::write(result.get());
        }
        // Set only after the coordinates have been converted, so a rejected feature keeps its old
        // system. A feature without geometry gets the new name as well.
        f.coordinateSystem = target;
        return QString();
    });
}

} // namespace

// The functions above are visible only within this unnamed namespace, so a new rule can be reached
// only once it has its entry here, with the same two parameters as the others.
void ZYVGeometryRules::addTo(ZYVRuleTable& table)
{
    table.insert(QStringLiteral("AreaCalculator"), &areaCalculator);
    table.insert(QStringLiteral("LengthCalculator"), &lengthCalculator);
    table.insert(QStringLiteral("BoundsExtractor"), &boundsExtractor);
    table.insert(QStringLiteral("CenterPointExtractor"), &centerPointExtractor);
    table.insert(QStringLiteral("CoordinateExtractor"), &coordinateExtractor);
    table.insert(QStringLiteral("VertexCreator"), &vertexCreator);
    table.insert(QStringLiteral("Chopper"), &chopper);
    table.insert(QStringLiteral("Generalizer"), &generalizer);
    table.insert(QStringLiteral("Offsetter"), &offsetter);
    table.insert(QStringLiteral("Rotator"), &rotator);
    table.insert(QStringLiteral("Scaler"), &scaler);
    table.insert(QStringLiteral("Bufferer"), &bufferer);
    table.insert(QStringLiteral("Deaggregator"), &deaggregator);
    table.insert(QStringLiteral("GeometryFilter"), &geometryFilter);
    table.insert(QStringLiteral("GeometryValidator"), &geometryValidator);
    table.insert(QStringLiteral("CoordinateSystemSetter"), &coordinateSystemSetter);
    table.insert(QStringLiteral("Reprojector"), &reprojector);
}
