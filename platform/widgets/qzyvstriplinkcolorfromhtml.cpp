#include "widgets/qzyvstriplinkcolorfromhtml.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString cleanStyle(const QString& style, bool stripUnderline)
{
    QStringList kept;
    for (const QString& declaration : style.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString property = declaration.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        const QString value = declaration.section(QLatin1Char(':'), 1).trimmed().toLower();
        if (property.isEmpty())
            continue;
        if (property == QLatin1String("color"))
            continue;
        if (stripUnderline && property == QLatin1String("text-decoration")
            && value.contains(QLatin1String("underline")))
            continue;
        kept.append(declaration.trimmed());
    }
    return kept.isEmpty() ? QString() : kept.join(QLatin1String("; ")) + QLatin1Char(';');
}

// Rewrites the style attribute of one start tag.
QString cleanTag(const QString& tag, bool stripUnderline)
{
    static const QRegularExpression styleAttribute(QStringLiteral("\\s+style\\s*=\\s*(\"([^\"]*)\"|'([^']*)')"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = styleAttribute.match(tag);
    if (!match.hasMatch())
        return tag;
    const QString style = match.captured(2).isNull() ? match.captured(3) : match.captured(2);
    const QString cleaned = cleanStyle(style, stripUnderline);
    const QString replacement = cleaned.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(cleaned);
    QString result = tag;
    result.replace(match.capturedStart(), match.capturedLength(), replacement);
    return result;
}

} // namespace

QString QZYVStripLinkColorFromHtml(const QString& html, bool stripUnderline)
{
    // A link's start tag, optionally followed by the start tag of a span that colours its text.
    static const QRegularExpression linkStart(QStringLiteral("(<a\\b[^>]*>)(\\s*<span\\b[^>]*>)?"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString result;
    result.reserve(html.size());
    qsizetype position = 0;
    QRegularExpressionMatchIterator it = linkStart.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result.append(QStringView(html).mid(position, match.capturedStart() - position));
        result.append(cleanTag(match.captured(1), stripUnderline));
        if (match.hasCaptured(2))
            result.append(cleanTag(match.captured(2), stripUnderline));
        position = match.capturedEnd();
    }
    result.append(QStringView(html).mid(position));
    return result;
}
