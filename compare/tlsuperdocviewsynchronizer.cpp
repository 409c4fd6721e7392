/*
 * Keeps the canvases of two tabbed document views in step: current tab, zoom, scroll position,
 * drag mode and selection. Signal links are kept per canvas in links_ and made or cut one kind at
 * a time; the navigation handlers look up the opposite canvas when a signal arrives, so they
 * follow a change of tab. Selections are matched by persistent identifier, turned into each
 * document's own object identifiers, and go either to the other canvas or out through
 * canvasSelectionChanged. Selection changes made here run under SyncSelectionSignalBlocker, which
 * keeps them from coming back as if the user had made them.
 */
#include "compare/tlsuperdocviewsynchronizer.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "compare/tldiffcanvas.h"
#include "compare/tldiffsuperdocview.h"
#include "compare/tldiffview.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsubdoc.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <functional>

namespace {

// Gives INVALID_ID when there is no document. Several callers use the result directly as a
// condition, so they count on INVALID_ID being zero.
TLObjectID syncObjectId(const TLDoc* doc, const TLObjPersistentID& id)
{
    return doc ? doc->toObjectID(id) : TLObject::INVALID_ID;
}

// A selection applied to a canvas as one change, however many objects it takes: the scene tells its
// listeners once, not once per object (each of them reads the whole selection again).
void syncUpdateSelection(TLCanvas& canvas, const QList<TLObjectID>& select, const QList<TLObjectID>& deselect)
{
    if (select.isEmpty() && deselect.isEmpty())
        return;
    const TLSelectionChange change(canvas.graphicsDelegate());
    TLGraphicsScene* scene = canvas.scene();
    {
        // The blocker has its own scope because it must be gone before the emit below; still
        // alive, it would swallow that one signal as well.
        const QSignalBlocker quiet(scene);
        canvas.updateSelectedObjects(select, deselect);
    }
    Q_EMIT scene->selectionChanged();
}

// Zooming a canvas while the user clicks on it would move the scene under the pointer: the view replays
// the pointer's last move after a scroll, so the node being pressed would be dragged as far as the view
// scrolled, and the second click of a double click would land elsewhere. Such a canvas zooms once the
// clicking is over: a double-click interval after the last release.
class TLDiffZoomAfterClicks : public QObject
{
public:
    // The clicked canvas is the parent, so the waiting zoom dies with it, and
    // zoomCanvasesToSelection can find a waiting one among the canvas's children. The timer is not
    // started here: the countdown begins with the next release of a mouse button.
    TLDiffZoomAfterClicks(TLCanvas& clicked, std::function<void()> zoom)
        : QObject(&clicked), zoom_(std::move(zoom))
    {
        timer_.setSingleShot(true);
        timer_.setInterval(QApplication::doubleClickInterval());
        connect(&timer_, &QTimer::timeout, this, [this] {
            zoom_();
            deleteLater();
        });
        clicked.view()->viewport()->installEventFilter(this);
    }
    // A later zoom request replaces the waiting one.
    void setZoom(std::function<void()> zoom) { zoom_ = std::move(zoom); }
    // Only watches the viewport's mouse events and lets them through. A press stops the countdown
    // and a release starts it afresh. With an interval of 400 ms, a release at 0, a press at 200
    // and a release at 250 make the zoom run at 650.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends this event in place of the second press of a double click, so it has to stop
        // the timer too.
        case QEvent::MouseButtonDblClick:
            timer_.stop();
            break;
        case QEvent::MouseButtonRelease:
            timer_.start();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> zoom_;
    QTimer timer_;
};

// Whether a click is going on in the canvas: a button is held on it, or the scene is handling one.
bool syncCanvasClicked(const TLCanvas* canvas)
{
    if (!canvas || !canvas->view())
        return false;
    const TLGraphicsScene* scene = const_cast<TLCanvas*>(canvas)->scene();
    return canvas->view()->isPressed() || (scene && scene->mouseGrabberItem());
}

} // namespace

TLSuperDocViewSynchronizer::TLSuperDocViewSynchronizer(TLSuperDocView* first, TLSuperDocView* second,
                                                       QObject* parent)
    : QObject(parent), firstView_(first), secondView_(second)
{
    // Canvases that become current report their selections too, once reporting is on.
    for (TLSuperDocView* view : {first, second})
        if (view)
            connect(view, &QTabWidget::currentChanged, this, &TLSuperDocViewSynchronizer::onCurrentCanvasChanged);
}

