/*
 * Presents the summary tree to Qt's views by storing an item pointer in each model index and
 * asking that item for its name, state and children. getItem() turns an index back into an item,
 * and the hidden root stands in for an invalid index, so the top level is reached like any other.
 * Both lookups walk the tree through index() and rowCount(), and the one by persistent identifier
 * remembers the rows it passed. A completed memory is not rebuilt, so it relies on the rows
 * staying as they are.
 */
#include "compare/tldiffsummarymodel.h"

#include "compare/tldiffsummaryrootitems.h"
#include "wsmodel/tldoc.h"

#include <QList>

// The root is built from the member documentDiff_ and not from the parameter, so that member has
// to stay declared before rootItem_.
TLDiffSummaryModel::TLDiffSummaryModel(DocumentDiff documentDiff,
                                       const std::function<TLCanvas*(TLFeatLink*)>& canvasForLink, QObject* parent)
    : QAbstractItemModel(parent), documentDiff_(documentDiff),
      rootItem_(std::make_unique<TLDiffSummaryCombinedRootItem>(documentDiff_, canvasForLink))
{
    // The static local runs the registration on the first construction and not again. The names
    // let Qt find the types by string, as queued connections do.
    static const bool registered = [] {
        qRegisterMetaType<TLDiffSummaryItem::ChangeType>("TLDiffSummaryItem::ChangeType");
        qRegisterMetaType<TLDiffSummaryItem::ComponentType>("TLDiffSummaryItem::ComponentType");
        return true;
    }();
    Q_UNUSED(registered);
}

TLDiffSummaryModel::~TLDiffSummaryModel() = default;

TLDiffSummaryItem* TLDiffSummaryModel::getItem(const QModelIndex& index) const
{
    // An index of another model, such as a proxy, falls through to the root instead of having its
    // pointer misread. Callers must map proxy indexes to this model first.
    if (index.isValid() && index.model() == this && index.row() >= 0 && index.column() >= 0)
        if (auto* item = static_cast<TLDiffSummaryItem*>(index.internalPointer()))
            return item;
    return rootItem_.get();
}

QModelIndex TLDiffSummaryModel::index(int row, int column, const QModelIndex& parent) const
{
    // Checks row and column against rowCount() and columnCount(), so childItem() is asked for a
    // row within range.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    TLDiffSummaryItem* child = getItem(parent)->childItem(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TLDiffSummaryModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    TLDiffSummaryItem* parentItem = getItem(index)->parentItem();
    // The root has no index of its own; giving it one would show views an extra level.
    if (!parentItem || parentItem == rootItem_.get())
        return QModelIndex();
    // Parents are reported in column 0, matching rowCount(), which gives no children to later
    // columns.
    return createIndex(parentItem->row(), 0, parentItem);
}

int TLDiffSummaryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return getItem(parent)->childCount();
}

int TLDiffSummaryModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TLDiffSummaryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TLDiffSummaryItem* item = getItem(index);
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        // The name may depend on whether main or sub documents are compared, hence the context. An
        // empty name becomes a null variant.
        const QString name = item->displayName(diffContext());
        return name.isEmpty() ? QVariant() : QVariant(name);
    }
    case Qt::CheckStateRole:
        // Sent as a plain int, the form in which Qt's delegates read a check state.
        return QVariant::fromValue(int(item->checkState()));
    case ComponentTypeRole:
        return QVariant::fromValue(item->componentType());
    case ChangeTypeRole:
        return QVariant::fromValue(item->changeType());
    case NumChangesRole:
        return item->numChanges();
    case PropertyViewSupportedRole:
        return item->propertyViewSupported();
    default:
        return item->data(index.column(), role);
    }
}

bool TLDiffSummaryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    getItem(index)->setCheckState(Qt::CheckState(value.toInt()));
    return true;
}

Qt::ItemFlags TLDiffSummaryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return getItem(index)->flags();
}

QVariant TLDiffSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return rootItem_->data(section, role);
    return QVariant();
}

QModelIndex TLDiffSummaryModel::indexFromID(const QString& uniqueIdentifier,
                                            TLDiffSummaryItem::ComponentType componentType) const
{
    // Goes depth first and from the last row up, because takeLast() pops the row appended last.
    // The start index is invalid and is skipped by the test below, so an invalid result can only
    // mean that nothing matched.
    QList<QModelIndex> stack{QModelIndex()};
    while (!stack.isEmpty()) {
        const QModelIndex current = stack.takeLast();
        const TLDiffSummaryItem* item = getItem(current);
        if (current.isValid() && item->componentType() == componentType && item->uniqueIdentifier() == uniqueIdentifier)
            return current;
        for (int row = 0; row < rowCount(current); ++row)
            stack.append(index(row, 0, current));
    }
    return QModelIndex();
}

QModelIndex TLDiffSummaryModel::indexFromID(const TLObjProps::PersistentID& id, const TLDoc* doc) const
{
    if (!doc)
        return QModelIndex();
    const QString title = doc->title();
    const PersistentKey key{title, id};
    // A hit ends the search. A miss is final only when an earlier walk has visited the whole tree.
    if (persistentIndexCache_) {
        const auto it = persistentIndexCache_->constFind(key);
        if (it != persistentIndexCache_->constEnd())
            return *it;
        if (persistentIndexComplete_)
            return QModelIndex();
    }
    // Starts again from empty, since an earlier walk may have stopped at its match. If that was
    // the fourth navigable item, four are cached, and a request for the fifth walks from the top
    // again.
    persistentIndexCache_.emplace();
    QList<QModelIndex> stack{QModelIndex()};
    while (!stack.isEmpty()) {
        const QModelIndex current = stack.takeLast();
        const TLDiffSummaryItem* item = getItem(current);
        if (current.isValid() && item->isNavigable()) {
            TLDoc* itemDoc = nullptr;
            const TLObjProps::PersistentID itemId = item->cachedPersistentId(itemDoc);
            const QString itemTitle = itemDoc ? itemDoc->title() : QString();
            // Stored before the comparison, so the matching row is cached as well.
            persistentIndexCache_->insert(PersistentKey{itemTitle, itemId}, current);
            if (itemDoc && itemTitle == title && itemId == id)
                return current;
        }
        for (int row = 0; row < rowCount(current); ++row)
            stack.append(index(row, 0, current));
    }
    persistentIndexComplete_ = true;
    return QModelIndex();
}

TLDiffSummaryItem::DiffContext TLDiffSummaryModel::diffContext() const
{
    return std::holds_alternative<std::reference_wrapper<const ui::wksp::diff::SubDocument>>(documentDiff_)
        ? TLDiffSummaryItem::SubDoc
        : TLDiffSummaryItem::MainDoc;
}

int TLDiffSummaryModel::changeCount() const
{
    int count = 0;
    for (int r = 0; r < rootItem_->childCount(); ++r) {
        const TLDiffSummaryItem* root = rootItem_->childItem(r);
        if (root->changeType() == TLDiffSummaryItem::Identical)
            continue;
        // Counts the children of the kind containers, so leaves must sit exactly two levels below
        // a change root. Deleted containers with 2 and 1 leaves and a modified one with 3 give 6,
        // whatever the identical root holds.
        for (int k = 0; k < root->childCount(); ++k)
            count += root->childItem(k)->childCount();
    }
    return count;
}

#include "moc_tldiffsummarymodel.cpp"
