/*
 * Turns a transformer definition file into catalogue records, from JSON through readJson or from a
 * parsed ZQX file through fromZqx. Both first fill one Info that the versions share, then make a
 * TransformerDefinition per version and let buildForm derive the parameter form, types and
 * defaults from the definition lines. Problems go into the caller's error list with a line where
 * one can be found, and a version with problems is left out while the others are kept. In readJson
 * the order inside a version matters: ports and the form have to exist before the upgrade mappings
 * are read, because these are checked against them. Both results are sorted with the highest
 * version number first.
 */
#include "transformerdefinitionreader.h"

#include "cataloguejsonfile.h"

#include <params/formbuilder.h>
#include <uicore/textutil.h>
#include <xformdef/zqxfile.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Keys accepted in the "info" object. A key that readJson starts to read has to be added here too:
// an unlisted key counts as a problem of the info part, and any such problem makes readJson return
// no versions at all.
const QSet<QString> kInfoKeys{QStringLiteral("name"),
                              QStringLiteral("displayName"),
                              QStringLiteral("categories"),
                              QStringLiteral("aliases"),
                              QStringLiteral("keywords"),
                              QStringLiteral("description"),
                              QStringLiteral("helpContexts"),
                              QStringLiteral("visible"),
                              QStringLiteral("deprecated"),
                              QStringLiteral("guid"),
                              QStringLiteral("requiredPrograms"),
                              QStringLiteral("editSupported"),
                              QStringLiteral("slowLoad"),
                              QStringLiteral("nonQueryView"),
                              QStringLiteral("dataViewing"),
                              QStringLiteral("usageStatsName"),
                              QStringLiteral("pythonCompatibilityApplies"),
                              QStringLiteral("tooltip"),
                              QStringLiteral("tooltipAdjustments"),
                              QStringLiteral("parameterHelp")};

// Keys accepted in an entry of "versions". An unlisted key costs just the version that carries it,
// since readJson compares the problem count before and after each entry.
const QSet<QString> kVersionKeys{QStringLiteral("version"),
                                 QStringLiteral("changeLog"),
                                 QStringLiteral("upgradeWarning"),
                                 QStringLiteral("inputPorts"),
                                 QStringLiteral("outputPorts"),
                                 QStringLiteral("parameters"),
                                 QStringLiteral("publishOnInsert"),
                                 QStringLiteral("dataProcessingType"),
                                 QStringLiteral("pythonCompatibility"),
                                 QStringLiteral("quarnisCompatibility"),
                                 QStringLiteral("upgradeProperties"),
                                 QStringLiteral("openFolder")};

// Shared by input and output ports, so a key that suits one direction alone passes this check;
// readPorts then refuses it by direction, such as "viewable" on an input or "optional" on an
// output.
const QSet<QString> kPortKeys{QStringLiteral("name"),      QStringLiteral("displayName"), QStringLiteral("optional"),
                              QStringLiteral("aliases"),   QStringLiteral("viewable"),    QStringLiteral("inspection"),
                              QStringLiteral("openFolder"), QStringLiteral("connectedParameter")};

// The name rule for JSON definitions: an ASCII letter first, then ASCII letters, digits,
// underscores or dots. "Tester_2" passes, while "2Tester", "My Tester" and an empty name do not.
// ZQX files follow the wider rule of isValidZqxName.
bool validName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_.]*$"));
    return pattern.match(name).hasMatch();
}

// Collects problems of one file, placing each on a line.
class DefinitionProblems
{
public:
    // Keeps references to the file and the error list, so both have to outlive this object;
    // readJson holds it as a local for the length of one read.
    DefinitionProblems(const CatalogueJsonFile& file, QList<CatalogueReadError>& errors) : file_(file), errors_(errors)
    { }
    // Problems added before this call carry an empty transformer name, as the unknown top-level
    // keys in readJson do.
    void setName(const QString& name) { name_ = name; }
    void add(int line, const QString& message)
    {
        errors_.append(CatalogueReadError{file_.path(), name_, line, {message}});
        ++count_;
    }
    // Counts the problems added through this object, not the size of the shared list, which the
    // caller may hand over already filled. Callers note the count before a step and compare it
    // afterwards to learn whether that step failed.
    int count() const { return count_; }
    const CatalogueJsonFile& file() const { return file_; }

private:
    const CatalogueJsonFile& file_;
    QList<CatalogueReadError>& errors_;
    QString name_;
    int count_ = 0;
};

