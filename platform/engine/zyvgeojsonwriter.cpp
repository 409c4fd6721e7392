#include "engine/zyvgeojsonwriter.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvgeojsongeometry.h"
#include "engine/zyvjsontext.h"
#include "engine/zyvparallel.h"

#include <vector>

ZYVGeoJsonWriter::ZYVGeoJsonWriter(QString path, QStringList attributeOrder)
    : path_(std::move(path)), attributeOrder_(std::move(attributeOrder))
{
    if (!path_.isEmpty())
        out_ = std::make_unique<ZYVOutputFile>(path_);
    write("{\"type\":\"FeatureCollection\",\"features\":[");
}

void ZYVGeoJsonWriter::write(QByteArrayView bytes)
{
    if (out_)
        out_->write(bytes);
    else
        memory_.append(bytes.data(), bytes.size());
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
    chunk_.clear();
    size_t index = 0;
    for (const ZYVFeature& f : std::as_const(features)) {
        chunk_.append(count_ == 0 ? "\n" : ",\n");
        ++count_;
        chunk_.append("{\"type\":\"Feature\",\"properties\":{");
        const QStringList names = ZYVDatasetIO::orderedNames(f, attributeOrder_);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i)
                chunk_.append(',');
            ZYVJsonText::appendString(chunk_, names.at(i));
            chunk_.append(':');
            ZYVJsonText::appendValue(chunk_, f.view(names.at(i)));
        }
        chunk_.append("},\"geometry\":");
        const QByteArray& g = geometries[index++];
        chunk_.append(g.isEmpty() ? QByteArray("null") : g);
        chunk_.append('}');
        if (chunk_.size() > (qsizetype(1) << 20)) {
            write(chunk_);
            chunk_.clear();
        }
    }
    write(chunk_);
    features.clear();
}

void ZYVGeoJsonWriter::commit()
{
    write("\n]}\n");
    if (out_)
        out_->commit();
}