TLSuperDocViewSynchronizer::~TLSuperDocViewSynchronizer()
{
    detachCanvases();
}

// Cuts the links of every known canvas and forgets the selections last reported for them. The sync
// flags and the handlers on the two tab views stay as they are.
void TLSuperDocViewSynchronizer::detachCanvases()
{
    for (Links& link : links_) {
        for (QMetaObject::Connection* connection : {&link.zoom, &link.vertical, &link.horizontal, &link.dragMode,
                                                    &link.copySelection, &link.report, &link.destroyed})
            drop(*connection);
    }
    links_.clear();
    firstSelections_.clear();
    secondSelections_.clear();
}

// --- Canvases and links -----------------------------------------------------------------------------------

TLCanvas* TLSuperDocViewSynchronizer::firstCanvas() const
{
    return firstView_ ? firstView_->currentCanvas() : nullptr;
}

TLCanvas* TLSuperDocViewSynchronizer::secondCanvas() const
{
    return secondView_ ? secondView_->currentCanvas() : nullptr;
}

// Pairs only the two current canvases. A canvas on a background tab has no counterpart, so a
// navigation link left on it has no effect until its tab is shown again.
TLCanvas* TLSuperDocViewSynchronizer::counterpart(const TLCanvas* canvas) const
{
    if (!canvas)
        return nullptr;
    TLCanvas* first = firstCanvas();
    TLCanvas* second = secondCanvas();
    if (canvas == first)
        return second;
    if (canvas == second)
        return first;
    return nullptr;
}

// Returns 1 for the first view, 2 for the second and 0 for neither. Unlike counterpart, it also
// recognises canvases on background tabs.
int TLSuperDocViewSynchronizer::sideOf(const TLCanvas* canvas) const
{
    if (!canvas)
        return 0;
    if (firstView_ && firstView_->indexOf(const_cast<TLCanvas*>(canvas)) >= 0)
        return 1;
    if (secondView_ && secondView_->indexOf(const_cast<TLCanvas*>(canvas)) >= 0)
        return 2;
    return 0;
}

QList<TLCanvas*> TLSuperDocViewSynchronizer::allCanvases() const
{
    QList<TLCanvas*> canvases;
    for (TLSuperDocView* view : {firstView_.data(), secondView_.data()})
        for (int i = 0; view && i < view->count(); ++i)
            if (TLCanvas* canvas = view->canvas(i))
                canvases.append(canvas);
    return canvases;
}

// Creates the entry on first use, together with a hook on the canvas's destruction. The hook uses
// the pointer only as a key; without it, a new canvas at the same address would inherit old links
// and an old selection.
TLSuperDocViewSynchronizer::Links& TLSuperDocViewSynchronizer::links(TLCanvas* canvas)
{
    Links& link = links_[canvas];
    if (!link.destroyed)
        link.destroyed = connect(canvas, &QObject::destroyed, this, [this, canvas] {
            links_.remove(canvas);
            firstSelections_.remove(canvas);
            secondSelections_.remove(canvas);
        });
    return link;
}

void TLSuperDocViewSynchronizer::drop(QMetaObject::Connection& connection)
{
    if (connection)
        QObject::disconnect(connection);
    // The handle is reset because a dropped link must test as false: links and
    // onCurrentCanvasChanged read it to decide whether to connect.
    connection = QMetaObject::Connection();
}

// Cuts the old link in any case and makes a new one only for a current canvas. Linking also pushes
// this canvas's level onto its counterpart at once, so when both sides are linked, the one linked
// first sets the level for both.
void TLSuperDocViewSynchronizer::syncZoomLevel(TLCanvas* canvas, bool sync)
{
    if (!canvas)
        return;
    Links& link = links(canvas);
    drop(link.zoom);
    if (!sync || (canvas != firstCanvas() && canvas != secondCanvas()))
        return;
    if (TLCanvas* other = counterpart(canvas))
        other->setZoomLevel(true, canvas->currentZoomLevel());
    link.zoom = connect(canvas, &TLCanvas::zoomChanged, this, [this, canvas](int level) {
        TLCanvas* other = syncNavigation_ ? counterpart(canvas) : nullptr;
        // The comparison ends the echo: the first canvas goes to 150, the second follows from 100
        // to 150 and signals, and the first already has 150.
        if (other && other->currentZoomLevel() != level)
            other->setZoomLevel(false, level);
    });
}

