/*
 * Shows the change cards, grouped by component type, and keeps their selection, check marks and
 * filters in step with the canvases. View indexes belong to the proxy model and are mapped to the
 * card model before an item can be read. User selection leaves through diffSelectionChanged and
 * canvas selection enters through updateSelection, with `emittingSelection_` breaking the loop
 * between the two. Filter changes compare the hidden objects before and after and announce only
 * the difference. Opening a card runs a modal property dialog, and accepting it sets a focus and
 * starts a new comparison.
 */
#include "compare/tldiffsummaryview.h"

#include "app/tlapp.h"
#include "compare/superdocumentdiff.h"
#include "compare/tldiffcopytoleftaction.h"
#include "compare/tldiffmanager.h"
#include "compare/tldiffpropertiesdialog.h"
#include "compare/tldiffsummarycarddelegate.h"
#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardproxymodel.h"
#include "mainwindow/tlmainwindow.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QApplication>
#include <QHeaderView>
#include <QHoverEvent>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace {

// Canvas objects the summary never lists and the other canvas does not follow: bookmarks and
// annotations.
bool summaryViewIgnoresObject(const TLDoc* doc, const TLObjPersistentID& id)
{
    // An object that cannot be found is not ignored: without a document or a match the answer is
    // false, and updateSelection passes the identifier on.
    const TLObject* object = doc ? doc->objectWithPersistentID(id) : nullptr;
    if (!object)
        return false;
    const unsigned int type = object->objectType();
    return type == TLObjProps::Bookmark || type == TLObjProps::Annotation || type == TLObjProps::SummaryAnnotation;
}

// Null while the application or its main window does not exist, so callers test the result before
// use.
TLDiffManager* summaryViewDiffManager()
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    return window ? window->diffManager() : nullptr;
}

} // namespace

TLDiffSummaryView::TLDiffSummaryView(const QString& beforeTitle, const QString& afterTitle,
                                     TLDiffSummaryModel* model, TLDiffSummaryCardModel* cardModel,
                                     TLDiffSummaryCardProxyModel* proxyModel, QItemSelectionModel* selectionModel,
                                     TLDiffSummaryModel::Type type, bool leftReadOnly, QWidget* parent)
    : QTreeView(parent), beforeTitle_(beforeTitle), afterTitle_(afterTitle), model_(model), cardModel_(cardModel),
      proxyModel_(proxyModel), leftReadOnly_(leftReadOnly), type_(type)
{
    const QString prefix = type == TLDiffSummaryModel::Before  ? QStringLiteral("before")
                           : type == TLDiffSummaryModel::After ? QStringLiteral("after")
                                                               : QString();
    setObjectName(prefix + QStringLiteral("DiffSummaryCardView"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    installEventFilter(this);
    viewport()->installEventFilter(this);
    // setModel also gives the view a selection model of its own, which the block further down
    // replaces when a shared one is passed in.
    setModel(proxyModel_);

    // Each side gets the change type whose components its document lacks: an added component is
    // absent from the before document, a deleted one from the after document. The combined view
    // gets NoChange.
    const TLDiffSummaryItem::ChangeType side = type == TLDiffSummaryModel::Before  ? TLDiffSummaryItem::Added
                                               : type == TLDiffSummaryModel::After ? TLDiffSummaryItem::Deleted
                                                                                   : TLDiffSummaryItem::NoChange;
    cardDelegate_ = new TLDiffSummaryCardDelegate(side, this);
    setItemDelegate(cardDelegate_);
    // openPropertyView is overloaded, so qOverload has to select the version that takes an index.
    // A click on the overview text and the view's own activation both end there.
    connect(cardDelegate_, &TLDiffSummaryCardDelegate::overviewTextClicked, this,
            qOverload<const QModelIndex&>(&TLDiffSummaryView::openPropertyView));
    connect(this, &QAbstractItemView::activated, this,
            qOverload<const QModelIndex&>(&TLDiffSummaryView::openPropertyView));
    connect(cardDelegate_, &TLDiffSummaryCardDelegate::update, this, &TLDiffSummaryView::onDelegateUpdate);
    connect(cardDelegate_, &TLDiffSummaryCardDelegate::toggleExpandState, this,
            &TLDiffSummaryView::onToggleExpandState);
    connect(cardDelegate_, &TLDiffSummaryCardDelegate::itemSelected, this, &TLDiffSummaryView::selectItem);
    connect(cardDelegate_, &TLDiffSummaryCardDelegate::propertyHoverChanged, this, [this](bool hovering) {
        if (hovering)
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
    });
    connect(cardDelegate_, &TLDiffSummaryCardDelegate::cardClicked, this, &TLDiffSummaryView::onCardClicked);

    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);

    // Open groups are remembered by component type rather than by index, because the type still
    // identifies a group after the proxy has rebuilt its rows. onRestoreExpandedGroups reads this
    // set.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        expandedGroups_.insert(
            index.data(TLDiffSummaryModel::ComponentTypeRole).value<TLDiffSummaryItem::ComponentType>());
        emit expandGroup(index);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        expandedGroups_.remove(
            index.data(TLDiffSummaryModel::ComponentTypeRole).value<TLDiffSummaryItem::ComponentType>());
        emit collapseGroup(index);
    });
    connect(proxyModel_, &TLDiffSummaryCardProxyModel::restoreExpandedGroups, this,
            &TLDiffSummaryView::onRestoreExpandedGroups);

    if (selectionModel) {
        // Qt does not delete the selection model that setSelectionModel replaces, so the view's
        // first one is released here. The comparison protects the shared model if it is already
        // the view's own. The shared model must work on the same proxy model, or Qt refuses it.
        QItemSelectionModel* own = this->selectionModel();
        setSelectionModel(selectionModel);
        if (own && own != selectionModel)
            own->deleteLater();
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TLDiffSummaryView::customContextMenu);
}

