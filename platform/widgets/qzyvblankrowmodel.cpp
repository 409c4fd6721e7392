/*
 * Adds one row after the source's last and answers for it here, leaving the other rows to the
 * identity proxy. index() tags the extra cells, and the overrides test that tag first, because the
 * base class would look for source cells that do not exist. The row number is computed from the
 * source's row count rather than stored, so it moves as the source grows. Text typed into the row
 * reaches the source through setData().
 */
#include "qzyvblankrowmodel.h"

QZYVBlankRowModel::QZYVBlankRowModel(QObject* parent) : QIdentityProxyModel(parent) { }

QZYVBlankRowModel::~QZYVBlankRowModel() = default;

// Cells of the blank row carry this model as their internal pointer, which no source index can.
bool QZYVBlankRowModel::isBlankRow(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.internalPointer() == this;
}

int QZYVBlankRowModel::blankRow() const
{
    // Rows count from 0, so a source of 3 rows has its blank row at 3.
    return sourceModel() ? sourceModel()->rowCount() : -1;
}

void QZYVBlankRowModel::setBlankRowFlags(int column, Qt::ItemFlags flags)
{
    blankFlags_.insert(column, flags);
    // The flags are kept for any column, but views are told only when the cell exists now.
    const int row = blankRow();
    if (row >= 0 && column >= 0 && column < columnCount())
        Q_EMIT dataChanged(index(row, column), index(row, column));
}

Qt::ItemFlags QZYVBlankRowModel::blankRowFlags(int column) const
{
    return blankFlags_.value(column, Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
}

QModelIndex QZYVBlankRowModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!parent.isValid() && sourceModel() && row == blankRow() && column >= 0 && column < columnCount())
        return createIndex(row, column, const_cast<QZYVBlankRowModel*>(this));
    // The blank row has no children, and its cells must not reach the base class as a parent.
    if (isBlankRow(parent))
        return QModelIndex();
    return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex QZYVBlankRowModel::parent(const QModelIndex& child) const
{
    if (isBlankRow(child))
        return QModelIndex();
    return QIdentityProxyModel::parent(child);
}

QModelIndex QZYVBlankRowModel::sibling(int row, int column, const QModelIndex& index) const
{
    // The base class asks the source for the sibling, which would give an invalid index for the
    // blank row, whether it is the start or the target.
    if (isBlankRow(index) || (!index.parent().isValid() && row == blankRow()))
        return this->index(row, column);
    return QIdentityProxyModel::sibling(row, column, index);
}

int QZYVBlankRowModel::rowCount(const QModelIndex& parent) const
{
    if (!sourceModel() || isBlankRow(parent))
        return 0;
    if (!parent.isValid())
        return sourceModel()->rowCount() + 1;
    return QIdentityProxyModel::rowCount(parent);
}

bool QZYVBlankRowModel::hasChildren(const QModelIndex& parent) const
{
    if (isBlankRow(parent))
        return false;
    // True even for an empty source, since the blank row is still there to show.
    if (!parent.isValid())
        return sourceModel() != nullptr;
    return QIdentityProxyModel::hasChildren(parent);
}

QModelIndex QZYVBlankRowModel::buddy(const QModelIndex& index) const
{
    if (isBlankRow(index))
        return index;
    return QIdentityProxyModel::buddy(index);
}

QModelIndex QZYVBlankRowModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (isBlankRow(proxyIndex))
        return QModelIndex();
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

QVariant QZYVBlankRowModel::data(const QModelIndex& index, int role) const
{
    if (isBlankRow(index))
        return QVariant();
    return QIdentityProxyModel::data(index, role);
}

bool QZYVBlankRowModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isBlankRow(index))
        return QIdentityProxyModel::setData(index, value, role);
    if (!(blankRowFlags(index.column()) & Qt::ItemIsEditable))
        return false;
    // Refused before anything is inserted, so leaving the editor empty adds no row.
    if (!value.isValid() || (value.canConvert<QString>() && value.toString().isEmpty()))
        return false;
    QAbstractItemModel* source = sourceModel();
    // Read before the insertion, which moves the blank row: with 3 rows the new one is inserted at
    // 3 and the blank row becomes 4. The value therefore goes to the source's own index, not to
    // the one passed in.
    const int row = source->rowCount();
    const int column = index.column();
    if (!source->insertRow(row))
        return false;
    return source->setData(source->index(row, column), value, role);
}

Qt::ItemFlags QZYVBlankRowModel::flags(const QModelIndex& index) const
{
    if (isBlankRow(index))
        return blankRowFlags(index.column());
    return QIdentityProxyModel::flags(index);
}

QVariant QZYVBlankRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The source has no header for this row; it shows a star, and other roles get nothing.
    if (orientation == Qt::Vertical && sourceModel() && section == blankRow())
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("*")) : QVariant();
    return QIdentityProxyModel::headerData(section, orientation, role);
}

#include "moc_qzyvblankrowmodel.cpp"
