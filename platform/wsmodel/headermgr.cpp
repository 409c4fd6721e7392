#include "headermgr.h"

#include "tldoc.h"

#include <QtCore/QTextStream>

void HeaderMgr::setLines(const QStringList& lines)
{
    if (lines == lines_)
        return;
    const QStringList old = lines_;
    lines_ = lines;
    if (doc_ && doc_->isJournaling())
        doc_->recordChange([this, old] { setLines(old); }, [this, lines] { setLines(lines); });
    if (doc_)
        doc_->setDocumentChanged(true);
}

void HeaderMgr::addLines(const QStringList& lines)
{
    setLines(lines_ + lines);
}

void HeaderMgr::parseText(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    setLines(lines);
}

int HeaderMgr::removeLinesContaining(const QString& text)
{
    QStringList kept;
    for (const QString& l : lines_)
        if (!l.contains(text))
            kept.append(l);
    const int removed = int(lines_.size() - kept.size());
    setLines(kept);
    return removed;
}

void HeaderMgr::clearAll()
{
    setLines({});
}

void HeaderMgr::writeHeader(QTextStream& out) const
{
    for (const QString& l : lines_)
        out << l << '\n';
}
