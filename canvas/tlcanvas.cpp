/*
 * Shows one document in a view and turns keys, menus and gallery drops into commands on it.
 * setup() builds scene controller, view and actions once; attachDocument and detachDocument then
 * tie them to a document's notifier, and showEvent attaches when no notifier is set. Questions
 * about the selection go to the scene, or to answers kept while a SelectionSnapshot lives.
 * Read-only state is held in one flag that toggleReadOnly passes to items, actions, controller and
 * view. The quick-add popup is static and shared by the canvases.
 */
#include "canvas/tlcanvas.h"

#include "actions/addannotationnodeaction.h"
#include "actions/connectsingletransformeraction.h"
#include "actions/connecttransformersaction.h"
#include "actions/copyaction.h"
#include "actions/cutaction.h"
#include "actions/deleteaction.h"
#include "actions/duplicateaction.h"
#include "actions/enabledisableaction.h"
#include "actions/insertjunctionaction.h"
#include "actions/pasteaction.h"
#include "actions/setlinkpropertiesaction.h"
#include "actions/visualizeaction.h"
#include "actions/showhideinfonodesaction.h"
#include "commands/tlinsertbookmarkaction.h"
#include "document/tleditorcontext.h"
#include "run/tlrunpromptshortcutaction.h"
#include "commands/tltogglebreakpointaction.h"

#include "canvas/tlcanvaslayout.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcommentgraphicsitem.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/itransformermgr.h"
#include "catalogue/transformermgr.h"
#include "commands/tlinserttransformeraction.h"
#include "gallery/qzyvquicksearch.h"
#include "log/qzyvlogmanager.h"
#include "log/zyvnotbuilt.h"
#include "resources/qzyvthemesettings.h"
#include "uicore/settingsmanager.h"
#include "widgets/izyvupdatableaction.h"
#include "widgets/qzyvkeyeventequiv.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QApplication>
#include <QCursor>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QEasingCurve>
#include <QGestureEvent>
#include <QMenu>
#include <QMimeData>
#include <QParallelAnimationGroup>
#include <QPinchGesture>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Upper bound of gallery items in one drop: a payload claiming more is not a gallery drag.
constexpr qint32 kMaxDroppedItems = 1000;
// The telemetry component of a gallery drop.
constexpr int kGalleryDropComponent = 12;

// Drops and other refusals go to the log the user sees.
void canvasLogWarning(const QString& text)
{
    // Without a log manager the text still goes to Qt's own message output.
    if (QZYVLogManager* log = QZYVLogManager::instance())
        log->logWarning(text, QStringLiteral("canvas"));
    else
        qWarning("%s", qPrintable(text));
}

} // namespace

const QString TLCanvas::kGalleryMimeType = QStringLiteral("Transformer Gallery Drag and Drop Item");
QPointer<QZYVQuickSearch> TLCanvas::quickSearch_;

namespace {

// The window the quick-add popup belongs to: the first canvas's while no popup lives. The popup itself,
// a few hundred widgets, is made when it is first needed, not with the canvas.
QPointer<QWidget>& quickSearchOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

} // namespace

TLCanvas::TLCanvas(TLDoc* doc, QWidget* parent) : QWidget(parent), document_(doc)
{
    // Holds for a canvas made while there is neither a popup nor a window noted for it; later
    // canvases share what the first one set up.
    if (!quickSearch_ && !quickSearchOwner()) {
        quickSearchOwner() = window();
        QZYVQuickSearch::reloadFormatsOnRemoteChanges();
    }
    setAcceptDrops(true);
    grabGesture(Qt::PinchGesture);
    setup();
}

TLCanvas::~TLCanvas()
{
    // Goes first because it still uses the controller and must take this canvas off the document's
    // notifier while the canvas is whole.
    detachDocument();
    delete sceneController_;
    // Cleared at once, since several methods test this pointer and may still be called while the
    // view is being destroyed.
    sceneController_ = nullptr;
    delete view_;
    view_ = nullptr;
}

