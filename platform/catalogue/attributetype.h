// One attribute data type as a format knows it: the format's own spelling ("varchar(20)") together with
// the generic type it stands for ("zyv_varchar(20)"). Made by a data-type manager (ZYVDataTypeMgr) of
// one format; either side may be missing when the manager could not resolve it.
#pragma once

#include <QString>
#include <QStringList>

class AttributeType
{
public:
    // How a type text is written: Encoded is the parsable-text form used inside comma-separated lists
    // ("zyv_decimal<openparen>10<comma>2<closeparen>"), Plain the readable form ("zyv_decimal(10,2)").
    enum Encoding { Encoded = 0, Plain = 1 };
    // Which side getAsString writes.
    enum Kind { FormatSpecific = 0, Generic = 1 };

    AttributeType() = default;
    AttributeType(const QString& format, const QString& formatType, const QString& zyvType);

    const QString& format() const { return format_; }
    // The format's spelling, e.g. "varchar(20)"; empty when unknown.
    const QString& formatType() const { return formatType_; }
    // The generic spelling, e.g. "zyv_varchar(20)"; empty when unknown.
    const QString& zyvType() const { return zyvType_; }
    void setFormatType(const QString& type) { formatType_ = type; }
    void setZyvType(const QString& type) { zyvType_ = type; }

    bool isValid() const { return !formatType_.isEmpty() || !zyvType_.isEmpty(); }
    bool isFormatSpecific() const { return !formatType_.isEmpty(); }

    // The type as text in an encoding. FormatSpecific falls back to the generic side when the format
    // side is unknown, and Generic to the format side.
    QString getAsString(int encoding = Plain, int kind = FormatSpecific) const;

    // Rewrites a type text from one encoding to the other; the same encoding returns it unchanged.
    static QString convertEncodingType(const QString& text, int fromEncoding, int toEncoding);

    // Splits "name(a,b)" into the name and its parameters (blanks around each part removed).
    // False for an empty name, unbalanced parentheses or text after the closing one.
    static bool splitTypeText(const QString& text, QString& name, QStringList& parameters);
    // The reverse of splitTypeText.
    static QString joinTypeText(const QString& name, const QStringList& parameters);

    bool operator==(const AttributeType&) const = default;

private:
    QString format_;
    QString formatType_;
    QString zyvType_;
};
