/*
 * Accepts top-level rows unconditionally and leaves the rows below them to the base class's
 * filter.
 */
#include "editors/customfilterproxymodel.h"

bool CustomFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceParent.isValid())
        return true;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

#include "moc_customfilterproxymodel.cpp"
