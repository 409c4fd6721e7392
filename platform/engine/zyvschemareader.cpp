/*
 * Derives the attribute names, types and geometry kinds of a dataset from a bounded look at its
 * content. read() picks a reader by format. CSV and GeoJSON take a sample from SampleSource, parse
 * it from its start and ask for a larger one until they have enough rows or features or nothing
 * more can be read; the feature store is scanned line by line for its schema lines. readAll()
 * calls read() for one dataset after the other and can fold results of the same type name
 * together. Cancelling yields an empty list, while bad data is thrown as ZYVEngineError.
 */
#include "engine/zyvschemareader.h"

#include "engine/zyvcsvsettings.h"
#include "engine/zyvcsvtokenizer.h"
#include "engine/zyvtextcodec.h"
#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvexpression.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

struct SampleBytes
{
    // The start of the file as read so far, still in the file's own encoding.
    QByteArray data;
    bool whole = false; // the sample is the whole file
};

// The first read of a sample; it grows fourfold while the rows or features it holds are too few, up to
// the reader's byte bound. A large file of short rows so costs a few hundred KiB, not the whole bound.
constexpr qint64 kFirstSampleBytes = qint64(256) << 10;

// The opened dataset and the sample read from its start so far.
class SampleSource
{
public:
    explicit SampleSource(const QString& path) : path_(path), file_(path)
    {
        ZYVDatasetIO::openForReading(file_, path);
    }

    // The sample grown to the next size (the first call reads the first size).
    const SampleBytes& next()
    {
        // The sizes run 256 KiB, 1 MiB, 4 MiB and so on, clipped to kSampleBytes. New bytes are
        // appended, so the file is read only once although the callers parse the sample from its
        // start in each round.
        const qint64 want = sample_.data.isEmpty() ? kFirstSampleBytes
                                                   : std::min(sample_.data.size() * 4, ZYVSchemaReader::kSampleBytes);
        if (!sample_.whole && want > sample_.data.size()) {
            sample_.data += file_.read(want - sample_.data.size());
            // Asked right after the read, so a file of exactly 256 KiB is known to be whole in the
            // first round.
            sample_.whole = file_.atEnd();
        }
        // White space alone proves nothing while more can be read, since the content may follow
        // it; only at the end or the bound does it mean an empty dataset.
        if (atBound() && sample_.data.trimmed().isEmpty())
            throw ZYVEngineError(path_, 0, QStringLiteral("the dataset is empty"));
        // The caller gets a reference to the member, which the next call changes in place.
        return sample_;
    }

    // Nothing more will be read: the file ended or the bound is reached.
    bool atBound() const { return sample_.whole || sample_.data.size() >= ZYVSchemaReader::kSampleBytes; }

private:
    QString path_;
    QFile file_;
    SampleBytes sample_;
};

// What a CSV sample holds: the column names (once the header row is complete) and the types of the
// columns over the complete rows.
struct CsvSample
{
    QStringList names;
    std::vector<ZYVSchemaReader::CsvColumn> columns;
    int rows = 0;
    bool haveNames = false;
    bool stopped = false; // ended at the row bound, before the text
    bool cancelled = false;
};

