// A read-only view of text in one of the toolkit's encodings.
#pragma once

#include "encoding.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vxk {

class UString;

// Points at code units owned elsewhere: bytes for the 8-bit encodings (Default, UTF-8, Latin-1, parsable
// text), 16-bit units for UTF-16. Cheap to copy; the viewed text must outlive the view.
class UStringView
{
public:
    static constexpr std::size_t npos = std::size_t(-1);

    constexpr UStringView() noexcept = default;
    UStringView(const UString& text) noexcept;
    // A zero-terminated text in the default encoding; null gives the empty view.
    constexpr UStringView(const char* text) noexcept
        : bytes_(text ? text : ""),
          size_(text ? std::char_traits<char>::length(text) : 0)
    { }
    constexpr UStringView(std::string_view bytes, Encoding::Type encoding = Encoding::Default) noexcept
        : bytes_(bytes.data()),
          size_(bytes.size()),
          encoding_(encoding)
    { }
    constexpr UStringView(std::u16string_view units) noexcept
        : units_(units.data()),
          size_(units.size()),
          encoding_(Encoding::Utf16)
    { }
    constexpr UStringView(const char* data, std::size_t size, Encoding::Type encoding) noexcept
        : bytes_(data),
          size_(data ? size : 0),
          encoding_(encoding)
    { }
    constexpr UStringView(const char16_t* data, std::size_t size) noexcept
        : units_(data),
          size_(data ? size : 0),
          encoding_(Encoding::Utf16)
    { }

    Encoding::Type encoding() const noexcept { return encoding_; }
    bool isUtf16() const noexcept { return encoding_ == Encoding::Utf16; }
    // Number of code units (bytes, or 16-bit units for UTF-16).
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    // The bytes of an 8-bit view (empty for UTF-16).
    std::string_view bytes() const noexcept;
    // The units of a UTF-16 view (empty for the 8-bit encodings).
    std::u16string_view units() const noexcept;
    // Up to count code units from pos (clamped to the view).
    UStringView substr(std::size_t pos, std::size_t count = npos) const noexcept;

    QString toQString() const;
    std::u16string toUtf16() const;
    std::string toUtf8() const;

    // Number readings: leading white space and one '+' skipped, a decimal integer (a '-' for the signed
    // type only) or a floating-point number, then nothing but space, tab, LF, VT or CR. A text in UTF-16
    // or parsable text is read from its UTF-8 form. No reading when anything else is found or the value
    // does not fit. Provided for std::int64_t, std::uint64_t and double.
    template <typename T>
    std::optional<T> toNumber() const;

    // Orders by code unit, taken unsigned, when both views have the same encoding; otherwise by the UTF-16
    // code units of their texts. A proper prefix is the smaller.
    int compare(UStringView other) const;
    friend bool operator==(UStringView a, UStringView b) { return a.compare(b) == 0; }
    friend bool operator!=(UStringView a, UStringView b) { return a.compare(b) != 0; }
    friend bool operator<(UStringView a, UStringView b) { return a.compare(b) < 0; }

private:
    const char* bytes_ = "";
    const char16_t* units_ = nullptr;
    std::size_t size_ = 0;
    Encoding::Type encoding_ = Encoding::Default;
};

template <>
std::optional<std::int64_t> UStringView::toNumber<std::int64_t>() const;
template <>
std::optional<std::uint64_t> UStringView::toNumber<std::uint64_t>() const;
template <>
std::optional<double> UStringView::toNumber<double>() const;

} // namespace vxk