void TLSuperDocViewSynchronizer::syncScrollBars(TLCanvas* canvas, bool sync)
{
    syncVerticalScrollBars(canvas, sync);
    syncHorizontalScrollBars(canvas, sync);
}

void TLSuperDocViewSynchronizer::syncVerticalScrollBars(TLCanvas* canvas, bool sync)
{
    if (!canvas)
        return;
    Links& link = links(canvas);
    drop(link.vertical);
    if (!sync || (canvas != firstCanvas() && canvas != secondCanvas()) || !canvas->verticalScrollBar())
        return;
    // The counterpart and syncNavigation_ are read when the bar moves, not when the link is made,
    // so a change of tab on the other side needs no new connection here. Equal values stop the
    // echo, as with zoom.
    link.vertical = connect(canvas->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, canvas](int value) {
        TLCanvas* other = syncNavigation_ ? counterpart(canvas) : nullptr;
        if (other && other->verticalScrollBar() && other->verticalScrollBar()->value() != value)
            other->verticalScrollBar()->setValue(value);
    });
}

void TLSuperDocViewSynchronizer::syncHorizontalScrollBars(TLCanvas* canvas, bool sync)
{
    if (!canvas)
        return;
    Links& link = links(canvas);
    drop(link.horizontal);
    if (!sync || (canvas != firstCanvas() && canvas != secondCanvas()) || !canvas->horizontalScrollBar())
        return;
    link.horizontal =
        connect(canvas->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, canvas](int value) {
            TLCanvas* other = syncNavigation_ ? counterpart(canvas) : nullptr;
            if (other && other->horizontalScrollBar() && other->horizontalScrollBar()->value() != value)
                other->horizontalScrollBar()->setValue(value);
        });
}

// Goes one way only: the second canvas takes the mode of the first and never hands its own back.
// Linking does not copy the present mode, which is why syncNavigation sets it before calling this.
void TLSuperDocViewSynchronizer::syncDragMode(TLCanvas* canvas, bool sync)
{
    if (!canvas)
        return;
    Links& link = links(canvas);
    drop(link.dragMode);
    if (!sync || canvas != firstCanvas())
        return;
    link.dragMode = connect(canvas, &TLCanvas::dragModeChanged, this, [this, canvas](TLCanvas::DragMode mode) {
        TLCanvas* other = syncNavigation_ && canvas == firstCanvas() ? secondCanvas() : nullptr;
        if (other && other->dragMode() != mode)
            other->setDragMode(mode);
    });
}

// The side of the canvas decides the direction of the copy. Canvases on background tabs are linked
// as well, but the slots work on whichever two canvases are current when the signal comes.
void TLSuperDocViewSynchronizer::syncObjectSelectionBetweenCanvases(TLCanvas* canvas, bool sync)
{
    if (!canvas)
        return;
    Links& link = links(canvas);
    drop(link.copySelection);
    const int side = sideOf(canvas);
    if (!sync || side == 0)
        return;
    link.copySelection = side == 1
        ? connect(canvas, &TLCanvas::selectionDone, this, &TLSuperDocViewSynchronizer::syncSelectionFirstToSecond)
        : connect(canvas, &TLCanvas::selectionDone, this, &TLSuperDocViewSynchronizer::syncSelectionSecondToFirst);
}

void TLSuperDocViewSynchronizer::connectSelectionChangedWithExternalMaster(TLCanvas* canvas, bool sync)
{
    if (!canvas)
        return;
    Links& link = links(canvas);
    drop(link.report);
    if (!sync || sideOf(canvas) == 0)
        return;
    link.report = connect(canvas, &TLCanvas::selectionDone, this, [this, canvas] { syncExternalSelection(canvas); });
}

