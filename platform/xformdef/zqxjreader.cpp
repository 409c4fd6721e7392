/*
 * Turns the JSON text of a definition into a Transformer. A syntax error, a root that is not an
 * object or a control character in a key ends the reading; problems found further in are added to
 * the error list while the reading goes on with defaults. ZqxjObjectReader pairs one JSON object
 * with its path, and the read functions pass such paths down through versions, ports and mappings.
 * Records that keep unknown keys are filled first, then written back and compared with their
 * source. Line numbers are added last, found through the path at the start of a message.
 */
#include "zqxjreader.h"

#include "zqxjdetail.h"
#include "zqxjwriter.h"

#include <params/defjson.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace ui::xform::def {

namespace {

using ui::param::def::ParameterOrConstant;

// Reads the keys of one object, reporting values of the wrong kind with the place they were met.
class ZqxjObjectReader
{
public:
    // Keeps its own copies of the object and the path, so temporaries may be passed, but refers to
    // the caller's error list, which must outlive the reader.
    ZqxjObjectReader(const QJsonObject& object, QString where, QList<QString>& errors)
        : o_(object),
          where_(std::move(where)),
          errors_(errors)
    { }

    bool has(const char* key) const { return o_.contains(QLatin1String(key)); }
    QJsonValue value(const char* key) const { return o_.value(QLatin1String(key)); }
    const QString& where() const { return where_; }
    // The path of something inside this object: "replacedBy" within
    // "versions[0].upgradeProperties" gives "versions[0].upgradeProperties.replacedBy". At the top
    // level, where the path is empty, no dot is put in front.
    QString at(const QString& inner) const { return where_.isEmpty() ? inner : where_ + QLatin1Char('.') + inner; }

    void error(const QString& message) const
    {
        // The path goes first and ": " after it, because detail::addJsonLines takes the text
        // before the first ": " as the path to look up.
        errors_.append(where_.isEmpty() ? message : QStringLiteral("%1: %2").arg(where_, message));
    }
    void wrongKind(const char* key, const char* kind) const
    {
        error(QStringLiteral("key '%1' must be %2").arg(QLatin1String(key), QLatin1String(kind)));
    }

