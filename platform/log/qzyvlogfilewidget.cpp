#include "log/qzyvlogfilewidget.h"

#include "toolkit/atomicfile.h"
#include "uicore/loglevel.h"

#include <QAction>
#include <QFontDatabase>
#include <QScrollBar>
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
    else if (behindOtherPage) {
        // Appending keeps the view where it is; only the shown log follows its new lines.
        const int position = verticalScrollBar() ? verticalScrollBar()->value() : 0;
        appendPlainText(text);
        if (verticalScrollBar())
            verticalScrollBar()->setValue(position);
    } else {
        appendPlainText(text);
    }
    if (behindOtherPage)
        Q_EMIT bringToFrontRequested();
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

void QZYVLogFileWidget::makeActions()
{
    if (copy_)
        return;
    copy_ = new QAction(tr("&Copy"), this);
    copy_->setShortcut(QKeySequence::Copy);
    connect(copy_, &QAction::triggered, this, &QPlainTextEdit::copy);
    find_ = new QAction(tr("&Find..."), this);
    find_->setShortcut(QKeySequence::Find);
    connect(find_, &QAction::triggered, this, &QZYVLogFileWidget::findRequested);
    findNext_ = new QAction(tr("Find &Next"), this);
    findNext_->setShortcut(QKeySequence::FindNext);
    connect(findNext_, &QAction::triggered, this, [this] {
        if (lastFind_.isEmpty())
            Q_EMIT findRequested();
        else
            findText(lastFind_);
    });
    wordWrap_ = new QAction(tr("&Word Wrap"), this);
    wordWrap_->setCheckable(true);
    wordWrap_->setChecked(lineWrapMode() != QPlainTextEdit::NoWrap);
    connect(wordWrap_, &QAction::toggled, this,
            [this](bool on) { setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); });
    save_ = new QAction(tr("&Save Log As..."), this);
    connect(save_, &QAction::triggered, this, &QZYVLogFileWidget::saveRequested);
}

QAction* QZYVLogFileWidget::copyAction()
{
    makeActions();
    return copy_;
}

QAction* QZYVLogFileWidget::findAction()
{
    makeActions();
    return find_;
}

QAction* QZYVLogFileWidget::findNextAction()
{
    makeActions();
    return findNext_;
}

QAction* QZYVLogFileWidget::wordWrapAction()
{
    makeActions();
    return wordWrap_;
}

QAction* QZYVLogFileWidget::saveAction()
{
    makeActions();
    return save_;
}

QList<QAction*> QZYVLogFileWidget::logActions()
{
    makeActions();
    return {copy_, find_, findNext_, wordWrap_, save_};
}

void QZYVLogFileWidget::enableDisplayWidgetActions(bool enable)
{
    makeActions();
    find_->setEnabled(enable);
    findNext_->setEnabled(enable);
    wordWrap_->setEnabled(enable);
}

bool QZYVLogFileWidget::findText(const QString& text)
{
    if (text.isEmpty())
        return false;
    lastFind_ = text;
    if (find(text))
        return true;
    QTextCursor start = textCursor();
    start.movePosition(QTextCursor::Start);
    setTextCursor(start);
    return find(text);
}

bool QZYVLogFileWidget::saveTo(const QString& path, QString* reason) const
{
    return vxk::AtomicFile::writeFile(path, toPlainText().toUtf8() + '\n', reason);
}

#include "moc_qzyvlogfilewidget.cpp"
