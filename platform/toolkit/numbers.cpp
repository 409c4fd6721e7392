/*
 * Skips white space and a '+' by hand, because std::from_chars accepts neither, then lets it read
 * the number.
 */
#include "numbers.h"

#include <charconv>

namespace vxk {

ParsedDouble parse_string_to_double(std::string_view text)
{
    ParsedDouble result;
    // Set first, so that a failed reading returns the whole text, skipped characters included.
    result.rest = text;
    std::size_t i = 0;
    while (i < text.size()
           && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\v' || text[i] == '\f'
               || text[i] == '\r'))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    // A second sign after '+' is not a number.
    if (i < text.size() && text[i] == '-' && i > 0 && text[i - 1] == '+')
        return result;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data() + i, end, value, std::chars_format::general);
    if (error != std::errc())
        return result;
    result.value = value;
    result.ok = true;
    // Trailing text is no error: "12abc" gives 12 with rest "abc".
    result.rest = std::string_view(ptr, std::size_t(end - ptr));
    return result;
}

} // namespace vxk
