/*
 * Adapts the tree of navigator items to a Qt item model and turns drops, copies and deletions into
 * document actions. Each valid index carries a raw item pointer, and an invalid index stands for
 * the root. Items are built lazily through index(), and a change is answered by replacing the
 * whole root: signals from the operation stack, the server and the root's proxy go to
 * scheduleReset(), which runs reset() from the event loop. noteBuilt() stamps each build so that
 * scheduleResetIfChanged() can skip needless work. After a reset earlier item pointers are dead;
 * object ids and unique identifiers can find a row again.
 */
#include "tlworkspacedocumentmodel.h"

#include "tlworkspacedocumentbookmarkitem.h"
#include "tlworkspacedocumentdatasetitem.h"
#include "tlworkspacedocumentglobalparameteritem.h"
#include "tlworkspacedocumentglobalparametersitem.h"
#include "tlworkspacedocumentsearchitem.h"

#include "actions/copyglobalparameteraction.h"
#include "actions/deleteuserparameteraction.h"
#include "actions/duplicateglobalparameteraction.h"
#include "actions/movebookmarkupdownaction.h"
#include "actions/movedatasetupdownaction.h"
#include "actions/userparameterdragmoveaction.h"

#include "app/tlparametermimetypes.h"
#include "params/modelform.h"
#include "params/userparametermime.h"
#include "server/qzyvservermanager.h"
#include "uicore/builtinmacros.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QMenu>
#include <QMimeData>
#include <QTimer>

// Dataset and bookmark drags each use a pair of formats: the type format lets a target recognise
// the drag, and its Idx partner carries the source row as decimal text.
const QString TLWorkspaceDocumentModel::kDatasetType = QStringLiteral("navbar/datasettreeitem");
const QString TLWorkspaceDocumentModel::kBookmarkType = QStringLiteral("navbar/bookmarktreeitem");
const QString TLWorkspaceDocumentModel::kDatasetIdxType = QStringLiteral("navbar/datasettreeitemIdx");
const QString TLWorkspaceDocumentModel::kBookmarkIdxType = QStringLiteral("navbar/bookmarkIdx");

namespace userparametermime = ui::param::model::userparametermime;
using userparametermime::kTLPublishedParameterDeprecatedMimeData;
using userparametermime::kTLPublishedParameterMimeData;

TLWorkspaceDocumentModel::TLWorkspaceDocumentModel(TLDoc& doc, QObject* parent)
    : QAbstractItemModel(parent),
      doc_(doc),
      root_(std::make_unique<TLWorkspaceDocumentRootItem>(doc, TLWorkspaceDocumentShowResourceRefsInfo(),
                                                          &transformerOrder_))
{
    configureRootProxies();
    // A document without a super document has no operation stack to follow. If both signals arrive
    // for one change, scheduleReset() merges them.
    if (TLSuperDoc* super = doc.parent()) {
        TLSuperDocOperationStack* stack = &super->operationStack();
        connect(stack, &TLSuperDocOperationStack::indexChanged, this, &TLWorkspaceDocumentModel::scheduleReset);
        connect(stack, &TLSuperDocOperationStack::operationAdded, this, &TLWorkspaceDocumentModel::scheduleReset);
    }
    // Deployment parameters show what the connected server offers.
    QZYVServerManager* server = QZYVServerManager::instance();
    connect(server, &QZYVServerManager::connectedStateChanged, this, &TLWorkspaceDocumentModel::scheduleReset);
    connect(server, &QZYVServerManager::deploymentParametersChanged, this, &TLWorkspaceDocumentModel::scheduleReset);
    noteBuilt();
}

TLWorkspaceDocumentModel::~TLWorkspaceDocumentModel() = default;

void TLWorkspaceDocumentModel::configureRootProxies()
{
    // The proxy is taken from the current root, so this has to run again for every new root.
    TLWorkspaceDocumentRootProxy* proxy = root_->rootProxy();
    connect(proxy, &TLWorkspaceDocumentRootProxy::bookmarkSortToggled, this, &TLWorkspaceDocumentModel::scheduleReset);
    connect(proxy, &TLWorkspaceDocumentRootProxy::searchRequested, this, &TLWorkspaceDocumentModel::scheduleReset);
    connect(proxy, &TLWorkspaceDocumentRootProxy::showParameterReferences, this,
            [this](bool show, const QString& name, GlobalParameterKind kind) {
                // The root is updated first because reset() copies these settings from the old
                // root into the new one.
                root_->updateParamRefs(show, name, kind);
                scheduleReset();
            });
    connect(proxy, &TLWorkspaceDocumentRootProxy::showConnectionReferences, this,
            [this](bool show, const QString& name) {
                root_->updateConnRefs(show, name);
                scheduleReset();
            });
}