// Reads an optional list of texts. An absent or null value gives an empty list without a problem;
// a value of the wrong shape gives an empty list and one problem, so the caller has to look at the
// problem count to tell the two apart. With allowSingle, "abc" is read as the list holding just
// "abc".
QStringList textList(const QJsonValue& value, const QString& key, int line, DefinitionProblems& problems,
                     bool allowSingle = false)
{
    if (value.isUndefined() || value.isNull())
        return {};
    if (allowSingle && value.isString())
        return {value.toString()};
    const std::optional<QStringList> list = CatalogueJsonFile::textList(value);
    if (!list) {
        problems.add(line, QStringLiteral("'%1' must be a list of texts").arg(key));
        return {};
    }
    return *list;
}

// Reads an optional object whose values are texts. Unlike in textList, a null value is reported
// here, since only an undefined one counts as absent.
QHash<QString, QString> textMap(const QJsonValue& value, const QString& key, int line, DefinitionProblems& problems)
{
    QHash<QString, QString> out;
    if (value.isUndefined())
        return out;
    if (!value.isObject()) {
        problems.add(line, QStringLiteral("'%1' must be an object of texts").arg(key));
        return out;
    }
    const QJsonObject o = value.toObject();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        if (!it.value().isString()) {
            problems.add(line, QStringLiteral("'%1' must be an object of texts").arg(key));
            // One wrong value discards the entries read so far, so a caller gets the whole map or
            // an empty one, and at most one problem per map.
            return {};
        }
        out.insert(it.key(), it.value().toString());
    }
    return out;
}

// Reads one list of ports into the version record and the catalogue's extras.
template <typename PortType>
void readPorts(const QJsonValue& value, bool input, int from, DefinitionProblems& problems,
               std::vector<PortType>& ports, QHash<QString, TransformerDefinition::PortExtras>& extras)
{
    const QString key = input ? QStringLiteral("inputPorts") : QStringLiteral("outputPorts");
    // Position for problems that concern the list as a whole. Where it serves as the start of a
    // further search it is raised to at least 1, because a key that is not found has no valid
    // line.
    const int keyLine = problems.file().lineOfKey(key, from);
    if (value.isUndefined())
        return;
    if (!value.isArray()) {
        problems.add(keyLine, QStringLiteral("'%1' must be a list").arg(key));
        return;
    }
    QSet<QString> names;
    // A port is written either as a plain name or as an object: "INPUT" means the same as an
    // object with just the name "INPUT". Problems with an object's keys do not end the reading of
    // that port, so several can be reported at once; the version is then dropped by readJson
    // because the problem count has grown.
    for (const QJsonValue& item : value.toArray()) {
        PortType port;
        TransformerDefinition::PortExtras extra;
        if (item.isString()) {
            port.name = item.toString();
        } else if (item.isObject()) {
            const QJsonObject o = item.toObject();
            port.name = o.value(QStringLiteral("name")).toString();
            const int line = problems.file().lineOfString(port.name, qMax(1, keyLine));
            for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
                if (!kPortKeys.contains(it.key()))
                    problems.add(line, QStringLiteral("Unknown port key '%1'").arg(it.key()));
            }
            if (o.contains(QStringLiteral("displayName")))
                port.set_displayName(o.value(QStringLiteral("displayName")).toString());
            const bool optional = o.value(QStringLiteral("optional")).toBool(false);
            // The setter is compiled for InputPort alone, so the output port type does not need
            // one. An output port marked optional is reported further down instead.
            if constexpr (std::is_same_v<PortType, ui::xform::def::InputPort>) {
                if (optional)
                    port.set_optional(true);
            }
            extra.aliases = textList(o.value(QStringLiteral("aliases")), QStringLiteral("aliases"), line, problems);
            extra.viewable = o.value(QStringLiteral("viewable")).toBool(false);
            extra.connectedParameter = o.value(QStringLiteral("connectedParameter")).toString();
            if (!input && !extra.connectedParameter.isEmpty())
                problems.add(line, QStringLiteral("Output port '%1' cannot have a connected parameter").arg(port.name));
            extra.inspection =
                textMap(o.value(QStringLiteral("inspection")), QStringLiteral("inspection"), line, problems);
            extra.openFolder =
                textMap(o.value(QStringLiteral("openFolder")), QStringLiteral("openFolder"), line, problems);
            if (input && (extra.viewable || !extra.inspection.isEmpty() || !extra.openFolder.isEmpty()))
                problems.add(line, QStringLiteral("Input port '%1' cannot offer data viewing").arg(port.name));
            if (!input && optional)
                problems.add(line, QStringLiteral("Output port '%1' cannot be optional").arg(port.name));
        } else {
            problems.add(keyLine, QStringLiteral("A port must be a name or an object"));
            continue;
        }
        if (port.name.isEmpty()) {
            problems.add(keyLine, QStringLiteral("A port has no name"));
            continue;
        }
        // Port names have to be unique within one direction, because the extras are stored by name
        // and a second entry would overwrite the first. The same name may appear once among the
        // inputs and once among the outputs, as each call has its own set.
        if (names.contains(port.name)) {
            problems.add(problems.file().lineOfString(port.name, qMax(1, keyLine)),
                         QStringLiteral("Port '%1' is listed twice").arg(port.name));
            continue;
        }
        names.insert(port.name);
        // Ports that say nothing beyond the version record get no entry;
        // TransformerDefinition::portExtras answers with an empty record for them, which keeps the
        // hashes small.
        if (!extra.aliases.isEmpty() || extra.viewable || !extra.inspection.isEmpty() || !extra.openFolder.isEmpty()
            || !extra.connectedParameter.isEmpty())
            extras.insert(port.name, extra);
        ports.push_back(port);
    }
}

