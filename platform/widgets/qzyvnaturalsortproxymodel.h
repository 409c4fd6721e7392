// A sort proxy that orders rows by the natural order of their texts (ui::core::naturalCompare: numbers
// by value, letters without regard to case), so that "Road2" comes before "Road10". Texts of the sort
// role are compared; numbers held as numbers compare by value.
#pragma once

#include <QSortFilterProxyModel>

class QZYVNaturalSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QZYVNaturalSortProxyModel(QObject* parent = nullptr);
    ~QZYVNaturalSortProxyModel() override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