TLDiffSummaryView::~TLDiffSummaryView() = default;

// Returns null for an invalid index and for one of another model, which mapToSource must not be
// given. Callers can thus pass any lookup result and test only the item.
TLDiffSummaryItem* TLDiffSummaryView::itemAt(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != proxyModel_)
        return nullptr;
    const QModelIndex cardIndex = proxyModel_->mapToSource(proxyIndex);
    return cardIndex.isValid() ? cardModel_->getItem(cardIndex) : nullptr;
}

bool TLDiffSummaryView::hasSelection() const
{
    return selectionModel() && selectionModel()->hasSelection();
}

bool TLDiffSummaryView::hasLeafItemSelected() const
{
    if (!selectionModel())
        return false;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        const TLDiffSummaryItem* item = itemAt(index);
        // The change type test keeps out a group that has lost all its cards: it has no children
        // either, but a component type group reports NoChange.
        if (item && item->hasNoChildren() && item->changeType() != TLDiffSummaryItem::NoChange)
            return true;
    }
    return false;
}

bool TLDiffSummaryView::hasSelectedRunTimeOrderDiffs() const
{
    if (!selectionModel())
        return false;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (const TLDiffSummaryItem* item = itemAt(index); item && item->hasRunTimeOrderDiff())
            return true;
    return false;
}

void TLDiffSummaryView::setCheckable(bool checkable)
{
    // A comparison in which the sub document itself was added or deleted stays uncheckable
    // whatever the caller asks for.
    checkable_ = checkable && !ui::wksp::diff::isAddDeleteSubDocument(model_->documentDiff());
    cardDelegate_->setCheckable(checkable_, proxyModel_);
    cardModel_->setCheckable(checkable_);
    // Check marks follow the selection, so rows selected before checking was switched on are
    // checked now. Switching it off leaves the stored states as they are.
    if (checkable_ && selectionModel()) {
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            proxyModel_->setData(index, int(Qt::Checked), Qt::CheckStateRole);
    }
    viewport()->update();
}

// Finds the item that stands for a row on the canvas. A navigable item stands for itself, and a
// leaf that is not navigable climbs to its closest navigable ancestor. Any other item with
// children gives null, so selecting a group row adds no identifier of its own.
const TLDiffSummaryItem* TLDiffSummaryView::nearestNavigableItem(const QModelIndex& index) const
{
    const TLDiffSummaryItem* item = itemAt(index);
    if (!item)
        return nullptr;
    if (item->isNavigable())
        return item;
    if (!item->hasNoChildren())
        return nullptr;
    for (const TLDiffSummaryItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->isNavigable())
            return up;
    return nullptr;
}

