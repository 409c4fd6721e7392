// A sorting proxy over the edit history (newest first when sorted descending by time).
#pragma once

#include <QtCore/QSortFilterProxyModel>

class TLSuperDocOperationProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TLSuperDocOperationProxyModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
