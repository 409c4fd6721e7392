/*
 * Keeps one transformer's settings on top of a shared, read-only definition: values start as the
 * definition's defaults and are then edited, expanded, validated, shown in a form or carried to
 * another version. Names and values sit in two parallel lists that must change together, so that
 * the stored order survives. An upgrade takes a copy of the newer version from the TransformerMgr
 * singleton, passes the old values through the mappings of the versions between, and adopts the
 * result into the same object. The instance name is held as the identifier and, where the
 * definition has it, as a parameter too.
 */
#include "transformercfg.h"

#include "uicore/localizer.h"

#include "resourcedirectories.h"
#include "transformermgr.h"

#include <params/modelform.h>
#include <uicore/parsabletext.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A value that stands for something other than a literal: a parameter reference or a function.
bool isComputedValue(const QString& value)
{
    // An '@' counts wherever it stands, so a value such as a@b is taken as computed and validation
    // passes over it.
    return value.contains(QLatin1String("$(")) || value.contains(QLatin1Char('@'));
}

QString htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Applies one version's parameter mappings to a set of values of that version.
QHash<QString, QString> applyParameterMappings(const TransformerDefinition& from, const QHash<QString, QString>& values)
{
    // Values without a mapping pass through in this copy. The look-ups below read the untouched
    // input instead, so two mappings can swap A and B whatever their order.
    QHash<QString, QString> result = values;
    if (!from.upgradeProperties)
        return result;
    for (const auto& mapping : from.upgradeProperties->parameterMappings) {
        QString value;
        // A constant that happens to name one of the values (a macro of the version) is taken as
        // that value too.
        const QString source =
            mapping.newValue.index() == 0 ? std::get<0>(mapping.newValue) : std::get<1>(mapping.newValue);
        // Alternative 0 of newValue names a parameter, alternative 1 is a constant. With MODE =
        // Fast among the values, the constant MODE yields Fast, while a constant Slow that names
        // no value is written as it is.
        const bool isParameter = mapping.newValue.index() == 0 || values.contains(source);
        if (isParameter && values.contains(source)) {
            value = values.value(source);
            if (mapping.valueMappings) {
                const auto& vm = *mapping.valueMappings;
                // An exact entry wins over the two catch-alls, and a value that meets none of them
                // stays unchanged. With the entry Yes to 1 and a non-empty value of 0, Yes becomes
                // 1 and Maybe becomes 0.
                if (vm.map.contains(value))
                    value = vm.map.value(value);
                else if (value.isEmpty() && vm.emptyValue)
                    value = *vm.emptyValue;
                else if (!value.isEmpty() && vm.nonEmptyValue)
                    value = *vm.nonEmptyValue;
            }
            // A value that refers to a user parameter keeps the reference: the run gives its value.
            if (mapping.rows && !value.startsWith(QLatin1String("$(")))
                value = ui::xform::def::UpgradeProperties::ParameterMapping::rewriteRows(value, *mapping.rows);
        } else if (isParameter) {
            // The mapping names a parameter that the old values lack. The unused value stands in
            // for it, or else an empty text, which still overwrites anything stored under the new
            // name.
            value = mapping.valueMappings && mapping.valueMappings->unusedValue ? *mapping.valueMappings->unusedValue
                                                                                : QString();
        } else {
            value = source;
        }
        result.insert(mapping.newName, value);
    }
    // Old names remain in the result beside the new ones; takeOverSettings later picks out those
    // that the new definition has.
    return result;
}

// The definitions to pass through from an older version to a newer one of the same transformer,
// oldest first (the older one included, the newer one not).
QList<std::shared_ptr<const TransformerDefinition>> versionsBetween(const TransformerCfg& older,
                                                                    const TransformerCfg& newer)
{
    // A definition holds the mappings that lead away from its own version. Going from 2 to 5 with
    // 3 and 4 in the catalogue therefore gives the steps 2, 3, 4.
    QList<std::shared_ptr<const TransformerDefinition>> steps{older.sharedDefinition()};
    // Version numbers of two different transformers cannot be compared, so a replacement under
    // another name uses the older definition's mappings alone.
    if (older.getName() != newer.getName())
        return steps;
    const TransformerMgr& mgr = TransformerMgr::instance();
    QList<int> versions = mgr.getTransformerVersions(older.getName());
    // The steps are chained, each one reading the names that the step before it wrote, so they
    // must run in ascending order.
    std::sort(versions.begin(), versions.end());
    for (int v : versions) {
        if (v > older.getVersion() && v < newer.getVersion()) {
            if (const TransformerCfg* step = mgr.getTransformer(older.getName(), v))
                steps.append(step->sharedDefinition());
        }
    }
    return steps;
}

