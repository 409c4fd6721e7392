/*
 * Maps format names and file suffixes to the keys that sources and sinks are opened with, and
 * reads or writes whole datasets in one call on top of them. Reading opens a source and drains it
 * into one list; writing fills a sink and then commits it. The remaining helpers keep no state:
 * they order attribute names, group features by type, open files with clear errors and tell text
 * types from others.
 */
#include "engine/zyvdatasetio.h"

#include "engine/zyvdatasetsink.h"
#include "engine/zyvdatasetsource.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvgeojsongeometry.h"
#include "engine/zyvgeojsonreader.h"
#include "engine/zyvkdqreader.h"
#include "engine/zyvkdqwriter.h"
#include "engine/zyvoutputfile.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>

// The name wins over the suffix, and an unknown name falls through to the suffix instead of
// failing: "CSV2" gives CSV, and an unknown name with roads.csv gives CSV too. JSON depends on the
// route: the name "JSON" stays JSON, while a .json suffix without a known name gives GEOJSON.
QString ZYVDatasetIO::formatFor(const QString& formatName, const QString& path)
{
    const QString f = formatName.toUpper();
    if (f == QLatin1String("CSV") || f == QLatin1String("CSV2"))
        return QStringLiteral("CSV");
    if (f == QLatin1String("GEOJSON"))
        return QStringLiteral("GEOJSON");
    if (f == QLatin1String("JSON") || f == QLatin1String("KDQ") || f == QLatin1String("NULL"))
        return f;
    if (f == QLatin1String("SQLITE3") || f == QLatin1String("SQLITE"))
        return QStringLiteral("SQLITE3");
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return QStringLiteral("CSV");
    if (suffix == QLatin1String("geojson") || suffix == QLatin1String("json"))
        return QStringLiteral("GEOJSON");
    if (suffix == QLatin1String("kdq"))
        return QStringLiteral("KDQ");
    if (suffix == QLatin1String("sqlite") || suffix == QLatin1String("sqlite3") || suffix == QLatin1String("db"))
        return QStringLiteral("SQLITE3");
    return QString();
}

// Expects a key as formatFor() returns it, in upper case. Whatever is not listed, "NULL" and an
// empty format included, gets ".csv".
QString ZYVDatasetIO::suffixFor(const QString& format)
{
    if (format == QLatin1String("GEOJSON"))
        return QStringLiteral(".geojson");
    if (format == QLatin1String("KDQ"))
        return QStringLiteral(".kdq");
    if (format == QLatin1String("JSON"))
        return QStringLiteral(".json");
    if (format == QLatin1String("SQLITE3"))
        return QStringLiteral(".sqlite");
    return QStringLiteral(".csv");
}

ZYVFeatureList ZYVDatasetIO::read(const QString& format, const QString& path, const QHash<QString, QString>& settings)
{
    return ZYVDatasetSource::open(format, path, {}, settings)->readAll();
}

void ZYVDatasetIO::write(const QString& format, const QString& path, const ZYVFeatureList& features,
                         const QStringList& attributeOrder, const QHash<QString, QString>& settings)
{
    const std::unique_ptr<ZYVDatasetSink> sink = ZYVDatasetSink::create(format, path, attributeOrder, settings);
    // The sink may empty the list that add() is given, so it gets a copy and the caller's features
    // stay as they were.
    ZYVFeatureList all = features;
    sink->add(all);
    sink->commit();
}

ZYVFeatureList ZYVDatasetIO::readCsv(const QString& path, const QHash<QString, QString>& settings)
{
    return ZYVDatasetSource::open(QStringLiteral("CSV"), path, {}, settings)->readAll();
}

ZYVFeatureList ZYVDatasetIO::readGeoJson(const QString& path, const QStringList& attributeOrder)
{
    return ZYVGeoJsonReader(path, attributeOrder).readAll();
}

ZYVFeatureList ZYVDatasetIO::readKdq(const QString& path)
{
    return ZYVKdqReader(path).readAll();
}

ZYVFeatureList ZYVDatasetIO::parseKdq(const QByteArray& data, const QString& source)
{
    return ZYVKdqReader(data, source).readAll();
}

