/*
 * Converts geometries between GeoJSON and well-known text in both directions. From JSON, wktText
 * walks the object and appends to one text. From text, geoJsonOf tries the direct conversion of
 * FastGeoJson first and falls back to WktReader, which builds JSON values that appendGeometryJson
 * then writes. An error text that is not empty is the sign of failure throughout, so the public
 * functions clear it before they start, and the inner ones stop as soon as it is set.
 */
#include "engine/zyvgeojsongeometry.h"

#include "engine/zyvgeos.h"
#include "engine/zyvjsontext.h"
#include "engine/zyvwktgeometry.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <cmath>

namespace {

// Appends one position ("x y"), or sets `error`.
void appendCoord(QString& out, const QJsonArray& c, QString* error)
{
    // More than two numbers are accepted and all written: [1, 2, 3] becomes "1 2 3".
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
        out += ZYVJsonText::numberText(v.toDouble());
    }
}

// depth 0: one position; 1: a list of positions; 2: list of lists; 3: list of lists of lists. Appended
// to one text, without a list of parts per level.
void appendCoords(QString& out, const QJsonValue& value, int depth, QString* error)
{
    // Failure shows only in the error text, which must be empty on entry; what was appended up to
    // then stays in the output and is dropped by coordsText.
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
        // Lists inside the list get parentheses, positions do not, and the outermost pair is left
        // to the caller. At depth 2 the value [[[0,0],[1,0],[0,0]]] gives "(0 0, 1 0, 0 0)",
        // around which wktText puts "POLYGON (" and ")".
        if (depth > 1)
            out += QLatin1Char('(');
        appendCoords(out, v, depth - 1, error);
        if (!error->isEmpty())
            return;
        if (depth > 1)
            out += QLatin1Char(')');
    }
}

// Gives the finished text or, after an error, an empty one, so that half a list of positions does
// not get out.
QString coordsText(const QJsonValue& value, int depth, QString* error)
{
    QString out;
    appendCoords(out, value, depth, error);
    return error->isEmpty() ? out : QString();
}

