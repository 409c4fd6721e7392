#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcanvasactionhandler.h"
#include "document/tleditorcontext.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlloopnode.h"

#include "canvas/tlblankcanvashintgraphicsitem.h"
#include "canvas/tlcanvas.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "canvas/tlguitheme.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tlthemeimageitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "log/zyvnotbuilt.h"
#include "operations/linkreconnectoperation.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QMenu>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>


namespace {

const QString kHelpTlIndex = QStringLiteral("tl_index");

} // namespace

TLCanvasSceneController::TLCanvasSceneController(TLCanvas* canvas)
    : QObject(canvas),
      theme_(TLGUITheme::instance()),
      canvas_(canvas),
      actions_(TLCanvasActionHandler::create(canvas))
{ }

TLCanvasSceneController::~TLCanvasSceneController()
{
    setNotifier(nullptr);
    delete scene_.data();
    delete blankHint_.data();
}

TLDoc* TLCanvasSceneController::document() const
{
    return notifier_ ? notifier_->document() : nullptr;
}

// --- binding ------------------------------------------------------------------------------------

void TLCanvasSceneController::setNotifier(TLDocCanvasNotifier* notifier)
{
    if (notifier == notifier_)
        return;
    if (scene_)
        clearScene();
    if (notifier_) {
        disconnect(notifier_, nullptr, this, nullptr);
        disconnect(this, nullptr, notifier_, nullptr);
    }
    notifier_ = notifier;
    if (!notifier_)
        return;
    QZYVScopedCursor wait(Qt::WaitCursor);
    connect(this, &TLCanvasSceneController::objectUpdated, notifier_, &TLDocCanvasNotifier::updateObject);
    // Each shown object and component maps to its item: room for them all at once instead of the
    // map growing step by step while the scene is built.
    if (items_.isEmpty())
        if (const TLDoc* doc = notifier_->document())
            items_.reserve(doc->objectCount());
    for (TLObjectID id : notifier_->documentObjects(TLObjProps::ObjectTypes(TLObjProps::AllTypes)))
        addObjectToScene(id);
    if (blankHint_ && scene() && blankHint_->scene() != scene_)
        scene()->addItem(blankHint_);
    updateBlankCanvasVisibility();
    notifier_->clearNotifications(); // the scene was just built from the document itself
    connect(notifier_, &QObject::destroyed, this, &TLCanvasSceneController::detachNotifier);
    connect(notifier_, &TLDocAppNotifier::graphCleared, this, &TLCanvasSceneController::clearScene);
    connect(notifier_, &TLDocAppNotifier::objectsAdded, this, &TLCanvasSceneController::addItemsToScene);
    connect(notifier_, &TLDocAppNotifier::objectsModified, this, &TLCanvasSceneController::modifySceneItems);
    connect(notifier_, &TLDocAppNotifier::objectsRemoved, this, &TLCanvasSceneController::removeItemsFromScene);
    connect(notifier_, &TLDocCanvasNotifier::changeSelection, this, &TLCanvasSceneController::updateSelection);
    connect(notifier_, &TLDocCanvasNotifier::generatePopupActions, this, &TLCanvasSceneController::showPopupActions);
    connect(this, &TLCanvasSceneController::updatesDone, notifier_, &TLDocCanvasNotifier::endUpdates_slot);
    connect(this, &TLCanvasSceneController::updatesStarted, notifier_, &TLDocCanvasNotifier::startUpdates);
}

void TLCanvasSceneController::detachNotifier()
{
    // The notifier is being destroyed: forget it without talking to it.
    notifier_ = nullptr;
    if (scene_)
        clearScene();
}

TLGraphicsScene* TLCanvasSceneController::scene()
{
    if (!scene_) {
        scene_ = new TLGraphicsScene(this, this);
        scene_->setBackgroundBrush(theme_->canvasColor());
        // Items move with every drag and the scene is rebuilt in batches: a BSP index would be
        // rebuilt on each of them.
        scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
        connect(theme_, &TLGUITheme::themeChanged, this, &TLCanvasSceneController::onThemeChanged,
                Qt::UniqueConnection);
        blankHint_ = new TLBlankCanvasHintGraphicsItem(*canvas_);
    }
    return scene_;
}

void TLCanvasSceneController::setSceneReadOnly(bool readOnly)
{
    sceneReadOnly_ = readOnly;
    updateBlankCanvasVisibility();
}

bool TLCanvasSceneController::isBlankCanvasHintVisible() const
{
    return blankHint_ && blankHint_->scene() && blankHint_->isVisible();
}

void TLCanvasSceneController::updateBlankCanvasVisibility()
{
    if (!blankHint_)
        return;
    blankHint_->setVisible((!notifier_ || !notifier_->isSubDoc()) && items_.isEmpty() && !sceneReadOnly_);
}

// --- items --------------------------------------------------------------------------------------

namespace {

// Items deleted while one of these lives go with the scene's signals held. Qt tells the scene's
// selection change for each selected item that goes, and the canvas walks all that is still
// selected at each telling (a deleted selection of 1,000 nodes was a million steps); the change is
// told once, when the last has gone.
class QuietRemoval
{
public:
    explicit QuietRemoval(QGraphicsScene* scene)
        : scene_(scene), selectedBefore_(scene ? scene->selectedItems().size() : 0), blocker_(scene)
    {
    }
    ~QuietRemoval()
    {
        blocker_.unblock();
        if (scene_ && scene_->selectedItems().size() != selectedBefore_)
            Q_EMIT scene_->selectionChanged();
    }
    QuietRemoval(const QuietRemoval&) = delete;
    QuietRemoval& operator=(const QuietRemoval&) = delete;

private:
    QPointer<QGraphicsScene> scene_;
    qsizetype selectedBefore_;
    QSignalBlocker blocker_;
};

// While one of these lives, the views of the scene repaint all they show once instead of gathering
// what each deleted item covered: a view tells its area of every item that leaves the scene at once,
// adding it to the region it will repaint, and that region grows by a copy at each item (deleting
// 1,000 of 10,000 nodes copied it some 5,000 times). Past a few dozen areas a view repaints whole anyway.
class WholeViewUpdate
{
public:
    explicit WholeViewUpdate(QGraphicsScene* scene, bool many)
    {
        if (!scene || !many)
            return;
        for (QGraphicsView* view : scene->views())
            if (view->viewportUpdateMode() != QGraphicsView::FullViewportUpdate
                && view->viewportUpdateMode() != QGraphicsView::NoViewportUpdate) {
                views_.append({view, view->viewportUpdateMode()});
                view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
            }
    }
    ~WholeViewUpdate()
    {
        for (const auto& [view, mode] : std::as_const(views_))
            if (view)
                view->setViewportUpdateMode(mode);
    }
    WholeViewUpdate(const WholeViewUpdate&) = delete;
    WholeViewUpdate& operator=(const WholeViewUpdate&) = delete;