void TLWorkspaceDocumentModel::scheduleReset()
{
    // The request may come from inside an item (a menu entry, a search): the tree must not go while
    // that item runs, so the rebuild waits for the event loop.
    if (resetPending_)
        return;
    resetPending_ = true;
    // Requests made before the timer fires share one rebuild. If reset() is called directly
    // meanwhile, it clears the flag and the queued call does nothing. With the model as context,
    // the call is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (resetPending_)
            reset();
    });
}

void TLWorkspaceDocumentModel::scheduleResetIfChanged()
{
    if (documentChangedSinceBuilt())
        scheduleReset();
}

void TLWorkspaceDocumentModel::noteBuilt()
{
    builtFrom_.notifier = doc_.appNotifier();
    builtFrom_.reports = builtFrom_.notifier ? builtFrom_.notifier->reportCount() : 0;
    const TLSuperDoc* super = doc_.parent();
    // -1 marks the absence of a super document, and documentChangedSinceBuilt() uses the same
    // value, so the two compare equal.
    builtFrom_.stackIndex = super ? super->operationStack().index() : -1;
    builtFrom_.stackCount = super ? super->operationStack().count() : -1;
    builtFrom_.alwaysShowParamRefs = root_->refsInfo().alwaysShowParamRefs;
}

bool TLWorkspaceDocumentModel::documentChangedSinceBuilt() const
{
    // Without a notifier the document reports nothing, so nothing can be known to be unchanged.
    TLDocAppNotifier* notifier = doc_.appNotifier();
    // A different notifier counts as a change even with an equal report count, because the counts
    // of two notifiers cannot be compared.
    if (!notifier || notifier != builtFrom_.notifier || notifier->reportCount() != builtFrom_.reports)
        return true;
    const TLSuperDoc* super = doc_.parent();
    // A move in the operation stack counts as a change even when the notifier has reported nothing
    // new.
    if ((super ? super->operationStack().index() : -1) != builtFrom_.stackIndex
        || (super ? super->operationStack().count() : -1) != builtFrom_.stackCount)
        return true;
    return root_->refsInfo().alwaysShowParamRefs != builtFrom_.alwaysShowParamRefs;
}

void TLWorkspaceDocumentModel::reset()
{
    // Cleared before the work so that a request arriving during the rebuild schedules another one.
    resetPending_ = false;
    beginResetModel();
    // These settings live in the root, so they are read before it is replaced and written to the
    // new one afterwards.
    const int option = root_->searchOption();
    TLSuperDocView* view = root_->superView();
    const bool readOnly = root_->readOnly();
    const TLWorkspaceDocumentShowResourceRefsInfo refs = root_->showResourceRefsInfo();
    auto root = std::make_unique<TLWorkspaceDocumentRootItem>(doc_, refs, &transformerOrder_);
    // The old items are destroyed here. This must stay between beginResetModel() and
    // endResetModel(), since existing indexes still hold pointers to those items.
    root_ = std::move(root);
    configureRootProxies();
    root_->setSearchOption(option);
    root_->setSuperView(view);
    root_->setReadOnly(readOnly);
    // The cached row paths describe the old tree.
    identifiers_.reset();
    noteBuilt();
    endResetModel();
}

TLWorkspaceDocumentItem* TLWorkspaceDocumentModel::getItem(const QModelIndex& index) const
{
    // Invalid means the root, so callers that need a real row must check the index or the item's
    // type. The pointer is good only for indexes this model made since its last reset.
    if (!index.isValid())
        return root_.get();
    return static_cast<TLWorkspaceDocumentItem*>(index.internalPointer());
}

QModelIndex TLWorkspaceDocumentModel::indexOfItem(const TLWorkspaceDocumentItem* item) const
{
    if (!item || item == root_.get())
        return QModelIndex();
    return createIndex(item->row(), 0, const_cast<TLWorkspaceDocumentItem*>(item));
}

QModelIndex TLWorkspaceDocumentModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex() checks against the counts without building; childItem() then builds all siblings
    // on the first request for one of them.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    TLWorkspaceDocumentItem* parentItem = getItem(parent);
    TLWorkspaceDocumentItem* child = parentItem ? parentItem->childItem(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TLWorkspaceDocumentModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    TLWorkspaceDocumentItem* item = getItem(index);
    TLWorkspaceDocumentItem* parentItem = item ? item->parentItem() : nullptr;
    // Top-level rows report no parent, because the root has no index of its own.
    if (!parentItem || parentItem == root_.get())
        return QModelIndex();
    return createIndex(parentItem->row(), 0, parentItem);
}

int TLWorkspaceDocumentModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    TLWorkspaceDocumentItem* item = getItem(parent);
    if (!item)
        return 0;
    // A row whose item could not be built (a count above the built children) would be a hole: the
    // item kinds build from what they counted, and this keeps the two in step regardless.
    const int count = item->childCount();
    // With 5 counted and 4 built this gives 4; with 5 counted and none built it gives 5, so a view
    // can show the branch as expandable before it is built.
    if (count > 0 && item->builtChildCount() > 0)
        return std::min(count, item->builtChildCount());
    return count;
}

int TLWorkspaceDocumentModel::columnCount(const QModelIndex& parent) const
{
    TLWorkspaceDocumentItem* item = getItem(parent);
    return item ? item->columnCount() : 1;
}

QVariant TLWorkspaceDocumentModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TLWorkspaceDocumentItem* item = getItem(index);
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return item->display();
    case Qt::DecorationRole:
        return item->decoration();
    case Qt::ToolTipRole:
        return item->tooltip();
    case Qt::FontRole:
        // The font and foreground hooks take effect when a background hook is set as well;
        // otherwise the item's own values are used.
        return background_ && font_ ? font_(*item) : item->font();
    case Qt::BackgroundRole:
        return background_ ? QVariant(background_(*item)) : QVariant();
    case Qt::ForegroundRole:
        return background_ && foreground_ ? foreground_(*item) : item->foreground();
    case DefaultExpandedRole:
        return item->defaultExpanded();
    case UniqueIdentifierRole:
        return item->uniqueIdentifier();
    case ChildrenBuiltRole:
        // Also true for an item without children, where both counts are 0.
        return item->isChildrenVisible();
    default:
        return QVariant();
    }
}

Qt::ItemFlags TLWorkspaceDocumentModel::flags(const QModelIndex& index) const
{
    const TLWorkspaceDocumentItem* item = getItem(index);
    return item ? item->flags() : QAbstractItemModel::flags(index);
}

QStringList TLWorkspaceDocumentModel::mimeTypes() const
{
    // The Idx formats are left out: they are read alongside a type format and do not identify a
    // drag by themselves.
    return {kTLPublishedParameterDeprecatedMimeData, kTLPublishedParameterMimeData, kDatasetType, kBookmarkType};
}

QMimeData* TLWorkspaceDocumentModel::mimeData(const QModelIndexList& indexes) const
{
    auto* mime = new QMimeData;
    if (indexes.isEmpty())
        return mime;
    // Only the first index is dragged, even from a multiple selection.
    const TLWorkspaceDocumentItem* item = getItem(indexes.first());
    if (auto* p = dynamic_cast<const TLWorkspaceDocumentGlobalParameterItem*>(item)) {
        if (GlobalParameterMgr* mgr = doc_.globalParameterManager())
            userparametermime::toMimeData(mgr->toMimeData({p->paramName()}), mime);
    } else if (auto* d = dynamic_cast<const TLWorkspaceDocumentDatasetItem*>(item)) {
        // The payload tells which side the dataset is on, so that acceptDragMove() can refuse a
        // drop on the other side; the row counts among the root's children.
        mime->setData(kDatasetType, d->isReader() ? "true" : "false");
        mime->setData(kDatasetIdxType, QByteArray::number(root_->childRow(d)));
    } else if (auto* b = dynamic_cast<const TLWorkspaceDocumentBookmarkItem*>(item)) {
        mime->setData(kBookmarkType, QByteArray());
        // The row is relative to the bookmark's parent, unlike the dataset row.
        mime->setData(kBookmarkIdxType, QByteArray::number(b->parentItem() ? b->parentItem()->childRow(b) : 0));
    }
    return mime;
}

