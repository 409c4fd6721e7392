/*
 * Keeps one owned item per step and compares rows with the stack's index when a cell is read, so
 * whether a row is done, current or undone is computed, not stored. Rows and steps are matched by
 * position: row r is the step that brings the index to r + 1. The stack drives changes through its
 * friend access, and each change is announced with Qt's model notifications. Control goes the
 * other way through traverseToItem, which has the stack replay steps and then report back through
 * currentChanged.
 */
#include "tlsuperdocoperationmodel.h"

#include "tlsuperdocoperation.h"
#include "tlsuperdocoperationitem.h"
#include "tlsuperdocoperationstack.h"

#include <algorithm>

TLSuperDocOperationModel::TLSuperDocOperationModel(TLSuperDocOperationStack& stack) : stack_(stack)
{
    // Registered by name so that a queued connection can carry the argument of itemAdded.
    qRegisterMetaType<TLSuperDocOperationItem*>("TLSuperDocOperationItem*");
}

TLSuperDocOperationModel::~TLSuperDocOperationModel() = default;

QModelIndex TLSuperDocOperationModel::index(int row, int column, const QModelIndex& parent) const
{
    // The table is flat, so a valid parent has no children. The column bound must match
    // columnCount.
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= 3)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex TLSuperDocOperationModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int TLSuperDocOperationModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(items_.size());
}

int TLSuperDocOperationModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TLSuperDocOperationModel::data(const QModelIndex& index, int role) const
{
    TLSuperDocOperationItem* it = getItem(index);
    if (!it)
        return QVariant();
    const int row = index.row();
    // With five rows and a stack index of 3, rows 0 to 2 are done, row 2 is current and rows 3 and
    // 4 are undone. At index 0 no row is current.
    const bool done = row < stack_.index();
    const bool current = row == stack_.index() - 1;
    switch (index.column()) {
    case 0:
        if (role == Qt::UserRole) {
            // The names come in the order line, node, end. A history of one done step gives
            // "line-start", "node-current", "line-end".
            QStringList glyphs;
            glyphs << (row == 0 ? QStringLiteral("line-start") : QStringLiteral("line"));
            glyphs << (current    ? QStringLiteral("node-current")
                           : done ? QStringLiteral("node")
                                  : QStringLiteral("node-undone"));
            if (row == rowCount() - 1)
                glyphs << QStringLiteral("line-end");
            return glyphs;
        }
        return QVariant();
    case 1:
        // The raw time, not the text, is what the sorting proxy compares; the text has no date and
        // stops at seconds.
        if (role == Qt::UserRole)
            return it->time();
        if (role == Qt::DisplayRole)
            return it->time().toString(QStringLiteral("hh:mm:ss"));
        return QVariant();
    case 2:
        // May be empty, unlike the display text, which then falls back to the step's description.
        if (role == Qt::UserRole)
            return it->userDescription();
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return it->displayDescription();
        if (role == Qt::ToolTipRole)
            return it->description();
        return QVariant();
    default: return QVariant();
    }
}

bool TLSuperDocOperationModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TLSuperDocOperationItem* it = getItem(index);
    if (!it || index.column() != 2 || (role != Qt::UserRole && role != Qt::EditRole))
        return false;
    // An empty text brings the step's own description back into view.
    it->setUserDescription(value.toString());
    Q_EMIT dataChanged(index, index, {Qt::UserRole, Qt::DisplayRole});
    return true;
}

Qt::ItemFlags TLSuperDocOperationModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 2)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TLSuperDocOperationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0: return QString();
    case 1: return tr("Time");
    case 2: return tr("Description");
    default: return QVariant();
    }
}

void TLSuperDocOperationModel::traverseToItem(const QModelIndex& index)
{
    if (!getItem(index))
        return;
    // Row r needs r + 1 steps done, so choosing row 0 leaves the first step done, and choosing the
    // current row changes nothing.
    stack_.setIndex(index.row() + 1);
}

