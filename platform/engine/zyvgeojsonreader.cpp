/*
 * Splits a GeoJSON text into byte extents with a light bracket scan, then turns the features into
 * ZYVFeature records batch by batch. The constructors fill data_ and call start(), which scans the
 * whole top level and leaves next_ and end_ around the content of the features array, or marks a
 * lone Feature. Each read() takes slices from next_ on, parses them on several threads and
 * afterwards, in feature order, reports problems, shares lists of names and merges the kinds of
 * the properties. next_, index_, shared_ and kinds_ carry over from batch to batch, so calls to
 * read() must follow one another. Members beside the features array are only bracket-matched until
 * checkOutsideFeatures() parses them.
 */
#include "engine/zyvgeojsonreader.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvgeojsongeometry.h"
#include "engine/zyvjsontext.h"
#include "engine/zyvparallel.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Gives data.size() when only blanks are left, so callers compare the result with the size before
// they look at the byte there.
qsizetype skipBlanks(const QByteArray& data, qsizetype pos)
{
    while (pos < data.size() && isBlank(data.at(pos)))
        ++pos;
    return pos;
}

// The end of the JSON value that starts at `pos` (its brackets matched, strings skipped); -1 with the
// offset of the fault in `fault` when the text ends first or a bracket does not match.
qsizetype valueEnd(const QByteArray& data, qsizetype pos, qsizetype* fault, QString* reason)
{
    // Only brackets and strings are followed here; whether the content is valid JSON is left to
    // the later parse, so [1 2] passes. A position on a comma gives an empty extent (the result is
    // `pos`), not a fault.
    const qsizetype n = data.size();
    if (pos >= n) {
        *fault = pos;
        *reason = QStringLiteral("the text ends where a value was expected");
        return -1;
    }
    // Holds the closers still expected, innermost last: after {"a":[ it is }]. Nesting costs one
    // byte a level here and no recursion, so deep input does not use up the stack.
    QByteArray open; // the brackets not yet closed
    qsizetype i = pos;
    // The body runs once before the test, so a string or scalar outside any bracket ends the loop
    // after one pass, while an opening bracket keeps it going until its closer is found.
    do {
        const char c = data.at(i);
        if (c == '"') {
            // The string ends at the next quote after an even number of backslashes (each escapes what
            // follows it).
            ++i;
            for (;;) {
                const void* quote = i < n ? std::memchr(data.constData() + i, '"', size_t(n - i)) : nullptr;
                if (!quote) {
                    *fault = n;
                    *reason = QStringLiteral("a string is not closed");
                    return -1;
                }
                const qsizetype at = static_cast<const char*>(quote) - data.constData();
                qsizetype backslashes = 0;
                // In "a\"b" the first inner quote has one backslash before it and the search goes
                // on; in "a\\" the closing quote has two and ends the string. The count stops at
                // `i`, so it never runs back past the opening quote or a quote already passed.
                while (at - backslashes > i && data.at(at - backslashes - 1) == '\\')
                    ++backslashes;
                i = at + 1;
                if (backslashes % 2 == 0)
                    break;
            }
        } else if (c == '{' || c == '[') {
            open.append(c == '{' ? '}' : ']');
            ++i;
        } else if (c == '}' || c == ']') {
            if (open.isEmpty() || open.back() != c) {
                *fault = i;
                *reason = QStringLiteral("'%1' does not close what is open").arg(QLatin1Char(c));
                return -1;
            }
            open.chop(1);
            ++i;
        } else if (open.isEmpty()) {
            // A number, true, false or null: up to what ends it.
            while (i < n && !isBlank(data.at(i)) && data.at(i) != ',' && data.at(i) != '}' && data.at(i) != ']')
                ++i;
        } else {
            // Inside brackets, commas, colons, blanks and the characters of scalars are all
            // stepped over one by one.
            ++i;
        }
    } while (!open.isEmpty() && i < n);
    if (!open.isEmpty()) {
        *fault = n;
        *reason = QStringLiteral("the text ends before '%1'").arg(QLatin1Char(open.back()));
        return -1;
    }
    return i;
}

// Offsets into the scanned text, each end one past the last byte; -1 means the member was not
// found. When a name occurs twice, the extent of the later one stays.
struct TopLevel
{
    qsizetype typeStart = -1, typeEnd = -1;
    qsizetype featuresStart = -1, featuresEnd = -1;
    std::vector<std::pair<qsizetype, qsizetype>> others; // the other members: from their name to their value's end
};

