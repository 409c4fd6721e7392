// The checks of one parameter of a version's form: the general rules every kind shares, then the
// checks of its kind and of its optional parts, in a fixed order.
#pragma once

#include "validation/messagedetails.h"
#include "validation/validationresult.h"

#include "params/defparameter.h"
#include "xformdef/transformerversion.h"

namespace xform::validation::detail {

// The whole check of one parameter of the version's form.
ValidationResult validateParameter(const ui::param::def::Parameter& parameter,
                                   const ui::xform::def::TransformerVersion& version, const MessageDetails& details);

// The general rules, in their order.
ValidationResult validateParameterName(const ui::param::def::Parameter& parameter, const MessageDetails& details);
ValidationResult validateParameterSupportedValueTypes(const ui::param::def::Parameter& parameter,
                                                      const MessageDetails& details);
ValidationResult validateParameterDeprecatedFlags(const ui::param::def::Parameter& parameter,
                                                  const MessageDetails& details);
ValidationResult validateParameterShowPrompt(const ui::param::def::Parameter& parameter, const MessageDetails& details);
ValidationResult validateParameterLiteralType(const ui::param::def::Parameter& parameter,
                                              const MessageDetails& details);
ValidationResult validateParameterTypesWithoutValues(const ui::param::def::Parameter& parameter,
                                                     const MessageDetails& details);

// The type key of a settings kind ("checkbox", "color", ... "tree"), also its JSON key.
QString getSettingsTypeName(const ui::param::def::ParameterSettings& settings);
// Whether the parameter's kind holds a single value (not a delimited list).
bool isSingleValueTypeParam(const ui::param::def::Parameter& parameter);

} // namespace xform::validation::detail
