/*
 * Builds each mapping table as a chain: the standard item model holds the cells, the blank-row
 * model on top of it adds the entry row, and the widget shows the latter. The other functions
 * serve the choice columns and read cells that may have no item.
 */
#include "zqxmappingtablecommon.h"

#include <widgets/qzyvblankrowmodel.h>
#include <widgets/qzyvchoicedelegate.h>
#include <widgets/qzyvsortabletableview.h>
#include <widgets/qzyvtablewidget.h>

#include <QItemSelectionModel>
#include <QObject>
#include <QStandardItemModel>

namespace ZqxMappingTableCommon {

bool ChoiceValidateFunc::operator()(const QString& value, QString& message) const
{
    if (delegate_.editable() || delegate_.choices().contains(value))
        return finish(true, 0);
    // Added to the message, so text the caller already has in it stays in front.
    message += QObject::tr("The value %1 does not match any existing choices").arg(value);
    return finish(false, 1);
}

Table assembleTable(const QString& name, const QString& clipboardId, int columns, QWidget* parent)
{
    Table table;
    table.widget = new QZYVTableWidget(name, parent);
    table.widget->setMoveButtonsVisible(false, true);
    table.widget->supportCopyPaste(clipboardId);
    table.widget->enableCopyPaste(true, true);
    QZYVSortableTableView* view = table.widget->view();
    // Starts without rows and is deleted with the view, so the pointers in Table must not be used
    // after the widget is gone.
    table.source = new QStandardItemModel(0, columns, view);
    table.rows = new QZYVBlankRowModel(view);
    table.rows->setSourceModel(table.source);
    table.widget->setModel(table.rows, nullptr);
    view->setSingleClickEditEnabled(true);
    return table;
}

QZYVChoiceDelegate* addChoiceDelegate(const Table& table, int column)
{
    auto* delegate = new QZYVChoiceDelegate(table.widget->view());
    delegate->setUpdateValidity(true);
    table.widget->view()->setItemDelegateForColumn(column, delegate);
    return delegate;
}

QStringList withEmptyChoice(QStringList choices)
{
    // An empty choice already in the list keeps its place and is not doubled.
    if (!choices.contains(QString()))
        choices.prepend(QString());
    return choices;
}

// Tells a cell without an item from one with an empty text, which cellText does not.
bool hasItem(const QStandardItemModel& model, int row, int column)
{
    return model.item(row, column) != nullptr;
}

QString cellText(const QStandardItemModel& model, int row, int column)
{
    const QStandardItem* item = model.item(row, column);
    return item ? item->text() : QString();
}

} // namespace ZqxMappingTableCommon
