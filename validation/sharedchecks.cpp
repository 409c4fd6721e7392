/*
 * Holds the lookups that several checks share: whether a parameter, a port or a choice that is
 * referred to really exists. Most functions here compare names with what the version or choice set
 * offers, write one error for each name that has no match, and return the accumulated result.
 * foundParameterName is the centre for parameters, with validateDynamicPropertiesDependencies
 * feeding it a list of names. validateParameterChoices picks between the encoding rule and the
 * plain list comparison.
 */
#include "validation/sharedchecks.h"

#include "params/choiceset.h"
#include "uicore/encodingsdb.h"

namespace xform::validation {

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;
using ui::xform::def::TransformerVersion;

QString generateParamNotFoundErrMsg(const QString& name, qint32 versionNumber, bool inNextVersion)
{
    if (inNextVersion)
        return QStringLiteral("parameter '%1' not found in next version '%2'")
            .arg(name, QString::number(versionNumber));
    return QStringLiteral("parameter '%1' not found").arg(name);
}

// Tries three sources in turn and stops at the first match: the caller's extra names, the form's
// parameters, then the version's aliases. Only when all three fail is an error written.
ValidationResult foundParameterName(const QString& name, const TransformerVersion& version,
                                    const detail::MessageDetails& details, const QSet<QString>& extraNames,
                                    bool namesFlag, bool inNextVersion)
{
    if (extraNames.contains(name))
        return ValidationResult::Ok;
    // The flag is the form's name selection: set, the parameters that hold a value; clear, every name.
    const auto flag = namesFlag ? ui::param::def::Form::NameFlag::ValueParameters : ui::param::def::Form::NameFlag::All;
    if (version.form.parameterNames(flag).contains(name))
        return ValidationResult::Ok;
    // Only the first word of an alias entry counts as a name: the entry "WIDTH a b" makes WIDTH
    // known, but neither a nor b. An entry of nothing but spaces splits into no pieces, so the
    // emptiness test must come before first().
    if (version.internalOnly && version.internalOnly->parameterAliases) {
        for (const QStringList& entries : *version.internalOnly->parameterAliases) {
            for (const QString& entry : entries) {
                const QStringList pieces = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (!pieces.isEmpty() && pieces.first() == name)
                    return ValidationResult::Ok;
            }
        }
    }
    // The last argument affects only the wording. The number printed is that of the version
    // searched, so a caller looking into the next version must pass that version itself.
    return writeError(generateParamNotFoundErrMsg(name, version.number, inNextVersion), details);
}

ValidationResult checkIfPortsExist(const QStringList& names, const QStringList& knownNames,
                                   const std::vector<InputPort>* inputPorts, const std::vector<OutputPort>* outputPorts,
                                   const detail::MessageDetails& details)
{
    // A null pointer means that this kind of port is not searched, and the text names what was.
    // With both lists given it reads "both inputPorts and outputPorts".
    const QString place = !inputPorts
        ? QStringLiteral("outputPorts")
        : (outputPorts ? QStringLiteral("both inputPorts and outputPorts") : QStringLiteral("inputPorts"));
    ValidationResult result = ValidationResult::Ok;
    for (const QString& name : names) {
        // Known names pass before a port is looked at, and so need not belong to one.
        if (knownNames.contains(name))
            continue;
        bool found = false;
        // An input port answers to its name or its template name; an output port, below, to its
        // name alone.
        if (inputPorts)
            for (const InputPort& port : *inputPorts)
                found = found || port.name == name || port.getTemplateName(true) == name;
        if (!found && outputPorts)
            for (const OutputPort& port : *outputPorts)
                found = found || port.name == name;
        if (!found)
            updateOverallValidationResult(
                result, writeError(QStringLiteral("name '%1' not found in %2").arg(name, place), details));
    }
    return result;
}

QSet<QString> optionalInputPortParamNames(const std::vector<InputPort>& inputPorts)
{
    QSet<QString> names;
    // A port whose optional setting is absent counts as not optional and adds no name.
    for (const InputPort& port : inputPorts)
        if (port.optionalOptional().value_or(false))
            names.insert(InputPort::getOptionalInputParamName(port));
    return names;
}

ValidationResult validateDynamicPropertiesDependencies(const QList<ui::param::def::Dependency>& dependencies,
                                                       const TransformerVersion& version,
                                                       const detail::MessageDetails& details, bool namesFlag)
{
    // Names that stand for optional input ports are handed over as extra names, so a dependency on
    // one passes without being a parameter of the form.
    const QSet<QString> optionalNames = optionalInputPortParamNames(version.inputPorts);
    ValidationResult result = ValidationResult::Ok;
    // Dependency names are kept as condition text, so each is converted before it is compared with
    // the form's names.
    for (const ui::param::def::Dependency& dependency : dependencies)
        updateOverallValidationResult(result,
                                      foundParameterName(ui::param::def::fromConditionText(dependency.name), version,
                                                         details, optionalNames, namesFlag, false));
    return result;
}

// The comparison is exact, including case, and made on the elements' values. If the choice set
// offers no elements, each choice listed is an error.
ValidationResult validateChoiceList(const QStringList& choices,
                                    const QList<ui::param::def::ChoiceElement>& choiceElements,
                                    const detail::MessageDetails& details)
{
    QSet<QString> valid;
    for (const ui::param::def::ChoiceElement& element : choiceElements)
        valid.insert(element.value());
    ValidationResult result = ValidationResult::Ok;
    for (const QString& choice : choices)
        if (!valid.contains(choice))
            updateOverallValidationResult(
                result, writeError(QStringLiteral("include/exclude value '%1' is not valid").arg(choice), details));
    return result;
}

ValidationResult validateParameterChoiceSettingsEncodingSettings(const QStringList& encodings,
                                                                 const detail::MessageDetails& details)
{
    const ui::core::EncodingsDB& database = ui::core::EncodingsDB::instance();
    const detail::MessageDetails encodingDetails = appendJsonKeyPath(details, QStringLiteral("EncodingSettings"));
    ValidationResult result = ValidationResult::Ok;
    for (const QString& entry : encodings) {
        bool valid = false;
        // An entry with '*' is a pattern and is valid as soon as one encoding matches it. Other
        // entries must be known to the database by name; the three output variables are there for
        // the call, and only its return value is used.
        if (!entry.isEmpty() && entry.contains(QLatin1Char('*'))) {
            valid = !database.encodingsMatchingPattern(entry).isEmpty();
        } else {
            QString canonical, description;
            int mib = 0;
            valid = database.encodingInfo(entry, canonical, description, mib);
        }
        // These three names are accepted whatever the database answers.
        if (entry == QLatin1String("zyv-system") || entry == QLatin1String("zyv-binary")
            || entry == QLatin1String("UTF-8"))
            valid = true;
        if (!valid)
            updateOverallValidationResult(
                result, writeError(QStringLiteral("choice '%1' is not valid").arg(entry), encodingDetails));
    }
    return result;
}

ValidationResult validateParameterChoices(const QStringList& choices,
                                          const ui::param::def::ChoiceSettings& choiceSettings,
                                          const detail::MessageDetails& details)
{
    const std::unique_ptr<ui::param::model::ChoiceSet> choiceSet =
        ui::param::model::ChoiceSet::createChoiceSet(choiceSettings, false);
    // Without a choice set there is nothing to compare with, so the choices pass unchecked. This
    // comes first, so it applies to encoding settings too.
    if (!choiceSet)
        return ValidationResult::Ok;
    // Encoding choices may be patterns, which the exact comparison in validateChoiceList would
    // reject, so they take their own path.
    if (std::holds_alternative<ui::param::def::ChoiceSettings::EncodingChoiceSet>(choiceSettings.choiceSetSettings))
        return validateParameterChoiceSettingsEncodingSettings(choices, details);
    return validateChoiceList(choices, choiceSet->choiceElements(), details);
}

QString attrTypeToString(OutputPort::AttrType attrType)
{
    return ui::xform::def::attrTypeName(attrType);
}

// Ok means that the settings are present, so a caller may read the optional after it. On Error it
// must not.
ValidationResult validateChoiceSettingsHasValue(const std::optional<ui::param::def::ChoiceSettings>& choiceSettings,
                                                const QString& typeName, const detail::MessageDetails& details)
{
    if (choiceSettings)
        return ValidationResult::Ok;
    return writeError(QStringLiteral("choiceSettings key not specified for parameter of type '%1'").arg(typeName),
                      details);
}

} // namespace xform::validation
