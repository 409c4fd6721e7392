#include "engine/zyvdatasetio.h"

#include "engine/zyvcsvtokenizer.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvjsondataset.h"
#include "engine/zyvparallel.h"
#include "engine/zyvsqlitedataset.h"
#include "engine/zyvwktgeometry.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>
#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>

#include <cmath>

namespace {

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw ZYVEngineError(path, 0, QStringLiteral("the dataset does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw ZYVEngineError(path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    if (file.size() > ZYVDatasetIO::kMaxFileSize)
        throw ZYVEngineError(path, 0, QStringLiteral("the file is larger than %1 bytes").arg(ZYVDatasetIO::kMaxFileSize));
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    return data;
}

int lineOfOffset(const QByteArray& data, qsizetype offset)
{
    return int(data.left(std::min(offset, data.size())).count('\n')) + 1;
}

QString numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendJsonString(QByteArray& out, const QString& text)
{
    // Printable ASCII without quotes or backslashes goes over byte for byte, in one pass.
    const qsizetype n = text.size();
    const QChar* chars = text.constData();
    qsizetype plain = 0;
    while (plain < n) {
        const char16_t u = chars[plain].unicode();
        if (u < 0x20 || u >= 0x7f || u == u'"' || u == u'\\')
            break;
        ++plain;
    }
    if (plain == n) {
        const qsizetype at = out.size();
        out.resize(at + n + 2);
        char* to = out.data() + at;
        *to++ = '"';
        for (qsizetype k = 0; k < n; ++k)
            *to++ = char(chars[k].unicode());
        *to = '"';
        return;
    }
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                out.append(buf);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

// Whether text is a JSON number as written: written back without quotes.
bool isJsonNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digit = [&](qsizetype k) { return k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9'); };
    if (i < n && text.at(i) == QLatin1Char('-'))
        ++i;
    if (!digit(i))
        return false;
    if (text.at(i) == QLatin1Char('0'))
        ++i;
    else
        while (digit(i))
            ++i;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    return i == n;
}

QString jsonValueText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return numberText(v.toDouble());
    case QJsonValue::String: return v.toString();
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default: return QString();
    }
}

// Appends one position ("x y"), or sets `error`.
void appendCoord(QString& out, const QJsonArray& c, QString* error)
{
    if (c.size() < 2) {
        *error = QStringLiteral("a position needs at least two numbers");
        return;
    }
    bool first = true;
    for (const QJsonValue& v : c) {
        if (!v.isDouble()) {
            *error = QStringLiteral("a position holds a value that is not a number");
            return;
        }
        if (!first)
            out += QLatin1Char(' ');
        first = false;
        out += numberText(v.toDouble());
    }
}

// depth 0: one position; 1: a list of positions; 2: list of lists; 3: list of lists of lists. Appended
// to one text, without a list of parts per level.
void appendCoords(QString& out, const QJsonValue& value, int depth, QString* error)
{
    if (!value.isArray()) {
        *error = QStringLiteral("coordinates are not an array");
        return;
    }
    const QJsonArray a = value.toArray();
    if (depth == 0) {
        appendCoord(out, a, error);
        return;
    }
    bool first = true;
    for (const QJsonValue& v : a) {
        if (!first)
            out += QStringLiteral(", ");
        first = false;
        if (depth > 1)
            out += QLatin1Char('(');
        appendCoords(out, v, depth - 1, error);
        if (!error->isEmpty())
            return;
        if (depth > 1)
            out += QLatin1Char(')');
    }
}

QString coordsText(const QJsonValue& value, int depth, QString* error)
{
    QString out;
    appendCoords(out, value, depth, error);
    return error->isEmpty() ? out : QString();
}

QString wktFromGeometryObject(const QJsonObject& g, QString* error, int depth = 0)
{
    // The same bound as the reading of geometry text, so that what converts one way converts back.
    if (depth >= ZYVWktGeometry::kMaxNesting) {
        *error = ZYVWktGeometry::nestingError();
        return QString();
    }
    const QString type = g.value(QLatin1String("type")).toString();
    const QJsonValue c = g.value(QLatin1String("coordinates"));
    struct Kind
    {
        const char* json;
        const char* wkt;
        int depth;
    };
    static const Kind kinds[] = {{"Point", "POINT", 0},
                                 {"LineString", "LINESTRING", 1},
                                 {"Polygon", "POLYGON", 2},
                                 {"MultiPoint", "MULTIPOINT", 1},
                                 {"MultiLineString", "MULTILINESTRING", 2},
                                 {"MultiPolygon", "MULTIPOLYGON", 3}};
    if (type == QLatin1String("GeometryCollection")) {
        QStringList parts;
        for (const QJsonValue& member : g.value(QLatin1String("geometries")).toArray()) {
            parts.append(wktFromGeometryObject(member.toObject(), error, depth + 1));
            if (!error->isEmpty())
                return QString();
        }
        // No members is the empty collection, as the text writes it ("()" reads as nothing).
        if (parts.isEmpty())
            return QStringLiteral("GEOMETRYCOLLECTION EMPTY");
        return QStringLiteral("GEOMETRYCOLLECTION (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    for (const Kind& k : kinds) {
        if (type != QLatin1String(k.json))
            continue;
        if (c.isArray() && c.toArray().isEmpty())
            return QLatin1String(k.wkt) + QStringLiteral(" EMPTY");
        QString body;
        if (type == QLatin1String("MultiPoint")) {
            QStringList parts;
            for (const QJsonValue& p : c.toArray()) {
                parts.append(QLatin1Char('(') + coordsText(p, 0, error) + QLatin1Char(')'));
                if (!error->isEmpty())
                    return QString();
            }
            body = parts.join(QStringLiteral(", "));
        } else {
            body = coordsText(c, k.depth, error);
        }
        if (!error->isEmpty())
            return QString();
        return QLatin1String(k.wkt) + QStringLiteral(" (") + body + QLatin1Char(')');
    }
    *error = QStringLiteral("unknown geometry type '%1'").arg(type);
    return QString();
}

// A small reader of well-known text: nested parenthesised lists whose leaves are positions.
class WktReader
{
public:
    explicit WktReader(const QString& text) : s_(text) { }

    QJsonValue geometry(QString* error)
    {
        skip();
        const QString type = word().toUpper();
        skip();
        QString next = peekWord().toUpper();
        if (next == QLatin1String("Z") || next == QLatin1String("M") || next == QLatin1String("ZM")) {
            word();
            skip();
            next = peekWord().toUpper();
        }
        static const QHash<QString, QString> names{{QStringLiteral("POINT"), QStringLiteral("Point")},
                                                   {QStringLiteral("LINESTRING"), QStringLiteral("LineString")},
                                                   {QStringLiteral("POLYGON"), QStringLiteral("Polygon")},
                                                   {QStringLiteral("MULTIPOINT"), QStringLiteral("MultiPoint")},
                                                   {QStringLiteral("MULTILINESTRING"), QStringLiteral("MultiLineString")},
                                                   {QStringLiteral("MULTIPOLYGON"), QStringLiteral("MultiPolygon")},
                                                   {QStringLiteral("GEOMETRYCOLLECTION"),
                                                    QStringLiteral("GeometryCollection")}};
        if (!names.contains(type)) {
            *error = QStringLiteral("unknown geometry type '%1'").arg(type);
            return {};
        }
        QJsonObject out{{QStringLiteral("type"), names.value(type)}};
        if (next == QLatin1String("EMPTY")) {
            word();
            out.insert(type == QLatin1String("GEOMETRYCOLLECTION") ? QStringLiteral("geometries")
                                                                   : QStringLiteral("coordinates"),
                       QJsonArray());
            return out;
        }
        if (type == QLatin1String("GEOMETRYCOLLECTION")) {
            if (!expect(QLatin1Char('('), error) || !enter(error))
                return {};
            QJsonArray members;
            for (;;) {
                const QJsonValue member = geometry(error);
                if (!error->isEmpty())
                    return {};
                members.append(member);
                skip();
                if (pos_ < s_.size() && s_.at(pos_) == QLatin1Char(',')) {
                    ++pos_;
                    continue;
                }
                break;
            }
            if (!expect(QLatin1Char(')'), error))
                return {};
            --depth_;
            out.insert(QStringLiteral("geometries"), members);
            return out;
        }
        QJsonArray list = parseList(error);
        if (!error->isEmpty())
            return {};
        QJsonValue coords;
        if (type == QLatin1String("POINT")) {
            coords = list.isEmpty() ? QJsonValue(QJsonArray()) : list.first();
        } else if (type == QLatin1String("MULTIPOINT")) {
            QJsonArray points;
            for (const QJsonValue& p : list) {
                const QJsonArray a = p.toArray();
                points.append(!a.isEmpty() && a.first().isArray() ? a.first() : p);
            }
            coords = points;
        } else {
            coords = list;
        }
        // Each kind holds its lists nested so deep and no deeper: "POINT ((1 2, 3 4))" is no point.
        static const QHash<QString, int> depths{{QStringLiteral("POINT"), 0},           {QStringLiteral("LINESTRING"), 1},
                                                {QStringLiteral("POLYGON"), 2},         {QStringLiteral("MULTIPOINT"), 1},
                                                {QStringLiteral("MULTILINESTRING"), 2}, {QStringLiteral("MULTIPOLYGON"), 3}};
        if (!hasShape(coords, depths.value(type))) {
            *error = QStringLiteral("%1 holds its positions nested as no %1 does").arg(type);
            return {};
        }
        out.insert(QStringLiteral("coordinates"), coords);
        return out;
    }

    // A position (depth 0: numbers) or lists of them `depth` deep; an empty list stands for none.
    static bool hasShape(const QJsonValue& value, int depth)
    {
        if (!value.isArray())
            return false;
        const QJsonArray a = value.toArray();
        for (const QJsonValue& v : a)
            if (depth == 0 ? !v.isDouble() : !hasShape(v, depth - 1))
                return false;
        return depth > 0 || a.size() >= 2;
    }

    bool atEnd()
    {
        skip();
        return pos_ >= s_.size();
    }

private:
    void skip()
    {
        while (pos_ < s_.size() && s_.at(pos_).isSpace())
            ++pos_;
    }
    QString word()
    {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_.at(pos_).isLetter())
            ++pos_;
        return s_.mid(start, pos_ - start);
    }
    QString peekWord()
    {
        qsizetype p = pos_;
        while (p < s_.size() && s_.at(p).isLetter())
            ++p;
        return s_.mid(pos_, p - pos_);
    }
    bool expect(QChar c, QString* error)
    {
        skip();
        if (pos_ >= s_.size() || s_.at(pos_) != c) {
            *error = QStringLiteral("expected '%1' at character %2").arg(c).arg(pos_ + 1);
            return false;
        }
        ++pos_;
        return true;
    }
    // Every opening parenthesis, of a list or a collection, goes one level deeper.
    bool enter(QString* error)
    {
        if (++depth_ > ZYVWktGeometry::kMaxNesting) {
            *error = ZYVWktGeometry::nestingError() + QStringLiteral(" at character %1").arg(pos_);
            return false;
        }
        return true;
    }
    QJsonArray parseList(QString* error)
    {
        QJsonArray out;
        if (!expect(QLatin1Char('('), error) || !enter(error))
            return {};
        for (;;) {
            skip();
            if (pos_ < s_.size() && s_.at(pos_) == QLatin1Char('(')) {
                out.append(parseList(error));
                if (!error->isEmpty())
                    return {};
            } else {
                QJsonArray position;
                for (;;) {
                    skip();
                    const qsizetype start = pos_;
                    while (pos_ < s_.size() && !s_.at(pos_).isSpace() && s_.at(pos_) != QLatin1Char(',')
                           && s_.at(pos_) != QLatin1Char(')'))
                        ++pos_;
                    if (start == pos_)
                        break;
                    bool ok = false;
                    const double v = s_.mid(start, pos_ - start).toDouble(&ok);
                    if (!ok) {
                        *error = QStringLiteral("'%1' is not a number").arg(s_.mid(start, pos_ - start));
                        return {};
                    }
                    position.append(v);
                }
                if (position.size() < 2) {
                    *error = QStringLiteral("a position needs at least two numbers");
                    return {};
                }
                out.append(position);
            }
            if (!error->isEmpty())
                return {};
            skip();
            if (pos_ < s_.size() && s_.at(pos_) == QLatin1Char(',')) {
                ++pos_;
                continue;
            }
            break;
        }
        if (!expect(QLatin1Char(')'), error))
            return {};
        --depth_;
        return out;
    }

    QString s_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

QString attributeType(const ZYVFeatureList& features, qsizetype from, qsizetype to, const QString& name)
{
    bool allInt = true;
    bool allNumber = true;
    bool any = false;
    for (qsizetype i = from; i < to && (allInt || allNumber); ++i) {
        const qsizetype k = features.at(i).indexOf(name);
        if (k < 0)
            continue;
        const QString& v = features.at(i).values.at(k);
        if (v.isEmpty())
            continue;
        any = true;
        // Up to 18 digits, with a sign at most, always fit; other texts are read the general way.
        bool ok = v.size() <= 18;
        for (qsizetype c = 0; ok && c < v.size(); ++c) {
            const char16_t u = v.at(c).unicode();
            ok = (u >= u'0' && u <= u'9') || (c == 0 && v.size() > 1 && (u == u'-' || u == u'+'));
        }
        if (!ok)
            v.toLongLong(&ok);
        if (!ok)
            allInt = false;
        if (!ok && !isJsonNumber(v))
            allNumber = false;
    }
    if (!any)
        return QStringLiteral("buffer");
    if (allInt)
        return QStringLiteral("int64");
    return allNumber ? QStringLiteral("real64") : QStringLiteral("buffer");
}

} // namespace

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

ZYVFeatureList ZYVDatasetIO::read(const QString& format, const QString& path)
{
    if (format == QLatin1String("CSV"))
        return readCsv(path);
    if (format == QLatin1String("GEOJSON"))
        return readGeoJson(path);
    if (format == QLatin1String("KDQ"))
        return readKdq(path);
    if (format == QLatin1String("JSON")) {
        // A GeoJSON document in the JSON format still reads as GeoJSON.
        const QByteArray data = readWholeFile(path);
        if (QJsonDocument::fromJson(data).object().contains(QLatin1String("type")))
            return readGeoJson(path);
        return ZYVJsonDataset::parse(data, path, QFileInfo(path).completeBaseName());
    }
    if (format == QLatin1String("SQLITE3"))
        return ZYVSqliteDataset::read(path);
    if (format == QLatin1String("NULL"))
        return {};
    throw ZYVEngineError(path, 0, QStringLiteral("the engine reads CSV, GeoJSON, JSON, SQLite and KDQ datasets only"));
}

void ZYVDatasetIO::write(const QString& format, const QString& path, const ZYVFeatureList& features,
                         const QStringList& attributeOrder)
{
    if (format == QLatin1String("CSV"))
        writeFileAtomically(path, csvText(features, attributeOrder.isEmpty() ? attributeUnion(features) : attributeOrder));
    else if (format == QLatin1String("GEOJSON"))
        writeFileAtomically(path, geoJsonText(features, attributeOrder));
    else if (format == QLatin1String("KDQ"))
        writeFileAtomically(path, kdqText(features));
    else if (format == QLatin1String("JSON"))
        writeFileAtomically(path, ZYVJsonDataset::text(features, attributeOrder));
    else if (format == QLatin1String("SQLITE3"))
        ZYVSqliteDataset::write(path, features, attributeOrder);
    else if (format != QLatin1String("NULL"))
        throw ZYVEngineError(path, 0, QStringLiteral("the engine writes CSV, GeoJSON, JSON, SQLite and KDQ datasets only"));
}

ZYVFeatureList ZYVDatasetIO::readCsv(const QString& path)
{
    const QByteArray data = readWholeFile(path);
    const QString text = QString::fromUtf8(data);
    const QString featureType = QFileInfo(path).completeBaseName();
    ZYVFeatureList out;
    out.reserve(qsizetype(data.count('\n')) + 1); // one feature per line at most
    QStringList header;
    QStringList row;
    int rowLine = 1;
    bool haveHeader = false;
    ZYVCsvTokenizer rows(text, path);
    while (rows.next(row, rowLine)) {
        const bool blank = row.size() == 1 && row.first().isEmpty();
        if (!haveHeader) {
            if (blank)
                throw ZYVEngineError(path, rowLine, QStringLiteral("the header row is empty"));
            header = row;
            QSet<QString> seen;
            for (const QString& name : std::as_const(header)) {
                if (name.isEmpty())
                    throw ZYVEngineError(path, rowLine, QStringLiteral("the header has an empty column name"));
                if (seen.contains(name))
                    throw ZYVEngineError(path, rowLine, QStringLiteral("the column '%1' appears twice").arg(name));
                seen.insert(name);
            }
            haveHeader = true;
        } else if (!blank) {
            if (row.size() != header.size())
                throw ZYVEngineError(path, rowLine,
                                     QStringLiteral("expected %1 fields, found %2").arg(header.size()).arg(row.size()));
            ZYVFeature f;
            f.featureType = featureType;
            f.names = header;
            f.values = std::move(row);
            out.append(std::move(f));
        }
        row = QStringList();
        row.reserve(header.size());
    }
    if (!haveHeader)
        throw ZYVEngineError(path, 1, QStringLiteral("the file has no header row"));
    return out;
}

ZYVFeatureList ZYVDatasetIO::readGeoJson(const QString& path, const QStringList& attributeOrder)
{
    const QByteArray data = readWholeFile(path);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw ZYVEngineError(path, lineOfOffset(data, parseError.offset), parseError.errorString());
    const QJsonObject root = doc.object();
    QJsonArray features;
    const QString type = root.value(QLatin1String("type")).toString();
    if (type == QLatin1String("FeatureCollection"))
        features = root.value(QLatin1String("features")).toArray();
    else if (type == QLatin1String("Feature"))
        features.append(root);
    else
        throw ZYVEngineError(path, 1, QStringLiteral("the top level is neither a FeatureCollection nor a Feature"));
    const QString featureType = QFileInfo(path).completeBaseName();
    // Each feature converts on its own, on several threads; the first problem is reported.
    ZYVFeatureList out(features.size());
    std::vector<QString> problems(size_t(features.size()));
    ZYVParallel::forEach(size_t(features.size()), [&](size_t i) {
        const QJsonObject o = features.at(qsizetype(i)).toObject();
        if (o.value(QLatin1String("type")).toString() != QLatin1String("Feature")) {
            problems[i] = QStringLiteral("feature %1 is not a Feature object").arg(i + 1);
            return;
        }
        ZYVFeature& f = out[qsizetype(i)];
        f.featureType = featureType;
        const QJsonObject props = o.value(QLatin1String("properties")).toObject();
        for (const QString& name : attributeOrder)
            if (props.contains(name) && !props.value(name).isNull())
                f.set(name, jsonValueText(props.value(name)));
        for (auto it = props.constBegin(); it != props.constEnd(); ++it)
            if (!it.value().isNull() && !f.has(it.key()))
                f.set(it.key(), jsonValueText(it.value()));
        const QJsonValue g = o.value(QLatin1String("geometry"));
        if (g.isObject()) {
            QString error;
            f.geometry = wktFromGeometryObject(g.toObject(), &error);
            if (!error.isEmpty())
                problems[i] = QStringLiteral("feature %1: %2").arg(i + 1).arg(error);
        }
    }, 512);
    for (const QString& problem : problems)
        if (!problem.isEmpty())
            throw ZYVEngineError(path, 0, problem);
    return out;
}

ZYVFeatureList ZYVDatasetIO::readKdq(const QString& path)
{
    return parseKdq(readWholeFile(path), path);
}

ZYVFeatureList ZYVDatasetIO::parseKdq(const QByteArray& data, const QString& path)
{
    ZYVFeatureList out;
    QString featureType;
    QStringList order;
    bool haveSchema = false;
    int line = 0;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        ++line;
        const QByteArray text = data.mid(start, end - start).trimmed();
        start = end + 1;
        if (text.isEmpty())
            continue;
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            throw ZYVEngineError(path, line,
                                 parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                              : QStringLiteral("not a JSON object"));
        const QJsonObject o = doc.object();
        if (o.contains(QLatin1String("featureType"))) {
            featureType = o.value(QLatin1String("featureType")).toString();
            order.clear();
            for (const QJsonValue& a : o.value(QLatin1String("attributes")).toArray())
                order.append(a.toObject().value(QLatin1String("name")).toString());
            haveSchema = true;
            continue;
        }
        if (!haveSchema)
            throw ZYVEngineError(path, line, QStringLiteral("a feature comes before the schema line"));
        ZYVFeature f;
        f.featureType = featureType;
        const QJsonObject attrs = o.value(QLatin1String("attributes")).toObject();
        for (const QString& name : std::as_const(order))
            if (attrs.contains(name))
                f.set(name, jsonValueText(attrs.value(name)));
        for (auto it = attrs.begin(); it != attrs.end(); ++it)
            if (!f.has(it.key()))
                f.set(it.key(), jsonValueText(it.value()));
        f.geometry = o.value(QLatin1String("geometry")).toString();
        out.append(std::move(f));
    }
    if (!haveSchema)
        throw ZYVEngineError(path, 1, QStringLiteral("the feature store has no schema line"));
    return out;
}

