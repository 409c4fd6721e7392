/*
 * Presents attribute and geometry rows as a two-column Qt tree. Each index made here carries its
 * item's address, so index() and parent() step through the item tree directly and getItem() turns
 * an index back into its item. setModelData fills the tree, called by the constructor and by
 * setData. Clearing deletes the items that existing indexes point to, which is why the rows are
 * only replaced between the begin and end of a model reset.
 */
#include "editors/tlschemapreviewmodel.h"

#include "editors/tlschemapreviewitem.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

TLSchemaPreviewModel::TLSchemaPreviewModel(const QList<SchemaPreviewDataRow>& attributes,
                                           const QList<SchemaPreviewDataRow>& geometries, QObject* parent)
    : QAbstractItemModel(parent),
      rootItem_(new TLSchemaPreviewItem({tr("Property"), tr("Data Type")}, nullptr, false))
{
    // No reset is needed here: nothing can be attached to the model before its constructor ends.
    setModelData(attributes, geometries, rootItem_);
}

TLSchemaPreviewModel::~TLSchemaPreviewModel()
{
    delete rootItem_;
}

QModelIndex TLSchemaPreviewModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex tests row and column against rowCount and columnCount, so a request out of range
    // ends here.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    TLSchemaPreviewItem* parentItem = parent.isValid() ? getItem(parent) : rootItem_;
    if (TLSchemaPreviewItem* child = parentItem->child(row))
        return createIndex(row, column, child);
    return QModelIndex();
}

QModelIndex TLSchemaPreviewModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    TLSchemaPreviewItem* parentItem = getItem(index)->parentItem();
    // The root has no index of its own, so a group reports an invalid parent, which is how Qt
    // marks a top-level row. A leaf reports its group at column 0, the only column that has
    // children.
    if (!parentItem || parentItem == rootItem_)
        return QModelIndex();
    return createIndex(parentItem->row(), 0, parentItem);
}

int TLSchemaPreviewModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return (parent.isValid() ? getItem(parent) : rootItem_)->childCount();
}

int TLSchemaPreviewModel::columnCount(const QModelIndex& parent) const
{
    // Groups are built with an empty second value, so they have two columns like the root and the
    // leaves.
    return (parent.isValid() ? getItem(parent) : rootItem_)->columnCount();
}

QVariant TLSchemaPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TLSchemaPreviewItem* item = getItem(index);
    if (role == Qt::FontRole) {
        QFont font;
        font.setWeight(item->isBold() ? QFont::Bold : QFont::Normal);
        return font;
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == 0)
        return item->getProperty();
    if (index.column() == 1)
        return item->getDataType();
    return QVariant();
}

QVariant TLSchemaPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    if (section == 0)
        return rootItem_->getProperty();
    if (section == 1)
        return rootItem_->getDataType();
    return QVariant();
}

Qt::ItemFlags TLSchemaPreviewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index);
}

void TLSchemaPreviewModel::setData(const QList<SchemaPreviewDataRow>& attributes,
                                   const QList<SchemaPreviewDataRow>& geometries)
{
    beginResetModel();
    rootItem_->clearChildren();
    setModelData(attributes, geometries, rootItem_);
    endResetModel();
}

void TLSchemaPreviewModel::setEmptyData()
{
    beginResetModel();
    rootItem_->clearChildren();
    endResetModel();
}

TLSchemaPreviewItem* TLSchemaPreviewModel::getItem(const QModelIndex& index) const
{
    if (index.isValid())
        if (auto* item = static_cast<TLSchemaPreviewItem*>(index.internalPointer()))
            return item;
    // An index without an item falls back to the root, so callers get a usable item and need no
    // null test.
    return rootItem_;
}

int TLSchemaPreviewModel::widestPropertySize(const QFont& font) const
{
    const QFontMetricsF metrics(font);
    int widest = 0;
    for (int group = 0; group < rootItem_->childCount(); ++group) {
        const TLSchemaPreviewItem* groupItem = rootItem_->child(group);
        for (int row = 0; row < groupItem->childCount(); ++row)
            widest = std::max(widest, int(metrics.horizontalAdvance(groupItem->child(row)->getProperty().toString())));
    }
    return widest;
}

void TLSchemaPreviewModel::setModelData(const QList<SchemaPreviewDataRow>& attributes,
                                        const QList<SchemaPreviewDataRow>& geometries, TLSchemaPreviewItem* parent)
{
    const auto addGroup = [parent](const QString& title, const QList<SchemaPreviewDataRow>& rows) {
        if (rows.isEmpty())
            return;
        // The leaves keep group.get() as their parent. That address stays valid when the group is
        // moved into its parent below, since only the pointer moves, not the item.
        auto group = std::make_unique<TLSchemaPreviewItem>(QList<QVariant>{title, QString()}, parent, true);
        for (const SchemaPreviewDataRow& row : rows)
            group->appendChild(
                std::make_unique<TLSchemaPreviewItem>(QList<QVariant>{row.property, row.dataType}, group.get(), false));
        parent->appendChild(std::move(group));
    };
    // The order fixes the rows: with both groups present Geometry is row 1, and without attributes
    // it is row 0.
    addGroup(tr("Attributes"), attributes);
    addGroup(tr("Geometry"), geometries);
}
