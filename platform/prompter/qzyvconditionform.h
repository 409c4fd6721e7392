// The form in which the condition dialog edits a condition: clauses, each a condition expression (of any
// kind, kept as it is) with the value text taken when it holds, and the else text taken when none holds.
// Between the form and a parameter's conditional property (ui::param::def::DynamicProperty), and between
// the form and the list form of a condition's text (conditionlist.h).
#pragma once

#include <params/condition.h>
#include <params/dynamicproperty.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ui::param::def {
class IUIContext;
}

namespace detail {

struct Condition
{
    struct Clause
    {
        ui::param::def::Expression expression;
        QString text;
    };
    std::vector<Clause> clauses;
    QString elseText;
};

// The form of a condition's list ([expression, value, ..., else text]); empty for the empty list.
Condition conditionListToStruct(const QStringList& list, const ui::param::def::IUIContext& context);
QStringList conditionStructToList(const Condition& condition);

// The property of a form: absent without clauses; else every clause with its value read by fromString,
// no fallback value, and the else value read from the else text.
template <typename T>
std::optional<ui::param::def::DynamicProperty<T>> conditionToDynamicProperty(const T& baseValue,
                                                                             std::function<T(const QString&)> fromString,
                                                                             const Condition& condition)
{
    if (condition.clauses.empty())
        return std::nullopt;
    ui::param::def::DynamicProperty<T> property(baseValue);
    for (const Condition::Clause& clause : condition.clauses)
        property.addClause(clause.expression, fromString(clause.text));
    property.setElseValue(fromString(condition.elseText));
    return property;
}

// The form of a property: every clause with its value written by toString; the else text from the else
// value, else (unless noElseFallback) from the fallback value, else from the base value.
template <typename T>
Condition dynamicPropertyToCondition(const std::optional<ui::param::def::DynamicProperty<T>>& condition,
                                     const T& baseValue, std::function<QString(const T&)> toString,
                                     bool noElseFallback)
{
    Condition form;
    if (!condition || condition->clauses().empty())
        return form;
    for (const ui::param::def::ConditionClause<T>& clause : condition->clauses())
        form.clauses.push_back({clause.condition, toString(clause.value)});
    if (condition->elseValue())
        form.elseText = toString(*condition->elseValue());
    else if (!noElseFallback)
        form.elseText = toString(condition->defaultValue() ? *condition->defaultValue() : baseValue);
    return form;
}

} // namespace detail
