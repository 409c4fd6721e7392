// The toolkit's owning string: text held in one encoding, converted on request.
#pragma once

#include "ustringview.h"

#include <functional>

namespace vxk {

// Text in one of the encodings Default, UTF-8, UTF-16, Latin-1 or parsable text (Encoding::Type).
// Building one in an encoding from text in another converts: into parsable text escapes, out of it
// unescapes. Any other encoding type throws InvalidArgument.
class UString
{
public:
    UString() noexcept = default;
    explicit UString(Encoding::Type encoding);
    // A zero-terminated text in the default encoding; null gives the empty string.
    UString(const char* text);
    UString(const char* data, std::size_t size, Encoding::Type encoding = Encoding::Default);
    UString(std::string_view bytes, Encoding::Type encoding = Encoding::Default);
    UString(std::u16string_view units);
    // A copy of the viewed code units, keeping the view's encoding.
    explicit UString(UStringView view);
    // The text of source, converted to the target encoding.
    UString(Encoding::Type target, UStringView source);

    static UString fromQString(const QString& text, Encoding::Type target = Encoding::Default);

    Encoding::Type encoding() const noexcept { return encoding_; }
    bool isUtf16() const noexcept { return encoding_ == Encoding::Utf16; }
    std::size_t size() const noexcept { return isUtf16() ? units_.size() : bytes_.size(); }
    bool empty() const noexcept { return size() == 0; }
    // The raw code units as bytes, zero-terminated (for UTF-16, the units in machine order).
    const char* data() const noexcept;
    std::string_view bytes() const noexcept { return isUtf16() ? std::string_view() : std::string_view(bytes_); }
    std::u16string_view units() const noexcept
    {
        return isUtf16() ? std::u16string_view(units_) : std::u16string_view();
    }
    UStringView view() const noexcept { return UStringView(*this); }

    UString convertedTo(Encoding::Type target) const { return UString(target, view()); }
    QString toQString() const { return view().toQString(); }
    std::u16string toUtf16() const { return view().toUtf16(); }
    std::string toUtf8() const { return view().toUtf8(); }
    template <typename T>
    std::optional<T> toNumber() const
    {
        return view().toNumber<T>();
    }

    // Appends the text of other, converted to this string's encoding.
    UString& append(UStringView other);
    UString& operator+=(UStringView other) { return append(other); }
    void clear() noexcept;

    int compare(UStringView other) const { return view().compare(other); }
    friend bool operator==(const UString& a, const UString& b) { return a.compare(b) == 0; }
    friend bool operator!=(const UString& a, const UString& b) { return a.compare(b) != 0; }
    friend bool operator<(const UString& a, const UString& b) { return a.compare(b) < 0; }

private:
    Encoding::Type encoding_ = Encoding::Default;
    std::string bytes_;
    std::u16string units_;
};

// The QString of a toolkit string, through its UTF-16 form.
inline QString toQString(UStringView text)
{
    return text.toQString();
}

} // namespace vxk

// Hash consistent with equality: texts that compare equal across encodings hash alike.
template <>
struct std::hash<vxk::UString>
{
    std::size_t operator()(const vxk::UString& text) const noexcept;
};
