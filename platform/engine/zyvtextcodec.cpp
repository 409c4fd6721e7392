/*
 * Turns the bytes of a file into text and text back into bytes. decode() hands each piece to the
 * decoder of its encoding, which returns the whole characters and leaves the bytes of a cut one in
 * pending_ for the next call; only then does advance() move the line and column on. A decoder that
 * meets bytes it cannot accept calls fail(), which adds the text decoded so far to the position
 * where the piece began. One object therefore serves one file, with its pieces given in order.
 * encode() and fileStart() keep no state.
 */
#include "engine/zyvtextcodec.h"

#include "engine/zyvengineerror.h"

#include <QtCore/QStringDecoder>

#include <cstring>

namespace {

// windows-1252 in 0x80-0x9F (0: a byte the encoding leaves undefined); the other bytes are Latin-1's.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// How far `data` holds well-formed UTF-8 from its start; `cut` tells whether what follows is only the
// start of a character that the end of the data cuts.
qsizetype validUtf8(const unsigned char* data, qsizetype n, bool* cut)
{
    *cut = false;
    // `i` stands at the start of a character on every turn, so a return from inside one still
    // gives a length that ends on a whole character: 41 E2 82 gives 1 with `cut` set.
    qsizetype i = 0;
    while (i < n) {
        // Plain ASCII eight bytes at a time.
        if (i + 8 <= n) {
            // memcpy reads the word from any address, aligned or not. Bytes from 0x80 up have
            // their top bit set, so a zero under the mask means eight ASCII characters, whatever
            // the byte order of the machine.
            quint64 word;
            std::memcpy(&word, data + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = data[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        // The bounds of the second byte; later ones may take all of 0x80-0xBF. The narrower cases
        // refuse overlong forms: E0 9F BF would spell U+07FF, which two bytes already hold, so
        // after E0 the second byte starts at A0.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 could only begin overlong forms of ASCII, and 0x80-0xBF only continue a
        // character, so these bytes reach the last branch and end the valid part.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F; // nothing above U+10FFFF
        } else {
            return i;
        }
        for (int k = 1; k < length; ++k) {
            // The bytes that are there are checked before the end is noticed: E2 28 at the end of
            // the data is malformed, while E2 82 is cut.
            if (i + k >= n) {
                *cut = true;
                return i;
            }
            const unsigned char b = data[i + k];
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi)
                return i;
        }
        i += length;
    }
    return i;
}

// The prefix is added after toUpper(), so the x stays small: 10 gives "0x0A".
QString hexByte(unsigned char b)
{
    return QStringLiteral("0x") + QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace

std::optional<ZYVTextCodec::Encoding> ZYVTextCodec::encodingFor(const QString& setting)
{
    // Hyphens and underscores go before the comparison, so "utf-8", "UTF_8" and "Utf8" are one
    // name. Blanks inside the name stay, and "UTF 8" is unknown.
    QString s = setting.trimmed().toUpper();
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char('_'));
    if (s.isEmpty() || s == QLatin1String("UTF8"))
        return Encoding::Utf8;
    if (s == QLatin1String("ISO88591") || s == QLatin1String("LATIN1"))
        return Encoding::Latin1;
    if (s == QLatin1String("WINDOWS1252") || s == QLatin1String("CP1252"))
        return Encoding::Windows1252;
    if (s == QLatin1String("UTF16"))
        return Encoding::Utf16;
    return std::nullopt;
}

QString ZYVTextCodec::nameOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Latin1:
        return QStringLiteral("ISO-8859-1");
    case Encoding::Windows1252:
        return QStringLiteral("windows-1252");
    case Encoding::Utf16:
        return QStringLiteral("UTF-16");
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler can warn
    // when a new encoding is not handled above.
    return QString();
}

ZYVTextCodec::ZYVTextCodec(Encoding encoding, QString path) : encoding_(encoding), path_(std::move(path)) { }

void ZYVTextCodec::fail(const QString& decodedBefore, const QString& reason) const
{
    // Where the bad bytes are: past the text decoded before them in this piece.
    ZYVTextCodec at = *this;
    // The copy is advanced in place of this object, which stays as it was. This relies on decode()
    // not having counted any of the current piece yet.
    at.advance(decodedBefore);
    throw ZYVEngineError(path_, at.line_, int(at.column_), reason);
}

// Columns count UTF-16 units from 1 and name the place of the next character: after "ab\ncd" the
// size is 5 and the last break is at 2, which gives column 3.
void ZYVTextCodec::advance(QStringView text)
{
    const qsizetype lastBreak = text.lastIndexOf(u'\n');
    if (lastBreak < 0) {
        column_ += text.size();
        return;
    }
    line_ += int(text.count(u'\n'));
    column_ = text.size() - lastBreak;
}

QString ZYVTextCodec::decode(QByteArrayView bytes, bool last)
{
    QString text;
    switch (encoding_) {
    case Encoding::Utf8:
        text = decodeUtf8(bytes, last);
        break;
    case Encoding::Latin1:
        text = QString::fromLatin1(bytes.data(), bytes.size());
        break;
    case Encoding::Windows1252:
        text = decodeWindows1252(bytes);
        break;
    case Encoding::Utf16:
        text = decodeUtf16(bytes, last);
        break;
    }
    // Must follow the decoder: fail() counts from the start of the piece, and advancing earlier
    // would count its text twice.
    advance(text);
    return text;
}

QString ZYVTextCodec::decodeUtf8(QByteArrayView bytes, bool last)
{
    // Declared out here because `bytes` may view it until the function returns.
    QByteArray joined;
    if (!pending_.isEmpty()) {
        joined = pending_ + bytes.toByteArray();
        pending_.clear();
        bytes = joined;
    }
    // The mark is looked for only until started_ is set. Later the same three bytes are an
    // ordinary U+FEFF and stay in the text. A removed mark does not count towards the column.
    if (!started_ && bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0)
        bytes = bytes.sliced(3);
    else if (!started_ && bytes.size() < 3 && !last && QByteArrayView("\xEF\xBB\xBF").startsWith(bytes)) {
        pending_ = bytes.toByteArray(); // perhaps a mark cut by the first piece
        return QString();
    }
    started_ = true;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    bool cut = false;
    const qsizetype valid = validUtf8(data, bytes.size(), &cut);
    // The file's own mark went above; QString::fromUtf8 would drop one that begins a later piece too.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes.first(valid));
    if (valid == bytes.size())
        return text;
    // The kept bytes are at most three, as a character has no more than four. The next call puts
    // them in front of its piece and checks them again from the lead byte.
    if (cut && !last) {
        pending_ = bytes.sliced(valid).toByteArray();
        return text;
    }
    if (cut)
        fail(text, QStringLiteral("the file ends inside a UTF-8 character"));
    // The byte named is the first of the malformed character, even when a later one breaks it: for
    // E2 28 the message says 0xE2.
    fail(text, QStringLiteral("the byte %1 is not valid UTF-8").arg(hexByte(data[valid])));
}

// Valid input is only scanned and no text is built for it. A byte-order mark passes the scan
// because it is itself well-formed UTF-8.
void ZYVTextCodec::checkUtf8(QByteArrayView bytes, const QString& path)
{
    bool cut = false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (validUtf8(data, bytes.size(), &cut) == bytes.size())
        return;
    // Decoding finds the place and says why.
    ZYVTextCodec codec(Encoding::Utf8, path);
    codec.decode(bytes, true);
}

QString ZYVTextCodec::decodeWindows1252(QByteArrayView bytes)
{
    // The size is known beforehand, since each byte becomes one UTF-16 unit; the loop fills every
    // place or throws. No character can be cut, so pending_ is not used.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        if (b < 0x80 || b > 0x9F) {
            out[i] = b;
            continue;
        }
        const char16_t u = kWindows1252High[b - 0x80];
        if (u == 0)
            fail(text.left(i), QStringLiteral("the byte %1 is not defined in windows-1252").arg(hexByte(b)));
        out[i] = u;
    }
    return text;
}