    // Nullopt stands for an absent key and for a value of the wrong kind alike, but just the
    // second is reported. A caller that requires the key must test has() too. boolean(), integer()
    // and list() follow the same rule.
    std::optional<QString> text(const char* key) const
    {
        if (!has(key))
            return std::nullopt;
        if (!value(key).isString()) {
            wrongKind(key, "a text");
            return std::nullopt;
        }
        return value(key).toString();
    }
    std::optional<bool> boolean(const char* key) const
    {
        if (!has(key))
            return std::nullopt;
        if (!value(key).isBool()) {
            wrongKind(key, "true or false");
            return std::nullopt;
        }
        return value(key).toBool();
    }
    std::optional<int> integer(const char* key) const
    {
        if (!has(key))
            return std::nullopt;
        const QJsonValue v = value(key);
        // toInt() gives 0 for a number with a fraction or beyond the range of int, so comparing it
        // with the double rejects 1.5 and 3000000000 while 2.0 passes as 2.
        if (!v.isDouble() || v.toDouble() != double(v.toInt())) {
            wrongKind(key, "a whole number");
            return std::nullopt;
        }
        return v.toInt();
    }
    std::optional<QStringList> list(const char* key) const
    {
        if (!has(key))
            return std::nullopt;
        const QJsonValue v = value(key);
        QStringList texts;
        bool ok = v.isArray();
        // For a value that is not an array, toArray() is empty and ok is already false. One item
        // that is not a text rejects the whole list, so a caller does not get part of it.
        for (const QJsonValue& item : v.toArray()) {
            ok = ok && item.isString();
            texts.append(item.toString());
        }
        if (!ok) {
            wrongKind(key, "a list of texts");
            return std::nullopt;
        }
        return texts;
    }
    // The result can be looped over without a test: an absent key gives an empty array silently, a
    // value of the wrong kind an empty array and an error. object() does the same for objects.
    QJsonArray array(const char* key) const
    {
        if (has(key) && !value(key).isArray())
            wrongKind(key, "a list");
        return value(key).toArray();
    }
    QJsonObject object(const char* key) const
    {
        if (has(key) && !value(key).isObject())
            wrongKind(key, "an object");
        return value(key).toObject();
    }
    std::optional<ui::param::def::DynamicProperty<bool>> condition(const char* key) const
    {
        if (!has(key))
            return std::nullopt;
        if (!value(key).isObject()) {
            wrongKind(key, "a condition object");
            return std::nullopt;
        }
        return ui::param::def::json::boolPropertyFromJson(value(key).toObject());
    }
    std::optional<ParameterOrConstant<QString>> textOrParameter(const char* key) const
    {
        if (!has(key))
            return std::nullopt;
        const QJsonValue v = value(key);
        // An object counts as a reference if its "parameter" is a text: {"parameter":"WIDTH"}
        // refers to the parameter WIDTH, while the plain text "WIDTH" is a constant. Other objects
        // fall through to the error.
        if (v.isObject() && v.toObject().value(QLatin1String("parameter")).isString())
            return ui::param::def::makeParameterReference<QString>(
                v.toObject().value(QLatin1String("parameter")).toString());
        if (v.isString())
            return ui::param::def::makeConstant<QString>(v.toString());
        wrongKind(key, "a text or a parameter reference");
        return std::nullopt;
    }
    std::optional<ParameterOrConstant<QStringList>> listOrParameter(const char* key) const
    {
        if (!has(key))
            return std::nullopt;
        const QJsonValue v = value(key);
        if (v.isObject() && v.toObject().value(QLatin1String("parameter")).isString())
            return ui::param::def::makeParameterReference<QStringList>(
                v.toObject().value(QLatin1String("parameter")).toString());
        // list() has already reported a value that is neither a reference nor a list of texts, so
        // the nullopt below needs no message of its own.
        if (const auto texts = list(key))
            return ui::param::def::makeConstant<QStringList>(*texts);
        return std::nullopt;
    }

private:
    QJsonObject o_;
    QString where_;
    // A reference, so the const methods can still append to the caller's list.
    QList<QString>& errors_;
};

// Must spell paths as detail::jsonValueLines does, such as "versions[0].inputPorts[1]". With
// another spelling the lookup of the message's line would miss.
QString indexed(const QString& where, const char* key, qsizetype index)
{
    const QString item = QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(index);
    return where.isEmpty() ? item : where + QLatin1Char('.') + item;
}

void readBasePort(const ZqxjObjectReader& in, BasePort& port)
{
    // text() reports a name of the wrong kind and the second branch a missing one, so either case
    // gives one message. The port is kept in both, with its name as constructed.
    if (const auto name = in.text("name"))
        port.name = *name;
    else if (!in.has("name"))
        in.error(QStringLiteral("missing key 'name'"));
    port.templateName_ = in.text("templateName");
    port.displayName_ = in.text("displayName");
    port.description_ = in.text("description");
    port.visibility = in.condition("visible");
}

InputPort readInputPort(const QJsonObject& o, const QString& where, QList<QString>& errors)
{
    const ZqxjObjectReader in(o, where, errors);
    InputPort port;
    readBasePort(in, port);
    port.optional_ = in.boolean("optional");
    // Comes after the assignments above, because the port is written back for the comparison: a
    // key not yet read into it could be taken for an unknown one.
    port.unknownKeys = detail::unknownKeysOf(o, toJsonObject(port));
    return port;
}

std::vector<OutputPort::Geometry> readGeometries(const ZqxjObjectReader& in, const char* key, QList<QString>& errors)
{
    std::vector<OutputPort::Geometry> geometries;
    const QJsonArray array = in.array(key);
    for (qsizetype i = 0; i < array.size(); ++i) {
        // An element that is not an object reads as an empty object, so it still makes an entry
        // and the later entries keep their index from the file.
        const ZqxjObjectReader g(array.at(i).toObject(), indexed(in.where(), key, i), errors);
        OutputPort::Geometry geometry;
        geometry.name_ = g.textOrParameter("name");
        for (const QJsonValue& type : g.array("geometryTypes"))
            geometry.geometryTypes.append(type.toInt());
        geometry.condition = g.condition("condition");
        geometries.push_back(geometry);
    }
    return geometries;
}

OutputPort readOutputPort(const QJsonObject& o, const QString& where, QList<QString>& errors)
{
    const ZqxjObjectReader in(o, where, errors);
    OutputPort port;
    readBasePort(in, port);
    // Set as soon as the key exists, so an empty list stays distinct from an absent key.
    // preservesGeometry below is handled the same way.
    if (in.has("preserveAttributes")) {
        port.preserveAttributes.emplace();
        const QJsonArray array = in.array("preserveAttributes");
        for (qsizetype i = 0; i < array.size(); ++i) {
            const ZqxjObjectReader e(array.at(i).toObject(), indexed(where, "preserveAttributes", i), errors);
            OutputPort::PreservesAttributes entry;
            entry.inputPorts_ = e.list("inputPorts");
            entry.prefix_ = e.text("prefix");
            entry.condition = e.condition("condition");
            entry.attributeNames_ = e.listOrParameter("attributeNames");
            port.preserveAttributes->push_back(entry);
        }
    }
    const QJsonArray attributes = in.array("attributesAdded");
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        const ZqxjObjectReader e(attributes.at(i).toObject(), indexed(where, "attributesAdded", i), errors);
        OutputPort::Attribute attribute;
        if (const auto name = e.textOrParameter("name"))
            attribute.name = *name;
        if (const auto type = e.text("type")) {
            // Copied after the name is set, so the fallback carries the name as well.
            const OutputPort::Attribute fallback = attribute;
            if (!stringToOutputPortAttributeType(*type, attribute, fallback))
                e.error(QStringLiteral("unknown attribute type '%1'").arg(*type));
        }
        // Assigned after the type call, which is handed the whole attribute, so the keys "width"
        // and "decimal" decide what these two fields hold. An absent key assigns nullopt.
        attribute.width = e.integer("width");
        attribute.decimals = e.integer("decimal");
        attribute.condition = e.condition("condition");
        port.attributesAdded.push_back(attribute);
    }
    if (in.has("preservesGeometry")) {
        port.preservesGeometry.emplace();
        const QJsonArray array = in.array("preservesGeometry");
        for (qsizetype i = 0; i < array.size(); ++i) {
            const ZqxjObjectReader e(array.at(i).toObject(), indexed(where, "preservesGeometry", i), errors);
            OutputPort::PreservesGeometry entry;
            entry.inputPorts_ = e.list("inputPorts");
            entry.condition = e.condition("condition");
            port.preservesGeometry->push_back(entry);
        }
    }
    // For these two an absent key and an empty list read the same, unlike preserveAttributes and
    // preservesGeometry.
    port.geometryAdded = readGeometries(in, "geometryAdded", errors);
    port.geometryRemoved = readGeometries(in, "geometryRemoved", errors);
    port.unknownKeys = detail::unknownKeysOf(o, toJsonObject(port));
    return port;
}

