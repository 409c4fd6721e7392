/*
 * Reads the colour at a copy of the item's text cursor, asks for a new one and merges it in
 * through that same copy.
 */
#include "canvas/tlgraphictextchoosecoloraction.h"

#include "canvas/tlgraphicstextitem.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvcolordialog.h"

#include <QTextCharFormat>
#include <QTextCursor>

TLGraphicTextChooseColorAction::TLGraphicTextChooseColorAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Set Text Color..."), QStringLiteral("choosecolor"), parent),
      item_(item)
{
    setIcon(QZYVResourceManager::getIcon(12));
}

void TLGraphicTextChooseColorAction::onTriggered()
{
    QTextCursor cursor = item_->textCursor();
    QTextCharFormat format = cursor.charFormat();
    const QColor colour = QZYVColorDialog::getColor(format.foreground().color(), nullptr, tr("Set Text Color"));
    format.setForeground(QBrush(colour));
    cursor.mergeCharFormat(format);
    // With a selection, the merge has already changed the document. Without one, the colour exists
    // only in this cursor copy, as the format for the next typed text, so the item has to take the
    // copy back.
    if (!cursor.hasSelection())
        item_->setTextCursor(cursor);
    item_->setFocus(Qt::OtherFocusReason);
}

#include "moc_tlgraphictextchoosecoloraction.cpp"
