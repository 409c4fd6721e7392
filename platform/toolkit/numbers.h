// Locale-independent reading of numbers from UTF-8 text.
#pragma once

#include <string_view>

namespace vxk {

// The result of reading a floating-point number from the front of a text.
struct ParsedDouble
{
    double value = 0.0;
    bool ok = false;
    std::string_view rest; // what was not consumed (the whole text when nothing was read)
};

// Reads a decimal floating-point number ("12", "-0.5", "1e3", "inf", "nan") after optional leading white
// space and one optional '+', always with '.' as the decimal point. A value outside the range of double
// is not a reading.
ParsedDouble parse_string_to_double(std::string_view text);

} // namespace vxk