// The place of a name in a configuration's stored order, -1 when it is not there. Compared length
// first (a list's own look-up compares every text in full).
qsizetype placeIn(const QStringList& names, const QString& name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i) == name)
            return i;
    return -1;
}

// The name of the parameter that holds the instance name, made once (every configuration made asks).
const QString& transformerNameParameter()
{
    static const QString name = QString::fromLatin1(TransformerCfg::kTransformerNameParameter);
    return name;
}

} // namespace

TransformerCfg::TransformerCfg(std::shared_ptr<const TransformerDefinition> definition)
    : definition_(std::move(definition))
{
    // The methods below use the definition without a null check, so it has to be there from the
    // start. Q_ASSERT tests this in debug builds only.
    Q_ASSERT(definition_ && definition_->info);
    resetToDefaults();
}

// The copy shares the definition but has its own values and annotations; an open edit snapshot is
// copied along.
TransformerCfg::TransformerCfg(const TransformerCfg& other) = default;

TransformerCfg::~TransformerCfg() = default;

void TransformerCfg::updatePreservesAttributes(const QString& port,
                                               const ui::xform::def::OutputPort::PreservesAttributes& record)
{
    if (!port.isEmpty())
        preservedAttributes_.insert(port, record);
}

std::optional<ui::xform::def::OutputPort::PreservesAttributes> TransformerCfg::preservesAttributes(const QString& port) const
{
    const auto it = preservedAttributes_.constFind(port);
    if (it == preservedAttributes_.constEnd())
        return std::nullopt;
    return *it;
}

std::unique_ptr<TransformerCfg> TransformerCfg::clone() const
{
    return std::make_unique<TransformerCfg>(*this);
}

QStringList TransformerCfg::missingDependencies() const
{
    QStringList missing;
    for (const QString& program : info().requiredPrograms) {
        // A program counts as present when it is found on the PATH of the running process.
        if (QStandardPaths::findExecutable(program).isEmpty())
            missing.append(program);
    }
    return missing;
}

bool TransformerCfg::isDeletable() const
{
    if (!isLinked() || info().file.isEmpty())
        return false;
    const QString file = QFileInfo(info().file).absoluteFilePath();
    for (const QString& folder : ZYV_resourceDirectories(ResourceType::Transformer)) {
        // The closing slash makes the prefix end at a folder boundary: with the folder
        // /data/Transformers, a file in /data/TransformersOld does not match.
        const QString prefix = QDir(folder).absolutePath() + QLatin1Char('/');
        if (file.startsWith(prefix))
            return QFileInfo(file).isFile();
    }
    // A linked definition outside the user's folders, for instance one beside the workspace, is
    // not deletable.
    return false;
}

QString TransformerCfg::getNameForUsageStats() const
{
    // Non-native transformers that are not remote share this one label, so their own names are not
    // returned.
    if (transformerType() != NativeTransformer && !isRemote())
        return QStringLiteral("Custom User Transformer");
    return info().usageStatsName.isEmpty() ? info().name : info().usageStatsName;
}

QStringList TransformerCfg::getInputTags() const
{
    QStringList tags;
    for (const auto& port : definition_->inputPorts)
        tags.append(port.name);
    return tags;
}

QStringList TransformerCfg::getOutputTags() const
{
    QStringList tags;
    for (const auto& port : definition_->outputPorts)
        tags.append(port.name);
    return tags;
}

QHash<QString, QString> TransformerCfg::getInputTagDisplayNames() const
{
    QHash<QString, QString> names;
    for (const auto& port : definition_->inputPorts)
        names.insert(port.name, port.displayName().isEmpty() ? port.name : port.displayName());
    return names;
}

QStringList TransformerCfg::getOptionalInputTags() const
{
    QStringList tags;
    for (const auto& port : definition_->inputPorts) {
        if (port.optional())
            tags.append(port.name);
    }
    return tags;
}

QString TransformerCfg::portConnectedParameter(const QString& inputPort) const
{
    // The second argument of portExtras picks the side: true for input ports, false for output
    // ports.
    return definition_->portExtras(inputPort, true).connectedParameter;
}