bool TLWorkspaceDocumentModel::acceptDragMove(const QMimeData* data, const QModelIndex& index) const
{
    const TLWorkspaceDocumentItem* item = getItem(index);
    if (!item || !data)
        return false;
    if (userparametermime::mimeDataContainsParameters(data)) {
        // Any global parameter item takes the drop, but of the parameter folders just the user
        // parameter one does.
        if (dynamic_cast<const TLWorkspaceDocumentGlobalParameterItem*>(item))
            return true;
        auto* list = dynamic_cast<const TLWorkspaceDocumentGlobalParametersItem*>(item);
        return list && list->kind() == kUserParameter;
    }
    if (data->hasFormat(kDatasetType)) {
        auto* d = dynamic_cast<const TLWorkspaceDocumentDatasetItem*>(item);
        if (!d)
            return false;
        const QByteArray side = data->data(kDatasetType);
        // A reader, dragged as "true", is accepted on a reader and refused on any other dataset.
        return d->isReader() ? side == "true" : side == "false";
    }
    if (data->hasFormat(kBookmarkType)) {
        auto* b = dynamic_cast<const TLWorkspaceDocumentBookmarkItem*>(item);
        return b && (b->flags() & Qt::ItemIsDragEnabled);
    }
    return false;
}

// The parameter, dataset and bookmark branches each create an action on the stack, trigger it and
// let it go; the items themselves are not rearranged here. A drag recognised by one of them
// returns true even if it moves nothing.
bool TLWorkspaceDocumentModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                            const QModelIndex& parent)
{
    if (!data)
        return false;
    TLWorkspaceDocumentItem* target = getItem(parent);
    if (!target)
        return false;
    if (userparametermime::mimeDataContainsParameters(data)) {
        QString group;
        QString after;
        QStringList siblings;
        if (dynamic_cast<TLWorkspaceDocumentGlobalParametersItem*>(target)) {
            if (GlobalParameterMgr* mgr = doc_.globalParameterManager())
                if (const ui::param::model::Form* form = mgr->getQuery(kUserParameter))
                    siblings = form->rootParameterNames();
        } else if (auto* p = dynamic_cast<TLWorkspaceDocumentGlobalParameterItem*>(target)) {
            group = p->paramName();
            const int count = p->childCount();
            for (int i = 0; i < count; ++i)
                if (auto* c = dynamic_cast<TLWorkspaceDocumentGlobalParameterItem*>(p->childItem(i)))
                    siblings.append(c->paramName());
        }
        // row is the insertion place, so the sibling above it is the anchor: row 2 gives
        // siblings[1]. Row 0, or -1 for a drop onto the item itself, leaves the anchor empty.
        if (row >= 1 && row <= siblings.size())
            after = siblings.at(row - 1);
        UserParameterDragMoveAction move(&doc_, userparametermime::fromMimeData(data), group, after, nullptr);
        move.trigger();
        return true;
    }
    if (data->hasFormat(kDatasetType)) {
        bool ok = false;
        const int sourceRow = data->data(kDatasetIdxType).toInt(&ok);
        // An unreadable row, or one that does not hold a dataset, gives null and nothing moves.
        auto* dragged = ok ? dynamic_cast<TLWorkspaceDocumentDatasetItem*>(root_->childItem(sourceRow)) : nullptr;
        auto* main = dynamic_cast<TLMainDoc*>(&doc_);
        if (!dragged || !main)
            return true;
        // The unbroken run of readers at the top of the root; the index of any other dataset is
        // counted from its end.
        int leadingReaders = 0;
        for (int i = 0; i < root_->childCount(); ++i) {
            auto* d = dynamic_cast<TLWorkspaceDocumentDatasetItem*>(root_->childItem(i));
            if (!d || !d->isReader())
                break;
            ++leadingReaders;
        }
        int target = row;
        int source = sourceRow;
        // Other datasets are indexed after the readers. With 2 readers, dragging row 2 to the gap
        // above row 4 gives target 2 and source 0, and the next step makes that index 1.
        if (!dragged->isReader()) {
            if (target >= 1)
                target = std::max(0, target - leadingReaders);
            source = std::max(0, source - leadingReaders);
        }
        // Taking the item out shifts everything below it up by one, so a downward move subtracts
        // one.
        const int newIndex = source < target ? target - 1 : target;
        MoveDatasetUpDownAction move(main, dragged->keyword(), sourceRow != 0, newIndex, nullptr);
        move.trigger();
        return true;
    }
    if (data->hasFormat(kBookmarkType)) {
        bool ok = false;
        const int sourceRow = data->data(kBookmarkIdxType).toInt(&ok);
        auto* dragged = ok ? dynamic_cast<TLWorkspaceDocumentBookmarkItem*>(target->childItem(sourceRow)) : nullptr;
        if (!dragged)
            return true;
        // Same correction as for datasets: from row 1 to gap 4 gives 3, from row 3 to gap 1 stays
        // 1. A drop without a position passes -1.
        const int newIndex = row < 0 ? -1 : (sourceRow < row ? row - 1 : row);
        MoveBookmarkUpDownAction move(&doc_, dragged->objectID(), false, newIndex, nullptr);
        move.trigger();
        return true;
    }
    return QAbstractItemModel::dropMimeData(data, action, row, column, parent);
}

