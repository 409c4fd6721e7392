/*
 * Converts, compares and reads text held either as bytes in an 8-bit encoding or as UTF-16 units.
 * A UStringView only points at its text, while a UString owns a copy in bytes_ or units_, as its
 * encoding tells, and leaves the other empty. Between different encodings text passes through
 * UTF-16: qstringOfBytes decodes and bytesOfText encodes. Default and Utf8 count as one encoding,
 * so text moves between them without a conversion.
 */
#include "ustring.h"

#include "numbers.h"
#include "parsabletext.h"
#include "throwable.h"

#include <charconv>
#include <cstring>

namespace vxk {

namespace {

bool isUtf8Family(Encoding::Type type)
{
    return type == Encoding::Default || type == Encoding::Utf8;
}

void requireStringEncoding(Encoding::Type type)
{
    switch (type) {
    case Encoding::Default:
    case Encoding::Utf8:
    case Encoding::Utf16:
    case Encoding::Latin1:
    case Encoding::ParsableText: return;
    case Encoding::Invalid:
    case Encoding::Named: break;
    }
    // A value that matches none of the cases falls out of the switch and throws as well.
    throw InvalidArgument(QStringLiteral("Toolkit strings do not hold text in encoding %1").arg(int(type)));
}

QString qstringOfBytes(std::string_view bytes, Encoding::Type type)
{
    const qsizetype size = qsizetype(bytes.size());
    switch (type) {
    case Encoding::Default:
    case Encoding::Utf8: return QString::fromUtf8(bytes.data(), size);
    case Encoding::Latin1: return QString::fromLatin1(bytes.data(), size);
    case Encoding::ParsableText:
        // The parsable form is ASCII; anything else in it is read as UTF-8 and kept as it is.
        return decodeParsableText(QString::fromUtf8(bytes.data(), size));
    case Encoding::Utf16:
    case Encoding::Invalid:
    case Encoding::Named: break;
    }
    // Throws for Invalid and Named. Utf16 passes this check and would give empty text, so the
    // callers deal with UTF-16 views before they come here.
    requireStringEncoding(type);
    return QString();
}

std::string bytesOfText(QStringView text, Encoding::Type type)
{
    QByteArray bytes;
    switch (type) {
    case Encoding::Default:
    case Encoding::Utf8: bytes = text.toUtf8(); break;
    // Characters above U+00FF have no Latin-1 byte, so the conversion cannot be undone for them.
    case Encoding::Latin1: bytes = text.toLatin1(); break;
    // The escaped form is plain ASCII, so toLatin1 loses nothing here.
    case Encoding::ParsableText: bytes = encodeParsableText(text.toString()).toLatin1(); break;
    case Encoding::Utf16:
    case Encoding::Invalid:
    case Encoding::Named: requireStringEncoding(type); break;
    }
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

QStringView qviewOfUnits(std::u16string_view units)
{
    return QStringView(units.data(), qsizetype(units.size()));
}

bool isTrailingSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r';
}

bool onlyTrailingSpace(std::string_view rest)
{
    for (const char c : rest) {
        if (!isTrailingSpace(c))
            return false;
    }
    return true;
}

template <typename T>
std::optional<T> readInteger(std::string_view text)
{
    std::size_t i = 0;
    // A form feed is accepted before the number but not after it: "\f12" reads as 12, while "12\f"
    // gives no value.
    while (i < text.size() && (isTrailingSpace(text[i]) || text[i] == '\f'))
        ++i;
    // from_chars does not accept a plus sign, so it is stepped over here.
    if (i < text.size() && text[i] == '+')
        ++i;
    if (i == text.size())
        return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and reports a value that does not fit T as an error. For " +42
    // " it starts at the 4 and stops at the last space, which the check below lets pass; "42x"
    // leaves "x" and gives no value.
    const auto [ptr, error] = std::from_chars(text.data() + i, end, value, 10);
    if (error != std::errc())
        return std::nullopt;
    if (!onlyTrailingSpace(std::string_view(ptr, std::size_t(end - ptr))))
        return std::nullopt;
    return value;
}

// The UTF-8 bytes a number is read from: the view's own bytes when it is UTF-8 already.
std::string_view numberBytes(const UStringView& view, std::string& storage)
{
    if (isUtf8Family(view.encoding()))
        return view.bytes();
    // The result points into storage, so the caller has to keep that string until the number has
    // been read.
    storage = view.toUtf8();
    return storage;
}

} // namespace

// ---- UStringView -----------------------------------------------------------------------------------

UStringView::UStringView(const UString& text) noexcept : size_(text.size()), encoding_(text.encoding())
{
    // Only the address is taken, so the view must not be used once text has been changed or
    // destroyed.
    if (text.isUtf16())
        units_ = text.units().data();
    else
        bytes_ = text.data();
}

std::string_view UStringView::bytes() const noexcept
{
    return isUtf16() ? std::string_view() : std::string_view(bytes_, size_);
}

std::u16string_view UStringView::units() const noexcept
{
    return isUtf16() ? std::u16string_view(units_, size_) : std::u16string_view();
}

UStringView UStringView::substr(std::size_t pos, std::size_t count) const noexcept
{
    // pos is limited first, so that size_ - pos cannot wrap below zero. With size 5, pos 3 and
    // count 10 give the last two units, and pos 9 gives an empty view. Positions are code units,
    // so a cut may fall inside a character.
    pos = std::min(pos, size_);
    count = std::min(count, size_ - pos);
    if (isUtf16())
        return UStringView(units_ + pos, count);
    return UStringView(bytes_ + pos, count, encoding_);
}

QString UStringView::toQString() const
{
    if (isUtf16())
        return qviewOfUnits(units()).toString();
    return qstringOfBytes(bytes(), encoding_);
}

std::u16string UStringView::toUtf16() const
{
    if (isUtf16())
        return std::u16string(units());
    const QString text = qstringOfBytes(bytes(), encoding_);
    // The size is passed along, so zero characters inside the text survive.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

std::string UStringView::toUtf8() const
{
    if (isUtf8Family(encoding_))
        return std::string(bytes());
    if (isUtf16())
        return bytesOfText(qviewOfUnits(units()), Encoding::Utf8);
    return bytesOfText(toQString(), Encoding::Utf8);
}

int UStringView::compare(UStringView other) const
{
    // Bytes can be compared directly only when both sides mean the same by them; Latin-1 against
    // UTF-8, for example, is compared as UTF-16.
    const bool sameBytes = !isUtf16() && !other.isUtf16()
        && (encoding_ == other.encoding_ || (isUtf8Family(encoding_) && isUtf8Family(other.encoding_)));
    int result = 0;
    // Bytes and 16-bit units can order characters outside the BMP differently: U+10000 starts with
    // F0 in UTF-8 and sorts after U+FFFD (EF), but its first unit D800 sorts before FFFD.
    if (sameBytes)
        result = bytes().compare(other.bytes());
    else if (isUtf16() && other.isUtf16())
        result = units().compare(other.units());
    else
        result = std::u16string_view(toUtf16()).compare(other.toUtf16());
    // The library promises only the sign of the result, so it is brought down to -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

template <>
std::optional<std::int64_t> UStringView::toNumber<std::int64_t>() const
{
    std::string storage;
    return readInteger<std::int64_t>(numberBytes(*this, storage));
}

template <>
std::optional<std::uint64_t> UStringView::toNumber<std::uint64_t>() const
{
    std::string storage;
    return readInteger<std::uint64_t>(numberBytes(*this, storage));
}

template <>
std::optional<double> UStringView::toNumber<double>() const
{
    std::string storage;
    const ParsedDouble parsed = parse_string_to_double(numberBytes(*this, storage));
    // What the parser leaves over may only be trailing space, as with integers.
    if (!parsed.ok || !onlyTrailingSpace(parsed.rest))
        return std::nullopt;
    return parsed.value;
}

// ---- UString ---------------------------------------------------------------------------------------

UString::UString(Encoding::Type encoding) : encoding_(encoding)
{
    requireStringEncoding(encoding);
}

// A null pointer gives empty text, since a std::string must not be built from null.
UString::UString(const char* text) : bytes_(text ? text : "") { }

UString::UString(const char* data, std::size_t size, Encoding::Type encoding) : encoding_(encoding)
{
    requireStringEncoding(encoding);
    // Utf16 passes the check above, so it has to be turned away separately: this constructor fills
    // only bytes_.
    if (encoding == Encoding::Utf16)
        throw InvalidArgument(QStringLiteral("UTF-16 text is built from 16-bit code units"));
    if (data)
        bytes_.assign(data, size);
}

UString::UString(std::string_view bytes, Encoding::Type encoding) : UString(bytes.data(), bytes.size(), encoding) { }

UString::UString(std::u16string_view units) : encoding_(Encoding::Utf16), units_(units) { }

UString::UString(UStringView view) : encoding_(view.encoding())
{
    requireStringEncoding(encoding_);
    if (view.isUtf16())
        units_.assign(view.units());
    else
        bytes_.assign(view.bytes());
}

UString::UString(Encoding::Type target, UStringView source) : encoding_(target)
{
    requireStringEncoding(target);
    // The same encoding means a plain copy without decoding, so even malformed bytes arrive
    // unchanged.
    if (target == source.encoding() || (isUtf8Family(target) && isUtf8Family(source.encoding()))) {
        if (source.isUtf16())
            units_.assign(source.units());
        else
            bytes_.assign(source.bytes());
        return;
    }
    if (target == Encoding::Utf16) {
        units_ = source.toUtf16();
        return;
    }
    // UTF-16 units are encoded straight from the view, while other sources are decoded to a
    // QString first.
    if (source.isUtf16())
        bytes_ = bytesOfText(qviewOfUnits(source.units()), target);
    else
        bytes_ = bytesOfText(source.toQString(), target);
}

UString UString::fromQString(const QString& text, Encoding::Type target)
{
    return UString(target, UStringView(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

const char* UString::data() const noexcept
{
    // For UTF-16 these are the raw bytes of the units, so three units span six bytes before the
    // terminator.
    return isUtf16() ? reinterpret_cast<const char*>(units_.c_str()) : bytes_.c_str();
}

UString& UString::append(UStringView other)
{
    if (isUtf16()) {
        // The units are copied into a string of their own first, so a view of this very text can
        // be appended.
        units_ += other.isUtf16() ? std::u16string(other.units()) : other.toUtf16();
        return *this;
    }
    // The text keeps its own encoding and other is converted to it. The separate copy also allows
    // a view of this text, and a conversion that throws leaves bytes_ untouched.
    const UString converted(encoding_, other);
    bytes_ += converted.bytes_;
    return *this;
}

void UString::clear() noexcept
{
    // The encoding stays, so later appends still convert to it.
    bytes_.clear();
    units_.clear();
}

} // namespace vxk

std::size_t std::hash<vxk::UString>::operator()(const vxk::UString& text) const noexcept
{
    const vxk::Encoding::Type type = text.encoding();
    if (type == vxk::Encoding::Default || type == vxk::Encoding::Utf8)
        return std::hash<std::string_view>()(text.bytes());
    // Equal texts in different encodings need equal hashes, so others are hashed as UTF-8 too: "é"
    // is E9 in Latin-1 but is hashed as C3 A9. The standard gives a string and a string_view of
    // the same content the same hash.
    return std::hash<std::string>()(text.toUtf8());
}