// Reads how settings of this version are carried to a newer one. It needs def with its ports and
// types already filled, as names are looked up there; called earlier, it would report port
// mappings as unknown and take parameter names for constants. Without the key the result is empty
// and no problem is added.
std::optional<ui::xform::def::UpgradeProperties> readUpgrade(const QJsonValue& value, const TransformerDefinition& def,
                                                             int from, DefinitionProblems& problems)
{
    if (value.isUndefined())
        return std::nullopt;
    const int line = problems.file().lineOfKey(QStringLiteral("upgradeProperties"), from);
    if (!value.isObject()) {
        problems.add(line, QStringLiteral("'upgradeProperties' must be an object"));
        return std::nullopt;
    }
    const QJsonObject o = value.toObject();
    using ui::xform::def::UpgradeProperties;
    UpgradeProperties upgrade;
    if (o.contains(QStringLiteral("replacedBy"))) {
        const QJsonObject r = o.value(QStringLiteral("replacedBy")).toObject();
        const QString name = r.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            problems.add(line, QStringLiteral("'replacedBy' has no name"));
        // Stays unset when the file names a replacement without a version, which keeps "no version
        // given" apart from a version of 0.
        std::optional<int> version;
        if (r.contains(QStringLiteral("version")))
            version = r.value(QStringLiteral("version")).toInt();
        upgrade.replacedBy = UpgradeProperties::ReplacedBy{name, version};
    }
    for (const QJsonValue& item : o.value(QStringLiteral("portMapping")).toArray()) {
        const QJsonObject m = item.toObject();
        // 0 is an input port, which is also the default, and 1 an output port.
        const int direction = m.value(QStringLiteral("direction")).toInt(0);
        // The direction is clamped so that the enum gets one of its two values even for a wrong
        // number. The check below uses the unclamped number: a 2 becomes 1 in the mapping, yet is
        // still refused as malformed.
        UpgradeProperties::PortMapping mapping{m.value(QStringLiteral("portName")).toString(),
                                               m.value(QStringLiteral("newName")).toString(),
                                               UpgradeProperties::PortMapping::Direction(qBound(0, direction, 1))};
        const int mappingLine = problems.file().lineOfString(mapping.portName, qMax(1, line));
        // portName is the name in this version and has to exist here. newName belongs to another
        // version, so it is merely required not to be empty.
        const bool known =
            direction == 0 ? def.inputPort(mapping.portName) != nullptr : def.outputPort(mapping.portName) != nullptr;
        if (mapping.newName.isEmpty() || (direction != 0 && direction != 1))
            problems.add(mappingLine, QStringLiteral("Malformed port mapping of '%1'").arg(mapping.portName));
        else if (!known)
            problems.add(mappingLine, QStringLiteral("Port mapping names unknown port '%1'").arg(mapping.portName));
        else
            upgrade.portMappings.append(mapping);
    }
    for (const QJsonValue& item : o.value(QStringLiteral("parameterMapping")).toArray()) {
        const QJsonObject m = item.toObject();
        UpgradeProperties::ParameterMapping mapping;
        mapping.newName = m.value(QStringLiteral("newName")).toString();
        // A text naming a parameter of this version takes that parameter's value; any other is a constant.
        const QString newValue = m.value(QStringLiteral("newValue")).toString();
        // If this version has a parameter MODE, the text "MODE" refers to that parameter's value;
        // if it has none, the same text is the constant "MODE". The types come from buildForm,
        // which therefore has to run first.
        mapping.newValue = def.types.contains(newValue) ? ui::param::def::makeParameterReference<QString>(newValue)
                                                        : ui::param::def::makeConstant<QString>(newValue);
        if (m.contains(QStringLiteral("valueMappings"))) {
            const QJsonObject vm = m.value(QStringLiteral("valueMappings")).toObject();
            UpgradeProperties::ValueMappings values;
            const QJsonObject map = vm.value(QStringLiteral("map")).toObject();
            for (auto it = map.constBegin(); it != map.constEnd(); ++it)
                values.map.insert(it.key(), it.value().toString());
            // The three special values are set only when their key is present, so that an empty
            // text given in the file stays different from a value not given.
            if (vm.contains(QStringLiteral("unusedValue")))
                values.unusedValue = vm.value(QStringLiteral("unusedValue")).toString();
            if (vm.contains(QStringLiteral("nonEmptyValue")))
                values.nonEmptyValue = vm.value(QStringLiteral("nonEmptyValue")).toString();
            if (vm.contains(QStringLiteral("emptyValue")))
                values.emptyValue = vm.value(QStringLiteral("emptyValue")).toString();
            mapping.valueMappings = values;
        }
        if (m.contains(QStringLiteral("rows"))) {
            const QJsonObject r = m.value(QStringLiteral("rows")).toObject();
            // A row form builds text from the fields of a row, with %1 standing for the first
            // field.
            UpgradeProperties::Rows rows{r.value(QStringLiteral("fields")).toInt(0), r.value(QStringLiteral("form")).toString()};
            static const QRegularExpression placeholder(QStringLiteral("%(\\d+)"));
            // There has to be at least one field and a form, and each placeholder has to name an
            // existing field. With 2 fields, "%2,%1" is valid, while "%3" fails as 3 > 2 and "%0"
            // fails as 0 < 1. The loop ends at the first bad placeholder.
            bool valid = rows.fields >= 1 && !rows.form.isEmpty();
            for (auto it = placeholder.globalMatch(rows.form); valid && it.hasNext();) {
                const int n = it.next().captured(1).toInt();
                valid = n >= 1 && n <= rows.fields;
            }
            if (valid)
                mapping.rows = rows;
            else
                problems.add(problems.file().lineOfKey(QStringLiteral("rows"), qMax(1, line)),
                             QStringLiteral("The rows of the mapping to '%1' need a number of fields and a form whose "
                                            "%1, %2 ... name fields of a row")
                                 .arg(mapping.newName));
        }
        if (mapping.newName.isEmpty())
            problems.add(problems.file().lineOfKey(QStringLiteral("parameterMapping"), qMax(1, line)),
                         QStringLiteral("A parameter mapping has no newName"));
        else
            upgrade.parameterMappings.append(mapping);
    }
    return upgrade;
}

} // namespace