// Rows without a navigable item are skipped. The list is not freed of duplicates: two leaves below
// one navigable item contribute its identifier twice.
TLObjPersistentIDList TLDiffSummaryView::persistentIds(const QModelIndexList& indexes) const
{
    TLObjPersistentIDList ids;
    for (const QModelIndex& index : indexes) {
        if (const TLDiffSummaryItem* item = nearestNavigableItem(index)) {
            TLDoc* doc = nullptr;
            ids.append(item->cachedPersistentId(doc));
        }
    }
    return ids;
}

void TLDiffSummaryView::updateCheckedItems(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Unchecking a card that the filters exclude hides it: the rows are held as persistent indexes.
    QList<QPersistentModelIndex> checked;
    for (const QModelIndex& index : selected.indexes())
        checked.append(index);
    QList<QPersistentModelIndex> unchecked;
    for (const QModelIndex& index : deselected.indexes())
        unchecked.append(index);
    // Each write can make the proxy drop rows, so validity is tested just before use and not once
    // for the whole list.
    for (const QPersistentModelIndex& index : std::as_const(checked))
        if (index.isValid())
            proxyModel_->setData(index, int(Qt::Checked), Qt::CheckStateRole);
    for (const QPersistentModelIndex& index : std::as_const(unchecked))
        if (index.isValid())
            proxyModel_->setData(index, int(Qt::Unchecked), Qt::CheckStateRole);
    // Runs after both loops so that the derived check states are computed from the final marks.
    TLDiffSummaryCardDelegate::updateAllCheckStates(proxyModel_);
    viewport()->update();
}

void TLDiffSummaryView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The base call comes first so that the view has handled the change before anything is derived
    // from it. Check marks are updated even when the signals below are suppressed, so a selection
    // coming from the canvas still checks its cards.
    QTreeView::selectionChanged(selected, deselected);
    updateCheckedItems(selected, deselected);
    // Read before the signals go out, because a slot that calls updateSelection leaves this flag
    // false.
    const bool fromCanvas = updatingFromCanvas_;
    if (emittingSelection_)
        return;
    const TLObjPersistentIDList selectedIds = persistentIds(selected.indexes());
    const TLObjPersistentIDList deselectedIds = persistentIds(deselected.indexes());
    emit selectedItemsChanged(!selectedIds.isEmpty() || hasLeafItemSelected(), checkable_);
    // While this is set, updateSelection returns at once, so a canvas that answers the signal
    // cannot change the selection again.
    emittingSelection_ = true;
    emit diffSelectionChanged(selectedIds, deselectedIds, !fromCanvas);
    emittingSelection_ = false;
}

// Applies a canvas selection to the cards. Called while this view is itself announcing a
// selection, it does nothing except reset the canvas flag, since the call is then an echo.
void TLDiffSummaryView::updateSelection(const TLObjPersistentIDSet& select, const TLObjPersistentIDSet& deselect,
                                        const TLDoc* doc, bool clearAllSelection)
{
    updatingFromCanvas_ = true;
    if (emittingSelection_) {
        updatingFromCanvas_ = false;
        return;
    }
    // Sorts each identifier into one of three outcomes: a visible card goes into the selection, a
    // hidden card is dropped, and an object without a card goes into `notFound` unless it is of an
    // ignored type.
    const auto convert = [this, doc](const TLObjPersistentIDSet& ids, QItemSelection& into,
                                     TLObjPersistentIDList& notFound) {
        for (const TLObjPersistentID& id : ids) {
            const QModelIndex card = cardModel_->indexFromID(id, doc);
            if (card.isValid()) {
                // A card the filters hide contributes nothing.
                const QModelIndex row = proxyModel_->mapFromSource(card);
                if (row.isValid())
                    into.select(row, row);
            } else if (!summaryViewIgnoresObject(doc, id)) {
                notFound.append(id);
            }
        }
    };
    QItemSelection toSelect;
    QItemSelection toDeselect;
    TLObjPersistentIDList notFoundSelected;
    TLObjPersistentIDList notFoundDeselected;
    convert(select, toSelect, notFoundSelected);
    convert(deselect, toDeselect, notFoundDeselected);

    // Set before the selection model is touched, so that the resulting selectionChanged updates
    // check marks but emits nothing back to the canvas.
    emittingSelection_ = true;
    // With `clearAllSelection` the two converted selections are not applied. Otherwise deselection
    // runs first, so an identifier present in both sets ends up selected.
    if (clearAllSelection) {
        selectionModel()->clear();
    } else {
        selectionModel()->select(toDeselect, QItemSelectionModel::Deselect);
        selectionModel()->select(toSelect, QItemSelectionModel::Select);
        if (!toSelect.isEmpty())
            scrollTo(toSelect.last().bottomRight());
    }
    // Objects without a card cannot travel through the selection model, so their identifiers are
    // sent on directly, with false to mark that the change did not start in this view.
    if (!notFoundSelected.isEmpty() || !notFoundDeselected.isEmpty())
        emit diffSelectionChanged(notFoundSelected, notFoundDeselected, false);
    emittingSelection_ = false;
    updatingFromCanvas_ = false;
}

