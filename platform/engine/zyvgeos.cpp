/*
 * Converts well-known text to GEOS geometries and back, and builds, splits, joins and measures the
 * kinds of those geometries. Text enters through read(), which yields an owning Geometry; raw
 * pointers from GEOS calls are wrapped by take(), and write() walks the geometry recursively to
 * produce text. All calls share one GEOS context, one reader and one last error message per
 * thread, reached through handle(). Because of that shared message, the reason for a failure has
 * to be fetched before the next GEOS call on the same thread can replace it.
 */
#include "engine/zyvgeos.h"

#include "engine/zyvwktgeometry.h"

#include <QtCore/QLocale>

#include <charconv>
#include <cctype>
#include <cmath>
#include <string>

namespace {

// Filled by the GEOS error handler and cleared only by read(), so it has meaning just after a call
// that failed; a successful operation leaves the older text in place.
thread_local std::string lastMessage;

void onGeosError(const char* message, void*)
{
    lastMessage = message ? message : "";
}

void onGeosNotice(const char*, void*) { }

struct Context
{
    Context()
    {
        handle = GEOS_init_r();
        GEOSContext_setErrorMessageHandler_r(handle, &onGeosError, nullptr);
        GEOSContext_setNoticeMessageHandler_r(handle, &onGeosNotice, nullptr);
        reader = GEOSWKTReader_create_r(handle);
    }
    ~Context()
    {
        // The reader was made with this handle, so it must go before GEOS_finish_r() ends the
        // context.
        GEOSWKTReader_destroy_r(handle, reader);
        GEOS_finish_r(handle);
    }
    GEOSContextHandle_t handle;
    GEOSWKTReader* reader;
};

Context& context()
{
    // Built on a thread's first GEOS use and destroyed when that thread ends, so threads need no
    // lock around the context or its reader.
    thread_local Context c;
    return c;
}

void appendCoordinates(QByteArray& out, const GEOSCoordSequence* seq, bool z)
{
    GEOSContextHandle_t h = ZYVGeos::handle();
    unsigned int size = 0;
    GEOSCoordSeq_getSize_r(h, seq, &size);
    for (unsigned int i = 0; i < size; ++i) {
        double x = 0;
        double y = 0;
        double zv = 0;
        GEOSCoordSeq_getXYZ_r(h, seq, i, &x, &y, &zv);
        if (i)
            out += ", ";
        ZYVGeos::appendNumber(out, x);
        out += ' ';
        ZYVGeos::appendNumber(out, y);
        if (z) {
            out += ' ';
            // GEOS gives NaN for a height that is not set. Writing 0 keeps "nan" out of the text
            // when a geometry mixes positions with and without heights.
            ZYVGeos::appendNumber(out, std::isnan(zv) ? 0 : zv);
        }
    }
}

// Declared ahead because appendTagged() and appendBody() call each other for nested collections.
void appendBody(QByteArray& out, const GEOSGeometry* g, bool z);

void appendRing(QByteArray& out, const GEOSGeometry* ring, bool z)
{
    out += '(';
    appendCoordinates(out, GEOSGeom_getCoordSeq_r(ZYVGeos::handle(), ring), z);
    out += ')';
}

void appendPolygon(QByteArray& out, const GEOSGeometry* g, bool z)
{
    GEOSContextHandle_t h = ZYVGeos::handle();
    out += '(';
    appendRing(out, GEOSGetExteriorRing_r(h, g), z);
    const int holes = GEOSGetNumInteriorRings_r(h, g);
    for (int i = 0; i < holes; ++i) {
        out += ", ";
        appendRing(out, GEOSGetInteriorRingN_r(h, g, i), z);
    }
    out += ')';
}

void appendTagged(QByteArray& out, const GEOSGeometry* g, bool z)
{
    // Indexed by the GEOS type id, so the order must not change. Id 2, a linear ring, is written
    // as LINESTRING and therefore reads back as a line, not a ring.
    static const char* const names[] = {"POINT",      "LINESTRING",      "LINESTRING",   "POLYGON",
                                        "MULTIPOINT", "MULTILINESTRING", "MULTIPOLYGON", "GEOMETRYCOLLECTION"};
    const int type = GEOSGeomTypeId_r(ZYVGeos::handle(), g);
    out += type >= 0 && type <= 7 ? names[type] : "GEOMETRYCOLLECTION";
    // A collection carries no "Z" of its own; each member states its own, as in GEOMETRYCOLLECTION
    // (POINT Z (1 2 3), POINT (4 5)).
    if (z && type != GEOS_GEOMETRYCOLLECTION)
        out += " Z";
    if (GEOSisEmpty_r(ZYVGeos::handle(), g) == 1) {
        out += " EMPTY";
        return;
    }
    out += ' ';
    appendBody(out, g, z);
}

void appendBody(QByteArray& out, const GEOSGeometry* g, bool z)
{
    GEOSContextHandle_t h = ZYVGeos::handle();
    switch (GEOSGeomTypeId_r(h, g)) {
    case GEOS_POINT:
    case GEOS_LINESTRING:
    case GEOS_LINEARRING:
        // A point is a sequence of one position, so the ring writer serves it too and gives "(1
        // 2)". For the same reason multipoints come out as MULTIPOINT ((1 2), (3 4)).
        appendRing(out, g, z);
        return;
    case GEOS_POLYGON:
        appendPolygon(out, g, z);
        return;
    default: break;
    }
    const int type = GEOSGeomTypeId_r(h, g);
    const int n = GEOSGetNumGeometries_r(h, g);
    out += '(';
    for (int i = 0; i < n; ++i) {
        if (i)
            out += ", ";
        const GEOSGeometry* part = GEOSGetGeometryN_r(h, g, i);
        if (type == GEOS_GEOMETRYCOLLECTION)
            appendTagged(out, part, ZYVGeos::hasZ(part));
        else if (type == GEOS_MULTIPOLYGON)
            appendPolygon(out, part, z);
        else
            appendRing(out, part, z);
    }
    out += ')';
}

} // namespace

