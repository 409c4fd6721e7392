/*
 * Builds condition trees from the bottom up: leaves from a reference and an operand, composites
 * from finished expressions placed in a heap node they own. The overloads taking a name wrap it in
 * a Reference and forward, so each kind is constructed in a single place. Arguments are taken by
 * value and moved along, so a caller that moves a subtree in avoids a deep copy.
 */
#include "condexpr/expressionbuilder.h"

namespace ui::condexpr {

template <Encoding E>
Expression<E> ExpressionBuilder<E>::equalsExpression(Reference<E> reference, vxk::UString value)
{
    // The kind is named explicitly because Equals, LessThan and GreaterThan inherit the same
    // constructors; the arguments alone could not select one.
    return Expression<E>(std::in_place_type<Equals<E>>, std::move(reference), std::move(value));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::equalsExpression(vxk::UString name, vxk::UString value)
{
    return equalsExpression(Reference<E>(std::move(name)), std::move(value));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::lessThanExpression(Reference<E> reference, vxk::UString operand)
{
    return Expression<E>(std::in_place_type<LessThan<E>>, std::move(reference), std::move(operand));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::lessThanExpression(vxk::UString name, vxk::UString operand)
{
    return lessThanExpression(Reference<E>(std::move(name)), std::move(operand));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::greaterThanExpression(Reference<E> reference, vxk::UString operand)
{
    return Expression<E>(std::in_place_type<GreaterThan<E>>, std::move(reference), std::move(operand));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::greaterThanExpression(vxk::UString name, vxk::UString operand)
{
    return greaterThanExpression(Reference<E>(std::move(name)), std::move(operand));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::matchesRegexExpression(Reference<E> reference, ComparableURegex<E> regex)
{
    // The aggregate is filled in member order, reference then regex. The pattern is not checked
    // here; one that does not compile shows up as Unknown during evaluation.
    return Expression<E>(std::in_place_type<MatchesRegex<E>>, MatchesRegex<E>{std::move(reference), std::move(regex)});
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::matchesRegexExpression(vxk::UString name, ComparableURegex<E> regex)
{
    return matchesRegexExpression(Reference<E>(std::move(name)), std::move(regex));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::isEnabledExpression(Reference<E> reference)
{
    return Expression<E>(std::in_place_type<IsEnabled<E>>, IsEnabled<E>{std::move(reference)});
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::isEnabledExpression(vxk::UString name)
{
    return isEnabledExpression(Reference<E>(std::move(name)));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::isRuntimeValueExpression(Reference<E> reference)
{
    return Expression<E>(std::in_place_type<IsRuntimeValue<E>>, IsRuntimeValue<E>{std::move(reference)});
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::isRuntimeValueExpression(vxk::UString name)
{
    return isRuntimeValueExpression(Reference<E>(std::move(name)));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::allOfExpression(std::vector<Expression<E>> expressions)
{
    // A node is made even for an empty vector. That expression evaluates to True and equals an
    // AllOf without a node. The smart pointer owns the node before the expression is built, so it
    // is freed if a later step throws.
    detail::SubExpressionListPtr<E> node(new detail::SubExpressionList<E>{std::move(expressions)});
    return Expression<E>(std::in_place_type<AllOf<E>>, std::move(node));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::anyOfExpression(std::vector<Expression<E>> expressions)
{
    // A single entry is not unwrapped: the result stays an AnyOf with one sub-expression. With no
    // entries it evaluates to False.
    detail::SubExpressionListPtr<E> node(new detail::SubExpressionList<E>{std::move(expressions)});
    return Expression<E>(std::in_place_type<AnyOf<E>>, std::move(node));
}

template <Encoding E>
Expression<E> ExpressionBuilder<E>::notExpression(Expression<E> expression)
{
    // Gives the Not the node that its evaluation and subExpression rely on. Nothing is simplified,
    // so negating a Not yields two nested levels.
    detail::SubExpressionPtr<E> node(new detail::SubExpression<E>{std::move(expression)});
    return Expression<E>(std::in_place_type<Not<E>>, std::move(node));
}

// Instantiates the whole class for both encodings, as the member bodies are defined here.
template class ExpressionBuilder<vxk::Encoding::Default>;
template class ExpressionBuilder<vxk::Encoding::Utf16>;

} // namespace ui::condexpr
