/*
 * Resolves encoding names to Encoding values through Qt's text codecs. Names pass through
 * fromName, which gives three common encodings a type of their own and keeps other codecs by
 * pointer as Named. Comparison and name() first resolve Default through effectiveType, so Default
 * and Utf8 compare equal.
 */
#include "encoding.h"

#include "throwable.h"

#include <QtCore5Compat/QTextCodec>

#include <langinfo.h>

namespace vxk {

namespace {

// MIB numbers of the encodings that have a type of their own.
constexpr int kMibUtf8 = 106;
constexpr int kMibUtf16 = 1015;
constexpr int kMibLatin1 = 4;

} // namespace

// Delegates to fromName and turns its invalid result into an exception, so both routes accept the
// same names.
Encoding::Encoding(const QByteArray& name) : Encoding(fromName(name))
{
    if (!isValid())
        throw InvalidArgument(QStringLiteral("Unknown encoding \"%1\"").arg(QString::fromLatin1(name)));
}

Encoding Encoding::fromName(const QByteArray& name) noexcept
{
    const QByteArray trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Encoding(Invalid);
    const QTextCodec* codec = QTextCodec::codecForName(trimmed);
    if (!codec)
        return Encoding(Invalid);
    // The MIB number is the same for all aliases of an encoding: "latin1" and "ISO-8859-1" both
    // give 4 and end as Latin1.
    switch (codec->mibEnum()) {
    case kMibUtf8: return Encoding(Utf8);
    case kMibUtf16: return Encoding(Utf16);
    case kMibLatin1: return Encoding(Latin1);
    default: break;
    }
    Encoding result(Named);
    // Qt owns the codec; the Encoding and its copies only borrow the pointer.
    result.codec_ = codec;
    return result;
}

Encoding::Type Encoding::effectiveType() const noexcept
{
    return type_ == Default ? encoding::Process.type() : type_;
}

QByteArray Encoding::name() const
{
    switch (effectiveType()) {
    case Utf8: return QByteArrayLiteral("UTF-8");
    case Utf16: return QByteArrayLiteral("UTF-16");
    case Latin1: return QByteArrayLiteral("ISO-8859-1");
    case ParsableText: return QByteArrayLiteral("ZYV-PARSABLE-TEXT");
    case Named: return codec_ ? codec_->name() : QByteArray();
    case Default:
    case Invalid: break;
    }
    return QByteArray();
}

bool operator==(const Encoding& a, const Encoding& b) noexcept
{
    const Encoding::Type ta = a.effectiveType();
    return ta == b.effectiveType() && (ta != Encoding::Named || a.codec_ == b.codec_);
}

namespace locale {

QString osEncoding()
{
    // Depends on the C locale in effect, so the answer can change after a setlocale call.
    const char* codeset = nl_langinfo(CODESET);
    return codeset ? QString::fromLatin1(codeset) : QString();
}

} // namespace locale

} // namespace vxk