QString ZYVTextCodec::decodeUtf16(QByteArrayView bytes, bool last)
{
    QByteArray joined;
    if (!pending_.isEmpty()) {
        joined = pending_ + bytes.toByteArray();
        pending_.clear();
        bytes = joined;
    }
    // A single first byte cannot show the byte order yet, so it waits for the next piece.
    if (!started_ && !last && bytes.size() < 2) {
        pending_ = bytes.toByteArray();
        return QString();
    }
    // The order found here holds for all later pieces through bigEndian_. Without a mark the first
    // two bytes are text and stay.
    if (!started_ && bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes.at(0));
        const auto b1 = static_cast<unsigned char>(bytes.at(1));
        if (b0 == 0xFF && b1 == 0xFE) {
            bytes = bytes.sliced(2);
        } else if (b0 == 0xFE && b1 == 0xFF) {
            bigEndian_ = true;
            bytes = bytes.sliced(2);
        }
        started_ = true;
    }
    qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The bytes 41 00 give 0x0041 in little-endian order, 00 41 in big-endian order.
    for (qsizetype i = 0; i < units; ++i)
        out[i] = bigEndian_ ? char16_t(data[2 * i] << 8 | data[2 * i + 1]) : char16_t(data[2 * i + 1] << 8 | data[2 * i]);
    qsizetype keep = bytes.size() - units * 2; // an odd byte waits for its other half
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = out[i];
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 < units) {
                if (!QChar::isLowSurrogate(out[i + 1]))
                    fail(text.left(i), QStringLiteral("a UTF-16 surrogate without its pair"));
                ++i;
                continue;
            }
            if (last)
                fail(text.left(i), QStringLiteral("a UTF-16 surrogate without its pair"));
            // Adds to an odd byte already counted, so up to three bytes wait. The little-endian
            // piece 3D D8 00 keeps all three and gives no text; with DE next, the four bytes make
            // the pair D83D DE00, which is U+1F600.
            keep += 2; // the pair's other half comes with the next piece
            text.chop(1);
            break;
        }
        if (QChar::isLowSurrogate(u))
            fail(text.left(i), QStringLiteral("a UTF-16 surrogate without its pair"));
    }
    if (keep > 0) {
        if (last)
            fail(text, QStringLiteral("the file ends inside a UTF-16 character"));
        pending_ = bytes.last(keep).toByteArray();
    }
    return text;
}

