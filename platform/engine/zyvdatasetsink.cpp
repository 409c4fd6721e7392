/*
 * Picks the sink for a format key and hands it the target path with whatever settings that format
 * uses. The keys are compared exactly, in the upper case that ZYVDatasetIO::formatFor() gives.
 */
#include "engine/zyvdatasetsink.h"

#include "engine/zyvcsvsettings.h"
#include "engine/zyvcsvwriter.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvgeojsonwriter.h"
#include "engine/zyvheldsink.h"
#include "engine/zyvjsonwriter.h"
#include "engine/zyvkdqwriter.h"
#include "engine/zyvoutputfile.h"
#include "engine/zyvsqlitedataset.h"

ZYVDatasetSink::~ZYVDatasetSink() = default;

std::unique_ptr<ZYVDatasetSink> ZYVDatasetSink::create(const QString& format, const QString& path, const QStringList& attributeOrder,
                                                       const QHash<QString, QString>& settings)
{
    if (format == QLatin1String("CSV"))
        return std::make_unique<ZYVCsvWriter>(path, ZYVCsvSettings::from(settings, false, path), attributeOrder);
    if (format == QLatin1String("GEOJSON"))
        return std::make_unique<ZYVGeoJsonWriter>(path, attributeOrder);
    if (format == QLatin1String("JSON"))
        return std::make_unique<ZYVJsonWriter>(path, attributeOrder);
    if (format == QLatin1String("KDQ"))
        return std::make_unique<ZYVKdqWriter>(path);
    if (format == QLatin1String("SQLITE3")) {
        // The SQLite file is written only once all features are there, so the target is checked
        // now and a refusal comes before any are collected. The lambda copies path and
        // attributeOrder because it outlives this call.
        ZYVOutputFile::checkReplaceable(path);
        return std::make_unique<ZYVHeldSink>([path, attributeOrder](const ZYVFeatureList& features) {
            ZYVSqliteDataset::write(path, features, attributeOrder);
        });
    }
    if (format == QLatin1String("NULL"))
        return std::make_unique<ZYVHeldSink>(ZYVHeldSink::Writer());
    // An empty format, as formatFor() gives for an unknown file, ends here too.
    throw ZYVEngineError(path, 0, QStringLiteral("the engine writes CSV, GeoJSON, JSON, SQLite and KDQ datasets only"));
}
