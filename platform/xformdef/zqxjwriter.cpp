/*
 * Builds a QJsonObject tree from a Transformer, top down, and writes it to disk as indented JSON.
 * writeZqxjFile asks toStream for the whole text, which comes from toJsonObject calling itself for
 * the info, the versions and, through the port overloads of toStream, their ports. The
 * transformer, its info, versions and ports each end by merging their unknownKeys, so keys the
 * reader did not know go back out. Optional members that are unset leave no key. The functions
 * share no state; each fills an object of its own or one passed in.
 */
#include "zqxjwriter.h"

#include "jsontextwriter.h"
#include "zqxjdetail.h"

#include <params/defjson.h>
#include <toolkit/atomicfile.h>

#include <QJsonArray>

namespace ui::xform::def {

namespace {

using ui::param::def::DynamicProperty;
using ui::param::def::ParameterOrConstant;

// The position in the variant decides the form, not the text: index 0 holding WIDTH gives
// {"parameter": "WIDTH"}, while a constant WIDTH gives the plain string "WIDTH". Without the
// wrapping object the two could not be told apart in the file.
QJsonValue textOrParameter(const ParameterOrConstant<QString>& value)
{
    if (value.index() == 0)
        return QJsonObject{{QStringLiteral("parameter"), std::get<0>(value)}};
    return std::get<1>(value);
}

// Same convention as textOrParameter, with an array for the constant. An empty constant list still
// gives [], as the caller has already decided that the key is wanted.
QJsonValue listOrParameter(const ParameterOrConstant<QStringList>& value)
{
    if (value.index() == 0)
        return QJsonObject{{QStringLiteral("parameter"), std::get<0>(value)}};
    return QJsonArray::fromStringList(std::get<1>(value));
}

// An unset condition adds no key, so callers can pass the member on without testing it.
void putCondition(QJsonObject& o, const char* key, const OutputPort::Condition& condition)
{
    if (condition)
        o.insert(QLatin1String(key), ui::param::def::json::dynamicPropertyToJson(*condition));
}

// An empty list is left out, so use this only for keys where empty and absent mean the same. Keys
// that have to appear even when empty are inserted directly, as "categories" and "changeLog" are.
void putList(QJsonObject& o, const char* key, const QStringList& list)
{
    if (!list.isEmpty())
        o.insert(QLatin1String(key), QJsonArray::fromStringList(list));
}

// The part shared by input and output ports. The name is written even when empty; the other texts
// depend on being set, so one that is set to an empty string is still written.
void putBasePort(QJsonObject& o, const BasePort& port)
{
    o.insert(QStringLiteral("name"), port.name);
    if (port.templateName_)
        o.insert(QStringLiteral("templateName"), *port.templateName_);
    if (port.displayName_)
        o.insert(QStringLiteral("displayName"), *port.displayName_);
    if (port.description_)
        o.insert(QStringLiteral("description"), *port.description_);
    putCondition(o, "visible", port.visibility);
}

QJsonObject geometryToJson(const OutputPort::Geometry& geometry)
{
    QJsonObject o;
    if (geometry.name_)
        o.insert(QStringLiteral("name"), textOrParameter(*geometry.name_));
    // With no types the key is omitted instead of giving []. Otherwise the types go out as numbers
    // in list order.
    if (!geometry.geometryTypes.isEmpty()) {
        QJsonArray types;
        for (int type : geometry.geometryTypes)
            types.append(type);
        o.insert(QStringLiteral("geometryTypes"), types);
    }
    putCondition(o, "condition", geometry.condition);
    return o;
}

QJsonArray geometriesToJson(const std::vector<OutputPort::Geometry>& geometries)
{
    QJsonArray a;
    for (const auto& geometry : geometries)
        a.append(geometryToJson(geometry));
    return a;
}

// An upgrade with nothing set returns {}, and the caller still stores it, so the presence of the
// record survives. The two mapping lists are different: when empty they leave no key.
QJsonObject upgradeToJson(const UpgradeProperties& upgrade)
{
    QJsonObject o;
    if (upgrade.replacedBy) {
        QJsonObject r{{QStringLiteral("name"), upgrade.replacedBy->name}};
        if (upgrade.replacedBy->version)
            r.insert(QStringLiteral("version"), *upgrade.replacedBy->version);
        o.insert(QStringLiteral("replacedBy"), r);
    }
    if (!upgrade.portMappings.isEmpty()) {
        QJsonArray a;
        for (const auto& m : upgrade.portMappings) {
            QJsonObject p{{QStringLiteral("portName"), m.portName}, {QStringLiteral("newName"), m.newName}};
            // An unset direction writes no key. Once set, In gives "in" and every other value
            // gives "out", so a further enumerator would need its own case here.
            if (m.direction)
                p.insert(QStringLiteral("direction"),
                         *m.direction == UpgradeProperties::PortMapping::Direction::In ? QStringLiteral("in")
                                                                                       : QStringLiteral("out"));
            a.append(p);
        }
        o.insert(QStringLiteral("portMapping"), a);
    }
    if (!upgrade.parameterMappings.isEmpty()) {
        QJsonArray a;
        for (const auto& m : upgrade.parameterMappings) {
            QJsonObject p{{QStringLiteral("newName"), m.newName},
                          {QStringLiteral("newValue"), textOrParameter(m.newValue)}};
            // When value mappings are present, "map" is written even if it has no entries, giving
            // at least {"map": {}}. The three special values appear only when set, which keeps an
            // empty text distinct from no value.
            if (m.valueMappings) {
                QJsonObject v;
                QJsonObject map;
                for (auto it = m.valueMappings->map.begin(); it != m.valueMappings->map.end(); ++it)
                    map.insert(it.key(), it.value());
                v.insert(QStringLiteral("map"), map);
                if (m.valueMappings->unusedValue)
                    v.insert(QStringLiteral("unusedValue"), *m.valueMappings->unusedValue);
                if (m.valueMappings->nonEmptyValue)
                    v.insert(QStringLiteral("nonEmptyValue"), *m.valueMappings->nonEmptyValue);
                if (m.valueMappings->emptyValue)
                    v.insert(QStringLiteral("emptyValue"), *m.valueMappings->emptyValue);
                p.insert(QStringLiteral("valueMappings"), v);
            }
            a.append(p);
        }
        o.insert(QStringLiteral("parameterMapping"), a);
    }
    return o;
}

QJsonObject internalOnlyToJson(const InternalOnly& internal)
{
    QJsonObject o;
    putList(o, "requiredProducts", internal.requiredProducts);
    putList(o, "requiredLicenses", internal.requiredLicenses);
    if (internal.helpTopic)
        o.insert(QStringLiteral("helpTopic"), *internal.helpTopic);
    // Tests whether the flag is set, not its value, so an explicit false is written.
    if (internal.hiddenInGallery)
        o.insert(QStringLiteral("hiddenInGallery"), *internal.hiddenInGallery);
    putList(o, "obsoleteParameters", internal.obsoleteParameters);
    // Aliases that are set but empty give {}, and an alias with an empty list gives []; neither is
    // dropped as putList would do.
    if (internal.parameterAliases) {
        QJsonObject aliases;
        for (auto it = internal.parameterAliases->begin(); it != internal.parameterAliases->end(); ++it)
            aliases.insert(it.key(), QJsonArray::fromStringList(it.value()));
        o.insert(QStringLiteral("parameterAliases"), aliases);
    }
    return o;
}

// A fixed type is written as its word. A dynamic one is first converted to a property of int, so
// there the enum's numeric values are handed on, and renumbering the enum would change the output.
QJsonValue dataProcessingToJson(const TransformerVersion::DataProcessing& type)
{
    using DPT = TransformerVersion::DataProcessingType;
    if (const auto* fixed = std::get_if<DPT>(&type))
        return TransformerVersion::dataProcessingTypeWord(*fixed);
    const auto& dynamic = std::get<TransformerVersion::DynamicDataProcessingType>(type);
    return ui::param::def::json::dynamicPropertyToJson(
        detail::convertProperty<int>(dynamic, [](DPT t) { return int(t); }));
}

} // namespace

QJsonObject toJsonObject(const InputPort& port)
{
    QJsonObject o;
    putBasePort(o, port);
    if (port.optional_)
        o.insert(QStringLiteral("optional"), *port.optional_);
    // Merged last, so the helper receives the object with its known keys already in place.
    return detail::withUnknownKeys(o, port.unknownKeys);
}

QJsonObject toJsonObject(const OutputPort& port)
{
    QJsonObject o;
    putBasePort(o, port);
    // Being set is what counts: a set but empty list writes [], an unset one writes nothing. The
    // same holds for preservesGeometry, whereas attributesAdded and the geometry lists are plain
    // vectors and vanish when empty. An entry with no member set becomes {}, keeping its place in
    // the array.
    if (port.preserveAttributes) {
        QJsonArray a;
        for (const auto& entry : *port.preserveAttributes) {
            QJsonObject e;
            if (entry.inputPorts_)
                e.insert(QStringLiteral("inputPorts"), QJsonArray::fromStringList(*entry.inputPorts_));
            if (entry.prefix_)
                e.insert(QStringLiteral("prefix"), *entry.prefix_);
            putCondition(e, "condition", entry.condition);
            if (entry.attributeNames_)
                e.insert(QStringLiteral("attributeNames"), listOrParameter(*entry.attributeNames_));
            a.append(e);
        }
        o.insert(QStringLiteral("preserveAttributes"), a);
    }
    if (!port.attributesAdded.empty()) {
        QJsonArray a;
        for (const auto& attribute : port.attributesAdded) {
            // The type name is lowercased for the file. Width and decimals are tested for being
            // set, so a 0 is written.
            QJsonObject e{{QStringLiteral("name"), textOrParameter(attribute.name)},
                          {QStringLiteral("type"), attrTypeName(attribute.type).toLower()}};
            if (attribute.width)
                e.insert(QStringLiteral("width"), *attribute.width);
            if (attribute.decimals)
                e.insert(QStringLiteral("decimal"), *attribute.decimals);
            putCondition(e, "condition", attribute.condition);
            a.append(e);
        }
        o.insert(QStringLiteral("attributesAdded"), a);
    }
    if (port.preservesGeometry) {
        QJsonArray a;
        for (const auto& entry : *port.preservesGeometry) {
            QJsonObject e;
            if (entry.inputPorts_)
                e.insert(QStringLiteral("inputPorts"), QJsonArray::fromStringList(*entry.inputPorts_));
            putCondition(e, "condition", entry.condition);
            a.append(e);
        }
        o.insert(QStringLiteral("preservesGeometry"), a);
    }
    if (!port.geometryAdded.empty())
        o.insert(QStringLiteral("geometryAdded"), geometriesToJson(port.geometryAdded));
    if (!port.geometryRemoved.empty())
        o.insert(QStringLiteral("geometryRemoved"), geometriesToJson(port.geometryRemoved));
    return detail::withUnknownKeys(o, port.unknownKeys);
}

// "name" and "categories" are written in every case, the categories as [] when there are none; the
// remaining keys depend on content.
QJsonObject toJsonObject(const TransformerInfo& info)
{
    QJsonObject o{{QStringLiteral("name"), info.name},
                  {QStringLiteral("categories"), QJsonArray::fromStringList(info.categories)}};
    putList(o, "historicalNames", info.historicalNames);
    putList(o, "keywords", info.keywords);
    putList(o, "comments", info.comments);
    if (info.decorationName)
        o.insert(QStringLiteral("decorationName"), *info.decorationName);
    if (info.deprecated)
        o.insert(QStringLiteral("deprecated"), *info.deprecated);
    return detail::withUnknownKeys(o, info.unknownKeys);
}

QJsonObject toJsonObject(const TransformerVersion& version)
{
    QJsonObject o{{QStringLiteral("version"), version.number},
                  {QStringLiteral("changeLog"), QJsonArray::fromStringList(version.changeLog)}};
    putList(o, "comments", version.comments);
    putList(o, "executionInstructions", version.executionInstructions);
    o.insert(QStringLiteral("form"), ui::param::def::json::formToJson(version.form));
    if (version.upgradeWarning)
        o.insert(QStringLiteral("upgradeWarning"), *version.upgradeWarning);
    // The cast makes this a JSON number whatever the member's own type.
    if (version.featureHolding)
        o.insert(QStringLiteral("featureHolding"), int(*version.featureHolding));
    // Both port keys are written even for a version without ports, as [].
    toStream(QStringLiteral("inputPorts"), version.inputPorts, o);
    toStream(QStringLiteral("outputPorts"), version.outputPorts, o);
    if (version.upgradeProperties)
        o.insert(QStringLiteral("upgradeProperties"), upgradeToJson(*version.upgradeProperties));
    if (version.internalOnly)
        o.insert(QStringLiteral("internalOnly"), internalOnlyToJson(*version.internalOnly));
    if (version.dataProcessingType)
        o.insert(QStringLiteral("dataProcessingType"), dataProcessingToJson(*version.dataProcessingType));
    return detail::withUnknownKeys(o, version.unknownKeys);
}

QJsonObject toJsonObject(const Transformer& transformer, std::optional<int> minimumBuild)
{
    QJsonObject o{{QStringLiteral("info"), toJsonObject(transformer.info)}};
    QJsonArray versions;
    for (const TransformerVersion& version : transformer.versions)
        versions.append(toJsonObject(version));
    o.insert(QStringLiteral("versions"), versions);
    // The argument wins over the stored build: with 200 passed and 100 stored, 200 is written;
    // with none passed, 100; with neither, the key is not inserted here. A passed 0 counts as set
    // and also wins. The transformer itself is not changed.
    const std::optional<int> build = minimumBuild ? minimumBuild : transformer.minimumBuild;
    if (build)
        o.insert(QStringLiteral("minimumBuild"), *build);
    return detail::withUnknownKeys(o, transformer.unknownKeys);
}

// Keeps the order of the ports and replaces a value already stored under key.
void toStream(const QString& key, const std::vector<InputPort>& ports, QJsonObject& object)
{
    QJsonArray a;
    for (const InputPort& port : ports)
        a.append(toJsonObject(port));
    object.insert(key, a);
}

void toStream(const QString& key, const std::vector<OutputPort>& ports, QJsonObject& object)
{
    QJsonArray a;
    for (const OutputPort& port : ports)
        a.append(toJsonObject(port));
    object.insert(key, a);
}

// The complete text is held in memory before any of it reaches a file.
QByteArray toStream(const Transformer& transformer, std::optional<int> minimumBuild)
{
    return JsonTextWriter::indented(toJsonObject(transformer, minimumBuild));
}

// Returns false on failure and, if error is not null, sets it to the path and the reason; on
// success error is left untouched.
bool writeZqxjFile(const QString& path, const Transformer& transformer, std::optional<int> minimumBuild, QString* error)
{
    QString reason;
    if (vxk::AtomicFile::writeFile(path, toStream(transformer, minimumBuild), &reason))
        return true;
    // Both texts go into one arg call, which substitutes them together. With chained calls, a path
    // such as a%2.zqxj would have its own %2 replaced by the reason.
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

} // namespace ui::xform::def