// Frees with the context of the thread that destroys the geometry, which need not be the one that
// made it.
void ZYVGeos::Deleter::operator()(GEOSGeometry* g) const
{
    if (g)
        GEOSGeom_destroy_r(handle(), g);
}

GEOSContextHandle_t ZYVGeos::handle()
{
    return context().handle;
}

ZYVGeos::Geometry ZYVGeos::read(const QByteArray& wkt, QString* error)
{
    // Without this, a failure that reports no message would be explained by the text of an earlier
    // one.
    lastMessage.clear();
    // The geometry library's reader recurses through the text without a bound of its own.
    if (const QString problem = ZYVWktGeometry::nestingProblem(QByteArrayView(wkt)); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return Geometry();
    }
    Geometry g(GEOSWKTReader_read_r(handle(), context().reader, wkt.constData()));
    if (!g && error)
        *error = lastMessage.empty() ? QStringLiteral("the geometry cannot be read") : QString::fromStdString(lastMessage);
    return g;
}

namespace {

// Where the geometry of the text ends: after "EMPTY" or the parenthesis that closes its first one; -1
// when its parentheses do not close.
qsizetype zyvgeosGeometryEnd(const QByteArray& wkt)
{
    // For "POINT (1 2) x" the first parenthesis is at 6 and closes at 10, so the result is 11.
    const qsizetype open = wkt.indexOf('(');
    const qsizetype empty = wkt.toUpper().indexOf("EMPTY");
    // EMPTY counts only before the first parenthesis. In "MULTIPOINT (EMPTY, (1 2))" it belongs to
    // a member, and the closing parenthesis decides.
    if (empty >= 0 && (open < 0 || empty < open))
        return empty + 5;
    if (open < 0)
        return -1;
    int depth = 0;
    for (qsizetype i = open; i < wkt.size(); ++i) {
        if (wkt.at(i) == '(')
            ++depth;
        else if (wkt.at(i) == ')' && --depth == 0)
            return i + 1;
    }
    return -1;
}

} // namespace

QString ZYVGeos::problem(const QByteArray& wkt)
{
    if (wkt.trimmed().isEmpty())
        return QString();
    QString error;
    const Geometry g = read(wkt, &error);
    if (!g)
        return error;
    if (qsizetype end = zyvgeosGeometryEnd(wkt); end >= 0) {
        // The cast matters: std::isspace() is undefined for negative values, which bytes above 127
        // can be where char is signed.
        while (end < wkt.size() && std::isspace(static_cast<unsigned char>(wkt.at(end))))
            ++end;
        // Positions are reported counting from 1: in "POINT (1 2) x" the stray letter has index 12
        // and is reported as character 13.
        if (end < wkt.size())
            return QStringLiteral("text after the geometry at character %1").arg(end + 1);
    }
    std::vector<Position> all;
    allPositions(g.get(), all);
    // Missing heights arrive here as 0, since positions() replaces NaN, so only an infinite height
    // is refused, while x and y must be finite.
    for (const Position& p : all)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::isinf(p.z))
            return QStringLiteral("a coordinate is not a finite number");
    return QString();
}

