/*
 * Converts text to and from an escaped form made of ASCII characters. Encoding copies plain
 * characters and turns each other UTF-16 unit into a token in angle brackets, named where
 * kParsableForms has an entry and hexadecimal otherwise. Decoding reverses this with the same
 * table and copies whatever is not a known token unchanged, so it has no failure result. Because
 * '<' is itself escaped, encoded text decodes back to the original.
 */
#include "parsabletext.h"

#include <array>
#include <string_view>

namespace vxk {

namespace {

struct ParsableForm
{
    char16_t character;
    std::u16string_view name; // without the angle brackets
};

// The named forms; every other escaped character is written as <uXXXX>.
constexpr std::array<ParsableForm, 15> kParsableForms{{
    {u'@', u"at"},
    {u'(', u"openparen"},
    {u')', u"closeparen"},
    {u'[', u"openbracket"},
    {u']', u"closebracket"},
    {u'<', u"lt"},
    {u'>', u"gt"},
    {u'\'', u"apos"},
    {u'"', u"quote"},
    {u'/', u"solidus"},
    {u'\\', u"backslash"},
    {u',', u"comma"},
    {u' ', u"space"},
    {u'\n', u"lf"},
    {u'\r', u"cr"},
}};

// Longest token: "<openbracket>" / "<closebracket>" is 14 characters.
constexpr qsizetype kLongestParsableToken = 14;

// Takes both letter cases, although the encoder writes lower case only; -1 marks a character that
// is no hex digit.
int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Decodes the token text between '<' and '>'; returns false when it is no known form.
bool decodeParsableToken(std::u16string_view token, char16_t& out)
{
    for (const ParsableForm& form : kParsableForms) {
        if (form.name == token) {
            out = form.character;
            return true;
        }
    }
    // The hexadecimal form is exactly 'u' and four digits, so the value is at most 0xFFFF and fits
    // one char16_t.
    if (token.size() != 5 || token[0] != u'u')
        return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < token.size(); ++i) {
        const int digit = hexDigitValue(token[i]);
        if (digit < 0)
            return false;
        // Each digit shifts the earlier ones up by four bits: "u00e9" runs through 0, 0, 14 and
        // ends at 14 * 16 + 9 = 233.
        value = value * 16 + unsigned(digit);
    }
    out = char16_t(value);
    return true;
}

} // namespace

// '<' must stay out of this set: left unescaped, it could start a sequence that the decoder takes
// for a token.
bool isParsableTextPlain(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')
        || unit == u'_' || unit == u'-' || unit == u'.';
}

QString encodeParsableText(const QString& text)
{
    static constexpr char16_t hexDigits[] = u"0123456789abcdef";
    QString result;
    result.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t unit = qc.unicode();
        if (isParsableTextPlain(unit)) {
            result.append(qc);
            continue;
        }
        bool named = false;
        for (const ParsableForm& form : kParsableForms) {
            if (form.character == unit) {
                result.append(QLatin1Char('<'));
                result.append(QStringView(form.name.data(), qsizetype(form.name.size())));
                result.append(QLatin1Char('>'));
                named = true;
                break;
            }
        }
        if (named)
            continue;
        // Works per UTF-16 unit, so a character outside the basic plane becomes two tokens:
        // U+1F600 is written as <ud83d><ude00>, and decoding joins the halves again.
        const char16_t escaped[] = {u'<',
                                    u'u',
                                    hexDigits[(unit >> 12) & 0xf],
                                    hexDigits[(unit >> 8) & 0xf],
                                    hexDigits[(unit >> 4) & 0xf],
                                    hexDigits[unit & 0xf],
                                    u'>'};
        // The length is given because the array has no terminating zero.
        result.append(QStringView(escaped, 7));
    }
    return result;
}

QString decodeParsableText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype i = 0;
    while (i < size) {
        if (units[i] == u'<') {
            // The closing '>' must come before the next '<' and within the longest token.
            qsizetype end = i + 1;
            // With i at 0 the limit is 14, so the last index looked at is 13, just where
            // "<closebracket>" has its '>'. A longer token name needs a larger constant.
            const qsizetype limit = std::min(size, i + kLongestParsableToken);
            while (end < limit && units[end] != u'>' && units[end] != u'<')
                ++end;
            char16_t decoded = 0;
            if (end < limit && units[end] == u'>'
                && decodeParsableToken(std::u16string_view(units + i + 1, std::size_t(end - i - 1)), decoded)) {
                result.append(QChar(decoded));
                i = end + 1;
                continue;
            }
        }
        // Also reached by a '<' that starts no valid token; only that one unit is copied, so
        // scanning resumes right after it. In "<<lt>" the first '<' is kept and "<lt>" is still
        // decoded, giving "<<".
        result.append(QChar(units[i]));
        ++i;
    }
    return result;
}

} // namespace vxk
