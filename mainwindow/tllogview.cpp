#include "mainwindow/tllogview.h"

#include "uicore/loglevel.h"

TLLogView::TLLogView(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("TranslationLog"));
    setReadOnly(true);
    setMaximumBlockCount(100000);
}

TLLogView::~TLLogView() = default;

void TLLogView::message(const QString& text, int level)
{
    if (level >= ui::core::LogLevel::kError)
        appendPlainText(tr("ERROR: %1").arg(text));
    else if (level >= ui::core::LogLevel::kWarning)
        appendPlainText(tr("WARNING: %1").arg(text));
    else
        appendPlainText(text);
}

void TLLogView::receiveLogMessage(const QZYVLogMessage& logMessage)
{
    message(logMessage.text, logMessage.level);
}