    // Deletions from this many objects on repaint the views whole.
    static constexpr qsizetype kMany = 50;

private:
    QList<std::pair<QPointer<QGraphicsView>, QGraphicsView::ViewportUpdateMode>> views_;
};

} // namespace

void TLCanvasSceneController::addObjectToScene(TLObjectID id)
{
    if (TLGraphicsItem* item = items_.value(id); item && item->topLevelCanvasItem())
        return;
    if (!notifier_ || !notifier_->objectVisible(id))
        return;
    if (TLTopLevelGraphicsItem* item = takeRetiredItem(id)) {
        item->prepareForRefresh(TLObjProps::Modifications(0x143f));
        return;
    }
    auto* item = new TLTopLevelGraphicsItem(this, id);
    item->prepareForRefresh(TLObjProps::Modifications(0x143f));
    // Items that come after the canvas turned read-only are read-only too.
    if (sceneReadOnly_) {
        item->setEditable(false);
        for (TLComponentGraphicsItem* component : item->componentItems())
            component->setEditable(false);
    }
    scene()->addItem(item);
}

TLTopLevelGraphicsItem* TLCanvasSceneController::takeRetiredItem(TLObjectID id)
{
    TLTopLevelGraphicsItem* item = retired_.take(id);
    if (!item)
        return nullptr;
    item->restore();
    if (sceneReadOnly_) {
        item->setEditable(false);
        for (TLComponentGraphicsItem* component : item->componentItems())
            component->setEditable(false);
    }
    return item;
}

void TLCanvasSceneController::addItemsToScene(const QList<TLObjectID>& ids)
{
    if (retired_.isEmpty()) {
        for (TLObjectID id : ids)
            addObjectToScene(id);
        return;
    }
    if (scene_ && ids.size() >= WholeViewUpdate::kMany)
        scene_->update();
    // The objects of an undone deletion come back as they went: the stack undoes every later step
    // first, and what does not go through it (the theme, the settings) the retired items follow as
    // the shown ones do. So their items show again as they were, once all of them answer for their
    // objects again, so that each link finds the ports it ends at.
    QList<TLTopLevelGraphicsItem*> restored;
    for (TLObjectID id : ids) {
        TLTopLevelGraphicsItem* item = nullptr;
        if (notifier_ && notifier_->objectVisible(id) && !(items_.value(id) && items_.value(id)->topLevelCanvasItem()))
            item = takeRetiredItem(id);
        if (item)
            restored.append(item);
        else
            addObjectToScene(id);
    }
    for (TLTopLevelGraphicsItem* item : std::as_const(restored))
        item->showRestored();
}

void TLCanvasSceneController::modifySceneItems(const TLDocAppNotifier::ModificationSet& modifications)
{
    constexpr unsigned kObjectBits = TLObjProps::ObjectLevelModifications;
    constexpr unsigned kPassedUp = 0xc001;
    QHash<TLTopLevelGraphicsItem*, TLObjProps::Modifications> pending;
    QList<TLObjectID> missing;
    // The links whose ends may have moved, with the nodes at their ends as the items show them still.
    QList<QPointer<TLTopLevelGraphicsItem>> restack;
    const QList<TLObjectID> ids = modifications.keys();
    for (TLObjectID id : ids) {
        const TLObjProps::Modifications bits = modifications.value(id);
        const TLObjProps::Modifications objectBits = bits & kObjectBits;
        TLGraphicsItem* item = items_.value(id);
        if (!item) {
            if (objectBits && TLObject::TopLevelIDPart(id) == id)
                missing.append(id);
            continue;
        }
        // A link reconnected, or a port's links changed: the objects that raise each other may be others
        // (a node or a bend moved leaves them).
        constexpr unsigned kConnectionBits =
            TLObjProps::PropertiesModified | TLObjProps::ComponentsModified | TLObjProps::ConnectionModified;
        if (const TLObjProps* info = (bits & kConnectionBits) ? item->objectInfo() : nullptr; info
            && (info->objectType() == TLObjProps::FeatureLink || (unsigned(info->objectType()) & TLObjProps::Ports))) {
            connectionsMayHaveChanged();
            if (auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(item)) {
                restack.append(link->topLevelCanvasItem());
                for (const TLPortCanvasItem* port : {link->fromPort(), link->toPort()})
                    if (port)
                        restack.append(port->topLevelCanvasItem());
            }
        }
        TLObjProps::Modifications passed;
        const TLObjProps::Modifications own = bits & ~TLObjProps::Modifications(kObjectBits);
        if (own) {
            // A link that comes or goes tells both its ports that their properties changed, thousands of
            // them in a large deletion and its undo, while the records of ports do not show links: a port
            // whose record reads as before shows nothing new, nor does its node.
            bool refreshed = true;
            if (auto* port = own == TLObjProps::PropertiesModified ? qobject_cast<TLPortCanvasItem*>(item) : nullptr)
                refreshed = port->refreshProperties();
            else
                item->prepareForRefresh(own);
            if (refreshed)
                passed = bits & TLObjProps::Modifications(kPassedUp);
        }
        if (objectBits | passed)
            if (TLTopLevelGraphicsItem* top = item->topLevelCanvasItem())
                pending[top] |= objectBits | passed;
    }
    QList<TLTopLevelGraphicsItem*> hidden;
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        TLTopLevelGraphicsItem* top = it.key();
        if (notifier_ && notifier_->objectVisible(top->id()))
            top->prepareForRefresh(it.value());
        else
            hidden.append(top);
    }
    if (!hidden.isEmpty()) {
        {
            const QuietRemoval removal(scene_);
            const WholeViewUpdate whole(scene_, hidden.size() >= WholeViewUpdate::kMany);
            for (TLTopLevelGraphicsItem* top : std::as_const(hidden))
                removeTopLevelItem(top);
        }
        Q_EMIT selectionChanged();
    }
    for (TLObjectID id : std::as_const(missing))
        if (notifier_ && notifier_->objectVisible(id))
            addObjectToScene(id);
    // A reconnected link stands raised while it or a node at its ends is selected, as they are now; the
    // nodes it left or reached likewise.
    QList<TLTopLevelGraphicsItem*> moved;
    for (const QPointer<TLTopLevelGraphicsItem>& top : std::as_const(restack))
        if (top && !moved.contains(top.data())) {
            moved.append(top.data());
            if (const TLGraphicsItem* primary = top->primaryItem())
                for (TLTopLevelGraphicsItem* end : connectedTopsOf(primary->id()))
                    if (!moved.contains(end))
                        moved.append(end);
        }
    if (!moved.isEmpty())
        restackAsSelected(moved);
}

