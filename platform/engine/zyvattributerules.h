// The rules that make, change, route and check attributes: AttributeManager, AttributeCreator,
// AttributeRenamer, AttributeRemover, AttributeKeeper, AttributeExposer, AttributeFilter,
// AttributeValueMapper, AttributeValidator, NullValueSetter, AttributeSplitter, ExpressionEvaluator,
// VariableSetter, VariableRetriever, ParameterFetcher and UUIDGenerator.
#pragma once

#include "engine/zyvtransformerrules.h"

class ZYVAttributeRules
{
public:
    static void addTo(ZYVRuleTable& table);
};
