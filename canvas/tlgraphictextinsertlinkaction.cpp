/*
 * Prefills a dialog from the text cursor and, once accepted with both fields filled, puts the link
 * in place of the selection, followed by a space. Focus goes back to the text item whether or not
 * anything was inserted.
 */
#include "canvas/tlgraphictextinsertlinkaction.h"

#include "canvas/tlgraphicstextitem.h"
#include "widgets/qzyvhrefdialog.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextCursor>

TLGraphicTextInsertLinkAction::TLGraphicTextInsertLinkAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/insert_hyperlink.svg"), tr("Insert Link"),
                                  QStringLiteral("insertlist"), parent),
      item_(item)
{
    setShortcut(QKeySequence(tr("Ctrl+k")));
    updateState();
}

void TLGraphicTextInsertLinkAction::onTriggered()
{
    QTextCursor cursor = item_->textCursor();
    const QTextCharFormat before = cursor.charFormat();
    const QString selected = cursor.selectedText();
    QZYVHRefDialog dialog;
    // On an existing link the dialog starts with that link's address. Otherwise a selection
    // beginning with http: or https: (lower case) serves as both text and address.
    if (before.isAnchor() && !before.anchorHref().isEmpty()) {
        dialog.sethref(before.anchorHref());
        dialog.setDisplayString(selected);
    } else {
        dialog.setDisplayString(selected);
        if (selected.startsWith(QLatin1String("http:")) || selected.startsWith(QLatin1String("https:")))
            dialog.sethref(selected);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.displayString().isEmpty() && !dialog.href().isEmpty()) {
        QTextCharFormat link = before;
        link.setForeground(QBrush(QGuiApplication::palette().color(QPalette::Current, QPalette::Link)));
        link.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        link.setAnchor(true);
        link.setAnchorHref(dialog.href());
        // The edit block makes the two insertions a single undo step; the first one also removes
        // the selected text.
        cursor.beginEditBlock();
        cursor.insertText(dialog.displayString(), link);
        // The space has the format from before the insertion, so typing after it does not continue
        // the new link.
        cursor.insertText(QStringLiteral(" "), before);
        cursor.endEditBlock();
        item_->setTextCursor(cursor);
    }
    item_->setFocus(Qt::OtherFocusReason);
}

void TLGraphicTextInsertLinkAction::updateState()
{
    // A null cursor is one that belongs to no document.
    setEnabled(!item_->textCursor().isNull());
}

#include "moc_tlgraphictextinsertlinkaction.cpp"
