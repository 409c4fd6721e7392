// GEOS through its C API, for the rules that work on geometry: one GEOS context per thread, a feature's
// well-known text read into a GEOS geometry and written back in the engine's own form (the kind in
// capitals, numbers in their shortest form, "Z" for three dimensions), so that a rule converts each
// feature once each way.
#pragma once

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <vector>

class ZYVGeos
{
public:
    struct Deleter
    {
        void operator()(GEOSGeometry* g) const;
    };
    using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;

    // The context of this thread.
    static GEOSContextHandle_t handle();

    // The geometry of well-known text; null, with GEOS's reason in `error`, when GEOS does not read it.
    static Geometry read(const QByteArray& wkt, QString* error);
    // Why the engine cannot read well-known text as a geometry, as the readers of datasets check it:
    // text GEOS does not read, text after the geometry, nesting deeper than the bound, or a coordinate
    // that is not a finite number. Empty when it can (and for empty text, no geometry).
    static QString problem(const QByteArray& wkt);
    // The engine's well-known text of a geometry (empty for null).
    static QByteArray write(const GEOSGeometry* geometry);
    // Takes a geometry GEOS made; null, with `error` set to GEOS's last message, when it made none.
    static Geometry take(GEOSGeometry* geometry, QString* error = nullptr);
    static Geometry clone(const GEOSGeometry* geometry);
    // GEOS's last error message on this thread.
    static QString lastError();

    // Parts of a geometry: the geometries of a collection, or the geometry itself.
    static std::vector<const GEOSGeometry*> parts(const GEOSGeometry* geometry);
    // A collection of that type made of the geometries, which it takes.
    static Geometry collect(int type, std::vector<Geometry> geometries);
    // The best collection of the geometries: a multi-geometry when they are of one kind, else a
    // geometry collection; the geometry itself when there is one.
    static Geometry combine(std::vector<Geometry> geometries);

    // Kinds by dimension: 0 points, 1 lines, 2 areas; -1 for an empty or mixed collection.
    static int dimension(const GEOSGeometry* geometry);
    static bool hasZ(const GEOSGeometry* geometry);

    // One position of a point, line or ring (z 0 without heights).
    struct Position
    {
        double x = 0;
        double y = 0;
        double z = 0;
        bool operator==(const Position& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    // The positions of a point, line or ring.
    static std::vector<Position> positions(const GEOSGeometry* geometry);
    // Every position of a geometry, in order (rings after their polygon's shell, parts in order).
    static void allPositions(const GEOSGeometry* geometry, std::vector<Position>& out);
    static GEOSCoordSequence* sequence(const std::vector<Position>& positions, bool z);
    static Geometry point(double x, double y);
    static Geometry line(const std::vector<Position>& positions, bool z);

    // A number as the engine's well-known text writes it.
    static void appendNumber(QString& out, double value);
    static void appendNumber(QByteArray& out, double value);
};