QByteArray ZYVGeos::write(const GEOSGeometry* geometry)
{
    QByteArray out;
    if (geometry)
        appendTagged(out, geometry, hasZ(geometry));
    return out;
}

// The result owns the pointer. `error` is left untouched on success.
ZYVGeos::Geometry ZYVGeos::take(GEOSGeometry* geometry, QString* error)
{
    if (!geometry && error)
        *error = lastError().isEmpty() ? QStringLiteral("the geometry operation failed") : lastError();
    return Geometry(geometry);
}

ZYVGeos::Geometry ZYVGeos::clone(const GEOSGeometry* geometry)
{
    return Geometry(geometry ? GEOSGeom_clone_r(handle(), geometry) : nullptr);
}

QString ZYVGeos::lastError()
{
    return QString::fromStdString(lastMessage);
}

// The pointers are borrowed: they stay valid only while `geometry` lives and must not be freed.
// Only one level is opened, so a collection inside a collection is returned as one part.
std::vector<const GEOSGeometry*> ZYVGeos::parts(const GEOSGeometry* geometry)
{
    std::vector<const GEOSGeometry*> out;
    if (!geometry)
        return out;
    const int type = GEOSGeomTypeId_r(handle(), geometry);
    if (type < GEOS_MULTIPOINT) {
        out.push_back(geometry);
        return out;
    }
    const int n = GEOSGetNumGeometries_r(handle(), geometry);
    for (int i = 0; i < n; ++i)
        out.push_back(GEOSGetGeometryN_r(handle(), geometry, i));
    return out;
}

ZYVGeos::Geometry ZYVGeos::collect(int type, std::vector<Geometry> geometries)
{
    std::vector<GEOSGeometry*> raw;
    raw.reserve(geometries.size());
    // GEOS takes over the members along with the collection, so each is released here first;
    // keeping ownership would free them twice. The pointer array itself stays ours.
    for (Geometry& g : geometries)
        raw.push_back(g.release());
    return Geometry(GEOSGeom_createCollection_r(handle(), type, raw.data(), unsigned(raw.size())));
}

ZYVGeos::Geometry ZYVGeos::combine(std::vector<Geometry> geometries)
{
    if (geometries.size() == 1)
        return std::move(geometries.front());
    // -2 means nothing seen yet and -1 mixed, which no later member can undo. Two points give 0
    // and a MULTIPOINT; a point and a line give 0, then -1, and a GEOMETRYCOLLECTION. Members that
    // are themselves multi-geometries count as -1, so two MULTIPOINTs are nested in a collection,
    // not merged. An empty list also ends as a GEOMETRYCOLLECTION.
    int kind = -2;
    for (const Geometry& g : geometries) {
        const int type = GEOSGeomTypeId_r(handle(), g.get());
        const int k = type == GEOS_POINT ? 0 : (type == GEOS_LINESTRING || type == GEOS_LINEARRING) ? 1 : type == GEOS_POLYGON ? 2 : -1;
        kind = kind == -2 ? k : (kind == k ? k : -1);
    }
    const int type = kind == 0 ? GEOS_MULTIPOINT : kind == 1 ? GEOS_MULTILINESTRING : kind == 2 ? GEOS_MULTIPOLYGON
                                                                                               : GEOS_GEOMETRYCOLLECTION;
    return collect(type, std::move(geometries));
}

int ZYVGeos::dimension(const GEOSGeometry* geometry)
{
    if (!geometry || GEOSisEmpty_r(handle(), geometry) == 1)
        return -1;
    switch (GEOSGeomTypeId_r(handle(), geometry)) {
    case GEOS_POINT:
    case GEOS_MULTIPOINT: return 0;
    case GEOS_LINESTRING:
    case GEOS_LINEARRING:
    case GEOS_MULTILINESTRING: return 1;
    case GEOS_POLYGON:
    case GEOS_MULTIPOLYGON: return 2;
    default: break;
    }
    // Only a geometry collection needs its members compared, recursively. An empty member yields
    // -1 and makes the whole mixed: a point beside an empty polygon gives -1, not 0.
    int kind = -2;
    for (const GEOSGeometry* part : parts(geometry)) {
        const int d = dimension(part);
        kind = kind == -2 ? d : (kind == d ? d : -1);
    }
    return kind == -2 ? -1 : kind;
}