QByteArray ZYVDatasetIO::csvText(const ZYVFeatureList& features, const QStringList& columns)
{
    QByteArray out;
    out.reserve(64 + features.size() * 32);
    auto field = [&out](const QString& text) {
        // Plain ASCII without anything to quote is copied byte for byte, in one pass.
        const qsizetype n = text.size();
        const QChar* chars = text.constData();
        bool ascii = true;
        bool quote = n > 0 && (chars[0].isSpace() || chars[n - 1].isSpace());
        for (qsizetype k = 0; k < n && !quote; ++k) {
            const char16_t u = chars[k].unicode();
            if (u == u',' || u == u'"' || u == u'\n' || u == u'\r')
                quote = true;
            else if (u >= 0x80)
                ascii = false;
        }
        if (!quote && ascii) {
            const qsizetype at = out.size();
            out.resize(at + n);
            char* to = out.data() + at;
            for (qsizetype k = 0; k < n; ++k)
                to[k] = char(chars[k].unicode());
            return;
        }
        if (!quote) {
            out.append(text.toUtf8());
            return;
        }
        QString escaped = text;
        escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out.append('"');
        out.append(escaped.toUtf8());
        out.append('"');
    };
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i)
            out.append(',');
        field(columns.at(i));
    }
    out.append('\n');
    for (const ZYVFeature& f : features) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i)
                out.append(',');
            const qsizetype k = (i < f.names.size() && f.names.at(i) == columns.at(i)) ? i : f.indexOf(columns.at(i));
            if (k >= 0)
                field(f.values.at(k));
        }
        out.append('\n');
    }
    return out;
}