QList<QModelIndex> TLWorkspaceDocumentModel::defaultExpandedIndices() const
{
    QList<QModelIndex> indexes;
    for (TLWorkspaceDocumentItem* item : root_->defaultExpandedItems())
        indexes.append(indexOfItem(item));
    return indexes;
}

QList<QModelIndex> TLWorkspaceDocumentModel::autoExpandedIndices() const
{
    QList<QModelIndex> indexes;
    // The search skips branches that are not built, so the result can grow as the tree is opened.
    for (TLWorkspaceDocumentItem* item : root_->autoExpandedItems())
        indexes.append(indexOfItem(item));
    return indexes;
}

QList<QModelIndex> TLWorkspaceDocumentModel::navigableChildren(const QModelIndex& index) const
{
    QList<QModelIndex> indexes;
    if (auto* d = dynamic_cast<TLWorkspaceDocumentDatasetItem*>(getItem(index)))
        for (TLWorkspaceDocumentItem* item : d->recordItems())
            indexes.append(indexOfItem(item));
    return indexes;
}

bool TLWorkspaceDocumentModel::isBuiltInMacro(const QString& name)
{
    return ui::core::BuiltInMacros::instance().isServerMacro(name);
}

bool TLWorkspaceDocumentModel::allowMultipleSelection(const QModelIndex& index) const
{
    auto* p = dynamic_cast<const TLWorkspaceDocumentGlobalParameterItem*>(getItem(index));
    return p && !isBuiltInMacro(p->paramName());
}

QList<QString> TLWorkspaceDocumentModel::parameterNames(const QList<QModelIndex>& indexes) const
{
    QList<QString> names;
    for (const QModelIndex& index : indexes) {
        auto* p = dynamic_cast<const TLWorkspaceDocumentGlobalParameterItem*>(getItem(index));
        // Other items, disabled parameters and built-in macros drop out silently, so the result
        // can be shorter than the selection or empty. Copying, deleting and the multiple-selection
        // menu rely on this filter.
        if (p && (p->flags() & Qt::ItemIsEnabled) && !isBuiltInMacro(p->paramName()))
            names.append(p->paramName());
    }
    return names;
}

bool TLWorkspaceDocumentModel::isSingleUserParameter(const QList<QModelIndex>& indexes) const
{
    if (indexes.size() != 1)
        return false;
    auto* p = dynamic_cast<const TLWorkspaceDocumentGlobalParameterItem*>(getItem(indexes.first()));
    return p && p->kind() == kUserParameter;
}

std::unique_ptr<QMenu> TLWorkspaceDocumentModel::multipleSelectionContextMenu(const QList<QModelIndex>& indexes) const
{
    if (root_->readOnly())
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    menu->addAction(new CopyGlobalParameterAction(&doc_, parameterNames(indexes), menu.get()));
    return menu;
}

void TLWorkspaceDocumentModel::deleteIndices(const QList<QModelIndex>& indexes)
{
    if (root_->readOnly())
        return;
    DeleteUserParameterAction action(&doc_, parameterNames(indexes), nullptr);
    action.trigger();
}

void TLWorkspaceDocumentModel::copyIndices(const QList<QModelIndex>& indexes)
{
    // Unlike deletion, copying is also allowed in a read-only document.
    CopyGlobalParameterAction action(&doc_, parameterNames(indexes), nullptr);
    action.trigger();
}

bool TLWorkspaceDocumentModel::duplicateIndex(const QModelIndex& index)
{
    auto* p = dynamic_cast<TLWorkspaceDocumentGlobalParameterItem*>(getItem(index));
    if (!p || !index.isValid() || root_->readOnly())
        return false;
    DuplicateGlobalParameterAction action(&doc_, {p->paramName()}, nullptr);
    action.activate(QAction::Trigger);
    return true;
}

