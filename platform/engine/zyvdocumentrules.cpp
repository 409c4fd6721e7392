/*
 * Turns JSON or XML text held in an attribute into attributes or separate features, and builds
 * JSON text from a template. The rule functions share one course: read the parameters, name the
 * output port, then take the features one by one and either send each on or reject it with a
 * reason and its position. JSON goes through parseJson and jsonText; XML is first built into a
 * tree of XmlNode by parseXml and then walked. kMaxDepth bounds the recursion over both, and also
 * the number of steps in a fragment query.
 */
#include "engine/zyvdocumentrules.h"

#include "engine/zyvexpression.h"
#include "engine/zyvrulesupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>

#include <memory>
#include <optional>
#include <vector>

namespace {

using S = ZYVRuleSupport;

constexpr int kMaxDepth = 64;

// Any JSON value, parsed; nothing with `error` when the text is no JSON.
std::optional<QJsonValue> parseJson(const QString& text, QString* error)
{
    QJsonParseError e;
    // Wrapped in an array, so that a bare number or string is JSON too.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &e);
    // The added bracket shifts the offset by one, so that it counts from 1 in the text itself; max
    // covers an error reported at 0.
    if (e.error != QJsonParseError::NoError) {
        *error = QStringLiteral("the value is no JSON: %1 at character %2").arg(e.errorString()).arg(std::max(1, e.offset));
        return std::nullopt;
    }
    // Text such as 1, 2 is valid inside the brackets but holds two values, and blank text holds
    // none; both are refused here.
    if (doc.array().size() != 1) {
        *error = QStringLiteral("the value is no JSON value");
        return std::nullopt;
    }
    return doc.array().first();
}

// Strings come without their quotes, arrays and objects as compact JSON; null and undefined become
// empty text.
QString jsonText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: return ZYVExpression::formatNumber(v.toDouble());
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default: return QString();
    }
}

// Sets the attributes of a JSON value under `path`: objects as "path.key", arrays as "path{i}"; null
// leaves the attribute out. False when it nests deeper than the limit.
bool flattenJson(ZYVFeature& f, const QString& path, const QJsonValue& v, int depth)
{
    // The outermost object is depth 0, so a value 64 steps down is still set and one 65 steps down
    // is refused. Attributes set before the refusal stay on the feature, which is why
    // jsonFlattener passes a copy.
    if (depth > kMaxDepth)
        return false;
    // With path a, the object {"b":[1,{"c":2}]} gives a.b{0} = 1 and a.b{1}.c = 2. An empty object
    // or array sets nothing.
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!flattenJson(f, path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(), it.value(), depth + 1))
                return false;
        return true;
    }
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            if (!flattenJson(f, path + QLatin1Char('{') + QString::number(i) + QLatin1Char('}'), a.at(i), depth + 1))
                return false;
        return true;
    }
    if (!v.isNull() && !v.isUndefined())
        f.set(path, jsonText(v));
    return true;
}

void jsonFlattener(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString attribute = c.required(QStringLiteral("JSON_ATTR"));
    const QString prefix = c.text(QStringLiteral("PREFIX"));
    const int port = io.output(QStringLiteral("OUTPUT"), true);
    qsizetype position = 0;
    for (ZYVFeature& f : io.takeAll()) {
        ++position;
        if (!f.has(attribute)) {
            S::reject(io, c, std::move(f), QStringLiteral("the feature has no attribute %1").arg(attribute), position);
            continue;
        }
        QString error;
        const std::optional<QJsonValue> v = parseJson(f.value(attribute), &error);
        if (v && !v->isObject())
            error = QStringLiteral("the value is no JSON object");
        if (!error.isEmpty()) {
            S::reject(io, c, std::move(f), error, position);
            continue;
        }
        ZYVFeature flat = f;
        // flattenJson adds the dot after the prefix itself, so the prefixes "p." and "p" give the
        // same names.
        if (!flattenJson(flat, prefix.endsWith(QLatin1Char('.')) ? prefix.chopped(1) : prefix, *v, 0)) {
            S::reject(io, c, std::move(f), QStringLiteral("the value nests deeper than %1 levels").arg(kMaxDepth), position);
            continue;
        }
        io.send(port, std::move(flat));
    }
}

// One step of a fragment query: "[*]", "[2]" or "[\"key\"]".
struct Selector
{
    enum Kind { All, Index, Key } kind;
    qsizetype index = 0;
    QString key;
};