UpgradeProperties readUpgrade(const ZqxjObjectReader& in, QList<QString>& errors)
{
    UpgradeProperties upgrade;
    if (in.has("replacedBy")) {
        // Gets the extended path, so a problem inside is reported at
        // "versions[0].upgradeProperties.replacedBy" and not at the version.
        const ZqxjObjectReader r(in.object("replacedBy"), in.at(QStringLiteral("replacedBy")), errors);
        UpgradeProperties::ReplacedBy replacedBy;
        // A missing name is no error here but an empty text. The mappings below treat portName and
        // newName the same way.
        replacedBy.name = r.text("name").value_or(QString());
        replacedBy.version = r.integer("version");
        upgrade.replacedBy = replacedBy;
    }
    const QJsonArray ports = in.array("portMapping");
    for (qsizetype i = 0; i < ports.size(); ++i) {
        const ZqxjObjectReader m(ports.at(i).toObject(), indexed(in.where(), "portMapping", i), errors);
        UpgradeProperties::PortMapping mapping;
        mapping.portName = m.text("portName").value_or(QString());
        mapping.newName = m.text("newName").value_or(QString());
        // The direction may be absent and then stays unset. A text other than exactly "in" or
        // "out" is reported and leaves it unset too, but the mapping itself is kept.
        if (const auto direction = m.text("direction")) {
            if (*direction == QLatin1String("in"))
                mapping.direction = UpgradeProperties::PortMapping::Direction::In;
            else if (*direction == QLatin1String("out"))
                mapping.direction = UpgradeProperties::PortMapping::Direction::Out;
            else
                m.error(QStringLiteral("key 'direction' must be \"in\" or \"out\""));
        }
        upgrade.portMappings.append(mapping);
    }
    const QJsonArray parameters = in.array("parameterMapping");
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const ZqxjObjectReader m(parameters.at(i).toObject(), indexed(in.where(), "parameterMapping", i), errors);
        UpgradeProperties::ParameterMapping mapping;
        mapping.newName = m.text("newName").value_or(QString());
        // Without a usable "newValue" the mapping keeps its default, a constant empty text.
        if (const auto value = m.textOrParameter("newValue"))
            mapping.newValue = *value;
        if (m.has("valueMappings")) {
            const ZqxjObjectReader v(m.object("valueMappings"), m.at(QStringLiteral("valueMappings")), errors);
            UpgradeProperties::ValueMappings values;
            const QJsonObject map = v.object("map");
            for (auto it = map.begin(); it != map.end(); ++it)
                values.map.insert(it.key(), it.value().toString());
            values.unusedValue = v.text("unusedValue");
            values.nonEmptyValue = v.text("nonEmptyValue");
            values.emptyValue = v.text("emptyValue");
            // Set whenever the key exists, even if nothing was found in it.
            // ValueMappings::isEmpty() tells that case apart.
            mapping.valueMappings = values;
        }
        // The field rows has no key in this format and stays unset.
        upgrade.parameterMappings.append(mapping);
    }
    return upgrade;
}

