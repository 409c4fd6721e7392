/*
 * Turns each batch of features into the lines of one GeoJSON FeatureCollection, whose opening and
 * closing text the constructor hands to the base writer. The geometries of a batch are converted
 * first, and the text is then built on one thread in the order of the features.
 */
#include "engine/zyvgeojsonwriter.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvgeojsongeometry.h"
#include "engine/zyvparallel.h"

#include <vector>

ZYVGeoJsonWriter::ZYVGeoJsonWriter(QString path, QStringList attributeOrder)
    : ZYVJsonWriter(path, std::move(attributeOrder), "{\"type\":\"FeatureCollection\",\"features\":[", "\n]}\n")
{
}

void ZYVGeoJsonWriter::add(ZYVFeatureList& features)
{
    // Each thread writes only the slots of its own index, so the two vectors need no lock.
    std::vector<QByteArray> geometries(size_t(features.size()));
    std::vector<QString> errors(size_t(features.size()));
    ZYVParallel::forEach(geometries.size(), [&](size_t i) {
        const QByteArray& wkt = features.at(qsizetype(i)).geometry;
        if (!wkt.isEmpty())
            geometries[i] = ZYVGeoJsonGeometry::geoJsonOf(wkt, &errors[i]);
    }, 256);
    // A geometry that cannot be written fails the run: it never becomes a null geometry unsaid.
    for (size_t i = 0; i < errors.size(); ++i)
        if (!errors[i].isEmpty())
            throw ZYVEngineError(path_, 0, QStringLiteral("feature %1: the geometry cannot be written as GeoJSON: %2")
                                               .arg(count_ + qsizetype(i) + 1)
                                               .arg(errors[i]));
    // From here on each geometry converted, so no failed conversion leaves part of its batch in
    // the text.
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