void TLCanvasSceneController::restackAsSelected(const QList<TLTopLevelGraphicsItem*>& tops)
{
    const bool anySelected = scene_ && !scene_->selectedItems().isEmpty();
    for (TLTopLevelGraphicsItem* top : tops) {
        bool raise = anySelected && isSelectedTop(top);
        if (anySelected && !raise)
            for (const TLTopLevelGraphicsItem* other : connectedTops(top))
                if ((raise = isSelectedTop(other)))
                    break;
        moveTopLevelToForeground(top, raise);
    }
}

bool TLCanvasSceneController::isSelectedTop(const TLTopLevelGraphicsItem* top)
{
    const QGraphicsItem* primary = top ? top->primaryItem() : nullptr;
    return top && (top->isSelected() || (primary && primary->isSelected()));
}

void TLCanvasSceneController::removeTopLevelItem(TLTopLevelGraphicsItem* item)
{
    if (!item)
        return;
    connectionsMayHaveChanged();
    destroyToolbar(item);
    delete item;
}

void TLCanvasSceneController::removeItemsFromScene(const QList<TLObjectID>& ids)
{
    // The items that go leave the selection in one change, told once when it ends (each selected
    // link that retires would tell it again).
    const TLSelectionChange change(this);
    selectionChangePending_ = true;
    {
        const QuietRemoval removal(scene_);
        const bool many = ids.size() >= WholeViewUpdate::kMany;
        const WholeViewUpdate whole(scene_, many);
        if (many && scene_) {
            dropRetiredItems();
            scene_->update();
        }
        QList<TLTopLevelGraphicsItem*> retiring;
        for (TLObjectID id : ids)
            if (TLGraphicsItem* item = items_.value(id)) {
                TLTopLevelGraphicsItem* top = item->topLevelCanvasItem();
                if (!many || !top)
                    removeTopLevelItem(top);
                else
                    retiring.append(top);
            }
        if (scene_ && !retiring.isEmpty())
            scene_->retireTopLevels(retiring);
        for (TLTopLevelGraphicsItem* top : std::as_const(retiring)) {
            top->retire();
            retired_.insert(top->id(), top);
        }
    }
}

void TLCanvasSceneController::dropRetiredItems()
{
    const QHash<TLObjectID, TLTopLevelGraphicsItem*> retired = std::exchange(retired_, {});
    for (TLTopLevelGraphicsItem* item : retired)
        delete item;
}

void TLCanvasSceneController::clearScene()
{
    if (!scene_)
        return;
    if (blankHint_ && blankHint_->scene() == scene_)
        scene_->removeItem(blankHint_);
    for (TLGraphicsToolbarProxy* toolbar : std::as_const(toolbars_)) {
        if (toolbar->scene())
            toolbar->scene()->removeItem(toolbar);
        toolbar->deleteLater();
    }
    toolbars_.clear();
    retired_.clear(); // they go with the scene's other items
    connectionsMayHaveChanged();
    // Removing selected items one by one would tell every listener of the selection once per item (each
    // of them looking at all that is still selected); deselecting first would tell every item: the items
    // go in one pass with the scene silent, and the selection's end is told once.
    const bool hadSelection = !scene_->selectedItems().isEmpty();
    {
        const QSignalBlocker silent(scene_);
        const WholeViewUpdate whole(scene_, true);
        scene_->clear();
    }
    if (hadSelection)
        Q_EMIT scene_->selectionChanged();
    scene_->setSceneRect(QRectF());
    if (blankHint_ && !blankHint_->scene())
        scene_->addItem(blankHint_);
    updateBlankCanvasVisibility();
}

void TLCanvasSceneController::mapGraphicsItem(TLGraphicsItem* item)
{
    if (!item)
        return;
    connectionsMayHaveChanged();
    items_.insert(item->id(), item);
    if (!notifier_ || notifier_->objectType(item->id()) == TLObjProps::FeatureLink)
        linkItems_.insert(item);
    // The hint hides with the first item; while there are items it stays hidden.
    if (items_.size() == 1)
        updateBlankCanvasVisibility();
}

void TLCanvasSceneController::unmapGraphicsItem(TLGraphicsItem* item)
{
    if (!item)
        return;
    connectionsMayHaveChanged();
    if (items_.value(item->id()) == item)
        items_.remove(item->id());
    linkItems_.remove(item);
    if (blankHint_ && items_.isEmpty()) {
        if (scene_ && blankHint_->scene() != scene_)
            scene_->addItem(blankHint_);
        updateBlankCanvasVisibility();
    }
}

TLGraphicsItem* TLCanvasSceneController::graphicsItemForID(TLObjectID id)
{
    return items_.value(id);
}

TLGraphicsItem* TLCanvasSceneController::selectableGraphicsItemFromID(TLObjectID id)
{
    TLGraphicsItem* item = items_.value(id);
    if (!item)
        return nullptr;
    return (item->flags() & QGraphicsItem::ItemIsSelectable) ? item : item->topLevelCanvasItem();
}

// --- selection ----------------------------------------------------------------------------------

