/*
 * Sends text to the application's log at the statistics level, joining lists into wrapped lines
 * first; without an application instance nothing is logged.
 */
#include "document/runlog.h"

#include "app/tlapp.h"

namespace {

constexpr qsizetype kRunLogWidth = 77;

void logStatLine(const QString& text)
{
    if (TLApp::instance_)
        TLApp::instance_->logMessage(text, ui::core::LogLevel::kStatistics);
}

} // namespace

void logStat(const QString& text)
{
    logStatLine(text);
}

void formatAndLogList(const QList<QString>& texts)
{
    QString line;
    QString separator;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        line += separator + texts.at(i);
        separator = QStringLiteral(", ");
        const QString next = i + 1 < texts.size() ? texts.at(i + 1) : QString();
        // With 70 characters in the line, a next text of 5 still fits (70 + 2 + 5 = 77), while one
        // of 6 makes the line end here.
        if (line.size() <= kRunLogWidth && line.size() + separator.size() + next.size() > kRunLogWidth) {
            line += separator;
            logStatLine(line);
            line.clear();
            separator.clear();
        }
    }
    if (!line.isEmpty())
        logStatLine(line);
}
