/*
 * Picks which spelling of a data type to show, converts it between the two encodings, and takes
 * type texts apart or puts them together. The stored spellings are taken to be Plain, so
 * getAsString() converts from there.
 */
#include "attributetype.h"

#include <uicore/parsabletext.h>

AttributeType::AttributeType(const QString& format, const QString& formatType, const QString& zyvType)
    : format_(format),
      formatType_(formatType),
      zyvType_(zyvType)
{ }

QString AttributeType::getAsString(int encoding, int kind) const
{
    QString text = kind == Generic ? (zyvType_.isEmpty() ? formatType_ : zyvType_)
                                   : (formatType_.isEmpty() ? zyvType_ : formatType_);
    return convertEncodingType(text, Plain, encoding);
}

QString AttributeType::convertEncodingType(const QString& text, int fromEncoding, int toEncoding)
{
    if (fromEncoding == toEncoding)
        return text;
    if (fromEncoding == Encoded && toEncoding == Plain)
        return ui::core::zyvParsableTextDecode(text);
    if (fromEncoding == Plain && toEncoding == Encoded)
        return ui::core::zyvParsableTextEncode(text);
    // An encoding value outside the enum leaves the text as it is.
    return text;
}

bool AttributeType::splitTypeText(const QString& text, QString& name, QStringList& parameters)
{
    const QString t = text.trimmed();
    parameters.clear();
    const qsizetype open = t.indexOf(QLatin1Char('('));
    if (open < 0) {
        name = t;
        return !name.isEmpty() && !t.contains(QLatin1Char(')'));
    }
    // Only one pair of parentheses is accepted, closing at the very end. On failure, name gets the
    // whole trimmed text.
    if (!t.endsWith(QLatin1Char(')')) || t.indexOf(QLatin1Char('('), open + 1) >= 0
        || t.indexOf(QLatin1Char(')')) != t.size() - 1) {
        name = t;
        return false;
    }
    name = t.left(open).trimmed();
    // For "decimal(10, 2)" open is 7 and the size 14, so 5 characters from position 8 give "10,
    // 2".
    const QString inside = t.mid(open + 1, t.size() - open - 2);
    for (const QString& part : inside.split(QLatin1Char(',')))
        parameters.append(part.trimmed());
    // Splitting an empty text yields one empty part, so "date()" counts as having no parameters
    // and is joined again as "date".
    if (parameters.size() == 1 && parameters.first().isEmpty())
        parameters.clear();
    return !name.isEmpty();
}

QString AttributeType::joinTypeText(const QString& name, const QStringList& parameters)
{
    if (parameters.isEmpty())
        return name;
    return name + QLatin1Char('(') + parameters.join(QLatin1Char(',')) + QLatin1Char(')');
}