void TLCanvasSceneController::updateSelection(const TLDocCanvasNotifier::SelectionSet& selection)
{
    if (!scene_)
        return;
    const TLSelectionChange change(this);
    // One change of the scene's selection, however many items: its listeners (the view's padding
    // walks every selected node) hear of it once, as after Select All.
    bool changed = !scene_->selectedItems().isEmpty();
    QSignalBlocker quiet(scene_);
    scene_->clearSelection();
    TLGraphicsItem *left = nullptr, *right = nullptr, *top = nullptr, *bottom = nullptr;
    for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
        TLGraphicsItem* item = selectableGraphicsItemFromID(it.key());
        if (!item)
            continue;
        item->setSelected(true);
        changed = changed || item->isSelected();
        if (auto* component = qobject_cast<TLComponentGraphicsItem*>(items_.value(it.key())))
            component->showHighlight(true, it.value());
        const QPointF p = item->scenePos();
        if (!left || p.x() < left->scenePos().x())
            left = item;
        if (!right || p.x() > right->scenePos().x())
            right = item;
        if (!top || p.y() < top->scenePos().y())
            top = item;
        if (!bottom || p.y() > bottom->scenePos().y())
            bottom = item;
    }
    quiet.unblock();
    if (changed)
        Q_EMIT scene_->selectionChanged();
    if (!left || !canvas_)
        return;
    canvas_->scrollToObject(bottom->id(), false);
    if (right != bottom)
        canvas_->scrollToObject(right->id(), false);
    canvas_->scrollToObject(left->id(), false);
    if (top != left)
        canvas_->scrollToObject(top->id(), false);
    if (!top->focusItem())
        if (TLGraphicsItem* primary = top->primaryItem())
            primary->setFocus(Qt::OtherFocusReason);
}

void TLCanvasSceneController::showPopupActions(const QList<QAction*>& actions)
{
    auto* focus = scene_
        ? qobject_cast<TLGraphicsItem*>(scene_->focusItem() ? scene_->focusItem()->toGraphicsObject() : nullptr)
        : nullptr;
    if (!focus)
        return;
    TLTopLevelGraphicsItem* top = focus->topLevelCanvasItem();
    if (!top)
        return;
    destroyToolbar(top);
    TLGraphicsToolbarProxy* toolbar = createToolbar(top);
    if (!toolbar && top->objectInfo()) {
        // An object without a toolbar of its own still shows the actions, on an empty one.
        toolbar = actions_->makeToolbar(top);
        toolbars_.insert(top->objectInfo()->objectID(), toolbar);
        scene()->addItem(toolbar);
    }
    if (!toolbar)
        return;
    toolbar->addSeparator();
    for (QAction* action : actions)
        toolbar->addAction(action);
    top->showToolbar();
}

void TLCanvasSceneController::onThemeChanged()
{
    if (!scene_)
        return;
    scene_->invalidate(scene_->sceneRect(), QGraphicsScene::AllLayers);
    scene_->setBackgroundBrush(theme_->canvasColor());
    TLThemeImageItem::forgetRenderedImages();
    for (QGraphicsItem* item : scene_->items())
        if (auto* image = dynamic_cast<TLThemeImageItem*>(item))
            image->rerender();
}

// --- delegate services --------------------------------------------------------------------------

bool TLCanvasSceneController::makeGraphicInfo(TLObjectID id, TLObjProps*& info)
{
    if (notifier_) {
        // A record made here needs no look-up of its type.
        TLObjPropsRecord* record = info ? dynamic_cast<TLObjPropsRecord*>(info) : new TLObjPropsRecord;
        if (!info)
            info = record;
        TLObjPropsSetter* setter = record ? record : dynamic_cast<TLObjPropsSetter*>(info);
        if (notifier_->fillInObjectInfo(id, setter)) {
            // Most records hold the same properties as many others: they keep one list.
            if (record)
                record->shareValues();
            return true;
        }
    }
    delete info;
    info = nullptr;
    return false;
}

QList<TLObjectID> TLCanvasSceneController::objectComponents(TLObjectID id)
{
    return id && notifier_ ? notifier_->objectComponents(id) : QList<TLObjectID>();
}

TLObjProps::ObjectType TLCanvasSceneController::objectType(TLObjectID id)
{
    return id && notifier_ ? notifier_->objectType(id) : TLObjProps::NoType;
}

namespace {

// A menu without a visible entry is not shown: none is returned.
QMenu* shownMenu(QMenu* menu)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            return menu;
    delete menu;
    return nullptr;
}

} // namespace

std::unique_ptr<QMenu> TLCanvasSceneController::createFeatureCountContextMenu(TLGraphicsItem* item)
{
    return std::unique_ptr<QMenu>(shownMenu(actions_->featureCountMenu(item)));
}

std::unique_ptr<QMenu> TLCanvasSceneController::createDataCacheContextMenu(TLGraphicsItem* item)
{
    return std::unique_ptr<QMenu>(shownMenu(actions_->dataCacheMenu(item)));
}

QMenu* TLCanvasSceneController::createContextMenu(TLGraphicsItem* item, const QPointF& scenePos)
{
    if (!item)
        return shownMenu(actions_->canvasMenu(scenePos));
    // The menu acts on the clicked item, selected with its top-level item, and on the rest of the
    // selection it was part of: the clicked item's primary item first, then the other selected
    // objects' primary items, each once; the clicked item alone when nothing else is selected.
    item->setSelected(true);
    if (item->topLevelCanvasItem())
        item->topLevelCanvasItem()->setSelected(true);
    TLGraphicsItem* clicked = item->primaryItem() ? item->primaryItem() : item;
    QList<TLGraphicsItem*> others;
    if (scene_)
        for (QGraphicsItem* selected : scene_->selectedItems()) {
            auto* g = qobject_cast<TLGraphicsItem*>(selected->toGraphicsObject());
            TLGraphicsItem* primary = g ? (g->primaryItem() ? g->primaryItem() : g) : nullptr;
            if (primary && primary != clicked && !others.contains(primary))
                others.append(primary);
        }
    QList<TLGraphicsItem*> items;
    if (others.isEmpty())
        items.append(item);
    else
        items << clicked << others;
    return shownMenu(actions_->objectMenu(items, scenePos));
}

TLGraphicsToolbarProxy* TLCanvasSceneController::getToolbar(TLGraphicsItem* item)
{
    return item && item->objectInfo() ? toolbars_.value(item->objectInfo()->objectID()) : nullptr;
}

TLGraphicsToolbarProxy* TLCanvasSceneController::createToolbar(TLGraphicsItem* item)
{
    if (!item || !item->objectInfo())
        return nullptr;
    if (TLGraphicsToolbarProxy* existing = getToolbar(item))
        return existing;
    TLGraphicsToolbarProxy* toolbar = actions_->createToolbar(item);
    if (!toolbar)
        return nullptr;
    toolbars_.insert(item->objectInfo()->objectID(), toolbar);
    scene()->addItem(toolbar);
    return toolbar;
}

