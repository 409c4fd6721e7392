/*
 * Adds a row below or a column to the right of the cursor's cell, as chosen by a flag at
 * construction. The enabling test is a static method so that the matching remove action can share
 * it.
 */
#include "canvas/tlgraphictexttableeditinsertaction.h"

#include "canvas/tlgraphicstextitem.h"

#include <QTextCursor>
#include <QTextTable>

TLGraphicTextTableEditInsertAction::TLGraphicTextTableEditInsertAction(TLGraphicsTextItem* item, bool row,
                                                                       QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(row ? ":/images/insert_row.svg" : ":/images/insert_column.svg"),
                                  row ? tr("Insert Row") : tr("Insert Column"), QStringLiteral("insertlist"), parent),
      item_(item),
      row_(row)
{
    updateState();
}

void TLGraphicTextTableEditInsertAction::onTriggered()
{
    const QTextCursor cursor = item_->textCursor();
    if (QTextTable* table = cursor.currentTable()) {
        // Positions count from 0. In a table of three columns, a cursor in column 0 inserts at 1,
        // while one in column 2 gives 2 + 1 >= 3 and appends.
        const QTextTableCell cell = table->cellAt(cursor);
        if (row_)
            table->insertRows(cell.row() + 1, 1);
        else if (cell.column() + 1 >= table->columns())
            table->appendColumns(1);
        else
            table->insertColumns(cell.column() + 1, 1);
    }
    item_->setFocus(Qt::OtherFocusReason);
}

bool TLGraphicTextTableEditInsertAction::cursorInTableCell(const TLGraphicsTextItem* item)
{
    const QTextCursor cursor = item->textCursor();
    // The table is tested before its cell is looked up, as currentTable() is null outside a table.
    return cursor.currentTable() && cursor.currentTable()->cellAt(cursor).isValid();
}

void TLGraphicTextTableEditInsertAction::updateState()
{
    setEnabled(cursorInTableCell(item_));
}

#include "moc_tlgraphictexttableeditinsertaction.cpp"