InternalOnly readInternalOnly(const ZqxjObjectReader& in, QList<QString>& errors)
{
    InternalOnly internal;
    internal.requiredProducts = in.list("requiredProducts").value_or(QStringList());
    internal.requiredLicenses = in.list("requiredLicenses").value_or(QStringList());
    internal.helpTopic = in.text("helpTopic");
    internal.hiddenInGallery = in.boolean("hiddenInGallery");
    internal.obsoleteParameters = in.list("obsoleteParameters").value_or(QStringList());
    // The key's presence decides whether the table is set, so an empty object gives an empty table
    // and not none.
    if (in.has("parameterAliases")) {
        QMap<QString, QStringList> table;
        const QJsonObject o = in.object("parameterAliases");
        for (auto it = o.begin(); it != o.end(); ++it) {
            QStringList entries;
            for (const QJsonValue& entry : it.value().toArray())
                entries.append(entry.toString());
            // Appended directly, as no reader is made for the aliases object itself. The text has
            // the same "path: message" form that error() gives, so its line can be found in the
            // same way.
            if (!it.value().isArray())
                errors.append(QStringLiteral("%1: key '%2' must be a list of texts")
                                  .arg(in.at(QStringLiteral("parameterAliases")), it.key()));
            // The name is entered even when its value was not a list, then with no entries.
            table.insert(it.key(), entries);
        }
        internal.parameterAliases = table;
    }
    return internal;
}

