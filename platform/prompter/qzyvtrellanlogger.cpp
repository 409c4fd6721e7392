#include "prompter/qzyvtrellanlogger.h"

#include "log/qzyvlogmanager.h"
#include "uicore/loglevel.h"
#include "widgets/qzyvabstracttrellancallback.h"

QZYVTrellanLogger::QZYVTrellanLogger(IQZYVTrellanCallback* callback, int value, QObject* parent)
    : QObject(parent),
      callback_(callback),
      value_(value)
{ }

QZYVTrellanLogger::~QZYVTrellanLogger() = default;

void QZYVTrellanLogger::logFetchMessage(const QString& text, int level)
{
    const ui::core::LogLevel logLevel = level >= 3 ? ui::core::LogLevel::kError
        : level == 2                               ? ui::core::LogLevel::kWarning
                                                   : ui::core::LogLevel::kInformation;
    logServerMessage(text, logLevel);
}

void QZYVTrellanLogger::logServerMessage(const QString& text, const ui::core::LogLevel& level)
{
    if (callback_)
        callback_->logMessage(text, level);
    else if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logMessage(text, level.level(), QStringLiteral("tl"));
}

#include "moc_qzyvtrellanlogger.cpp"