// Reads rows until the row bound, the end of the usable text or a cancel. `haveNames` stays false
// when no row could be read, which the caller must check before it uses the columns.
CsvSample parseCsvSample(const QString& text, bool whole, QChar separator, bool header, const QString& path,
                         const std::atomic<bool>* cancel)
{
    CsvSample out;
    ZYVCsvTokenizer rows(text, path, separator, whole);
    // The first row as texts, the others straight into values.
    QStringList first;
    ZYVAttributeValues row;
    int rowLine = 1;
    while (out.rows < ZYVSchemaReader::kSampleFeatures) {
        if (cancel && cancel->load()) {
            out.cancelled = true;
            return out;
        }
        // Running out of rows leaves `stopped` false; the caller then asks for a larger sample if
        // there is one. The row lands in `first` until the names are known and in `row` from then
        // on.
        if (!(out.haveNames ? rows.next(row, rowLine) : rows.next(first, rowLine)))
            return out;
        // Skipped before anything else, so an empty line above the header is not taken for the
        // header and blank lines do not count as rows.
        if (rows.blank())
            continue;
        if (!out.haveNames) {
            if (header) {
                QSet<QString> seen;
                seen.reserve(first.size());
                for (const QString& name : std::as_const(first)) {
                    // Names are compared and stored trimmed, so "a" and " a " count as the same
                    // column and are refused.
                    const QString trimmed = name.trimmed();
                    if (trimmed.isEmpty())
                        throw ZYVEngineError(path, rowLine, QStringLiteral("the header has an empty column name"));
                    if (seen.contains(trimmed))
                        throw ZYVEngineError(path, rowLine, QStringLiteral("the column '%1' appears twice").arg(trimmed));
                    seen.insert(trimmed);
                    out.names.append(trimmed);
                }
            } else {
                // Without a header the first row sets the number of columns: three fields give
                // col0, col1 and col2.
                for (qsizetype c = 0; c < first.size(); ++c)
                    out.names.append(QStringLiteral("col%1").arg(c));
            }
            out.columns.resize(size_t(out.names.size()));
            out.haveNames = true;
            // A header row ends here, as it holds no values. Without a header the same row is data
            // too and goes on to be typed and counted.
            if (header)
                continue;
            row = ZYVAttributeValues(first);
        }
        // A row must have exactly as many fields as there are names; this also keeps the column
        // index below in range.
        if (row.size() != out.names.size())
            throw ZYVEngineError(path, rowLine,
                                 QStringLiteral("expected %1 fields, found %2").arg(out.names.size()).arg(row.size()));
        for (qsizetype c = 0; c < row.size(); ++c)
            out.columns[size_t(c)].add(row.at(c));
        ++out.rows;
    }
    // The row bound ended the read; the sample is all of the text only when nothing is left.
    out.stopped = !rows.atEnd();
    return out;
}

// Generic geometry kinds and their GeoJSON names.
struct GeometryName
{
    const char* json;
    const char* generic;
    const char* format;
};
// Used by the GeoJSON and the feature-store reader. The first matches the GeoJSON name exactly,
// the second without regard to case.
constexpr GeometryName kGeoJsonGeometries[] = {
    {"Point", "zyv_point", "geojson_point"},
    {"LineString", "zyv_line", "geojson_linestring"},
    {"Polygon", "zyv_polygon", "geojson_polygon"},
    {"MultiPoint", "zyv_multipoint", "geojson_multipoint"},
    {"MultiLineString", "zyv_multiline", "geojson_multilinestring"},
    {"MultiPolygon", "zyv_multipolygon", "geojson_multipolygon"},
    {"GeometryCollection", "zyv_collection", "geojson_geometrycollection"},
};