// What the version's object holds that the library does not know, as detail::unknownKeysOf(o,
// toJsonObject(version)) finds it, with the form's parameters written one at a time: the whole form
// written at once is as large as the definition's JSON (a second copy of it while the file is read).
QJsonObject unknownKeysOfVersion(const QJsonObject& o, TransformerVersion& version)
{
    ui::param::def::Form form = std::move(version.form);
    version.form = ui::param::def::Form();
    // The title goes along so that the written form can show it. Without it, a title in the file
    // could be taken for an unknown key.
    version.form.setTitle(form.title());
    QJsonObject written = toJsonObject(version);
    version.form = std::move(form);
    const QLatin1String formKey("form");
    const QLatin1String parametersKey("parameters");
    QJsonObject writtenForm = written.value(formKey).toObject();
    // The parameters leave both sides, here the written form and below the source. Left in the
    // source alone, they would be recorded whole as unknown.
    writtenForm.remove(parametersKey);
    // Inserted even if toJsonObject wrote no form: against an empty object the source's form is
    // compared key by key, where an absent key would get it recorded whole, without "@inner".
    written.insert(formKey, writtenForm);
    QJsonObject source = o;
    // Stays Undefined when the source has no form object, and take() gives Undefined when the form
    // has no parameters. unknownPartOfList then returns at once.
    QJsonValue sourceParameters = QJsonValue::Undefined;
    if (source.value(formKey).isObject()) {
        QJsonObject sourceForm = source.value(formKey).toObject();
        sourceParameters = sourceForm.take(parametersKey);
        source.insert(formKey, sourceForm);
    }
    QJsonObject unknown = detail::unknownKeysOf(source, written);
    const std::vector<ui::param::def::ParamHolder>& parameters = version.form.parameters();
    // Also the test for unique names: a name inserted twice leaves fewer entries than there are
    // parameters, and the list is then compared by position.
    QHash<QString, qsizetype> byName;
    byName.reserve(qsizetype(parameters.size()));
    for (qsizetype i = 0; i < qsizetype(parameters.size()); ++i)
        byName.insert(parameters[size_t(i)]->name(), i);
    const QJsonValue parametersUnknown = detail::unknownPartOfList(
        sourceParameters, qsizetype(parameters.size()),
        [&](qsizetype i) { return QJsonValue(ui::param::def::json::parameterToJson(*parameters[size_t(i)])); },
        [&](const QString& name) { return byName.value(name, -1); }, byName.size() == qsizetype(parameters.size()));
    if (parametersUnknown.isUndefined())
        return unknown;
    // Where unknownPart puts the parts of a value present on both sides: {"@inner": ...}.
    const QLatin1String innerKey("@inner");
    // Adds to what the form's other keys have already left in the record, or starts from an empty
    // object. With a parameter P that lacks {"x":1} the result is
    // {"form":{"@inner":{"parameters":{"@inner":{"byName":{"P":{"x":1}}}}}}}.
    QJsonObject formParts = unknown.value(formKey).toObject().value(innerKey).toObject();
    formParts.insert(parametersKey, QJsonObject{{innerKey, parametersUnknown}});
    unknown.insert(formKey, QJsonObject{{innerKey, formParts}});
    return unknown;
}

