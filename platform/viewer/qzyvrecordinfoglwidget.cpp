/*
 * Shows one table record turned on its side, each model column becoming a line of the grid.
 * Setting a model binds the widget to a selection model, whose signals then rebuild the whole grid
 * from the selected row.
 */
#include "viewer/qzyvrecordinfoglwidget.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>

QZYVRecordInfoGLWidget::QZYVRecordInfoGLWidget(QWidget* parent)
    : QTableWidget(0, 2, parent)
{
    setObjectName(QStringLiteral("DataViewerRecordInfo"));
    setHorizontalHeaderLabels({tr("Attribute"), tr("Value")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void QZYVRecordInfoGLWidget::setModel(QAbstractItemModel* model, QItemSelectionModel* selection)
{
    // Without this the former selection model would go on triggering refreshes, and setting the
    // same one twice would connect it twice.
    if (selection_)
        disconnect(selection_, nullptr, this, nullptr);
    model_ = model;
    selection_ = selection;
    if (selection_) {
        connect(selection_, &QItemSelectionModel::selectionChanged, this, &QZYVRecordInfoGLWidget::showSelected);
        connect(selection_, &QItemSelectionModel::currentRowChanged, this, &QZYVRecordInfoGLWidget::showSelected);
    }
    showSelected();
}

void QZYVRecordInfoGLWidget::showSelected()
{
    int row = -1;
    if (model_ && selection_) {
        const QModelIndex current = selection_->currentIndex();
        // The current index may lie on an unselected row, so it counts only if its row is
        // selected. That test and selectedRows() need whole rows; with just the cell at row 4,
        // column 1 selected, the last branch gives row 4.
        if (current.isValid() && selection_->isRowSelected(current.row(), QModelIndex()))
            row = current.row();
        else if (const QModelIndexList rows = selection_->selectedRows(); !rows.isEmpty())
            row = rows.first().row();
        else if (const QModelIndexList cells = selection_->selectedIndexes(); !cells.isEmpty())
            row = cells.first().row();
    }
    row_ = row;
    // Going through zero deletes the old items; past the return below the model is known to be
    // set, since row stays -1 without one.
    setRowCount(0);
    if (row < 0)
        return;
    const int columns = model_->columnCount();
    setRowCount(columns);
    for (int column = 0; column < columns; ++column) {
        setItem(column, 0, new QTableWidgetItem(model_->headerData(column, Qt::Horizontal).toString()));
        setItem(column, 1, new QTableWidgetItem(model_->data(model_->index(row, column)).toString()));
    }
}

#include "moc_qzyvrecordinfoglwidget.cpp"