// Splits a query into its steps, for example json["a"][*][2] into Key a, All and Index 2. A bare
// json is valid and has no steps, so the whole value becomes the one fragment.
std::optional<QList<Selector>> parseQuery(const QString& query)
{
    QString q = query.trimmed();
    if (!q.startsWith(QLatin1String("json")))
        return std::nullopt;
    QList<Selector> out;
    static const QRegularExpression step(QStringLiteral("\\[\\s*(\\*|\\d+|\"((?:[^\"\\\\]|\\\\.)*)\")\\s*\\]"));
    qsizetype at = 4;
    // A step has to begin exactly where the one before it ended, so stray text between or after
    // the steps fails the query instead of being skipped.
    while (at < q.size()) {
        const QRegularExpressionMatch m = step.match(q, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || out.size() >= kMaxDepth)
            return std::nullopt;
        const QString body = m.captured(1);
        if (body == QLatin1String("*"))
            out.append(Selector{Selector::All, 0, QString()});
        else if (body.startsWith(QLatin1Char('"')))
            out.append(Selector{Selector::Key, 0, m.captured(2).replace(QStringLiteral("\\\""), QStringLiteral("\""))});
        else
            out.append(Selector{Selector::Index, body.toLongLong(), QString()});
        at = m.capturedEnd();
    }
    return out;
}

void jsonFragmenter(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString attribute = c.required(QStringLiteral("JSON_ATTR"));
    const std::optional<QList<Selector>> query = parseQuery(c.required(QStringLiteral("JSON_QUERY")));
    // The query is dereferenced further down, so this call must not return.
    if (!query)
        c.failParameter(QStringLiteral("JSON_QUERY"), QStringLiteral("is no query of the form json[\"key\"][*][0]"));
    const int port = io.output(QStringLiteral("FRAGMENTS"), true);
    qsizetype position = 0;
    for (ZYVFeature& f : io.takeAll()) {
        ++position;
        QString error;
        const std::optional<QJsonValue> root = f.has(attribute) ? parseJson(f.value(attribute), &error) : std::nullopt;
        if (!root) {
            const QString reason = f.has(attribute) ? error : QStringLiteral("the feature has no attribute %1").arg(attribute);
            S::reject(io, c, std::move(f), reason, position);
            continue;
        }
        // current holds the values matched so far, and each step replaces it with what it finds
        // inside them. On {"a":[{"b":1},{"b":2},{}]} the query json["a"][*]["b"] goes from the
        // object to the array, then to three objects, then to 1 and 2. A value of the wrong kind,
        // a missing key or an index past the end drops out without an error.
        QList<QJsonValue> current{*root};
        for (const Selector& s : *query) {
            QList<QJsonValue> next;
            for (const QJsonValue& v : std::as_const(current)) {
                if (s.kind == Selector::All && v.isArray())
                    for (const QJsonValue& e : v.toArray())
                        next.append(e);
                else if (s.kind == Selector::All && v.isObject())
                    for (const QJsonValue& e : v.toObject())
                        next.append(e);
                else if (s.kind == Selector::Index && v.isArray() && s.index < v.toArray().size())
                    next.append(v.toArray().at(s.index));
                else if (s.kind == Selector::Key && v.isObject() && v.toObject().contains(s.key))
                    next.append(v.toObject().value(s.key));
            }
            current = next;
        }
        if (current.isEmpty()) {
            S::reject(io, c, std::move(f), QStringLiteral("the query matches nothing in %1").arg(attribute), position);
            continue;
        }
        for (qsizetype i = 0; i < current.size(); ++i) {
            // Each fragment travels on a copy of the whole feature, with the JSON attribute
            // replaced by the fragment and _fragment_index counting from 0.
            ZYVFeature out = f;
            out.set(attribute, jsonText(current.at(i)));
            out.set(QStringLiteral("_fragment_index"), QString::number(i));
            io.send(port, std::move(out));
        }
    }
}

