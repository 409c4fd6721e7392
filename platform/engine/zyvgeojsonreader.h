// Reads a GeoJSON dataset (a FeatureCollection, or one Feature) a batch of features at a time: the text is
// scanned for the extent of each feature, and only the features of the batch are parsed (on several
// threads), so that the document is never held as JSON values all at once. Properties become attributes
// (the reader feature type's order first, then by name; null leaves one out), geometries well-known text.
// Text that is not JSON, a top level that is neither kind, `features` that is not an array and an
// element that is not a Feature fail with the file, the line, the column and the reason.
#pragma once

#include "engine/zyvdatasetsource.h"
#include "engine/zyvschemareader.h"
#include "engine/zyvtextcodec.h"

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>
#include <vector>

class ZYVGeoJsonReader : public ZYVDatasetSource
{
public:
    // Reads the file (UTF-8 or ISO-8859-1). Throws ZYVEngineError.
    ZYVGeoJsonReader(const QString& path, QStringList attributeOrder, ZYVTextCodec::Encoding encoding = ZYVTextCodec::Encoding::Utf8);
    // The same over UTF-8 text already read; `path` names errors and the feature type.
    ZYVGeoJsonReader(QByteArray utf8, const QString& path, QStringList attributeOrder);

    bool read(ZYVFeatureList& out, qsizetype maxFeatures, qsizetype maxBytes) override;

    // From the next read on, keeps the JSON kinds of the properties of the features the schema sample of
    // a UTF-8 file looks at (ZYVSchemaReader: the first kSampleFeatures features of those that end within
    // its first kSampleBytes bytes), merged as the sample merges them: a reading that types its attributes
    // as the sample does then parses the text once.
    void keepSampleKinds() { keepKinds_ = true; }
    // The kinds kept, by property name (None: only ever null), and the features they come from.
    const QHash<QString, ZYVSchemaReader::JsonKind>& sampleKinds() const { return kinds_; }
    qsizetype sampledFeatures() const { return sampled_; }
    // Whether the text outside the features is JSON too, as a parse of the whole document finds it (the
    // reading looks only at the features and the type): throws ZYVEngineError (file, line, reason) at the
    // first fault, as the schema sample of a whole file does.
    void checkOutsideFeatures() const;

    // Whether UTF-8 text is a JSON object with a "type" member at its top level (a JSON dataset that is
    // GeoJSON); false for anything else, malformed text too.
    static bool isGeoJson(const QByteArray& utf8);

private:
    void start();
    [[noreturn]] void fail(qsizetype offset, const QString& reason) const;

    QString path_;
    QStringList attributeOrder_;
    QStringList order_; // the attribute order, each name once
    QSet<QString> inOrder_;
    QByteArray data_;
    QString featureType_;
    // The next element of the features array (or the whole Feature), and the end of the array.
    qsizetype next_ = 0;
    qsizetype end_ = 0;
    bool single_ = false;
    std::vector<std::pair<qsizetype, qsizetype>> outside_; // the top-level members besides the features
    bool done_ = false;
    qsizetype index_ = 0; // features read so far
    ZYVAttributeNames shared_;
    qsizetype skipped_ = 0; // bytes of the file before the text (a byte-order mark)
    bool keepKinds_ = false;
    QHash<QString, ZYVSchemaReader::JsonKind> kinds_;
    qsizetype sampled_ = 0;
};
