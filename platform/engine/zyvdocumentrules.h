// The rules over JSON and XML held in attributes: JSONFlattener, JSONFragmenter, JSONTemplater and
// XMLFlattener. Documents nested deeper than 64 levels are rejected, like text that does not parse.
#pragma once

#include "engine/zyvtransformerrules.h"

class ZYVDocumentRules
{
public:
    static void addTo(ZYVRuleTable& table);
};