void TLCanvas::setup()
{
    // The popup is shared, so it may still be open from another canvas.
    if (quickSearch_)
        quickSearch_->hide();
    // Called for its effect: it makes the controller, which the lines below use through the member
    // directly.
    sceneController();
    view_ = new TLGraphicsView(sceneController_->scene(), this);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusProxy(view_);
    connect(view_, &TLGraphicsView::incrementalZoom, this, &TLCanvas::incrementalZoom);
    connect(view_, &TLGraphicsView::changeZoom, this, [this](int level, bool) { setZoomLevel(level); });
    connect(view_, &TLGraphicsView::zoomChanged, this, &TLCanvas::synchZoom);
    connect(view_, &TLGraphicsView::selectionDone, this, &TLCanvas::selectionDone);
    connect(view_, &TLGraphicsView::nonDistinctSelection, this, &TLCanvas::nonDistinctSelection);
    // The scene's own signal is the one that marks kept selection answers as out of date, besides
    // telling listeners that the selection changed.
    connect(sceneController_->scene(), &QGraphicsScene::selectionChanged, this, &TLCanvas::onSceneSelectionChanged);
    // The focus item leads the selected objects, and an edit under way has it.
    connect(sceneController_->scene(), &QGraphicsScene::focusItemChanged, this,
            [this] { forgetSelectionSnapshot(); });
    connect(this, &TLCanvas::zoomChanged, view_, &TLGraphicsView::updateSelectionPadding);
    connect(view_, &TLGraphicsView::actionTriggered, this,
            [this](TLQuickAddFilter filter) { showQuickAdd(TLQuickAddFilters(filter)); });
    // The canvas-wide object commands, for their shortcuts while the canvas has the focus; they act on
    // the selection when their key is pressed.
    addAction(new CutAction(this, {}, this));
    addAction(new CopyAction(this, {}, this));
    addAction(new PasteAction(this, QPointF(), this));
    addAction(new DeleteAction(this, {}, this));
    addAction(new DuplicateAction(this, {}, this));
    addAction(new EnableDisableAction(this));
    addAction(new AddAnnotationNodeAction(this, false, QPointF(), this));
    addAction(new ShowHideInfoNodesAction(this));
    addAction(new ConnectTransformersAction(QStringLiteral("Logger"), this, {}, QPointF(), this));
    addAction(new ConnectTransformersAction(QStringLiteral("Inspector"), this, {}, QPointF(), this));
    addAction(new ConnectSingleTransformerAction(QStringLiteral("Junction"), this, {}, this));
    addAction(new InsertJunctionAction(this, QPointF(), TLObject::INVALID_ID, this));
    addAction(new TLRunPromptShortCutAction(this));
    // F9 toggles breakpoints on the selected connections.
    addAction(new TLInspectionToggleInspectionPointAction(this));
    // Covers the actions added to the widget so far. The three made below are not in this list;
    // the key handling brings each up to date before it asks whether it is enabled.
    for (QAction* action : actions())
        if (qobject_cast<IZYVUpdatableAction*>(action))
            action->setEnabled(!readOnly_);
    // Not added to the widget: the key handling tries their shortcuts itself.
    insertBookmark_ = new TLInsertBookmarkAction(this, true, QPointF(), this);
    visualize_ = VisualizeAction::newViewCache(this, {}, this);
    visualize_->setUseSelection(true);
    linkProperties_ = new SetLinkPropertiesAction(this, this);
}

void TLCanvas::addWorkspaceSummaryAnnotation(const QString& text)
{
    const QPointF corner = view_->mapToDocument(view_->mapFromScene(visibleScene().topRight()));
    // The text arrives written: the annotation is made as wide as its lines (wrapped at a reading width),
    // and does not open for editing.
    constexpr double kReadingWidth = 480;
    QTextDocument measure;
    measure.setDefaultFont(graphicsDelegate()->theme()->canvasFont(TLObjProps::ObjectType(0)));
    measure.setHtml(text);
    // An ideal width of 200.3 gives 201 + 2 = 203; 10 is raised to 50 and 900 is cut to 480, where
    // the text wraps.
    const double width = std::clamp(std::ceil(measure.idealWidth()) + 2, 50.0, kReadingWidth);
    // The width has to be set before the height is read below, because wrapping decides how many
    // lines there are.
    measure.setTextWidth(width);
    AddAnnotationNodeAction::FreeText free;
    // The margins count twice, once for each side of the text.
    free.size = QSizeF(width + 2 * TLCommentGraphicsItem::kTextMarginX,
                       std::ceil(measure.size().height()) + 2 * TLCommentGraphicsItem::kTextMarginY);
    free.openForEditing = false;
    AddAnnotationNodeAction::addAnnotation({}, text, this, corner, -1, free);
}

// --- binding ------------------------------------------------------------------------------------