bool isCoordinateColumn(const QString& name, std::initializer_list<const char*> names)
{
    // A quick way out before the comparisons. A longer name added to the callers' lists would need
    // a higher limit here.
    if (name.size() > 9) // longer than "longitude"
        return false;
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The flag is kept as a pointer and read while a dataset is parsed, so it must live as long as the
// reader is in use. parseCsvSample() takes null as no way to cancel.
ZYVSchemaReader::ZYVSchemaReader(QHash<QString, QString> settings, const std::atomic<bool>* cancel)
    : settings_(std::move(settings)), cancel_(cancel)
{
}

QChar ZYVSchemaReader::separatorFrom(const QString& setting)
{
    return ZYVCsvSettings::separatorFrom(setting);
}

// Works on the same column state as readCsv(), so both judge values alike: "7" and an empty text
// give int32.
QString ZYVSchemaReader::inferCsvType(const QStringList& values)
{
    CsvColumn column;
    for (const QString& value : values)
        column.add(value);
    return column.type();
}

// Narrows the possible types value by value. `integers_` and `numbers_` are only ever cleared
// here, and `wide_` is only ever set, so one value is enough to change the column for good and the
// order of the values does not matter to the type.
void ZYVSchemaReader::CsvColumn::add(QStringView raw)
{
    ++count_;
    const QStringView v = raw.trimmed();
    // Blank values say nothing about the type: a column of integers with gaps stays one, and a
    // column of blanks alone ends up as a buffer.
    if (v.isEmpty())
        return;
    any_ = true;
    // The width is that of the untrimmed text, so " ab " counts four characters although the type
    // is judged on "ab".
    width_ = std::max(width_, raw.size());
    if (integers_) {
        // A sign and decimal digits, read without the general conversion (most values of a wide
        // dataset are no numbers and show it at their first character).
        qsizetype k = v.front() == QLatin1Char('-') || v.front() == QLatin1Char('+') ? 1 : 0;
        // A sign without digits fails here. Leading zeros count towards the 19 as well.
        bool digits = k < v.size() && v.size() - k <= 19;
        for (qsizetype i = k; digits && i < v.size(); ++i)
            digits = v.at(i) >= QLatin1Char('0') && v.at(i) <= QLatin1Char('9');
        // At most 19 digits fit 64 bits unsigned; the sign then says what a 64-bit integer holds.
        quint64 magnitude = 0;
        for (qsizetype i = k; digits && i < v.size(); ++i)
            magnitude = magnitude * 10 + quint64(v.at(i).unicode() - u'0');
        const bool negative = v.front() == QLatin1Char('-');
        // The negative range reaches one further: 9223372036854775808 is an integer with a minus
        // sign and none without. The 32-bit test below works the same way, so -2147483648 still
        // fits int32 while 2147483648 makes the column int64.
        const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
        if (!digits || magnitude > limit)
            integers_ = false;
        else if (magnitude > (negative ? quint64(1) << 31 : (quint64(1) << 31) - 1))
            wide_ = true;
    }
    // The general conversion starts with the value that broke the integers. The values before it
    // were all integers and therefore numbers too, so they need no second look.
    if (numbers_ && !integers_) {
        bool ok = false;
        ZYVExpression::toNumber(v, &ok);
        numbers_ = ok;
    }
}

QString ZYVSchemaReader::CsvColumn::type() const
{
    if (!any_)
        return QStringLiteral("buffer");
    // Asked before `numbers_`, which is still set for a column of integers because add() does not
    // test it until an integer fails.
    if (integers_)
        return wide_ ? QStringLiteral("int64") : QStringLiteral("int32");
    if (numbers_)
        return QStringLiteral("real64");
    // Most columns are narrow: their types are made once and shared.
    static const std::array<QString, 256> narrow = [] {
        std::array<QString, 256> types;
        for (size_t w = 0; w < types.size(); ++w)
            types[w] = QStringLiteral("varchar(%1)").arg(w);
        return types;
    }();
    // Width 255 is the last one with a shared text; from 256 on the text is built on each call.
    if (width_ < qsizetype(narrow.size()))
        return narrow[size_t(width_)];
    return QStringLiteral("varchar(%1)").arg(width_);
}

ZYVSchemaReader::JsonKind ZYVSchemaReader::jsonKindOf(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return JsonKind::None;
    case QJsonValue::Bool:
        return JsonKind::Boolean;
    // Whole numbers and fractions share one JSON type, so the value decides: 3 and 3.0 are
    // integers, 2.5 is a number.
    case QJsonValue::Double: {
        const double d = value.toDouble();
        return d == double(qint64(d)) && std::abs(d) < 9.0e15 ? JsonKind::Integer : JsonKind::Number;
    }
    case QJsonValue::String:
        return JsonKind::String;
    // Arrays and objects, the types that remain.
    default:
        return JsonKind::Json;
    }
}

