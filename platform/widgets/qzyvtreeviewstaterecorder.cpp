/*
 * Records which rows of a tree are open, selected and current as identifier texts, then finds
 * those rows again by walking the model from its root. saveState() replaces the previous record,
 * and restoreState() reads it without changing it, so one record can be restored repeatedly. Both
 * walks look at column 0, and the same role must give the same text before and after the model
 * changes.
 */
#include "qzyvtreeviewstaterecorder.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTreeView>

QZYVTreeViewStateRecorder::QZYVTreeViewStateRecorder(QTreeView* view, int identifierRole)
    : view_(view),
      role_(identifierRole)
{
}

QString QZYVTreeViewStateRecorder::identifier(const QModelIndex& index) const
{
    return index.data(role_).toString();
}

void QZYVTreeViewStateRecorder::saveState()
{
    // Clearing comes before the null check, so saving without a view or model leaves an empty
    // record, not an old one.
    expanded_.clear();
    selected_.clear();
    current_.clear();
    if (!view_ || !view_->model())
        return;
    saveChildren(QModelIndex());
    if (QItemSelectionModel* selection = view_->selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes())
            selected_.append(identifier(index));
        if (selection->currentIndex().isValid())
            current_ = identifier(selection->currentIndex());
    }
}

void QZYVTreeViewStateRecorder::saveChildren(const QModelIndex& parent)
{
    QAbstractItemModel* model = view_->model();
    // The filter decides about descending, not recording: a rejected open row is already in
    // expanded_ when this call returns, but its row count is not asked for. The root is invalid
    // and skips the filter.
    if (parent.isValid() && filter_ && !filter_(parent))
        return;
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (!index.isValid() || !view_->isExpanded(index))
            continue;
        expanded_.insert(identifier(index));
        saveChildren(index);
    }
}

void QZYVTreeViewStateRecorder::restoreState()
{
    if (!view_ || !view_->model())
        return;
    QList<QModelIndex> selection;
    restoreChildren(QModelIndex(), selection);
    QItemSelectionModel* model = view_->selectionModel();
    // When no saved row is found, the view keeps the selection it has.
    if (!model || selection.isEmpty())
        return;
    QItemSelection items;
    QModelIndex current;
    for (const QModelIndex& index : selection) {
        items.select(index, index);
        if (identifier(index) == current_)
            current = index;
    }
    model->select(items, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current index without altering the selection just made.
    if (current.isValid())
        model->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void QZYVTreeViewStateRecorder::restoreChildren(const QModelIndex& parent, QList<QModelIndex>& selection)
{
    QAbstractItemModel* model = view_->model();
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (!index.isValid())
            continue;
        const QString id = identifier(index);
        if (selected_.contains(id))
            selection.append(index);
        if (expanded_.contains(id)) {
            // Expanding comes before the descent, so rowCount() for the children is asked once the
            // row is open.
            view_->expand(index);
            restoreChildren(index, selection);
        }
    }
}
