/*
 * Deletes table rows or columns, as chosen by a flag at construction: the range covered by a cell
 * selection, or the cursor's own row or column when nothing is selected. It is enabled by the same
 * test as the insert action.
 */
#include "canvas/tlgraphictexttableeditremoveaction.h"

#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlgraphictexttableeditinsertaction.h"

#include <QTextCursor>
#include <QTextTable>

TLGraphicTextTableEditRemoveAction::TLGraphicTextTableEditRemoveAction(TLGraphicsTextItem* item, bool row,
                                                                       QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(row ? ":/images/remove_row.svg" : ":/images/remove_column.svg"),
                                  row ? tr("Remove Row") : tr("Remove Column"), QStringLiteral("editremove"), parent),
      item_(item),
      row_(row)
{
    updateState();
}

void TLGraphicTextTableEditRemoveAction::onTriggered()
{
    const QTextCursor cursor = item_->textCursor();
    QTextTable* table = cursor.currentTable();
    if (table && cursor.hasSelection()) {
        int firstRow = -1, rows = -1, firstColumn = -1, columns = -1;
        // A selection over rows 1 and 2 gives firstRow 1 and rows 2, so removeRows(1, 2) runs. The
        // values are -1 when the selection does not span cells, and the checks below then remove
        // nothing.
        cursor.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
        if (row_ && firstRow >= 0 && rows > 0)
            table->removeRows(firstRow, rows);
        else if (!row_ && firstColumn >= 0 && columns > 0)
            table->removeColumns(firstColumn, columns);
    } else if (table) {
        // Without a selection one row or column goes; if it is the last one left, Qt removes the
        // table with it.
        const QTextTableCell cell = table->cellAt(cursor);
        if (row_)
            table->removeRows(cell.row(), 1);
        else
            table->removeColumns(cell.column(), 1);
    }
    item_->setFocus(Qt::OtherFocusReason);
}

void TLGraphicTextTableEditRemoveAction::updateState()
{
    setEnabled(TLGraphicTextTableEditInsertAction::cursorInTableCell(item_));
}

#include "moc_tlgraphictexttableeditremoveaction.cpp"