// The text with @Value(name) replaced by the attribute's value escaped for a JSON string, then the
// rest (@Evaluate) expanded.
QString expandForJson(const ZYVRuleContext& c, const QString& text, const ZYVFeature& f)
{
    static const QRegularExpression value(QStringLiteral("@Value\\(([^()]*)\\)"));
    QString out;
    qsizetype last = 0;
    for (auto it = value.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        // The JSON writer does the escaping: the value say "hi" becomes ["say \"hi\""], and
        // cutting two characters from both ends leaves say \"hi\" to stand between the quotes of
        // the template.
        const QByteArray quoted = QJsonDocument(QJsonArray{f.value(m.captured(1))}).toJson(QJsonDocument::Compact);
        // ["..."] without the brackets and quotes.
        out += QString::fromUtf8(quoted.mid(2, quoted.size() - 4));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return c.expand(out, f);
}

void jsonTemplater(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString templ = c.required(QStringLiteral("TEMPLATE"));
    QString result = c.text(QStringLiteral("RESULT_ATTR"));
    if (result.isEmpty())
        result = QStringLiteral("_result");
    const int port = io.output(QStringLiteral("RESULT"), true);
    qsizetype position = 0;
    for (ZYVFeature& f : io.takeAll()) {
        ++position;
        const QString text = expandForJson(c, templ, f).trimmed();
        QString error;
        // The parse is a check; what gets stored is the expanded text, so the template's own
        // layout survives.
        if (!parseJson(text, &error)) {
            S::reject(io, c, std::move(f), QStringLiteral("the template gives no JSON: ") + error, position);
            continue;
        }
        f.set(result, text);
        io.send(port, std::move(f));
    }
}

// One element with its attributes, its own text and its child elements, which it owns: freeing the
// root frees the whole tree.
struct XmlNode
{
    QString name;
    QList<QPair<QString, QString>> attributes;
    QString text;
    std::vector<std::unique_ptr<XmlNode>> children;
};

// The document's root element; null with `error` when the text is no XML or nests too deep.
std::unique_ptr<XmlNode> parseXml(const QString& text, QString* error)
{
    QXmlStreamReader reader(text);
    std::unique_ptr<XmlNode> root;
    // The elements not yet closed, outermost first, as plain pointers into the tree that root
    // owns. The last one receives the next child or text.
    std::vector<XmlNode*> open;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // open holds the ancestors of the element about to start, so 64 nested elements pass
            // and the 65th is refused.
            if (open.size() >= size_t(kMaxDepth)) {
                *error = QStringLiteral("the value nests deeper than %1 levels").arg(kMaxDepth);
                return nullptr;
            }
            auto node = std::make_unique<XmlNode>();
            node->name = reader.name().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                node->attributes.append({a.name().toString(), a.value().toString()});
            XmlNode* raw = node.get();
            if (open.empty())
                root = std::move(node);
            else
                open.back()->children.push_back(std::move(node));
            open.push_back(raw);
        } else if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
        } else if (token == QXmlStreamReader::Characters && !open.empty()) {
            // Text can arrive in several pieces around the children and is joined: <a>x<b/>y</a>
            // gives a the text xy.
            open.back()->text += reader.text();
        }
    }
    // atEnd is also true after a parse error, so a root can exist for broken text; hasError
    // therefore has to be asked as well.
    if (reader.hasError() || !root) {
        *error = reader.hasError() ? QStringLiteral("the value is no XML: %1 at line %2, column %3")
                                         .arg(reader.errorString())
                                         .arg(reader.lineNumber())
                                         .arg(reader.columnNumber())
                                   : QStringLiteral("the value holds no XML element");
        return nullptr;
    }
    return root;
}

// Element text as "path", attributes as "path.name", children as "path.child" ("path.child{i}" when the
// name repeats).
void flattenXml(ZYVFeature& f, const QString& path, const XmlNode& node)
{
    for (const auto& [name, value] : node.attributes)
        f.set(path + QLatin1Char('.') + name, value);
    const QString text = node.text.trimmed();
    if (!text.isEmpty())
        f.set(path, text);
    // Names are counted before a child is written, because the first of several needs its {0} too.
    // Children a, a and b under r give r.a{0}, r.a{1} and r.b.
    QHash<QString, int> counts;
    for (const auto& child : node.children)
        ++counts[child->name];
    QHash<QString, int> seen;
    for (const auto& child : node.children) {
        QString childPath = path + QLatin1Char('.') + child->name;
        if (counts.value(child->name) > 1)
            childPath += QLatin1Char('{') + QString::number(seen[child->name]++) + QLatin1Char('}');
        flattenXml(f, childPath, *child);
    }
}

void xmlFlattener(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString attribute = c.required(QStringLiteral("XML_ATTR"));
    const int port = io.output(QStringLiteral("OUTPUT"), true);
    qsizetype position = 0;
    for (ZYVFeature& f : io.takeAll()) {
        ++position;
        QString error;
        const std::unique_ptr<XmlNode> root =
            f.has(attribute) ? parseXml(f.value(attribute), &error) : nullptr;
        if (!root) {
            const QString reason = f.has(attribute) ? error : QStringLiteral("the feature has no attribute %1").arg(attribute);
            S::reject(io, c, std::move(f), reason, position);
            continue;
        }
        // flattenXml needs no depth check of its own, since parseXml has bounded the tree, and it
        // reports no failure, so the feature is changed in place.
        flattenXml(f, root->name, *root);
        io.send(port, std::move(f));
    }
}

} // namespace

void ZYVDocumentRules::addTo(ZYVRuleTable& table)
{
    table.insert(QStringLiteral("JSONFlattener"), &jsonFlattener);
    table.insert(QStringLiteral("JSONFragmenter"), &jsonFragmenter);
    table.insert(QStringLiteral("JSONTemplater"), &jsonTemplater);
    table.insert(QStringLiteral("XMLFlattener"), &xmlFlattener);
}
