/*
 * Checks the URL of each resource request before Qt's own loader sees it; the length cut is a
 * separate static helper that nothing here applies to the document.
 */
#include "canvas/tlcanvastextdocument.h"

#include <QLoggingCategory>
#include <QUrl>

namespace {
Q_LOGGING_CATEGORY(lcCanvasText, "zyv.canvas.text")
}

TLCanvasTextDocument::TLCanvasTextDocument(QObject* parent) : QTextDocument(parent) { }

bool TLCanvasTextDocument::isOwnResource(const QUrl& name)
{
    const QString scheme = name.scheme();
    if (scheme == QLatin1String("qrc"))
        return true;
    // ":/icons/a.png" parses with no scheme and a path starting with a colon, so it passes; a
    // plain relative "a.png" does not.
    return scheme.isEmpty() && name.path().startsWith(QLatin1Char(':'));
}

QVariant TLCanvasTextDocument::loadResource(int type, const QUrl& name)
{
    // Must come before the base call, which would try to read local files.
    if (!isOwnResource(name))
        return QVariant();
    return QTextDocument::loadResource(type, name);
}

QString TLCanvasTextDocument::shownText(const QString& text)
{
    if (text.size() <= kMaxTextLength)
        return text;
    qCWarning(lcCanvasText) << "annotation text of" << text.size() << "characters shown cut at" << kMaxTextLength;
    return text.left(kMaxTextLength);
}

#include "moc_tlcanvastextdocument.cpp"
