/*
 * Edits a workspace's header as an ordered list of lines, some grouped into dataset sections. Each
 * editing method builds a complete new list from lines_ and hands it to setLines once, which
 * records the change with the document, so one call makes at most one recorded change. Sections
 * are searched for anew on each call, so no stored positions can go stale. checkText stands apart:
 * the editing methods do not call it.
 */
#include "headermgr.h"

#include "datasetmgr.h"
#include "globalparametermgr.h"
#include "tldoc.h"
#include "tlmaindoc.h"

#include "params/guitype.h"

#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>

namespace {
const QRegularExpression& headerSectionStart()
{
    static const QRegularExpression re(QStringLiteral("^\\s*#!\\s+START_(SOURCE|DEST)_HEADER"));
    return re;
}
const QRegularExpression& headerSectionEnd()
{
    static const QRegularExpression re(QStringLiteral("\\s*#!\\s+END_HEADER"));
    return re;
}
// Splits on runs of whitespace: in "#! START_SOURCE_HEADER FMT KEY" word 2 is the format and word
// 3 the keyword. Callers check for four words before reading index 3.
QStringList headerWords(const QString& line)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return line.split(space, Qt::SkipEmptyParts);
}
} // namespace

void HeaderMgr::setLines(const QStringList& lines)
{
    // An unchanged list ends here, so a call that alters nothing records no change and does not
    // mark the document changed.
    if (lines == lines_)
        return;
    const QStringList old = lines_;
    lines_ = lines;
    // Both closures hold whole copies of the list, so undoing or redoing does not depend on line
    // positions. Without a document the lines still change, unrecorded.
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
    // "a\r\nb\r\n" splits into "a", "b" and an empty last piece, which goes here with any trailing
    // blank lines; blank lines further up stay. Empty text leaves no lines at all.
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

// The keyword must match exactly, and the first section that has it wins. start and end are
// written only on success; the section's content is then start + 1 to end - 1, even when end is
// lines_.size().
bool HeaderMgr::findSection(const QString& keyword, int& start, int& end) const
{
    for (int i = 0; i < lines_.size(); ++i) {
        if (!headerSectionStart().match(lines_[i]).hasMatch())
            continue;
        const QStringList words = headerWords(lines_[i]);
        if (words.size() < 4 || words[3] != keyword)
            continue;
        start = i;
        end = int(lines_.size()); // a section without its END_HEADER line runs to the last line
        for (int j = i + 1; j < lines_.size(); ++j)
            if (headerSectionEnd().match(lines_[j]).hasMatch()) {
                end = j;
                break;
            }
        return true;
    }
    return false;
}

int HeaderMgr::removeLinesContaining(const QString& keyword, const QString& text)
{
    int start = 0;
    int end = 0;
    if (!findSection(keyword, start, end))
        return 0;
    QStringList kept = lines_.mid(0, start + 1);
    for (int i = start + 1; i < end; ++i)
        if (!lines_[i].contains(text))
            kept.append(lines_[i]);
    // With start 2 and end 6 there are three content lines; if two stay, kept holds 3 + 2 = 5
    // lines and the result is 3 - (5 - 2 - 1) = 1. It must be counted before the tail is appended.
    const int removed = int(end - start - 1 - (kept.size() - start - 1));
    kept += lines_.mid(end);
    setLines(kept);
    return removed;
}

void HeaderMgr::addLines(const QString& keyword, const QStringList& lines, int position)
{
    if (lines.isEmpty())
        return;
    int start = 0;
    int end = 0;
    QStringList result = lines_;
    if (!findSection(keyword, start, end)) {
        // With no document, or one that is not a TLMainDoc, dataset stays null and the lines go to
        // the end, outside any new section.
        const auto* main = dynamic_cast<const TLMainDoc*>(doc_);
        const DatasetMgr* dataset = main ? main->datasetMgr(keyword) : nullptr;
        if (!dataset) {
            setLines(result + lines);
            return;
        }
        // The placeholder keeps the start line at four words; with an empty format the keyword
        // would become word 2 and findSection would not find the section again.
        const QString format = dataset->getFormatName().isEmpty() ? QStringLiteral("NONE") : dataset->getFormatName();
        start = int(result.size());
        result.append(QStringLiteral("#! %1 %2 %3")
                          .arg(dataset->isReader() ? QStringLiteral("START_SOURCE_HEADER")
                                                   : QStringLiteral("START_DEST_HEADER"),
                               format, keyword));
        result.append(QStringLiteral("#! END_HEADER"));
        end = start + 1;
    }
    const int inside = end - start - 1;
    // With start 2 and end 6, inside is 3: position 1 inserts at index 4, position 3 at 6, and -1
    // or 4 falls back to end, also 6. In a section just created inside is 0, so any position gives
    // end.
    const int at = position < 0 || position > inside ? end : start + 1 + position;
    for (int i = 0; i < lines.size(); ++i)
        result.insert(at + i, lines[i]);
    setLines(result);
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

void HeaderMgr::parseText(const QStringList& lines, const QHash<QString, QString>& keywordRenames,
                          const QSet<QString>& addedKeywords, const QHash<QString, QString>& macroRenames,
                          bool replace, bool all)
{
    // Sections held now, by keyword.
    QSet<QString> held;
    for (const QString& l : lines_)
        if (headerSectionStart().match(l).hasMatch()) {
            const QStringList words = headerWords(l);
            if (words.size() >= 4)
                held.insert(words[3]);
        }
    QStringList result = lines_;
    QString current; // keyword of the pasted section being read, empty outside one
    bool taking = false;
    for (const QString& line : lines) {
        if (headerSectionStart().match(line).hasMatch()) {
            QStringList words = headerWords(line);
            if (words.size() < 4)
                continue;
            current = keywordRenames.value(words[3], words[3]);
            // addedKeywords is asked for the renamed keyword: when A becomes A_2, the set must
            // hold A_2. A keyword already held is passed over unless replace is set.
            taking = (all || addedKeywords.contains(current)) && (replace || !held.contains(current));
            if (taking && replace && held.contains(current)) {
                // The held section of that keyword goes first.
                QStringList kept;
                bool inSection = false;
                // Copies result without that section. END_HEADER is tested only after the line was
                // left out, so it goes too; where it is missing, the start line of another keyword
                // ends the removal.
                for (const QString& l : std::as_const(result)) {
                    if (headerSectionStart().match(l).hasMatch()) {
                        const QStringList w = headerWords(l);
                        inSection = w.size() >= 4 && w[3] == current;
                    }
                    if (!inSection)
                        kept.append(l);
                    else if (headerSectionEnd().match(l).hasMatch())
                        inSection = false;
                }
                result = kept;
            }
            if (taking) {
                words[3] = current;
                result.append(words.join(QLatin1Char(' ')));
                // From here the keyword counts as held, so a second pasted section with it is
                // skipped or, with replace, takes the place of the first.
                held.insert(current);
            }
            continue;
        }
        if (headerSectionEnd().match(line).hasMatch()) {
            if (taking)
                result.append(line);
            taking = false;
            current.clear();
            continue;
        }
        if (!taking)
            continue;
        if (line.startsWith(QLatin1String("DEFAULT_MACRO "))) {
            // Splitting at single spaces and keeping empty pieces lets the join restore the
            // value's spacing: with P renamed to Q, "DEFAULT_MACRO P a  b" becomes "DEFAULT_MACRO
            // Q a  b".
            QStringList words = line.split(QLatin1Char(' '));
            if (words.size() >= 2 && macroRenames.contains(words[1])) {
                words[1] = macroRenames.value(words[1]);
                result.append(words.join(QLatin1Char(' ')));
                continue;
            }
        }
        result.append(line);
    }
    setLines(result);
}

QStringList HeaderMgr::scanHeadersForConflictingUserParameters() const
{
    QStringList result;
    GlobalParameterMgr* mgr = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!mgr)
        return result;
    for (const QString& l : lines_) {
        if (!l.startsWith(QLatin1String("DEFAULT_MACRO ")))
            continue;
        // 14 is the length of "DEFAULT_MACRO " with its space. "DEFAULT_MACRO P a b" gives the
        // name P and the value "a b"; a line without a value is compared as an empty one.
        const QString rest = l.mid(14);
        const qsizetype space = rest.indexOf(QLatin1Char(' '));
        const QString name = space < 0 ? rest : rest.left(space);
        const QString value = space < 0 ? QString() : rest.mid(space + 1);
        if (mgr->hasParameter(name) && mgr->getParameterValue(name) != value && !result.contains(name))
            result.append(name);
    }
    return result;
}

bool HeaderMgr::checkText(const QString& text, int* line, QString* reason)
{
    // Returns false so that each check can end with `return refuse(...)`. Both pointers may be
    // null, and neither target is written when the text passes.
    auto refuse = [line, reason](int at, const QString& why) {
        if (line)
            *line = at;
        if (reason)
            *reason = why;
        return false;
    };
    static const QRegularExpression macroName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    int openedAt = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QString l = lines[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        const int at = i + 1;
        for (const QChar c : std::as_const(l))
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
                return refuse(at, QObject::tr("The line holds a control character (U+%1).")
                                      .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        const QString trimmed = l.trimmed();
        if (headerSectionStart().match(l).hasMatch()) {
            if (openedAt > 0)
                return refuse(at, QObject::tr("A dataset section starts before the one opened on line %1 ends "
                                              "with END_HEADER.")
                                      .arg(openedAt));
            if (headerWords(l).size() < 4)
                return refuse(at, QObject::tr("A dataset section's first line names its format and its keyword."));
            openedAt = at;
        } else if (headerSectionEnd().match(l).hasMatch()) {
            if (openedAt == 0)
                return refuse(at, QObject::tr("END_HEADER closes no dataset section."));
            openedAt = 0;
        } else if (trimmed.startsWith(QLatin1String("DEFAULT_MACRO")) || trimmed.startsWith(QLatin1String("DEFAULT_VALUE"))) {
            const QStringList words = headerWords(trimmed);
            // The prefix test above also lets in longer words such as DEFAULT_MACROX; comparing
            // the whole first word refuses them here.
            if (words.size() < 2 || (words[0] != QLatin1String("DEFAULT_MACRO") && words[0] != QLatin1String("DEFAULT_VALUE")))
                return refuse(at, QObject::tr("%1 names no macro.").arg(words.value(0)));
            if (!macroName.match(words[1]).hasMatch())
                return refuse(at, QObject::tr("\"%1\" cannot name a macro.").arg(words[1]));
        } else if (trimmed.startsWith(QLatin1String("GUI "))) {
            const ui::param::def::guitype::Type type = ui::param::def::guitype::Type::fromGuiLine(trimmed);
            if (!type.isValid())
                return refuse(at, type.error().isEmpty() ? QObject::tr("The GUI line does not parse.") : type.error());
        }
    }
    // Reports the line that opened the section, not the last line; 0 means none is open, since
    // lines count from 1.
    if (openedAt > 0)
        return refuse(openedAt, QObject::tr("The dataset section opened here has no END_HEADER line."));
    return true;
}