QMultiHash<QString, QString> TransformerCfg::getInputTagAliases() const
{
    QMultiHash<QString, QString> aliases;
    for (const auto& port : definition_->inputPorts) {
        for (const QString& alias : definition_->portExtras(port.name, true).aliases)
            aliases.insert(port.name, alias);
    }
    return aliases;
}

// Follows each port of the older version through the steps and returns those that end up under
// other names. A port may split: with A to B in one step, then B to C and B to D in the next, A is
// returned with C and D.
QMap<QString, QStringList> TransformerCfg::renamedPorts(const TransformerCfg& older, bool input) const
{
    // Every old port starts as itself and follows each step's mappings.
    QMap<QString, QStringList> current;
    for (const QString& tag : input ? older.getInputTags() : older.getOutputTags())
        current.insert(tag, {tag});
    for (const auto& step : versionsBetween(older, *this)) {
        if (!step->upgradeProperties)
            continue;
        for (auto it = current.begin(); it != current.end(); ++it) {
            QStringList next;
            for (const QString& name : it.value()) {
                QStringList mapped;
                for (const auto& mapping : step->upgradeProperties->portMappings) {
                    // A mapping that gives no direction is taken as one for input ports.
                    const int direction =
                        int(mapping.direction.value_or(ui::xform::def::UpgradeProperties::PortMapping::Direction::In));
                    if (direction == (input ? 0 : 1) && mapping.portName == name)
                        mapped.append(mapping.newName);
                }
                // A name without a mapping in this step keeps its name and goes on to the next
                // step.
                next.append(mapped.isEmpty() ? QStringList{name} : mapped);
            }
            it.value() = next;
        }
    }
    QMap<QString, QStringList> renamed;
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        // A port that keeps its name but also gains a second one is listed, with both names. One
        // that was renamed and later renamed back is not.
        if (it.value() != QStringList{it.key()})
            renamed.insert(it.key(), it.value());
    }
    return renamed;
}

std::optional<ui::param::def::guitype::Type> TransformerCfg::parameterType(const QString& name) const
{
    const auto it = definition_->types.constFind(name);
    if (it == definition_->types.constEnd())
        return std::nullopt;
    return it.value();
}

// Replaces references by stored values, round by round. With A = $(B)/x and B = data, the text
// $(A) becomes $(B)/x in the first round and data/x in the second. Two parameters that refer to
// each other use up the 16 rounds and leave a reference in the text.
QString TransformerCfg::expand(const QString& text) const
{
    static const QRegularExpression reference(QStringLiteral("\\$\\(([A-Za-z0-9_]+)\\)"));
    QString result = text;
    // References may nest through other parameters; a bounded number of rounds stops cycles.
    for (int round = 0; round < 16 && result.contains(QLatin1String("$(")); ++round) {
        QString next;
        qsizetype last = 0;
        bool changed = false;
        auto it = reference.globalMatch(result);
        while (it.hasNext()) {
            const auto match = it.next();
            next += result.mid(last, match.capturedStart() - last);
            const QString name = match.captured(1);
            // A parameter that exists but is empty replaces its reference with nothing. An unknown
            // name keeps its reference as written.
            if (hasParameterValue(name)) {
                next += valueOf(name);
                changed = true;
            } else {
                next += match.captured(0);
            }
            last = match.capturedEnd();
        }
        next += result.mid(last);
        result = next;
        // What is left now are references to unknown names, which another round would leave just
        // the same.
        if (!changed)
            break;
    }
    return result;
}

QString TransformerCfg::getParameterValue(const QString& name, int unpackLevel) const
{
    QString value = valueOf(name);
    // Expansion comes before decoding, so text brought in by references is decoded together with
    // the rest.
    if (unpackLevel >= Expanded)
        value = expand(value);
    if (unpackLevel >= Decoded) {
        const auto type = parameterType(name);
        // A name without a type, such as a macro, comes back undecoded.
        if (type && type->valueIsEncoded())
            value = ui::core::zyvParsableTextDecode(value);
    }
    return value;
}

void TransformerCfg::setParameterValue(const QString& name, const QString& value, bool notify)
{
    Q_UNUSED(notify);
    putValue(name, value);
    // The identifier has to follow the parameter here, just as setIdentifier writes the parameter,
    // or the two copies of the instance name would drift apart.
    if (name == QLatin1String(kTransformerNameParameter))
        identifier_ = value;
}