TransformerVersion readVersion(const QJsonObject& o, const QString& where, QList<QString>& errors)
{
    const ZqxjObjectReader in(o, where, errors);
    TransformerVersion version;
    // When the number is missing or of the wrong kind, it stays at the default 1 and the version
    // is still read.
    if (const auto number = in.integer("version"))
        version.number = *number;
    else if (!in.has("version"))
        in.error(QStringLiteral("missing key 'version'"));
    version.changeLog = in.list("changeLog").value_or(QStringList());
    version.comments = in.list("comments").value_or(QStringList());
    version.executionInstructions = in.list("executionInstructions").value_or(QStringList());
    if (in.has("form")) {
        QString problem;
        // An empty result means failure, with the reason in problem. The version then keeps an
        // empty form.
        if (auto form = ui::param::def::json::formFromJson(in.object("form"), &problem))
            version.form = *form;
        else
            in.error(QStringLiteral("key 'form': %1").arg(problem));
    }
    version.upgradeWarning = in.text("upgradeWarning");
    if (const auto holding = in.integer("featureHolding")) {
        // Checked before the cast, because no HoldOption exists outside 0 to 2.
        if (*holding >= 0 && *holding <= 2)
            version.featureHolding = TransformerVersion::HoldOption(*holding);
        else
            in.error(QStringLiteral("key 'featureHolding' must be 0, 1 or 2"));
    }
    // Marks where the messages of the port readers begin, so that earlier ones, which already have
    // their full path, are not prefixed again.
    const qsizetype portErrors = errors.size();
    version.inputPorts = toInputPorts(o, errors);
    version.outputPorts = toOutputPorts(o, errors);
    // The port readers name ports from the version on; the messages take the version's place too.
    for (qsizetype i = portErrors; i < errors.size() && !where.isEmpty(); ++i) {
        // Two kinds of message: "inputPorts[1]: missing key 'name'" becomes
        // "versions[0].inputPorts[1]: missing key 'name'", with a single path for the line lookup,
        // while "key 'inputPorts' must be a list" becomes "versions[0]: key 'inputPorts' must be a
        // list".
        const bool portPath = errors[i].startsWith(QLatin1String("inputPorts[")) || errors[i].startsWith(QLatin1String("outputPorts["));
        errors[i] = where + (portPath ? QStringLiteral(".") : QStringLiteral(": ")) + errors[i];
    }
    if (in.has("upgradeProperties"))
        version.upgradeProperties = readUpgrade(
            ZqxjObjectReader(in.object("upgradeProperties"), in.at(QStringLiteral("upgradeProperties")), errors),
            errors);
    if (in.has("internalOnly"))
        version.internalOnly = readInternalOnly(
            ZqxjObjectReader(in.object("internalOnly"), in.at(QStringLiteral("internalOnly")), errors), errors);
    if (in.has("dataProcessingType")) {
        using DPT = TransformerVersion::DataProcessingType;
        const QJsonValue v = in.value("dataProcessingType");
        if (v.isString()) {
            // An unknown word is reported and leaves the type unset, which
            // fixedDataProcessingType() answers with Neither.
            if (const auto type = TransformerVersion::dataProcessingTypeFromWord(v.toString()))
                version.dataProcessingType = *type;
            else
                in.error(QStringLiteral("unknown 'dataProcessingType' '%1'").arg(v.toString()));
        } else if (v.isObject()) {
            // A conditional type is stored with integers for its values. convertProperty carries
            // them over one by one, and the clamp keeps them inside the enumeration: 7 becomes
            // Neither and -1 becomes Source.
            const auto dynamic = ui::param::def::json::intPropertyFromJson(v.toObject());
            version.dataProcessingType =
                detail::convertProperty<DPT>(dynamic, [](int t) { return DPT(qBound(0, t, 3)); });
        } else {
            in.wrongKind("dataProcessingType", "a word or a condition object");
        }
    }
    // Last of all, since this writes the version back: a field filled after it could have its key
    // taken for unknown.
    version.unknownKeys = unknownKeysOfVersion(o, version);
    return version;
}

TransformerInfo readInfo(const QJsonObject& o, QList<QString>& errors)
{
    // The path is fixed because a definition has one "info" at its top level, and jsonValueLines
    // records it under the same word.
    const ZqxjObjectReader in(o, QStringLiteral("info"), errors);
    TransformerInfo info;
    if (const auto name = in.text("name"))
        info.name = *name;
    else if (!in.has("name"))
        in.error(QStringLiteral("missing key 'name'"));
    info.categories = in.list("categories").value_or(QStringList());
    info.historicalNames = in.list("historicalNames").value_or(QStringList());
    info.keywords = in.list("keywords").value_or(QStringList());
    info.comments = in.list("comments").value_or(QStringList());
    info.decorationName = in.text("decorationName");
    info.deprecated = in.boolean("deprecated");
    info.unknownKeys = detail::unknownKeysOf(o, toJsonObject(info));
    return info;
}

// Serves both port lists, with read being readInputPort or readOutputPort. A bad list or element
// is reported and the rest is still read.
template <typename Port, typename Read>
std::vector<Port> readPorts(const QJsonObject& object, const char* key, QList<QString>& errors, Read read)
{
    std::vector<Port> ports;
    const QJsonValue value = object.value(QLatin1String(key));
    // A list may be absent: that gives no ports and no error.
    if (value.isUndefined())
        return ports;
    if (!value.isArray()) {
        errors.append(QStringLiteral("key '%1' must be a list").arg(QLatin1String(key)));
        return ports;
    }
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            errors.append(QStringLiteral("%1: a port must be an object").arg(indexed(QString(), key, i)));
            // The skipped element takes no place in the result, so later ports move up, but their
            // messages keep the index they have in the file.
            continue;
        }
        ports.push_back(read(array.at(i).toObject(), indexed(QString(), key, i), errors));
    }
    return ports;
}