// Runs at each change of tab in either view and links current canvases that were added after
// onSyncSelectionChanged walked the tabs. The tests for an existing link keep it from connecting
// again a canvas that is already linked.
void TLSuperDocViewSynchronizer::onCurrentCanvasChanged()
{
    for (TLCanvas* canvas : {firstCanvas(), secondCanvas()}) {
        if (!canvas)
            continue;
        const Links& link = links(canvas);
        if (syncSelectionToExternalMaster_ && !link.report)
            connectSelectionChangedWithExternalMaster(canvas, true);
        // Direct copying is linked here only while no external master is reported to, the same
        // condition that onSelectionChanged and the blocker's destructor use.
        if (syncSelectionBetweenCanvases_ && !syncSelectionToExternalMaster_ && !link.copySelection)
            syncObjectSelectionBetweenCanvases(canvas, true);
    }
}

// --- Tabs ---------------------------------------------------------------------------------------------------

void TLSuperDocViewSynchronizer::connectTabHandlers(bool connectThem)
{
    // The old handlers go first in both cases, so asking for them twice does not make a tab change
    // run syncTabs twice.
    for (const QMetaObject::Connection& connection : std::as_const(tabHandlers_))
        disconnect(connection);
    tabHandlers_.clear();
    if (!connectThem || !firstView_ || !secondView_)
        return;
    tabHandlers_ << connect(firstView_, &QTabWidget::currentChanged, this, &TLSuperDocViewSynchronizer::onFirstViewSyncTabs)
                 << connect(secondView_, &QTabWidget::currentChanged, this,
                            &TLSuperDocViewSynchronizer::onSecondViewSyncTabs);
}

// Makes the other view show the counterpart of the given tab. A sub-document is matched by title,
// and any other document is paired with tab 0. Returns whether the sides are in step, which
// tabsInSync_ also records for the filter and for the tab click handler.
bool TLSuperDocViewSynchronizer::syncTabs(QWidget* widget, TLSuperDocView* otherView)
{
    // Cleared first so that the early returns, for instance for a tab that is not a canvas, leave
    // the sides marked as out of step.
    tabsInSync_ = false;
    auto* canvas = qobject_cast<TLCanvas*>(widget);
    if (!canvas || !otherView)
        return false;
    TLDoc* doc = canvas->document();
    if (!doc)
        return false;
    bool inStep = false;
    if (dynamic_cast<TLSubDoc*>(doc)) {
        for (int i = 0; i < otherView->count(); ++i) {
            if (otherView->documentTitle(i) == doc->title() && otherView->canvas(i)) {
                // Changing the tab can call syncTabs again from the other view's handler. That
                // inner call finds this tab already current and so ends there, but it sets
                // activeDoc_ to the other side's document. The members are therefore written after
                // this call, so the document that led the change is the one that stays and is
                // announced last.
                otherView->setCurrentIndex(i);
                tabsInSync_ = true;
                activeDoc_ = doc;
                emit activeDocChanged(doc);
                return true;
            }
        }
        if (auto* diffView = qobject_cast<TLDiffSuperDocView*>(otherView)) {
            // Adding a tab can change the other view's current tab, and its handler would then
            // sync back in the middle of this call. The handlers return only if tab syncing is on,
            // since syncNavigation also gets here while it is off. The sides stay marked as out of
            // step, because a blank canvas is no counterpart.
            connectTabHandlers(false);
            diffView->addBlankCanvas(doc->title());
            if (syncTabs_)
                connectTabHandlers(true);
        }
    } else {
        if (otherView->count() > 0)
            otherView->setCurrentIndex(0);
        inStep = true;
    }
    tabsInSync_ = inStep;
    activeDoc_ = doc;
    emit activeDocChanged(doc);
    return inStep;
}

void TLSuperDocViewSynchronizer::onSyncTabsChanged(bool on)
{
    syncTabs_ = on;
    connectTabHandlers(on);
    // The sides are brought into step at once, not only at the next change of tab: filtering follows
    // only while they are.
    if (on)
        if (TLCanvas* first = firstCanvas())
            syncTabs(first, secondView_);
}

void TLSuperDocViewSynchronizer::onFirstViewSyncTabs(int index)
{
    // When the last tab is removed, the index is -1 and widget gives null; syncTabs then just
    // marks the sides as out of step.
    if (firstView_)
        syncTabs(firstView_->widget(index), secondView_);
}

void TLSuperDocViewSynchronizer::onSecondViewSyncTabs(int index)
{
    if (secondView_)
        syncTabs(secondView_->widget(index), firstView_);
}

