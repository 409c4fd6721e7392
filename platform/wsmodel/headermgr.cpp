#include "headermgr.h"

#include "tldoc.h"

#include <QtCore/QTextStream>

void HeaderMgr::setLines(const QStringList& lines)
{
    if (lines == m_lines)
        return;
    const QStringList old = m_lines;
    m_lines = lines;
    if (m_doc && m_doc->isJournaling())
        m_doc->recordChange([this, old] { setLines(old); }, [this, lines] { setLines(lines); });
    if (m_doc)
        m_doc->setDocumentChanged(true);
}

void HeaderMgr::addLines(const QStringList& lines)
{
    setLines(m_lines + lines);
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
    for (const QString& l : m_lines)
        if (!l.contains(text))
            kept.append(l);
    const int removed = int(m_lines.size() - kept.size());
    setLines(kept);
    return removed;
}

void HeaderMgr::clearAll()
{
    setLines({});
}

void HeaderMgr::writeHeader(QTextStream& out) const
{
    for (const QString& l : m_lines)
        out << l << '\n';
}
