// A table over features read whole (CSV and GeoJSON datasets): one row per feature, the columns the
// union of their attribute names in order of first use, then "geometry" (well-known text).
#pragma once

#include "engine/zyvfeature.h"

#include <QAbstractTableModel>

class QZYVFeatureListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QZYVFeatureListModel(ZYVFeatureList features, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ZYVFeatureList features_;
    QStringList columns_;
};
