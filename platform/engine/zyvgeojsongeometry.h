// Geometry between GeoJSON objects and the engine's well-known text (ASCII bytes): the common kinds in
// two dimensions straight from text to text, the others through JSON values; nesting bounded as the
// reading of geometry text bounds it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

class ZYVGeoJsonGeometry
{
public:
    // The well-known text of a GeoJSON geometry object; empty with `error` set when it cannot be read.
    static QByteArray wktOf(const QJsonObject& geometry, QString* error);
    static QByteArray wktOf(const QByteArray& geometryJson, QString* error);
    // The GeoJSON geometry object (compact JSON text) of well-known text; empty with `error` set.
    static QByteArray geoJsonOf(const QByteArray& wkt, QString* error);
};