QByteArray ZYVDatasetIO::geoJsonText(const ZYVFeatureList& features, const QStringList& attributeOrder)
{
    // The geometries convert on several threads first.
    std::vector<QByteArray> geometries(size_t(features.size()));
    ZYVParallel::forEach(geometries.size(), [&](size_t i) {
        const QString& wkt = features.at(qsizetype(i)).geometry;
        if (wkt.isEmpty())
            return;
        QString error;
        const QByteArray g = geoJsonFromWkt(wkt, &error);
        geometries[i] = error.isEmpty() ? g : QByteArray();
    }, 256);
    QByteArray out("{\"type\":\"FeatureCollection\",\"features\":[");
    bool first = true;
    size_t index = 0;
    for (const ZYVFeature& f : features) {
        out.append(first ? "\n" : ",\n");
        first = false;
        out.append("{\"type\":\"Feature\",\"properties\":{");
        const QStringList names = orderedNames(f, attributeOrder);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i)
                out.append(',');
            appendJsonString(out, names.at(i));
            out.append(':');
            const QString v = f.value(names.at(i));
            if (isJsonNumber(v))
                out.append(v.toUtf8());
            else
                appendJsonString(out, v);
        }
        out.append("},\"geometry\":");
        const QByteArray& g = geometries[index++];
        out.append(g.isEmpty() ? QByteArray("null") : g);
        out.append('}');
    }
    out.append("\n]}\n");
    return out;
}