// Turns one geometry object into text and calls itself for the members of a collection. The depth
// counts the collections around this geometry, and the limit also bounds the recursion.
QString wktText(const QJsonObject& g, QString* error, int depth)
{
    // The same bound as the reading of geometry text, so that what converts one way converts back.
    if (depth >= ZYVWktGeometry::kMaxNesting) {
        *error = ZYVWktGeometry::nestingError();
        return QString();
    }
    const QString type = g.value(QLatin1String("type")).toString();
    const QJsonValue c = g.value(QLatin1String("coordinates"));
    // The depth tells how many lists enclose a position, as appendCoords expects it. MultiPoint is
    // written by a branch of its own below, because its points get parentheses that depth 1 would
    // not give them.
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
        // A member that is not an object becomes an empty one here and fails as an unknown
        // geometry type, which ends the whole conversion.
        for (const QJsonValue& member : g.value(QLatin1String("geometries")).toArray()) {
            parts.append(wktText(member.toObject(), error, depth + 1));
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
        // An empty list of coordinates is a valid geometry without positions, so a Point with []
        // becomes "POINT EMPTY".
        if (c.isArray() && c.toArray().isEmpty())
            return QLatin1String(k.wkt) + QStringLiteral(" EMPTY");
        QString body;
        // Each point is wrapped by itself: [[1,2],[3,4]] becomes "MULTIPOINT ((1 2), (3 4))".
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
    // Copies the text, so the reader does not depend on the caller's string.
    explicit WktReader(const QString& text) : s_(text) { }

    // Reads one geometry from the current position and leaves the position just after it. It calls
    // itself for the members of a collection, which is why text left over at the end is not judged
    // here but by the caller through atEnd.
    QJsonValue geometry(QString* error)
    {
        skip();
        // Raised to capitals before the lookup, so the case of the keyword does not matter.
        const QString type = word().toUpper();
        skip();
        QString next = peekWord().toUpper();
        // A separate word for the dimensions is passed over, and the following word is read again,
        // so that "POINT Z EMPTY" is still seen as empty. The numbers of a position are taken as
        // they stand in the text.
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
            // An empty collection has its empty list under "geometries", the other kinds under
            // "coordinates".
            out.insert(type == QLatin1String("GEOMETRYCOLLECTION") ? QStringLiteral("geometries")
                                                                   : QStringLiteral("coordinates"),
                       QJsonArray());
            return out;
        }
        if (type == QLatin1String("GEOMETRYCOLLECTION")) {
            // The parenthesis of a collection counts towards the same nesting limit as those of
            // lists, so a mixture of both cannot get past it.
            if (!expect(QLatin1Char('('), error) || !enter(error))
                return {};
            QJsonArray members;
            for (;;) {
                // The member continues at the same position and with the same depth, as both are
                // fields of the reader.
                const QJsonValue member = geometry(error);
                if (!error->isEmpty())
                    return {};
                members.append(member);
                if (!takeComma())
                    break;
            }
            if (!expect(QLatin1Char(')'), error))
                return {};
            // Given back once the collection is closed, so that members side by side do not add
            // up. After an error it is not given back, since the reading ends there.
            --depth_;
            out.insert(QStringLiteral("geometries"), members);
            return out;
        }
        QJsonArray list = parseList(error);
        if (!error->isEmpty())
            return {};
        QJsonValue coords;
        // A point's parenthesis reads as a list, so "(1 2)" arrives as [[1,2]] and the position
        // has to be taken out of it.
        if (type == QLatin1String("POINT")) {
            coords = list.isEmpty() ? QJsonValue(QJsonArray()) : list.first();
        } else if (type == QLatin1String("MULTIPOINT")) {
            QJsonArray points;
            for (const QJsonValue& p : list) {
                const QJsonArray a = p.toArray();
                // Both ways of writing a point give the same result: "(1 2)" arrives as [[1,2]]
                // and is unwrapped, while a bare "1 2" arrives as [1,2], begins with a number and
                // stays.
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
        // parseList accepts any nesting, so this is where it is held against the kind. "LINESTRING
        // ((0 0, 1 1))" fails because the check expects a number where it finds a list.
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
        // The minimum of two numbers holds for a position only; a list above that level may be
        // empty.
        return depth > 0 || a.size() >= 2;
    }

    // Blanks after the geometry do not count as text, so they are passed over first.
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
    // Whether a comma follows (after any blanks), which is then taken.
    bool takeComma()
    {
        skip();
        if (pos_ < s_.size() && s_.at(pos_) == QLatin1Char(',')) {
            ++pos_;
            return true;
        }
        return false;
    }
    QString word()
    {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_.at(pos_).isLetter())
            ++pos_;
        return s_.mid(start, pos_ - start);
    }
    // Looks at the word without moving, so the caller can leave it in place. It does not pass over
    // blanks; skip has to come first.
    QString peekWord()
    {
        qsizetype p = pos_;
        while (p < s_.size() && s_.at(p).isLetter())
            ++p;
        return s_.mid(pos_, p - pos_);
    }
    // On success the position is just past the character. The error counts characters from 1 for
    // the reader of the message.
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
        // Called after expect has taken the parenthesis, so pos_ is already its place counted from
        // 1. Without this limit a text of many opening parentheses would drive parseList or
        // geometry into ever deeper recursion.
        if (++depth_ > ZYVWktGeometry::kMaxNesting) {
            *error = ZYVWktGeometry::nestingError() + QStringLiteral(" at character %1").arg(pos_);
            return false;
        }
        return true;
    }
    // Reads one parenthesised list whose items are lists or positions, told apart by whether an
    // item begins with a parenthesis. "((0 0, 1 1))" gives [[[0,0],[1,1]]]. An empty array comes
    // back on failure, so the caller has to look at the error.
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
                    // No characters before a comma, a closing parenthesis or the end means that
                    // the position is complete.
                    if (start == pos_)
                        break;
                    bool ok = false;
                    const double v = s_.mid(start, pos_ - start).toDouble(&ok);
                    // The conversion accepts words such as "inf" and "nan" as numbers, which JSON
                    // has no way to write, so they are refused here.
                    if (!ok || !std::isfinite(v)) {
                        *error = QStringLiteral("'%1' is not a finite number").arg(s_.mid(start, pos_ - start));
                        return {};
                    }
                    position.append(v);
                }
                // Catches a missing item as well: "()" and the end of "(1 2,)" give a position
                // without numbers.
                if (position.size() < 2) {
                    *error = QStringLiteral("a position needs at least two numbers");
                    return {};
                }
                out.append(position);
            }
            if (!error->isEmpty())
                return {};
            if (!takeComma())
                break;
        }
        if (!expect(QLatin1Char(')'), error))
            return {};
        --depth_;
        return out;
    }

    QString s_;
    qsizetype pos_ = 0;
    // The number of parentheses open at the current position, not of those read so far.
    int depth_ = 0;
};

} // namespace

// The caller may pass no error; a local text then stands in, because the inner functions need one
// to tell whether they failed.
QByteArray ZYVGeoJsonGeometry::wktOf(const QJsonObject& geometry, QString* error)
{
    QString dummy;
    QString& err = error ? *error : dummy;
    err.clear();
    const QString text = wktText(geometry, &err, 0);
    return err.isEmpty() ? text.toUtf8() : QByteArray();
}

QByteArray ZYVGeoJsonGeometry::wktOf(const QByteArray& geometryJson, QString* error)
{
    QString dummy;
    QString& err = error ? *error : dummy;
    err.clear();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(geometryJson, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        err = parseError.errorString();
        return QByteArray();
    }
    // Valid JSON that is not an object, such as an array, gives an empty result with the error
    // left empty too. Callers that need to tell this from success have to look at the result.
    if (doc.isNull() || !doc.isObject())
        return QByteArray();
    return wktOf(doc.object(), &err);
}

