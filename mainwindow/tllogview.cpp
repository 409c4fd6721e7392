/*
 * Keeps each message's level in the text document itself, as the user state of its blocks, so
 * filtering needs no second list of lines. Both ways in let the base widget append the text first
 * and then call noteLastLine, which tags the new blocks and applies the present filter to them.
 * setFilters later reads the same tags across the whole document. An emptied document is noticed
 * through textChanged, which resets filters and counts.
 */
#include "mainwindow/tllogview.h"

#include "log/qzyvlogmessage.h"
#include "uicore/loglevel.h"

#include <memory>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>

TLLogView::TLLogView(QWidget* parent) : QZYVLogFileWidget(parent)
{
    setObjectName(QStringLiteral("TranslationLog"));
    connect(this, &QPlainTextEdit::textChanged, this, &TLLogView::onTextChanged);
}

TLLogView::~TLLogView() = default;

void TLLogView::receiveLogMessage(const QZYVLogMessage& logMessage)
{
    QZYVLogFileWidget::receiveLogMessage(logMessage);
    noteLastLine(logMessage.level);
}

void TLLogView::logMessage(const QString& text, int level)
{
    message(text, level);
    noteLastLine(level);
}

bool TLLogView::passes(int level) const
{
    if (level == ui::core::LogLevel::kError)
        return showErrors_;
    if (level == ui::core::LogLevel::kWarning)
        return showWarnings_;
    return showInformation_;
}

void TLLogView::noteLastLine(int level)
{
    // A message of several lines is several blocks: all of them since the last noted one carry its level.
    QTextDocument* doc = document();
    // Qt gives a new block the user state -1, so the walk back stops at the first block that
    // already has a level. A three-line error tags three blocks but adds one to errors_.
    for (QTextBlock block = doc->lastBlock(); block.isValid() && block.userState() == -1; block = block.previous()) {
        block.setUserState(level);
        if (!passes(level)) {
            block.setVisible(false);
            doc->markContentsDirty(block.position(), block.length());
        }
    }
    if (level == ui::core::LogLevel::kError)
        ++errors_;
    else if (level == ui::core::LogLevel::kWarning)
        ++warnings_;
    else
        return;
    Q_EMIT countsChanged(errors_, warnings_);
}

void TLLogView::setFilters(bool errors, bool warnings, bool information)
{
    showErrors_ = errors;
    showWarnings_ = warnings;
    showInformation_ = information;
    QTextDocument* doc = document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const bool visible = block.userState() == -1 || passes(block.userState());
        if (block.isVisible() != visible)
            block.setVisible(visible);
    }
    // Changing a block's visibility does not lay the text out again by itself.
    doc->markContentsDirty(0, doc->characterCount());
    viewport()->update();
}

void TLLogView::onTextChanged()
{
    // Emptied (a new run clears the log): every line shows and the counts start again.
    if (!document()->isEmpty())
        return;
    showErrors_ = showWarnings_ = showInformation_ = true;
    if (errors_ == 0 && warnings_ == 0)
        return;
    errors_ = 0;
    warnings_ = 0;
    Q_EMIT countsChanged(0, 0);
}

void TLLogView::contextMenuEvent(QContextMenuEvent* event)
{
    // createStandardContextMenu leaves the menu to its caller to delete.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (!(showErrors_ && showWarnings_ && showInformation_)) {
        menu->addSeparator();
        QAction* all = menu->addAction(tr("Show &All Messages"));
        connect(all, &QAction::triggered, this, [this] { setFilters(true, true, true); });
    }
    menu->exec(event->globalPos());
}

#include "moc_tllogview.cpp"
