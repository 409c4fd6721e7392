/*
 * Builds a two-level tree over the summary model once, in the constructor: fixed groups on top,
 * proxy items for changed components below. Two hashes filled in the same walk translate between
 * card and summary indexes. Requests about a card go through mapToSource to the summary model,
 * while requests about a group are answered from the group item itself. The summary model is held
 * by reference and its items by plain pointer, so it has to outlive this model and keep its rows
 * where they were during construction.
 */
#include "compare/tldiffsummarycardmodel.h"

#include "compare/tldiffsummaryproxyitem.h"

TLDiffSummaryCardModel::TLDiffSummaryCardModel(TLDiffSummaryModel& summaryModel, bool, QObject* parent)
    : QAbstractItemModel(parent), summaryModel_(summaryModel), cardRoot_(false, nullptr)
{
    static const bool registered = [] {
        qRegisterMetaType<DisplayCount>("TLDiffSummaryCardModel::DisplayCount");
        return true;
    }();
    Q_UNUSED(registered);

    // Walks depth first with an explicit stack. takeLast visits siblings from the last row back,
    // so rows 0, 1, 2 of one type become cards in the order 2, 1, 0; name order is left to the
    // sorting proxy.
    QList<QModelIndex> stack{QModelIndex()};
    while (!stack.isEmpty()) {
        const QModelIndex current = stack.takeLast();
        TLDiffSummaryItem* item = summaryModel_.getItem(current);
        if (item->changeType() == TLDiffSummaryItem::Identical
            && item->componentType() != TLDiffSummaryItem::NoComponent)
            identicalItems_.append(item);
        else if (item->componentType() != TLDiffSummaryItem::NoComponent)
            appendComponentTypeItem(current);
        // Children are pushed whatever the item was, so a changed component below an identical or
        // typeless row still gets its card.
        for (int row = 0; row < summaryModel_.rowCount(current); ++row)
            stack.append(summaryModel_.index(row, 0, current));
    }
    // Set last: until here rowCount() of the root answers 0, and the walk above reaches the groups
    // through cardRoot_ directly.
    rootItem_ = &cardRoot_;
}

TLDiffSummaryCardModel::~TLDiffSummaryCardModel() = default;

void TLDiffSummaryCardModel::appendComponentTypeItem(const QModelIndex& summaryIndex)
{
    TLDiffSummaryItem* item = summaryModel_.getItem(summaryIndex);
    const int groupRow = TLDiffSummaryCardRootItem::groupRow(item->componentType());
    // A type outside the group order gets no card, and mapFromSource then answers an invalid index
    // for its row.
    if (groupRow < 0)
        return;
    TLDiffSummaryItem* group = cardRoot_.childItem(groupRow);
    // The group takes ownership of the new card, so the pointer is read back from its last child.
    group->appendChild(std::make_unique<TLDiffSummaryProxyItem>(item, group));
    TLDiffSummaryItem* card = group->childItem(group->childCount() - 1);
    // Has to equal what index() later returns for this card, because the hash compares row,
    // column, pointer and model. The first card of a group is stored as row 0.
    const QModelIndex cardIndex = createIndex(group->childCount() - 1, 0, card);
    sourceIndexes_.insert(cardIndex, summaryIndex);
    cardIndexes_.insert(summaryIndex, cardIndex);
}

TLDiffSummaryItem* TLDiffSummaryCardModel::getItem(const QModelIndex& index) const
{
    // The internal pointer means something only for this model's own indexes; one from another
    // model falls through to the root.
    if (index.isValid() && index.model() == this)
        if (auto* item = static_cast<TLDiffSummaryItem*>(index.internalPointer()))
            return item;
    return rootItem_ ? rootItem_ : const_cast<TLDiffSummaryCardRootItem*>(&cardRoot_);
}

bool TLDiffSummaryCardModel::isGroupRow(const QModelIndex& index) const
{
    return index.isValid() && getItem(index)->parentItem() == rootItem_;
}

QModelIndex TLDiffSummaryCardModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    TLDiffSummaryItem* parentItem = parent.isValid() ? static_cast<TLDiffSummaryItem*>(parent.internalPointer())
                                                     : rootItem_;
    if (!parentItem)
        return QModelIndex();
    TLDiffSummaryItem* child = parentItem->childItem(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TLDiffSummaryCardModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    TLDiffSummaryItem* parentItem = getItem(index)->parentItem();
    // Groups hang directly under the invisible root, which has no index of its own, so their
    // parent is the invalid index.
    if (!parentItem || parentItem == rootItem_)
        return QModelIndex();
    return createIndex(parentItem->row(), 0, parentItem);
}

int TLDiffSummaryCardModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention children belong to column 0.
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return rootItem_ ? rootItem_->childCount() : 0;
    const auto* item = static_cast<TLDiffSummaryItem*>(parent.internalPointer());
    return item ? item->childCount() : 0;
}

int TLDiffSummaryCardModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TLDiffSummaryCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (!isGroupRow(index))
        return summaryModel_.data(mapToSource(index), role);
    const TLDiffSummaryItem* group = getItem(index);
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = group->displayName(summaryModel_.diffContext());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::CheckStateRole:
        // An invalid value, unlike Unchecked, tells a view to draw no check box at all.
        return itemsCheckable_ ? QVariant::fromValue(int(group->checkState())) : QVariant();
    case TLDiffSummaryModel::ComponentTypeRole:
        return QVariant::fromValue(group->componentType());
    case TLDiffSummaryModel::ChangeTypeRole:
        return QVariant::fromValue(group->changeType());
    default:
        return QVariant();
    }
}

bool TLDiffSummaryCardModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // A card keeps no value itself: the summary row is written, and if it refuses, nothing is
    // announced here.
    if (!isGroupRow(index)) {
        if (!summaryModel_.setData(mapToSource(index), value, role))
            return false;
    } else {
        TLDiffSummaryItem* group = getItem(index);
        if (role == TLDiffSummaryModel::DisplayCountRole) {
            const DisplayCount count = value.value<DisplayCount>();
            group->setDisplayCount(count.first, count.second);
        } else if (role == Qt::CheckStateRole) {
            const auto state = Qt::CheckState(value.toInt());
            // Setting the state a group already has returns false without dataChanged, so false
            // does not have to mean that the role is unsupported.
            if (state == group->checkState())
                return false;
            group->setCheckState(state);
        } else {
            return false;
        }
    }
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags TLDiffSummaryCardModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return getItem(index)->flags();
}

QModelIndex TLDiffSummaryCardModel::getGroupIndex(int row) const
{
    return index(row, 0, QModelIndex());
}

QModelIndex TLDiffSummaryCardModel::mapToSource(const QModelIndex& cardIndex) const
{
    // Groups are not in the hash, so they map to an invalid index.
    return sourceIndexes_.value(cardIndex);
}

QModelIndex TLDiffSummaryCardModel::mapFromSource(const QModelIndex& summaryIndex) const
{
    if (!summaryIndex.isValid() || summaryIndex.model() != &summaryModel_)
        return QModelIndex();
    return cardIndexes_.value(summaryIndex);
}

QModelIndex TLDiffSummaryCardModel::indexFromID(const TLObjProps::PersistentID& id, const TLDoc* doc) const
{
    return mapFromSource(summaryModel_.indexFromID(id, doc));
}

QModelIndex TLDiffSummaryCardModel::indexFromID(const QString& uniqueIdentifier,
                                                TLDiffSummaryItem::ComponentType type) const
{
    return mapFromSource(summaryModel_.indexFromID(uniqueIdentifier, type));
}

TLDiffSummaryItem* TLDiffSummaryCardModel::identicalItem(const TLObjProps::PersistentID& id, const TLDoc* doc) const
{
    if (!doc)
        return nullptr;
    // Linear search in which the first match wins. itemDoc is filled by the call but not looked
    // at.
    for (TLDiffSummaryItem* item : identicalItems_) {
        TLDoc* itemDoc = nullptr;
        if (item->cachedPersistentId(itemDoc) == id)
            return item;
    }
    return nullptr;
}

void TLDiffSummaryCardModel::setCheckable(bool checkable)
{
    // Turning the flag on only makes groups report their check state; turning it off also walks
    // the whole tree and clears the checkable flag of every item.
    itemsCheckable_ = checkable;
    if (!checkable)
        setItemsCheckable(QModelIndex(), false);
}

void TLDiffSummaryCardModel::setItemsCheckable(const QModelIndex& parent, bool checkable) const
{
    TLDiffSummaryItem* item = getItem(parent);
    item->setCheckable(checkable);
    // A card's flags are its summary row's: the row follows.
    if (auto* proxy = dynamic_cast<TLDiffSummaryProxyItem*>(item))
        proxy->sourceItem()->setCheckable(checkable);
    int count = rowCount(parent);
    for (int row = 0; row < count; ++row) {
        setItemsCheckable(index(row, 0, parent), checkable);
        // The call above may make its row disappear. With 3 rows, if row 1 goes, now is 2, row
        // steps back to 0, and the loop's increment visits the former row 2 in slot 1 instead of
        // skipping it.
        const int now = rowCount(parent);
        if (now == count - 1) {
            --row;
            count = now;
        }
    }
}
