// Shared by the condition-expression tests: a parameter state held in a map, expressions written in a
// short notation, and an expression without content.
#pragma once

#include "condexpr/condexpr.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <stdexcept>

namespace condexprtest {

using namespace ui::condexpr;

template <Encoding E>
vxk::UString text(const QString& value)
{
    return vxk::UString::fromQString(value, E);
}

// Parameters with values (a text, or undefined / run-time), and the set of enabled ones.
template <Encoding E>
class MapState : public IParameterState<E>
{
public:
    QHash<QString, ParameterValue> values;
    QSet<QString> enabled;
    bool throwing = false;
    mutable int valueCalls = 0;

    ParameterValue value(const Reference<E>& reference, int flags) const override
    {
        ++valueCalls;
        if (throwing)
            throw std::runtime_error("state unavailable");
        if (flags != 0)
            throw std::logic_error("unexpected flags");
        const auto it = values.constFind(reference.name.toQString());
        return it == values.cend() ? ParameterValue(ReferenceMissing{}) : *it;
    }
    bool isEnabled(const Reference<E>& reference) const override
    {
        if (throwing)
            throw std::runtime_error("state unavailable");
        return enabled.contains(reference.name.toQString());
    }

    void setText(const QString& name, const QString& value) { values.insert(name, ParameterValue(text<E>(value))); }
};

// An expression left without content, as after a copy into it failed.
template <Encoding E>
Expression<E> withoutContent()
{
    struct Failing
    {
        operator Equals<E>() const { throw std::runtime_error("copy failed"); }
    };
    Expression<E> expression = ExpressionBuilder<E>::isEnabledExpression(text<E>("x"));
    try {
        expression.template emplace<Equals<E>>(Failing{});
    } catch (const std::runtime_error&) { }
    return expression;
}

// Short notation of expressions, for tables:
//   T  a leaf that is True (A equals "1"),  F  False (A equals "2"),  U  Unknown (B, undefined, equals "x"),
//   V  without content,  M  Maybe,  all(..,..)  any(..,..)  not(..)
// Leaves are read against truthState().
template <Encoding E>
class Notation
{
public:
    explicit Notation(const QString& source) : source_(source) { }
    Expression<E> parse() { return parseOne(); }

private:
    Expression<E> parseOne()
    {
        using B = ExpressionBuilder<E>;
        if (take("all(") || take("any(")) {
            const bool all = source_.mid(pos_ - 4, 3) == QLatin1String("all");
            std::vector<Expression<E>> list;
            while (!take(")")) {
                list.push_back(parseOne());
                take(",");
            }
            return all ? B::allOfExpression(std::move(list)) : B::anyOfExpression(std::move(list));
        }
        if (take("not(")) {
            Expression<E> inner = parseOne();
            take(")");
            return B::notExpression(std::move(inner));
        }
        const QChar c = source_.at(pos_++);
        if (c == u'T')
            return B::equalsExpression(text<E>("A"), text<E>("1"));
        if (c == u'F')
            return B::equalsExpression(text<E>("A"), text<E>("2"));
        if (c == u'U')
            return B::equalsExpression(text<E>("B"), text<E>("x"));
        if (c == u'M')
            return Expression<E>(Maybe{});
        return withoutContent<E>();
    }
    bool take(const char* token)
    {
        const QLatin1String t(token);
        if (!QStringView(source_).mid(pos_).startsWith(t))
            return false;
        pos_ += t.size();
        return true;
    }

    QString source_;
    qsizetype pos_ = 0;
};

// The state the notation's leaves are read against: A is "1", B undefined.
template <Encoding E>
MapState<E> truthState()
{
    MapState<E> state;
    state.setText("A", "1");
    state.values.insert("B", ParameterValue(ValueUndefined{}));
    return state;
}

} // namespace condexprtest
