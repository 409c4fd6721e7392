#include "engine/zyvgeojsonwriter.h"

#include "engine/zyvgeojsongeometry.h"
#include "engine/zyvparallel.h"

#include <vector>

ZYVGeoJsonWriter::ZYVGeoJsonWriter(QString path, QStringList attributeOrder)
    : ZYVJsonWriter(path, std::move(attributeOrder), "{\"type\":\"FeatureCollection\",\"features\":[", "\n]}\n")
{
}

void ZYVGeoJsonWriter::add(ZYVFeatureList& features)
{
    std::vector<QByteArray> geometries(size_t(features.size()));
    ZYVParallel::forEach(geometries.size(), [&](size_t i) {
        const QByteArray& wkt = features.at(qsizetype(i)).geometry;
        if (wkt.isEmpty())
            return;
        QString error;
        const QByteArray g = ZYVGeoJsonGeometry::geoJsonOf(wkt, &error);
        geometries[i] = error.isEmpty() ? g : QByteArray();
    }, 256);
    size_t index = 0;
    for (const ZYVFeature& f : std::as_const(features)) {
        beginFeature();
        chunk_.append("{\"type\":\"Feature\",\"properties\":{");
        appendMembers(f);
        chunk_.append("},\"geometry\":");
        const QByteArray& g = geometries[index++];
        chunk_.append(g.isEmpty() ? QByteArray("null") : g);
        chunk_.append('}');
        flush(false);
    }
    flush(true);
    features.clear();
}
