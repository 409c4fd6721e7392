#include "log/qzyvlogfilewidget.h"

#include "uicore/loglevel.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextDocument>

QZYVLogFileWidget::QZYVLogFileWidget(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setMaximumBlockCount(kMaxLines);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    updateFont();
}

QZYVLogFileWidget::~QZYVLogFileWidget() = default;

void QZYVLogFileWidget::message(const QString& text, int level)
{
    // Statistics rank above errors but are plain lines.
    if (level == ui::core::LogLevel::kError)
        appendPlainText(tr("ERROR: %1").arg(text));
    else if (level == ui::core::LogLevel::kWarning)
        appendPlainText(tr("WARNING: %1").arg(text));
    else
        appendPlainText(text);
}

void QZYVLogFileWidget::receiveLogMessage(const QZYVLogMessage& logMessage)
{
    message(logMessage.text, logMessage.level);
}

int QZYVLogFileWidget::numLogLines(bool includeBlank) const
{
    const QTextDocument* doc = document();
    if (doc->isEmpty())
        return 0;
    if (includeBlank)
        return doc->blockCount();
    int count = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        count += !block.text().trimmed().isEmpty();
    return count;
}

void QZYVLogFileWidget::updateFont()
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

#include "moc_qzyvlogfilewidget.cpp"