QModelIndex TLWorkspaceDocumentModel::selectObjectId(const unsigned long long& id,
                                                     const QList<QModelIndex>& currentSelection) const
{
    TLObject* object = doc_.objectWithID(id);
    // The type must have a bit inside 0x73 and none above 0x7f: 0x10 passes, 0x04 has no bit in
    // the mask, and 0x90 is refused for its 0x80.
    if (!object || !(unsigned(object->objectType()) & 0x73u) || (unsigned(object->objectType()) & ~0x7fu))
        return QModelIndex();
    QSet<TLWorkspaceDocumentItem*> held;
    for (const QModelIndex& index : currentSelection)
        if (TLWorkspaceDocumentItem* item = getItem(index))
            held.insert(item);
    // If a selected item already shows the object, the invalid result leaves the caller with
    // nothing new to select.
    for (TLWorkspaceDocumentItem* item : std::as_const(held))
        if (item->objectID() == id)
            return QModelIndex();
    TLWorkspaceDocumentItem* found = root_->selectObject(id, *object, held);
    return found ? indexOfItem(found) : QModelIndex();
}

QString TLWorkspaceDocumentModel::pasteParameterGroup(const QMimeData* data, const QList<QModelIndex>& selection) const
{
    if (!data || !userparametermime::mimeDataContainsParameters(data))
        return QString();
    const TLWorkspaceDocumentGlobalParameterItem* taken = nullptr;
    // The first user parameter in the selection decides; without one, the last selected item is
    // tried.
    for (const QModelIndex& index : selection) {
        auto* p = dynamic_cast<const TLWorkspaceDocumentGlobalParameterItem*>(getItem(index));
        if (p && p->kind() == kUserParameter) {
            taken = p;
            break;
        }
    }
    if (!taken && !selection.isEmpty())
        taken = dynamic_cast<const TLWorkspaceDocumentGlobalParameterItem*>(getItem(selection.last()));
    if (!taken)
        return QString();
    // A group with children receives the paste itself. Otherwise the form is asked for the group
    // that contains the parameter, and an empty string is returned when there is no form.
    if (taken->childCount() > 0 && taken->isGroup())
        return taken->paramName();
    GlobalParameterMgr* mgr = doc_.globalParameterManager();
    const ui::param::model::Form* form = mgr ? mgr->getQuery(kUserParameter) : nullptr;
    return form ? form->groupContainingParameter(taken->paramName()) : QString();
}

QModelIndex TLWorkspaceDocumentModel::walkPath(const QList<Index>& path) const
{
    QModelIndex index;
    for (const Index& step : path) {
        // Each step starts from the index found before, beginning at the root, and may build the
        // level it enters. A row that no longer exists ends the walk with an invalid index.
        index = this->index(step.first, step.second, index);
        if (!index.isValid())
            return QModelIndex();
    }
    return index;
}

void TLWorkspaceDocumentModel::visitRootItem(const QString& wanted)
{
    // Starts from an empty cache, so an earlier partial scan is discarded.
    identifiers_.emplace();
    // A std::function because the lambda calls itself. childItem() builds each level it enters, so
    // a search may build much of the tree.
    std::function<void(TLWorkspaceDocumentItem*, const QList<Index>&)> visit =
        [&](TLWorkspaceDocumentItem* item, const QList<Index>& path) {
            const int count = item->childCount();
            for (int row = 0; row < count; ++row) {
                TLWorkspaceDocumentItem* child = item->childItem(row);
                if (!child)
                    continue;
                QList<Index> childPath = path;
                childPath.append({row, 0});
                const QString id = child->uniqueIdentifier();
                // Of several items with the same identifier, the first in tree order keeps the
                // entry.
                if (!identifiers_->contains(id))
                    identifiers_->insert(id, childPath);
                // Ends this level only: later siblings and the match's own children are not
                // visited, while the scan goes on in the levels above.
                if (id == wanted)
                    break;
                visit(child, childPath);
            }
        };
    visit(root_.get(), {});
}

QModelIndex TLWorkspaceDocumentModel::indexFromUniqueIdentifier(const QString& identifier)
{
    if (identifiers_ && identifiers_->contains(identifier))
        return walkPath(identifiers_->value(identifier));
    // A missing entry can simply mean that the last scan stopped early, so the tree is scanned
    // again before giving up; an unknown identifier therefore costs a full walk each time.
    visitRootItem(identifier);
    if (identifiers_->contains(identifier))
        return walkPath(identifiers_->value(identifier));
    return QModelIndex();
}

#include "moc_tlworkspacedocumentmodel.cpp"
