// A stored condition of a parameter definition: the expression kept as JSON, with the dependency
// listing and a small evaluator for the forms that generated dialogs need. A richer evaluator can
// be installed through setConditionEvaluator; definitions keep the same stored text either way.
#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>

namespace ui::param::def {

// What a condition reads of a referenced parameter.
struct Dependency {
    enum class Property { Enabled, Value };
    QString name;
    Property property = Property::Value;
    bool operator==(const Dependency& other) const = default;
};

// The stored form of a condition expression. The JSON shapes are:
//   {"$equals": {"parameter": N, "value": V}}, {"$lessThan": {...}}, {"$greaterThan": {...}},
//   {"$matchesRegex": {"parameter": N, "regex": R}}, {"$isEnabled": N}, {"$isRuntimeValue": N},
//   {"$allOf": [..]}, {"$anyOf": [..]}, {"$not": {..}}, {"$maybe": true}.
class Condition {
public:
    enum class Kind { None = -1, Equals, LessThan, GreaterThan, MatchesRegex, IsEnabled, IsRuntimeValue, AllOf, AnyOf, Not, Maybe };

    Condition() = default;
    static Condition fromJson(const QJsonValue& json);
    // Parses the compact JSON text written by toString(); an unreadable text gives a null condition.
    static Condition fromString(const QString& text);

    QJsonValue toJson() const { return m_json; }
    QString toString() const;
    bool isNull() const { return kind() == Kind::None; }
    Kind kind() const;

    // Fields of the leaf kinds (empty for others).
    QString parameterName() const;
    QString comparedValue() const;
    // Operands of AllOf / AnyOf, or the one operand of Not.
    QList<Condition> operands() const;

    bool operator==(const Condition& other) const { return m_json == other.m_json; }

private:
    explicit Condition(const QJsonValue& json) : m_json(json) {}
    QJsonValue m_json;
};

Condition makeEqualsExpression(const QString& name, const QString& value);
Condition makeAllOfExpression(const QList<Condition>& operands);
Condition makeAnyOfExpression(const QList<Condition>& operands);
Condition makeNotExpression(const Condition& operand);
Condition makeIsEnabledExpression(const QString& name);

// The dependencies of one condition, sorted by name and without repeats.
QList<Dependency> conditionDependencies(const Condition& condition);
// Removes repeated dependencies (same name and property), keeping the first of each.
QList<Dependency> uniqueDependencies(const QList<Dependency>& dependencies);

// Three-state outcome of a condition.
enum class ConditionResult { False, True, Unknown };

// What the evaluator may ask about the parameters a condition refers to.
class ConditionEnvironment {
public:
    virtual ~ConditionEnvironment() = default;
    virtual bool hasParameter(const QString& name) const = 0;
    virtual QString parameterValue(const QString& name) const = 0;
    virtual bool parameterEnabled(const QString& name) const = 0;
    virtual bool parameterIsRuntimeValue(const QString& name) const { return false; }
};

using ConditionEvaluator = std::function<ConditionResult(const Condition&, const ConditionEnvironment&)>;

// Replaces the evaluator (an empty function restores the built-in one).
void setConditionEvaluator(ConditionEvaluator evaluator);
ConditionResult evaluateCondition(const Condition& condition, const ConditionEnvironment& environment);
// The built-in evaluator: comparisons on text (numbers when both sides read as numbers),
// regular expressions, enabled tests, the composites; an unknown parameter gives Unknown.
ConditionResult builtInEvaluate(const Condition& condition, const ConditionEnvironment& environment);

} // namespace ui::param::def
