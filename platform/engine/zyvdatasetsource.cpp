/*
 * Opens a dataset as a source that hands out its features in batches. CSV, GeoJSON and KDQ have
 * readers of their own, while plain JSON and SQLite are parsed completely inside open() and served
 * from memory by HeldSource, so their errors appear on opening. A source is read once, front to
 * back, until read() returns false.
 */
#include "engine/zyvdatasetsource.h"

#include "engine/zyvcsvreader.h"
#include "engine/zyvcsvsettings.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvgeojsonreader.h"
#include "engine/zyvjsondataset.h"
#include "engine/zyvkdqreader.h"
#include "engine/zyvsqlitedataset.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <limits>

namespace {

// The formats read whole: their features handed out a batch at a time.
class HeldSource : public ZYVDatasetSource
{
public:
    explicit HeldSource(ZYVFeatureList features) : features_(std::move(features)) { }

    bool read(ZYVFeatureList& out, qsizetype maxFeatures, qsizetype maxBytes) override
    {
        qsizetype n = 0;
        qsizetype bytes = 0;
        // The byte limit is tested before a feature is added, so a batch may exceed it by part of
        // one feature, and a large feature cannot block the source. With a limit of 100 and
        // features of 60 bytes, two are given, 120 bytes in all.
        while (next_ < features_.size() && n < maxFeatures && bytes < maxBytes) {
            bytes += features_.at(next_).bytes();
            out.append(std::move(features_[next_++]));
            ++n;
        }
        // Frees the list once all is handed out. next_ keeps its value, so later calls find
        // nothing and return false.
        if (next_ >= features_.size())
            features_ = ZYVFeatureList();
        return n > 0;
    }

private:
    ZYVFeatureList features_;
    qsizetype next_ = 0;
};

QByteArray wholeFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw ZYVEngineError(path, 0, QStringLiteral("the dataset does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw ZYVEngineError(path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    // The limit is 2147483648 bytes, the same as ZYVDatasetIO::kMaxFileSize; it is tested before
    // the file is loaded.
    if (file.size() > (qint64(2) << 30))
        throw ZYVEngineError(path, 0, QStringLiteral("the file is larger than %1 bytes").arg(qint64(2) << 30));
    return file.readAll();
}

} // namespace

ZYVDatasetSource::~ZYVDatasetSource() = default;

ZYVFeatureList ZYVDatasetSource::readAll()
{
    ZYVFeatureList out;
    constexpr qsizetype kAll = std::numeric_limits<qsizetype>::max();
    // A batch that empties the source still returns true, so the loop ends on the following call,
    // which adds nothing.
    while (read(out, kAll, kAll)) {
    }
    return out;
}

std::unique_ptr<ZYVDatasetSource> ZYVDatasetSource::of(ZYVFeatureList features)
{
    return std::make_unique<HeldSource>(std::move(features));
}

std::unique_ptr<ZYVDatasetSource> ZYVDatasetSource::open(const QString& format, const QString& path, const QStringList& attributeOrder,
                                                         const QHash<QString, QString>& settings)
{
    if (format == QLatin1String("CSV"))
        return std::make_unique<ZYVCsvReader>(path, ZYVCsvSettings::from(settings, true, path));
    if (format == QLatin1String("GEOJSON"))
        return std::make_unique<ZYVGeoJsonReader>(path, attributeOrder,
                                                  ZYVCsvSettings::encodingFrom(settings.value(QStringLiteral("ENCODING")), path));
    if (format == QLatin1String("KDQ"))
        return std::make_unique<ZYVKdqReader>(path);
    if (format == QLatin1String("JSON")) {
        QByteArray data = wholeFile(path);
        // Comes before either parser sees the text, as both branches below use the same bytes.
        ZYVTextCodec::checkUtf8(data, path);
        // A GeoJSON document in the JSON format still reads as GeoJSON.
        if (ZYVGeoJsonReader::isGeoJson(data))
            return std::make_unique<ZYVGeoJsonReader>(std::move(data), path, attributeOrder);
        // The parser also gets the file name without its last suffix: "roads.2" for roads.2.json.
        return std::make_unique<HeldSource>(ZYVJsonDataset::parse(data, path, QFileInfo(path).completeBaseName()));
    }
    if (format == QLatin1String("SQLITE3"))
        return std::make_unique<HeldSource>(ZYVSqliteDataset::read(path));
    if (format == QLatin1String("NULL"))
        return std::make_unique<HeldSource>(ZYVFeatureList());
    throw ZYVEngineError(path, 0, QStringLiteral("the engine reads CSV, GeoJSON, JSON, SQLite and KDQ datasets only"));
}
