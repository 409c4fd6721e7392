// The date and time rules: DateTimeStamper and DateTimeConverter. Formats are written with %Y (year),
// %y (year in two digits), %m, %d, %H, %M, %S, %j (day of the year), %b and %B (month names), %a and %A
// (weekday names), %f (milliseconds), %z (offset from UTC as +hhmm) and %%.
#pragma once

#include "engine/zyvtransformerrules.h"

class ZYVDateTimeRules
{
public:
    static void addTo(ZYVRuleTable& table);
};
