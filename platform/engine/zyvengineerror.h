// Why a run of the engine failed: the file it was working on, the line in that file (0 when no line
// applies) and the reason. Thrown inside the engine and turned into the failure log line and exit code 1.
#pragma once

#include <QtCore/QString>

class ZYVEngineError
{
public:
    ZYVEngineError(QString file, int line, QString reason)
        : file_(std::move(file)), line_(line), reason_(std::move(reason))
    { }
    // With the column (from 1) in the line too.
    ZYVEngineError(QString file, int line, int column, QString reason)
        : file_(std::move(file)), line_(line), column_(column), reason_(std::move(reason))
    { }

    QString file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }
    QString reason() const { return reason_; }
    // "<file>:<line>: <reason>" ("<file>:<line>:<column>: <reason>" with a column), or "<file>: <reason>"
    // without a line, or the reason alone.
    QString message() const
    {
        if (file_.isEmpty())
            return reason_;
        if (line_ > 0 && column_ > 0)
            return QStringLiteral("%1:%2:%3: %4").arg(file_).arg(line_).arg(column_).arg(reason_);
        if (line_ > 0)
            return QStringLiteral("%1:%2: %3").arg(file_).arg(line_).arg(reason_);
        return QStringLiteral("%1: %2").arg(file_, reason_);
    }

private:
    QString file_;
    int line_;
    int column_ = 0;
    QString reason_;
};

// A run that failed on one parameter's value: the parameter, its value as the rule read it and what is
// wrong with it, besides the whole message. The editor's dialogs show the reason beside the field.
class ZYVParameterError : public ZYVEngineError
{
public:
    ZYVParameterError(QString file, QString reason, QString parameter, QString value, QString problem)
        : ZYVEngineError(std::move(file), 0, std::move(reason)),
          parameter_(std::move(parameter)),
          value_(std::move(value)),
          problem_(std::move(problem))
    { }

    QString parameter() const { return parameter_; }
    QString value() const { return value_; }
    QString problem() const { return problem_; }

private:
    QString parameter_;
    QString value_;
    QString problem_;
};
