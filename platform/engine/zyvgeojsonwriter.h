// Writes a GeoJSON FeatureCollection as its features come, one feature per line: properties in the
// writer feature type's attribute order, then the feature's others; texts that look like JSON numbers
// unquoted; geometry from its well-known text (converted on several threads, a batch at a time).
#pragma once

#include "engine/zyvjsonwriter.h"

class ZYVGeoJsonWriter : public ZYVJsonWriter
{
public:
    // `path` empty: the text is kept in memory (text()).
    ZYVGeoJsonWriter(QString path, QStringList attributeOrder);

    void add(ZYVFeatureList& features) override;
};
