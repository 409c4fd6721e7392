// Factory of condition expressions. Every function takes its arguments by value and moves them into
// the new expression; nothing is validated (empty names, empty lists, a Not over a Not are accepted).
#pragma once

#include "condexpr/expression.h"

namespace ui::condexpr {

template <Encoding E>
class ExpressionBuilder
{
public:
    static constexpr Encoding EncodingT = E;

    static Expression<E> equalsExpression(Reference<E> reference, vxk::UString value);
    static Expression<E> equalsExpression(vxk::UString name, vxk::UString value);
    static Expression<E> lessThanExpression(Reference<E> reference, vxk::UString operand);
    static Expression<E> lessThanExpression(vxk::UString name, vxk::UString operand);
    static Expression<E> greaterThanExpression(Reference<E> reference, vxk::UString operand);
    static Expression<E> greaterThanExpression(vxk::UString name, vxk::UString operand);
    static Expression<E> matchesRegexExpression(Reference<E> reference, ComparableURegex<E> regex);
    static Expression<E> matchesRegexExpression(vxk::UString name, ComparableURegex<E> regex);
    static Expression<E> isEnabledExpression(Reference<E> reference);
    static Expression<E> isEnabledExpression(vxk::UString name);
    static Expression<E> isRuntimeValueExpression(Reference<E> reference);
    static Expression<E> isRuntimeValueExpression(vxk::UString name);
    static Expression<E> allOfExpression(std::vector<Expression<E>> expressions);
    static Expression<E> anyOfExpression(std::vector<Expression<E>> expressions);
    static Expression<E> notExpression(Expression<E> expression);
};

extern template class ExpressionBuilder<vxk::Encoding::Default>;
extern template class ExpressionBuilder<vxk::Encoding::Utf16>;

} // namespace ui::condexpr
