// The leaf values of a condition: the parameter a condition names, the comparison of its value with a
// text, and a regular expression that keeps its source text so that conditions can be compared.
#pragma once

#include "toolkit/uregex.h"
#include "toolkit/ustring.h"

namespace ui::condexpr {

// The toolkit encoding a condition's texts are held in; the library is provided for UTF-8 (Default)
// and UTF-16.
using Encoding = vxk::Encoding::Type;

namespace detail {
// The text in encoding E; a text already in E (or, for the 8-bit instance, in UTF-8) is kept as it is.
template <Encoding E>
vxk::UString inEncoding(vxk::UString text)
{
    const bool eightBit = E != vxk::Encoding::Utf16;
    const bool same = eightBit ? (text.encoding() == vxk::Encoding::Default || text.encoding() == vxk::Encoding::Utf8)
                               : text.isUtf16();
    if (same)
        return text;
    return text.convertedTo(E);
}
} // namespace detail

// Names one parameter; the name is kept unchanged.
template <Encoding E>
struct Reference
{
    vxk::UString name{E};

    Reference() = default;
    explicit Reference(vxk::UString parameterName) : name(detail::inEncoding<E>(std::move(parameterName))) { }

    friend bool operator==(const Reference& a, const Reference& b) { return a.name == b.name; }
    friend bool operator!=(const Reference& a, const Reference& b) { return !(a == b); }
};

// The common part of Equals, LessThan and GreaterThan: a parameter and the text its value is compared
// with (for the order comparisons the operand, a number or a text).
template <Encoding E>
struct Comparison
{
    Reference<E> reference;
    vxk::UString value{E};

    Comparison() = default;
    Comparison(Reference<E> ref, vxk::UString text)
        : reference(std::move(ref)),
          value(detail::inEncoding<E>(std::move(text)))
    { }

    friend bool operator==(const Comparison& a, const Comparison& b)
    {
        return a.reference == b.reference && a.value == b.value;
    }
    friend bool operator!=(const Comparison& a, const Comparison& b) { return !(a == b); }
};

// A compiled regular expression with its source text. Whoever builds one compiles regex from pattern;
// two are equal when their patterns are, whatever options they were compiled with.
template <Encoding E>
struct ComparableURegex
{
    vxk::UString pattern{E};
    vxk::URegex regex;

    ComparableURegex() = default;
    ComparableURegex(vxk::UString source, vxk::URegex compiled)
        : pattern(detail::inEncoding<E>(std::move(source))),
          regex(std::move(compiled))
    { }

    friend bool operator==(const ComparableURegex& a, const ComparableURegex& b) { return a.pattern == b.pattern; }
    friend bool operator!=(const ComparableURegex& a, const ComparableURegex& b) { return !(a == b); }
};

} // namespace ui::condexpr
