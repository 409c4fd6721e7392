// Failure to read structured text: carries where it happened as well as why.
#pragma once

#include "throwable.h"

namespace vxk {

// A parse failure at file, line and column (1-based; 0 when unknown) with its reason. The message reads
// "file:line:column: reason", leaving out the parts that are unknown.
class ParseError : public Exception
{
public:
    ParseError(const QString& reason, const QString& file = QString(), int line = 0, int column = 0);

    const QString& reason() const noexcept { return reason_; }
    const QString& file() const noexcept { return file_; }
    int line() const noexcept { return line_; }
    int column() const noexcept { return column_; }

private:
    QString reason_;
    QString file_;
    int line_;
    int column_;
};

} // namespace vxk