TLSuperDocOperationItem* TLSuperDocOperationModel::getItem(const QModelIndex& index) const
{
    // An index of a proxy over this model gives null here; it has to be mapped to the source
    // first.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return item(index.row());
}

TLSuperDocOperationItem* TLSuperDocOperationModel::item(int row) const
{
    return row >= 0 && row < int(items_.size()) ? items_[std::size_t(row)].get() : nullptr;
}

QList<TLSuperDocOperationItem*> TLSuperDocOperationModel::getLastNUndoItems(int n) const
{
    QList<TLSuperDocOperationItem*> list;
    const int done = std::min(stack_.index(), rowCount());
    // With index 5 and n = 3, stop is 2 and the rows come as 4, 3, 2. A negative n counts as 0 and
    // gives an empty list.
    const int stop = std::max(0, done - std::max(0, n));
    list.reserve(done - stop);
    for (int row = done - 1; row >= stop; --row)
        list.append(items_[std::size_t(row)].get());
    return list;
}

QList<TLSuperDocOperationItem*> TLSuperDocOperationModel::getNextNRedoItems(int n) const
{
    QList<TLSuperDocOperationItem*> list;
    const int first = std::max(0, stack_.index());
    // n is limited to the rows left before it is added, so a huge n cannot overflow the sum. With
    // index 3, five rows and n = 10, stop is 5.
    const int stop = first + std::min(std::max(0, n), std::max(0, rowCount() - first));
    list.reserve(stop - first);
    for (int row = first; row < stop; ++row)
        list.append(items_[std::size_t(row)].get());
    return list;
}

int TLSuperDocOperationModel::rowOfItem(quint64 serial) const
{
    // Rows are appended in the order items are made and only ever dropped from the end or all at
    // once, so the serial numbers rise with the row.
    const auto found = std::lower_bound(items_.cbegin(), items_.cend(), serial,
                                        [](const std::unique_ptr<TLSuperDocOperationItem>& item, quint64 wanted) {
                                            return item->serial() < wanted;
                                        });
    // The search yields the first serial not below the wanted one, so equality must still be
    // checked: among 4, 7 and 9, looking for 5 lands on 7 and gives -1.
    return found != items_.cend() && (*found)->serial() == serial ? int(found - items_.cbegin()) : -1;
}

bool TLSuperDocOperationModel::isCurrentItem(const QModelIndex& index) const
{
    return getItem(index) && index.row() == stack_.index() - 1;
}

// The stack raises its index before it calls this, so the new row already reads as current when
// views ask for it.
void TLSuperDocOperationModel::appendItem(const TLSuperDocOperation* op)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    items_.push_back(std::make_unique<TLSuperDocOperationItem>(op, op->description(), op->executionTime()));
    items_.back()->setScreenshot(op->screenshotBuffer());
    endInsertRows();
    // The row before has lost its "line-end" and its current node, so its glyphs must be drawn
    // again.
    if (row > 0)
        Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, 0));
    Q_EMIT itemAdded(items_.back().get());
}

void TLSuperDocOperationModel::truncate(int count)
{
    // Qt does not accept an empty row range, so there must be at least one row to remove. With
    // five rows, truncate(3) removes rows 3 and 4.
    if (count >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), count, rowCount() - 1);
    items_.erase(items_.begin() + count, items_.end());
    endRemoveRows();
}

void TLSuperDocOperationModel::clearItems()
{
    beginResetModel();
    items_.clear();
    endResetModel();
}

void TLSuperDocOperationModel::currentChanged(int oldIndex, int newIndex)
{
    if (items_.empty())
        return;
    // The current node sits one row before the index, hence the - 1. Going from index 3 to 2
    // refreshes rows 1 to 3, which takes in the old current row 2 and the new one, row 1.
    const int first = std::max(0, std::min(oldIndex, newIndex) - 1);
    const int last = std::min(rowCount() - 1, std::max(oldIndex, newIndex));
    if (first <= last)
        Q_EMIT dataChanged(index(first, 0), index(last, 0));
}

#include "moc_tlsuperdocoperationmodel.cpp"
