// The rules that change the text of attribute values: StringReplacer, StringConcatenator, StringPadder,
// StringTrimmer, StringSearcher, SubstringExtractor, CaseChanger, NumberFormatter, URLEncoder and
// AttributeEncoder.
#pragma once

#include "engine/zyvtransformerrules.h"

class ZYVTextRules
{
public:
    static void addTo(ZYVRuleTable& table);
};