QPair<int, int> lineAndColumn(const QByteArray& contents, int offset)
{
    int line = 1;
    int column = 1;
    for (int i = 0; i < offset && i < contents.size(); ++i) {
        if (contents.at(i) == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Gives the root object, or nullopt together with one message that already carries its line, so
// these messages need no later lookup.
std::optional<QJsonObject> parseDocument(const QByteArray& contents, QList<QString>& errors)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const auto [line, column] = lineAndColumn(contents, parseError.offset);
        errors.append(QStringLiteral("line %1, column %2: BADJSONSYNTAX: %3")
                          .arg(line)
                          .arg(column)
                          .arg(parseError.errorString()));
        return std::nullopt;
    }
    if (!document.isObject()) {
        errors.append(QStringLiteral("line 1, column 1: BADJSONSYNTAX: a definition must be a JSON object"));
        return std::nullopt;
    }
    // No key of a definition holds a control character; one that does (a NUL above all) is not kept
    // either, since Qt's objects do not keep such keys apart from others reliably. Walked without
    // recursion: the parser allows deep nesting.
    QList<QJsonValue> open{document.object()};
    while (!open.isEmpty()) {
        // Taken from the end, which keeps the list cheap to shrink. The order decides just which
        // bad key is reported, as one is enough to reject the document.
        const QJsonValue value = open.takeLast();
        if (value.isArray()) {
            for (const QJsonValue& element : value.toArray())
                if (element.isObject() || element.isArray())
                    open.append(element);
            continue;
        }
        // Only objects and arrays are put on the list, so what is not an array here is an object.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = it.key();
            if (std::any_of(key.cbegin(), key.cend(), [](QChar c) { return c.unicode() < 0x20; })) {
                // The control characters are shown as "?", so a line feed in the key cannot split
                // the message.
                errors.append(QStringLiteral("line 1, column 1: BADJSONSYNTAX: the key \"%1\" holds a control character")
                                  .arg(QString(key).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")),
                                                            QStringLiteral("?"))));
                return std::nullopt;
            }
            if (it.value().isObject() || it.value().isArray())
                open.append(it.value());
        }
    }
    return document.object();
}