// --- Navigation ---------------------------------------------------------------------------------------------

void TLSuperDocViewSynchronizer::onSyncNavigationChanged(bool syncNav)
{
    if (syncNav)
        syncNavigation();
    else
        desyncNavigation();
}

// Brings the second side to the state of the first and then links them. The order is tabs, zoom,
// scroll position, drag mode: the tabs decide which canvases are paired, and scroll values can
// only be compared once both canvases have the same zoom. May be called again while on, since old
// handlers and links are dropped before new ones are made.
void TLSuperDocViewSynchronizer::syncNavigation()
{
    syncNavigation_ = true;
    for (const QMetaObject::Connection& connection : std::as_const(navigationHandlers_))
        disconnect(connection);
    navigationHandlers_.clear();
    if (!firstView_ || !secondView_)
        return;
    navigationHandlers_ << connect(firstView_, &QTabWidget::currentChanged, this,
                                   &TLSuperDocViewSynchronizer::onFirstViewSyncNavigation)
                        << connect(secondView_, &QTabWidget::currentChanged, this,
                                   &TLSuperDocViewSynchronizer::onSecondViewSyncNavigation);
    if (TLCanvas* first = firstCanvas()) {
        firstView_->setCurrentWidget(first);
        syncTabs(first, secondView_);
    }
    // Read only now, because syncTabs may just have changed the second view's current canvas.
    TLCanvas* first = firstCanvas();
    TLCanvas* second = secondCanvas();
    if (first && second) {
        syncZoomLevel(first, true);
        syncZoomLevel(second, true);
        if (second->verticalScrollBar()->value() != first->verticalScrollBar()->value())
            second->verticalScrollBar()->setValue(first->verticalScrollBar()->value());
        if (second->horizontalScrollBar()->value() != first->horizontalScrollBar()->value())
            second->horizontalScrollBar()->setValue(first->horizontalScrollBar()->value());
        syncScrollBars(first, true);
        syncScrollBars(second, true);
        if (second->dragMode() != first->dragMode())
            second->setDragMode(first->dragMode());
        syncDragMode(first, true);
    }
    drop(tabBarClicked_);
    // Clicking the tab that is already current sends no currentChanged, so without this handler
    // the user could not bring the other side along again after the two fell out of step.
    tabBarClicked_ = connect(firstView_, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (!tabsInSync_ && firstView_ && index == firstView_->currentIndex())
            syncTabs(firstCanvas(), secondView_);
    });
}

void TLSuperDocViewSynchronizer::desyncNavigation()
{
    syncNavigation_ = false;
    drop(tabBarClicked_);
    for (const QMetaObject::Connection& connection : std::as_const(navigationHandlers_))
        disconnect(connection);
    navigationHandlers_.clear();
    // Goes through all tabs and not just the current ones: a canvas keeps its links when its tab
    // moves to the background.
    for (TLCanvas* canvas : allCanvases()) {
        syncZoomLevel(canvas, false);
        syncVerticalScrollBars(canvas, false);
        syncHorizontalScrollBars(canvas, false);
        syncDragMode(canvas, false);
    }
}

// A new tab on the first side renews the links of the second side's current canvas, which also
// hands that canvas's zoom level to the newly shown one. The new canvas gets its own links when
// the second view changes tab in turn, through the handler below.
void TLSuperDocViewSynchronizer::onFirstViewSyncNavigation(int index)
{
    if (!firstView_ || !firstView_->widget(index))
        return;
    if (TLCanvas* second = secondCanvas()) {
        syncZoomLevel(second, syncNavigation_);
        syncScrollBars(second, syncNavigation_);
    }
}

void TLSuperDocViewSynchronizer::onSecondViewSyncNavigation(int index)
{
    if (!secondView_ || !secondView_->widget(index))
        return;
    if (TLCanvas* first = firstCanvas()) {
        syncZoomLevel(first, syncNavigation_);
        syncScrollBars(first, syncNavigation_);
        // Needed on this side only, as drag mode is linked from the first canvas alone.
        syncDragMode(first, syncNavigation_);
    }
}

// --- Selections ---------------------------------------------------------------------------------------------

