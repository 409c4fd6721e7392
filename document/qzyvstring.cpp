#include "qzyvstring.h"

#include "toolkit/ustring.h"

#include <QtCore5Compat/QTextCodec>

namespace {

// Every conversion starts from a fresh state, so that an incomplete character at the end of one text
// never leaks into the next one; a leading byte-order mark is kept as a character.
constexpr QStringConverterBase::Flags kQZYVStringConversion =
    QStringConverterBase::Flag::ConvertInitialBom | QStringConverterBase::Flag::Stateless;

} // namespace

QZYVString::QZYVString(const QString& text, const QTextCodec* codec)
    : m_codec(codec)
{
    m_bytes = toBytes(text);
}

QZYVString::QZYVString(const QZYVString& other)
    : IString()
    , m_bytes(other.m_bytes)
    , m_codec(other.m_codec)
{
}

QZYVString& QZYVString::operator=(const QZYVString& other)
{
    m_bytes = other.m_bytes;
    m_codec = other.m_codec;
    return *this;
}

QZYVString::~QZYVString() = default;

QZYVString& QZYVString::operator=(const char* s)
{
    m_bytes = s ? QByteArray(s) : QByteArray();
    return *this;
}

void QZYVString::set(const char* data, unsigned length)
{
    m_bytes = data ? QByteArray(data, qsizetype(length)) : QByteArray();
}

const char* QZYVString::data() const
{
    return m_bytes.constData();
}

unsigned QZYVString::length() const
{
    return unsigned(m_bytes.size());
}

QString QZYVString::toQString() const
{
    if (!m_codec)
        return QString::fromLocal8Bit(m_bytes);
    QTextCodec::ConverterState state(kQZYVStringConversion);
    return m_codec->toUnicode(m_bytes.constData(), int(m_bytes.size()), &state);
}

QByteArray QZYVString::toBytes(const QString& text) const
{
    if (!m_codec || text.isNull())
        return text.toLocal8Bit();
    QTextCodec::ConverterState state(kQZYVStringConversion);
    return m_codec->fromUnicode(text.constData(), int(text.size()), &state);
}

void QZYVString::encodeToZYVParsableText()
{
    const QString text = toQString();
    const vxk::UString parsable(vxk::Encoding::ParsableText,
                                vxk::UStringView(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
    const vxk::UString asUtf8(parsable.bytes(), vxk::Encoding::Utf8);
    m_bytes = toBytes(asUtf8.toQString());
}

void QZYVString::decodeFromZYVParsableText()
{
    const QString text = toQString();
    const vxk::UString utf8(vxk::Encoding::Utf8,
                            vxk::UStringView(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
    const vxk::UString parsable(utf8.bytes(), vxk::Encoding::ParsableText);
    const vxk::UString utf16(vxk::Encoding::Utf16, parsable);
    m_bytes = toBytes(utf16.toQString());
}

void QZYVString::encodeUtf8ToZYVParsableText()
{
    encodeToZYVParsableText();
}

void QZYVString::decodeUtf8FromZYVParsableText()
{
    decodeFromZYVParsableText();
}
