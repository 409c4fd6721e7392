#include "widgets/qzyvsortabletableview.h"

#include <QSortFilterProxyModel>

QZYVSortableTableView::QZYVSortableTableView(QWidget* parent) : QZYVTableView(parent) { }

QZYVSortableTableView::QZYVSortableTableView(const QString& objectName, QWidget* parent)
    : QZYVTableView(objectName, parent)
{
}

QZYVSortableTableView::~QZYVSortableTableView() = default;

void QZYVSortableTableView::setModelWithProxy(QAbstractItemModel* model, QSortFilterProxyModel* proxy)
{
    model_ = model;
    proxy_ = proxy;
    if (proxy && proxy->sourceModel() != model)
        proxy->setSourceModel(model);
    QItemSelectionModel* old = selectionModel();
    QAbstractItemModel* shown = proxy ? static_cast<QAbstractItemModel*>(proxy) : model;
    if (QTableView::model() != shown) {
        setModel(shown);
        if (old && old->model() != shown)
            old->deleteLater();
    }
}

int QZYVSortableTableView::modelRow(int viewRow) const
{
    if (!proxy_)
        return viewRow;
    return proxy_->mapToSource(proxy_->index(viewRow, 0)).row();
}
