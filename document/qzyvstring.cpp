/*
 * Holds text as 8-bit bytes with an optional codec and converts at the edges: toBytes() encodes
 * and toQString() decodes through the same codec. The parsable-text methods use both, decoding the
 * bytes, changing their form with the toolkit's string class and encoding the result back. The
 * codec is a borrowed pointer, so it must outlive every string that holds it, copies included.
 */
#include "qzyvstring.h"

#include "toolkit/ustring.h"

#include <QtCore5Compat/QTextCodec>

namespace {

// Every conversion starts from a fresh state, so that an incomplete character at the end of one text
// never leaks into the next one; a leading byte-order mark is kept as a character.
constexpr QStringConverterBase::Flags kQZYVStringConversion =
    QStringConverterBase::Flag::ConvertInitialBom | QStringConverterBase::Flag::Stateless;

} // namespace

QZYVString::QZYVString(const QString& text, const QTextCodec* codec) : codec_(codec)
{
    // Done in the body because toBytes() reads codec_, which is initialised after bytes_.
    bytes_ = toBytes(text);
}

QZYVString::QZYVString(const QZYVString& other) : IString(), bytes_(other.bytes_), codec_(other.codec_) { }

QZYVString& QZYVString::operator=(const QZYVString& other)
{
    bytes_ = other.bytes_;
    codec_ = other.codec_;
    return *this;
}

QZYVString::~QZYVString() = default;

QZYVString& QZYVString::operator=(const char* s)
{
    // The bytes are taken as they are, up to the first zero byte, and codec_ stays, so they should
    // already be in that codec's form.
    bytes_ = s ? QByteArray(s) : QByteArray();
    return *this;
}

void QZYVString::set(const char* data, unsigned length)
{
    // The explicit length lets zero bytes inside the data be kept, unlike the assignment above.
    bytes_ = data ? QByteArray(data, qsizetype(length)) : QByteArray();
}

const char* QZYVString::data() const
{
    // The pointer belongs to bytes_ and holds only until this string is changed or destroyed.
    return bytes_.constData();
}

unsigned QZYVString::length() const
{
    return unsigned(bytes_.size());
}

QString QZYVString::toQString() const
{
    if (!codec_)
        return QString::fromLocal8Bit(bytes_);
    QTextCodec::ConverterState state(kQZYVStringConversion);
    return codec_->toUnicode(bytes_.constData(), int(bytes_.size()), &state);
}

QByteArray QZYVString::toBytes(const QString& text) const
{
    if (!codec_ || text.isNull())
        return text.toLocal8Bit();
    QTextCodec::ConverterState state(kQZYVStringConversion);
    return codec_->fromUnicode(text.constData(), int(text.size()), &state);
}

void QZYVString::encodeToZYVParsableText()
{
    const QString text = toQString();
    const vxk::UString parsable(
        vxk::Encoding::ParsableText,
        vxk::UStringView(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
    // The parsable bytes are read as UTF-8 so that the encoded form itself becomes the text, ready
    // for toBytes().
    const vxk::UString asUtf8(parsable.bytes(), vxk::Encoding::Utf8);
    bytes_ = toBytes(asUtf8.toQString());
}

void QZYVString::decodeFromZYVParsableText()
{
    const QString text = toQString();
    const vxk::UString utf8(
        vxk::Encoding::Utf8,
        vxk::UStringView(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
    // The mirror of the encoding: the text's own UTF-8 bytes are taken as parsable text, and the
    // conversion to UTF-16 decodes them.
    const vxk::UString parsable(utf8.bytes(), vxk::Encoding::ParsableText);
    const vxk::UString utf16(vxk::Encoding::Utf16, parsable);
    bytes_ = toBytes(utf16.toQString());
}

void QZYVString::encodeUtf8ToZYVParsableText()
{
    encodeToZYVParsableText();
}

void QZYVString::decodeUtf8FromZYVParsableText()
{
    decodeFromZYVParsableText();
}
