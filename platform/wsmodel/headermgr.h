// The header lines of a workspace: lines of text (macros, settings of datasets) kept in order.
#pragma once

#include <QtCore/QStringList>

class QTextStream;
class TLDoc;

class HeaderMgr
{
public:
    explicit HeaderMgr(TLDoc* doc) : m_doc(doc) {}

    const QStringList& lines() const { return m_lines; }
    // Appends lines (recorded).
    void addLines(const QStringList& lines);
    // Replaces the lines by the lines of `text` (recorded).
    void parseText(const QString& text);
    // Removes the lines that contain `text` (recorded); returns how many went.
    int removeLinesContaining(const QString& text);
    void clearAll();
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    // Writes the lines, one per line.
    void writeHeader(QTextStream& out) const;

private:
    void setLines(const QStringList& lines);

    TLDoc* m_doc;
    QStringList m_lines;
};
