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

#include <vector>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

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
    const qsizetype n = data.size();
    if (pos >= n) {
        *fault = pos;
        *reason = QStringLiteral("the text ends where a value was expected");
        return -1;
    }
    QByteArray open; // the brackets not yet closed
    qsizetype i = pos;
    do {
        const char c = data.at(i);
        if (c == '"') {
            ++i;
            while (i < n && data.at(i) != '"')
                i += data.at(i) == '\\' ? 2 : 1;
            if (i >= n) {
                *fault = n;
                *reason = QStringLiteral("a string is not closed");
                return -1;
            }
            ++i;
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

struct TopLevel
{
    qsizetype typeStart = -1, typeEnd = -1;
    qsizetype featuresStart = -1, featuresEnd = -1;
};

// The members "type" and "features" of the top-level object; false with the fault when the text is no
// JSON object.
bool scanTopLevel(const QByteArray& data, TopLevel* top, qsizetype* fault, QString* reason)
{
    qsizetype i = skipBlanks(data, 0);
    if (i >= data.size() || data.at(i) != '{') {
        *fault = i;
        *reason = QStringLiteral("the top level is neither a FeatureCollection nor a Feature");
        return false;
    }
    i = skipBlanks(data, i + 1);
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
        if (key == QByteArrayView("\"type\"")) {
            top->typeStart = i;
            top->typeEnd = end;
        } else if (key == QByteArrayView("\"features\"")) {
            top->featuresStart = i;
            top->featuresEnd = end;
        }
        i = skipBlanks(data, end);
        if (i < data.size() && data.at(i) == ',') {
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
    if (file.size() > ZYVDatasetIO::kMaxFileSize)
        throw ZYVEngineError(path, 0, QStringLiteral("the file is larger than %1 bytes").arg(ZYVDatasetIO::kMaxFileSize));
    const QByteArray bytes = file.readAll();
    if (encoding == ZYVTextCodec::Encoding::Utf8) {
        ZYVTextCodec::checkUtf8(bytes, path);
        data_ = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    } else {
        ZYVTextCodec codec(encoding, path);
        data_ = codec.decode(bytes, true).toUtf8();
    }
    start();
}

ZYVGeoJsonReader::ZYVGeoJsonReader(QByteArray utf8, const QString& path, QStringList attributeOrder)
    : path_(path), attributeOrder_(std::move(attributeOrder)), data_(std::move(utf8)), featureType_(QFileInfo(path).completeBaseName())
{
    if (data_.startsWith("\xEF\xBB\xBF"))
        data_.remove(0, 3);
    start();
}

void ZYVGeoJsonReader::fail(qsizetype offset, const QString& reason) const
{
    offset = std::clamp<qsizetype>(offset, 0, data_.size());
    const QByteArrayView before(data_.constData(), offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    qsizetype column = 1;
    for (qsizetype k = lineStart; k < offset; ++k)
        if ((static_cast<unsigned char>(data_.at(k)) & 0xC0) != 0x80)
            ++column;
    throw ZYVEngineError(path_, int(before.count('\n')) + 1, int(column), reason);
}

void ZYVGeoJsonReader::start()
{
    TopLevel top;
    qsizetype fault = 0;
    QString reason;
    if (!scanTopLevel(data_, &top, &fault, &reason))
        fail(fault, reason);
    QString type;
    if (top.typeStart >= 0) {
        const QJsonDocument doc = QJsonDocument::fromJson('[' + data_.mid(top.typeStart, top.typeEnd - top.typeStart) + ']');
        type = doc.array().at(0).toString();
    }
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
    next_ = top.featuresStart + 1;
    end_ = top.featuresEnd - 1;
}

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
        while (qsizetype(slices.size()) < maxFeatures && bytes < maxBytes) {
            qsizetype i = skipBlanks(data_, next_);
            if (i >= end_) {
                done_ = true;
                break;
            }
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
    std::vector<std::pair<qsizetype, QString>> problems(slices.size(), {-1, QString()});
    ZYVFeature* features = out.data() + first;
    ZYVParallel::forEach(slices.size(), [&](size_t k) {
        const Slice& s = slices[k];
        if (data_.at(s.start) != '{') {
            problems[k] = {s.start, QStringLiteral("feature %1 is not a Feature object").arg(base + qsizetype(k) + 1)};
            return;
        }
        QJsonParseError parseError;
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
        f.values.reserve(props.size(), 0);
        for (const QString& name : attributeOrder_) {
            const auto it = props.constFind(name);
            if (it != props.constEnd() && !it.value().isNull())
                f.set(name, ZYVJsonText::valueText(it.value()));
        }
        for (auto it = props.constBegin(); it != props.constEnd(); ++it)
            if (!it.value().isNull())
                f.set(it.key(), ZYVJsonText::valueText(it.value()));
        const QJsonValue g = o.value(QLatin1String("geometry"));
        if (g.isObject()) {
            QString error;
            f.geometry = ZYVGeoJsonGeometry::wktOf(g.toObject(), &error);
            if (!error.isEmpty())
                problems[k] = {s.start, QStringLiteral("feature %1: %2").arg(base + qsizetype(k) + 1).arg(error)};
        }
    }, 64);
    for (const auto& [offset, reason] : problems)
        if (offset >= 0)
            fail(offset, reason);
    // Features with the same names share one list of them.
    for (qsizetype k = 0; k < qsizetype(slices.size()); ++k) {
        ZYVFeature& f = features[k];
        if (f.names == shared_)
            f.names = shared_;
        else
            shared_ = f.names;
    }
    return true;
}

bool ZYVGeoJsonReader::isGeoJson(const QByteArray& utf8)
{
    TopLevel top;
    qsizetype fault = 0;
    QString reason;
    const QByteArray data = utf8.startsWith("\xEF\xBB\xBF") ? utf8.mid(3) : utf8;
    return scanTopLevel(data, &top, &fault, &reason) && top.typeStart >= 0;
}
