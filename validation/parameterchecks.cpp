/*
 * Runs a series of independent rules over one parameter and folds their outcomes into a single
 * result. validateParameter first puts the parameter's name into a copy of the details, then walks
 * a table of general rules, and last calls the checks that go beyond that table's common
 * signature. The rules defined here write their own report lines through writeError or
 * writeWarning and return the matching result, so only the overall result travels back. A failing
 * rule does not stop the ones after it.
 */
#include "validation/parameterchecks.h"

#include "validation/dynamicpropertychecks.h"
#include "validation/reportoutput.h"
#include "validation/typechecks.h"
#include "validation/valuechecks.h"


#include <QRegularExpression>

namespace xform::validation::detail {

using ui::param::def::Parameter;

namespace {

using GeneralRule = ValidationResult (*)(const Parameter&, const MessageDetails&);

// The general rules in the order they run.
const std::vector<GeneralRule>& generalRules()
{
    // Built once, on the first call, and shared by later calls. A rule fits in this table only if
    // it takes just the parameter and the details; one that needs the version has to be called
    // from validateParameter itself. The order here is the order of the report lines.
    static const std::vector<GeneralRule> rules{
        validateParameterName,       validateParameterSupportedValueTypes, validateParameterDeprecatedFlags,
        validateParameterShowPrompt, validateParameterLiteralType,         validateParameterTypesWithoutValues,
        validateParameterValues,
    };
    return rules;
}

} // namespace

ValidationResult validateParameter(const Parameter& parameter, const ui::xform::def::TransformerVersion& version,
                                   const MessageDetails& details)
{
    // The name is set before the name rule runs, so even an empty name shows up in the message
    // suffix, as "[Parameter '', Version 2]" when the version is 2.
    const MessageDetails parameterDetails = setParameterName(details, parameter.name());
    ValidationResult result = ValidationResult::Ok;
    for (const GeneralRule rule : generalRules())
        updateOverallValidationResult(result, rule(parameter, parameterDetails));
    updateOverallValidationResult(result, validateParameterSpecificType(parameter, version, parameterDetails));
    updateOverallValidationResult(result,
                                  validateParameterExpressionSettings(parameter, version.inputPorts, parameterDetails));
    updateOverallValidationResult(result, validateParameterChoiceSettings(parameter, version, parameterDetails));
    updateOverallValidationResult(result, validateParameterDynamicProperties(parameter, version, parameterDetails));
    return result;
}

// Reports at most one finding per name, because each failed test returns at once. A name such as
// "a b%" is reported for its white space only, not for the percent sign as well.
ValidationResult validateParameterName(const Parameter& parameter, const MessageDetails& details)
{
    const QString& name = parameter.name();
    if (name.isEmpty())
        return writeError(QStringLiteral("Parameter name is empty"), details);
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    if (name.contains(whiteSpace)) {
        // The appearance styler's own definition keeps one old name in its first version.
        const bool exempt = name == QLatin1String("Texture Parameters")
            && details.fileName.contains(QLatin1String("ZediduvavaVedoze.zqx")) && details.version == 0;
        // An unset version does not compare equal to 0, so the exemption needs a version that is
        // set. An exempt name is not accepted outright: it still goes on to the '%' test below.
        if (!exempt)
            return writeError(QStringLiteral("Parameter names should not contain whitespace characters"), details);
    }
    if (name.contains(QLatin1Char('%')))
        return writeError(QStringLiteral("Parameter names should not contain '%'"), details);
    return ValidationResult::Ok;
}

// The types are a bit mask, and one of the two bits is enough to make a default value suspect. The
// comparison is on text: a default that reads "0" passes, while "0.0", "5" or an empty text gives
// the warning.
ValidationResult validateParameterSupportedValueTypes(const Parameter& parameter, const MessageDetails& details)
{
    const unsigned types = parameter.supportedValueTypes();
    if (!(types & (Parameter::NoValue | Parameter::NoOp)) || !parameter.defaultValue())
        return ValidationResult::Ok;
    const QString text = parameter.defaultValue()->toString();
    if (text == QLatin1String("0") || text == QLatin1String("_ZYV_NO_OP_"))
        return ValidationResult::Ok;
    return writeWarning(QStringLiteral("Default value '%1' for parameter type that doesn't support values").arg(text),
                        details);
}

// Walks the table rather than the parameter's own flags, so the warnings come in table order, one
// for each flag that is set. A parameter without any flag set object gives Ok.
ValidationResult validateParameterDeprecatedFlags(const Parameter& parameter, const MessageDetails& details)
{
    using Flag = Parameter::DeprecatedFlag;
    static const std::pair<Flag, const char*> kWarnings[] = {
        {Flag::wholeline, "Deprecated flag 'wholeline' specified. Please remove."},
        {Flag::showZipButton, "Deprecated flag 'showZipButton' specified."},
        {Flag::noEdit, "Deprecated flag 'noEdit' specified. Replace with conditional visibility."},
        {Flag::disabledOnly, "Deprecated flag 'disabledOnly' specified. Replace with conditional visibility."},
        {Flag::alwaysEnabled, "Deprecated flag 'alwaysEnabled' specified. Replace with conditional visibility."},
        {Flag::forceDefs, "Deprecated flag 'forceDefs' specified."},
        {Flag::ignoreValue, "Deprecated flag 'ignoreValue' specified. Replace with conditional visibility."},
    };
    ValidationResult result = ValidationResult::Ok;
    if (!parameter.deprecatedFlags())
        return result;
    for (const auto& [flag, warning] : kWarnings)
        if (parameter.deprecatedFlags()->contains(flag))
            updateOverallValidationResult(result, writeWarning(QString::fromLatin1(warning), details));
    return result;
}

// Two opposite mismatches between label and prompt, which cannot both occur for one parameter. A
// label without a prompt is an error unless the parameter is hidden or a group. A prompt without a
// label is only a warning, and there the exceptions are groups and messages; a hidden parameter
// with a prompt and no label is still warned about.
ValidationResult validateParameterShowPrompt(const Parameter& parameter, const MessageDetails& details)
{
    if (parameter.showLabel() && parameter.prompt().isEmpty() && !parameter.isHidden() && !parameter.isGroup())
        return writeError(QStringLiteral("Show prompt is true but prompt was empty"), details);
    if (!parameter.showLabel() && !parameter.prompt().isEmpty() && !parameter.isGroup() && !parameter.isMessage())
        return writeWarning(QStringLiteral("Show prompt is false but prompt was found"), details);
    return ValidationResult::Ok;
}

// Only the stringEncodedParts literal type is of interest, since it implies a value made of parts.
// A file parameter that selects multiple files passes, while the same parameter limited to one
// file gets the warning.
ValidationResult validateParameterLiteralType(const Parameter& parameter, const MessageDetails& details)
{
    if (parameter.literalType() != Parameter::LiteralType::StringEncodedParts || !isSingleValueTypeParam(parameter))
        return ValidationResult::Ok;
    return writeWarning(QStringLiteral("Value type is stringEncodedParts for a non-delimited (single value) type (%1)")
                            .arg(getSettingsTypeName(parameter.settings())),
                        details);
}

// Goes past the first block only for messages and for groups that hold no value; other kinds
// return Ok there.
ValidationResult validateParameterTypesWithoutValues(const Parameter& parameter, const MessageDetails& details)
{
    using ui::param::def::GroupSettings;
    if (const GroupSettings* group = parameter.settingsAs<GroupSettings>()) {
        // One of these four traits is enough for a group to count as holding a value, which ends
        // the check before the default value is looked at.
        const bool holdsValue = group->has_delimiter() || group->isRadioParameter() || group->hasExtraSettings()
            || group->style() != ui::param::def::GroupStyle::Plain;
        if (holdsValue)
            return ValidationResult::Ok;
    } else if (!parameter.isMessage()) {
        return ValidationResult::Ok;
    }
    const QString typeName = getSettingsTypeName(parameter.settings());
    ValidationResult result = ValidationResult::Ok;
    // Limited to messages: a required group without a value gets no finding from this step. A
    // required message with a default value gets two warnings, this one and the one below.
    if (parameter.isMessage() && parameter.isRequired())
        updateOverallValidationResult(
            result,
            writeWarning(QStringLiteral("Parameter marked as required but '%1' types don't have a value").arg(typeName),
                         details));
    if (parameter.defaultValue()) {
        const QString text = parameter.defaultValue()->toString();
        // An empty default counts as no default here, unlike in
        // validateParameterSupportedValueTypes. Both texts go into the message in one arg call, so
        // a default that itself reads "%2" is printed as written.
        if (!text.isEmpty())
            updateOverallValidationResult(
                result,
                writeWarning(
                    QStringLiteral("Parameter specifies a default value '%1' but '%2' types don't have a value")
                        .arg(text, typeName),
                    details));
    }
    return result;
}

QString getSettingsTypeName(const ui::param::def::ParameterSettings& settings)
{
    return ui::param::def::settingsTypeKey(settings);
}

// Only file, listbox and tree parameters are asked for their selection mode; other kinds count as
// single. A new kind that can hold a list needs its own branch here, or
// validateParameterLiteralType will warn about its stringEncodedParts values.
bool isSingleValueTypeParam(const Parameter& parameter)
{
    if (const auto* file = parameter.settingsAs<ui::param::def::FileSettings>())
        return !file->selectMultiple();
    if (const auto* listbox = parameter.settingsAs<ui::param::def::ListboxSettings>())
        return listbox->singleSelection();
    if (const auto* tree = parameter.settingsAs<ui::param::def::TreeSettings>())
        return tree->singleSelection();
    return true;
}

} // namespace xform::validation::detail