// The plain write beneath the setters: a known name keeps its place in the order, a new one goes
// to the end. It leaves the identifier alone, so callers that may write the instance name have to
// bring the two into line themselves.
void TransformerCfg::putValue(const QString& name, const QString& value)
{
    const qsizetype i = placeIn(order_, name);
    if (i < 0) {
        order_.append(name);
        values_.append(value);
    } else {
        values_[i] = value;
    }
}

// An unknown name gives the same empty text as a parameter set to nothing; code that must tell
// them apart asks hasParameterValue.
QString TransformerCfg::valueOf(const QString& name) const
{
    const qsizetype i = placeIn(order_, name);
    return i < 0 ? QString() : values_.at(i);
}

// The hash drops the stored order, which does not matter for comparing values in endEdit or for
// mapping them in an upgrade.
QHash<QString, QString> TransformerCfg::getParameterValues() const
{
    QHash<QString, QString> values;
    values.reserve(order_.size());
    for (qsizetype i = 0; i < order_.size(); ++i)
        values.insert(order_.at(i), values_.at(i));
    return values;
}

void TransformerCfg::insertParameterValue(const QString& name, const QString& value, int index)
{
    // The old entry goes first, so the index counts places in the list without it: in A, B, C,
    // putting A at 1 gives B, A, C. An index out of range appends.
    removeParameterValue(name);
    if (index < 0 || index > order_.size())
        index = int(order_.size());
    order_.insert(index, name);
    values_.insert(index, value);
    if (name == QLatin1String(kTransformerNameParameter))
        identifier_ = value;
}

// Both lists lose the same place, which keeps them parallel. The identifier stays as it is, even
// when the instance name's parameter is removed.
void TransformerCfg::removeParameterValue(const QString& name)
{
    const qsizetype i = placeIn(order_, name);
    if (i >= 0) {
        order_.removeAt(i);
        values_.removeAt(i);
    }
}

void TransformerCfg::clearParameterValues()
{
    // The identifier is not cleared, which lets resetToDefaults write the instance name back
    // afterwards.
    values_.clear();
    order_.clear();
}

void TransformerCfg::reserveParameterValues(qsizetype count)
{
    // The count is what is about to be added, on top of the values already held.
    order_.reserve(order_.size() + count);
    values_.reserve(values_.size() + count);
}

void TransformerCfg::setIdentifier(const QString& identifier)
{
    identifier_ = identifier;
    // Definitions without this parameter are skipped, since putValue would otherwise add a value
    // that they do not know.
    if (definition_->types.contains(transformerNameParameter()))
        putValue(transformerNameParameter(), getIdentifier());
}

bool TransformerCfg::canPublishParameter(const QString& name) const
{
    // Names outside the form, such as macros, have a value but cannot be published.
    if (!hasParameterValue(name) || !definition_->parameterNames.contains(name))
        return false;
    // A value that is already a reference such as $(NAME) stays as it is.
    const QString value = getParameterValue(name);
    return !(value.startsWith(QLatin1String("$(")) && value.endsWith(QLatin1Char(')')));
}

bool TransformerCfg::isParameterSetToDefault(const QString& name) const
{
    // A name with neither a stored value nor a default compares empty with empty and counts as set
    // to its default.
    return valueOf(name) == definition_->defaults.value(name);
}

void TransformerCfg::resetToDefaults()
{
    clearParameterValues();
    for (const QString& name : definition_->parameterNames)
        putValue(name, definition_->defaults.value(name));
    // Defaults of names outside the form (macros) follow, in name order.
    QStringList extra;
    for (auto it = definition_->defaults.cbegin(); it != definition_->defaults.cend(); ++it)
        if (!hasParameterValue(it.key()))
            extra.append(it.key());
    // Sorting makes the stored order independent of how the defaults happen to be iterated.
    extra.sort();
    for (const QString& name : extra)
        putValue(name, definition_->defaults.value(name));
    // This comes last because the loops above may have put a default in the instance name's place;
    // a reset keeps the name.
    if (definition_->types.contains(transformerNameParameter()))
        putValue(transformerNameParameter(), getIdentifier());
}

