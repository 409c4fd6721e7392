// Splits CSV text into rows of fields, for the engine's reading of a whole file and for the schema
// reader's sample of one. Fields are separated by the separator and rows end at LF, CR or CR LF; a
// field in double quotes may hold separators, line ends and doubled quotes. A quote inside an unquoted
// field, or text after a field's closing quote, is an error naming the file and line.
#pragma once

#include "engine/zyvattributevalues.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <vector>

class ZYVCsvTokenizer
{
public:
    // complete: the text is the whole file, so a last row without a line end counts and an unclosed
    // quote is an error; otherwise the text is a sample cut anywhere, and its unended last row is left
    // out (feed() may bring the rest of it).
    ZYVCsvTokenizer(const QString& text, const QString& path, QChar separator = QLatin1Char(','), bool complete = true);

    // The text that follows what was given so far (a file decoded piece by piece): the unended row left
    // out before is read again with it. `complete`: this ends the file.
    void feed(QStringView more, bool complete);
    // The size of the text kept for the unended row (a reader reads larger pieces while a row is longer
    // than its pieces).
    qsizetype pendingSize() const { return text_.size() - partial_; }

    // The next row: its fields (a blank line gives one empty field) and the line it begins on. False when
    // no row is left.
    bool next(QStringList& row, int& rowLine);
    // The same into attribute values, without a string made for each field.
    bool next(ZYVAttributeValues& row, int& rowLine);
    // Whether the row next() gave was a blank line (nothing before its line end; `""` is a row of one
    // empty field, not a blank line).
    bool blank() const { return blank_; }
    // Whether the text has been read to its end.
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    // Splits the next row into fields_.
    bool split(int& rowLine);

    QString text_;
    QString path_;
    QChar separator_;
    bool complete_;
    qsizetype pos_ = 0;
    int line_ = 1;
    bool blank_ = false;
    // Where the unended row of a cut text begins, and its line.
    qsizetype partial_ = 0;
    int partialLine_ = 1;
    // The fields of the row split last: most are pieces of the text; a quoted field with a doubled quote
    // is put together in `joined_`. `chars_`: their characters in all.
    std::vector<QStringView> fields_;
    QStringList joined_;
    qsizetype chars_ = 0;
};
