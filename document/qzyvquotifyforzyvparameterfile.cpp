/*
 * Quotes a value only when needed: a, "b" becomes "a, ""b""", while an empty value stays empty
 * without quotes.
 */
#include "document/qzyvquotifyforzyvparameterfile.h"

QString QZYVQuotifyForZyvParameterFile(const QString& value)
{
    if (!value.contains(QLatin1Char(' ')) && !value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')))
        return value;
    return QLatin1Char('"') + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}
