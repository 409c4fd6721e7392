// Where a reader's features come from during a run: its dataset read a batch at a time, so that the
// features of a large file pass through the network without all of it in memory (CSV and feature stores
// are read in pieces of the file, GeoJSON feature by feature from its text; JSON and SQLite whole).
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class ZYVDatasetSource
{
public:
    virtual ~ZYVDatasetSource();

    // Appends the next features to `out`: at most `maxFeatures`, and stops once they hold about
    // `maxBytes`. False when none were left. Throws ZYVEngineError (file, line, reason).
    virtual bool read(ZYVFeatureList& out, qsizetype maxFeatures, qsizetype maxBytes) = 0;
    // Every feature that is left.
    ZYVFeatureList readAll();

    // A source of the format ("CSV", "GEOJSON", "JSON", "KDQ", "SQLITE3", "NULL") on `path`;
    // `attributeOrder`: the reader feature type's attributes, which GeoJSON features take first;
    // `settings`: the dataset's format settings by plain name.
    static std::unique_ptr<ZYVDatasetSource> open(const QString& format, const QString& path, const QStringList& attributeOrder = {},
                                                  const QHash<QString, QString>& settings = {});
    // A source of features already read whole (a database's tables, a document from the web).
    static std::unique_ptr<ZYVDatasetSource> of(ZYVFeatureList features);
};
