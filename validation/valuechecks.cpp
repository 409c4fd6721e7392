/*
 * Walks a parameter definition's optional parts and turns what it finds into Ok, Warning or Error,
 * handing the message text to writeError or writeWarning along with a MessageDetails extended by
 * JSON key. Two paths run side by side: one covers the choice settings, from the kind of parameter
 * through the choice-set variant to the explicit list, and the other runs the default and
 * "setValue" values through validateParameterValue. Both fold their findings with combine, so one
 * call can report several problems and return the worst. The functions share no state and change
 * nothing in the definition, so the two paths can run in either order.
 */
#include "validation/valuechecks.h"

#include "validation/parameterchecks.h"

#include "params/parameterliteralvalidatorvisitor.h"
#include "uicore/textutil.h"

namespace xform::validation::detail {

using namespace ui::param::def;
using ui::xform::def::TransformerVersion;

namespace {

// Callers pass a check's call as the second argument, so that check has already run and written
// its messages before the results are compared. An earlier Error therefore doesn't silence the
// checks that follow it.
void combine(ValidationResult& result, ValidationResult found)
{
    updateOverallValidationResult(result, found);
}

// Tells whether the explicit choices skip the empty and duplicate tests. Two names are exempt
// whatever they list, while HOST is exempt only when its list is a single choice equivalent to a
// default-constructed one. The parameter must have choice settings, because they are dereferenced
// without a test; the caller has established that.
bool exemptFromChoiceChecks(const Parameter& parameter)
{
    const QString& name = parameter.name();
    if (name == QLatin1String("IN_FORMAT") || name == QLatin1String("marker-type"))
        return true;
    if (name != QLatin1String("HOST"))
        return false;
    const QList<ChoiceElement> choices = parameter.choiceSettings()->choiceList();
    return choices.size() == 1 && choices.first().isEquivalent(ChoiceElement());
}

// Looks up only values that refer to a parameter; an absent value or a constant leaves result
// untouched. The isParameterReference test must come before std::get<0>, which reads the name
// alternative.
void checkNamedParameter(const std::optional<ParameterOrConstant<QString>>& value, const TransformerVersion& version,
                         const MessageDetails& details, const QSet<QString>& extraNames, ValidationResult& result)
{
    if (value && isParameterReference(*value))
        combine(result, foundParameterName(std::get<0>(*value), version, details, extraNames, false, false));
}

// Applies the same rule as checkNamedParameter to a list of configuration items. An absent list
// and an empty one both add nothing, and an unknown name in one item doesn't stop the look at the
// next.
void checkConfiguration(const std::optional<QList<ChoiceConfigurationItem>>& items, const TransformerVersion& version,
                        const MessageDetails& details, ValidationResult& result)
{
    if (!items)
        return;
    for (const ChoiceConfigurationItem& item : *items)
        if (isParameterReference(item.value))
            combine(result, foundParameterName(std::get<0>(item.value), version, details, {}, false, false));
}

} // namespace

ValidationResult validateParameterExpressionSettings(const Parameter& parameter,
                                                     const std::vector<ui::xform::def::InputPort>& inputPorts,
                                                     const MessageDetails& details)
{
    if (!parameter.expressionSettings())
        return ValidationResult::Ok;
    const ExpressionSettings& settings = *parameter.expressionSettings();
    const MessageDetails expressionDetails = appendJsonKeyPath(details, QStringLiteral("expressionSettings"));
    ValidationResult result = ValidationResult::Ok;
    // The names are looked up among the input ports the caller supplies; the null argument leaves
    // out the second port list.
    if (settings.inputPorts)
        combine(result, checkIfPortsExist(*settings.inputPorts, {}, &inputPorts, nullptr, expressionDetails));
    // Both limits are inclusive and the two settings are tested independently: -1 and 100 pass, -2
    // and 101 are errors. An unset value is accepted.
    for (const auto& [value, key] : {std::pair{settings.subsequentFeaturesOptional(), "subsequentFeatures"},
                                     std::pair{settings.priorFeaturesOptional(), "priorFeatures"}})
        if (value && (*value < -1 || *value > 100))
            combine(result, writeError(QStringLiteral("%1 '%2' out of range [-1, 100]").arg(QLatin1String(key)).arg(*value),
                                   expressionDetails));
    return result;
}

// Decides by the alternative the settings variant holds. Group is handled first because its answer
// depends on the instance: a group acting as a radio parameter may have choices, another may not.
// A new settings kind is rejected here until it is added to the list below.
ValidationResult validateParameterChoiceSettingsAgainstType(const ParameterSettings& settings,
                                                            const MessageDetails& details)
{
    if (const auto* group = std::get_if<GroupSettings>(&settings)) {
        if (group->isRadioParameter())
            return ValidationResult::Ok;
        return writeError(QStringLiteral("for a type 'group' that does not support it"), details);
    }
    const bool supported = std::holds_alternative<DropdownSettings>(settings)
        || std::holds_alternative<ListboxSettings>(settings) || std::holds_alternative<NumberSettings>(settings)
        || std::holds_alternative<RadioSettings>(settings) || std::holds_alternative<TextSettings>(settings)
        || std::holds_alternative<TreeSettings>(settings);
    if (supported)
        return ValidationResult::Ok;
    return writeError(QStringLiteral("choiceSettings is defined for a type '%1' that does not support it")
                          .arg(getSettingsTypeName(settings)),
                      details);
}

// Runs the kind check first and stops if it fails, since the details of choices on a kind that
// can't have them would only add noise. After that point the checks accumulate.
ValidationResult validateParameterChoiceSettings(const Parameter& parameter, const TransformerVersion& version,
                                                 const MessageDetails& details)
{
    if (!parameter.choiceSettings())
        return ValidationResult::Ok;
    const ChoiceSettings& choices = *parameter.choiceSettings();
    const MessageDetails choiceDetails = appendJsonKeyPath(details, QStringLiteral("choiceSettings"));
    ValidationResult result = validateParameterChoiceSettingsAgainstType(parameter.settings(), choiceDetails);
    if (result == ValidationResult::Error)
        return result;
    combine(result, validateParameterChoiceSetSettings(choices.choiceSetSettings, version,
                                                   appendJsonKeyPath(choiceDetails, QStringLiteral("choiceSetSettings"))));
    // Having both lists is an error even if they are empty, and then neither list's content is
    // examined. Otherwise at most one is set, and the loop below checks it unless it is empty.
    if (choices.include && choices.exclude) {
        combine(result, writeError(QStringLiteral("both include and exclude is defined"), choiceDetails));
    } else {
        for (const auto& list : {choices.include, choices.exclude})
            if (list && !list->isEmpty())
                combine(result, validateParameterChoices(*list, choices, choiceDetails));
    }
    if (choices.choices && !exemptFromChoiceChecks(parameter)) {
        const MessageDetails listDetails = appendJsonKeyPath(choiceDetails, QStringLiteral("choices"));
        // Values and displays are tracked apart, so one choice's value may equal another's display
        // text without counting as a duplicate.
        QSet<QString> values;
        QSet<QString> displays;
        for (const ChoiceElement& choice : *choices.choices) {
            const QString value = choice.value();
            const QString display = choice.display();
            if (value.isEmpty())
                combine(result, writeError(QStringLiteral("'%0' choice value cannot be empty string").replace(
                                           QLatin1String("%0"), display),
                                       listDetails));
            // Reports from the second occurrence on, so a value listed three times gives two
            // errors. The separator entry may repeat.
            if (values.contains(value) && value != QLatin1String(kSeparatorChoice))
                combine(result, writeError(QStringLiteral("Duplicate choice value '%1' found").arg(value), listDetails));
            values.insert(value);
            if (displays.contains(display) && display != QLatin1String(kSeparatorChoice))
                combine(result, writeError(QStringLiteral("Duplicate choice display '%1' found").arg(display), listDetails));
            displays.insert(display);
        }
    }
    return result;
}

// Dispatches on the variant's alternative. Alternatives without a branch here have nothing to
// check and end at the final Ok.
ValidationResult validateParameterChoiceSetSettings(const ChoiceSettings::ChoiceSetSettings& settings,
                                                    const TransformerVersion& version, const MessageDetails& details)
{
    if (const auto* attributes = std::get_if<ChoiceSettings::AttributeSettings>(&settings))
        return checkIfPortsExist(attributes->attributeNames(), {}, &version.inputPorts, nullptr,
                                 appendJsonKeyPath(details, QStringLiteral("attributeNames")));
    if (const auto* browser = std::get_if<ChoiceSettings::DynamicObjectBrowserSettings>(&settings))
        return validateChoiceSetSettingsDynamicServiceValues(*browser, version, details);
    if (const auto* transformation = std::get_if<ChoiceSettings::GeometryTransformationSettings>(&settings)) {
        // The coordinate system fields are refused only for this engine value, and one of them
        // being present is enough.
        if (transformation->engine() == 2
            && (transformation->has_sourceCoordSys() || transformation->has_destinationCoordSys()))
            return writeError(QStringLiteral("sourceCoordSys or destinationCoordSys specified for Viduvi engine"),
                              appendJsonKeyPath(details, QStringLiteral("geometryTransformations")));
        return ValidationResult::Ok;
    }
    if (const auto* reader = std::get_if<ChoiceSettings::ReaderValueSettings>(&settings))
        return validateChoiceSetSettingsReaderValues(*reader, version, details);
    if (const auto* web = std::get_if<ChoiceSettings::WebConnectionSettings>(&settings)) {
        if (web->has_services() && web->has_excludedServices())
            return writeError(QStringLiteral("both services and excludedServices key specified"),
                              appendJsonKeyPath(details, QStringLiteral("webConnections")));
    }
    return ValidationResult::Ok;
}

// Checks the parameter names the settings refer to, then whether the optional parts fit
// valuesToUse. The rules don't exclude each other, so one call can report several errors.
ValidationResult validateChoiceSetSettingsReaderValues(const ChoiceSettings::ReaderValueSettings& settings,
                                                       const TransformerVersion& version, const MessageDetails& details)
{
    const MessageDetails readerDetails = appendJsonKeyPath(details, QStringLiteral("readerValues"));
    ValidationResult result = ValidationResult::Ok;
    checkNamedParameter(settings.format, version, appendJsonKeyPath(readerDetails, QStringLiteral("format")), {}, result);
    checkNamedParameter(settings.dataset, version, appendJsonKeyPath(readerDetails, QStringLiteral("dataset")), {}, result);
    // The extra name is accepted for this key in addition to the version's own parameters; format
    // and dataset pass no extra names.
    checkNamedParameter(settings.formatPrompt, version, appendJsonKeyPath(readerDetails, QStringLiteral("formatPrompt")),
                        {QStringLiteral("FORMAT_PROMPT")}, result);
    if (settings.valuesToUse() != 2 && settings.attributeListSettings)
        combine(result, writeError(QStringLiteral("attributeListSettings specified when valuesToUse is not attributeListValues"),
                               readerDetails));
    // qrvVersionType must be present exactly when valuesToUse is 3: with 3 and no type the first
    // branch reports, with 2 and a type the second does.
    if (settings.valuesToUse() == 3 && !settings.has_qrvVersionType())
        combine(result, writeError(QStringLiteral("qrvVersionType not specified when valuesToUse is qrvVersions"), readerDetails));
    else if (settings.valuesToUse() != 3 && settings.has_qrvVersionType())
        combine(result, writeError(QStringLiteral("qrvVersionType specified when valuesToUse is not qrvVersions"), readerDetails));
    checkConfiguration(settings.configurationOptional(), version,
                       appendJsonKeyPath(readerDetails, QStringLiteral("configuration")), result);
    return result;
}

ValidationResult validateChoiceSetSettingsDynamicServiceValues(const ChoiceSettings::DynamicObjectBrowserSettings& settings,
                                                               const TransformerVersion& version,
                                                               const MessageDetails& details)
{
    const MessageDetails browserDetails = appendJsonKeyPath(details, QStringLiteral("dynamicServiceValues"));
    ValidationResult result = ValidationResult::Ok;
    // Zero counts as no selection made. The configuration is still checked after this error.
    if (settings.selection() == 0)
        combine(result, writeError(QStringLiteral("selection is required"), browserDetails));
    checkConfiguration(settings.configurationOptional(), version, browserDetails, result);
    return result;
}

// Scans the list in order and stops at the first hit. With choices A (shown as B) and then B
// (shown as C), looking up B returns 1, because the first choice's display text matches before the
// second choice's value is reached.
int parameterValueInChoices(const Parameter& parameter, const QString& value)
{
    if (!parameter.choiceSettings())
        return 2;
    for (const ChoiceElement& choice : parameter.choiceSettings()->choiceList()) {
        if (choice.value() == value)
            return 0;
        if (choice.display() == value)
            return 1;
    }
    return 2;
}

// Turns the lookup code into a result: a display text is tolerated with a warning, while an
// unknown value is an error.
ValidationResult validateValueInChoices(const Parameter& parameter, const QString& value, const MessageDetails& details)
{
    switch (parameterValueInChoices(parameter, value)) {
    case 0:
        return ValidationResult::Ok;
    case 1:
        return writeWarning(QStringLiteral("Value '%1', display name used instead of value").arg(value), details);
    default:
        return writeError(QStringLiteral("Value '%1', is not in choices").arg(value), details);
    }
}

// Judges a value twice, by membership in the choices and by whether it is a literal of the
// parameter's kind, then merges the two. An empty value counts as not given and passes before
// either test.
ValidationResult validateParameterValue(const Parameter& parameter, const QString& value, const MessageDetails& details)
{
    if (value.isEmpty())
        return ValidationResult::Ok;
    ValidationResult membership = ValidationResult::Ok;
    const QString typeName = getSettingsTypeName(parameter.settings());
    // Number and text parameters may hold values outside their choices, so membership stays Ok for
    // them. It also stays Ok when there is no explicit choice list.
    if (parameter.choiceSettings() && parameter.choiceSettings()->choices && typeName != QLatin1String("number")
        && typeName != QLatin1String("text")) {
        // Stays unset for single selection and for kinds other than listbox and tree; the value is
        // then compared as a whole.
        std::optional<QString> delimiter;
        if (const auto* listbox = parameter.settingsAs<ListboxSettings>(); listbox && !listbox->singleSelection())
            delimiter = listbox->delimiter();
        else if (const auto* tree = parameter.settingsAs<TreeSettings>(); tree && !tree->singleSelection())
            delimiter = tree->delimiter();
        // The emptiness test guards at(0) below, which needs at least one byte.
        if (delimiter && !isDynamicObjectIdsSelection(parameter) && !delimiter->isEmpty()) {
            // Items are judged separately and the worst counts: with items a and b where only a is
            // a choice, a gives Ok, b gives Error, and membership ends as Error.
            for (const QString& item : ui::core::sdfStringToList(value, delimiter->toUtf8().at(0)))
                combine(membership, validateValueInChoices(parameter, item, details));
        } else {
            membership = validateValueInChoices(parameter, value, details);
        }
    }
    // Asks about the whole value, unsplit, and for number and text too, because the outcome below
    // can excuse a value that isn't a literal.
    const int inChoices = parameterValueInChoices(parameter, value);
    QString reason;
    ui::param::model::InvalidReason code = ui::param::model::InvalidReason::None;
    const bool literal =
        ui::param::model::ParameterLiteralValidatorVisitor::validate(parameter.settings(), value, reason, code);
    // A choice's own value is accepted even though it isn't a literal, but only for that one
    // reason code; another failure goes on to the tests below. What is returned is membership, so
    // a valid literal missing from the choices can still be an Error.
    if (literal || (code == ui::param::model::InvalidReason::NotALiteral && inChoices == 0))
        return membership;
    if (inChoices == 1) {
        // Merged rather than returned directly, so an Error already found for membership isn't
        // lowered to a Warning.
        combine(membership, writeWarning(QStringLiteral("'%1', display name used instead of value").arg(value), details));
        return membership;
    }
    // Membership can be dropped here because nothing ranks above Error.
    return writeError(QStringLiteral("'%1', %2, type '%3'").arg(value, reason, typeName), details);
}

// Sends the values through validateParameterValue one at a time, each with its own key path. A
// parameter with neither a default nor a "setValue" property gives Ok.
ValidationResult validateParameterValues(const Parameter& parameter, const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    if (parameter.defaultValue())
        combine(result, validateParameterValue(parameter, parameter.defaultValue()->toString(),
                                           appendJsonKeyPath(details, QStringLiteral("defaultValue"))));
    if (const auto& setValue = parameter.setValueProperty()) {
        const MessageDetails setDetails = appendJsonKeyPath(details, QStringLiteral("setValue"));
        if (setValue->defaultValue())
            combine(result, validateParameterValue(parameter, parameterOrVariantToString(setValue->defaultValue()->value),
                                               appendJsonKeyPath(setDetails, QStringLiteral("default"))));
        if (setValue->elseValue())
            combine(result, validateParameterValue(parameter, parameterOrVariantToString(setValue->elseValue()->value),
                                               appendJsonKeyPath(setDetails, QStringLiteral("else"))));
        // A clause that refers to a parameter holds a name instead of a value, so there is nothing
        // to compare with the choices.
        for (const auto& clause : setValue->clauses())
            if (!isParameterReference(clause.value.value))
                combine(result, validateParameterValue(parameter, parameterOrVariantToString(clause.value.value),
                                                   appendJsonKeyPath(setDetails, QStringLiteral("then"))));
    }
    return result;
}

// Accepts null and returns empty sets for it, as for a parameter without explicit choices. Because
// these are sets, duplicates collapse and the link between a value and its display text is lost:
// choices 1 (One) and 2 (One) give two values but one display.
ParameterChoices getParameterChoices(const Parameter* parameter)
{
    ParameterChoices choices;
    if (!parameter || !parameter->choiceSettings() || !parameter->choiceSettings()->choices)
        return choices;
    const QList<ChoiceElement>& list = *parameter->choiceSettings()->choices;
    choices.values.reserve(list.size());
    choices.displays.reserve(list.size());
    for (const ChoiceElement& choice : list) {
        choices.values.insert(choice.value());
        choices.displays.insert(choice.display());
    }
    return choices;
}

} // namespace xform::validation::detail
