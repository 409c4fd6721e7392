// The header lines of a workspace: lines of text (macros, settings of datasets) kept in order.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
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
    // Replaces the lines by exactly these, blank ones included (recorded).
    void replaceLines(const QStringList& lines) { setLines(lines); }
    // Removes the lines that contain `text` (recorded); returns how many went.
    int removeLinesContaining(const QString& text);
    // The same within the dataset section of `keyword` (from its START_SOURCE_HEADER or
    // START_DEST_HEADER line to its END_HEADER line, both kept).
    int removeLinesContaining(const QString& keyword, const QString& text);
    // Puts lines into the dataset section of `keyword` at `position` (0: first after its start line;
    // -1 or past its end: last before its END_HEADER line). A dataset of the document without a
    // section gets one, at the end; lines for a keyword that is no dataset are appended. Recorded.
    void addLines(const QString& keyword, const QStringList& lines, int position);
    // Takes pasted header lines in (recorded): the dataset sections of `addedKeywords` (their
    // keywords after `keywordRenames`) that the header does not hold yet are appended, with their
    // keywords and DEFAULT_MACRO names renamed; other lines are left out. The two flags are kept for
    // the callers' sake: `replace` drops a held section of the same keyword first, `all` takes
    // sections of every keyword.
    void parseText(const QStringList& lines, const QHash<QString, QString>& keywordRenames,
                   const QSet<QString>& addedKeywords, const QHash<QString, QString>& macroRenames, bool replace,
                   bool all);
    // DEFAULT_MACRO names of the header that are also user parameters of the document with another
    // value, in header order.
    QStringList scanHeadersForConflictingUserParameters() const;
    void clearAll();
    // Whether `text` reads as header lines: every dataset section opened by a START_SOURCE_HEADER or
    // START_DEST_HEADER line naming its format and keyword is closed by an END_HEADER line before the next
    // one opens, DEFAULT_MACRO and DEFAULT_VALUE lines name a macro, GUI lines parse, and no line holds a
    // control character other than a tab. False with the 1-based line and the reason.
    static bool checkText(const QString& text, int* line, QString* reason);
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    // Writes the lines, one per line.
    void writeHeader(QTextStream& out) const;

private:
    void setLines(const QStringList& lines);
    // The first and last line of the keyword's section; false when it has none.
    bool findSection(const QString& keyword, int& start, int& end) const;

    TLDoc* doc_;
    QStringList lines_;
};