// Fills form, types, defaults and parameterNames from definitionLines, which the caller has to set
// first. Returns pairs of a line index, counted from 0, and a message. The fields are filled even
// when there are problems, so a caller has to check the result before it keeps the definition;
// both readers drop the version in that case.
QList<QPair<int, QString>> TransformerDefinitionReader::buildForm(TransformerDefinition& definition)
{
    QList<QPair<int, QString>> problems;
    ui::param::def::guitype::FormBuilder builder;
    builder.add(definition.definitionLines);
    definition.form = builder.buildForm();
    for (const auto& error : builder.errors())
        problems.append({error.line - 1, error.reason});
    definition.types = builder.types();
    definition.defaults = builder.defaultValues();
    definition.parameterNames = definition.form.parameterNames(ui::param::def::Form::NameFlag::ValueParameters);
    // Runs after types is filled, since a default is checked against the parameters found there.
    // Lines that are not default lines give no result from fromLine and are passed over.
    for (int i = 0; i < definition.definitionLines.size(); ++i) {
        const QString& line = definition.definitionLines.at(i);
        if (const auto def = ui::param::def::guitype::DefaultLine::fromLine(line)) {
            // A default of the transformer's own macros (NAME_WORKSPACE_NAME, ...) needs no parameter.
            if (!def->macro && !definition.types.contains(def->name))
                problems.append({i, QStringLiteral("Default value for unknown parameter '%1'").arg(def->name)});
        }
    }
    return problems;
}