// Finds the kind that holds both. A null leaves the kind as it is, integer with number gives
// number, and every other mix gives string, for example boolean with integer. No later kind leads
// back from string, so the order of the features does not change the result.
ZYVSchemaReader::JsonKind ZYVSchemaReader::mergedJsonKind(JsonKind seen, JsonKind kind)
{
    if (kind == JsonKind::None)
        return seen;
    if (seen == JsonKind::None || seen == kind)
        return kind;
    const auto number = [](JsonKind k) { return k == JsonKind::Integer || k == JsonKind::Number; };
    return number(seen) && number(kind) ? JsonKind::Number : JsonKind::String;
}

QString ZYVSchemaReader::jsonTypeName(JsonKind kind)
{
    switch (kind) {
    case JsonKind::Integer:
        return QStringLiteral("integer");
    case JsonKind::Number:
        return QStringLiteral("number");
    case JsonKind::Boolean:
        return QStringLiteral("boolean");
    case JsonKind::Json:
        return QStringLiteral("json");
    // A property that was null in all sampled features still has the kind None and is reported as
    // a string.
    case JsonKind::None:
    case JsonKind::String:
        break;
    }
    return QStringLiteral("string");
}

QString ZYVSchemaReader::decode(const QByteArray& bytes, bool whole, const QString& path) const
{
    // Bytes the encoding does not allow fail the read with their place; a character the sample's end
    // cuts is left for a larger sample.
    ZYVTextCodec codec(ZYVCsvSettings::encodingFrom(settings_.value(QStringLiteral("ENCODING")), path), path);
    // The codec is new for each call and the bytes start at the beginning of the file, so no
    // decoding state carries over from a smaller sample.
    return codec.decode(bytes, whole);
}

QList<ui::cmd::SchemaResult> ZYVSchemaReader::read(const QString& format, const QString& dataset) const
{
    const QString kind = ZYVDatasetIO::formatFor(format, dataset);
    if (kind == QLatin1String("CSV"))
        return readCsv(dataset);
    // Plain JSON takes the same path, so a whole document must be a FeatureCollection or a Feature
    // there too.
    if (kind == QLatin1String("GEOJSON") || kind == QLatin1String("JSON"))
        return readGeoJson(dataset);
    if (kind == QLatin1String("KDQ"))
        return readKdq(dataset);
    throw ZYVEngineError(dataset, 0,
                         QStringLiteral("the engine reads the schema of CSV, GeoJSON and feature-store datasets only"));
}

