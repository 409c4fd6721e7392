#include "displaytext.h"

#include <QStringList>

namespace ui::core {

QString truncateAddEllipsis(const QString& text, int maxLength)
{
    if (maxLength <= 0)
        return QString();
    if (text.size() <= maxLength)
        return text;
    return text.left(maxLength - 1) + QChar(0x2026);
}

QString nonWrappingHTML(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    result.replace(QLatin1Char('/'), QStringLiteral("&#8288;/&#8288;"));
    result.replace(QLatin1Char('-'), QStringLiteral("&#8209;"));
    return result;
}

QString makePrompt(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(QLatin1Char(':')))
        return trimmed;
    return trimmed + QLatin1Char(':');
}

QString noPrompt(const QString& text)
{
    QString result = text.trimmed();
    while (result.endsWith(QLatin1Char(':')))
        result.chop(1);
    return result;
}

QString camelCase(const QString& text, QChar separator, const QString& joiner)
{
    QStringList words;
    for (QString word : text.split(separator, Qt::SkipEmptyParts)) {
        word[0] = word[0].toUpper();
        words.append(word);
    }
    return words.join(joiner);
}

QString parameterNotSetDisplayValue()
{
    return QStringLiteral("<not set>");
}

} // namespace ui::core