void TLDiffSummaryView::selectItem(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags)
{
    // Only the bare Clear flag ends here. A combination such as ClearAndSelect goes on and is
    // applied to the index and everything below it.
    if (flags == QItemSelectionModel::Clear) {
        selectionModel()->clear();
        return;
    }
    QItemSelection selection;
    selection.select(index, index);
    // Walks the rows below the index breadth first and adds one range per parent, because a
    // selection range cannot span parents. For a group with 3 childless cards the selection holds
    // the group and the range of rows 0 to 2; each card is then taken from the queue and skipped
    // as it has no rows.
    QList<QModelIndex> pending{index};
    while (!pending.isEmpty()) {
        const QModelIndex current = pending.takeFirst();
        const int rows = proxyModel_->rowCount(current);
        if (rows == 0)
            continue;
        selection.select(proxyModel_->index(0, 0, current), proxyModel_->index(rows - 1, 0, current));
        for (int r = 0; r < rows; ++r)
            pending.append(proxyModel_->index(r, 0, current));
    }
    // One call for the whole subtree, so listeners get one change rather than one per row.
    selectionModel()->select(selection, flags);
    if (flags & QItemSelectionModel::Select)
        scrollTo(index);
}

void TLDiffSummaryView::onToggleExpandState(const QModelIndex& index)
{
    if (isExpanded(index))
        collapse(index);
    else
        expand(index);
}

void TLDiffSummaryView::onRestoreExpandedGroups()
{
    // Only top-level rows are visited, as the groups are there. A remembered type whose group has
    // no row at the moment stays in the set and is opened by a later restore.
    for (int row = 0; row < proxyModel_->rowCount(); ++row) {
        const QModelIndex group = proxyModel_->index(row, 0);
        if (expandedGroups_.contains(
                group.data(TLDiffSummaryModel::ComponentTypeRole).value<TLDiffSummaryItem::ComponentType>()))
            expand(group);
    }
}

void TLDiffSummaryView::repaintRow(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != proxyModel_)
        return;
    // The rectangle takes the row's top and height but the full viewport width, so the whole strip
    // is repainted and not just the cell.
    viewport()->update(QRect(0, visualRect(index).top(), viewport()->width(), visualRect(index).height()));
}

void TLDiffSummaryView::onDelegateUpdate(const QModelIndex& index)
{
    // remove succeeds once for an index that onCardClicked has put in, so exactly one repaint
    // request is swallowed and the next one goes through.
    if (suppressedUpdates_.remove(index))
        return;
    repaintRow(index);
}

void TLDiffSummaryView::onCardClicked(const QModelIndex& index)
{
    const TLDiffSummaryItem* item = itemAt(index);
    // Handles only a card that the filters exclude but that was still there to be clicked. Other
    // cards announce their changes through the selection.
    if (!item || !item->isFilteredOut())
        return;
    suppressedUpdates_.insert(index);
    const int state = index.data(Qt::CheckStateRole).toInt();
    TLDoc* doc = nullptr;
    const TLObjPersistentID id = item->cachedPersistentId(doc);
    TLObjPersistentIDList selected;
    TLObjPersistentIDList deselected;
    // The check state stands in for the selection here: checked is sent as selected, unchecked as
    // deselected. In a partly checked state both lists stay empty.
    if (state == Qt::Checked)
        selected.append(id);
    else if (state == Qt::Unchecked)
        deselected.append(id);
    emittingSelection_ = true;
    emit diffSelectionChanged(selected, deselected, true);
    emittingSelection_ = false;
}

