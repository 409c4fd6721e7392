// Checks of conditional (dynamic) properties: every parameter their conditions read must exist, and
// the top-level condition of every clause must be well formed.
#pragma once

#include "validation/sharedchecks.h"

#include "params/defparameter.h"
#include "params/dynamicproperty.h"

namespace xform::validation {

// The top-level condition of one clause: $allOf/$anyOf with no or one sub-expression, $not without an
// inner expression or over another $not, and an $equals value checked against the referenced parameter.
void validateDynamicPropertiesExpressions(const ui::param::def::Expression& condition,
                                          const ui::xform::def::TransformerVersion& version,
                                          const detail::MessageDetails& details, ValidationResult& result);

// The generic check of one dynamic property: its dependencies, then every clause's condition.
template <typename T>
ValidationResult validateDynamicProperties(const ui::param::def::DynamicProperty<T>& property,
                                           const ui::xform::def::TransformerVersion& version,
                                           const detail::MessageDetails& details, bool namesFlag)
{
    ValidationResult result =
        validateDynamicPropertiesDependencies(property.dependencies(), version, details, namesFlag);
    for (const ui::param::def::ConditionClause<T>& clause : property.clauses())
        validateDynamicPropertiesExpressions(clause.condition, version, details, result);
    return result;
}

namespace detail {
// The parameter's visibility and "setValue" properties, under "dynamicProperties".
ValidationResult validateParameterDynamicProperties(const ui::param::def::Parameter& parameter,
                                                    const ui::xform::def::TransformerVersion& version,
                                                    const MessageDetails& details);
} // namespace detail

} // namespace xform::validation