// Reads in stages. A missing info object or a bad name ends the read at once; other info problems
// are gathered and end it before the versions; after that a problem costs just the version it is
// in. An empty result therefore goes with at least one reported problem.
TransformerDefinitionReader::Definitions
TransformerDefinitionReader::readJson(const CatalogueJsonFile& file, bool remote, QList<CatalogueReadError>& errors)
{
    Definitions result;
    DefinitionProblems problems(file, errors);
    // A document whose root is not an object gives an empty object here, so it ends with the
    // message about the missing 'info'.
    const QJsonObject root = file.document().object();
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        if (it.key() != QLatin1String("info") && it.key() != QLatin1String("versions"))
            problems.add(file.lineOfKey(it.key()), QStringLiteral("Unknown key '%1'").arg(it.key()));
    }
    const QJsonObject infoObject = root.value(QStringLiteral("info")).toObject();
    auto info = std::make_shared<TransformerDefinition::Info>();
    info->name = infoObject.value(QStringLiteral("name")).toString();
    problems.setName(info->name);
    const int nameLine = file.lineOfKey(QStringLiteral("name"));
    // Tested before the name, because an info value of another type was read as an empty object
    // above and would otherwise be reported as a missing name.
    if (!root.value(QStringLiteral("info")).isObject()) {
        problems.add(1, QStringLiteral("The definition has no 'info' object"));
        return result;
    }
    if (info->name.isEmpty()) {
        problems.add(nameLine > 0 ? nameLine : file.lineOfKey(QStringLiteral("info")),
                     QStringLiteral("The transformer has no name"));
        return result;
    }
    if (!validName(info->name)) {
        problems.add(nameLine, QStringLiteral("Invalid transformer name '%1'").arg(info->name));
        return result;
    }
    // Taken after the top-level keys were checked: an unknown key beside "info" and "versions" is
    // reported but does not stop the read, while a problem from here on does.
    const int infoProblems = problems.count();
    for (auto it = infoObject.constBegin(); it != infoObject.constEnd(); ++it) {
        if (!kInfoKeys.contains(it.key()))
            problems.add(file.lineOfKey(it.key()), QStringLiteral("Unknown info key '%1'").arg(it.key()));
    }
    auto lineOf = [&](const QString& key) { return file.lineOfKey(key); };
    info->displayName = infoObject.value(QStringLiteral("displayName")).toString(info->name);
    info->categories = textList(infoObject.value(QStringLiteral("categories")), QStringLiteral("categories"),
                                lineOf(QStringLiteral("categories")), problems);
    info->historicalNames = textList(infoObject.value(QStringLiteral("aliases")), QStringLiteral("aliases"),
                                     lineOf(QStringLiteral("aliases")), problems);
    info->keywords = textList(infoObject.value(QStringLiteral("keywords")), QStringLiteral("keywords"),
                              lineOf(QStringLiteral("keywords")), problems);
    info->description = textList(infoObject.value(QStringLiteral("description")), QStringLiteral("description"),
                                 lineOf(QStringLiteral("description")), problems, true);
    for (const QJsonValue& item : infoObject.value(QStringLiteral("helpContexts")).toArray()) {
        const QJsonArray pair = item.toArray();
        if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
            problems.add(lineOf(QStringLiteral("helpContexts")),
                         QStringLiteral("A help context must be a pair of texts"));
        else
            info->helpContexts.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    // Without contexts in the file the transformer gets a default one made from its name: for
    // "Tester" the keyword is "zqx_Tester" and the title "Tester".
    if (info->helpContexts.isEmpty())
        info->helpContexts.append({QStringLiteral("zqx_") + info->name, info->name});
    if (infoObject.contains(QStringLiteral("deprecated")))
        info->deprecated = infoObject.value(QStringLiteral("deprecated")).toBool(false);
    // A deprecated transformer is hidden unless the file says otherwise, so "deprecated" has to be
    // read before this line. An explicit "visible": true shows it all the same.
    info->visible = infoObject.value(QStringLiteral("visible")).toBool(!info->isDeprecated());
    info->guid = infoObject.value(QStringLiteral("guid")).toString();
    info->remote = remote;
    info->requiredPrograms =
        textList(infoObject.value(QStringLiteral("requiredPrograms")), QStringLiteral("requiredPrograms"),
                 lineOf(QStringLiteral("requiredPrograms")), problems);
    info->editSupported = infoObject.value(QStringLiteral("editSupported")).toBool(true);
    info->slowLoad = infoObject.value(QStringLiteral("slowLoad")).toBool(false);
    info->nonQueryView = infoObject.value(QStringLiteral("nonQueryView")).toBool(false);
    // The accepted numbers are those of TransformerCfg::DataViewing, which receives this value
    // unconverted through dataViewingKind; a new kind there needs a wider range here.
    info->dataViewing = infoObject.value(QStringLiteral("dataViewing")).toInt(0);
    if (info->dataViewing < 0 || info->dataViewing > 3)
        problems.add(lineOf(QStringLiteral("dataViewing")), QStringLiteral("'dataViewing' must be 0 to 3"));
    info->usageStatsName = infoObject.value(QStringLiteral("usageStatsName")).toString(info->name);
    info->pythonApplies = infoObject.value(QStringLiteral("pythonCompatibilityApplies")).toBool(false);
    info->tooltipLines = textList(infoObject.value(QStringLiteral("tooltip")), QStringLiteral("tooltip"),
                                  lineOf(QStringLiteral("tooltip")), problems, true);
    if (const QJsonValue adjust = infoObject.value(QStringLiteral("tooltipAdjustments")); !adjust.isUndefined()) {
        // A value that is not an object is read as an empty one, so the lines below find nothing,
        // and the problem added here stops the read later.
        const QJsonObject o = adjust.toObject();
        if (!adjust.isObject())
            problems.add(lineOf(QStringLiteral("tooltipAdjustments")),
                         QStringLiteral("'tooltipAdjustments' must be an object"));
        const QJsonObject values = o.value(QStringLiteral("values")).toObject();
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            info->tooltipValues.insert(it.key(), it.value().toString());
        info->tooltipOmitted = textList(o.value(QStringLiteral("omit")), QStringLiteral("tooltipAdjustments.omit"),
                                        lineOf(QStringLiteral("tooltipAdjustments")), problems);
        info->tooltipExtra = o.value(QStringLiteral("extra")).toString();
    }
    // Only the type of each help text is checked here. Whether its parameter exists can be told
    // once the versions have been read, so that check stands near the end of this method.
    if (const QJsonValue help = infoObject.value(QStringLiteral("parameterHelp")); !help.isUndefined()) {
        if (!help.isObject())
            problems.add(lineOf(QStringLiteral("parameterHelp")), QStringLiteral("'parameterHelp' must be an object"));
        const QJsonObject o = help.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            if (!it.value().isString())
                problems.add(lineOf(it.key()), QStringLiteral("The help of parameter '%1' must be a text").arg(it.key()));
            else
                info->parameterHelp.insert(it.key(), it.value().toString());
        }
    }
    info->file = file.path();
    info->definitionFile = file.path();
    // The versions share this Info, so a problem in it rejects them all. Waiting until here lets
    // one read report all problems of the info part together.
    if (problems.count() != infoProblems)
        return result;

    const QJsonValue versionsValue = root.value(QStringLiteral("versions"));
    if (!versionsValue.isArray() || versionsValue.toArray().isEmpty()) {
        problems.add(file.lineOfKey(QStringLiteral("versions")) > 0 ? file.lineOfKey(QStringLiteral("versions"))
                                                                    : nameLine,
                     QStringLiteral("The transformer has no versions"));
        return result;
    }
    // Numbers of the versions accepted so far. A number is added at the end of the loop, so an
    // entry that was refused does not make a later one with the same number a duplicate.
    QSet<int> numbers;
    // Lines are searched from here on, so that keys such as "inputPorts", which repeat in each
    // version, are found in the right one. It moves forward with each version found, as the loop
    // takes the versions in file order.
    int searchFrom = qMax(1, file.lineOfKey(QStringLiteral("versions")));
    for (const QJsonValue& versionValue : versionsValue.toArray()) {
        const QJsonObject v = versionValue.toObject();
        const int before = problems.count();
        const int number = v.value(QStringLiteral("version")).toInt(0);
        // For version 4 this looks for the text "version": 4 with a single space after the colon.
        // A file spaced in another way falls back to the next "version" key.
        int versionLine = file.lineOfText(QStringLiteral("\"version\": %1").arg(number), searchFrom);
        if (versionLine < 0)
            versionLine = file.lineOfKey(QStringLiteral("version"), searchFrom);
        if (versionLine > 0)
            searchFrom = versionLine;
        // A missing or non-numeric version was read as 0, so it is refused here together with
        // negative numbers.
        if (!versionValue.isObject() || number <= 0) {
            problems.add(versionLine, QStringLiteral("A version needs a positive 'version' number"));
            continue;
        }
        if (numbers.contains(number)) {
            problems.add(versionLine, QStringLiteral("Version %1 is defined twice").arg(number));
            continue;
        }
        for (auto it = v.constBegin(); it != v.constEnd(); ++it) {
            if (!kVersionKeys.contains(it.key()))
                problems.add(file.lineOfKey(it.key(), versionLine),
                             QStringLiteral("Unknown version key '%1'").arg(it.key()));
        }
        auto def = std::make_shared<TransformerDefinition>();
        // Every version points to the same Info, which is complete by now and read-only through
        // the definition's pointer.
        def->info = info;
        def->number = number;
        def->changeLog =
            textList(v.value(QStringLiteral("changeLog")), QStringLiteral("changeLog"), versionLine, problems, true);
        // Set only when the key is present, so that the record can tell an empty warning from
        // none.
        if (v.contains(QStringLiteral("upgradeWarning")))
            def->upgradeWarning = v.value(QStringLiteral("upgradeWarning")).toString();
        readPorts(v.value(QStringLiteral("inputPorts")), true, versionLine, problems, def->inputPorts,
                  def->inputExtras);
        readPorts(v.value(QStringLiteral("outputPorts")), false, versionLine, problems, def->outputPorts,
                  def->outputExtras);
        def->definitionLines =
            textList(v.value(QStringLiteral("parameters")), QStringLiteral("parameters"), versionLine, problems);
        // An absent type means "neither". An unknown word is reported, whereas fromZqx takes it as
        // Neither without a message.
        const QString dpt = v.value(QStringLiteral("dataProcessingType")).toString(QStringLiteral("neither"));
        if (const auto type = ui::xform::def::TransformerVersion::dataProcessingTypeFromWord(dpt))
            def->dataProcessingType = *type;
        else
            problems.add(file.lineOfString(dpt, versionLine),
                         QStringLiteral("Unknown data processing type '%1'").arg(dpt));
        def->pythonCompatibility = v.value(QStringLiteral("pythonCompatibility")).toString();
        def->quarnisCompatibility = v.value(QStringLiteral("quarnisCompatibility")).toString();
        def->openFolder =
            textMap(v.value(QStringLiteral("openFolder")), QStringLiteral("openFolder"), versionLine, problems);
        for (const auto& [index, message] : buildForm(*def)) {
            // value() gives an empty text for an index outside the list, where at() would not be
            // allowed; the problem is then placed on the version's own line.
            const QString& line = def->definitionLines.value(index);
            const int at = line.isEmpty() ? versionLine : file.lineOfString(line, qMax(1, versionLine));
            problems.add(at, QStringLiteral("%1: %2").arg(message, line));
        }
        // Parameters that become user parameters when the transformer is inserted.
        for (const QString& name : textList(v.value(QStringLiteral("publishOnInsert")), QStringLiteral("publishOnInsert"),
                                            versionLine, problems, true)) {
            // The mark is set on the form itself, which buildForm replaces, so this has to come
            // after it. It also has to happen here, while the definition can still be changed:
            // configurations get it as read-only.
            if (ui::param::def::Parameter* parameter = def->form.findParameterDefinition(name))
                parameter->setPublishOnInsert(true);
            else
                problems.add(file.lineOfString(name, qMax(1, versionLine)),
                             QStringLiteral("Unknown parameter to publish '%1'").arg(name));
        }
        // Comes last because the mappings are checked against the ports, the extras-free port
        // records and the types filled above.
        def->upgradeProperties = readUpgrade(v.value(QStringLiteral("upgradeProperties")), *def, versionLine, problems);
        // Of versions 3, 2 and 1 with a mistake in 2, the result holds 3 and 1. All problems of
        // the refused version have been reported by then.
        if (problems.count() != before)
            continue;
        numbers.insert(number);
        result.append(def);
    }
    // Help is given for parameters the transformer has (a typing mistake would leave a parameter without).
    QSet<QString> parameters;
    // Collects the parameters of all accepted versions, since the help belongs to the transformer
    // as a whole: a parameter that exists in just one of them may have help.
    for (const auto& def : std::as_const(result))
        for (const QString& name : def->parameterNames)
            parameters.insert(name);
    // Skipped when no version was accepted, as each help entry would then be reported as unknown
    // on top of the real cause. A problem found here is reported but does not take versions out of
    // the result.
    for (auto it = info->parameterHelp.cbegin(); it != info->parameterHelp.cend(); ++it)
        if (!result.isEmpty() && !parameters.contains(it.key()))
            problems.add(file.lineOfKey(it.key()), QStringLiteral("Help for the unknown parameter '%1'").arg(it.key()));
    // Highest number first, whatever the order in the file, so the first element is the newest
    // accepted version.
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a->number > b->number; });
    return result;
}