// Rows are passed as numbers, not indexes, in the form that indexHovered also carries. A negative
// `row` means that nothing is hovered, and a negative `parentRow` means a top-level row: (2, 0) is
// the third card of the first group, (2, -1) the third group.
void TLDiffSummaryView::onIndexHovered(int row, int parentRow)
{
    QModelIndex index;
    if (row >= 0)
        index = parentRow < 0 ? proxyModel_->index(row, 0) : proxyModel_->index(row, 0, proxyModel_->index(parentRow, 0));
    // Movement within one row still repaints it, since the delegate has also seen the event and
    // may draw the row differently. Otherwise the old row is repainted before its index is
    // overwritten, or its highlight would remain.
    if (index == hoverIndex_) {
        repaintRow(index);
        return;
    }
    repaintRow(hoverIndex_);
    hoverIndex_ = index;
    repaintRow(index);
}

bool TLDiffSummaryView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter is installed on the view and on its viewport, but hover is handled for the
    // viewport alone, whose coordinates indexAt expects. The type test also makes the cast to
    // QHoverEvent valid.
    if (watched != viewport() || (type != QEvent::HoverEnter && type != QEvent::HoverLeave && type != QEvent::HoverMove))
        return QTreeView::eventFilter(watched, event);
    const QPoint at = static_cast<QHoverEvent*>(event)->position().toPoint();
    const QModelIndex index = indexAt(at);
    const bool taken = cardDelegate_->hoverEvent(event, viewport(), index, visualRect(index));
    const int row = index.isValid() ? index.row() : -1;
    const int parentRow = index.parent().isValid() ? index.parent().row() : -1;
    onIndexHovered(row, parentRow);
    emit indexHovered(row, parentRow);
    // Leaving resets the cursor here as well, and returns false so that the viewport still
    // receives the event whatever the delegate answered.
    if (type == QEvent::HoverLeave) {
        viewport()->unsetCursor();
        return false;
    }
    return taken;
}

void TLDiffSummaryView::mouseMoveEvent(QMouseEvent* event)
{
    // The base class is left out on purpose of behavior: its handler would extend the selection or
    // start a drag while a button is held.
    event->accept();
}

void TLDiffSummaryView::hideEvent(QHideEvent* event)
{
    // Forgets the hovered row, so that a view shown again does not start with a row left over from
    // before.
    hoverIndex_ = QPersistentModelIndex();
    QTreeView::hideEvent(event);
}

// --- Filters ----------------------------------------------------------------------------------------------

void TLDiffSummaryView::filteredObjects(TLObjPersistentIDList& filtered, TLObjPersistentIDList* unfiltered) const
{
    // Walks the card model and not the proxy, because rows that the proxy hides could not be
    // reached there. A card counts as filtered when it or its group is filtered out, and cards
    // that are not navigable appear in neither list. `unfiltered` may be null when only the hidden
    // ones matter.
    for (int row = 0; row < cardModel_->rowCount(); ++row) {
        const QModelIndex groupIndex = cardModel_->index(row, 0);
        const TLDiffSummaryItem* group = cardModel_->getItem(groupIndex);
        for (int card = 0; card < group->childCount(); ++card) {
            const TLDiffSummaryItem* child = group->childItem(card);
            if (!child->isNavigable())
                continue;
            TLDoc* doc = nullptr;
            const TLObjPersistentID id = child->cachedPersistentId(doc);
            if (group->isFilteredOut() || child->isFilteredOut())
                filtered.append(id);
            else if (unfiltered)
                unfiltered->append(id);
        }
    }
}

void TLDiffSummaryView::deselectRows(const std::function<bool(const QModelIndex&)>& excluded)
{
    if (!selectionModel() || !selectionModel()->hasSelection())
        return;
    // The rows are collected first and deselected in one call, so the selection does not change
    // during the loop and listeners hear of it once.
    QItemSelection out;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (excluded(index))
            out.select(index, index);
    if (!out.isEmpty())
        selectionModel()->select(out, QItemSelectionModel::Deselect);
}

void TLDiffSummaryView::clearFilteredOutComponentsSelection(const TLDiffComponentTypes& acceptedComponentTypes)
{
    deselectRows([&acceptedComponentTypes](const QModelIndex& index) {
        const auto type = index.data(TLDiffSummaryModel::ComponentTypeRole).value<TLDiffSummaryItem::ComponentType>();
        return std::find(acceptedComponentTypes.begin(), acceptedComponentTypes.end(), type)
            == acceptedComponentTypes.end();
    });
}