// `badIndex` counts UTF-16 units and is written only on failure. For a character outside the basic
// plane it points at the first surrogate.
std::optional<QByteArray> ZYVTextCodec::encode(Encoding encoding, QStringView text, qsizetype* badIndex)
{
    switch (encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf16: {
        QByteArray out(text.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text.at(i).unicode();
            out[2 * i] = char(u & 0xFF);
            out[2 * i + 1] = char(u >> 8);
        }
        return out;
    }
    case Encoding::Latin1:
    case Encoding::Windows1252: {
        QByteArray out(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text.at(i).unicode();
            char b = 0;
            // Below 0x100 the unit is its own byte, except that in windows-1252 the range
            // 0x80-0x9F belongs to the table: U+20AC is found at k = 0 and becomes 0x80, while
            // U+0081 is not found and fails.
            bool ok = u < 0x100 && (encoding == Encoding::Latin1 || u < 0x80 || u > 0x9F);
            if (ok) {
                b = char(u);
            } else if (encoding == Encoding::Windows1252) {
                for (int k = 0; k < 32 && !ok; ++k)
                    if (kWindows1252High[k] == u && u != 0) {
                        b = char(0x80 + k);
                        ok = true;
                    }
            }
            if (!ok) {
                if (badIndex)
                    *badIndex = i;
                return std::nullopt;
            }
            out[i] = b;
        }
        return out;
    }
    }
    return std::nullopt;
}

// encode() adds no mark, so text can be encoded in pieces and this written once before them. FF FE
// matches the little-endian order encode() uses.
QByteArray ZYVTextCodec::fileStart(Encoding encoding)
{
    return encoding == Encoding::Utf16 ? QByteArray("\xFF\xFE", 2) : QByteArray();
}
