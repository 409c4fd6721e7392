// The rules that route, order, count, hold, copy, sample and merge features without looking at their
// geometry: Tester, Sorter, Counter, Logger, Inspector, Terminator, Junction, Creator, Cloner, Sampler,
// DuplicateFilter, FeatureHolder, Decelerator and FeatureMerger.
#pragma once

#include "engine/zyvtransformerrules.h"

class ZYVFlowRules
{
public:
    static void addTo(ZYVRuleTable& table);
};
