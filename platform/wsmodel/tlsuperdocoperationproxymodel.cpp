#include "tlsuperdocoperationproxymodel.h"

#include <QtCore/QDateTime>

TLSuperDocOperationProxyModel::TLSuperDocOperationProxyModel(QObject* parent) : QSortFilterProxyModel(parent) { }

bool TLSuperDocOperationProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Rows keep the order the steps were done in; equal times fall back to that order.
    const QDateTime l = sourceModel()->index(left.row(), 1).data(Qt::UserRole).toDateTime();
    const QDateTime r = sourceModel()->index(right.row(), 1).data(Qt::UserRole).toDateTime();
    if (l != r)
        return l < r;
    return left.row() < right.row();
}

#include "moc_tlsuperdocoperationproxymodel.cpp"
