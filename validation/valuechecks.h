// Checks of what one parameter says about its choices and values: whether its kind may have choices,
// the settings of the choice-set kind, include and exclude lists, the explicit choices, the expression
// settings, and the default value and the "setValue" values against the choices and the kind's literals.
#pragma once

#include "validation/sharedchecks.h"

#include "params/defparameter.h"
#include "xformdef/transformerversion.h"

#include <QSet>

namespace xform::validation::detail {

// The values and the display texts of a parameter's explicit choices (both empty without any).
struct ParameterChoices
{
    QSet<QString> values;
    QSet<QString> displays;
};

ValidationResult validateParameterExpressionSettings(const ui::param::def::Parameter& parameter,
                                                     const std::vector<ui::xform::def::InputPort>& inputPorts,
                                                     const MessageDetails& details);
ValidationResult validateParameterChoiceSettings(const ui::param::def::Parameter& parameter,
                                                 const ui::xform::def::TransformerVersion& version,
                                                 const MessageDetails& details);
ValidationResult validateParameterChoiceSettingsAgainstType(const ui::param::def::ParameterSettings& settings,
                                                            const MessageDetails& details);
ValidationResult validateParameterChoiceSetSettings(const ui::param::def::ChoiceSettings::ChoiceSetSettings& settings,
                                                    const ui::xform::def::TransformerVersion& version,
                                                    const MessageDetails& details);
ValidationResult validateChoiceSetSettingsReaderValues(const ui::param::def::ChoiceSettings::ReaderValueSettings& settings,
                                                       const ui::xform::def::TransformerVersion& version,
                                                       const MessageDetails& details);
ValidationResult validateChoiceSetSettingsDynamicServiceValues(
    const ui::param::def::ChoiceSettings::DynamicObjectBrowserSettings& settings,
    const ui::xform::def::TransformerVersion& version, const MessageDetails& details);

// 0: the value is a choice's value; 1: a choice's display text; 2: neither. The first matching choice
// decides, its value before its display text.
int parameterValueInChoices(const ui::param::def::Parameter& parameter, const QString& value);
ValidationResult validateValueInChoices(const ui::param::def::Parameter& parameter, const QString& value,
                                        const MessageDetails& details);
// One value: in the choices (item by item for a multiple selection) and a literal of the kind.
ValidationResult validateParameterValue(const ui::param::def::Parameter& parameter, const QString& value,
                                        const MessageDetails& details);
// The default value and the values of the "setValue" property.
ValidationResult validateParameterValues(const ui::param::def::Parameter& parameter, const MessageDetails& details);
ParameterChoices getParameterChoices(const ui::param::def::Parameter* parameter);

} // namespace xform::validation::detail