QByteArray ZYVDatasetIO::kdqText(const ZYVFeatureList& features)
{
    QByteArray out;
    qsizetype i = 0;
    const qsizetype n = features.size();
    auto schema = [&](qsizetype from, qsizetype to, const QString& featureType) {
        const QStringList names = attributeUnion(features.mid(from, to - from));
        QString kind = QStringLiteral("none");
        for (qsizetype k = from; k < to; ++k)
            if (!features.at(k).geometry.isEmpty()) {
                kind = features.at(k).geometry.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('('), 0, 0).toLower();
                break;
            }
        out.append("{\"featureType\":");
        appendJsonString(out, featureType);
        out.append(",\"attributes\":[");
        for (qsizetype a = 0; a < names.size(); ++a) {
            if (a)
                out.append(',');
            out.append("{\"name\":");
            appendJsonString(out, names.at(a));
            out.append(",\"type\":");
            appendJsonString(out, attributeType(features, from, to, names.at(a)));
            out.append('}');
        }
        out.append("],\"geometry\":");
        appendJsonString(out, kind);
        out.append("}\n");
    };
    if (n == 0) {
        out.append("{\"featureType\":\"\",\"attributes\":[],\"geometry\":\"none\"}\n");
        return out;
    }
    while (i < n) {
        qsizetype j = i;
        while (j < n && features.at(j).featureType == features.at(i).featureType)
            ++j;
        schema(i, j, features.at(i).featureType);
        for (qsizetype k = i; k < j; ++k) {
            const ZYVFeature& f = features.at(k);
            out.append("{\"attributes\":{");
            for (qsizetype a = 0; a < f.names.size(); ++a) {
                if (a)
                    out.append(',');
                appendJsonString(out, f.names.at(a));
                out.append(':');
                appendJsonString(out, f.values.at(a));
            }
            out.append("},\"geometry\":");
            appendJsonString(out, f.geometry);
            out.append("}\n");
        }
        i = j;
    }
    return out;
}

