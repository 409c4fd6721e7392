/*
 * Joins file names so that a comma inside a name cannot be taken for a separator.
 */
#include "translationrunner/filelistquoting.h"

#include <QRegularExpression>

namespace translationrunner {

QString quoteFileName(const QString& name)
{
    static const QRegularExpression needsQuotes(QStringLiteral("[, \"]"));
    if (!name.contains(needsQuotes))
        return name;
    QString quoted = name;
    // Inner quotes are doubled before the outer pair is added, which keeps that pair single: a"b
    // becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString quoteAndJoinFileNames(const QStringList& names)
{
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString& name : names)
        quoted.append(quoteFileName(name));
    return quoted.join(QLatin1Char(','));
}

} // namespace translationrunner
