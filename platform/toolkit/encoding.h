// Text encodings known to the toolkit: the numbering shared by toolkit strings and the evaluation of
// encoding names read from files.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QTextCodec;

namespace vxk {

// One text encoding. Built either from a type or from an encoding name; a name that no codec knows gives
// the invalid encoding (fromName) or an InvalidArgument exception (the explicit constructor).
class Encoding
{
public:
    enum Type : int {
        Invalid = -1,
        Default = 0, // the process's 8-bit encoding (UTF-8 on this platform)
        Utf8 = 1,
        Utf16 = 2,
        Latin1 = 3,
        Named = 30, // any other encoding a codec knows by name (see codec())
        ParsableText = 31, // the engine's escaped command-syntax form, carried in ASCII bytes
    };

    constexpr Encoding() noexcept = default;
    constexpr Encoding(Type type) noexcept : type_(type) { }
    explicit Encoding(const QByteArray& name);

    // Never throws: an unknown or empty name gives the invalid encoding.
    static Encoding fromName(const QByteArray& name) noexcept;

    constexpr Type type() const noexcept { return type_; }
    // The type with Default resolved to the process's encoding.
    Type effectiveType() const noexcept;
    constexpr bool isValid() const noexcept { return type_ != Invalid; }
    bool isUtf8() const noexcept { return effectiveType() == Utf8; }
    // The canonical name ("UTF-8", "UTF-16", "ISO-8859-1", a codec's own name); empty when invalid.
    QByteArray name() const;
    // The codec of a Named encoding, null otherwise.
    const QTextCodec* codec() const noexcept { return codec_; }

    // Two encodings are the same when they resolve to the same type and, for named ones, the same codec.
    friend bool operator==(const Encoding& a, const Encoding& b) noexcept;
    friend bool operator!=(const Encoding& a, const Encoding& b) noexcept { return !(a == b); }

private:
    Type type_ = Default;
    const QTextCodec* codec_ = nullptr;
};

namespace encoding {
// The encoding of the running process (Qt reads and writes local 8-bit text as UTF-8 here).
inline constexpr Encoding Process{Encoding::Utf8};
} // namespace encoding

namespace locale {
// The character set the operating system's locale announces (for example "UTF-8").
QString osEncoding();
} // namespace locale

} // namespace vxk