void TLCanvasSceneController::destroyToolbar(TLGraphicsItem* item)
{
    if (toolbars_.isEmpty())
        return;
    TLGraphicsToolbarProxy* toolbar = getToolbar(item);
    if (!toolbar)
        return;
    if (toolbar->scene())
        toolbar->scene()->removeItem(toolbar);
    toolbar->deleteLater();
    toolbar->hide();
    toolbars_.remove(item->objectInfo()->objectID());
}

void TLCanvasSceneController::objectSelectionChanged(TLGraphicsItem* item, bool selected)
{
    TLDoc* doc = document();
    TLObjectID node = 0;
    if (selected && item && item->objectInfo() && doc) {
        const TLObjectID id = item->objectInfo()->objectID();
        if (item->objectInfo()->objectType() == TLObjProps::FeatureLink) {
            // A selected feature link is shown in the attribute connections panel: at once, or the last
            // one selected when a selection change ends.
            if (selectionChangeDepth_ > 0)
                lastSelectedLink_ = id;
            else
                showSelectedLink(id);
        } else if (const TLObject* object = doc->objectWithID(id)) {
            const unsigned type = unsigned(object->objectType());
            if (type >= 1 && type <= 127)
                node = id;
        }
    }
    if (selectionChangeDepth_ > 0) {
        // Announced once, when the change ends.
        selectionChangePending_ = true;
        if (node)
            lastSelectedNode_ = node;
        return;
    }
    if (node)
        Q_EMIT nodeSelected(node);
    Q_EMIT selectionChanged();
}

void TLCanvasSceneController::showSelectedLink(TLObjectID id)
{
    TLDoc* doc = document();
    auto* link = doc ? dynamic_cast<TLFeatLink*>(doc->linkWithID(id)) : nullptr;
    TLEditorContext* context = TLEditorContext::of(doc);
    if (link && context)
        context->showFeatureLink(link);
}

void TLCanvasSceneController::beginSelectionChange()
{
    ++selectionChangeDepth_;
}

void TLCanvasSceneController::endSelectionChange()
{
    if (selectionChangeDepth_ <= 0 || --selectionChangeDepth_ > 0)
        return;
    settleConnectedObjects();
    selectionChangesSeen_ = 0;
    if (!selectionChangePending_)
        return;
    selectionChangePending_ = false;
    const TLObjectID node = std::exchange(lastSelectedNode_, 0);
    if (const TLObjectID link = std::exchange(lastSelectedLink_, 0))
        showSelectedLink(link);
    placeToolbarsForSelection();
    if (node)
        Q_EMIT nodeSelected(node);
    Q_EMIT selectionChanged();
}

void TLCanvasSceneController::placeToolbarsForSelection()
{
    // Two objects the change selected are still selected: no toolbar stays, and the scene need not list
    // the thousands that Select All selects.
    const QList<QGraphicsItem*> selected =
        scene_ && !std::exchange(manySelected_, false) ? scene_->selectedItems() : QList<QGraphicsItem*>();
    TLTopLevelGraphicsItem* only = selected.size() == 1 && selected.first()->type() == TLTopLevelGraphicsItem::Type
        ? static_cast<TLTopLevelGraphicsItem*>(selected.first())
        : nullptr;
    const TLObjectID keep = only && only->objectInfo() ? only->objectInfo()->objectID() : TLObject::INVALID_ID;
    for (auto it = toolbars_.begin(); it != toolbars_.end();) {
        if (it.key() == keep) {
            ++it;
            continue;
        }
        TLGraphicsToolbarProxy* toolbar = it.value();
        if (toolbar->scene())
            toolbar->scene()->removeItem(toolbar);
        toolbar->deleteLater();
        toolbar->hide();
        it = toolbars_.erase(it);
    }
    if (only)
        if (TLGraphicsToolbarProxy* toolbar = createToolbar(only))
            toolbar->setVisible(toolbar->isValid());
}

QList<TLObjectID> TLCanvasSceneController::linksForPort(TLObjectID port)
{
    TLDoc* doc = document();
    const TLObject* object = doc ? doc->objectWithID(port) : nullptr;
    if (!object || !(unsigned(object->objectType()) & TLObjProps::Ports) || (unsigned(object->objectType()) & ~0xc00u))
        return {};
    const auto* p = dynamic_cast<const TLPort*>(object);
    return p ? p->linkIds() : QList<TLObjectID>();
}

QList<TLObjectID> TLCanvasSceneController::connectedFeatureLinks(TLObjectID id) const
{
    QList<TLObjectID> result;
    TLDoc* doc = document();
    TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object)
        return result;
    // The ports' link ids read in place (an object's kind fixes its class): Select All asks this for
    // every node, and listing the ports and their links as objects cost more than the rest of it.
    const auto take = [doc, &result](const TLFeatPort* port) {
        for (TLObjectID link : port->linkIds())
            if (const TLObject* o = doc->objectWithID(link); o && o->objectType() == TLObjProps::FeatureLink)
                result.append(link);
    };
    if (object->objectType() == TLObjProps::FeaturePort) {
        if (const auto* port = dynamic_cast<const TLFeatPort*>(object))
            take(port);
    } else if (unsigned(object->objectType()) && !(unsigned(object->objectType()) & ~unsigned(TLObjProps::NetworkNodes))) {
        if (auto* node = dynamic_cast<TLNetworkNode*>(object)) {
            node->forEachPort(TLObjProps::InputPort, take);
            node->forEachPort(TLObjProps::OutputPort, take);
        }
    }
    return result;
}

void TLCanvasSceneController::updateConnectedLinks(TLGraphicsItem* item)
{
    // A selection change that repaints the scene whole repaints the links with it.
    if (!item || (selectionChangeDepth_ > 0 && selectionChangesSeen_ >= kManySelectionChanges) || !item->objectInfo())
        return;
    const unsigned type = item->objectInfo()->objectType();
    if (type != TLObjProps::FeaturePort && !(type & unsigned(TLObjProps::NetworkNodes)))
        return;
    if (linkItems_.isEmpty())
        return; // a scene being built places its nodes before any link
    if (selectionChangeDepth_ > 0) {
        // Repainted once, when the change settles.
        linkRepaintPending_.append(item->id());
        return;
    }
    for (TLObjectID link : connectedFeatureLinks(item->id()))
        if (TLGraphicsItem* linkItem = items_.value(link))
            linkItem->update();
}