QString ZYVDatasetIO::wktFromGeoJson(const QByteArray& geometryJson, QString* error)
{
    QString dummy;
    QString& err = error ? *error : dummy;
    err.clear();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(geometryJson, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        err = parseError.errorString();
        return QString();
    }
    if (doc.isNull() || !doc.isObject())
        return QString();
    return wktFromGeometryObject(doc.object(), &err);
}

namespace {

// The common geometry kinds in two dimensions, converted straight from the text to GeoJSON (the same
// text as through JSON values: members in name order, numbers in their shortest form). False for
// anything else, which takes the general way.
class FastGeoJson
{
public:
    explicit FastGeoJson(const QString& wkt) : s_(wkt) { }

    bool convert(QByteArray* out)
    {
        skip();
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_.at(pos_).isLetter())
            ++pos_;
        const QString word = s_.mid(start, pos_ - start).toUpper();
        struct Kind
        {
            const char* wkt;
            const char* json;
            int depth;
        };
        static const Kind kinds[] = {{"POINT", "Point", 0},           {"LINESTRING", "LineString", 1},
                                     {"POLYGON", "Polygon", 2},       {"MULTIPOINT", "MultiPoint", -1},
                                     {"MULTILINESTRING", "MultiLineString", 2}, {"MULTIPOLYGON", "MultiPolygon", 3}};
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (word == QLatin1String(k.wkt))
                kind = &k;
        if (!kind)
            return false;
        QByteArray body;
        body.reserve(s_.size());
        if (kind->depth == 0 ? !point(body) : kind->depth < 0 ? !multiPoint(body) : !list(body, kind->depth))
            return false;
        skip();
        if (pos_ != s_.size())
            return false;
        *out = "{\"coordinates\":" + body + ",\"type\":\"" + kind->json + "\"}";
        return true;
    }

private:
    void skip()
    {
        while (pos_ < s_.size() && s_.at(pos_).isSpace())
            ++pos_;
    }
    bool take(QChar c)
    {
        skip();
        if (pos_ >= s_.size() || s_.at(pos_) != c)
            return false;
        ++pos_;
        return true;
    }
    bool number(QByteArray& out)
    {
        skip();
        const qsizetype start = pos_;
        while (pos_ < s_.size() && !s_.at(pos_).isSpace() && s_.at(pos_) != QLatin1Char(',') && s_.at(pos_) != QLatin1Char(')'))
            ++pos_;
        bool ok = false;
        const double v = QStringView(s_).mid(start, pos_ - start).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
        // As JSON values write numbers: whole ones up to 2^53 without an exponent.
        if (v == std::trunc(v) && std::abs(v) <= 9007199254740992.0)
            out += QByteArray::number(qint64(v));
        else
            out += QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
        return true;
    }
    // "x y" as [x,y]; anything but two numbers is left to the general way.
    bool position(QByteArray& out)
    {
        out += '[';
        if (!number(out))
            return false;
        out += ',';
        if (!number(out))
            return false;
        out += ']';
        skip();
        return pos_ < s_.size() && (s_.at(pos_) == QLatin1Char(',') || s_.at(pos_) == QLatin1Char(')'));
    }
    bool point(QByteArray& out) { return take(QLatin1Char('(')) && position(out) && take(QLatin1Char(')')); }
    // "(" items separated by commas ")" as a JSON array.
    template <typename Item>
    bool items(QByteArray& out, Item item)
    {
        if (!take(QLatin1Char('(')))
            return false;
        out += '[';
        for (bool first = true;; first = false) {
            if (!first)
                out += ',';
            if (!item())
                return false;
            if (!take(QLatin1Char(',')))
                break;
        }
        out += ']';
        return take(QLatin1Char(')'));
    }
    // Parenthesised lists `depth` deep whose leaves are positions.
    bool list(QByteArray& out, int depth)
    {
        return items(out, [&] { return depth == 1 ? position(out) : list(out, depth - 1); });
    }
    // Points with or without their own parentheses.
    bool multiPoint(QByteArray& out)
    {
        return items(out, [&] {
            skip();
            return pos_ < s_.size() && s_.at(pos_) == QLatin1Char('(') ? point(out) : position(out);
        });
    }

