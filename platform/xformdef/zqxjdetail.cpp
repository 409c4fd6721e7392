/*
 * Records what a JSON value read from a file has beyond the same value written back, and merges
 * that record into a later write. unknownPart and unknownPartOfList build the record, and
 * withUnknownPart walks it side by side with the written value, so both ends must agree on the
 * markers "@inner", "byName" and "byIndex". Separately, jsonValueLines scans the JSON text for the
 * line of each value's path, and addJsonLines uses that table to number error messages.
 */
#include "zqxjdetail.h"

#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <string_view>
#include <vector>

namespace ui::xform::def::detail {

namespace {

// Markers for the record of an array: "byName" holds an object from element name to missing parts,
// "byIndex" a list of missing parts in element order.
const QLatin1String kByName("byName");
const QLatin1String kByIndex("byIndex");

// Objects with a name each, no name twice: only then does a name say which one is meant (two
// parameters of one name, as a faulty definition has them, are told apart by their places).
bool namedObjects(const QJsonArray& array)
{
    // An empty array has no names to go by. It falls to the comparison by position, which then
    // finds nothing.
    if (array.isEmpty())
        return false;
    QSet<QString> names;
    names.reserve(array.size());
    for (const QJsonValue& v : array) {
        const QJsonValue name = v.toObject().value(QLatin1String("name"));
        if (!v.isObject() || !name.isString() || names.contains(name.toString()))
            return false;
        names.insert(name.toString());
    }
    return true;
}

// The objects by name (the last of a name). A hash: a JSON object keeps its keys sorted, and filling one
// key by key costs a shift of all after it each time (quadratic in the parameters of a large form).
QHash<QString, QJsonValue> byName(const QJsonArray& array)
{
    QHash<QString, QJsonValue> named;
    named.reserve(array.size());
    for (const QJsonValue& v : array)
        named.insert(v.toObject().value(QLatin1String("name")).toString(), v);
    return named;
}

} // namespace

// Recurses through both values side by side. Source {"a":1,"b":{"c":2}} against written {"b":{}}
// gives {"a":1,"b":{"@inner":{"c":2}}}: an absent key is stored with its whole value, a shared key
// with just what its value lacks. A value that merely differs is not recorded, so the written one
// stands.
QJsonValue unknownPart(const QJsonValue& source, const QJsonValue& written)
{
    if (source.isObject() && written.isObject()) {
        const QJsonObject s = source.toObject();
        const QJsonObject w = written.toObject();
        QJsonObject missing;
        for (auto it = s.begin(); it != s.end(); ++it) {
            if (!w.contains(it.key())) {
                missing.insert(it.key(), it.value());
                continue;
            }
            const QJsonValue inner = unknownPart(it.value(), w.value(it.key()));
            if (!inner.isUndefined())
                missing.insert(it.key(), QJsonObject{{QStringLiteral("@inner"), inner}});
        }
        // Undefined instead of an empty object, so that the caller's isUndefined() test drops the
        // key and no empty records pile up inside each other.
        return missing.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(missing);
    }
    if (source.isArray() && written.isArray()) {
        const QJsonArray s = source.toArray();
        const QJsonArray w = written.toArray();
        if (namedObjects(s) && namedObjects(w)) {
            const QHash<QString, QJsonValue> wn = byName(w);
            QJsonObject parts;
            for (const QJsonValue& v : s) {
                const QString name = v.toObject().value(QLatin1String("name")).toString();
                const QJsonValue inner = unknownPart(v, wn.value(name));
                // An element whose name written lacks leaves no record, so it is not brought back
                // later as a whole.
                if (!inner.isUndefined() && wn.contains(name))
                    parts.insert(name, inner);
            }
            return parts.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(QJsonObject{{kByName, parts}});
        }
        QJsonArray parts;
        bool any = false;
        for (qsizetype i = 0; i < s.size() && i < w.size(); ++i) {
            const QJsonValue inner = unknownPart(s.at(i), w.at(i));
            any = any || !inner.isUndefined();
            // Null holds the place of an element with nothing missing, so later parts keep their
            // index: if just the second element lacks {"x":1}, the record is
            // {"byIndex":[null,{"x":1}]}.
            parts.append(inner.isUndefined() ? QJsonValue() : inner);
        }
        return any ? QJsonValue(QJsonObject{{kByIndex, parts}}) : QJsonValue(QJsonValue::Undefined);
    }
    // Plain values, and two values of different kinds, have no parts to compare.
    return QJsonValue(QJsonValue::Undefined);
}

QJsonValue unknownPartOfList(const QJsonValue& source, qsizetype count,
                             const std::function<QJsonValue(qsizetype)>& written,
                             const std::function<qsizetype(const QString&)>& named, bool uniqueNames)
{
    if (!source.isArray())
        return QJsonValue(QJsonValue::Undefined);
    const QJsonArray s = source.toArray();
    // As unknownPart matches two arrays: by name when both hold named objects without a name twice (the
    // written ones always have names), else by position.
    if (count > 0 && uniqueNames && namedObjects(s)) {
        // The test of count does for the written list what namedObjects does for an empty array:
        // it sends it to the comparison by position, which records nothing.
        QJsonObject parts;
        for (const QJsonValue& v : s) {
            const QString name = v.toObject().value(QLatin1String("name")).toString();
            const qsizetype index = named(name);
            if (index < 0)
                continue;
            // Calls written() just for an element that the source names too, and holds one written
            // element at a time.
            const QJsonValue inner = unknownPart(v, written(index));
            if (!inner.isUndefined())
                parts.insert(name, inner);
        }
        return parts.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(QJsonObject{{kByName, parts}});
    }
    QJsonArray parts;
    bool any = false;
    for (qsizetype i = 0; i < s.size() && i < count; ++i) {
        const QJsonValue inner = unknownPart(s.at(i), written(i));
        any = any || !inner.isUndefined();
        parts.append(inner.isUndefined() ? QJsonValue() : inner);
    }
    return any ? QJsonValue(QJsonObject{{kByIndex, parts}}) : QJsonValue(QJsonValue::Undefined);
}

QJsonValue withUnknownPart(const QJsonValue& written, const QJsonValue& unknown)
{
    // Null is the placeholder of a "byIndex" list, so such an element comes back as written.
    if (unknown.isUndefined() || unknown.isNull() || !unknown.isObject())
        return written;
    const QJsonObject u = unknown.toObject();
    if (written.isArray()) {
        QJsonArray w = written.toArray();
        if (u.contains(kByName)) {
            const QJsonObject parts = u.value(kByName).toObject();
            // Goes through the written elements and looks up their parts, so the order may have
            // changed since the record was made, and a recorded name that is no longer written is
            // passed over.
            for (qsizetype i = 0; i < w.size(); ++i) {
                const QString name = w.at(i).toObject().value(QLatin1String("name")).toString();
                if (w.at(i).isObject() && parts.contains(name))
                    w.replace(i, withUnknownPart(w.at(i), parts.value(name)));
            }
        } else if (u.contains(kByIndex)) {
            const QJsonArray parts = u.value(kByIndex).toArray();
            for (qsizetype i = 0; i < w.size() && i < parts.size(); ++i)
                w.replace(i, withUnknownPart(w.at(i), parts.at(i)));
        }
        return w;
    }
    if (!written.isObject())
        return written;
    QJsonObject w = written.toObject();
    for (auto it = u.begin(); it != u.end(); ++it) {
        // A key that written already has is not replaced by the recorded value. It is changed only
        // through an "@inner" record, which is merged into the value it holds.
        if (!w.contains(it.key())) {
            w.insert(it.key(), it.value());
            continue;
        }
        const QJsonObject marker = it.value().toObject();
        if (marker.contains(QLatin1String("@inner")))
            w.insert(it.key(), withUnknownPart(w.value(it.key()), marker.value(QLatin1String("@inner"))));
    }
    return w;
}

QJsonObject unknownKeysOf(const QJsonObject& source, const QJsonObject& written)
{
    // Undefined turns into an empty object here, which is the case withUnknownKeys tests for.
    return unknownPart(source, written).toObject();
}

QJsonObject withUnknownKeys(const QJsonObject& written, const QJsonObject& unknownKeys)
{
    return unknownKeys.isEmpty() ? written : withUnknownPart(written, unknownKeys).toObject();
}

// One pass over the bytes with an explicit stack. For {"versions":[{"version":1}]} the table gets
// "versions", "versions[0]" and "versions[0].version". The root has no path and gets no entry.
QHash<QString, int> jsonValueLines(const QByteArray& text)
{
    QHash<QString, int> lines;
    // One frame per open container: its path, whether it is an array, its next index, the last key.
    struct Frame
    {
        QString path;
        bool array = false;
        int index = 0;
        QString key;
        int keyLine = 0;
    };
    std::vector<Frame> stack;
    int line = 1;
    bool expectKey = false;
    auto childPath = [&](const Frame& frame) {
        if (frame.array)
            return QStringLiteral("%1[%2]").arg(frame.path).arg(frame.index);
        return frame.path.isEmpty() ? frame.key : frame.path + QLatin1Char('.') + frame.key;
    };
    // Records a value starting here; answers the value's path.
    auto valueStarts = [&]() -> QString {
        if (stack.empty())
            return QString();
        const Frame& frame = stack.back();
        const QString path = childPath(frame);
        // The first of two equal paths keeps its line, as a duplicate key would otherwise move it.
        if (!lines.contains(path))
            lines.insert(path, frame.array ? line : frame.keyLine);
        return path;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            QByteArray raw;
            for (++i; i < text.size() && text.at(i) != '"'; ++i) {
                // Takes an escaped character together with its backslash, so an escaped quote does
                // not end the string.
                if (text.at(i) == '\\' && i + 1 < text.size())
                    raw.append(text.at(i++));
                raw.append(text.at(i));
            }
            // A string is a key just after "{" or after a comma inside an object. Elsewhere it is
            // a value.
            if (expectKey && !stack.empty() && !stack.back().array) {
                // Wrapped in a list so that the JSON parser decodes the escapes. The path then
                // holds the key as the reader sees it, not as it is spelled in the text.
                stack.back().key = QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString();
                stack.back().keyLine = line;
                expectKey = false;
            } else {
                valueStarts();
            }
        } else if (c == '{' || c == '[') {
            // Must come before the push: valueStarts builds the path from the enclosing
            // container's frame, which is still on top here.
            const QString path = valueStarts();
            stack.push_back(Frame{path, c == '[', 0, QString(), 0});
            expectKey = c == '{';
        } else if (c == '}' || c == ']') {
            if (!stack.empty())
                stack.pop_back();
            expectKey = false;
        } else if (c == ',') {
            if (!stack.empty()) {
                if (stack.back().array)
                    ++stack.back().index;
                else
                    expectKey = true;
            }
        } else if (c != ' ' && c != '\t' && c != '\r' && c != ':') {
            // A number, true, false or null: its first character.
            if (i == 0 || std::string_view(" \t\r\n:,[").find(text.at(i - 1)) != std::string_view::npos)
                valueStarts();
        }
    }
    return lines;
}

void addJsonLines(QList<QString>& messages, qsizetype first, const QHash<QString, int>& lines)
{
    static const QRegularExpression quotedKey(QStringLiteral("'([^']+)'"));
    for (qsizetype i = first; i < messages.size(); ++i) {
        QString& message = messages[i];
        // A message that already has its line stays as it is, so a second run does not number it
        // again.
        if (message.startsWith(QLatin1String("line ")))
            continue;
        int line = 1;
        const qsizetype colon = message.indexOf(QLatin1String(": "));
        // The text before the first ": " is tried as a path, so "versions[0]: key 'comments' must
        // be ..." gets the line of that version, not of the key. A message without a known path,
        // such as "key 'info' must be an object", goes by its quoted key.
        if (colon > 0 && lines.contains(message.left(colon))) {
            line = lines.value(message.left(colon));
        } else if (const QRegularExpressionMatch match = quotedKey.match(message);
                   match.hasMatch() && lines.contains(match.captured(1))) {
            line = lines.value(match.captured(1));
        }
        message.prepend(QStringLiteral("line %1: ").arg(line));
    }
}

} // namespace ui::xform::def::detail
