/*
 * Wraps a QTableWidget of plain text cells in a checkable group box whose check mark shows or
 * hides the table. Fills go through appendRow to setCell, and the table's itemChanged signal, for
 * typed text as well, is passed on as cellUpdated. filling_ mutes that path while a blank item is
 * inserted or its flags and tip change, so listeners hear only of texts. Removing rows emits no
 * cellUpdated; a listener that depends on the rows has to read rows() again.
 */
#include "zqxporttable.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ZqxPortTable::ZqxPortTable(const QString& groupName, const QString& groupTitle, const QString& tableName,
                           const QStringList& columnNames, const QStringList& columnTitles, QWidget* parent)
    : QGroupBox(groupTitle, parent),
      tableName_(tableName),
      columnNames_(columnNames)
{
    setObjectName(groupName);
    setCheckable(true);
    setChecked(true);
    auto* layout = new QVBoxLayout(this);
    // The column count comes from columnNames, so columnTitles must have the same order and length
    // for the headers to fit.
    table_ = new QTableWidget(0, int(columnNames.size()), this);
    table_->setObjectName(tableName);
    table_->setHorizontalHeaderLabels(columnTitles);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    layout->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(tr("Add"), this);
    add->setObjectName(tableName + QStringLiteral("Add"));
    auto* remove = new QPushButton(tr("Remove"), this);
    remove->setObjectName(tableName + QStringLiteral("Remove"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { appendRow(QStringList()); });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no cell is current, as in an empty table; nothing is removed then.
        const int row = table_->currentRow();
        if (row >= 0)
            table_->removeRow(row);
    });
    connect(this, &QGroupBox::toggled, table_, &QWidget::setVisible);
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_)
            emit cellUpdated(item->row(), item->column(), item->text());
    });
}

QList<QStringList> ZqxPortTable::rows() const
{
    QList<QStringList> result;
    for (int r = 0; r < table_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table_->columnCount(); ++c)
            cells.append(cell(r, c));
        result.append(cells);
    }
    return result;
}

void ZqxPortTable::setRows(const QList<QStringList>& rows)
{
    clear();
    for (const QStringList& cells : rows)
        appendRow(cells);
}

void ZqxPortTable::appendRow(const QStringList& cells)
{
    const int row = table_->rowCount();
    table_->insertRow(row);
    // Short rows are padded and extra texts dropped: with three columns, {"a"} gives "a" and two
    // empty cells. setCell can emit cellUpdated, so a listener may run while the later cells of
    // the row have no item yet; cell() reads those as empty.
    for (int c = 0; c < table_->columnCount(); ++c)
        setCell(row, c, c < cells.size() ? cells.at(c) : QString());
}

void ZqxPortTable::clear()
{
    table_->setRowCount(0);
}

void ZqxPortTable::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= table_->rowCount() || column < 0 || column >= table_->columnCount())
        return;
    QTableWidgetItem* item = table_->item(row, column);
    if (!item) {
        // Inserting the blank item is muted so that a new cell is reported once, by setText below.
        filling_ = true;
        table_->setItem(row, column, new QTableWidgetItem);
        filling_ = false;
        item = table_->item(row, column);
    }
    item->setText(text);
}

QString ZqxPortTable::cell(int row, int column) const
{
    const QTableWidgetItem* item = table_->item(row, column);
    return item ? item->text() : QString();
}

int ZqxPortTable::rowCount() const
{
    return table_->rowCount();
}

void ZqxPortTable::forceEditCommit()
{
    // Only an editor that holds the keyboard focus is found. Commit comes before close, since
    // closing alone does not write the text to the model.
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !table_->viewport()->isAncestorOf(editor)) // cell editors live on the viewport
        return;
    // commitData and closeEditor are the view's protected slots.
    QMetaObject::invokeMethod(table_, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(table_, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void ZqxPortTable::enableCell(int row, int column, bool enabled, const QString& tip)
{
    if (row < 0 || row >= table_->rowCount() || column < 0 || column >= table_->columnCount())
        return;
    if (!table_->item(row, column))
        setCell(row, column, QString());
    QTableWidgetItem* item = table_->item(row, column);
    const bool wasFilling = filling_;
    filling_ = true; // flags and tips are no change of the cell's text
    item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled | Qt::ItemIsEditable
                           : item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsEditable));
    item->setToolTip(tip);
    filling_ = wasFilling;
}

bool ZqxPortTable::isCellEnabled(int row, int column) const
{
    const QTableWidgetItem* item = table_->item(row, column);
    // Without an item there are no flags to read, so the cell counts as enabled; a position
    // outside the table does too.
    return !item || item->flags().testFlag(Qt::ItemIsEnabled);
}

bool ZqxPortTable::isOpen() const
{
    return isChecked();
}

void ZqxPortTable::setOpen(bool open)
{
    setChecked(open);
    // setChecked emits toggled only when the state changes, so the table is matched here for the
    // other case too.
    table_->setVisible(open);
}

#include "moc_zqxporttable.cpp"
