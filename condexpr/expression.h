// A condition over the parameters of a parameter definition, held as a value: a tree of expressions of
// ten kinds (the index of a kind in Expression is its number). Composite kinds own their
// sub-expressions through heap nodes; copies are deep, moves hand the node over.
#pragma once

#include "condexpr/evaluationresult.h"
#include "condexpr/reference.h"

#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace ui::condexpr {

template <Encoding E>
struct Expression;
template <Encoding E>
class IParameterState;

namespace detail {

// A heap node holding one expression.
template <Encoding E>
struct SubExpression
{
    Expression<E> expression;
};

// A heap node holding an ordered list of expressions.
template <Encoding E>
struct SubExpressionList
{
    std::vector<Expression<E>> expressions;
};

template <Encoding E>
struct SubExpressionDeleter
{
    void operator()(SubExpression<E>* node) const noexcept { delete node; }
};

// Destroys the listed expressions from the last to the first, then the node.
template <Encoding E>
struct SubExpressionListDeleter
{
    void operator()(SubExpressionList<E>* node) const noexcept
    {
        if (!node)
            return;
        while (!node->expressions.empty())
            node->expressions.pop_back();
        delete node;
    }
};

template <Encoding E>
using SubExpressionPtr = std::unique_ptr<SubExpression<E>, SubExpressionDeleter<E>>;
template <Encoding E>
using SubExpressionListPtr = std::unique_ptr<SubExpressionList<E>, SubExpressionListDeleter<E>>;

// The owner of the list of AllOf and AnyOf: deep copy, element-wise copy assignment into its own node.
template <Encoding E>
struct ExpressionListOwner
{
    SubExpressionListPtr<E> list;

    explicit ExpressionListOwner(SubExpressionListPtr<E> node) noexcept : list(std::move(node)) { }
    ExpressionListOwner(const ExpressionListOwner& other);
    ExpressionListOwner& operator=(const ExpressionListOwner& other);
    ExpressionListOwner(ExpressionListOwner&&) noexcept = default;
    ExpressionListOwner& operator=(ExpressionListOwner&&) noexcept = default;
    ~ExpressionListOwner() = default;

    bool sameList(const ExpressionListOwner& other) const;
};

} // namespace detail

// The referenced parameter's value text equals value exactly.
template <Encoding E>
struct Equals : Comparison<E>
{
    using Comparison<E>::Comparison;
    Equals() = default;
    EvaluationResult evaluate(const IParameterState<E>& state) const;
};

// The referenced parameter's value is less than the operand (numbers when both read as numbers).
template <Encoding E>
struct LessThan : Comparison<E>
{
    using Comparison<E>::Comparison;
    LessThan() = default;
    EvaluationResult evaluate(const IParameterState<E>& state) const;
};

// The referenced parameter's value is greater than the operand.
template <Encoding E>
struct GreaterThan : Comparison<E>
{
    using Comparison<E>::Comparison;
    GreaterThan() = default;
    EvaluationResult evaluate(const IParameterState<E>& state) const;
};

// The referenced parameter's value contains a match of the regular expression.
template <Encoding E>
struct MatchesRegex
{
    Reference<E> reference;
    ComparableURegex<E> regex;

    EvaluationResult evaluate(const IParameterState<E>& state) const;
    friend bool operator==(const MatchesRegex& a, const MatchesRegex& b)
    {
        return a.reference == b.reference && a.regex == b.regex;
    }
};

// The referenced parameter is enabled.
template <Encoding E>
struct IsEnabled
{
    Reference<E> reference;

    EvaluationResult evaluate(const IParameterState<E>& state) const;
    friend bool operator==(const IsEnabled& a, const IsEnabled& b) { return a.reference == b.reference; }
};

// The referenced parameter's value is only known at run time.
template <Encoding E>
struct IsRuntimeValue
{
    Reference<E> reference;

    EvaluationResult evaluate(const IParameterState<E>& state) const;
    friend bool operator==(const IsRuntimeValue& a, const IsRuntimeValue& b) { return a.reference == b.reference; }
};

// Every sub-expression holds (an empty list holds).
template <Encoding E>
struct AllOf : detail::ExpressionListOwner<E>
{
    using detail::ExpressionListOwner<E>::ExpressionListOwner;

    EvaluationResult evaluate(const IParameterState<E>& state) const;
    friend bool operator==(const AllOf& a, const AllOf& b) { return a.sameList(b); }
};

// At least one sub-expression holds (an empty list does not).
template <Encoding E>
struct AnyOf : detail::ExpressionListOwner<E>
{
    using detail::ExpressionListOwner<E>::ExpressionListOwner;

    EvaluationResult evaluate(const IParameterState<E>& state) const;
    friend bool operator==(const AnyOf& a, const AnyOf& b) { return a.sameList(b); }
};

// The sub-expression does not hold.
template <Encoding E>
struct Not
{
    detail::SubExpressionPtr<E> expression;

    explicit Not(detail::SubExpressionPtr<E> node) noexcept : expression(std::move(node)) { }
    Not(const Not& other);
    Not& operator=(const Not& other);
    Not(Not&&) noexcept = default;
    Not& operator=(Not&&) noexcept = default;
    ~Not() = default;

