/*
 * Splits CSV text in one forward scan, split(), which both next() overloads run before they copy
 * the fields out. The fields are views into text_ or joined_, so they hold only until the next
 * split() or feed(). partial_ and partialLine_ mark the start of the first row not yet given out,
 * and feed() keeps the text from there on. When next() returns false on text that is not complete,
 * feed() must come before another next(), because split() moves partial_ up to pos_ as it starts.
 */
#include "engine/zyvcsvtokenizer.h"

#include "engine/zyvengineerror.h"

#include <QtCore/QStringView>

ZYVCsvTokenizer::ZYVCsvTokenizer(const QString& text, const QString& path, QChar separator, bool complete)
    : text_(text), path_(path), separator_(separator), complete_(complete)
{
}

void ZYVCsvTokenizer::feed(QStringView more, bool complete)
{
    if (partial_ >= text_.size())
        text_ = more.toString();
    else
        text_ = text_.mid(partial_).append(more);
    pos_ = 0;
    line_ = partialLine_;
    partial_ = 0;
    complete_ = complete;
}

bool ZYVCsvTokenizer::next(QStringList& row, int& rowLine)
{
    row.clear();
    if (!split(rowLine))
        return false;
    row.reserve(qsizetype(fields_.size()));
    for (const QStringView field : fields_)
        row.append(field.toString());
    return true;
}

bool ZYVCsvTokenizer::next(ZYVAttributeValues& row, int& rowLine)
{
    row.clear();
    if (!split(rowLine))
        return false;
    row.reserve(qsizetype(fields_.size()), chars_);
    for (const QStringView field : fields_)
        row.append(field);
    return true;
}

bool ZYVCsvTokenizer::split(int& rowLine)
{
    fields_.clear();
    joined_.clear();
    chars_ = 0;
    blank_ = false;
    const qsizetype n = text_.size();
    partial_ = pos_;
    partialLine_ = line_;
    if (pos_ >= n)
        return false;
    const qsizetype rowStart = pos_;
    rowLine = line_;
    const QStringView text(text_);
    // The field being split: one piece of the text, or (after a doubled quote) a text put together.
    QStringView piece;
    QString joined;
    bool isJoined = false;
    const auto add = [&](QStringView more) {
        // A field stays a view as long as its pieces touch. In "a""b" the a and the first inner
        // quote are neighbours, but b follows a skipped quote, so only then is a string built.
        if (!isJoined && (piece.isEmpty() || more.data() == piece.data() + piece.size())) {
            piece = piece.isEmpty() ? more : QStringView(piece.data(), piece.size() + more.size());
            return;
        }
        if (!isJoined) {
            joined = piece.toString();
            isJoined = true;
        }
        joined.append(more);
    };
    const auto fieldEnds = [&] {
        if (isJoined) {
            joined_.append(joined);
            // The view points at the characters of the string in joined_, which stay where they
            // are on the heap when the list grows and moves its QString objects.
            piece = joined_.constLast();
            joined.clear();
            isJoined = false;
        }
        fields_.push_back(piece);
        chars_ += piece.size();
        piece = QStringView();
    };
    const auto fieldIsEmpty = [&] { return piece.isEmpty() && joined.isEmpty(); };
    bool quoted = false;
    bool inQuotes = false;
    while (pos_ < n) {
        const QChar c = text.at(pos_);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // Taken as a closing quote here, the second half of a doubled quote would open the
                // next piece and be refused as misplaced.
                if (pos_ + 1 >= n && !complete_)
                    break; // perhaps a doubled quote, cut between the two
                if (pos_ + 1 < n && text.at(pos_ + 1) == QLatin1Char('"')) {
                    add(text.mid(pos_, 1));
                    pos_ += 2;
                    continue;
                }
                inQuotes = false;
                ++pos_;
                continue;
            }
            // The quoted text up to the next quote in one piece.
            qsizetype end = pos_;
            while (end < n && text.at(end) != QLatin1Char('"')) {
                // Line ends inside quotes belong to the field but still count, so that later
                // errors and rows name the right line.
                if (text.at(end) == QLatin1Char('\n'))
                    ++line_;
                ++end;
            }
            add(text.mid(pos_, end - pos_));
            pos_ = end;
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (!fieldIsEmpty() || quoted)
                throw ZYVEngineError(path_, line_, QStringLiteral("a quote inside an unquoted field"));
            inQuotes = true;
            quoted = true;
            ++pos_;
        } else if (c == separator_) {
            fieldEnds();
            quoted = false;
            ++pos_;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Ending the row here would make the LF that opens the next piece look like a blank
            // line of its own.
            if (c == QLatin1Char('\r') && pos_ + 1 >= n && !complete_)
                break; // perhaps CR LF, cut between the two
            blank_ = pos_ == rowStart;
            pos_ += (c == QLatin1Char('\r') && pos_ + 1 < n && text.at(pos_ + 1) == QLatin1Char('\n')) ? 2 : 1;
            ++line_;
            fieldEnds();
            partial_ = pos_;
            partialLine_ = line_;
            return true;
        } else {
            if (quoted)
                throw ZYVEngineError(path_, line_, QStringLiteral("text after the closing quote of a field"));
            // The rest of a plain field in one piece.
            qsizetype end = pos_ + 1;
            while (end < n) {
                const QChar e = text.at(end);
                if (e == separator_ || e == QLatin1Char('\n') || e == QLatin1Char('\r') || e == QLatin1Char('"'))
                    break;
                ++end;
            }
            add(text.mid(pos_, end - pos_));
            pos_ = end;
        }
    }
    // The text ended inside the row: in a cut sample the row is left out, for feed() to complete.
    if (!complete_) {
        // The whole row is scanned again after feed(), so both its start and its line go back,
        // whatever line ends its quoted fields held.
        partial_ = rowStart;
        partialLine_ = rowLine;
        return false;
    }
    // The error names the line the row begins on, since line_ has by now run on to the end of the
    // file.
    if (inQuotes)
        throw ZYVEngineError(path_, rowLine, QStringLiteral("a quoted field is not closed"));
    if (fieldIsEmpty() && fields_.empty() && !quoted)
        return false;
    // The last field has no separator or line end to close it: a file ending in "a," gives two
    // fields, the second empty.
    fieldEnds();
    partial_ = pos_;
    partialLine_ = line_;
    return true;
}