void TLCanvas::attachDocument(TLDoc* doc)
{
    // The former document is released first, and this happens for a null document too.
    detachDocument();
    if (!doc)
        return;
    setObjectName(doc->title());
    view_->setObjectName(QStringLiteral("GraphicsView_") + doc->title());
    document_ = doc;
    forgetSelectionSnapshot();
    // Notifier, layout and change signals depend on this kind of notifier. With another kind, the
    // title, zoom and view position are still applied.
    if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier())) {
        notifier->addCanvas(this);
        sceneController()->setNotifier(notifier);
        // Queued, so the scroll runs from the event loop after the emitting code has finished its
        // work.
        connect(notifier, &TLDocCanvasNotifier::scrollToObj, this, &TLCanvas::scrollToObjectNoAnimate,
                Qt::QueuedConnection);
        // Whatever changed in the document, the selection is read anew (its objects may be gone).
        const auto forget = [this] { forgetSelectionSnapshot(); };
        connect(notifier, &TLDocAppNotifier::graphCleared, this, forget);
        connect(notifier, &TLDocAppNotifier::objectsAdded, this, forget);
        connect(notifier, &TLDocAppNotifier::objectsRemoved, this, forget);
        connect(notifier, &TLDocAppNotifier::objectsModified, this, forget);
        // Placement, alignment and collision rules for objects inserted while this canvas shows the document.
        layout_ = std::make_unique<TLCanvasLayout>(this);
    }
    // The zoom comes before the position, because the size of the visible area, used just below,
    // depends on it.
    setZoomLevel(true, doc->zoomScale());
    // The stored view position is the document point at the viewport's top-left pixel.
    const QRectF visible = visibleScene();
    const QRectF wanted(validViewPosition(graphicsDelegate()->mapFromDoc(doc->viewPosition())), visible.size());
    // The scene rectangle is widened first, since a view cannot scroll beyond it and ensureVisible
    // would stop short of the stored position.
    view_->setSceneRect(wanted | view_->sceneRect() | scene()->sceneRect());
    view_->ensureVisible(wanted, 0, 0);
    // Made after the first positioning and kept through later attachments, so the slot is not
    // connected twice.
    if (!viewportConnection_)
        viewportConnection_ = connect(view_, &TLGraphicsView::viewportChanged, this, &TLCanvas::onViewportChanged);
    // Sent by hand so that listeners learn the restored area even if no scrolling took place.
    Q_EMIT view_->viewportChanged(visibleScene());
    if (sceneController_ && sceneController_->itemCount() > 0) {
        // Every item of the scene is new: the new links take their places between the new ports now
        // rather than in the next turn of the event loop, and one update of the whole scene tells the
        // views so, which spares Qt the walk that works out, item by item and part by part, what
        // each one changed.
        TLLinkComponentGraphicsItem::refreshAwaitingGeometry();
        scene()->update();
    }
}

QPointF TLCanvas::validViewPosition(const QPointF& scenePoint)
{
    // A stored position can only lie where there is something to see: over the items and their
    // margins, or around the origin of an empty document. Anything else moves to the nearest point
    // of that area.
    const QRectF area = scene()->tlGraphicsItemsBoundingRect().marginsAdded(minimumItemsInSceneMargin())
        | QRectF(-600, -200, 1200, 400);
    // Infinite or NaN coordinates cannot be clamped to a sensible point, so the area's top left
    // stands in.
    if (!std::isfinite(scenePoint.x()) || !std::isfinite(scenePoint.y()))
        return area.topLeft();
    // In an area reaching from -600 to 600 across, a stored x of 5000 becomes 600, while 250 stays
    // as it is.
    return QPointF(std::clamp(scenePoint.x(), area.left(), area.right()),
                   std::clamp(scenePoint.y(), area.top(), area.bottom()));
}

void TLCanvas::detachDocument()
{
    // The document pointer is left set here, and that is what lets showEvent attach the same
    // document again. Calling this twice does no harm to the members: each step tests for its
    // object or merely clears.
    layout_.reset();
    if (sceneController_ && sceneController_->notifier())
        sceneController_->setNotifier(nullptr);
    if (document_)
        if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(document_->appNotifier())) {
            notifier->removeCanvas(this);
            // Drops every connection from that notifier to this canvas at once, the scroll request
            // and the snapshot signals among them; otherwise the next attachment would double
            // them.
            disconnect(notifier, nullptr, this, nullptr);
        }
    // Waiting animations were meant for the items of the document being left.
    animationQueue_.clear();
    animating_ = false;
}

TLCanvasSceneController* TLCanvas::sceneController()
{
    // Made on first use, so callers may rely on a controller whatever the order of calls. The
    // const methods test the member instead and answer for an empty canvas.
    if (!sceneController_)
        sceneController_ = new TLCanvasSceneController(this);
    return sceneController_;
}

TLGraphicsScene* TLCanvas::scene()
{
    return sceneController()->scene();
}

TLGraphicsItemDelegate* TLCanvas::graphicsDelegate()
{
    return sceneController();
}

// --- selection and lookup -----------------------------------------------------------------------

QList<TLObjProps*> TLCanvas::selectedObjects() const
{
    // Kept answers count just while a snapshot lives; outside one, each call reads the scene.
    if (snapshotDepth_ > 0 && selectionSnapshot_)
        return *selectionSnapshot_;
    QList<TLObjProps*> result;
    if (!sceneController_)
        return result;
    TLGraphicsScene* s = sceneController_->scene();
    const QList<QGraphicsItem*> selected = sceneSelectedItems();
    // Several selected items can stand for the same object. The set keeps each object once and
    // makes the test fast for large selections.
    QSet<TLObjProps*> seen;
    seen.reserve(selected.size());
    result.reserve(selected.size());
    for (QGraphicsItem* item : selected)
        if (auto* g = qobject_cast<TLGraphicsItem*>(item->toGraphicsObject()))
            if (TLObjProps* info = g->objectInfo(); info && !seen.contains(info)) {
                seen.insert(info);
                result.append(info);
            }
    QGraphicsItem* focus = s->focusItem();
    if (auto* g = focus ? qobject_cast<TLGraphicsItem*>(focus->toGraphicsObject()) : nullptr) {
        TLObjProps* topInfo = g->topLevelCanvasItem() ? g->topLevelCanvasItem()->objectInfo() : nullptr;
        // The focused item's top-level object is preferred, then its own object, and either must
        // be in the selection. Null is not put into the set, so a missing object fails the test by
        // itself.
        TLObjProps* first = seen.contains(topInfo) ? topInfo : (seen.contains(g->objectInfo()) ? g->objectInfo() : nullptr);
        if (first) {
            // Moves the leading object to the front and keeps the others in order: with C focused,
            // A, B, C becomes C, A, B.
            result.removeOne(first);
            result.prepend(first);
        }
    }
    if (snapshotDepth_ > 0)
        selectionSnapshot_ = result;
    return result;
}

