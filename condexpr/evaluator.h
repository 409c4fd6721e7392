// The three-state evaluator: whether a condition holds for the current state of a set of parameters.
#pragma once

#include "condexpr/expression.h"
#include "condexpr/iparameterstate.h"

namespace ui::condexpr {

// True, False or Unknown for the expression in the given state. Never throws: anything that fails on
// the way (the state, the regular-expression search, an expression without content) gives Unknown.
template <Encoding E>
EvaluationResult evaluate(const Expression<E>& expression, const IParameterState<E>& state) noexcept;

extern template EvaluationResult evaluate(const Expression<vxk::Encoding::Default>&,
                                          const IParameterState<vxk::Encoding::Default>&) noexcept;
extern template EvaluationResult evaluate(const Expression<vxk::Encoding::Utf16>&,
                                          const IParameterState<vxk::Encoding::Utf16>&) noexcept;

} // namespace ui::condexpr