void TLDiffSummaryView::clearFilteredOutComponentsWithName(const QString& acceptedComponentName)
{
    deselectRows([this, &acceptedComponentName](const QModelIndex& index) {
        const TLDiffSummaryItem* item = itemAt(index);
        // A row without an item is kept in the selection, since there is no name to test.
        return item && !item->nameMatches(acceptedComponentName);
    });
}

void TLDiffSummaryView::setComponentTypeFilter(const TLDiffComponentTypes& acceptedComponentTypes)
{
    // Deselection comes before the proxy changes, while the rows still exist and their identifiers
    // can be announced. It also precedes the early return, so it happens even if the proxy already
    // has this filter.
    clearFilteredOutComponentsSelection(acceptedComponentTypes);
    // The other view of the pair shares the proxy and may have applied the filter already.
    if (proxyModel_->acceptedComponents() == acceptedComponentTypes)
        return;
    // filteredObjects reads the current filter state, so one list has to be taken before the proxy
    // is updated and one after it.
    TLObjPersistentIDList before;
    filteredObjects(before, nullptr);
    proxyModel_->updateAcceptedComponents(acceptedComponentTypes);
    TLDiffSummaryCardDelegate::updateAllCheckStates(proxyModel_);
    TLObjPersistentIDList after;
    filteredObjects(after, nullptr);
    updateFilteredObjects(before, after);
}

void TLDiffSummaryView::setComponentNameFilter(const QString& acceptedComponentName)
{
    // Follows the same order as the type filter: deselect, list the hidden objects, update the
    // proxy, list them again and announce the difference.
    clearFilteredOutComponentsWithName(acceptedComponentName);
    if (proxyModel_->acceptedComponentName() == acceptedComponentName)
        return;
    TLObjPersistentIDList before;
    filteredObjects(before, nullptr);
    proxyModel_->updateAcceptedComponentName(acceptedComponentName);
    TLDiffSummaryCardDelegate::updateAllCheckStates(proxyModel_);
    TLObjPersistentIDList after;
    filteredObjects(after, nullptr);
    updateFilteredObjects(before, after);
}

void TLDiffSummaryView::updateFilteredObjects(const TLObjPersistentIDList& before, const TLObjPersistentIDList& after)
{
    const TLObjPersistentIDSet was(before.cbegin(), before.cend());
    const TLObjPersistentIDSet now(after.cbegin(), after.cend());
    // With A and B hidden before and B and C hidden after, `hidden` is C and `shown` is A; B is in
    // both lists and is not reported. If nothing moved, no signal is sent.
    const TLObjPersistentIDSet hidden = now - was;
    const TLObjPersistentIDSet shown = was - now;
    if (hidden.isEmpty() && shown.isEmpty())
        return;
    emit filteredObjectsChanged(TLObjPersistentIDList(hidden.cbegin(), hidden.cend()),
                                TLObjPersistentIDList(shown.cbegin(), shown.cend()));
}

void TLDiffSummaryView::setFilters(const TLDiffComponentTypes& acceptedComponentTypes,
                                   const QString& acceptedComponentName)
{
    // Sets both filters without touching the selection or emitting filteredObjectsChanged.
    // resetFilteredObjects can send the complete lists afterwards.
    proxyModel_->updateAcceptedComponents(acceptedComponentTypes);
    proxyModel_->updateAcceptedComponentName(acceptedComponentName);
    TLDiffSummaryCardDelegate::updateAllCheckStates(proxyModel_);
}

void TLDiffSummaryView::resetFilteredObjects()
{
    TLObjPersistentIDList filtered;
    TLObjPersistentIDList unfiltered;
    // Reports every navigable card as either filtered or unfiltered instead of a difference, for
    // listeners that have no earlier state to build on.
    filteredObjects(filtered, &unfiltered);
    emit filteredObjectsChanged(filtered, unfiltered);
}

// --- Property views ---------------------------------------------------------------------------------------

void TLDiffSummaryView::openPropertyView(const QModelIndex& index)
{
    const TLDiffSummaryItem* item = itemAt(index);
    if (!item)
        return;
    // Plain Select adds the row and its descendants to the current selection without clearing it.
    selectItem(index, QItemSelectionModel::Select);
    openPropertyView(*item);
}