// Without `mergeSchemas` the same type name may occur several times in the result. With it, later
// results are folded into the first of that name, which keeps its own dataset and settings.
QList<ui::cmd::SchemaResult> ZYVSchemaReader::readAll(const QString& format, const QStringList& datasets,
                                                      bool mergeSchemas) const
{
    QList<ui::cmd::SchemaResult> out;
    for (const QString& dataset : datasets) {
        // A cancel also drops the schemas already read, so the caller never gets a partial list
        // from here.
        if (cancelled())
            return {};
        const QList<ui::cmd::SchemaResult> one = read(format, dataset);
        for (const ui::cmd::SchemaResult& result : one) {
            ui::cmd::SchemaResult* into = nullptr;
            if (mergeSchemas)
                for (ui::cmd::SchemaResult& have : out)
                    if (have.featureTypeName == result.featureTypeName)
                        into = &have;
            // Appending can move the elements of `out`, so it happens only when no pointer into
            // the list is held.
            if (!into) {
                out.append(result);
                continue;
            }
            QSet<QString> held(into->attributeNames.cbegin(), into->attributeNames.cend());
            for (const QString& name : result.attributeNames) {
                // New names go behind those already held, so the first dataset sets the order: a,
                // b merged with c, a gives a, b, c.
                if (!held.contains(name)) {
                    held.insert(name);
                    into->attributeNames.append(name);
                    into->attributeTypes.insert(name, result.attributeTypes.value(name));
                } else if (into->attributeTypes.value(name) != result.attributeTypes.value(name)) {
                    // Two sources disagree: the type that holds both.
                    into->attributeTypes.insert(name, format.compare(QLatin1String("GEOJSON"), Qt::CaseInsensitive) == 0
                                                          ? QStringLiteral("string")
                                                          : QStringLiteral("buffer"));
                }
            }
            // The kinds are one text separated by blanks. They are split, united without
            // duplicates and joined again, so "zyv_point" and "zyv_line" become "zyv_point
            // zyv_line".
            QStringList kinds = into->geometryKind.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& g : result.geometryKind.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (!kinds.contains(g))
                    kinds.append(g);
            into->geometryKind = kinds.join(QLatin1Char(' '));
            QStringList names = into->properties.value(QStringLiteral("formatGeometryNames")).toStringList();
            for (const QString& g : result.properties.value(QStringLiteral("formatGeometryNames")).toStringList())
                if (!names.contains(g))
                    names.append(g);
            into->properties.insert(QStringLiteral("formatGeometryNames"), names);
            // The merged schema is complete only when both sides are; a result without the
            // property counts as incomplete.
            into->properties.insert(QStringLiteral("complete"), into->properties.value(QStringLiteral("complete")).toBool()
                                                                 && result.properties.value(QStringLiteral("complete")).toBool());
        }
    }
    return out;
}

QList<ui::cmd::SchemaResult> ZYVSchemaReader::readCsv(const QString& path) const
{
    const QChar separator = separatorFrom(settings_.value(QStringLiteral("SEPARATOR"), QStringLiteral(",")));
    // Only "No", in any case, means that the first row is data. A missing setting stands for a
    // header.
    const bool header = settings_.value(QStringLiteral("SKIP_HEADER"), QStringLiteral("Yes"))
                            .compare(QLatin1String("No"), Qt::CaseInsensitive) != 0;
    SampleSource source(path);
    CsvSample parsed;
    bool whole = false;
    // Each round parses the sample from its start and replaces `parsed`, so rows of the smaller
    // sample are not counted twice and a column's types come from one pass.
    for (;;) {
        const SampleBytes& sample = source.next();
        whole = sample.whole;
        parsed = parseCsvSample(decode(sample.data, sample.whole, path), sample.whole, separator, header, path, cancel_);
        if (parsed.cancelled)
            return {};
        // A sample that ran out before kSampleFeatures rows goes round again with more bytes,
        // unless the source has no more to give.
        if (parsed.stopped || parsed.rows >= kSampleFeatures || source.atBound())
            break;
    }
    if (!parsed.haveNames)
        throw ZYVEngineError(path, 0, QStringLiteral("the dataset is empty"));
    const QStringList& names = parsed.names;
    const std::vector<CsvColumn>& columns = parsed.columns;
    const int rows = parsed.rows;
    const bool stopped = parsed.stopped;

    ui::cmd::SchemaResult result;
    result.featureTypeName = QFileInfo(path).completeBaseName();
    result.format = QStringLiteral("CSV");
    result.dataset = path;
    result.settings = settings_;
    result.attributeNames = names;
    bool x = false;
    bool y = false;
    for (qsizetype c = 0; c < names.size(); ++c) {
        // parseCsvSample() has made sure that header names are distinct, so no column overwrites
        // the type of another.
        result.attributeTypes.insert(names.at(c), columns.at(size_t(c)).type());
        // Only the names decide, not the values. One name from each list is enough and the pair
        // need not match: "lon" with "lat" makes points, and so does "x" with "latitude".
        x = x || isCoordinateColumn(names.at(c), {"x", "lon", "long", "longitude"});
        y = y || isCoordinateColumn(names.at(c), {"y", "lat", "latitude"});
    }
    const bool point = x && y;
    result.geometryKind = point ? QStringLiteral("zyv_point") : QStringLiteral("zyv_no_geom");
    result.properties.insert(QStringLiteral("formatGeometryNames"),
                             QStringList{point ? QStringLiteral("csv_point") : QStringLiteral("csv_none")});
    result.properties.insert(QStringLiteral("sampledFeatures"), rows);
    // Both conditions are needed: the sample can hold the whole file and the row bound still leave
    // rows unread.
    result.properties.insert(QStringLiteral("complete"), whole && !stopped);
    return {result};
}

