/*
 * Inserts the clipboard's content at the text cursor, replacing a selection, and enables itself by
 * what the clipboard holds when updateState is called.
 */
#include "canvas/tlgraphictextpasteaction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QTextCursor>

TLGraphicTextPasteAction::TLGraphicTextPasteAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/generic_paste.svg"), tr("&Paste"),
                                  QStringLiteral("edit-paste"), parent),
      item_(item)
{
    setShortcut(QKeySequence::Paste);
}

void TLGraphicTextPasteAction::onTriggered()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    QTextCursor cursor = item_->textCursor();
    // HTML is tested first because formatted clipboard content usually comes with a plain text
    // version as well. Content with neither, such as a bare image, returns without touching the
    // text or the focus.
    if (data->hasHtml())
        cursor.insertHtml(data->html());
    else if (data->hasText())
        cursor.insertText(data->text());
    else
        return;
    item_->setTextCursor(cursor);
    item_->setFocus(Qt::OtherFocusReason);
}

void TLGraphicTextPasteAction::updateState()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The null test comes first, so missing clipboard data simply disables the action.
    setEnabled(data && (data->hasText() || data->hasHtml()));
}

#include "moc_tlgraphictextpasteaction.cpp"
