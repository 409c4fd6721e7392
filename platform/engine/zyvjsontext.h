// JSON text as the engine's datasets write and read it: strings escaped (printable ASCII copied byte for
// byte), texts that are JSON numbers written without quotes, and values read back as attribute text
// (numbers in their shortest form, booleans true/false, nested values as compact JSON).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QStringView>

class ZYVJsonText
{
public:
    // Appends `text` as a JSON string, quotes included.
    static void appendString(QByteArray& out, QStringView text);
    // The same for UTF-8 text.
    static void appendUtf8String(QByteArray& out, QByteArrayView utf8);
    // Whether the text is a JSON number as written.
    static bool isNumber(QStringView text);
    // Appends the text unquoted when it is a JSON number, else as a string.
    static void appendValue(QByteArray& out, QStringView text)
    {
        if (isNumber(text))
            appendLatin1(out, text);
        else
            appendString(out, text);
    }
    // An attribute's text of a JSON value; empty for null.
    static QString valueText(const QJsonValue& value);
    // A number in its shortest form.
    static QString numberText(double value);

private:
    static void appendLatin1(QByteArray& out, QStringView text);
};
