/*
 * Turns a JSON object into indented UTF-8 text by recursive descent. The static entry point makes
 * a writer, and writeValue, writeObject and writeArray call one another for nested values, all
 * appending to the one buffer that take() finally hands out. Since nothing is inserted later, the
 * order of the calls is the order of the text.
 */
#include "jsontextwriter.h"

#include <QChar>
#include <QLocale>
#include <QVariant>

#include <cmath>

namespace ui::xform::def {

namespace {

// Takes a value from 0 to 15, which callers ensure by masking with 0xf; 11 gives 'b'.
char hexDigitOf(unsigned value)
{
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

void appendUnicodeEscape(std::string& out, char16_t unit)
{
    const char escape[6] = {'\\', 'u', hexDigitOf((unit >> 12) & 0xf), hexDigitOf((unit >> 8) & 0xf),
                            hexDigitOf((unit >> 4) & 0xf), hexDigitOf(unit & 0xf)};
    out.append(escape, 6);
}

} // namespace

QByteArray JsonTextWriter::indented(const QJsonObject& object)
{
    JsonTextWriter writer;
    // Definitions run to megabytes: starting large spares most of the regrowing and its copies.
    writer.text_.reserve(std::size_t(1) << 20);
    writer.writeObject(object, 0);
    writer.text_.push_back('\n');
    return writer.take();
}

QByteArray JsonTextWriter::take()
{
    // The QByteArray copies the characters, so clearing the buffer afterwards leaves the result
    // intact.
    QByteArray bytes(text_.data(), qsizetype(text_.size()));
    text_.clear();
    return bytes;
}

void JsonTextWriter::writeValue(const QJsonValue& value, int indent)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        text_.append(value.toBool() ? "true" : "false");
        break;
    case QJsonValue::Double: {
        // The variant's type shows whether the number is held as an integer. Going through double
        // instead would lose digits beyond 2^53: 9007199254740993 would come out as
        // 9007199254740992.
        const QVariant number = value.toVariant();
        // Whole numbers are kept as integers by QJsonValue and written without a fraction.
        if (number.typeId() == QMetaType::LongLong) {
            text_.append(QByteArray::number(number.toLongLong()).constData());
        } else {
            const double d = value.toDouble();
            // JSON has no notation for infinity or NaN, so these become null. Other doubles get
            // the fewest digits that read back as the same value, so 0.1 stays 0.1.
            text_.append(std::isfinite(d) ? QByteArray::number(d, 'g', QLocale::FloatingPointShortest).constData() : "null");
        }
        break;
    }
    case QJsonValue::String:
        writeString(value.toString());
        break;
    case QJsonValue::Array:
        writeArray(value.toArray(), indent);
        break;
    case QJsonValue::Object:
        writeObject(value.toObject(), indent);
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        text_.append("null");
        break;
    }
}

void JsonTextWriter::writeObject(const QJsonObject& object, int indent)
{
    text_.append("{\n");
    for (auto it = object.begin(); it != object.end();) {
        writeIndent(indent + 1);
        writeString(it.key());
        text_.append(": ");
        writeValue(it.value(), indent + 1);
        // Advancing before the separator is chosen lets the comparison with end() recognise the
        // last member, which must have no comma after it.
        ++it;
        text_.append(it == object.end() ? "\n" : ",\n");
    }
    // An empty object skips the loop and still spans two lines, with the closing brace at the
    // caller's own indent.
    writeIndent(indent);
    text_.push_back('}');
}

void JsonTextWriter::writeArray(const QJsonArray& array, int indent)
{
    text_.append("[\n");
    for (qsizetype i = 0; i < array.size(); ++i) {
        writeIndent(indent + 1);
        writeValue(array.at(i), indent + 1);
        text_.append(i + 1 == array.size() ? "\n" : ",\n");
    }
    writeIndent(indent);
    text_.push_back(']');
}

void JsonTextWriter::writeString(const QString& text)
{
    text_.push_back('"');
    const char16_t* src = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = src + text.size();
    while (src != end) {
        const char16_t u = *src++;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                text_.push_back(char(u));
                continue;
            }
            // The backslash is placed first for the two-character escapes. The default case takes
            // it back because appendUnicodeEscape writes its own.
            text_.push_back('\\');
            switch (u) {
            case '"': text_.push_back('"'); break;
            case '\\': text_.push_back('\\'); break;
            case 0x8: text_.push_back('b'); break;
            case 0xc: text_.push_back('f'); break;
            case 0xa: text_.push_back('n'); break;
            case 0xd: text_.push_back('r'); break;
            case 0x9: text_.push_back('t'); break;
            default:
                text_.pop_back();
                appendUnicodeEscape(text_, u);
            }
        } else if (u < 0x800) {
            // Two UTF-8 bytes carry 5 and 6 bits: U+00E9 becomes c3 a9.
            text_.push_back(char(0xc0 | (u >> 6)));
            text_.push_back(char(0x80 | (u & 0x3f)));
        } else if (!QChar::isSurrogate(u)) {
            text_.push_back(char(0xe0 | (u >> 12)));
            text_.push_back(char(0x80 | ((u >> 6) & 0x3f)));
            text_.push_back(char(0x80 | (u & 0x3f)));
        } else if (QChar::isHighSurrogate(u) && src != end && QChar::isLowSurrogate(*src)) {
            // Both halves are consumed and joined into one code point written as four bytes: d83d
            // de00 is U+1F600 and becomes f0 9f 98 80. The test against end comes before the low
            // half is read.
            const char32_t c = QChar::surrogateToUcs4(u, *src++);
            text_.push_back(char(0xf0 | (c >> 18)));
            text_.push_back(char(0x80 | ((c >> 12) & 0x3f)));
            text_.push_back(char(0x80 | ((c >> 6) & 0x3f)));
            text_.push_back(char(0x80 | (c & 0x3f)));
        } else {
            appendUnicodeEscape(text_, u);
        }
    }
    text_.push_back('"');
}

} // namespace ui::xform::def
