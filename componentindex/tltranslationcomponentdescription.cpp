#include "tltranslationcomponentdescription.h"

#include <QStringList>

void TlTranslationComponentDescription::adjustHTMLDescription(QString& html)
{
    static const std::pair<const char*, const char*> kRenamings[] = {{"h3", "h4"}, {"h2", "h3"}, {"h1", "h3"}};
    for (const auto& [from, to] : kRenamings) {
        html.replace(QLatin1Char('<') + QLatin1String(from), QLatin1Char('<') + QLatin1String(to));
        html.replace(QLatin1String(from) + QLatin1Char('>'), QLatin1String(to) + QLatin1Char('>'));
    }
}

void TlTranslationComponentDescription::adjustMarkdownDescription(QString& markdown, const QString& title)
{
    const QString boldTitle = QStringLiteral("**") + title + QStringLiteral("**");
    const QString headingTitle = QStringLiteral("## ") + title;
    if (markdown.startsWith(boldTitle))
        markdown.remove(boldTitle);
    else if (markdown.startsWith(headingTitle))
        markdown.remove(headingTitle);
    if (markdown.startsWith(QLatin1Char('#'))) {
        const int lineEnd = markdown.indexOf(QLatin1Char('\n'));
        if (lineEnd >= 0)
            markdown.remove(0, lineEnd);
        markdown = markdown.trimmed();
    }
    markdown.replace(QStringLiteral("\n### "), QStringLiteral("\n#### "));
    markdown.replace(QStringLiteral("\n## "), QStringLiteral("\n### "));
    markdown.replace(QStringLiteral("\n# "), QStringLiteral("\n## "));
    QStringList lines = markdown.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    markdown = lines.join(QLatin1Char('\n'));
}