void TLSuperDocViewSynchronizer::onSyncSelectionChanged(bool syncSelectionToExternalMaster,
                                                        bool syncSelectionBetweenCanvases)
{
    // Both flags are stored before the tabs are reset to 0 below, because that change of tab runs
    // onCurrentCanvasChanged, which reads them.
    syncSelectionToExternalMaster_ = syncSelectionToExternalMaster;
    syncSelectionBetweenCanvases_ = syncSelectionBetweenCanvases;
    for (TLCanvas* canvas : allCanvases()) {
        syncObjectSelectionBetweenCanvases(canvas, syncSelectionBetweenCanvases);
        connectSelectionChangedWithExternalMaster(canvas, syncSelectionToExternalMaster);
    }
    for (TLSuperDocView* view : {firstView_.data(), secondView_.data()})
        if (view && view->count() > 0)
            view->setCurrentIndex(0);
}

// Reports only what changed since the last report for this canvas. If A and B were selected and
// now B and C are, it sends C as selected and A as deselected. If nothing is selected any more, it
// sends A and B as deselected with clearAll set.
void TLSuperDocViewSynchronizer::syncExternalSelection(TLCanvas* canvas)
{
    const int side = sideOf(canvas);
    if (side == 0)
        return;
    TLObjPersistentIDSet& last = (side == 1 ? firstSelections_ : secondSelections_)[canvas];
    const TLObjPersistentIDSet now = TLDiffView::getSelectedPersistentIds(canvas);
    const TLObjPersistentIDSet select = now - last;
    const TLObjPersistentIDSet deselect = last - now;
    const bool clearAll = !last.isEmpty() && now.isEmpty();
    // Stored before the signal goes out, since a receiver may call back into onSelectionChanged,
    // which writes the same table. The reference is not used after the emit for the same reason.
    last = now;
    if (select.isEmpty() && deselect.isEmpty())
        return;
    emit canvasSelectionChanged(select, deselect, canvas->document(), clearAll);
}

void TLSuperDocViewSynchronizer::syncSelectionFirstToSecond()
{
    copySelection(firstCanvas(), secondCanvas());
}

void TLSuperDocViewSynchronizer::syncSelectionSecondToFirst()
{
    copySelection(secondCanvas(), firstCanvas());
}

// Makes the target's selection match the source's for objects that both documents have. It does
// nothing unless the two documents have the same title, so canvases of different sub-documents do
// not affect each other.
void TLSuperDocViewSynchronizer::copySelection(TLCanvas* source, TLCanvas* target)
{
    if (!source || !target || !source->document() || !target->document()
        || source->document()->title() != target->document()->title())
        return;
    const TLDoc* sourceDoc = source->document();
    const TLDoc* targetDoc = target->document();
    // Both sides by persistent identifier, each taken in the target's numbering.
    QSet<TLObjectID> targetSelected;
    for (const TLObjPersistentID& id : TLDiffView::getSelectedPersistentIds(target))
        if (sourceDoc->objectWithPersistentID(id))
            if (const TLObjectID objectId = syncObjectId(targetDoc, id))
                targetSelected.insert(objectId);
    QSet<TLObjectID> sourceSelected;
    for (const TLObjPersistentID& id : TLDiffView::getSelectedPersistentIds(source))
        if (const TLObjectID objectId = syncObjectId(targetDoc, id))
            sourceSelected.insert(objectId);
    if (targetSelected.isEmpty() && sourceSelected.isEmpty())
        return;
    const QSet<TLObjectID> select = sourceSelected - targetSelected;
    const QSet<TLObjectID> deselect = targetSelected - sourceSelected;
    // Keeps the target from copying its new selection straight back to the source or reporting it.
    const SyncSelectionSignalBlocker blocker(*this, *target);
    syncUpdateSelection(*target, QList<TLObjectID>(select.cbegin(), select.cend()),
                        QList<TLObjectID>(deselect.cbegin(), deselect.cend()));
}