// Wider than validName: inner spaces and letters of other scripts are allowed, so "My Filter"
// passes. Refused are an empty name, outer white space, the directory names "." and "..", both
// path separators, and control or format characters, which do not show in a displayed name.
bool TransformerDefinitionReader::isValidZqxName(const QString& name)
{
    if (name.isEmpty() || name != name.trimmed() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format)
            return false;
    return true;
}

// Converts an already parsed ZQX file of a linked custom transformer. The header supplies the
// shared Info and also the Python and Quarnis requirements, which are therefore equal in all
// versions, whereas JSON gives them per version.
TransformerDefinitionReader::Definitions TransformerDefinitionReader::fromZqx(const ui::xform::def::ZqxFile& file,
                                                                              bool remote,
                                                                              QList<CatalogueReadError>& errors)
{
    Definitions result;
    const QString name = file.name();
    // Errors of the parser are passed on but do not end the read: the versions it did deliver are
    // still converted. A file without versions returns an empty result with no further message.
    for (const auto& error : file.errors)
        errors.append(CatalogueReadError{file.path, name, error.line, {error.message}});
    if (file.versions.isEmpty())
        return result;
    if (!isValidZqxName(name)) {
        errors.append(CatalogueReadError{file.path,
                                         name,
                                         file.versions.first().firstLine,
                                         {QStringLiteral("Invalid transformer name '%1'").arg(name)}});
        return result;
    }

    auto info = std::make_shared<TransformerDefinition::Info>();
    info->name = name;
    info->displayName = name;
    info->categories = ui::core::sdfStringToList(file.headerValue(QStringLiteral("CATEGORY")), ',');
    info->keywords = ui::core::sdfStringToList(file.headerValue(QStringLiteral("KEYWORDS")), ',');
    info->historicalNames = ui::core::sdfStringToList(file.headerValue(QStringLiteral("ALIASES")), ',');
    const QString description = file.headerValue(QStringLiteral("DESCRIPTION"));
    // Splitting an empty text would give a list with one empty line, so an absent description
    // leaves the list empty instead.
    if (!description.isEmpty())
        info->description = description.split(QLatin1Char('\n'));
    info->helpContexts.append({QStringLiteral("zqx_") + name, name});
    info->guid = file.headerValue(QStringLiteral("GUID"));
    // TransformerCfg::LinkedTransformer, written as a number because Info stores the kind as an
    // int. JSON definitions keep the default 0, a native transformer.
    info->kind = 3;
    info->remote = remote;
    info->pythonApplies = true;
    info->usageStatsName = name;
    info->file = file.path;
    info->definitionFile = file.path;
    // Keeps the header values under their tags, including those already read above. Should a tag
    // occur more than once, the last value stays.
    for (const auto& [tag, value] : file.header)
        info->properties.insert(tag, value);

    for (const auto& version : file.versions) {
        auto def = std::make_shared<TransformerDefinition>();
        def->info = info;
        def->number = version.number;
        def->changeLog = version.changeLog;
        if (!version.upgradeWarning.isEmpty())
            def->upgradeWarning = version.upgradeWarning;
        for (const QString& port : version.inputPorts) {
            ui::xform::def::InputPort p(port);
            // The optional inputs are a separate list of names in the ZQX version, so each port is
            // looked up in it; the order of inputPorts is kept.
            if (version.optionalInputPorts.contains(port))
                p.set_optional(true);
            def->inputPorts.push_back(p);
        }
        for (const QString& port : version.outputPorts)
            def->outputPorts.emplace_back(port);
        def->definitionLines = version.definitionLines;
        def->dataProcessingType =
            ui::xform::def::TransformerVersion::dataProcessingTypeFromWord(version.dataProcessingType)
                .value_or(ui::xform::def::TransformerVersion::DataProcessingType::Neither);
        def->pythonCompatibility = file.headerValue(QStringLiteral("PYTHON_COMPATIBILITY"));
        def->quarnisCompatibility = file.headerValue(QStringLiteral("QUARNIS_COMPATIBILITY"));
        // As in readJson, the definition lines have to be set first, and a version whose form has
        // problems is reported and left out while the loop goes on.
        const auto problems = buildForm(*def);
        if (!problems.isEmpty()) {
            for (const auto& [index, message] : problems) {
                const QString line = def->definitionLines.value(index);
                const int at = version.content.indexOf(line);
                errors.append(CatalogueReadError{file.path,
                                                 name,
                                                 at < 0 ? version.firstLine : version.firstLine + 1 + int(at),
                                                 {QStringLiteral("%1: %2").arg(message, line)}});
            }
            continue;
        }
        result.append(def);
    }
    // Newest first, the same order readJson returns, so callers can treat both results alike.
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a->number > b->number; });
    return result;
}
