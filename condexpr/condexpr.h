// The condition-expression library in one include: model, builder, evaluator and dependency analysis.
#pragma once

#include "condexpr/dependency.h"
#include "condexpr/evaluator.h"
#include "condexpr/expression.h"
#include "condexpr/expressionbuilder.h"
#include "condexpr/iparameterstate.h"
