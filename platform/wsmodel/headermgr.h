// The header lines of a workspace: lines of text (macros, settings of datasets) kept in order.
#pragma once

#include <QtCore/QStringList>

class QTextStream;
class TLDoc;

class HeaderMgr
{
public:
    explicit HeaderMgr(TLDoc* doc) : doc_(doc) { }

    const QStringList& lines() const { return lines_; }
    // Appends lines (recorded).
    void addLines(const QStringList& lines);
    // Replaces the lines by the lines of `text` (recorded).
    void parseText(const QString& text);
    // Removes the lines that contain `text` (recorded); returns how many went.
    int removeLinesContaining(const QString& text);
    void clearAll();
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    // Writes the lines, one per line.
    void writeHeader(QTextStream& out) const;

private:
    void setLines(const QStringList& lines);

    TLDoc* doc_;
    QStringList lines_;
};
