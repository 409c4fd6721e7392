/*
 * Asks for the dimensions, inserts the table at the text cursor and moves the item's cursor into
 * the first cell, ready for typing.
 */
#include "canvas/tlgraphictextinserttableaction.h"

#include "canvas/tlgraphicstextitem.h"
#include "widgets/qzyvtableinsertdlg.h"

#include <QTextCursor>
#include <QTextTable>
#include <QTextTableFormat>

TLGraphicTextInsertTableAction::TLGraphicTextInsertTableAction(TLGraphicsTextItem* item, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/insert_table.svg"), tr("Insert Table"),
                                  QStringLiteral("insertlist"), parent),
      item_(item)
{
    updateState();
}

void TLGraphicTextInsertTableAction::onTriggered()
{
    QTextCursor cursor = item_->textCursor();
    // Repeats the test from updateState, so a trigger that arrives while the enabled state is out
    // of date still cannot nest a table.
    if (!cursor.currentTable()) {
        QZYVTableInsertDlg dialog;
        if (dialog.exec() == QDialog::Accepted) {
            QTextTableFormat format;
            // Each cell keeps its own border instead of sharing one line with its neighbour.
            format.setBorderCollapse(false);
            QTextTable* table = cursor.insertTable(dialog.rows(), dialog.cols(), format);
            item_->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
        }
    }
    item_->setFocus(Qt::OtherFocusReason);
}

void TLGraphicTextInsertTableAction::updateState()
{
    // currentTable() is null when the cursor is outside a table.
    setEnabled(!item_->textCursor().currentTable());
}

#include "moc_tlgraphictextinserttableaction.cpp"
