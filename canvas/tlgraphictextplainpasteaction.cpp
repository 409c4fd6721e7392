/*
 * Inserts the clipboard's text at the cursor and ignores HTML, so the pasted text takes the format
 * already in use there.
 */
#include "canvas/tlgraphictextplainpasteaction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>

TLGraphicTextPlainPasteAction::TLGraphicTextPlainPasteAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Paste &Without Formatting"), QStringLiteral("edit-paste-plain"), parent),
      item_(item)
{
    // The key sequence goes through tr(), so a translation can assign another one.
    setShortcut(QKeySequence(tr("Ctrl+Shift+V")));
}

void TLGraphicTextPlainPasteAction::onTriggered()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The same test as in updateState, repeated because the clipboard can change between that call
    // and the trigger.
    if (!data || !data->hasText())
        return;
    QTextCursor cursor = item_->textCursor();
    cursor.insertText(data->text());
    item_->setTextCursor(cursor);
    item_->setFocus(Qt::OtherFocusReason);
}

void TLGraphicTextPlainPasteAction::updateState()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    setEnabled(data && data->hasText());
}

#include "moc_tlgraphictextplainpasteaction.cpp"
