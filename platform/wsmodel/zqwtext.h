// The text forms of values in workspace files: numbers written in their shortest exact form, point
// lists, reference lists, booleans and typed display properties. Writing then reading a value gives
// it back exactly; reading a malformed text answers false instead of guessing.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVariant>

class ZQWText
{
public:
    // Doubles in the shortest form that reads back to the same value ("0", "12.5", "1e+30").
    static QString number(double value);
    static bool toDouble(const QString& text, double& value);
    // Integers within [minimum, maximum].
    static bool toInt(const QString& text, qint64 minimum, qint64 maximum, qint64& value);
    static QString boolean(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
    static bool toBool(const QString& text, bool& value);

    // "x1,y1 x2,y2 ..."; at most `maximum` points are accepted.
    static QString points(const QList<QPointF>& points);
    static bool toPoints(const QString& text, QList<QPointF>& points, int maximum = 100000);

    // A display property value with its type name ("bool", "int", "double", "string", "color",
    // "point", "size", "rect", "font", "strings", "ulongs", "variant"). False when the value's type
    // cannot be written. "variant" holds plain values, strings, byte arrays and lists and maps of
    // them, nested a few levels; decoding checks that before anything is built and says why not in
    // `reason`.
    static bool encodeVariant(const QVariant& value, QString& type, QString& text);
    static bool decodeVariant(const QString& type, const QString& text, QVariant& value, QString* reason = nullptr);
};
