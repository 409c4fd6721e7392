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
    blank_ = false;
    const qsizetype n = text_.size();
    partial_ = pos_;
    partialLine_ = line_;
    if (pos_ >= n)
        return false;
    const qsizetype rowStart = pos_;
    rowLine = line_;
    QString field;
    bool quoted = false;
    bool inQuotes = false;
    while (pos_ < n) {
        const QChar c = text_.at(pos_);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (pos_ + 1 >= n && !complete_)
                    break; // perhaps a doubled quote, cut between the two
                if (pos_ + 1 < n && text_.at(pos_ + 1) == QLatin1Char('"')) {
                    field.append(c);
                    pos_ += 2;
                    continue;
                }
                inQuotes = false;
            } else {
                if (c == QLatin1Char('\n'))
                    ++line_;
                field.append(c);
            }
            ++pos_;
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (!field.isEmpty() || quoted)
                throw ZYVEngineError(path_, line_, QStringLiteral("a quote inside an unquoted field"));
            inQuotes = true;
            quoted = true;
            ++pos_;
        } else if (c == separator_) {
            row.append(field);
            field.clear();
            quoted = false;
            ++pos_;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && pos_ + 1 >= n && !complete_)
                break; // perhaps CR LF, cut between the two
            blank_ = pos_ == rowStart;
            pos_ += (c == QLatin1Char('\r') && pos_ + 1 < n && text_.at(pos_ + 1) == QLatin1Char('\n')) ? 2 : 1;
            ++line_;
            row.append(field);
            partial_ = pos_;
            partialLine_ = line_;
            return true;
        } else {
            if (quoted)
                throw ZYVEngineError(path_, line_, QStringLiteral("text after the closing quote of a field"));
            // The rest of a plain field in one piece.
            qsizetype end = pos_ + 1;
            while (end < n) {
                const QChar e = text_.at(end);
                if (e == separator_ || e == QLatin1Char('\n') || e == QLatin1Char('\r') || e == QLatin1Char('"'))
                    break;
                ++end;
            }
            field.append(QStringView(text_).mid(pos_, end - pos_));
            pos_ = end;
        }
    }
    // The text ended inside the row: in a cut sample the row is left out, for feed() to complete.
    if (!complete_) {
        partial_ = rowStart;
        partialLine_ = rowLine;
        return false;
    }
    if (inQuotes)
        throw ZYVEngineError(path_, rowLine, QStringLiteral("a quoted field is not closed"));
    if (field.isEmpty() && row.isEmpty() && !quoted)
        return false;
    row.append(field);
    partial_ = pos_;
    partialLine_ = line_;
    return true;
}
