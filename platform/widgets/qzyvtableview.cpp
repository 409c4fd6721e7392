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

#include "moc_qzyvtableview.cpp"