// Appends to both lists, the second side's first in the parameters. An object that exists on one
// side only goes into one list, so the lists can differ in length and their positions do not
// correspond.
void TLSuperDocViewSynchronizer::mapPersistentIDsToObjectIDs(const TLObjPersistentIDList& ids,
                                                             QList<TLObjectID>& secondIds,
                                                             QList<TLObjectID>& firstIds)
{
    const TLCanvas* second = secondCanvas();
    const TLCanvas* first = firstCanvas();
    const TLDoc* secondDoc = second ? second->document() : nullptr;
    const TLDoc* firstDoc = first ? first->document() : nullptr;
    for (const TLObjPersistentID& id : ids) {
        if (const TLObjectID objectId = syncObjectId(secondDoc, id))
            secondIds.append(objectId);
        if (const TLObjectID objectId = syncObjectId(firstDoc, id))
            firstIds.append(objectId);
    }
}

void TLSuperDocViewSynchronizer::applySelection(TLCanvas* canvas, const QList<TLObjectID>& select,
                                                const QList<TLObjectID>& deselect,
                                                QHash<TLCanvas*, TLObjPersistentIDSet>& selections)
{
    {
        const SyncSelectionSignalBlocker blocker(*this, *canvas);
        syncUpdateSelection(*canvas, select, deselect);
    }
    // Records what the canvas now really has selected, after the blocker has kept the change from
    // being reported. Without this, the next click by the user would send the master's own
    // selection back to it as new.
    selections[canvas] = TLDiffView::getSelectedPersistentIds(canvas);
}

// Applies a selection made outside the canvases to both current ones, translating the identifiers
// for each side. With direct copying on, the second side is applied and copied first, so when both
// sides change, the first side's selection is the one copied last.
void TLSuperDocViewSynchronizer::onSelectionChanged(const TLObjPersistentIDList& selected,
                                                    const TLObjPersistentIDList& deselected, bool zoomToSelection)
{
    if (selected.isEmpty() && deselected.isEmpty())
        return;
    QList<TLObjectID> secondSelect;
    QList<TLObjectID> firstSelect;
    QList<TLObjectID> secondDeselect;
    QList<TLObjectID> firstDeselect;
    mapPersistentIDsToObjectIDs(selected, secondSelect, firstSelect);
    mapPersistentIDsToObjectIDs(deselected, secondDeselect, firstDeselect);
    const bool copy = syncSelectionBetweenCanvases_ && !syncSelectionToExternalMaster_;
    if (TLCanvas* second = secondCanvas(); second && (!secondSelect.isEmpty() || !secondDeselect.isEmpty())) {
        applySelection(second, secondSelect, secondDeselect, secondSelections_);
        if (copy)
            syncSelectionSecondToFirst();
    }
    if (TLCanvas* first = firstCanvas(); first && (!firstSelect.isEmpty() || !firstDeselect.isEmpty())) {
        applySelection(first, firstSelect, firstDeselect, firstSelections_);
        if (copy)
            syncSelectionFirstToSecond();
    }
    if (zoomToSelection)
        zoomCanvasesToSelection(firstCanvas(), secondCanvas());
}

void TLSuperDocViewSynchronizer::zoomCanvasesToSelection(TLCanvas* first, TLCanvas* second) const
{
    // The zoom may run much later, after a click has ended, and a canvas can be deleted in the
    // meantime; the guarded pointers are then null and that canvas is skipped.
    QPointer<TLCanvas> left = first;
    QPointer<TLCanvas> right = second;
    const bool together = syncNavigation_;
    auto zoom = [left, right, together] {
        // With navigation linked, zooming one canvas moves the other, and zooming both would make
        // them pull against each other. The left one is taken if it has a selection, otherwise the
        // right one.
        if (together) {
            if (left && left->hasSelection())
                left->zoomToSelections();
            else if (right)
                right->zoomToSelections();
            return;
        }
        for (TLCanvas* canvas : {left.data(), right.data()})
            if (canvas)
                canvas->zoomToSelections();
    };
    // The canvases scroll together: a click on either waits for the zoom of both.
    TLCanvas* clicked = syncCanvasClicked(first) ? first : syncCanvasClicked(second) ? second : nullptr;
    if (!clicked) {
        zoom();
        return;
    }
    // At most one zoom waits on a canvas: a later request takes the place of the earlier one, so
    // only the newest is carried out when the clicking ends.
    for (QObject* child : clicked->children())
        if (auto* waiting = dynamic_cast<TLDiffZoomAfterClicks*>(child)) {
            waiting->setZoom(zoom);
            return;
        }
    new TLDiffZoomAfterClicks(*clicked, zoom);
}

// --- Filtering and zooming to one object ------------------------------------------------------------------

