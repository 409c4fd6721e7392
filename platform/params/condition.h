// Conditions of parameter definitions: the suite's one condition model, ui::condexpr in its UTF-16
// instance, with the stored JSON form read and written here (docs/formats/conditions.md).
#pragma once

#include "condexpr/condexpr.h"

#include <QJsonValue>
#include <QList>
#include <QString>

namespace ui::param::def {

using Expression = ui::condexpr::Expression<vxk::Encoding::Utf16>;
using ExpressionBuilder = ui::condexpr::ExpressionBuilder<vxk::Encoding::Utf16>;
using Dependency = ui::condexpr::Dependency<vxk::Encoding::Utf16>;
using ConditionalProperty = ui::condexpr::ConditionalProperty;
using ParameterState = ui::condexpr::IParameterState<vxk::Encoding::Utf16>;

// Texts between Qt and the conditions' UTF-16 strings.
vxk::UString toConditionText(const QString& text);
inline QString fromConditionText(const vxk::UString& text)
{
    return text.toQString();
}

// The stored form of a condition. The JSON shapes are:
//   {"$equals": {"parameter": N, "value": V}}, {"$lessThan": {...}}, {"$greaterThan": {...}},
//   {"$matchesRegex": {"parameter": N, "regex": R}}, {"$isEnabled": N}, {"$isRuntimeValue": N},
//   {"$allOf": [..]}, {"$anyOf": [..]}, {"$not": {..}}, {"$maybe": true}.
// A value V that is a number or a boolean is read as its text. A regular expression is compiled
// case-sensitive in the toolkit's dialect and kept as written, even when it does not compile.
// A JSON value of no known shape reads as Maybe; an operand of $not that is empty or not an object
// reads as an expression without content, written back as {}.
Expression conditionFromJson(const QJsonValue& json);
QJsonValue conditionToJson(const Expression& condition);

// A MatchesRegex pattern as the stored form compiles it.
ui::condexpr::ComparableURegex<vxk::Encoding::Utf16> makeConditionRegex(const QString& pattern);

// An Equals condition on the parameter's value.
Expression makeEqualsExpression(const QString& name, const QString& value);

// Removes repeated dependencies (same name and property), keeping the first of each, in order.
QList<Dependency> uniqueDependencies(const QList<Dependency>& dependencies);
// The dependencies of one condition (sorted, each once) as a list.
QList<Dependency> conditionDependencies(const Expression& condition);

} // namespace ui::param::def
