#include "widgets/qzyvtableview.h"

#include <QHeaderView>

QZYVTableView::QZYVTableView(QWidget* parent) : QTableView(parent) { }

QZYVTableView::QZYVTableView(const QString& objectName, QWidget* parent) : QTableView(parent)
{
    setObjectName(objectName);
}

QZYVTableView::~QZYVTableView() = default;

void QZYVTableView::setSortOnHeaderClick(bool sort)
{
    sortOnHeaderClick_ = sort;
    if (sort && !isSortingEnabled())
        horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    setSortingEnabled(sort);
}

void QZYVTableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    if (sortOnHeaderClick_ && model)
        sortByColumn(horizontalHeader()->sortIndicatorSection(), horizontalHeader()->sortIndicatorOrder());
}

void QZYVTableView::setSingleClickEditEnabled(bool enabled)
{
    if (enabled == singleClickEdit_)
        return;
    singleClickEdit_ = enabled;
    setEditTriggers(enabled ? QAbstractItemView::AllEditTriggers
                            : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    // A click on a cell that is already current changes nothing the triggers see: it edits too.
    if (enabled)
        singleClick_ = connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            if (state() != EditingState && (index.flags() & Qt::ItemIsEditable))
                edit(index);
        });
    else
        disconnect(singleClick_);
}

#include "moc_qzyvtableview.cpp"
