// Severity of a log line. The numbers are fixed: the log window, the log files and the engine all agree
// on them. A level built from a number outside the named ones keeps that number.
#pragma once

#include <QtCore/QString>

namespace ui::core {

class LogLevel
{
public:
    enum Level : int {
        kDetail = 3, // details such as transformer read errors
        kInformation = 4,
        kNotice = 5, // between information and warning
        kWarning = 6,
        kError = 7,
        kStatistics = 9, // summaries and feature statistics
    };

    constexpr LogLevel() = default;
    constexpr LogLevel(Level level) : level_(level) { }
    constexpr LogLevel(int level) : level_(level) { }

    constexpr int level() const { return level_; }
    constexpr operator int() const { return level_; }

    // Lower-case word for the level ("detail", "information", "notice", "warning", "error",
    // "statistics"); "level N" for another number.
    QString name() const;
    // The level of a word given by name() ("level N" included); information for an unknown word.
    static LogLevel fromName(const QString& name);

private:
    int level_ = kInformation;
};

} // namespace ui::core