// Gathers the problems of all parameters, one per line, instead of stopping at the first, and
// overwrites the argument even when there are none. It looks at stored values, so references are
// not expanded.
bool TransformerCfg::validateParameters(QString& problems) const
{
    using ui::param::def::guitype::Kind;
    QStringList found;
    for (const QString& name : definition_->parameterNames) {
        const auto type = parameterType(name);
        if (!type)
            continue;
        const QString value = valueOf(name);
        const Kind kind = type->info().kind;
        if (kind == Kind::Group || kind == Kind::Message || kind == Kind::Title)
            continue;
        // Empty values end here either way: the number test below would reject an optional
        // parameter left empty.
        if (value.isEmpty()) {
            if (!type->isOptional())
                found.append(QStringLiteral("Parameter '%1' requires a value").arg(name));
            continue;
        }
        if (isComputedValue(value))
            continue;
        const QString& typeWord = type->getType();
        // Types whose word ends in _OR_ATTR may hold text that is no number, so they are left out
        // of this test.
        if (kind == Kind::Number && !typeWord.endsWith(QLatin1String("_OR_ATTR"))) {
            bool ok = false;
            // A value of 12.5 fails for an INTEGER type and passes for the other number types.
            // Both conversions use the C locale, so 12,5 fails in either case.
            if (typeWord.startsWith(QLatin1String("INTEGER")))
                value.toLongLong(&ok);
            else
                value.toDouble(&ok);
            if (!ok)
                found.append(QStringLiteral("Parameter '%1' must be a number, not '%2'").arg(name, value));
        } else if (kind == Kind::Choice
                   && (typeWord == QLatin1String("CHOICE") || typeWord == QLatin1String("LOOKUP_CHOICE"))) {
            QStringList allowed;
            // A LOOKUP_CHOICE is compared with the values of its choices, a plain CHOICE with
            // their texts.
            for (const auto& choice : ui::param::def::guitype::parseChoices(type->getConfig()))
                allowed.append(typeWord == QLatin1String("LOOKUP_CHOICE") ? choice.value : choice.text);
            // A type that lists no choices cannot rule a value out.
            if (!allowed.isEmpty() && !allowed.contains(value))
                found.append(QStringLiteral("Parameter '%1' has the value '%2', which is not one of its choices")
                                 .arg(name, value));
        }
    }
    problems = found.join(QLatin1Char('\n'));
    return found.isEmpty();
}

void TransformerCfg::setParameterAnnotation(const QString& name, const ui::param::model::Annotation& annotation)
{
    // Empty text means no annotation, so setting one removes the entry.
    if (annotation.text.isEmpty())
        annotations_.remove(name);
    else
        annotations_.insert(name, annotation);
}

// Returns a form without a parent, which the caller has to delete, or null without a
// configuration. The form works on its own copy of the values, so edits in it do not reach the
// configuration until someone writes them back.
ui::param::model::Form* TransformerCfg::getQuery(const ui::param::def::IUIContext* context, const TransformerCfg* cfg)
{
    if (!cfg)
        return nullptr;
    auto* form = new ui::param::model::Form(cfg->form(), context, nullptr);
    form->setName(cfg->getName());
    form->setLocalisationContext(QStringLiteral("%1:%2").arg(cfg->getName()).arg(cfg->getVersion()));
    QHash<QString, QString> values;
    for (const QString& name : cfg->getParameterNames())
        values.insert(name, cfg->valueOf(name));
    form->setValues(values);
    return form;
}

void TransformerCfg::beginEdit()
{
    editSnapshot_ = getParameterValues();
}

bool TransformerCfg::endEdit()
{
    // Names and values are compared, not their order, and a value changed and then changed back is
    // no change. Without a beginEdit the answer is false.
    const bool changed = editSnapshot_ && *editSnapshot_ != getParameterValues();
    editSnapshot_.reset();
    return changed;
}

QList<QString> TransformerCfg::tooltipLines(bool localized) const
{
    QList<QString> lines = info().tooltipLines;
    if (localized)
        for (QString& line : lines)
            line = ui::core::Localizer::localize(line, QStringLiteral("transformers/") + info().name);
    return lines;
}

void TransformerCfg::tooltipAdjustments(QHash<QString, QString>& values, QStringList& omitted, QString& extra) const
{
    values = info().tooltipValues;
    omitted = info().tooltipOmitted;
    extra = info().tooltipExtra;
}

QString TransformerCfg::upgradeTransformerName() const
{
    const auto& upgrade = definition_->upgradeProperties;
    if (upgrade && upgrade->replacedBy && !upgrade->replacedBy->name.isEmpty())
        return upgrade->replacedBy->name;
    return info().name;
}

