// The rules over list attributes and over groups of values: ListExploder, ListSummer,
// StatisticsCalculator and Histogrammer.
#pragma once

#include "engine/zyvtransformerrules.h"

class ZYVListRules
{
public:
    static void addTo(ZYVRuleTable& table);
};
