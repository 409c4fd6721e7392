/*
 * Resets the selection in two steps, first its paragraphs and then its characters; without a
 * selection it does nothing, the same condition updateState uses to disable the action.
 */
#include "canvas/tlgraphictextclearformataction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

TLGraphicTextClearFormatAction::TLGraphicTextClearFormatAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Clear Formatting"), QStringLiteral("clearformat"), parent),
      item_(item)
{
    setShortcut(QKeySequence(tr("Ctrl+\\")));
}

void TLGraphicTextClearFormatAction::onTriggered()
{
    QTextCursor cursor = item_->textCursor();
    if (!cursor.hasSelection())
        return;
    QTextBlockFormat block = cursor.blockFormat();
    block.clearBackground();
    block.clearForeground();
    // Each paragraph the selection touches takes this one format: that of the cursor's own
    // paragraph, alignment and indents included, minus its colours.
    cursor.setBlockFormat(block);
    const QFont font = item_->document()->defaultFont();
    QTextCharFormat format = cursor.charFormat();
    // The format starts as the cursor's, so properties other than font and colours carry over to
    // the whole selection.
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    format.clearBackground();
    format.clearForeground();
    format.setFontPointSize(font.pointSizeF());
    cursor.setCharFormat(format);
    item_->setFocus(Qt::OtherFocusReason);
}

void TLGraphicTextClearFormatAction::updateState()
{
    setEnabled(item_->textCursor().hasSelection());
}

#include "moc_tlgraphictextclearformataction.cpp"
