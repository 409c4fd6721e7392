// The JSON format as a dataset: an array of objects, one feature per object (its members as attributes,
// nested values as compact JSON, null left out), written one object per line. A GeoJSON document is
// read as GeoJSON.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

class ZYVJsonDataset
{
public:
    // Features of type `featureType`; throws ZYVEngineError naming `source` and the line.
    static ZYVFeatureList parse(const QByteArray& data, const QString& source, const QString& featureType);
    // `attributeOrder` first in each object, then the feature's other attributes; values that are JSON
    // numbers unquoted.
    static QByteArray text(const ZYVFeatureList& features, const QStringList& attributeOrder);
};