QList<ui::cmd::SchemaResult> ZYVSchemaReader::readGeoJson(const QString& path) const
{
    SampleSource source(path);
    QList<QJsonObject> features;
    bool complete = false;
    for (;;) {
        const SampleBytes& sample = source.next();
        // The JSON parser takes UTF-8 whatever the file's encoding, and the offsets of its errors
        // count in these bytes.
        const QByteArray utf8 = decode(sample.data, sample.whole, path).toUtf8();
        // The larger sample begins with the same features again, so those of the last round must
        // go.
        features.clear();
        // Stays false for a cut sample even if its feature list ends within it, since the rest of
        // the file was not read.
        complete = sample.whole;
        if (sample.whole) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
            if (error.error != QJsonParseError::NoError) {
                const int line = int(utf8.left(error.offset).count('\n')) + 1;
                throw ZYVEngineError(path, line, error.errorString());
            }
            // A document whose top is an array gives an empty object here, has no type and so ends
            // in the error below.
            const QJsonObject root = doc.object();
            const QString type = root.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("Feature")) {
                features.append(root);
            } else if (type == QLatin1String("FeatureCollection")) {
                if (!root.value(QStringLiteral("features")).isArray())
                    throw ZYVEngineError(path, 1, QStringLiteral("'features' is not an array"));
                const QJsonArray all = root.value(QStringLiteral("features")).toArray();
                for (const QJsonValue& f : all) {
                    // Tested before the append, so a list of exactly kSampleFeatures features
                    // still counts as complete.
                    if (features.size() >= kSampleFeatures) {
                        complete = false;
                        break;
                    }
                    features.append(f.toObject());
                }
            } else {
                throw ZYVEngineError(path, 1, QStringLiteral("neither a FeatureCollection nor a Feature"));
            }
            break;
        }
        // A large collection: the features of the sample one by one, found by their braces.
        const qsizetype start = utf8.indexOf("\"features\"");
        const qsizetype open = start < 0 ? -1 : utf8.indexOf('[', start);
        // The list may begin beyond this sample, behind other long members, so a larger one is
        // tried until the bound is reached.
        if (open < 0) {
            if (source.atBound())
                throw ZYVEngineError(path, 1,
                                     QStringLiteral("no feature list within the first %1 bytes").arg(kSampleBytes));
            continue;
        }
        // The scan starts behind the list's opening bracket at depth 0. A feature runs from the
        // brace that leaves depth 0 to the one that returns to it; objects nested in it, such as
        // the properties, only raise and lower the depth in between.
        int depth = 0;
        bool inString = false;
        bool listEnded = false;
        qsizetype begin = -1;
        for (qsizetype i = open + 1; i < utf8.size() && features.size() < kSampleFeatures; ++i) {
            // Looking at single bytes is enough: in UTF-8 no byte of a longer character equals a
            // quote, brace, bracket or backslash.
            const char c = utf8.at(i);
            // Braces and brackets inside strings must not count. A backslash also skips the
            // character behind it, so an escaped quote does not end the string.
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
                continue;
            }
            if (c == '"') {
                inString = true;
            } else if (c == '{') {
                if (depth++ == 0)
                    begin = i;
            } else if (c == '}') {
                if (--depth == 0) {
                    QJsonParseError error;
                    const QJsonDocument one = QJsonDocument::fromJson(utf8.mid(begin, i - begin + 1), &error);
                    if (error.error != QJsonParseError::NoError) {
                        // The error's offset counts from the feature's own brace, so `begin` is
                        // added to get the line in the file.
                        const int line = int(utf8.left(begin + error.offset).count('\n')) + 1;
                        throw ZYVEngineError(path, line, error.errorString());
                    }
                    features.append(one.object());
                }
            } else if (c == ']' && depth == 0) {
                // Brackets of coordinates lie inside a feature's braces at depth 1 or more, so
                // this one closes the feature list.
                listEnded = true;
                break;
            }
            // The mask limits this to at most one look at the flag per 4096 bytes.
            if ((i & 0xFFF) == 0 && cancelled())
                return {};
        }
        // A feature cut by the sample's end never returns to depth 0 and is left out; if there is
        // another round, it is found there with more of its text.
        if (listEnded || features.size() >= kSampleFeatures || source.atBound())
            break;
    }

    QStringList names;
    QHash<QString, JsonKind> found; // beside the names: a name is new when it has no kind yet
    QStringList kinds;
    QStringList formatNames;
    for (const QJsonObject& feature : std::as_const(features)) {
        const QJsonObject properties = feature.value(QStringLiteral("properties")).toObject();
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            auto kind = found.find(it.key());
            if (kind == found.end()) {
                // The name is kept even if its value is null here. Starting from None lets the
                // first value that is not null set the kind.
                names.append(it.key());
                kind = found.insert(it.key(), JsonKind::None);
            }
            *kind = mergedJsonKind(*kind, jsonKindOf(it.value()));
        }
        const QJsonValue geometry = feature.value(QStringLiteral("geometry"));
        const QString type = geometry.toObject().value(QStringLiteral("type")).toString();
        // These stand for a feature whose geometry is missing, null or of a type not in the table.
        QString generic = QStringLiteral("zyv_no_geom");
        QString name = QStringLiteral("geojson_null");
        for (const GeometryName& g : kGeoJsonGeometries)
            if (type == QLatin1String(g.json)) {
                generic = QLatin1String(g.generic);
                name = QLatin1String(g.format);
            }
        // Both lists grow together, so the same position in each describes the same geometry.
        if (!kinds.contains(generic)) {
            kinds.append(generic);
            formatNames.append(name);
        }
    }
    ui::cmd::SchemaResult result;
    result.featureTypeName = QFileInfo(path).completeBaseName();
    result.format = QStringLiteral("GEOJSON");
    result.dataset = path;
    result.settings = settings_;
    // Sorted, so the order does not depend on which feature brought a name first.
    names.sort();
    result.attributeNames = names;
    for (const QString& name : std::as_const(names))
        result.attributeTypes.insert(name, jsonTypeName(found.value(name)));
    // An empty feature list leaves no kinds, and is reported like a dataset without geometry.
    result.geometryKind = kinds.isEmpty() ? QStringLiteral("zyv_no_geom") : kinds.join(QLatin1Char(' '));
    result.properties.insert(QStringLiteral("formatGeometryNames"),
                             formatNames.isEmpty() ? QStringList{QStringLiteral("geojson_null")} : formatNames);
    result.properties.insert(QStringLiteral("sampledFeatures"), int(features.size()));
    result.properties.insert(QStringLiteral("complete"), complete);
    return {result};
}