    EvaluationResult evaluate(const IParameterState<E>& state) const;
    // Equal sub-expressions; two Not without a node are equal.
    friend bool operator==(const Not& a, const Not& b)
    {
        if (!a.expression || !b.expression)
            return !a.expression && !b.expression;
        return a.expression->expression == b.expression->expression;
    }
};

// A condition whose outcome is always unknown; one type for both encodings.
struct Maybe
{
    friend bool operator==(const Maybe&, const Maybe&) { return true; }
};

template <Encoding E>
using ExpressionVariant = std::variant<Equals<E>, LessThan<E>, GreaterThan<E>, MatchesRegex<E>, IsEnabled<E>,
                                       IsRuntimeValue<E>, AllOf<E>, AnyOf<E>, Not<E>, Maybe>;

// The tagged union of the ten kinds, with the semantics of a standard variant: it is left without
// content (valueless_by_exception) when copying or moving into it fails.
template <Encoding E>
struct Expression : ExpressionVariant<E>
{
    using ExpressionVariant<E>::ExpressionVariant;
    using ExpressionVariant<E>::operator=;

    const ExpressionVariant<E>& base() const noexcept { return *this; }
    ExpressionVariant<E>& base() noexcept { return *this; }
    bool hasContent() const noexcept { return !this->valueless_by_exception(); }

    // Same kind and that kind's equality; two expressions without content are equal.
    friend bool operator==(const Expression& a, const Expression& b) { return a.base() == b.base(); }
    friend bool operator!=(const Expression& a, const Expression& b) { return !(a == b); }
};

// Kind numbers, the index of each kind in Expression.
enum class ExpressionKind : int {
    Equals = 0,
    LessThan,
    GreaterThan,
    MatchesRegex,
    IsEnabled,
    IsRuntimeValue,
    AllOf,
    AnyOf,
    Not,
    Maybe,
};

// The sub-expressions in list order; valid until the list changes.
template <Encoding E>
std::span<const Expression<E>> subExpressions(const AllOf<E>& expression);
template <Encoding E>
std::span<const Expression<E>> subExpressions(const AnyOf<E>& expression);
// The single sub-expression of a Not; the Not must hold a node.
template <Encoding E>
const Expression<E>& subExpression(const Not<E>& expression);
// Moves the expression to the end of the list.
template <Encoding E>
void addSubExpression(AllOf<E>& target, Expression<E> expression);
template <Encoding E>
void addSubExpression(AnyOf<E>& target, Expression<E> expression);

// ---- definitions -----------------------------------------------------------------------------------

namespace detail {

template <Encoding E>
ExpressionListOwner<E>::ExpressionListOwner(const ExpressionListOwner& other)
    : list(other.list ? SubExpressionListPtr<E>(new SubExpressionList<E>{other.list->expressions})
                      : SubExpressionListPtr<E>())
{ }

template <Encoding E>
ExpressionListOwner<E>& ExpressionListOwner<E>::operator=(const ExpressionListOwner& other)
{
    if (list.get() == other.list.get())
        return *this;
    if (!other.list) {
        list.reset();
    } else if (!list) {
        list.reset(new SubExpressionList<E>{other.list->expressions});
    } else {
        list->expressions = other.list->expressions;
    }
    return *this;
}

template <Encoding E>
bool ExpressionListOwner<E>::sameList(const ExpressionListOwner& other) const
{
    static const std::vector<Expression<E>> none;
    const auto& a = list ? list->expressions : none;
    const auto& b = other.list ? other.list->expressions : none;
    return a == b;
}

} // namespace detail

template <Encoding E>
Not<E>::Not(const Not& other)
    : expression(other.expression
                     ? detail::SubExpressionPtr<E>(new detail::SubExpression<E>{other.expression->expression})
                     : detail::SubExpressionPtr<E>())
{ }

template <Encoding E>
Not<E>& Not<E>::operator=(const Not& other)
{
    if (this == &other)
        return *this;
    if (!other.expression)
        expression.reset();
    else if (!expression)
        expression.reset(new detail::SubExpression<E>{other.expression->expression});
    else
        expression->expression = other.expression->expression;
    return *this;
}

template <Encoding E>
std::span<const Expression<E>> subExpressions(const AllOf<E>& expression)
{
    if (!expression.list)
        return {};
    return std::span<const Expression<E>>(expression.list->expressions);
}

template <Encoding E>
std::span<const Expression<E>> subExpressions(const AnyOf<E>& expression)
{
    if (!expression.list)
        return {};
    return std::span<const Expression<E>>(expression.list->expressions);
}

template <Encoding E>
const Expression<E>& subExpression(const Not<E>& expression)
{
    return expression.expression->expression;
}

template <Encoding E>
void addSubExpression(AllOf<E>& target, Expression<E> expression)
{
    if (!target.list)
        target.list.reset(new detail::SubExpressionList<E>);
    target.list->expressions.push_back(std::move(expression));
}

template <Encoding E>
void addSubExpression(AnyOf<E>& target, Expression<E> expression)
{
    if (!target.list)
        target.list.reset(new detail::SubExpressionList<E>);
    target.list->expressions.push_back(std::move(expression));
}

// The two instances the suite uses.
using Utf8Expression = Expression<vxk::Encoding::Default>;
using Utf16Expression = Expression<vxk::Encoding::Utf16>;

} // namespace ui::condexpr