bool TLCanvas::hasSelection() const
{
    // The answer is kept as an optional, so a kept "no" differs from "not asked yet".
    if (snapshotDepth_ > 0 && hasSelectionSnapshot_)
        return *hasSelectionSnapshot_;
    const bool any = sceneController_ && !sceneSelectedItems().isEmpty();
    if (snapshotDepth_ > 0)
        hasSelectionSnapshot_ = any;
    return any;
}

QList<QGraphicsItem*> TLCanvas::sceneSelectedItems() const
{
    // selectedObjects, hasSelection and isEditing all draw on this list, so within one snapshot
    // the scene is asked for it once.
    if (snapshotDepth_ > 0 && selectedItemsSnapshot_)
        return *selectedItemsSnapshot_;
    QList<QGraphicsItem*> items = sceneController_ ? sceneController_->scene()->selectedItems() : QList<QGraphicsItem*>();
    if (snapshotDepth_ > 0)
        selectedItemsSnapshot_ = items;
    return items;
}

TLCanvas::SelectionSnapshot::SelectionSnapshot(const TLCanvas* canvas) : canvas_(canvas)
{
    // A nested snapshot raises the depth and leaves it at that: it shares the answers of the
    // outermost one.
    if (!canvas_ || canvas_->snapshotDepth_++ > 0)
        return;
    const DocumentState state = canvas_->documentState();
    // Answers of an earlier snapshot are used again when nothing marked them stale and the
    // document state is equal. A row of action updates can so share a single reading of the
    // selection.
    if (canvas_->snapshotId_ != 0 && !canvas_->snapshotStale_ && state == canvas_->snapshotDocumentState_)
        return;
    canvas_->snapshotStale_ = false;
    canvas_->clearSnapshotValues();
    // A new number marks a new set of answers; it stays the same as long as the old answers are
    // reused.
    canvas_->snapshotId_ = ++lastSnapshotId_;
    canvas_->snapshotDocumentState_ = state;
}

TLCanvas::SelectionSnapshot::~SelectionSnapshot()
{
    // The values are left in place for the next snapshot, which decides whether they still hold.
    if (canvas_)
        --canvas_->snapshotDepth_;
}

TLCanvas::DocumentState TLCanvas::documentState() const
{
    const TLSuperDoc* super = document_ ? document_->parent() : nullptr;
    // Without a document or a parent every state is equal, and the stale flag alone decides.
    if (!super)
        return {};
    const TLSuperDocOperationStack& stack = super->operationStack();
    // The change count is joined by the stack's position and length, so an undo or redo that moves
    // the index shows up as a different state.
    return {super->changeCount(), stack.index(), stack.count()};
}

void TLCanvas::clearSnapshotValues() const
{
    selectionSnapshot_.reset();
    hasSelectionSnapshot_.reset();
    editingSnapshot_.reset();
    selectedItemsSnapshot_.reset();
}

void TLCanvas::forgetSelectionSnapshot() const
{
    // A snapshot living through the change keeps its answers to its end (its pass asked nothing of the
    // change); the next one reads anew.
    snapshotStale_ = true;
}

void TLCanvas::selectShown(TLObjectID id, bool select)
{
    // An object hidden in a collapsed container is represented by that container, so it is the
    // container that gets selected or deselected.
    TLGraphicsItem* item = sceneController()->graphicsItemForID(findCanvasObject(id));
    if (!item)
        return;
    // A part that cannot be selected passes the selection on to its top-level item.
    QGraphicsItem* target = (item->flags() & QGraphicsItem::ItemIsSelectable) ? item : item->topLevelCanvasItem();
    if (target)
        target->setSelected(select);
}

void TLCanvas::selectObject(TLObjectID id)
{
    scene()->clearSelection();
    selectShown(id, true);
}

void TLCanvas::selectObjects(const QList<TLObjectID>& ids)
{
    scene()->clearSelection();
    for (TLObjectID id : ids)
        selectShown(id, true);
}

void TLCanvas::updateSelectedObjects(const QList<TLObjectID>& select, const QList<TLObjectID>& deselect)
{
    for (TLObjectID id : select)
        selectShown(id, true);
    // Deselecting comes second, so an ID in both lists ends up not selected.
    for (TLObjectID id : deselect)
        selectShown(id, false);
}