bool TLCanvasSceneController::revealHiddenLink(const TLGraphicsItem* item)
{
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    if (!info || info->objectType() != TLObjProps::FeatureLink || !info->property(TLObjProps::HiddenProperty).toBool())
        return false;
    TLDoc* doc = document();
    auto* link = doc ? dynamic_cast<TLFeatLink*>(doc->linkWithID(info->objectID())) : nullptr;
    TLPort* from = link ? link->fromPortObject() : nullptr;
    TLPort* to = link ? link->toPortObject() : nullptr;
    if (!from || !to)
        return false;
    const auto selected = [](const QGraphicsItem* candidate) { return candidate && candidate->isSelected(); };
    return selected(items_.value(from->id())) || selected(items_.value(to->id()))
        || selected(topLevelItemForID(from->topLevelObject()->id()))
        || selected(topLevelItemForID(to->topLevelObject()->id()));
}

void TLCanvasSceneController::moveTopLevelToForeground(TLTopLevelGraphicsItem* item, bool front)
{
    if (!item)
        return;
    item->setZOrderFree(true);
    // A selection change of many settling repaints the scene whole (see moveConnectedObjectsToForeground).
    item->moveToForeground(front, selectionChangesSeen_ < kManySelectionChanges);
    if (front)
        item->setZOrderFree(false);
}

QList<TLTopLevelGraphicsItem*> TLCanvasSceneController::connectedTopLevelItems(TLObjectID id,
                                                                                QHash<TLObjectID, QList<TLObjectID>>* links) const
{
    QList<TLTopLevelGraphicsItem*> result;
    TLDoc* doc = document();
    TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object)
        return result;
    const unsigned type = object->objectType();
    if (type && !(type & ~unsigned(TLObjProps::NetworkNodes))) {
        const QList<TLObjectID> own = links ? linksOf(id, links) : connectedFeatureLinks(id);
        for (TLObjectID linkId : own)
            if (TLGraphicsItem* linkItem = items_.value(linkId); qobject_cast<TLLinkComponentGraphicsItem*>(linkItem))
                if (TLTopLevelGraphicsItem* top = linkItem->topLevelCanvasItem())
                    result.append(top);
    } else if (type == TLObjProps::FeatureLink) {
        auto* link = dynamic_cast<TLLink*>(object);
        for (TLPort* port : {link ? link->toPortObject() : nullptr, link ? link->fromPortObject() : nullptr})
            if (TLGraphicsItem* nodeItem = port ? items_.value(port->topLevelObject()->id()) : nullptr;
                qobject_cast<TLNodeComponentGraphicsItem*>(nodeItem))
                if (TLTopLevelGraphicsItem* top = nodeItem->topLevelCanvasItem())
                    result.append(top);
    }
    return result;
}

QList<TLTopLevelGraphicsItem*> TLCanvasSceneController::connectedTopsOf(TLObjectID id)
{
    TLGraphicsItem* item = items_.value(id);
    TLTopLevelGraphicsItem* top = item ? item->topLevelCanvasItem() : nullptr;
    if (!top || top->primaryItem() != item)
        return connectedTopLevelItems(id, nullptr);
    return connectedTops(top);
}

const QList<TLTopLevelGraphicsItem*>& TLCanvasSceneController::connectedTops(TLTopLevelGraphicsItem* top)
{
    TLTopLevelGraphicsItem::ConnectedTops& known = top->connectedTops();
    if (known.version != connectionsVersion_) {
        const TLGraphicsItem* primary = top->primaryItem();
        known.items = primary ? connectedTopLevelItems(primary->id(), nullptr) : QList<TLTopLevelGraphicsItem*>();
        known.version = connectionsVersion_;
    }
    return known.items;
}

void TLCanvasSceneController::connectAllTops()
{
    if (!scene_)
        return;
    const quint64 version = connectionsVersion_;
    allTopsConnected_ = version;
    for (TLTopLevelGraphicsItem* top : scene_->topLevelItems()) {
        TLTopLevelGraphicsItem::ConnectedTops& known = top->connectedTops();
        known.items.clear();
        known.version = version;
    }
    TLDoc* doc = document();
    if (!doc)
        return;
    // What connectedTopLevelItems() lists for each, met from the links' side: a network node lists the
    // links at its feature ports, a feature link the nodes at its ends. Only the tops in the scene's
    // list are filled here; any other works its own out when asked.
    const auto listed = [version](TLTopLevelGraphicsItem* top) {
        return top && top->connectedTops().version == version;
    };
    const auto node = [](TLPort* port) -> TLObject* {
        TLObject* top = port ? port->topLevelObject() : nullptr;
        const unsigned type = top ? unsigned(top->objectType()) : 0u;
        return type && !(type & ~unsigned(TLObjProps::NetworkNodes)) && dynamic_cast<TLFeatPort*>(port)
                && (port->isInput() || port->isOutput())
            ? top
            : nullptr;
    };
    for (const TLGraphicsItem* item : std::as_const(linkItems_)) {
        const auto* linkItem = qobject_cast<const TLLinkComponentGraphicsItem*>(item);
        if (!linkItem || items_.value(linkItem->id()) != linkItem)
            continue;
        TLObject* object = doc->objectWithID(linkItem->id());
        auto* link = object && object->objectType() == TLObjProps::FeatureLink ? dynamic_cast<TLLink*>(object) : nullptr;
        TLTopLevelGraphicsItem* linkTop = link ? linkItem->topLevelCanvasItem() : nullptr;
        if (!linkTop)
            continue;
        TLPort* ends[2] = {link->toPortObject(), link->fromPortObject()};
        for (TLPort* port : ends) {
            if (TLGraphicsItem* nodeItem = port ? items_.value(port->topLevelObject()->id()) : nullptr;
                listed(linkTop) && qobject_cast<TLNodeComponentGraphicsItem*>(nodeItem))
                if (TLTopLevelGraphicsItem* nodeTop = nodeItem->topLevelCanvasItem())
                    linkTop->connectedTops().items.append(nodeTop);
        }
        for (TLPort* port : ends)
            if (TLObject* end = node(port))
                if (TLGraphicsItem* nodeItem = items_.value(end->id()); nodeItem && listed(nodeItem->topLevelCanvasItem()))
                    nodeItem->topLevelCanvasItem()->connectedTops().items.append(linkTop);
    }
}