void TLSuperDocViewSynchronizer::onFilteredObjectsChanged(const TLObjPersistentIDList& filtered,
                                                          const TLObjPersistentIDList& unfiltered)
{
    // Filtering is passed on only while both sides show matching tabs, as recorded by syncTabs.
    if (!tabsInSync_ || !firstCanvas())
        return;
    QList<TLObjectID> secondFiltered;
    QList<TLObjectID> firstFiltered;
    QList<TLObjectID> secondUnfiltered;
    QList<TLObjectID> firstUnfiltered;
    mapPersistentIDsToObjectIDs(filtered, secondFiltered, firstFiltered);
    mapPersistentIDsToObjectIDs(unfiltered, secondUnfiltered, firstUnfiltered);
    if (auto* first = qobject_cast<TLDiffCanvas*>(firstCanvas()))
        first->updateFilteredObjects(firstFiltered, firstUnfiltered);
    if (auto* second = qobject_cast<TLDiffCanvas*>(secondCanvas()))
        second->updateFilteredObjects(secondFiltered, secondUnfiltered);
}

// Also brings the tab it finds to the front, so that afterwards the canvas is its view's current
// one. The search does not stop at a match: if both views show the document, both change tab and
// the second view's canvas is returned.
TLCanvas* TLSuperDocViewSynchronizer::getCanvas(TLObjectID id, const TLDoc* doc)
{
    TLCanvas* found = nullptr;
    for (TLSuperDocView* view : {firstView_.data(), secondView_.data()}) {
        for (int i = 0; view && i < view->count(); ++i) {
            TLCanvas* canvas = view->canvas(i);
            if (canvas && canvas->document() == doc && doc->objectWithID(id)) {
                view->setCurrentIndex(i);
                found = canvas;
            }
        }
    }
    return found;
}

void TLSuperDocViewSynchronizer::onZoomToObject(TLObjPersistentID persistentId, const TLDoc* doc)
{
    const TLObjectID id = syncObjectId(doc, persistentId);
    if (id == TLObject::INVALID_ID)
        return;
    TLCanvas* canvas = getCanvas(id, doc);
    if (!canvas)
        return;
    const QRectF rect = canvas->zoomToObject(id, 100);
    // With navigation linked, the zoom and scroll links have already moved the other side.
    if (syncNavigation_)
        return;
    if (canvas == firstCanvas()) {
        // The second side looks for its own copy of the object, which may lie elsewhere, and stays
        // put if it has none. In the opposite direction, the first side shows the same rectangle
        // instead.
        if (TLCanvas* second = secondCanvas())
            if (const TLObjectID otherId = syncObjectId(second->document(), persistentId))
                second->zoomToObject(otherId, 100);
    } else if (canvas == secondCanvas()) {
        if (TLCanvas* first = firstCanvas())
            first->zoomToRect(rect, 100);
    }
}

// --- The blocker ----------------------------------------------------------------------------------------------

SyncSelectionSignalBlocker::SyncSelectionSignalBlocker(TLSuperDocViewSynchronizer& synchronizer, TLCanvas& canvas)
    : synchronizer_(synchronizer), canvas_(&canvas)
{
    // Only this synchronizer's two selection links are cut, so other listeners of the canvas still
    // hear the change, which a QSignalBlocker on the canvas would prevent. Two blockers on one
    // canvas must not be nested, because the end of the inner one links the canvas again.
    TLSuperDocViewSynchronizer::Links& link = synchronizer_.links(&canvas);
    TLSuperDocViewSynchronizer::drop(link.copySelection);
    TLSuperDocViewSynchronizer::drop(link.report);
}

SyncSelectionSignalBlocker::~SyncSelectionSignalBlocker()
{
    if (!canvas_)
        return;
    // The links are rebuilt from the current flags and not from what existed before, so a mode
    // changed in the meantime is respected.
    synchronizer_.syncObjectSelectionBetweenCanvases(
        canvas_, synchronizer_.syncSelectionBetweenCanvases_ && !synchronizer_.syncSelectionToExternalMaster_);
    synchronizer_.connectSelectionChangedWithExternalMaster(canvas_, synchronizer_.syncSelectionToExternalMaster_);
}

#include "moc_tlsuperdocviewsynchronizer.cpp"
