/*
 * Presents a feature list already held in memory as a read-only table. The constructor takes the
 * list over and derives the column names from it once; the other methods only index into these two
 * members.
 */
#include "viewer/qzyvfeaturelistmodel.h"

#include "engine/zyvdatasetio.h"

QZYVFeatureListModel::QZYVFeatureListModel(ZYVFeatureList features, QObject* parent)
    : QAbstractTableModel(parent),
      features_(std::move(features)),
      columns_(ZYVDatasetIO::attributeUnion(features_))
{
}

int QZYVFeatureListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(features_.size());
}

int QZYVFeatureListModel::columnCount(const QModelIndex& parent) const
{
    // The extra column is the geometry, so columns_.size() is its index: with two attributes there
    // are 3 columns and geometry is column 2.
    return parent.isValid() ? 0 : int(columns_.size()) + 1;
}

QVariant QZYVFeatureListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()
        || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const ZYVFeature& feature = features_.at(index.row());
    // The geometry test comes first because columns_ has no entry at that index.
    return index.column() == columns_.size() ? feature.geometry : feature.value(columns_.at(index.column()));
}

QVariant QZYVFeatureListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == columns_.size() ? QStringLiteral("geometry") : columns_.value(section);
}

#include "moc_qzyvfeaturelistmodel.cpp"