QList<TLObjectID> TLCanvasSceneController::linksOf(TLObjectID id, QHash<TLObjectID, QList<TLObjectID>>* links) const
{
    auto it = links->find(id);
    if (it == links->end())
        it = links->insert(id, connectedFeatureLinks(id));
    return it.value();
}

void TLCanvasSceneController::moveConnectedObjectsToForeground(TLGraphicsItem* item, bool front)
{
    if (!item)
        return;
    if (selectionChangeDepth_ > 0) {
        // Raised or restored once, when the change settles.
        if (foregroundPending_.isEmpty())
            foregroundPendingVersion_ = connectionsVersion_;
        TLTopLevelGraphicsItem* top = item->topLevelCanvasItem();
        const TLGraphicsItem* primary = top ? top->primaryItem() : nullptr;
        foregroundPending_.append({item->id(), top, primary && (primary == item || top == item), front});
        // Each item whose selection changes asks here, whether or not it reports the change now (a
        // press reports at its release). Past a few hundred items the change repaints most of what
        // any view shows: the scene is repainted whole, and Qt skips measuring and filing each changed
        // item (and all its parts) for the areas to repaint, which after Select All cost more than the
        // frame itself.
        if (++selectionChangesSeen_ == kManySelectionChanges && scene_)
            scene_->update();
        return;
    }
    for (TLTopLevelGraphicsItem* top : connectedTopsOf(item->id()))
        moveTopLevelToForeground(top, front);
}

void TLCanvasSceneController::settleConnectedObjects()
{
    // What the items of a selection change asked one by one is done here once per object: Select All
    // and clearing it used to look up the links of every node twice and move each connected object
    // back and forth. An object that one item raises and another restores stays raised: one of the
    // objects it connects to is selected now.
    manySelected_ = false;
    const QList<ForegroundAsk> foreground = std::exchange(foregroundPending_, {});
    // The items asked as they were when they asked, unless the items have changed since: each looked up
    // again by its id then (the walk of tens of thousands of them for their tops and primaries, item
    // by item across the heap, was most of the time clearing a large selection took here).
    const bool asAsked = foregroundPendingVersion_ == connectionsVersion_;
    QList<TLObjectID> repaint = std::exchange(linkRepaintPending_, {});
    // A change that repainted the scene whole repaints the links too.
    if (selectionChangesSeen_ >= kManySelectionChanges)
        repaint.clear();
    if (foreground.isEmpty() && repaint.isEmpty())
        return;
    // A change of about as many objects as there are links (Select All, clearing it) after the
    // connections changed: every top's connected tops are worked out at once, each link answering for
    // itself and its two ends.
    if (allTopsConnected_ != connectionsVersion_ && foreground.size() >= kManySelectionChanges
        && 2 * foreground.size() >= linkItems_.size())
        connectAllTops();
    // The objects reached, in the order first reached, each marked on the item with this settling and
    // whether any asking object raises it.
    const quint64 settling = ++settlings_;
    QList<TLTopLevelGraphicsItem*> order;
    order.reserve(foreground.size());
    const auto reach = [&order, settling](TLTopLevelGraphicsItem* top, bool raise) {
        TLTopLevelGraphicsItem::ConnectedTops& mark = top->connectedTops();
        if (mark.settling != settling) {
            mark.settling = settling;
            mark.raise = raise;
            order.append(top);
        } else if (raise) {
            mark.raise = true;
        }
    };
    // What the change sends back (or deselects) directly, as far as nothing raises it.
    QList<TLTopLevelGraphicsItem*> lowered;
    const TLTopLevelGraphicsItem* firstSelected = nullptr;
    for (const ForegroundAsk& ask : foreground) {
        const bool raise = ask.raise;
        TLTopLevelGraphicsItem* top = ask.top;
        bool primary = ask.primary;
        if (!asAsked || !top) {
            TLGraphicsItem* item = items_.value(ask.id);
            top = item ? item->topLevelCanvasItem() : nullptr;
            primary = top && top->primaryItem() == item;
        }
        if (raise && top && !manySelected_ && isSelectedTop(top)) {
            manySelected_ = firstSelected && firstSelected != top;
            firstSelected = top;
        }
        if (primary) {
            for (TLTopLevelGraphicsItem* other : connectedTops(top))
                reach(other, raise);
        } else {
            for (TLTopLevelGraphicsItem* other : connectedTopLevelItems(ask.id, nullptr))
                reach(other, raise);
        }
        if (!raise && top)
            lowered.append(top);
    }
    if (!repaint.isEmpty()) {
        QHash<TLObjectID, QList<TLObjectID>> links;
        QSet<TLObjectID> asked, repainted;
        for (TLObjectID id : std::as_const(repaint)) {
            if (asked.contains(id))
                continue;
            asked.insert(id);
            for (TLObjectID link : linksOf(id, &links)) {
                if (repainted.contains(link))
                    continue;
                repainted.insert(link);
                if (TLGraphicsItem* linkItem = items_.value(link))
                    linkItem->update();
            }
        }
    }
    // What the change sends back (or deselects) stays raised while it, or something it connects to,
    // is still selected: a node deselected beside its selected link, a link whose other end stays
    // selected (nothing of those asked in this change).
    // An object deselected that nothing raises goes back too (the scene controller may have pinned it
    // in the foreground before, where its own selection no longer moves it).
    for (TLTopLevelGraphicsItem* top : std::as_const(lowered))
        reach(top, false);
    lowered.clear();
    for (TLTopLevelGraphicsItem* top : std::as_const(order))
        if (!top->connectedTops().raise)
            lowered.append(top);
    if (!lowered.isEmpty() && scene_ && !scene_->selectedItems().isEmpty()) {
        for (TLTopLevelGraphicsItem* top : std::as_const(lowered)) {
            bool keep = isSelectedTop(top);
            if (!keep)
                for (const TLTopLevelGraphicsItem* other : connectedTops(top))
                    if ((keep = isSelectedTop(other)))
                        break;
            if (keep)
                reach(top, true);
        }
    }
    for (TLTopLevelGraphicsItem* top : std::as_const(order))
        moveTopLevelToForeground(top, top->connectedTops().raise);
}