void TLDiffSummaryView::openPropertyView(const QString& uniqueIdentifier,
                                         TLDiffSummaryItem::ComponentType componentType)
{
    // A card that is unknown or hidden by the filters ends as an invalid row, for which itemAt
    // returns null, and nothing is opened.
    const QModelIndex row = proxyModel_->mapFromSource(cardModel_->indexFromID(uniqueIdentifier, componentType));
    if (const TLDiffSummaryItem* item = itemAt(row)) {
        selectItem(row, QItemSelectionModel::Select);
        openPropertyView(*item);
    }
}

void TLDiffSummaryView::openPropertyView(TLObjPersistentID id, const TLDoc* doc)
{
    // If the object is not in the document, nothing can be opened, and the manager's focus is
    // cleared as well.
    if (!doc || !doc->objectWithPersistentID(id)) {
        if (TLDiffManager* manager = summaryViewDiffManager())
            manager->clearRecompareFocus();
        return;
    }
    const QModelIndex row = proxyModel_->mapFromSource(cardModel_->indexFromID(id, doc));
    if (const TLDiffSummaryItem* item = itemAt(row)) {
        selectItem(row, QItemSelectionModel::Select);
        openPropertyView(*item);
        return;
    }
    // Identical components have no card; they are kept apart in the card model.
    if (const TLDiffSummaryItem* identical = cardModel_->identicalItem(id, doc))
        openPropertyView(*identical);
}