void TLCanvas::selectAll()
{
    // One selection change, however many items: the listeners, and the scene's own, hear of it once.
    // Every selectable item is selected, as an area over the whole canvas selects them, without
    // measuring any: ports are left out (a port is selected only by a press that arms a connection).
    const TLSelectionChange change(graphicsDelegate());
    TLGraphicsScene* s = scene();
    // Clearing an existing selection is a change in itself, even if nothing is selected
    // afterwards.
    bool changed = !s->selectedItems().isEmpty();
    {
        // The inner block ends the blocking before the signal is sent below; inside it, that
        // signal would be swallowed too.
        const QSignalBlocker quiet(s);
        s->clearSelection();
        for (QGraphicsItem* item : s->items()) {
            if (!(item->flags() & QGraphicsItem::ItemIsSelectable) || item->isSelected()
                || dynamic_cast<TLPortCanvasItem*>(item))
                continue;
            item->setSelected(true);
            // Read back from the item, because an item can refuse to be selected.
            changed = changed || item->isSelected();
        }
    }
    if (changed)
        Q_EMIT s->selectionChanged();
}

TLObjectID TLCanvas::findCanvasObject(TLObjectID id) const
{
    const TLObject* object = document_ ? document_->objectWithID(id) : nullptr;
    if (!object || !object->inCollapsedContainer())
        return id;
    const TLObject* top = object->topLevelObject();
    // Looks for the container that is collapsed but not itself hidden in another collapsed one, as
    // that is the one with an item on the canvas. The search uses the top-level object, since
    // parts are not listed as contents on their own.
    for (const TLContainerNode* container : document_->containerNodes())
        if (container->isCollapsed() && !container->inCollapsedContainer()
            && container->containedObjects().contains(const_cast<TLObject*>(top)))
            return container->id();
    // With no such container found, the caller gets its own ID back.
    return id;
}

bool TLCanvas::objectInCollapsedContainer(const TLObjectID& id)
{
    // Judged by the scene and not by the document: the answer is true for any ID that has no item
    // at present.
    return sceneController()->graphicsItemForID(id) == nullptr;
}

TLObjProps* TLCanvas::objectInfo(TLObjectID id)
{
    TLGraphicsItem* item = sceneController()->graphicsItemForID(id);
    return item ? item->objectInfo() : nullptr;
}

QSet<unsigned long long> TLCanvas::containerContentIds(TLObjectID id, TLObjProps::ObjectTypes typeFilter)
{
    QSet<unsigned long long> result;
    TLObjProps* info = objectInfo(id);
    if (!info || !document_)
        return result;
    QList<unsigned long long> ids;
    const unsigned type = info->objectType();
    // A bookmark that is not sticky is asked for what it contains now, while a sticky one and a
    // loop give the list stored in their properties.
    if (type == TLObjProps::Bookmark && !info->property(TLObjProps::StickyProperty).toBool()) {
        if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(document_->objectWithID(id)))
            for (const TLObject* contained : bookmark->containedObjects())
                ids.append(contained->id());
    } else if (type == TLObjProps::Bookmark) {
        ids = info->property(TLObjProps::BookmarkContentsProperty).value<QList<unsigned long long>>();
    } else if (type == TLObjProps::Loop) {
        ids = info->property(TLObjProps::LoopContentsProperty).value<QList<unsigned long long>>();
    }
    // Stored lists may name objects that are gone; these are dropped along with types outside the
    // filter, and the set removes duplicates.
    for (unsigned long long contained : std::as_const(ids))
        if (const TLObject* object = document_->objectWithID(contained); object && object->isOfType(typeFilter))
            result.insert(contained);
    return result;
}

QList<TLObjectID> TLCanvas::visibleObjects() const
{
    QList<TLObjectID> result;
    // An item that reaches into the viewport with just part of its shape counts as visible.
    for (QGraphicsItem* item : view_->items(view_->viewport()->rect(), Qt::IntersectsItemShape))
        if (auto* g = qobject_cast<TLGraphicsItem*>(item->toGraphicsObject()))
            result.append(g->id());
    return result;
}

int TLCanvas::nodeCount() const
{
    return document_ ? int(document_->getNodes(TLObjProps::Node).size()) : 0;
}

namespace {

std::function<QAction*(QMenu&)>& canvasMenuHook()
{
    static std::function<QAction*(QMenu&)> hook;
    return hook;
}

} // namespace

void TLCanvas::setMenuHookForTests(std::function<QAction*(QMenu&)> hook)
{
    canvasMenuHook() = std::move(hook);
}

QAction* TLCanvas::execContextMenu(QMenu& menu, const QPoint& screenPos)
{
    if (!canvasMenuHook())
        return menu.exec(screenPos);
    QAction* chosen = canvasMenuHook()(menu);
    // A hook returns its choice without a click, so the action is triggered here, under the
    // conditions in which a user could have picked it.
    if (chosen && chosen->isEnabled() && chosen->isVisible())
        chosen->trigger();
    return chosen;
}

QMenu* TLCanvas::createObjectMenu(TLObjectID id)
{
    TLGraphicsItem* item = sceneController()->graphicsItemForID(id);
    return item ? sceneController_->createContextMenu(item, QPointF()) : nullptr;
}

