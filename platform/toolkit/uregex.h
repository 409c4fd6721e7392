// A compiled regular expression over toolkit strings (Perl-compatible syntax).
#pragma once

#include "ustring.h"

#include <QtCore/QRegularExpression>

namespace vxk {

class URegex
{
public:
    enum Option { NoOption = 0, CaseInsensitive = 1 };

    URegex() = default;
    // Compiles pattern; a pattern that does not compile gives an invalid expression (see isValid).
    explicit URegex(UStringView pattern, int options = NoOption);

    bool isValid() const { return regex_.isValid(); }
    QString errorString() const { return regex_.errorString(); }
    const UString& pattern() const noexcept { return pattern_; }

    // Whether a match exists anywhere in text at or after the code unit start (bytes for 8-bit texts,
    // 16-bit units for UTF-16). An invalid expression finds nothing.
    bool search(UStringView text, std::size_t start = 0) const;

    friend bool operator==(const URegex& a, const URegex& b)
    {
        return a.pattern_ == b.pattern_ && a.regex_.patternOptions() == b.regex_.patternOptions();
    }

private:
    UString pattern_;
    QRegularExpression regex_;
};

} // namespace vxk
