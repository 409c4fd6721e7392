/*
 * Checks that a transformer version can be upgraded: that its port and parameter mappings name
 * things that exist, and that no choice value is lost on the way to the next version.
 * validateUpgradeProperties is the way in; it compares choices first, then checks the replacement,
 * the port mappings and the parameter mappings. Names are mostly resolved through
 * findParameterWithAliases, whose result carries the definition, the other names and the known
 * choices to the later comparisons. Findings are folded into a running result, so one problem does
 * not hide the next. The only shared state is a few constant tables built on first use.
 */
#include "validation/upgradechecks.h"

#include "validation/valuechecks.h"

#include "params/condition.h"
#include "xformdef/inputport.h"

#include <functional>

namespace xform::validation::detail {

using namespace ui::param::def;
using ui::xform::def::InputPort;
using ui::xform::def::TransformerVersion;
using ui::xform::def::UpgradeProperties;

namespace {

using MissingChoices = QList<std::pair<QString, QString>>; // display text, value

// Folds one finding into the caller's running result, which is changed in place. Checks call this
// instead of returning, so later checks still run and report.
void note(ValidationResult& result, ValidationResult found)
{
    updateOverallValidationResult(result, found);
}

// The choice values that an alias entry names after its first word.
QStringList aliasEntryChoices(const QStringList& words)
{
    // Rejoining the words keeps choices that contain spaces: 'OLD Yes%No way' yields 'Yes' and 'No
    // way'. The caller split on spaces and dropped empty parts, so a run of spaces inside a choice
    // shrinks to one. An entry with only a name yields an empty list.
    return words.mid(1).join(QLatin1Char(' ')).split(QLatin1Char('%'), Qt::SkipEmptyParts);
}

// Accepts null and parameters of other kinds and answers false for both, so callers can pass a
// failed lookup straight in.
bool isGroupOfStyle(const Parameter* parameter, GroupStyle style)
{
    const auto* group = parameter ? parameter->settingsAs<GroupSettings>() : nullptr;
    return group && group->style() == style;
}

// Decides whether the choice comparisons apply at all. Checkable and collapsible groups qualify by
// style alone, because their values are fixed sets; the other kinds must also have choices
// defined, so a dropdown without them does not count. Null gives false.
bool isChoiceParameter(const Parameter* parameter)
{
    if (!parameter)
        return false;
    if (isGroupOfStyle(parameter, GroupStyle::Checkable) || isGroupOfStyle(parameter, GroupStyle::Collapsible))
        return true;
    const bool kind = parameter->holds<CheckboxSettings>() || parameter->holds<DropdownSettings>()
        || parameter->holds<ListboxSettings>() || parameter->holds<TreeSettings>();
    return kind && parameter->choiceSettings() && parameter->choiceSettings()->choices;
}

// Ignores case, and one value is enough: {'YES'} passes, {'yes', 'maybe'} does not.
bool hasOnlyYesNoChoices(const QSet<QString>& values)
{
    // Without this test an empty set would pass the loop and a parameter with no known choices
    // would be taken for a yes/no one.
    if (values.isEmpty())
        return false;
    for (const QString& value : values)
        if (value.compare(QLatin1String("yes"), Qt::CaseInsensitive) != 0
            && value.compare(QLatin1String("no"), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Lists the source choices that the target no longer offers. A match on either value or display
// text is enough: 'Red' with value R is not missing if the target has 'Red' with value RED. The
// comparison runs one way, so choices that the target adds are ignored.
MissingChoices findMissingChoices(const Parameter& source, const ParameterLookupResult& target)
{
    MissingChoices missing;
    // Groups can be choice parameters without any choice settings; they have nothing to list here.
    if (!source.choiceSettings())
        return missing;
    for (const ChoiceElement& choice : source.choiceSettings()->choiceList())
        if (!target.choiceValues.contains(choice.value()) && !target.choiceDisplays.contains(choice.display()))
            missing.append({choice.display(), choice.value()});
    return missing;
}

QString getMissingChoicesString(const MissingChoices& missing)
{
    QStringList pieces;
    // Display 'Red' with value R prints as 'Red' (R), while a choice whose display is empty or
    // equal to its value prints the value once. The two-argument arg() fills both places in one
    // pass, so a percent sign in the display text is not taken for a placeholder.
    for (const auto& [display, value] : missing)
        pieces.append(display.isEmpty() || display == value ? QStringLiteral("'%1'").arg(value)
                                                            : QStringLiteral("'%1' (%2)").arg(display, value));
    return pieces.join(QStringLiteral(", "));
}

// Tells whether a condition refers to the named parameter. A property that is not set depends on
// nothing.
template <typename T>
bool dependsOn(const std::optional<DynamicProperty<T>>& property, const QString& name)
{
    if (!property)
        return false;
    // Names are stored in their condition form, so each is converted before it is compared with
    // the plain name.
    for (const Dependency& dependency : property->dependencies())
        if (fromConditionText(dependency.name) == name)
            return true;
    return false;
}

// Tells whether the mappings account for every missing choice, even when none maps the source
// straight to the target. A mapping counts if it reads the source under one of its candidate names
// and writes to a parameter linked to the target. For instance, when a dropdown is split into a
// checkbox and a smaller dropdown shown by that checkbox, the checkbox mapping can cover the lost
// choice. The target must have been looked up in nextVersion, since definitions are compared by
// pointer.
bool missingChoicesCovered(const ParameterLookupResult& source, const ParameterLookupResult& target,
                           const TransformerVersion* nextVersion, const MissingChoices& missing,
                           const QList<UpgradeProperties::ParameterMapping>& mappings)
{
    if (missing.isEmpty())
        return true;
    QSet<QString> covered;
    for (const UpgradeProperties::ParameterMapping& mapping : mappings) {
        // The reference test must come first: std::get<0> throws when the new value holds a static
        // value instead.
        if (!isParameterReference(mapping.newValue) || !source.candidates.contains(std::get<0>(mapping.newValue)))
            continue;
        if (!nextVersion)
            continue;
        // The written parameter is resolved through aliases too; if it cannot be found, the
        // mapping covers nothing.
        const ParameterLookupResult mapped = findParameterWithAliases(mapping.newName, *nextVersion, true);
        if (!mapped.paramDef)
            continue;
        const Parameter* targetParameter = target.paramDef;
        bool linked = false;
        if (targetParameter) {
            // First link: the target is shown or hidden depending on the parameter this mapping
            // writes.
            linked = dependsOn(targetParameter->visibility(), mapping.newName);
            const auto* group = targetParameter->settingsAs<GroupSettings>();
            // Second link: the target is itself a checkable or collapsible group whose expansion
            // depends on the written parameter.
            if (!linked && group && (group->style() == GroupStyle::Checkable || group->style() == GroupStyle::Collapsible))
                linked = dependsOn(group->expand, mapping.newName);
        }
        // Third link: the mapping writes a checkable group that holds the target as a direct
        // member. The comparison uses target.name, which the lookup has already replaced by the
        // name the definition was found under.
        if (!linked && isGroupOfStyle(mapped.paramDef, GroupStyle::Checkable))
            for (const ParamHolder& member : *mapped.paramDef->members())
                if (member->name() == target.name)
                    linked = true;
        // Last link: the mapping writes the target itself, possibly under another name, so the
        // pointers are compared rather than the names.
        if (!linked && mapped.paramDef == targetParameter)
            linked = true;
        if (!linked)
            continue;
        // The keys are source choices the mapping translates. They are gathered across mappings,
        // so several can cover the missing choices together.
        if (mapping.valueMappings) {
            for (auto it = mapping.valueMappings->map.cbegin(); it != mapping.valueMappings->map.cend(); ++it)
                covered.insert(it.key());
        } else if (isGroupOfStyle(mapped.paramDef, GroupStyle::Checkable)
                   && (hasOnlyYesNoChoices(source.choiceValues) || hasOnlyYesNoChoices(source.aliasChoices))) {
            // Yes and no carry over to a checkable group without translation, so one such mapping
            // settles the whole question.
            return true;
        }
    }
    // A choice is covered if its value or its display text was collected, or if the target knows
    // either as an alias choice. With R and B missing and only R collected, B makes the result
    // false unless it is such an alias.
    for (const auto& [display, value] : missing)
        if (!covered.contains(value) && !covered.contains(display) && !target.aliasChoices.contains(value)
            && !target.aliasChoices.contains(display))
            return false;
    return true;
}

// An input port can be named by its plain name or by its template name; output ports match by
// plain name only. The same name may be found on both sides, which the port mapping check has to
// sort out.
bool isInputPortName(const TransformerVersion& version, const QString& name)
{
    for (const InputPort& port : version.inputPorts)
        if (port.name == name || port.getTemplateName(true) == name)
            return true;
    return false;
}

bool isOutputPortName(const TransformerVersion& version, const QString& name)
{
    for (const auto& port : version.outputPorts)
        if (port.name == name)
            return true;
    return false;
}

// The lookup in this set is exact, so 'yEs' is refused here although hasOnlyYesNoChoices would
// accept it.
const QSet<QString>& checkableValues()
{
    static const QSet<QString> values{QStringLiteral("Yes"), QStringLiteral("yes"), QStringLiteral("YES"),
                                      QStringLiteral("No"),  QStringLiteral("no"),  QStringLiteral("NO")};
    return values;
}

// These two strings are the only values accepted for a collapsible group, again with exact case.
const QSet<QString>& collapsibleValues()
{
    static const QSet<QString> values{QStringLiteral("ZYV_DISCLOSURE_OPEN"), QStringLiteral("ZYV_DISCLOSURE_CLOSED")};
    return values;
}

// The parameter that stands for the switches of optional input ports.
const Parameter& optionalInputPortParameter()
{
    // Built once, on first use. The choice lookup works on a Parameter, so the switch values are
    // attached to a text parameter that exists only for this purpose and belongs to no form.
    static const Parameter parameter = [] {
        Parameter made(QStringLiteral("OPTIONAL_INPUT"), TextSettings(), QString());
        made.setChoiceSettings(InputPort::getOptionalInputPortParamChoiceSettings());
        return made;
    }();
    return parameter;
}

// Sets how a mapped value is reported: nothing for Present, a warning for DisplayText, an error
// for Missing.
enum class Membership { Present, DisplayText, Missing };

// Sorts a value against a looked-up parameter. Alias choices count as real values. A lookup that
// found nothing and has no alias choices makes every value Missing.
Membership classifyByLookup(const ParameterLookupResult& lookup, const QString& value)
{
    // Groups are tested first because their allowed values come from the fixed sets and not from
    // the collected choices.
    if (isGroupOfStyle(lookup.paramDef, GroupStyle::Checkable))
        return checkableValues().contains(value) ? Membership::Present : Membership::Missing;
    if (isGroupOfStyle(lookup.paramDef, GroupStyle::Collapsible))
        return collapsibleValues().contains(value) ? Membership::Present : Membership::Missing;
    // Values are tried before display texts, so a string that is both, such as a choice 'Red' with
    // value 'Red', raises no warning.
    if (lookup.choiceValues.contains(value) || lookup.aliasChoices.contains(value))
        return Membership::Present;
    if (lookup.choiceDisplays.contains(value))
        return Membership::DisplayText;
    return Membership::Missing;
}

// Checks each entry of a value mapping: keys against the source's choices, values against the
// target's. The caller must make sure that newValue holds a parameter reference and that
// valueMappings is set, as both are read without a test. Without a target, targetIsChoice is false
// and only the keys are checked.
ValidationResult validateParameterMappingValueMappings(const UpgradeProperties::ParameterMapping& mapping,
                                                       const ParameterLookupResult& source,
                                                       const ParameterLookupResult& target, bool sourceIsChoice,
                                                       bool targetIsChoice, bool sourceIsOptionalPort,
                                                       const MessageDetails& details)
{
    const QString from = std::get<0>(mapping.newValue);
    const QString to = mapping.newName;
    const QString head = QStringLiteral("Parameter mapping '%1' to '%2' ").arg(from, to);
    ValidationResult result = ValidationResult::Ok;
    // The head is filled in before the texts are joined to it, so percent signs in parameter names
    // or choices cannot disturb the placeholders.
    auto report = [&](Membership membership, const QString& displayText, const QString& missingText) {
        if (membership == Membership::DisplayText)
            note(result, writeWarning(head + displayText, details));
        else if (membership == Membership::Missing)
            note(result, writeError(head + missingText, details));
    };
    const UpgradeProperties::ValueMappings& mappings = *mapping.valueMappings;
    for (auto it = mappings.map.cbegin(); it != mappings.map.cend(); ++it) {
        if (sourceIsChoice || sourceIsOptionalPort) {
            Membership membership;
            if (sourceIsOptionalPort) {
                const int found = parameterValueInChoices(optionalInputPortParameter(), it.key());
                membership = found == 0 ? Membership::Present : found == 1 ? Membership::DisplayText : Membership::Missing;
            } else {
                membership = classifyByLookup(source, it.key());
            }
            report(membership,
                   QStringLiteral("has value mapping that maps from choice '%1' that uses display value instead of "
                                  "actual value")
                       .arg(it.key()),
                   QStringLiteral("has value mapping that maps from choice '%1' not present in current version's '%2' "
                                  "choices")
                       .arg(it.key(), from));
        }
        if (targetIsChoice)
            report(classifyByLookup(target, it.value()),
                   QStringLiteral("has value mapping that maps to choice '%1' that uses display value instead of "
                                  "actual value")
                       .arg(it.value()),
                   QStringLiteral("has value mapping that maps to choice '%1' not present in next version's '%2' choices")
                       .arg(it.value(), to));
    }
    // These three keys give a target value for cases that have no entry in the map, so there is no
    // source side to check.
    if (targetIsChoice) {
        for (const auto& [value, key] : {std::pair{mappings.emptyValue, "emptyValue"},
                                         std::pair{mappings.nonEmptyValue, "nonEmptyValue"},
                                         std::pair{mappings.unusedValue, "unusedValue"}}) {
            // A key that was not given is skipped; one given as an empty string is still checked.
            if (!value)
                continue;
            const QString keyName = QString::fromLatin1(key);
            report(classifyByLookup(target, *value),
                   QStringLiteral("has value mapping key '%1' that maps to choice '%2' that uses display value instead "
                                  "of actual value")
                       .arg(keyName, *value),
                   QStringLiteral("has value mapping key '%1' that maps to choice '%2' not present in next version's "
                                  "'%3' choices")
                       .arg(keyName, *value, to));
        }
    }
    return result;
}

} // namespace

// Finds a parameter by its name or by any alias the version records, in both directions. If key
// NEW has the entry 'OLD a%b', looking up OLD gives the candidates OLD and NEW, looking up NEW
// gives NEW and OLD, and both collect the alias choices a and b. When nothing is found, paramDef
// stays null while the candidates and alias choices are still filled in.
ParameterLookupResult findParameterWithAliases(const QString& name, const TransformerVersion& version,
                                               bool collectChoices)
{
    ParameterLookupResult lookup;
    lookup.name = name;
    lookup.candidates = {name};
    if (version.internalOnly && version.internalOnly->parameterAliases) {
        const auto& table = *version.internalOnly->parameterAliases;
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            for (const QString& entry : it.value()) {
                const QStringList words = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // Here the wanted name is an alias, so the key it stands for becomes a candidate.
                if (!words.isEmpty() && words.first() == name) {
                    lookup.candidates.append(it.key());
                    for (const QString& choice : aliasEntryChoices(words))
                        lookup.aliasChoices.insert(choice);
                    // One match per key is enough, but the outer loop goes on because other keys
                    // may list the same alias.
                    break;
                }
            }
            // The reverse case: the wanted name is the key, so each of its aliases becomes a
            // candidate.
            if (it.key() == name)
                for (const QString& entry : it.value()) {
                    const QStringList words = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                    if (words.isEmpty())
                        continue;
                    lookup.candidates.append(words.first());
                    for (const QString& choice : aliasEntryChoices(words))
                        lookup.aliasChoices.insert(choice);
                }
        }
    }
    // A definition under the exact name wins over any alias, and lookup.name then stays as asked.
    lookup.paramDef = version.form.findParameterDefinition(name);
    // Otherwise the first candidate with a definition is taken and its name replaces the one asked
    // for, so that messages and member comparisons use the name that exists in the form.
    for (qsizetype i = 0; !lookup.paramDef && i < lookup.candidates.size(); ++i)
        if ((lookup.paramDef = version.form.findParameterDefinition(lookup.candidates.at(i))))
            lookup.name = lookup.candidates.at(i);
    // With collectChoices false both choice sets stay empty, although aliasChoices is filled
    // either way.
    if (lookup.paramDef && collectChoices) {
        const ParameterChoices choices = getParameterChoices(lookup.paramDef);
        lookup.choiceValues = choices.values;
        lookup.choiceDisplays = choices.displays;
    }
    return lookup;
}

// Runs all upgrade checks for one version. nextVersion may be null, in which case the choice
// comparison does nothing and a block of upgrade properties needs a replacement to be valid.
ValidationResult validateUpgradeProperties(const TransformerVersion& version, const TransformerVersion* nextVersion,
                                           bool deprecated, const MessageDetails& details)
{
    // Must come before the early return below: a version with no upgrade properties can still have
    // lost choices, and this check warns about that.
    ValidationResult result = validateUpgradePropertiesParameterChoicesConsistency(version, nextVersion, details);
    if (!version.upgradeProperties)
        return result;
    const UpgradeProperties& upgrade = *version.upgradeProperties;
    const MessageDetails upgradeDetails = appendJsonKeyPath(details, QStringLiteral("upgradeProperties"));
    if (upgrade.replacedBy)
        note(result, validateUpgradePropertiesReplacedBy(*upgrade.replacedBy, nextVersion != nullptr, deprecated,
                                                         upgradeDetails));
    else if (!nextVersion)
        note(result, writeError(QStringLiteral("upgradeProperties is specified but no replacedBy and no next version exists"),
                                upgradeDetails));
    // With a replacement given, target is null even if a next version exists. The mappings are
    // then checked only on their source side, and newName is not looked up.
    const TransformerVersion* target = upgrade.replacedBy ? nullptr : nextVersion;
    if (!upgrade.portMappings.isEmpty())
        note(result, validateUpgradePropertiesPortMapping(version, target, upgradeDetails));
    if (!upgrade.parameterMappings.isEmpty())
        note(result, validateUpgradePropertiesParameterMapping(version, target, upgradeDetails));
    return result;
}

// The three findings are independent and can all appear together. A missing name is an error, a
// missing version only a warning.
ValidationResult validateUpgradePropertiesReplacedBy(const UpgradeProperties::ReplacedBy& replacedBy,
                                                     bool nextVersionExists, bool deprecated,
                                                     const MessageDetails& details)
{
    const MessageDetails replacedDetails = appendJsonKeyPath(details, QStringLiteral("replacedBy"));
    ValidationResult result = ValidationResult::Ok;
    if (nextVersionExists && !deprecated)
        note(result, writeError(QStringLiteral("replacedBy cannot be set if there is a newer undeprecated version of the "
                                               "same transformer available"),
                                replacedDetails));
    if (replacedBy.name.isEmpty())
        note(result, writeError(QStringLiteral("transformerName is undefined"), replacedDetails));
    if (!replacedBy.version)
        note(result, writeWarning(QStringLiteral("version key not specified"), replacedDetails));
    return result;
}

// Checks each port mapping in two steps: portName against this version, then newName against the
// target if there is one. The version must have upgrade properties, which are read without a test.
ValidationResult validateUpgradePropertiesPortMapping(const TransformerVersion& version, const TransformerVersion* target,
                                                      const MessageDetails& details)
{
    using Direction = UpgradeProperties::PortMapping::Direction;
    const MessageDetails mappingDetails = appendJsonKeyPath(details, QStringLiteral("portMapping"));
    const MessageDetails portDetails = appendJsonKeyPath(mappingDetails, QStringLiteral("portName"));
    const MessageDetails newDetails = appendJsonKeyPath(mappingDetails, QStringLiteral("newName"));
    ValidationResult result = ValidationResult::Ok;
    for (const UpgradeProperties::PortMapping& mapping : version.upgradeProperties->portMappings) {
        // A name may belong to an input and an output port at once, so both answers are kept for
        // the tests below.
        const bool input = isInputPortName(version, mapping.portName);
        const bool output = isOutputPortName(version, mapping.portName);
        if (!input && !output)
            note(result, writeError(QStringLiteral("'%1' is invalid").arg(mapping.portName), portDetails));
        else if (mapping.direction == Direction::In && !input)
            note(result, writeError(QStringLiteral("'%1' is invalid, direction: 'in' specified but not in inputPorts")
                                        .arg(mapping.portName),
                                    portDetails));
        else if (mapping.direction == Direction::Out && !output)
            note(result, writeError(QStringLiteral("'%1' is invalid, direction: 'out' specified but not in outputPorts")
                                        .arg(mapping.portName),
                                    portDetails));
        // An ambiguous name needs a direction; a name found on one side only does not.
        if (!mapping.direction && input && output)
            note(result, writeError(QStringLiteral("direction needs to be specified"), mappingDetails));
        if (!target)
            continue;
        const bool newInput = isInputPortName(*target, mapping.newName);
        const bool newOutput = isOutputPortName(*target, mapping.newName);
        const QString targetNumber = QString::number(target->number);
        // A name found only among the inputs is an input mapping whatever the direction says. A
        // name on both sides is one only with direction In; without a direction it is compared
        // with the target's output ports below.
        const bool inputMapping = input && (!output || mapping.direction == Direction::In);
        // At most one of these three errors is reported per mapping. For a portName that is
        // unknown in this version, only the first can apply.
        if (!newInput && !newOutput)
            note(result, writeError(QStringLiteral("'%1' is invalid, not in next version '%2'").arg(mapping.newName, targetNumber),
                                    newDetails));
        else if (inputMapping && !newInput)
            note(result, writeError(QStringLiteral("current portName '%1' is in inputPorts, but newName '%2' is not in "
                                                   "next version's '%3' inputPorts")
                                        .arg(mapping.portName, mapping.newName, targetNumber),
                                    newDetails));
        else if (!inputMapping && output && !newOutput)
            note(result, writeError(QStringLiteral("current portName '%1' is in outputPorts, but newName '%2' is not in "
                                                   "next version's '%3' outputPorts")
                                        .arg(mapping.portName, mapping.newName, targetNumber),
                                    newDetails));
    }
    return result;
}

// Warns about choices that disappear in the next version with no mapping to catch them. The
// returns inside the callback end the work on one parameter, not the whole walk.
ValidationResult validateUpgradePropertiesParameterChoicesConsistency(const TransformerVersion& version,
                                                                      const TransformerVersion* nextVersion,
                                                                      const MessageDetails& details)
{
    if (!nextVersion)
        return ValidationResult::Ok;
    ValidationResult result = ValidationResult::Ok;
    ui::param::def::walkParameters(version.form.parameters(), [&](const Parameter& parameter) {
        if (!isChoiceParameter(&parameter))
            return;
        const ParameterLookupResult source = findParameterWithAliases(parameter.name(), version, true);
        const ParameterLookupResult target = findParameterWithAliases(parameter.name(), *nextVersion, true);
        // The parameter may be gone or may no longer offer choices; then there are no two sets to
        // compare.
        if (!isChoiceParameter(target.paramDef))
            return;
        // Yes and no fit a checkable group as they are, although the group has no matching choice
        // list.
        if ((hasOnlyYesNoChoices(source.choiceValues) || hasOnlyYesNoChoices(source.aliasChoices))
            && isGroupOfStyle(target.paramDef, GroupStyle::Checkable))
            return;
        // Equal sets need no mapping. Alias choices also settle it when both versions record the
        // same ones, or when the target's aliases are exactly the values used here.
        if (source.choiceValues == target.choiceValues
            || (!source.aliasChoices.isEmpty() && source.aliasChoices == target.aliasChoices)
            || (!target.aliasChoices.isEmpty() && target.aliasChoices == source.choiceValues))
            return;
        // Going from {a, b} to {a, b, c} differs but loses nothing and stays silent; going from
        // {a, b, c} to {a, b} leaves c to be explained.
        const MissingChoices missing = findMissingChoices(parameter, target);
        if (missing.isEmpty())
            return;
        if (!version.upgradeProperties) {
            note(result, writeWarning(QStringLiteral("Parameter '%1' has choices not identical in next version's '%2' and "
                                                     "no parameter mappings specified. Missing choices: %3")
                                          .arg(source.name, target.name, getMissingChoicesString(missing)),
                                      details));
            return;
        }
        const auto& mappings = version.upgradeProperties->parameterMappings;
        // A mapping straight from source to target ends the check here, because
        // validateParameterMappingChoicesConsistency looks at that mapping by itself.
        for (const UpgradeProperties::ParameterMapping& mapping : mappings)
            if (isParameterReference(mapping.newValue) && source.candidates.contains(std::get<0>(mapping.newValue))
                && target.candidates.contains(mapping.newName))
                return;
        // No direct mapping exists at this point, so only mappings to linked parameters can still
        // account for the lost choices.
        if (missingChoicesCovered(source, target, nextVersion, missing, mappings))
            return;
        note(result, writeWarning(QStringLiteral("Parameter '%1' has choices not identical in next version's '%2' and no "
                                                 "parameter mappings cover. Missing choices: %3")
                                      .arg(source.name, target.name, getMissingChoicesString(missing)),
                                  details));
    });
    return result;
}

// Checks every parameter mapping; target may be null, and then newName is tested only for being
// empty or repeated. The version must have upgrade properties.
ValidationResult validateUpgradePropertiesParameterMapping(const TransformerVersion& version,
                                                           const TransformerVersion* target, const MessageDetails& details)
{
    const MessageDetails mappingDetails = appendJsonKeyPath(details, QStringLiteral("parameterMapping"));
    static const QSet<QString> exemptNewNames{QStringLiteral("SELF_INTERSECTION_TOLERANCE"),
                                              QStringLiteral("BREAK_CONNECTION_ACROSS_SETS")};
    // Optional input port switches and the group ordering name can be referenced without being
    // parameters of the form, so they are exempted from the lookup.
    QSet<QString> exemptReferences = optionalInputPortParamNames(version.inputPorts);
    exemptReferences.insert(QStringLiteral("ZYV_PROCESS_GROUPS_ORDERED"));
    ValidationResult result = ValidationResult::Ok;
    QSet<QString> seen;
    for (const UpgradeProperties::ParameterMapping& mapping : version.upgradeProperties->parameterMappings) {
        if (mapping.newName.isEmpty()) {
            note(result, writeError(QStringLiteral("newName is undefined"), mappingDetails));
        } else {
            if (seen.contains(mapping.newName))
                note(result, writeWarning(QStringLiteral("Duplicate parameter mapping: newName '%1' appears more than once")
                                              .arg(mapping.newName),
                                          mappingDetails));
            // Only non-empty names are recorded, so several mappings without a newName are each
            // reported as undefined and not as duplicates.
            seen.insert(mapping.newName);
            if (target) {
                note(result, foundParameterName(mapping.newName, *target,
                                                appendJsonKeyPath(mappingDetails, QStringLiteral("newName")),
                                                exemptNewNames, false, true));
                if (!isParameterReference(mapping.newValue))
                    note(result, validateParameterMappingStaticValue(mapping, version, *target, mappingDetails));
            }
        }
        // Everything below reads the reference with std::get<0>, which would throw for a static
        // value.
        if (!isParameterReference(mapping.newValue))
            continue;
        const QString reference = std::get<0>(mapping.newValue);
        note(result, foundParameterName(reference, version, appendJsonKeyPath(mappingDetails, QStringLiteral("newValue")),
                                        exemptReferences, false, false));
        // Mapping a parameter to itself is useful only if it translates values, so an absent or
        // empty value mapping makes it redundant.
        if (reference == mapping.newName && (!mapping.valueMappings || mapping.valueMappings->isEmpty()))
            note(result, writeWarning(QStringLiteral("Redundant parameter mapping with identical parameter reference '%1' "
                                                     "and no value mappings")
                                          .arg(mapping.newName),
                                      mappingDetails));
        note(result, validateParameterMappingChoicesConsistency(mapping, version, target, mappingDetails));
    }
    return result;
}

// Checks a fixed new value against the target parameter's own rules, unless the value is a wrapped
// reference to a parameter of the current version.
ValidationResult validateParameterMappingStaticValue(const UpgradeProperties::ParameterMapping& mapping,
                                                     const TransformerVersion& version, const TransformerVersion& target,
                                                     const MessageDetails& details)
{
    const Parameter* parameter = target.form.findParameterDefinition(mapping.newName);
    // Nothing is reported here because the caller has already run the name check on newName.
    if (!parameter)
        return ValidationResult::Ok;
    const MessageDetails valueDetails = appendJsonKeyPath(details, QStringLiteral("newValue"));
    const QString value = std::get<1>(mapping.newValue);
    static const QString kOpen = QStringLiteral("@Value($(");
    static const QString kClose = QStringLiteral("))");
    // The wrapper is cut off by length: '@Value($(WIDTH))' has 16 characters, 9 before the name
    // and 2 after it, so mid(9, 5) gives WIDTH. That name is looked up in the current version,
    // where the value is read, and not in the target.
    if (value.startsWith(kOpen) && value.endsWith(kClose) && value.size() >= kOpen.size() + kClose.size())
        return foundParameterName(value.mid(kOpen.size(), value.size() - kOpen.size() - kClose.size()), version,
                                  valueDetails, {}, false, false);
    return validateParameterValue(*parameter, value, valueDetails);
}

// Compares the choices on the two sides of one mapping. With value mappings each entry is checked;
// without them the source's choices must exist in the target or be covered in another way.
ValidationResult validateParameterMappingChoicesConsistency(const UpgradeProperties::ParameterMapping& mapping,
                                                            const TransformerVersion& version,
                                                            const TransformerVersion* target, const MessageDetails& details)
{
    if (!isParameterReference(mapping.newValue))
        return ValidationResult::Ok;
    const QString reference = std::get<0>(mapping.newValue);
    const ParameterLookupResult source = findParameterWithAliases(reference, version, true);
    // Without a target the lookup stays empty, so the target side does not count as a choice
    // parameter and the set comparison further down is not reached.
    const ParameterLookupResult targetLookup =
        target ? findParameterWithAliases(mapping.newName, *target, true) : ParameterLookupResult{};
    const bool sourceIsChoice = isChoiceParameter(source.paramDef);
    const bool targetIsChoice = isChoiceParameter(targetLookup.paramDef);
    if (!sourceIsChoice && !targetIsChoice)
        return ValidationResult::Ok;
    if (mapping.valueMappings)
        return validateParameterMappingValueMappings(mapping, source, targetLookup, sourceIsChoice, targetIsChoice,
                                                     optionalInputPortParamNames(version.inputPorts).contains(reference),
                                                     details);
    // With no value mappings and only one side offering choices, there are no two sets to compare.
    if (!sourceIsChoice || !targetIsChoice)
        return ValidationResult::Ok;
    // The source definition can be dereferenced here because isChoiceParameter is false for null.
    const MissingChoices missing = findMissingChoices(*source.paramDef, targetLookup);
    // All mappings of the version are consulted, not only this one, since a second mapping of the
    // same source may cover what this one drops.
    if (missing.isEmpty()
        || missingChoicesCovered(source, targetLookup, target, missing, version.upgradeProperties->parameterMappings)
        || (!source.aliasChoices.isEmpty() && source.aliasChoices == targetLookup.choiceValues))
        return ValidationResult::Ok;
    // A default on the target changes only the wording; the finding is a warning in both cases.
    const QString text = targetLookup.paramDef->defaultValue()
        ? QStringLiteral("Parameter '%1' mapped to next version's '%2' with default value but choices differ and no "
                         "parameter mappings cover. Missing choices: %3")
        : QStringLiteral("Parameter '%1' mapped to next version's '%2' but choices differ and no parameter mappings cover "
                         "missing choices. Missing choices: %3.");
    return writeWarning(text.arg(reference, mapping.newName, getMissingChoicesString(missing)), details);
}

} // namespace xform::validation::detail
