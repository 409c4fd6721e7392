/*
 * Builds the one-line message of a parse failure and hands it to the base class, while the parts
 * stay readable one by one.
 */
#include "parseerror.h"

namespace vxk {

namespace {

QString describeParseError(const QString& reason, const QString& file, int line, int column)
{
    QString where = file;
    // A column counts only beside a line: "a.txt", 0, 5 gives "a.txt: reason", and "a.txt", 3, 0
    // gives "a.txt:3: reason".
    if (line > 0) {
        where += QLatin1Char(':') + QString::number(line);
        if (column > 0)
            where += QLatin1Char(':') + QString::number(column);
    }
    return where.isEmpty() ? reason : where + QStringLiteral(": ") + reason;
}

} // namespace

ParseError::ParseError(const QString& reason, const QString& file, int line, int column)
    : Exception(describeParseError(reason, file, line, column)),
      reason_(reason),
      file_(file),
      line_(line),
      column_(column)
{ }

} // namespace vxk