void TLCanvasSceneController::changeItem(TLGraphicsItem* item, TLObjProps::Modification type, const QVariant& value)
{
    if (item)
        Q_EMIT objectUpdated(item->id(), type, value);
}

void TLCanvasSceneController::applyChanges()
{
    Q_EMIT updatesDone();
}

void TLCanvasSceneController::startChanges()
{
    Q_EMIT updatesStarted();
}

bool TLCanvasSceneController::isUserEditingScene() const
{
    return scene_ && scene_->mouseGrabberItem();
}

bool TLCanvasSceneController::showHelp(TLObjectID id) const
{
    QZYVHelpAssistant* help = QZYVHelpAssistant::instance();
    // A transformer's help is its definition's page, which the workspace's delegate finds (and makes
    // when the installed help has none); other objects carry no topic of their own.
    TLDoc* doc = document();
    TLSuperDocDelegate* delegate = doc && doc->parent() ? doc->parent()->delegate() : nullptr;
    if (const auto* transformer = doc ? dynamic_cast<const TLTransformerNode*>(doc->objectWithID(id)) : nullptr) {
        const TransformerCfg* cfg = transformer->transformerCfg();
        if (!delegate || !cfg || !help)
            return false;
        const QString topic = delegate->getTransformerHelpContext(cfg);
        if (topic.isEmpty() || !help->hasKeyword(topic))
            return false;
        delegate->showTransformerHelp(cfg);
        return true;
    }
    const QString key = id == TLObject::INVALID_ID ? kHelpTlIndex : QString();
    if (key.isEmpty() || !help || !help->hasKeyword(key))
        return false;
    help->showHelp(key);
    return true;
}

QString TLCanvasSceneController::nodeToolTip(TLObjectID id) const
{
    TLDoc* doc = document();
    TLSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    TLSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr;
    if (!delegate)
        return QString();
    TLObject* object = doc->objectWithID(id);
    if (const auto* transformer = dynamic_cast<const TLTransformerNode*>(object)) {
        const QString tip = delegate->transformerNodeTooltip(transformer);
        return delegate->transformerNodeErrorTip(transformer) + tip;
    }
    if (const auto* loop = dynamic_cast<const TLLoopNode*>(object))
        return delegate->loopNodeTooltip(loop);
    return QString();
}

TLGraphicsItem* TLCanvasSceneController::portAtPoint(const QPointF& point, TLObjProps::PortType portType,
                                                     TLObjProps::ObjectType objectType)
{
    if (!scene_)
        return nullptr;
    const double g = theme_->portConnectionGravity();
    const QRectF square(point.x() - g / 2, point.y() - g / 2, g, g);
    const unsigned mask = unsigned(objectType) & TLObjProps::Ports;
    const auto distance = [&point](const QGraphicsItem* item) {
        const QPointF d = item->sceneBoundingRect().center() - point;
        return std::abs(d.x()) + std::abs(d.y());
    };
    TLGraphicsItem* best = nullptr;
    for (QGraphicsItem* candidate : scene_->items(square, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())) {
        auto* item = qobject_cast<TLGraphicsItem*>(candidate->toGraphicsObject());
        const TLObjProps* info = item ? item->objectInfo() : nullptr;
        if (!info)
            continue;
        if (unsigned(info->objectType()) & mask) {
            if (info->property(TLObjProps::PortTypeProperty).toInt() != int(portType))
                continue;
            if (!best || distance(item) < distance(best))
                best = item;
        } else if (unsigned(objectType) == TLObjProps::AttributePort && info->objectType() == TLObjProps::FeaturePort
                   && info->property(TLObjProps::CollapsedProperty).toBool()) {
            // A collapsed feature type under a dragged attribute connection opens to show its attributes.
            actions_->expand(item->objectInfo());
        }
    }
    return best;
}

bool TLCanvasSceneController::isDragging() const
{
    return canvas_ && canvas_->isDragging();
}

bool TLCanvasSceneController::editObject(TLGraphicsItem* item)
{
    if (!item || !item->objectInfo() || !canvas_)
        return false;
    // The object's properties, as its context menu's "Properties..." opens them; handled when offered.
    // A read-only canvas opens nothing (but a comparison's differences).
    return actions_->editObject(item->objectInfo());
}

void TLCanvasSceneController::connectObjects(TLGraphicsItem* source, TLGraphicsItem* target)
{
    TLObjProps* targetInfo = target ? target->objectInfo() : nullptr;
    TLObjProps* sourceInfo = source ? source->objectInfo() : nullptr;
    if (!sourceInfo || !targetInfo || (canvas_ && canvas_->isReadOnly()))
        return;
    // A hidden link is not a connection target.
    if (targetInfo->objectType() == TLObjProps::FeatureLink && targetInfo->hasProperty(TLObjProps::HiddenProperty)
        && targetInfo->property(TLObjProps::HiddenProperty).toBool())
        return;
    actions_->connectObjects(sourceInfo, targetInfo);
}

void TLCanvasSceneController::addPointToLink(TLGraphicsItem* link, int index, const QPointF& point)
{
    TLDoc* doc = document();
    const TLObjProps* info = link ? link->objectInfo() : nullptr;
    if (!doc || !info || index < 0 || (canvas_ && canvas_->isReadOnly()))
        return;
    actions_->addPointToLink(link->id(), index, point);
}

void TLCanvasSceneController::reconnectLink(TLGraphicsItem* link, TLObjectID portId)
{
    TLDoc* doc = document();
    if (!link || !doc || (canvas_ && canvas_->isReadOnly()))
        return;
    // A move to the port the end already has is dropped unexecuted.
    auto op = std::make_unique<LinkReconnectOperation>(doc, link->id(), portId);
    if (op->isNoOp())
        return;
    op->setDescription(tr("Reconnect Link"));
    op.release()->execute(false);
}

void TLCanvasSceneController::visualizeObject(TLObjectID id)
{
    visualizeObjectCaches(id, true);
}

void TLCanvasSceneController::visualizeObjectCaches(TLObjectID id, bool exclusive)
{
    if (id && canvas_)
        Q_EMIT canvas_->cachesViewRequested({id}, exclusive);
}

void TLCanvasSceneController::removeObjectCaches(TLObjectID id)
{
    if (id && canvas_)
        Q_EMIT canvas_->cachesRemovalRequested({id});
}

#include "moc_tlcanvasscenecontroller.cpp"
