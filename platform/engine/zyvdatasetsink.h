// Where the features of one writer go while a run goes on: its dataset, written as they come into a new
// file that replaces the target only on commit() (after the whole network has run), or held until then by
// the formats that need all of them first (SQLite). Memory stays with what a format must hold.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class ZYVDatasetSink
{
public:
    virtual ~ZYVDatasetSink();

    // The features in order; they may be taken (the list is left empty).
    virtual void add(ZYVFeatureList& features) = 0;
    // Writes the dataset. Throws ZYVEngineError.
    virtual void commit() = 0;
    qint64 count() const { return count_; }
    // The attributes declared as text (ZYVDatasetIO::isTextType): formats that tell numbers from text
    // (JSON, GeoJSON) write their values as text even when they look like numbers. Others have no use for it.
    virtual void setTextAttributes(const QSet<QString>& names) { Q_UNUSED(names); }

    // A sink of the format ("CSV", "GEOJSON", "JSON", "KDQ", "SQLITE3", "NULL") on `path`;
    // `attributeOrder`: the writer feature type's attributes (for CSV the only ones written, when given);
    // `settings`: the dataset's format settings by plain name. Throws ZYVEngineError for a format the
    // engine does not write, a setting it cannot use or a target it may not replace.
    static std::unique_ptr<ZYVDatasetSink> create(const QString& format, const QString& path, const QStringList& attributeOrder,
                                                  const QHash<QString, QString>& settings = {});

protected:
    qint64 count_ = 0;
};