bool ZYVGeos::hasZ(const GEOSGeometry* geometry)
{
    return geometry && GEOSHasZ_r(handle(), geometry) == 1;
}

std::vector<ZYVGeos::Position> ZYVGeos::positions(const GEOSGeometry* geometry)
{
    std::vector<Position> out;
    const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(handle(), geometry);
    unsigned int n = 0;
    // A polygon or collection has no coordinate sequence of its own and yields an empty list;
    // allPositions() handles those.
    if (!seq || !GEOSCoordSeq_getSize_r(handle(), seq, &n))
        return out;
    out.resize(n);
    for (unsigned int i = 0; i < n; ++i) {
        GEOSCoordSeq_getXYZ_r(handle(), seq, i, &out[i].x, &out[i].y, &out[i].z);
        // Besides giving heights a usable value, this keeps Position comparable, since NaN never
        // equals itself.
        if (std::isnan(out[i].z))
            out[i].z = 0;
    }
    return out;
}

// Appends to `out` without clearing it, and needs a geometry that is not null. Rings keep their
// closing position, so POLYGON ((0 0, 4 0, 4 4, 0 0)) adds four positions, the first and last
// equal.
void ZYVGeos::allPositions(const GEOSGeometry* geometry, std::vector<Position>& out)
{
    switch (GEOSGeomTypeId_r(handle(), geometry)) {
    case GEOS_POINT:
    case GEOS_LINESTRING:
    case GEOS_LINEARRING: {
        const std::vector<Position> p = positions(geometry);
        out.insert(out.end(), p.begin(), p.end());
        return;
    }
    case GEOS_POLYGON: {
        if (GEOSisEmpty_r(handle(), geometry) == 1)
            return;
        allPositions(GEOSGetExteriorRing_r(handle(), geometry), out);
        const int n = GEOSGetNumInteriorRings_r(handle(), geometry);
        for (int i = 0; i < n; ++i)
            allPositions(GEOSGetInteriorRingN_r(handle(), geometry, i), out);
        return;
    }
    default:
        for (const GEOSGeometry* part : parts(geometry))
            allPositions(part, out);
    }
}

// The caller owns the returned sequence until it passes it to a GEOS constructor that takes it
// over, as line() does. With `z` false the heights are dropped.
GEOSCoordSequence* ZYVGeos::sequence(const std::vector<Position>& positions, bool z)
{
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(handle(), unsigned(positions.size()), z ? 3 : 2);
    for (size_t i = 0; i < positions.size(); ++i) {
        if (z)
            GEOSCoordSeq_setXYZ_r(handle(), seq, unsigned(i), positions[i].x, positions[i].y, positions[i].z);
        else
            GEOSCoordSeq_setXY_r(handle(), seq, unsigned(i), positions[i].x, positions[i].y);
    }
    return seq;
}

ZYVGeos::Geometry ZYVGeos::point(double x, double y)
{
    return Geometry(GEOSGeom_createPointFromXY_r(handle(), x, y));
}

// GEOS refuses a line of exactly one position; the result is then null and lastError() holds the
// reason.
ZYVGeos::Geometry ZYVGeos::line(const std::vector<Position>& positions, bool z)
{
    return Geometry(GEOSGeom_createLineString_r(handle(), sequence(positions, z)));
}

void ZYVGeos::appendNumber(QString& out, double value)
{
    // Goes through the byte version so that both give identical text; the output is plain ASCII,
    // so Latin-1 loses nothing.
    QByteArray text;
    appendNumber(text, value);
    out += QLatin1String(text);
}

void ZYVGeos::appendNumber(QByteArray& out, double value)
{
    if (value == 0)
        value = 0; // no "-0"
    // The shortest text that reads back as the same number, without an exponent for coordinates.
    char buffer[64];
    // Fixed notation is limited to this range partly for the buffer: a value near 1e300 would need
    // some 300 digits, while inside the range 64 bytes are ample. So 2.50 becomes "2.5", and 1e17
    // falls outside and becomes "1e+17".
    const double a = std::abs(value);
    const auto r = a == 0 || (a >= 1e-9 && a < 1e17) ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                                          : std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars() writes no terminating null, so the length comes from the end pointer.
    out.append(buffer, r.ptr - buffer);
}