// --- editing state ------------------------------------------------------------------------------

bool TLCanvas::endEdits()
{
    // Edits on the canvas end first. The editor context's answer then becomes the result; without
    // a context there is nothing left to settle and the result is true.
    scene()->endEdits();
    // The Parameter Editor settles its pending edits too, without asking.
    if (TLEditorContext* context = TLEditorContext::of(document()))
        return context->endParameterEdits();
    return true;
}

bool TLCanvas::isEditing() const
{
    if (snapshotDepth_ > 0 && editingSnapshot_)
        return *editingSnapshot_;
    // The question is put to the selected items, so an edit is noticed through the selection.
    const bool editing = sceneController_ && TLGraphicsScene::isEditing(sceneSelectedItems());
    if (snapshotDepth_ > 0)
        editingSnapshot_ = editing;
    return editing;
}

QPixmap TLCanvas::grabViewport() const
{
    return view_->viewport()->grab();
}

void TLCanvas::setBackgroundBrush(const QBrush& brush)
{
    view_->setBackgroundBrush(brush);
}

QScrollBar* TLCanvas::verticalScrollBar() const
{
    return view_->verticalScrollBar();
}

QScrollBar* TLCanvas::horizontalScrollBar() const
{
    return view_->horizontalScrollBar();
}

bool TLCanvas::isBlankCanvasHintVisible() const
{
    return sceneController_ && sceneController_->isBlankCanvasHintVisible();
}

bool TLCanvas::blankHintVisible()
{
    return sceneController()->isBlankCanvasHintVisible();
}

// --- drag mode and read-only --------------------------------------------------------------------

TLCanvas::DragMode TLCanvas::dragMode() const
{
    switch (view_->dragMode()) {
    case TLGraphicsView::ScrollHandDrag: return Pan;
    case TLGraphicsView::ZoomInDrag: return ZoomIn;
    case TLGraphicsView::ZoomOutDrag: return ZoomOut;
    // Both the rubber band and no dragging at all are reported as Select.
    default: return Select;
    }
}

void TLCanvas::setDragMode(DragMode mode)
{
    TLGraphicsView::DragMode viewMode = TLGraphicsView::NoDrag;
    switch (mode) {
    case Select: viewMode = TLGraphicsView::RubberBandDrag; break;
    case Pan: viewMode = TLGraphicsView::ScrollHandDrag; break;
    case ZoomIn: viewMode = TLGraphicsView::ZoomInDrag; break;
    case ZoomOut: viewMode = TLGraphicsView::ZoomOutDrag; break;
    }
    view_->setDragMode(viewMode, false);
    // Sent on every call, also when the mode was set already, so a tool button can bring itself
    // into line.
    Q_EMIT dragModeChanged(mode);
}

bool TLCanvas::isDragging() const
{
    return view_ && view_->isPressed();
}

void TLCanvas::toggleReadOnly()
{
    // The flag changes first, and all that follows copies it. Items made later do not pass through
    // this loop.
    readOnly_ = !readOnly_;
    for (QGraphicsItem* item : scene()->items()) {
        // Top-level items are recognised by their type number, which makes the static cast valid;
        // components are found by a Qt cast. Other items have no editable state here and are
        // passed over.
        if (item->type() == TLTopLevelGraphicsItem::Type)
            static_cast<TLTopLevelGraphicsItem*>(item)->setEditable(!readOnly_);
        else if (auto* component = qobject_cast<TLComponentGraphicsItem*>(item->toGraphicsObject()))
            component->setEditable(!readOnly_);
    }
    for (QAction* action : actions())
        if (action->objectName() != QLatin1String("EditNodeCopy"))
            action->setEnabled(!readOnly_);
    sceneController_->setSceneReadOnly(readOnly_);
    view_->setReadOnly(readOnly_);
}

// --- quick add ----------------------------------------------------------------------------------

QZYVQuickSearch* TLCanvas::quickSearch()
{
    // Made on first use with the noted window as parent. The note is then cleared, and if the
    // popup later dies with that window, this returns null until a new canvas notes its own;
    // callers therefore test the result.
    if (!quickSearch_ && quickSearchOwner()) {
        quickSearch_ = new QZYVQuickSearch(quickSearchOwner());
        quickSearchOwner() = nullptr;
        // Made after the canvases showed: what they asked of it before it existed.
        quickSearch_->invalidateFilter();
    }
    return quickSearch_;
}

