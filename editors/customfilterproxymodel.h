// The filter of the schema preview's tree: the fixed filter text is matched against every column of the
// leaves; the group rows always stay, so a group shows even when the filter hides all its leaves.
#pragma once

#include <QSortFilterProxyModel>

class CustomFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
