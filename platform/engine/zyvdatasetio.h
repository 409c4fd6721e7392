// Reading and writing the engine's datasets whole: CSV, GeoJSON, JSON, SQLite and the feature stores
// (.kdq) of caches and inspections, through the sources and sinks the run streams with. Readers fail with
// ZYVEngineError naming the file, the line and the reason; writers replace the target atomically and only
// where a regular file or nothing is, so that a failed write leaves an existing file as it was.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

class ZYVDatasetIO
{
public:
    // Files above this size are refused before they are read whole (CSV and feature stores are read in
    // pieces and have no such bound).
    static constexpr qint64 kMaxFileSize = qint64(2) << 30;

    // The format a dataset path stands for: "CSV", "GEOJSON", "JSON", "SQLITE3", "KDQ" or "NULL", from the
    // format name when it is one of these, else from the file's suffix; empty when neither says.
    static QString formatFor(const QString& formatName, const QString& path);

    // `settings`: the dataset's format settings by plain name (SEPARATOR, ENCODING, SKIP_HEADER, ...).
    static ZYVFeatureList read(const QString& format, const QString& path, const QHash<QString, QString>& settings = {});
    // Whether the format holds several feature types in one dataset (SQLite's tables); the others write
    // a folder of files for several.
    static bool holdsFeatureTypes(const QString& format) { return format == QLatin1String("SQLITE3"); }
    // The file suffix of a feature type's file in a folder of that format (".csv", ".geojson", ...).
    static QString suffixFor(const QString& format);
    // Whether an attribute type declares text: "string", "text", "char(n)", "varchar(n)", "date", "time",
    // "datetime" (with or without the "zyv_" of the generic types). "buffer", the type of an attribute
    // nobody typed, declares nothing.
    static bool isTextType(const QString& type);
    // Writes features; `attributeOrder` lists the attributes to write first, in order (for CSV: the
    // only ones, when not empty).
    static void write(const QString& format, const QString& path, const ZYVFeatureList& features,
                      const QStringList& attributeOrder, const QHash<QString, QString>& settings = {});

    static ZYVFeatureList readCsv(const QString& path, const QHash<QString, QString>& settings = {});
    static ZYVFeatureList readGeoJson(const QString& path, const QStringList& attributeOrder = {});
    static ZYVFeatureList readKdq(const QString& path);
    // The features of feature-store text; errors name `source` and the line.
    static ZYVFeatureList parseKdq(const QByteArray& data, const QString& source);
    static QByteArray kdqText(const ZYVFeatureList& features);

    // Geometry conversions between GeoJSON objects (as JSON text) and well-known text.
    static QString wktFromGeoJson(const QByteArray& geometryJson, QString* error = nullptr);
    static QByteArray geoJsonFromWkt(const QString& wkt, QString* error = nullptr);

    // The feature's attribute names, those of `first` it has in front.
    static QStringList orderedNames(const ZYVFeature& feature, const QStringList& first);
    // The features by feature type, the types in order of their first feature.
    static QList<QPair<QString, ZYVFeatureList>> byFeatureType(const ZYVFeatureList& features);

    // The union of the features' attribute names, `first` in front, the others in order of first use.
    static QStringList attributeUnion(const ZYVFeatureList& features, const QStringList& first = {});

    // Opens the dataset file for reading; throws ZYVEngineError when it is missing, a folder or unreadable.
    static void openForReading(QFile& file, const QString& path);

    // Replaces `path` with `data` atomically, making its folder when missing; only a regular file is
    // replaced (ZYVOutputFile).
    static void writeFileAtomically(const QString& path, const QByteArray& data);
};
