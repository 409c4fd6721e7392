#include "validation/dynamicpropertychecks.h"

#include "validation/upgradechecks.h"
#include "validation/valuechecks.h"

namespace xform::validation {

namespace {

using Utf16 = std::integral_constant<vxk::Encoding::Type, vxk::Encoding::Utf16>;

void validateEqualsClause(const ui::condexpr::Equals<Utf16::value>& equals,
                          const ui::xform::def::TransformerVersion& version, const detail::MessageDetails& details,
                          ValidationResult& result)
{
    const detail::MessageDetails equalsDetails = appendJsonKeyPath(details, QStringLiteral("$equals"));
    const ui::param::def::Parameter* parameter =
        detail::findParameterWithAliases(ui::param::def::fromConditionText(equals.reference.name), version, false)
            .paramDef;
    if (!parameter)
        return; // the dependency check reports a missing parameter
    updateOverallValidationResult(
        result, detail::validateParameterValue(*parameter, equals.value.toQString(), equalsDetails));
}

void validateListClause(std::size_t count, const QString& key, const detail::MessageDetails& details,
                        ValidationResult& result)
{
    const detail::MessageDetails listDetails = appendJsonKeyPath(details, key);
    if (count == 0)
        updateOverallValidationResult(result,
                                      writeError(QStringLiteral("clause contains no expressions"), listDetails));
    else if (count == 1)
        updateOverallValidationResult(result,
                                      writeWarning(QStringLiteral("clause contains one expression"), listDetails));
}

} // namespace

void validateDynamicPropertiesExpressions(const ui::param::def::Expression& condition,
                                          const ui::xform::def::TransformerVersion& version,
                                          const detail::MessageDetails& details, ValidationResult& result)
{
    using namespace ui::condexpr;
    constexpr Encoding E = Utf16::value;
    if (const auto* equals = std::get_if<Equals<E>>(&condition.base())) {
        validateEqualsClause(*equals, version, details, result);
    } else if (const auto* allOf = std::get_if<AllOf<E>>(&condition.base())) {
        validateListClause(subExpressions(*allOf).size(), QStringLiteral("$allOf"), details, result);
    } else if (const auto* anyOf = std::get_if<AnyOf<E>>(&condition.base())) {
        validateListClause(subExpressions(*anyOf).size(), QStringLiteral("$anyOf"), details, result);
    } else if (const auto* negation = std::get_if<Not<E>>(&condition.base())) {
        const detail::MessageDetails notDetails = appendJsonKeyPath(details, QStringLiteral("$not"));
        if (!negation->expression || !negation->expression->expression.hasContent())
            updateOverallValidationResult(result,
                                          writeError(QStringLiteral("clause contains no expression"), notDetails));
        else if (std::holds_alternative<Not<E>>(negation->expression->expression.base()))
            updateOverallValidationResult(
                result, writeError(QStringLiteral("clause contains nested $not expression"), notDetails));
    }
}

namespace detail {

ValidationResult validateParameterDynamicProperties(const ui::param::def::Parameter& parameter,
                                                    const ui::xform::def::TransformerVersion& version,
                                                    const MessageDetails& details)
{
    const MessageDetails dynamicDetails = appendJsonKeyPath(details, QStringLiteral("dynamicProperties"));
    ValidationResult result = ValidationResult::Ok;
    if (parameter.visibility())
        updateOverallValidationResult(
            result,
            validateDynamicProperties(*parameter.visibility(), version,
                                      appendJsonKeyPath(dynamicDetails, QStringLiteral("visibility")), true));
    if (parameter.setValueProperty())
        updateOverallValidationResult(
            result,
            validateDynamicProperties(*parameter.setValueProperty(), version,
                                      appendJsonKeyPath(dynamicDetails, QStringLiteral("setValue")), true));
    return result;
}

} // namespace detail

} // namespace xform::validation