// Fills in what it can: a missing "info" or "versions" is reported and that part stays empty, so
// one run can show several problems. The versions stay in file order; they are not sorted here.
Transformer transformerFromObject(const QJsonObject& root, QList<QString>& errors)
{
    Transformer transformer;
    if (!root.value(QLatin1String("info")).isObject())
        errors.append(root.contains(QLatin1String("info")) ? QStringLiteral("key 'info' must be an object")
                                                           : QStringLiteral("missing key 'info'"));
    else
        transformer.info = readInfo(root.value(QLatin1String("info")).toObject(), errors);
    if (!root.value(QLatin1String("versions")).isArray()) {
        errors.append(root.contains(QLatin1String("versions")) ? QStringLiteral("key 'versions' must be a list")
                                                               : QStringLiteral("missing key 'versions'"));
    } else {
        const QJsonArray versions = root.value(QLatin1String("versions")).toArray();
        for (qsizetype i = 0; i < versions.size(); ++i) {
            const QString where = indexed(QString(), "versions", i);
            if (!versions.at(i).isObject()) {
                errors.append(QStringLiteral("%1: a version must be an object").arg(where));
                // Skipped, but still counted in the index, so the paths of later versions agree
                // with the file.
                continue;
            }
            transformer.versions.append(readVersion(versions.at(i).toObject(), where, errors));
        }
    }
    // The path is empty at the top level, so a message is bare, such as "key 'minimumBuild' must
    // be a whole number", and addJsonLines finds its line by the quoted key.
    const ZqxjObjectReader in(root, QString(), errors);
    transformer.minimumBuild = in.integer("minimumBuild");
    // "info" and each version keep what they do not know in their own records; the top level only
    // needs comparing for the rest (a whole-definition comparison costs as much as writing it).
    const QJsonValue versionsValue = root.value(QLatin1String("versions"));
    // An element that is not an object has no record of its own to keep anything in. One such
    // element, or an "info" of the wrong kind, leads to the comparison of the whole definition
    // below.
    bool versionsCovered = versionsValue.isArray();
    for (const QJsonValue& version : versionsValue.toArray())
        versionsCovered = versionsCovered && version.isObject();
    const bool infoCovered = root.value(QLatin1String("info")).isObject();
    if (versionsCovered && infoCovered) {
        // Holds just the minimum build, which is enough to write the top-level keys. "versions"
        // and "info" are then removed from both sides, because left in the source they would be
        // compared with the shell's empty ones.
        Transformer shell;
        shell.minimumBuild = transformer.minimumBuild;
        QJsonObject rest = root;
        rest.remove(QLatin1String("versions"));
        rest.remove(QLatin1String("info"));
        QJsonObject written = toJsonObject(shell, std::nullopt);
        written.remove(QLatin1String("versions"));
        written.remove(QLatin1String("info"));
        transformer.unknownKeys = detail::unknownKeysOf(rest, written);
    } else {
        transformer.unknownKeys = detail::unknownKeysOf(root, toJsonObject(transformer, std::nullopt));
    }
    return transformer;
}

} // namespace

// Paths in the messages start at this object, as in "inputPorts[0]". A caller that knows a longer
// path has to put it in front, as readVersion does. toOutputPorts works the same way.
std::vector<InputPort> toInputPorts(const QJsonObject& object, QList<QString>& errors)
{
    return readPorts<InputPort>(object, "inputPorts", errors, readInputPort);
}

std::vector<OutputPort> toOutputPorts(const QJsonObject& object, QList<QString>& errors)
{
    return readPorts<OutputPort>(object, "outputPorts", errors, readOutputPort);
}

// A text that cannot be parsed gives an empty Transformer, other problems a partly filled one. The
// result alone does not tell these cases from success, so a caller has to see whether errors has
// grown.
Transformer toTransformer(const QByteArray& contents, QList<QString>& errors)
{
    const std::optional<QJsonObject> root = parseDocument(contents, errors);
    if (!root)
        return Transformer();
    // Messages before this index, whether the caller's own or from parsing, are not given line
    // numbers.
    const qsizetype first = errors.size();
    Transformer transformer = transformerFromObject(*root, errors);
    // The text is scanned a second time only when there is a problem to place.
    if (errors.size() > first)
        detail::addJsonLines(errors, first, detail::jsonValueLines(contents));
    return transformer;
}

std::optional<Transformer> readZqxjFile(const QString& path, QList<QString>& errors)
{
    QFile file(path);
    // Tested before the file is opened, so one that is too large is not read into memory. A
    // missing file has size 0, passes here and fails at open() with the system's reason.
    if (file.size() > kZqxjMaxFileSize) {
        errors.append(QStringLiteral("%1: the file is larger than %2 bytes").arg(path).arg(kZqxjMaxFileSize));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        errors.append(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    const QByteArray contents = file.readAll();
    // Kept apart from errors, so that the file's path is put before the messages of this file and
    // not before those the caller already had.
    QList<QString> found;
    const std::optional<QJsonObject> root = parseDocument(contents, found);
    // Stays empty when the document cannot be parsed. With other problems a partly filled
    // transformer is returned, so having a value does not mean that there were no errors.
    std::optional<Transformer> transformer;
    if (root) {
        transformer = transformerFromObject(*root, found);
        if (!found.isEmpty())
            detail::addJsonLines(found, 0, detail::jsonValueLines(contents));
    }
    for (const QString& problem : found)
        errors.append(QStringLiteral("%1: %2").arg(path, problem));
    return transformer;
}

} // namespace ui::xform::def
