// Reads the schema of CSV and GeoJSON datasets from a bounded sample: the feature types, their
// attributes in order with types inferred from the sampled values, and the geometry kind. Feature
// stores (.kdq, the port caches) carry their schema in their schema lines, which are read whole. Only the
// first rows or features are looked at, so a large dataset costs no more than a small one. Format
// settings of the catalogue are honoured: SEPARATOR, ENCODING and SKIP_HEADER for CSV, ENCODING for
// GeoJSON (plain names or parsable text, as the format dialog gives them).
#pragma once

#include "engine/schemaresult.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>

class QJsonValue;

class ZYVSchemaReader
{
public:
    // The sample: at most this many rows or features, and at most this many bytes of the file.
    static constexpr int kSampleFeatures = 1000;
    static constexpr qint64 kSampleBytes = qint64(8) << 20;

    // settings: format settings by plain name. cancel: checked between rows; a set flag stops the read
    // (the result is then empty).
    explicit ZYVSchemaReader(QHash<QString, QString> settings = {}, const std::atomic<bool>* cancel = nullptr);

    // The schemas of one dataset; throws ZYVEngineError (file, line, reason) when it cannot be read,
    // is empty or malformed within the sample.
    QList<ui::cmd::SchemaResult> read(const QString& format, const QString& dataset) const;
    // Several datasets: with mergeSchemas, feature types of one name become one schema whose attributes
    // are the union in order of first appearance; without it, the results follow one another.
    QList<ui::cmd::SchemaResult> readAll(const QString& format, const QStringList& datasets, bool mergeSchemas) const;

    // The type text of a column from its sampled values, in the format's spelling.
    static QString inferCsvType(const QStringList& values);
    // The same, a value at a time (a reading that has the rows already takes them as they come).
    class CsvColumn
    {
    public:
        void add(QStringView value);
        // The values added, empty ones too.
        int count() const { return count_; }
        QString type() const;

    private:
        int count_ = 0;
        bool any_ = false;
        bool integers_ = true;
        bool numbers_ = true;
        bool wide_ = false;
        qsizetype width_ = 0;
    };

    // The JSON kind of a GeoJSON property over the sample; None while only nulls were seen.
    enum class JsonKind : quint8 { None, Integer, Number, Boolean, String, Json };
    // The kind of one value (None for null).
    static JsonKind jsonKindOf(const QJsonValue& value);
    // The kind of both: integers and numbers together are numbers, other mixtures strings.
    static JsonKind mergedJsonKind(JsonKind seen, JsonKind kind);
    // The type text of a kind: "integer", "number", "boolean", "string" or "json" (a property that was
    // only ever null is a string).
    static QString jsonTypeName(JsonKind kind);
    // Splits a separator setting ("<comma>", "<u0009>", ";", "Tab") into the character.
    static QChar separatorFrom(const QString& setting);

private:
    QList<ui::cmd::SchemaResult> readCsv(const QString& path) const;
    QList<ui::cmd::SchemaResult> readGeoJson(const QString& path) const;
    QList<ui::cmd::SchemaResult> readKdq(const QString& path) const;
    QString decode(const QByteArray& bytes, bool whole, const QString& path) const;
    bool cancelled() const { return cancel_ && cancel_->load(); }

    QHash<QString, QString> settings_;
    const std::atomic<bool>* cancel_ = nullptr;
};