bool TransformerCfg::needsUpgrade() const
{
    const QString target = upgradeTransformerName();
    const TransformerMgr& mgr = TransformerMgr::instance();
    // A replacement under another name just has to exist in the catalogue, as its version number
    // says nothing about this one's. Under the same name the catalogue's current version must be
    // higher: 4 calls for an upgrade of 3, while 3 does not.
    if (target != info().name)
        return mgr.transformerExists(target, ITransformerMgr::NEWEST_VERSION);
    return mgr.currentTransformerVersion(target) > getVersion();
}

// Fills empty values with their defaults before the mappings run, so that these see the effective
// value and not an empty text. A value that was emptied on purpose gets its default as well.
void TransformerCfg::prepareForUpgrade()
{
    for (auto it = definition_->defaults.cbegin(); it != definition_->defaults.cend(); ++it) {
        if (valueOf(it.key()).isEmpty())
            putValue(it.key(), it.value());
    }
}

void TransformerCfg::takeOverSettings(const TransformerCfg& previous)
{
    QHash<QString, QString> values = previous.getParameterValues();
    // Each round works on the result of the one before, so a name changed twice arrives under its
    // last name.
    for (const auto& step : versionsBetween(previous, *this))
        values = applyParameterMappings(*step, values);
    // Names that the new form lacks are dropped. Parameters missing from the old values keep what
    // this object holds, which in a fresh copy is their default, and so do macros, which are not
    // in this list.
    for (const QString& name : definition_->parameterNames) {
        if (values.contains(name))
            putValue(name, values.value(name));
    }
    // This follows the loop because the loop may have written the instance name's parameter from
    // the mapped values.
    setIdentifier(previous.identifier_);
    annotations_.clear();
    for (auto it = previous.annotations_.cbegin(); it != previous.annotations_.cend(); ++it) {
        if (definition_->types.contains(it.key()))
            annotations_.insert(it.key(), it.value());
    }
    lastEditBuild_ = previous.lastEditBuild_;
    upgraded_ = true;
}

bool TransformerCfg::upgradeInPlace()
{
    if (!needsUpgrade())
        return false;
    std::unique_ptr<TransformerCfg> newer =
        TransformerMgr::instance().getTransformerCopy(upgradeTransformerName(), ITransformerMgr::NEWEST_VERSION);
    // Nothing has been written up to here, so a result of false leaves the configuration as it
    // was.
    if (!newer)
        return false;
    prepareForUpgrade();
    newer->takeOverSettings(*this);
    // The content is replaced, not the object, so pointers to this configuration stay valid across
    // the upgrade.
    adopt(*newer);
    return true;
}

void TransformerCfg::adopt(const TransformerCfg& other)
{
    definition_ = other.definition_;
    identifier_ = other.identifier_;
    values_ = other.values_;
    order_ = other.order_;
    annotations_ = other.annotations_;
    // The snapshot describes the values just replaced. An edit that was open is given up, and its
    // endEdit reports no change.
    editSnapshot_.reset();
    lastEditBuild_ = other.lastEditBuild_;
    upgraded_ = other.upgraded_;
}

TransformerChangeLog TransformerCfg::transformerChangeLog() const
{
    TransformerChangeLog log;
    log.keyword = QStringLiteral("zqxchanges_%1_%2").arg(info().name).arg(getVersion());
    QStringList html{QStringLiteral("<h1>%1</h1>").arg(htmlEscaped(getDisplayName()))};
    // The catalogue's versions up to this one, newest first; this configuration's own when the
    // catalogue does not know the transformer.
    QList<std::shared_ptr<const TransformerDefinition>> versions;
    const TransformerMgr& mgr = TransformerMgr::instance();
    for (int v : mgr.getTransformerVersions(info().name)) {
        if (v <= getVersion()) {
            if (const TransformerCfg* cfg = mgr.getTransformer(info().name, v))
                versions.append(cfg->sharedDefinition());
        }
    }
    // The list has to start with this configuration's version. At version 4, with 5 and 3 in the
    // catalogue, the loop keeps 3 and this puts 4 in front.
    if (versions.isEmpty() || versions.first()->number != getVersion())
        versions.prepend(definition_);
    for (const auto& version : versions) {
        html.append(QStringLiteral("<h2>%1</h2>")
                        .arg(QCoreApplication::translate("QObject", "Version %1").arg(version->number)));
        // A version without recorded changes still shows its heading.
        if (version->changeLog.isEmpty())
            continue;
        html.append(QStringLiteral("<ul>"));
        for (const QString& line : version->changeLog)
            html.append(QStringLiteral("<li>%1</li>").arg(htmlEscaped(line)));
        html.append(QStringLiteral("</ul>"));
    }
    log.html = html.join(QLatin1Char('\n'));
    return log;
}

