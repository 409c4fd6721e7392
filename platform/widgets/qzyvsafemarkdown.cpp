#include "widgets/qzyvsafemarkdown.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace {

bool allowedLink(const QString& href)
{
    const QString scheme = QUrl(href).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

bool ownResource(const QString& name)
{
    return name.startsWith(QLatin1String(":/")) || name.startsWith(QLatin1String("qrc:/"), Qt::CaseInsensitive);
}

} // namespace

QString QZYVSafeMarkdownHtml(const QString& markdown)
{
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);

    // Collect first, edit afterwards: editing while walking the fragments invalidates the walk.
    QList<std::pair<int, int>> unlinked;
    QList<std::pair<int, int>> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() && !ownResource(format.toImageFormat().name()))
                images.append({fragment.position(), fragment.length()});
            else if (format.isAnchor() && !allowedLink(format.anchorHref()))
                unlinked.append({fragment.position(), fragment.length()});
        }
    }
    QTextCursor cursor(&document);
    for (const auto& [position, length] : std::as_const(unlinked)) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        QTextCharFormat plain = cursor.charFormat();
        plain.setAnchor(false);
        plain.setAnchorHref(QString());
        plain.setAnchorNames({});
        plain.clearForeground();
        plain.setFontUnderline(false);
        cursor.setCharFormat(plain);
    }
    // Backwards, so that removing one image leaves the positions of the earlier ones as they were.
    for (qsizetype i = images.size() - 1; i >= 0; --i) {
        cursor.setPosition(images[i].first);
        cursor.setPosition(images[i].first + images[i].second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return document.toHtml();
}