QByteArray ZYVDatasetIO::kdqText(const ZYVFeatureList& features)
{
    ZYVKdqWriter writer{QString()};
    for (const ZYVFeature& f : features)
        writer.add(f);
    return writer.text();
}

QString ZYVDatasetIO::wktFromGeoJson(const QByteArray& geometryJson, QString* error)
{
    return QString::fromUtf8(ZYVGeoJsonGeometry::wktOf(geometryJson, error));
}

QByteArray ZYVDatasetIO::geoJsonFromWkt(const QString& wkt, QString* error)
{
    return ZYVGeoJsonGeometry::geoJsonOf(wkt.toUtf8(), error);
}

// Names in `first` that the feature lacks are dropped, and a repeated one counts once: a feature
// with a, b, c and `first` = c, x, c gives c, a, b. An empty `first` returns the feature's own
// order at once.
QStringList ZYVDatasetIO::orderedNames(const ZYVFeature& feature, const QStringList& first)
{
    if (first.isEmpty())
        return feature.names.list();
    QStringList names;
    names.reserve(feature.names.size());
    QSet<QString> firstSet;
    for (const QString& n : first)
        if (feature.has(n) && !firstSet.contains(n)) {
            names.append(n);
            firstSet.insert(n);
        }
    for (const QString& n : feature.names)
        if (!firstSet.contains(n))
            names.append(n);
    return names;
}

QList<QPair<QString, ZYVFeatureList>> ZYVDatasetIO::byFeatureType(const ZYVFeatureList& features)
{
    QList<QPair<QString, ZYVFeatureList>> out;
    QHash<QString, qsizetype> index;
    for (const ZYVFeature& f : features) {
        auto it = index.constFind(f.featureType);
        // The comma keeps the order: out.size() is read before the append, so the stored index is
        // that of the new entry. Types roads, rivers, roads get the indexes 0, 1, 0, which makes
        // two groups, of two features and of one.
        if (it == index.cend())
            it = index.insert(f.featureType, out.size()), out.append({f.featureType, {}});
        out[*it].second.append(f);
    }
    return out;
}

QStringList ZYVDatasetIO::attributeUnion(const ZYVFeatureList& features, const QStringList& first)
{
    // `first` is taken over as it stands, even names no feature has. With `first` = id, features
    // holding a, id and then b, a give id, a, b.
    QStringList out = first;
    QSet<QString> seen(first.begin(), first.end());
    const void* lastNames = nullptr;
    for (const ZYVFeature& f : features) {
        // Features of one stream share their names: each list is looked at once.
        if (f.names.identity() == lastNames && lastNames)
            continue;
        lastNames = f.names.identity();
        for (const QString& n : f.names)
            if (!seen.contains(n)) {
                seen.insert(n);
                out.append(n);
            }
    }
    return out;
}

void ZYVDatasetIO::writeFileAtomically(const QString& path, const QByteArray& data)
{
    ZYVOutputFile::writeAll(path, data);
}

// `file` must already be set to `path`: existence and opening go by the file object, while `path`
// serves the folder test and the messages. On return the file is open, and the caller owns it.
void ZYVDatasetIO::openForReading(QFile& file, const QString& path)
{
    if (!file.exists())
        throw ZYVEngineError(path, 0, QStringLiteral("the dataset does not exist"));
    if (QFileInfo(path).isDir())
        throw ZYVEngineError(path, 0, QStringLiteral("the dataset is a folder, not a file"));
    if (!file.open(QIODevice::ReadOnly))
        throw ZYVEngineError(path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString()));
}

bool ZYVDatasetIO::isTextType(const QString& type)
{
    QString t = type.trimmed().toLower();
    if (t.startsWith(QLatin1String("zyv_")))
        t.remove(0, 4);
    // Cutting at the bracket drops a length, so "zyv_varchar(20)" becomes "varchar(20)" and then
    // "varchar", which is text. The whole word must match, so "dates" is not.
    const QString word = t.section(QLatin1Char('('), 0, 0).trimmed();
    for (const char* text : {"string", "text", "char", "varchar", "date", "time", "datetime"})
        if (word == QLatin1String(text))
            return true;
    return false;
}
