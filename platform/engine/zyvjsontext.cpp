/*
 * Converts between attribute texts and JSON text. The append methods add to the end of a caller's
 * buffer and try a cheap path first: a scan for plain ASCII, which is copied as it stands, with
 * escaping only when the scan stops early. isNumber decides which texts may go out without quotes,
 * and valueText and numberText make the text of a parsed value.
 */
#include "engine/zyvjsontext.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>

#include <cmath>
#include <cstdio>

// Examples: 100000 gives 100000, 0.1 gives 0.1, and negative zero gives 0 because it passes
// through an integer. NaN is unequal to itself, so it never reaches the integer cast.
QString ZYVJsonText::numberText(double value)
{
    // Whole numbers as integers (100000, not 1e+05), up to where doubles still hold every integer.
    if (value == std::trunc(value) && std::abs(value) <= 9007199254740992.0)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Each UTF-16 unit is cut to one byte, so the text must be Latin-1; appendValue calls this only
// for texts isNumber accepted, which are ASCII.
void ZYVJsonText::appendLatin1(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    for (qsizetype k = 0; k < text.size(); ++k)
        to[k] = char(text.at(k).unicode());
}

void ZYVJsonText::appendString(QByteArray& out, QStringView text)
{
    // Printable ASCII without quotes or backslashes goes over byte for byte, in one pass.
    const qsizetype n = text.size();
    const QChar* chars = text.constData();
    qsizetype plain = 0;
    while (plain < n) {
        const char16_t u = chars[plain].unicode();
        if (u < 0x20 || u >= 0x7f || u == u'"' || u == u'\\')
            break;
        ++plain;
    }
    if (plain == n) {
        const qsizetype at = out.size();
        // Room for the text and its two quotes is made at once, so the loop writes through a
        // pointer without growing the buffer.
        out.resize(at + n + 2);
        char* to = out.data() + at;
        *to++ = '"';
        for (qsizetype k = 0; k < n; ++k)
            *to++ = char(chars[k].unicode());
        *to = '"';
        return;
    }
    out.append('"');
    // In UTF-8 the bytes of a non-ASCII character are all 0x80 or above, so none can be taken for
    // a quote, a backslash or a control character, and they are copied unchanged.
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default:
            // The cast matters where char is signed: without it bytes from 0x80 up would be
            // negative and be escaped as controls.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                out.append(buf);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

// Whether text is a JSON number as written: written back without quotes.
bool ZYVJsonText::isNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digit = [&](qsizetype k) { return k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9'); };
    if (i < n && text.at(i) == QLatin1Char('-'))
        ++i;
    if (!digit(i))
        return false;
    // After a leading zero no further digit is taken, so 007 stops at its second character, fails
    // the final test and keeps its quotes and zeros.
    if (text.at(i) == QLatin1Char('0'))
        ++i;
    else
        while (digit(i))
            ++i;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    // Anything left over makes it no number: -1.5e3 is used up whole, while 12 m stops at the
    // space.
    return i == n;
}

QString ZYVJsonText::valueText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return numberText(v.toDouble());
    case QJsonValue::String: return v.toString();
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default: return QString();
    }
}


void ZYVJsonText::appendUtf8String(QByteArray& out, QByteArrayView utf8)
{
    qsizetype plain = 0;
    while (plain < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8.at(plain));
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\')
            break;
        ++plain;
    }
    if (plain == utf8.size()) {
        out.append('"');
        out.append(utf8.data(), utf8.size());
        out.append('"');
        return;
    }
    // Only text that needs escaping or holds non-ASCII characters pays for the decoding to UTF-16.
    appendString(out, QString::fromUtf8(utf8.data(), utf8.size()));
}