TransformerChangeLog TransformerCfg::transformerChangeLog(const TransformerCfg* cfg)
{
    return cfg ? cfg->transformerChangeLog() : TransformerChangeLog();
}

bool TransformerCfg::outputSupportsDataViewing(const QString& port) const
{
    // The port must be an output of the definition; an unknown name gives false.
    return definition_->outputPort(port) && definition_->portExtras(port, false).viewable;
}

QHash<QString, QString> TransformerCfg::inspectionSettings(const QString& port) const
{
    QHash<QString, QString> settings;
    if (definition_->outputPort(port)) {
        const auto& inspection = definition_->portExtras(port, false).inspection;
        // Values may refer to parameters, so they are expanded at each call and follow the current
        // settings.
        for (auto it = inspection.cbegin(); it != inspection.cend(); ++it)
            settings.insert(it.key(), expand(it.value()));
    }
    return settings;
}

bool TransformerCfg::supportsOpenFolder() const
{
    return !definition_->openFolder.isEmpty();
}

bool TransformerCfg::supportsOpenFolder(const QString& output) const
{
    return definition_->outputPort(output)
        && (!definition_->portExtras(output, false).openFolder.isEmpty() || supportsOpenFolder());
}

QHash<QString, QString> TransformerCfg::openFolderSettings(const QString& output) const
{
    const QHash<QString, QString>& own = definition_->portExtras(output, false).openFolder;
    // An output's own settings replace the transformer's general ones as a whole; the two are not
    // merged. An unknown output gets the general ones.
    const QHash<QString, QString>& source =
        definition_->outputPort(output) && !own.isEmpty() ? own : definition_->openFolder;
    QHash<QString, QString> settings;
    for (auto it = source.cbegin(); it != source.cend(); ++it)
        settings.insert(it.key(), expand(it.value()));
    return settings;
}

// Makes a linked counterpart with this configuration's settings, or returns null when this one is
// linked already or the catalogue has no linked definition of the name. An empty name stands for
// this transformer's own type name.
std::unique_ptr<TransformerCfg> TransformerCfg::linkedReplacement(const QString& definitionName) const
{
    if (isLinked())
        return nullptr;
    const TransformerCfg* linked = TransformerMgr::instance().getTransformer(
        definitionName.isEmpty() ? getTypeName() : definitionName, ITransformerMgr::NEWEST_VERSION);
    if (!linked || !linked->isLinked())
        return nullptr;
    // The catalogue's own configuration has to stay unchanged, so the settings go into a clone.
    std::unique_ptr<TransformerCfg> copy = linked->clone();
    copy->takeOverSettings(*this);
    // takeOverSettings marks its object as upgraded; a change to a linked definition does not
    // count as one, so the mark is taken back.
    copy->setUpgraded(false);
    return copy;
}

bool TransformerCfg::removeDefinition() const
{
    // Only a linked definition lives in a file of its own: an embedded one names the workspace's file.
    if (!isLinked() || !isDeletable())
        return false;
    // The result is that of removing the file; the transformer manager is not told from here.
    return QFile::remove(info().file);
}

// Fills the three arguments for the transformers in the table. For others it leaves them
// untouched, so the caller should give them a starting value.
void TransformerCfg::getConnectionParameters(QString& format, QString& dataset, QString& connection) const
{
    struct ConnectionNames
    {
        const char* transformer;
        const char* format;
        const char* dataset;
        const char* connection;
    };
    // The same three settings go by different parameter names in each transformer; supporting
    // another one takes a new row.
    static constexpr ConnectionNames kConnectionNames[] = {
        {"FeatureReader", "READER_FORMAT", "READER_DATASET", "READER_PARAMS"},
        {"FeatureWriter", "FORMAT", "DATASET", "FORMAT_DIRECTIVES"},
    };
    for (const ConnectionNames& names : kConnectionNames)
        if (getTypeName() == QLatin1String(names.transformer)) {
            format = getParameterValue(QLatin1String(names.format));
            dataset = getParameterValue(QLatin1String(names.dataset));
            connection = getParameterValue(QLatin1String(names.connection));
            return;
        }
}
