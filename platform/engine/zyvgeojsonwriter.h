// Writes a GeoJSON FeatureCollection as its features come, one feature per line: properties in the
// writer feature type's attribute order, then the feature's others; texts that look like JSON numbers
// unquoted; geometry from its well-known text (converted on several threads, a batch at a time).
#pragma once

#include "engine/zyvdatasetsink.h"
#include "engine/zyvoutputfile.h"

#include <QtCore/QStringList>

#include <memory>

class ZYVGeoJsonWriter : public ZYVDatasetSink
{
public:
    // `path` empty: the text is kept in memory (text()).
    ZYVGeoJsonWriter(QString path, QStringList attributeOrder);

    void add(ZYVFeatureList& features) override;
    void commit() override;
    QByteArray text() const { return memory_; }

private:
    void write(QByteArrayView bytes);

    QString path_;
    QStringList attributeOrder_;
    std::unique_ptr<ZYVOutputFile> out_;
    QByteArray memory_;
    QByteArray chunk_;
};
