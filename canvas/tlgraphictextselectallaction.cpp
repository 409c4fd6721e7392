/*
 * Selects the whole document on a copy of the text cursor.
 */
#include "canvas/tlgraphictextselectallaction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QKeySequence>
#include <QTextCursor>

TLGraphicTextSelectAllAction::TLGraphicTextSelectAllAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Select All"), QStringLiteral("select all"), parent),
      item_(item)
{
    setShortcut(QKeySequence::SelectAll);
}

void TLGraphicTextSelectAllAction::onTriggered()
{
    QTextCursor cursor = item_->textCursor();
    cursor.select(QTextCursor::Document);
    // The selection belongs to the copy, so nothing shows until the item takes it back; the text
    // itself is not changed.
    item_->setTextCursor(cursor);
}

#include "moc_tlgraphictextselectallaction.cpp"