    const QString& s_;
    qsizetype pos_ = 0;
};

} // namespace

QByteArray ZYVDatasetIO::geoJsonFromWkt(const QString& wkt, QString* error)
{
    QString dummy;
    QString& err = error ? *error : dummy;
    err.clear();
    QByteArray fast;
    if (FastGeoJson(wkt).convert(&fast))
        return fast;
    WktReader reader(wkt);
    const QJsonValue g = reader.geometry(&err);
    if (!err.isEmpty())
        return QByteArray();
    if (!reader.atEnd()) {
        err = QStringLiteral("text after the geometry");
        return QByteArray();
    }
    return QJsonDocument(g.toObject()).toJson(QJsonDocument::Compact);
}

QStringList ZYVDatasetIO::orderedNames(const ZYVFeature& feature, const QStringList& first)
{
    QStringList names;
    for (const QString& n : first)
        if (feature.has(n))
            names.append(n);
    for (const QString& n : feature.names)
        if (!names.contains(n))
            names.append(n);
    return names;
}

QList<QPair<QString, ZYVFeatureList>> ZYVDatasetIO::byFeatureType(const ZYVFeatureList& features)
{
    QList<QPair<QString, ZYVFeatureList>> out;
    QHash<QString, qsizetype> index;
    for (const ZYVFeature& f : features) {
        auto it = index.constFind(f.featureType);
        if (it == index.cend())
            it = index.insert(f.featureType, out.size()), out.append({f.featureType, {}});
        out[*it].second.append(f);
    }
    return out;
}

QStringList ZYVDatasetIO::attributeUnion(const ZYVFeatureList& features, const QStringList& first)
{
    QStringList out = first;
    QSet<QString> seen(first.begin(), first.end());
    QStringList lastNames;
    for (const ZYVFeature& f : features) {
        if (f.names == lastNames)
            continue;
        lastNames = f.names;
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
    const QFileInfo info(path);
    // Only a regular file is replaced: never a device, a pipe or what a link points at.
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        throw ZYVEngineError(path, 0, QStringLiteral("is not a regular file; it is left as it is"));
    if (!QDir().mkpath(info.absolutePath()))
        throw ZYVEngineError(path, 0, QStringLiteral("the folder cannot be made"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ZYVEngineError(path, 0, QStringLiteral("cannot be written: %1").arg(file.errorString()));
    if (file.write(data) != data.size() || !file.commit())
        throw ZYVEngineError(path, 0, QStringLiteral("cannot be written: %1").arg(file.errorString()));
}