QList<ui::cmd::SchemaResult> ZYVSchemaReader::readKdq(const QString& path) const
{
    // Only the schema lines count; feature lines are passed over without being parsed, so a large
    // cache costs one pass over its bytes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ZYVEngineError(path, 0, file.errorString());
    QList<ui::cmd::SchemaResult> out;
    // Holds positions in `out` and not pointers, because appending can move the results.
    QHash<QString, qsizetype> byName;
    // Compared byte by byte, so a schema line must begin exactly like this; with a blank after the
    // brace it would pass for a feature line.
    static const QByteArray schemaStart("{\"featureType\"");
    int line = 0;
    bool haveSchema = false;
    while (!file.atEnd()) {
        if (cancelled())
            return {};
        const QByteArray text = file.readLine().trimmed();
        // Counted before blank lines are skipped, so the line in an error is the line in the file.
        ++line;
        if (text.isEmpty())
            continue;
        if (!text.startsWith(schemaStart)) {
            if (!haveSchema)
                throw ZYVEngineError(path, line, QStringLiteral("a feature before the first schema line"));
            continue;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw ZYVEngineError(path, line, error.error != QJsonParseError::NoError ? error.errorString()
                                                                                     : QStringLiteral("not a JSON object"));
        // Set before the test for an empty store, so a store with just that line gives an empty
        // list and not the error at the end.
        haveSchema = true;
        const QJsonObject schema = doc.object();
        const QString featureType = schema.value(QLatin1String("featureType")).toString();
        const QJsonArray attributes = schema.value(QLatin1String("attributes")).toArray();
        if (featureType.isEmpty() && attributes.isEmpty())
            continue; // the schema line of an empty store
        auto found = byName.constFind(featureType);
        if (found == byName.cend()) {
            ui::cmd::SchemaResult result;
            result.featureTypeName = featureType;
            result.format = QStringLiteral("KDQ");
            result.dataset = path;
            result.geometryKind = QStringLiteral("zyv_no_geom");
            result.properties.insert(QStringLiteral("complete"), true);
            // The size before the append is the position the new result is about to get.
            found = byName.insert(featureType, out.size());
            out.append(result);
        }
        ui::cmd::SchemaResult& into = out[found.value()];
        for (const QJsonValue& value : attributes) {
            const QJsonObject attribute = value.toObject();
            const QString name = attribute.value(QLatin1String("name")).toString();
            // The first schema line that names an attribute fixes its type; later lines of the
            // same feature type only add new names.
            if (name.isEmpty() || into.attributeTypes.contains(name))
                continue;
            into.attributeNames.append(name);
            into.attributeTypes.insert(name, attribute.value(QLatin1String("type")).toString());
        }
        const QString kind = schema.value(QLatin1String("geometry")).toString();
        QString generic;
        for (const GeometryName& g : kGeoJsonGeometries)
            if (kind.compare(QLatin1String(g.json), Qt::CaseInsensitive) == 0)
                generic = QLatin1String(g.generic);
        if (!generic.isEmpty()) {
            QStringList kinds = into.geometryKind.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The placeholder goes once a real kind is known. Lines for "Point" and then
            // "LineString" of one feature type leave "zyv_point zyv_line".
            kinds.removeAll(QStringLiteral("zyv_no_geom"));
            if (!kinds.contains(generic))
                kinds.append(generic);
            into.geometryKind = kinds.join(QLatin1Char(' '));
        }
    }
    if (!haveSchema)
        throw ZYVEngineError(path, 0, QStringLiteral("the feature store is empty"));
    return out;
}

namespace ui::cmd {

GeometryInfo geometryFromFeature(const SchemaResult& result)
{
    GeometryInfo info;
    info.genericTypes = result.geometryKind.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Empty for a result that lacks the property, as those of readKdq() do.
    info.formatGeometryNames = result.properties.value(QStringLiteral("formatGeometryNames")).toStringList();
    // Only an empty list or the placeholder alone means no geometry. If a sample mixes features
    // with and without geometry, the placeholder stands beside a real kind and the result is still
    // a vector type.
    const bool none = info.genericTypes.isEmpty()
        || (info.genericTypes.size() == 1 && info.genericTypes.first() == QLatin1String("zyv_no_geom"));
    info.geometryName = none ? QString() : QStringLiteral("zyv_geometry");
    info.spatialType = none ? QStringLiteral("none") : QStringLiteral("vector");
    return info;
}

} // namespace ui::cmd