bool TLCanvas::shouldShowQuickAdd(const QKeyEvent* event)
{
    // Shift is let through, so capital letters open the popup as well.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int key = event->key();
    // The ranges rely on Qt numbering its digit keys and its letter keys in unbroken rows.
    return key == Qt::Key_Space || key == Qt::Key_Slash || (key >= Qt::Key_0 && key <= Qt::Key_9)
        || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

void TLCanvas::showQuickAdd(TLQuickAddFilters typeFilters) const
{
    if (readOnly_ || !quickSearch())
        return;
    auto* settings = ui::core::SettingsManager::instance();
    const QString trustKey = QStringLiteral("Quick Add Trust Filter");
    const int trust = settings->contains(trustKey) ? settings->value(trustKey).toInt() : 3;
    // The stored trust setting is merged bit by bit into the requested type filters: a request of
    // 4 with a setting of 3 gives 7. A missing setting counts as 3.
    quickSearch_->setPendingFilters(TLQuickAddFilters::fromInt(typeFilters.toInt() | trust));
    quickSearch_->show();
    const QSize size = quickSearch_->sizeHint();
    const QPoint centre = view_->mapToGlobal(view_->rect().center());
    // Centres the popup on the view: with the centre at x 500 and a width of 301, the left edge is
    // 500 - 150 = 350.
    quickSearch_->setGeometry(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2, size.width(),
                              size.height());
}

void TLCanvas::restoreDefaultState()
{
    if (quickSearch())
        quickSearch_->restoreDefaultState();
}

// --- events -------------------------------------------------------------------------------------

bool TLCanvas::event(QEvent* event)
{
    // Sent before the base class handles the event, so listeners hear of it before showEvent
    // attaches a document.
    if (event->type() == QEvent::Show)
        Q_EMIT shown();
    if (event->type() == QEvent::Gesture)
        return gestureEvent(static_cast<QGestureEvent*>(event));
    return QWidget::event(event);
}

void TLCanvas::keyPressEvent(QKeyEvent* event)
{
    // Key events arrive accepted. Clearing that first makes the test after the base class call
    // tell whether someone really used the key.
    event->setAccepted(false);
    QWidget::keyPressEvent(event);
    if (event->isAccepted())
        return;
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (control && event->key() == Qt::Key_0) {
        event->accept();
        setZoomLevel(100);
        return;
    }
    if (control && event->key() == Qt::Key_Backspace) {
        event->accept();
        zoomToExtents();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        scene()->clearSelection();
        // Left unaccepted on purpose of the flow: the selection is cleared here, and Escape still
        // travels on to the parent widgets.
        event->setAccepted(false);
        return;
    }
    // Shortcuts the canvas serves itself, tried in turn; a disabled action lets the next one try.
    for (QZYVAbstractTriggeredAction* action : {static_cast<QZYVAbstractTriggeredAction*>(insertBookmark_),
                                                static_cast<QZYVAbstractTriggeredAction*>(visualize_),
                                                static_cast<QZYVAbstractTriggeredAction*>(linkProperties_)}) {
        if (!action)
            continue;
        for (const QKeySequence& keys : action->shortcuts()) {
            if (!isKeyEventEquiv(keys, event))
                continue;
            // These actions are not refreshed with the selection, so their state is brought up to
            // date at the moment the key arrives.
            action->updateState();
            if (action->isEnabled()) {
                event->accept();
                action->onTriggered();
                return;
            }
        }
    }
    // With the bookmark bar shown, Space steps through the bookmarks (the window does it): it opens no
    // quick add.
    if (event->key() == Qt::Key_Space) {
        TLEditorContext* context = TLEditorContext::of(document());
        // Returning without accepting passes Space on to the window.
        if (context && context->bookmarkBarShown())
            return;
    }
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (shouldShowQuickAdd(event)) {
            const bool slash = event->key() == Qt::Key_Slash;
            showQuickAdd(slash ? TLQuickAddFilters::fromInt(kQuickAddTransformers) : TLQuickAddFilters());
            // The key that opened the popup is sent on to its input, so typing "t" on the canvas
            // already searches for it. A slash merely opens the popup, limited to transformers,
            // and is not typed.
            if (!slash && quickSearch_ && quickSearch_->isVisible() && quickSearch_->focusProxy())
                QCoreApplication::sendEvent(quickSearch_->focusProxy(), event);
            event->accept();
            return;
        }
    }
    // The key is taken just when help was shown; otherwise the parents may still handle it.
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help)
        if (sceneController()->showHelp(TLObject::INVALID_ID))
            event->accept();
}

void TLCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The visible area has grown or shrunk with the widget. Joining it to the scene rectangle
    // keeps the present view position reachable, so the contents do not jump.
    view_->setSceneRect(scene()->sceneRect() | visibleScene());
}

void TLCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    // The event's position belongs to this widget, so it is mapped to the view before it is mapped
    // to the scene.
    const QPointF scenePos = view_->mapToScene(view_->mapFrom(this, event->pos()));
    QMenu* menu = nullptr;
    QPointF anchor = scenePos;
    // From the keyboard there is no pointer position to go by: the first selected item that yields
    // a menu is used. Other requests go straight to the menu of the canvas.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        for (QGraphicsItem* item : scene()->selectedItems()) {
            auto* g = qobject_cast<TLGraphicsItem*>(item->toGraphicsObject());
            if (!g)
                continue;
            // Near the right end of the item's top edge: an item at x 100 with a width of 200 gets
            // its menu at 280. A connection uses its first visible point instead, as its bounding
            // rectangle says little about where the line runs.
            anchor = item->scenePos() + QPointF(0.9 * item->boundingRect().width(), 0);
            if (auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(g->primaryItem());
                link && !link->visiblePoints().isEmpty())
                anchor = link->visiblePoints().first();
            if ((menu = sceneController()->createContextMenu(g, anchor)))
                break;
        }
    }
    // The canvas menu concerns no object, so the selection is cleared along with it. This is also
    // where a keyboard request ends when no selected item had a menu.
    if (!menu) {
        anchor = scenePos;
        menu = sceneController()->createContextMenu(nullptr, scenePos);
        scene()->clearSelection();
    }
    if (!menu)
        return;
    menu->setObjectName(QStringLiteral("CanvasContextMenu"));
    execContextMenu(*menu, view_->viewport()->mapToGlobal(view_->mapFromScene(anchor)));
    // The menu has run to its end by now, as execContextMenu returns after the choice is made.
    delete menu;
}

void TLCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // While dragging, the format name decides; the contents are read when the drop comes.
    if (!readOnly_ && event->mimeData()->hasFormat(kGalleryMimeType))
        event->acceptProposedAction();
}

void TLCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (!readOnly_ && event->mimeData()->hasFormat(kGalleryMimeType))
        event->acceptProposedAction();
}

void TLCanvas::dropEvent(QDropEvent* event)
{
    if (dropGalleryItems(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
}

bool TLCanvas::dropGalleryItems(const QMimeData* mime, const QPoint& pos)
{
    if (readOnly_ || !mime || !mime->hasFormat(kGalleryMimeType))
        return false;
    // Gallery items: a 32-bit count, then for each a 32-bit kind and the transformer name. The whole
    // payload is read and checked before anything is inserted.
    const QByteArray bytes = mime->data(kGalleryMimeType);
    QDataStream in(bytes);
    // Three items need at least 3 * 8 bytes after the 4 of the count, so a count of 3 in fewer
    // than 28 bytes is refused before the loop starts.
    qint32 count = 0;
    in >> count;
    // Each item takes at least a kind and an empty string's length: 8 bytes.
    if (in.status() != QDataStream::Ok || count < 0 || count > kMaxDroppedItems
        || qint64(count) * 8 > bytes.size() - 4) {
        canvasLogWarning(tr("Gallery drop refused: the item count %1 does not fit the %2 bytes of data")
                             .arg(count)
                             .arg(bytes.size()));
        return false;
    }
    QList<QPair<qint32, QString>> items;
    for (qint32 i = 0; i < count; ++i) {
        qint32 kind = 0;
        QString name;
        in >> kind >> name;
        // A stream that ran out or broke leaves its status changed, so reading past the end is
        // noticed here for the item at hand.
        if (in.status() != QDataStream::Ok || name.isEmpty()) {
            canvasLogWarning(tr("Gallery drop refused: item %1 of %2 is malformed").arg(i + 1).arg(count));
            return false;
        }
        items.append({kind, name});
    }
    // Leftover bytes mean the count and the contents disagree, and the whole drop is refused.
    if (!in.atEnd()) {
        canvasLogWarning(tr("Gallery drop refused: %1 items announced, more data follows").arg(count));
        return false;
    }
    // All names are checked in a pass of their own, so one unknown name at the end leaves the
    // document without the items before it.
    for (const auto& item : std::as_const(items)) {
        // Kind 2 names a sub-document of this document's parent; any other kind is looked up as a
        // transformer in its newest version.
        const bool embedded = item.first == 2;
        const bool known = embedded
            ? (document_ && document_->parent() && document_->parent()->subDocument(item.second))
            : TransformerMgr::instance().transformerExists(item.second, ITransformerMgr::NEWEST_VERSION);
        if (!known) {
            canvasLogWarning(tr("Gallery drop refused: no transformer named \"%1\"").arg(item.second));
            return false;
        }
    }
    // Every item is inserted with this same point, in the order of the payload.
    const QPointF point = view_->mapToDocument(view_->mapFrom(this, pos));
    for (const auto& item : std::as_const(items)) {
        // The action lives for one turn of the loop: it has no parent and does its work in the
        // direct call below.
        TLInsertTransformerAction action(item.second, item.first == 2, this, ITransformerMgr::NEWEST_VERSION,
                                         kGalleryDropComponent, point, nullptr);
        action.onTriggered();
    }
    return true;
}

void TLCanvas::showEvent(QShowEvent* event)
{
    sceneController();
    // Serves the first showing, and also a showing after detachDocument, which takes the notifier
    // away but keeps the document.
    if (!sceneController_->notifier() && document_)
        attachDocument(document_);
    if (quickSearch_)
        quickSearch_->invalidateFilter();
    QWidget::showEvent(event);
}

void TLCanvas::onSceneSelectionChanged()
{
    // Comes before the signal, so a listener that opens a snapshot reads the new selection.
    forgetSelectionSnapshot();
    // During a press the selection can change many times, so nothing is announced from here; the
    // view's own selectionDone, connected in setup, is passed on instead.
    if (!view_->isPressed())
        Q_EMIT selectionDone();
    view_->updateSelectionPadding(currentZoomLevel());
}

#include "moc_tlcanvas.cpp"