// The members "type" and "features" of the top-level object (and where the others are); false with the
// fault when the text is no JSON object.
bool scanTopLevel(const QByteArray& data, TopLevel* top, qsizetype* fault, QString* reason)
{
    qsizetype i = skipBlanks(data, 0);
    if (i >= data.size() || data.at(i) != '{') {
        *fault = i;
        *reason = QStringLiteral("the top level is neither a FeatureCollection nor a Feature");
        return false;
    }
    i = skipBlanks(data, i + 1);
    // An empty object is a good scan with nothing found; the comma expression only fills in the
    // fault when text follows the closing brace.
    if (i < data.size() && data.at(i) == '}')
        return skipBlanks(data, i + 1) == data.size() || (*fault = skipBlanks(data, i + 1), *reason = QStringLiteral("text after the document"), false);
    for (;;) {
        if (i >= data.size() || data.at(i) != '"') {
            *fault = i;
            *reason = QStringLiteral("a member name was expected");
            return false;
        }
        const qsizetype keyEnd = valueEnd(data, i, fault, reason);
        if (keyEnd < 0)
            return false;
        const QByteArrayView key(data.constData() + i, keyEnd - i);
        i = skipBlanks(data, keyEnd);
        if (i >= data.size() || data.at(i) != ':') {
            *fault = i;
            *reason = QStringLiteral("':' was expected");
            return false;
        }
        i = skipBlanks(data, i + 1);
        const qsizetype end = valueEnd(data, i, fault, reason);
        if (end < 0)
            return false;
        // "features" stays out of `others` because read() parses its content in slices; "type"
        // goes in both places, so that its text is parsed along with the other outside members.
        if (key == QByteArrayView("\"features\"")) {
            top->featuresStart = i;
            top->featuresEnd = end;
        } else {
            if (key == QByteArrayView("\"type\"")) {
                top->typeStart = i;
                top->typeEnd = end;
            }
            top->others.emplace_back(key.data() - data.constData(), end);
        }
        i = skipBlanks(data, end);
        if (i < data.size() && data.at(i) == ',') {
            // After a comma the loop demands a name again, so {"a":1,} ends with "a member name
            // was expected" at the brace.
            i = skipBlanks(data, i + 1);
            continue;
        }
        if (i < data.size() && data.at(i) == '}')
            break;
        *fault = i;
        *reason = QStringLiteral("',' or '}' was expected");
        return false;
    }
    if (skipBlanks(data, i + 1) != data.size()) {
        *fault = skipBlanks(data, i + 1);
        *reason = QStringLiteral("text after the document");
        return false;
    }
    return true;
}

} // namespace

