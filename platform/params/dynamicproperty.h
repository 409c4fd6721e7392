// A property of a parameter definition whose value depends on conditions over other parameters:
// condition clauses tried in order, with a first value and optional "default" and "else" values.
#pragma once

#include "condition.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <variant>
#include <vector>

namespace ui::param::def {

// Either the name of a parameter (alternative 0) or a constant (alternative 1).
template <typename T>
using ParameterOrConstant = std::variant<QString, T>;

template <typename T>
ParameterOrConstant<T> makeParameterReference(const QString& name)
{
    return ParameterOrConstant<T>(std::in_place_index<0>, name);
}

template <typename T>
ParameterOrConstant<T> makeConstant(const T& value)
{
    return ParameterOrConstant<T>(std::in_place_index<1>, value);
}

template <typename T>
bool isParameterReference(const ParameterOrConstant<T>& value)
{
    return value.index() == 0;
}

// The text of a parameter-or-constant: "$(NAME)" for a parameter reference, the constant otherwise.
QString parameterOrStringToString(const ParameterOrConstant<QString>& value);
QString parameterOrVariantToString(const ParameterOrConstant<QVariant>& value);
// Reads the text written by parameterOrStringToString.
ParameterOrConstant<QString> stringToParameterOrString(const QString& text);

// Visibility of a parameter: 1 shows it; 2 shows it disabled; 0 and 3 hide it.
enum class ParamVisibilityState { Hidden = 0, Visible = 1, Disabled = 2, HiddenIgnored = 3 };

inline bool isShownState(ParamVisibilityState state)
{
    return state == ParamVisibilityState::Visible || state == ParamVisibilityState::Disabled;
}

// The value a "setValue" clause gives: another parameter's value or a constant.
struct ValueOverride
{
    ParameterOrConstant<QVariant> value = makeConstant<QVariant>(QVariant());
    bool operator==(const ValueOverride& other) const = default;
};

// One clause: when the condition holds, the property takes the value.
template <typename T>
struct ConditionClause
{
    Expression condition;
    T value{};
    bool operator==(const ConditionClause& other) const = default;
};

template <typename T>
class DynamicProperty
{
public:
    DynamicProperty() = default;
    explicit DynamicProperty(const T& first) : first_(first) { }

    const T& first() const { return first_; }
    void setFirst(const T& value) { first_ = value; }

    const std::vector<ConditionClause<T>>& clauses() const { return clauses_; }
    std::vector<ConditionClause<T>>& clauses() { return clauses_; }
    void addClause(Expression condition, const T& value) { clauses_.push_back({std::move(condition), value}); }

    const std::optional<T>& defaultValue() const { return default_; }
    void setDefaultValue(const std::optional<T>& value) { default_ = value; }
    const std::optional<T>& elseValue() const { return else_; }
    void setElseValue(const std::optional<T>& value) { else_ = value; }

    // The references of every clause condition, and for ValueOverride the parameter a clause
    // value names; each dependency once.
    QList<Dependency> dependencies() const
    {
        QList<Dependency> all;
        for (const ConditionClause<T>& clause : clauses_) {
            all += conditionDependencies(clause.condition);
            if constexpr (std::is_same_v<T, ValueOverride>) {
                if (clause.value.value.index() == 0)
                    all.append(
                        Dependency{toConditionText(std::get<0>(clause.value.value)), ConditionalProperty::Value});
            }
        }
        return uniqueDependencies(all);
    }

    // The value in a parameter state: the value of the first clause whose condition holds; when a
    // clause is undecided, the "default" value when there is one; when none holds, the "else"
    // value, then the "default" value, then the first value.
    T evaluate(const ParameterState& state) const
    {
        for (const ConditionClause<T>& clause : clauses_) {
            const ui::condexpr::EvaluationResult result = ui::condexpr::evaluate(clause.condition, state);
            if (result == ui::condexpr::EvaluationResult::True)
                return clause.value;
            if (result == ui::condexpr::EvaluationResult::Unknown && default_)
                return *default_;
        }
        if (else_)
            return *else_;
        if (default_)
            return *default_;
        return first_;
    }

    bool operator==(const DynamicProperty& other) const = default;

private:
    T first_{};
    std::vector<ConditionClause<T>> clauses_;
    std::optional<T> default_;
    std::optional<T> else_;
};

} // namespace ui::param::def
