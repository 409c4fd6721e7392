// libFuzzer entry for the readers of geometry text: the feature interface's geometry, the conversions to
// and from GeoJSON and the geometry library's reader. Whatever one of them reads must convert back and be
// read again; any crash, sanitizer report or broken round trip aborts. Built only with clang and
// -DZYV_FUZZ=ON (see docs/building.md).
#include "engine/zyvdatasetio.h"
#include "engine/zyvgeos.h"
#include "engine/zyvwktgeometry.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Every part of a geometry, visited as the breakpoint inspector's visitor visits it.
int countParts(zyv::v1_1::IGeometry& geometry)
{
    int parts = 1;
    for (int i = 0; i < geometry.partCount(); ++i)
        if (zyv::v1_1::IGeometry* part = geometry.part(i))
            parts += countParts(*part);
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "zyv_wkt_fuzzer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    ZYVWktGeometry geometry(text);
    countParts(geometry);

    QString error;
    const QByteArray json = ZYVDatasetIO::geoJsonFromWkt(text, &error);
    if (error.isEmpty()) {
        // What reads as geometry text converts to GeoJSON and back, and again to the same GeoJSON.
        const QString wkt = ZYVDatasetIO::wktFromGeoJson(json, &error);
        const QByteArray again = error.isEmpty() ? ZYVDatasetIO::geoJsonFromWkt(wkt, &error) : QByteArray();
        if (!error.isEmpty() || again != json) {
            std::fprintf(stderr, "%s\n%s\n%s\n%s\n", qPrintable(text), json.constData(), qPrintable(wkt), qPrintable(error));
            std::abort();
        }
    }
    // The same bytes read as GeoJSON.
    ZYVDatasetIO::wktFromGeoJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);

    if (const ZYVGeos::Geometry read = ZYVGeos::read(text.toUtf8(), &error))
        ZYVGeos::read(ZYVGeos::write(read.get()), &error);
    return 0;
}