namespace {

// Compact JSON of a geometry object as QJsonDocument writes it (members in name order), but numbers as the
// engine's geometry text writes them: the shortest form, without an exponent.
void appendGeometryJson(QByteArray& out, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject o = value.toObject();
        out += '{';
        bool first = true;
        // QJsonObject goes through its members sorted by name, so "coordinates" comes before
        // "type". FastGeoJson writes the same order by hand.
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            if (!first)
                out += ',';
            first = false;
            ZYVJsonText::appendString(out, it.key());
            out += ':';
            appendGeometryJson(out, it.value());
        }
        out += '}';
        return;
    }
    case QJsonValue::Array: {
        out += '[';
        bool first = true;
        for (const QJsonValue& v : value.toArray()) {
            if (!first)
                out += ',';
            first = false;
            appendGeometryJson(out, v);
        }
        out += ']';
        return;
    }
    case QJsonValue::Double: ZYVGeos::appendNumber(out, value.toDouble()); return;
    case QJsonValue::String: ZYVJsonText::appendString(out, value.toString()); return;
    case QJsonValue::Bool: out += value.toBool() ? "true" : "false"; return;
    // Covers null and undefined values.
    default: out += "null"; return;
    }
}

// The common geometry kinds in two dimensions, converted straight from the text to GeoJSON (the same
// text as through JSON values: members in name order, numbers in their shortest form). False for
// anything else, which takes the general way.
class FastGeoJson
{
public:
    // Keeps a reference and not a copy, so the text must outlive the converter; geoJsonOf holds it
    // in a local variable for that time.
    explicit FastGeoJson(const QString& wkt) : s_(wkt) { }

    // False is no verdict on the text, only a sign that the general reader must take it from the
    // start and find the error, if there is one. The output is assigned at the very end, so it is
    // untouched when the answer is false.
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
        // The depth -1 marks the kind whose points come with or without parentheses. Collections
        // are not listed and so go the general way.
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
        // These readers expect an opening parenthesis right after the keyword, so "POINT Z (1 2
        // 3)" and "POINT EMPTY" fail here and are left to WktReader.
        if (kind->depth == 0 ? !point(body) : kind->depth < 0 ? !multiPoint(body) : !list(body, kind->depth))
            return false;
        skip();
        // Text after the geometry also returns false, and geoJsonOf then reports it through the
        // general way.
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
    // Passes over blanks and takes the character if it is there. If not, the blanks stay passed
    // over, which changes nothing for the readers here, as they skip blanks themselves.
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
        // An empty run of characters does not convert, so a missing number ends here as well.
        if (!ok || !std::isfinite(v))
            return false;
        ZYVGeos::appendNumber(out, v);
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
        // Looks at the comma or parenthesis without taking it, since that belongs to items or
        // point. A third number stands in its place in "1 2 3", which makes the answer false.
        return pos_ < s_.size() && (s_.at(pos_) == QLatin1Char(',') || s_.at(pos_) == QLatin1Char(')'));
    }
    bool point(QByteArray& out) { return take(QLatin1Char('(')) && position(out) && take(QLatin1Char(')')); }
    // "(" items separated by commas ")" as a JSON array.
    template <typename Item>
    bool items(QByteArray& out, Item item)
    {
        // The item function appends to the same output itself; here just the brackets and commas
        // around the items are written. At least one item is needed, so "()" is not accepted.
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
        // The depth comes from the table of kinds and is 3 at most, so the recursion needs no
        // limit of its own. At depth 2, "((0 0, 1 0, 0 0))" becomes "[[[0,0],[1,0],[0,0]]]".
        return items(out, [&] { return depth == 1 ? position(out) : list(out, depth - 1); });
    }
    // Points with or without their own parentheses.
    bool multiPoint(QByteArray& out)
    {
        // Decided for each point by itself. Both forms append the same [x,y], because point adds
        // nothing for its parentheses.
        return items(out, [&] {
            skip();
            return pos_ < s_.size() && s_.at(pos_) == QLatin1Char('(') ? point(out) : position(out);
        });
    }

    const QString& s_;
    qsizetype pos_ = 0;
};

} // namespace

// An empty result goes with an error text. Both ways write their numbers through
// ZYVGeos::appendNumber, so the result does not show which one was taken.
QByteArray ZYVGeoJsonGeometry::geoJsonOf(const QByteArray& wktBytes, QString* error)
{
    QString dummy;
    QString& err = error ? *error : dummy;
    err.clear();
    const QString wkt = QString::fromUtf8(wktBytes);
    QByteArray fast;
    if (FastGeoJson(wkt).convert(&fast))
        return fast;
    WktReader reader(wkt);
    const QJsonValue g = reader.geometry(&err);
    if (!err.isEmpty())
        return QByteArray();
    // The reader stops after one complete geometry, so "POINT (1 2) x" gets this far without an
    // error and is refused here.
    if (!reader.atEnd()) {
        err = QStringLiteral("text after the geometry");
        return QByteArray();
    }
    QByteArray out;
    appendGeometryJson(out, g);
    return out;
}