// Runs the property dialog for an item and, if it is accepted, asks the manager for a new
// comparison focused on that item. Items without a property view are ignored.
void TLDiffSummaryView::openPropertyView(const TLDiffSummaryItem& item)
{
    if (!item.propertyViewSupported())
        return;
    viewport()->unsetCursor();
    TLDiffPropertiesDialog dialog(beforeTitle_, afterTitle_, item, leftReadOnly_, this);
    item.configureDialog(dialog);
    TLDiffManager* manager = summaryViewDiffManager();
    // An earlier focus is dropped before the dialog opens, so that cancelling leaves none behind.
    if (manager)
        manager->clearRecompareFocus();
    bool edited = false;
    // Capturing by reference works because exec blocks until the dialog closes, and the connection
    // ends with the dialog. A successful edit accepts the dialog, which leads to the comparison
    // below; a cancelled edit leaves it open.
    connect(&dialog, &TLDiffPropertiesDialog::editProperties, this, [&](const TLDiffSummaryItem& editedItem) {
        edited = editProperties(editedItem, dialog);
        if (edited)
            dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted || !manager)
        return;
    TLDoc* doc = nullptr;
    const TLObjPersistentID id = item.cachedPersistentId(doc);
    // An item with a document and an identifier is focused by these. One without them is focused
    // through the before document and the item itself, and if there is no before document no focus
    // is set. This has to happen before recompareDocuments, so that the manager knows the focus
    // when it starts.
    if (doc && !id.isNull())
        manager->setRecompareFocus(doc, id);
    else if (TLDoc* before = ui::wksp::diff::documentBefore(model_->documentDiff()))
        manager->setRecompareFocus(*before, item);
    manager->recompareDocuments();
}

namespace {

// Automatic re-comparison stays off while an editor is open (its steps would re-compare under the
// dialog) and comes back on however the edit ends.
class TLDiffAutoRecompareOff
{
public:
    explicit TLDiffAutoRecompareOff(TLDiffManager* manager) : manager_(manager)
    {
        if (manager_)
            manager_->disableAutoRecompare();
    }
    ~TLDiffAutoRecompareOff()
    {
        if (manager_)
            manager_->enableAutoRecompare();
    }
    // A copy would switch automatic comparison on a second time, and too early if it died before
    // the editor closed.
    TLDiffAutoRecompareOff(const TLDiffAutoRecompareOff&) = delete;
    TLDiffAutoRecompareOff& operator=(const TLDiffAutoRecompareOff&) = delete;

private:
    // A QPointer becomes null if the manager is destroyed while the editor is open, and the
    // destructor then does nothing.
    QPointer<TLDiffManager> manager_;
};

// Opens the editor that fits the component type and returns its result; false also covers items
// with nothing to edit.
bool editComponent(const TLDiffSummaryItem& item, TLDialogEditor& editor, const TLDoc* before)
{
    switch (item.componentType()) {
    case TLDiffSummaryItem::NoComponent:
    case TLDiffSummaryItem::InputsOutputs:
        return false;
    case TLDiffSummaryItem::Readers:
    case TLDiffSummaryItem::Writers:
        if (DatasetMgr* dataset = item.datasetManager())
            return editor.editDatasetParameters(dataset, QString());
        return false;
    case TLDiffSummaryItem::DocumentParameters: {
        const QString name = item.parameterName();
        auto* document = const_cast<TLDoc*>(before);
        // The parameter must exist in the before document, the one that is edited. An added
        // parameter exists only in the after document, so it yields false and no editor opens. The
        // const_cast above is needed because the editor changes the document.
        if (!name.isEmpty() && document && document->hasParameter(name))
            return editor.editDocParameter(document, name);
        return false;
    }
    case TLDiffSummaryItem::ServerParameters:
    case TLDiffSummaryItem::UserParameters: {
        const QString name = item.parameterName();
        GlobalParameterMgr* manager = item.globalParameterManager();
        if (!name.isEmpty() && manager)
            return editor.editGlobalParameter(manager, name);
        return false;
    }
    case TLDiffSummaryItem::Transformers:
    case TLDiffSummaryItem::Junctions:
    case TLDiffSummaryItem::Inputs:
    case TLDiffSummaryItem::Outputs:
    case TLDiffSummaryItem::ConnectionPaths:
    case TLDiffSummaryItem::ReaderFeatureTypes:
    case TLDiffSummaryItem::WriterFeatureTypes:
    case TLDiffSummaryItem::Loops:
        break;
    }
    TLObject* object = item.componentObject();
    if (!object)
        return false;
    // A feature link goes to the editor's own link function, and the cast relies on the object
    // type just tested. Every other object is asked to edit itself.
    if (object->objectType() == TLObjProps::FeatureLink)
        return editor.editFeatureLink(static_cast<TLFeatLink*>(object));
    return object->edit(editor);
}

} // namespace

bool TLDiffSummaryView::editProperties(const TLDiffSummaryItem& item, QWidget& dialog)
{
    TLDiffManager* manager = summaryViewDiffManager();
    bool edited = false;
    {
        // Declared before the editor, so it is destroyed after it. The inner block ends only after
        // the stashed steps have run, so automatic comparison stays off during them too.
        const TLDiffAutoRecompareOff autoRecompareOff(manager);
        TLDialogEditor editor(&dialog);
        edited = editComponent(item, editor, ui::wksp::diff::documentBefore(model_->documentDiff()));
        // Steps an editor stashed while it froze the stack become one step now.
        if (TLSuperDoc* superDoc = manager ? manager->currentSuperDoc() : nullptr) {
            // This runs whether or not the edit succeeded, because steps may be stashed either
            // way. The stack is thawed before the combined operation is executed; with nothing
            // stashed, takeStashedOps returns null and the stack is left alone.
            TLSuperDocOperationStack& stack = superDoc->operationStack();
            if (TLSuperDocOperation* stashed = stack.takeStashedOps()) {
                stack.thawStack();
                stashed->execute(false);
            }
        }
    }
    return edited;
}

// --- Context menu -----------------------------------------------------------------------------------------

void TLDiffSummaryView::customContextMenu(const QPoint& point)
{
    const QModelIndex row = indexAt(point);
    // The copy action works on summary model indexes, so the row is mapped twice: from proxy to
    // card model, then from card to summary model. Empty space and rows without a summary
    // counterpart get no menu.
    const QModelIndex summaryIndex =
        row.isValid() ? cardModel_->mapToSource(proxyModel_->mapToSource(row)) : QModelIndex();
    if (!summaryIndex.isValid())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DiffSummaryViewContextMenu"));
    auto* action = new TLDiffCopyToLeftAction(summaryIndex, &menu);
    // Copying is offered only while cards can be checked. The action belongs to the menu, which
    // lives until this function returns.
    action->setVisible(checkable_);
    connect(action, &TLDiffCopyToLeftAction::copy, this, &TLDiffSummaryView::merge);
    menu.addAction(action);
    // An item view reports the menu position in viewport coordinates, so the viewport and not the
    // view converts it to the screen.
    menu.exec(viewport()->mapToGlobal(point));
}

#include "moc_tldiffsummaryview.cpp"