ZYVGeoJsonReader::ZYVGeoJsonReader(const QString& path, QStringList attributeOrder, ZYVTextCodec::Encoding encoding)
    : path_(path), attributeOrder_(std::move(attributeOrder)), featureType_(QFileInfo(path).completeBaseName())
{
    QFile file(path);
    if (!file.exists())
        throw ZYVEngineError(path, 0, QStringLiteral("the dataset does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw ZYVEngineError(path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    // Checked before readAll(), so that an oversized file is refused without being loaded.
    if (file.size() > ZYVDatasetIO::kMaxFileSize)
        throw ZYVEngineError(path, 0, QStringLiteral("the file is larger than %1 bytes").arg(ZYVDatasetIO::kMaxFileSize));
    const QByteArray bytes = file.readAll();
    // UTF-8 is checked on the bytes as they are in the file, then loses its byte order mark; other
    // encodings are converted, so that from here on data_ is UTF-8. skipped_ keeps the length of
    // the mark because the sample limit in read() counts it.
    if (encoding == ZYVTextCodec::Encoding::Utf8) {
        ZYVTextCodec::checkUtf8(bytes, path);
        skipped_ = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        data_ = skipped_ ? bytes.mid(skipped_) : bytes;
    } else {
        ZYVTextCodec codec(encoding, path);
        data_ = codec.decode(bytes, true).toUtf8();
    }
    start();
}

// Takes text already in memory as UTF-8; `path` is not opened and serves for messages and for the
// feature type's name.
ZYVGeoJsonReader::ZYVGeoJsonReader(QByteArray utf8, const QString& path, QStringList attributeOrder)
    : path_(path), attributeOrder_(std::move(attributeOrder)), data_(std::move(utf8)), featureType_(QFileInfo(path).completeBaseName())
{
    if (data_.startsWith("\xEF\xBB\xBF")) {
        data_.remove(0, 3);
        skipped_ = 3;
    }
    start();
}

// Turns a byte offset in data_ into a line and column, both from 1, and always throws; callers
// rely on its not returning. The offset is clamped, since a fault may lie at the very end of the
// text.
void ZYVGeoJsonReader::fail(qsizetype offset, const QString& reason) const
{
    offset = std::clamp<qsizetype>(offset, 0, data_.size());
    const QByteArrayView before(data_.constData(), offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    qsizetype column = 1;
    // Continuation bytes (10xxxxxx) are not counted, so the column is in code points: a two-byte é
    // moves it by one.
    for (qsizetype k = lineStart; k < offset; ++k)
        if ((static_cast<unsigned char>(data_.at(k)) & 0xC0) != 0x80)
            ++column;
    throw ZYVEngineError(path_, int(before.count('\n')) + 1, int(column), reason);
}

void ZYVGeoJsonReader::start()
{
    // order_ keeps the first occurrence of each name in the given order and inOrder_ answers
    // lookups; a repeated name would otherwise give a feature the same attribute twice.
    for (const QString& name : std::as_const(attributeOrder_))
        if (!inOrder_.contains(name)) {
            inOrder_.insert(name);
            order_.append(name);
        }
    TopLevel top;
    qsizetype fault = 0;
    QString reason;
    if (!scanTopLevel(data_, &top, &fault, &reason))
        fail(fault, reason);
    QString type;
    if (top.typeStart >= 0) {
        // The value is wrapped in an array because a bare string is not a document to every
        // QJsonDocument parser. A value that is malformed or no string gives an empty type, which
        // the checks below refuse.
        const QJsonDocument doc = QJsonDocument::fromJson('[' + data_.mid(top.typeStart, top.typeEnd - top.typeStart) + ']');
        type = doc.array().at(0).toString();
    }
    // A lone Feature is parsed whole by read(), its other members included, so outside_ stays
    // empty.
    if (type == QLatin1String("Feature")) {
        single_ = true;
        next_ = 0;
        end_ = data_.size();
        return;
    }
    if (type != QLatin1String("FeatureCollection"))
        fail(top.typeStart >= 0 ? top.typeStart : 0, QStringLiteral("the top level is neither a FeatureCollection nor a Feature"));
    if (top.featuresStart < 0)
        fail(0, QStringLiteral("the FeatureCollection has no 'features' array"));
    if (data_.at(top.featuresStart) != '[')
        fail(top.featuresStart, QStringLiteral("'features' is not an array"));
    // next_ is just past '[' and end_ is on the matching ']'. In
    // {"type":"FeatureCollection","features":[{},{}]} the array starts at 39 and its extent ends
    // at 46, so next_ is 40 and end_ is 45.
    next_ = top.featuresStart + 1;
    end_ = top.featuresEnd - 1;
    outside_ = std::move(top.others);
}

// Gives the members beside "features" the full parse that the scan did not; the parsed values are
// dropped, and the first error throws.
void ZYVGeoJsonReader::checkOutsideFeatures() const
{
    for (const auto& [start, end] : outside_) {
        QJsonParseError error;
        QJsonDocument::fromJson('{' + data_.mid(start, end - start) + '}', &error);
        if (error.error != QJsonParseError::NoError) {
            // The added '{' shifts the parser's offsets by one, hence the -1.
            const qsizetype at = std::clamp<qsizetype>(start + error.offset - 1, 0, data_.size());
            throw ZYVEngineError(path_, int(QByteArrayView(data_.constData(), at).count('\n')) + 1, error.errorString());
        }
    }
}

// Appends the next batch to `out` and keeps what is already there; false means that nothing was
// added. Both limits must be above zero for a batch to hold a feature.
bool ZYVGeoJsonReader::read(ZYVFeatureList& out, qsizetype maxFeatures, qsizetype maxBytes)
{
    if (done_)
        return false;
    // The extents of the batch's features first, then each feature on its own.
    struct Slice
    {
        qsizetype start;
        qsizetype end;
    };
    std::vector<Slice> slices;
    qsizetype bytes = 0;
    if (single_) {
        slices.push_back({0, data_.size()});
        done_ = true;
    } else {
        // The byte limit is tested before a feature is taken, so the one that crosses it still
        // belongs to the batch and a feature larger than maxBytes is read on its own. A batch that
        // ends exactly with the last feature leaves done_ unset; the next call finds end_ and
        // returns false.
        while (qsizetype(slices.size()) < maxFeatures && bytes < maxBytes) {
            qsizetype i = skipBlanks(data_, next_);
            if (i >= end_) {
                done_ = true;
                break;
            }
            // A comma must stand before every feature but the first of the array; index_ covers
            // the first slice of a later batch. With [{},] the scan then starts on ']' and reports
            // it.
            if (!slices.empty() || index_ > 0) {
                if (data_.at(i) != ',')
                    fail(i, QStringLiteral("',' or ']' was expected"));
                i = skipBlanks(data_, i + 1);
            }
            qsizetype fault = 0;
            QString reason;
            const qsizetype e = valueEnd(data_, i, &fault, &reason);
            if (e < 0 || e > end_)
                fail(e < 0 ? fault : i, e < 0 ? reason : QStringLiteral("the features array is malformed"));
            slices.push_back({i, e});
            bytes += e - i;
            next_ = e;
            ++index_;
        }
    }
    if (slices.empty())
        return false;
    const qsizetype first = out.size();
    const qsizetype base = index_ - qsizetype(slices.size());
    out.resize(first + qsizetype(slices.size()));
    // One slot a slice, so that the threads write without locking; an offset of -1 means no
    // problem.
    std::vector<std::pair<qsizetype, QString>> problems(slices.size(), {-1, QString()});
    // Each feature's names in a plain list first: most features share the list of the one before, which
    // is then taken instead of a list and an index of their own.
    std::vector<QStringList> lists(slices.size());
    // The kinds of the properties of the features the schema sample holds: those of the values (by place
    // in the list of names), and the names of the null ones.
    struct Kinds
    {
        std::vector<ZYVSchemaReader::JsonKind> values;
        QStringList nulls;
    };
    std::vector<Kinds> kinds(keepKinds_ ? slices.size() : 0);
    // Both limits only grow with k, so the features in the sample are a leading run of the batch.
    // The parallel loop and the merge at the end ask this same test, which keeps them agreed on
    // which `kinds` are filled.
    const auto inSample = [&](size_t k) {
        return keepKinds_ && base + qsizetype(k) < ZYVSchemaReader::kSampleFeatures
            && slices[k].end + skipped_ <= ZYVSchemaReader::kSampleBytes;
    };
    // Large features each on a thread of its own, small ones many to a thread.
    constexpr qsizetype kBytesPerChunk = qsizetype(64) << 10;
    // The grain is how many average features make 64 KiB, from 1 to 64: 100 features in 409600
    // bytes average 4 KiB and give 16. The lower bound on the divisor matters for a lone Feature,
    // where `bytes` stays 0.
    const size_t grain = size_t(std::clamp<qsizetype>(kBytesPerChunk * qsizetype(slices.size()) / std::max<qsizetype>(bytes, 1), 1, 64));
    // Taken after the resize, which may move the elements; until read() returns, nothing may
    // resize `out`, as the loops write through this pointer.
    ZYVFeature* features = out.data() + first;
    ZYVParallel::forEach(slices.size(), [&](size_t k) {
        const Slice& s = slices[k];
        if (data_.at(s.start) != '{') {
            problems[k] = {s.start, QStringLiteral("feature %1 is not a Feature object").arg(base + qsizetype(k) + 1)};
            return;
        }
        QJsonParseError parseError;
        // fromRawData makes no copy, so data_ must stay unchanged while the slices are parsed.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(data_.constData() + s.start, s.end - s.start), &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            problems[k] = {s.start + parseError.offset, parseError.errorString()};
            return;
        }
        const QJsonObject o = doc.object();
        if (!doc.isObject() || o.value(QLatin1String("type")).toString() != QLatin1String("Feature")) {
            problems[k] = {s.start, QStringLiteral("feature %1 is not a Feature object").arg(base + qsizetype(k) + 1)};
            return;
        }
        ZYVFeature& f = features[k];
        f.featureType = featureType_;
        const QJsonObject props = o.value(QLatin1String("properties")).toObject();
        Kinds* sample = inSample(k) ? &kinds[k] : nullptr;
        QStringList& names = lists[k];
        names.reserve(props.size());
        f.values.reserve(props.size(), 0);
        if (sample)
            sample->values.reserve(size_t(props.size()));
        // Name, value and kind are appended together, so that one place means the same property in
        // all three; the merge by place below depends on it.
        const auto take = [&](const QString& name, const QJsonValue& value) {
            names.append(name);
            f.values.append(ZYVJsonText::valueText(value));
            if (sample)
                sample->values.push_back(ZYVSchemaReader::jsonKindOf(value));
        };
        // The reader feature type's attributes first, then the others in the object's order (its names
        // are unique); null leaves one out.
        for (const QString& name : order_) {
            const auto it = props.constFind(name);
            if (it != props.constEnd() && !it.value().isNull())
                take(name, it.value());
        }
        // QJsonObject iterates its keys sorted, so features that write the same members in
        // different orders still get equal lists. A null is noted here even when order_ has its
        // name, since the loop above passes over it.
        for (auto it = props.constBegin(); it != props.constEnd(); ++it) {
            const QJsonValue value = it.value();
            if (value.isNull()) {
                if (sample)
                    sample->nulls.append(it.key());
                continue;
            }
            const QString name = it.key();
            if (order_.isEmpty() || !inOrder_.contains(name))
                take(name, value);
        }
        const QJsonValue g = o.value(QLatin1String("geometry"));
        // A null or absent geometry is no error; f.geometry is then left untouched.
        if (g.isObject()) {
            QString error;
            f.geometry = ZYVGeoJsonGeometry::wktOf(g.toObject(), &error);
            if (!error.isEmpty())
                problems[k] = {s.start, QStringLiteral("feature %1: %2").arg(base + qsizetype(k) + 1).arg(error)};
        }
    }, grain);
    // Reported only after the loop, in slice order, so the earliest faulty feature is the one
    // named, whichever thread finished first.
    for (const auto& [offset, reason] : problems)
        if (offset >= 0)
            fail(offset, reason);
    // The feature whose list of names each takes: that of the feature before when they are the same
    // (-1: the one of the batch before), else its own, which is then made with its index.
    std::vector<qsizetype> from(slices.size());
    // Each list is compared with the current one only, not with all earlier ones. With shared_
    // holding A, the lists A, A, B, B give -1, -1, 2, 2, while A, B, A gives -1, 1, 2.
    const QStringList* current = &shared_.list();
    qsizetype currentFrom = -1;
    for (size_t k = 0; k < slices.size(); ++k) {
        if (lists[k] != *current) {
            current = &lists[k];
            currentFrom = qsizetype(k);
        }
        from[k] = currentFrom;
    }
    // Only the features that own a list build an index, which can run in parallel; the copies
    // below must wait for this loop, as they take the owners' finished names.
    ZYVParallel::forEach(slices.size(), [&](size_t k) {
        if (from[k] == qsizetype(k))
            features[k].names = ZYVAttributeNames(lists[k]);
    }, grain);
    for (size_t k = 0; k < slices.size(); ++k)
        if (from[k] != qsizetype(k))
            features[k].names = from[k] < 0 ? shared_ : features[from[k]].names;
    // Lets the next batch go on with the list of this one's last feature, so a uniform collection
    // keeps sharing across batches.
    shared_ = features[slices.size() - 1].names;
    // The kinds, merged along a run of features that share their names by place, then by name.
    std::vector<ZYVSchemaReader::JsonKind> run;
    // -2 is never a value in `from`, so the first feature always starts a run.
    qsizetype runFrom = -2; // the run's list of names is that of the feature `from` gives
    // Moves a finished run into kinds_ with one lookup a name, rather than one for each property
    // of each feature.
    const auto endRun = [&](const QStringList& names) {
        if (kinds_.isEmpty())
            kinds_.reserve(names.size());
        for (size_t i = 0; i < run.size(); ++i) {
            ZYVSchemaReader::JsonKind& seen = kinds_[names.at(qsizetype(i))];
            seen = ZYVSchemaReader::mergedJsonKind(seen, run[i]);
        }
    };
    size_t k = 0;
    for (; k < kinds.size() && inSample(k); ++k) {
        if (from[k] != runFrom) {
            // `run` still belongs to the features before k, so the names must be those of k - 1.
            if (k > 0)
                endRun(lists[k - 1]);
            run = std::move(kinds[k].values);
            runFrom = from[k];
        } else {
            for (size_t i = 0; i < run.size(); ++i)
                run[i] = ZYVSchemaReader::mergedJsonKind(run[i], kinds[k].values[i]);
        }
        // A property seen only as null still gets an entry; one already present keeps its kind.
        for (const QString& name : std::as_const(kinds[k].nulls))
            if (!kinds_.contains(name))
                kinds_.insert(name, ZYVSchemaReader::JsonKind::None);
        ++sampled_;
    }
    // The last run has no change of list after it to close it. Without a sample k is still 0 and
    // there is nothing to merge.
    if (k > 0)
        endRun(lists[k - 1]);
    return true;
}

// Scans the text to its end, so a truncated document gives false. The value of "type" is not
// looked at here; start() is where it is tested.
bool ZYVGeoJsonReader::isGeoJson(const QByteArray& utf8)
{
    TopLevel top;
    qsizetype fault = 0;
    QString reason;
    const QByteArray data = utf8.startsWith("\xEF\xBB\xBF") ? utf8.mid(3) : utf8;
    return scanTopLevel(data, &top, &fault, &reason) && top.typeStart >= 0;
}
