/*
 * Shows the canvas scene, turns mouse, wheel and key input into selection, panning and zooming,
 * and paints frames either itself or through Qt. A press records the selection and its origin,
 * moves grow a rubber band or zoom rectangle from it, and the release compares, announces and goes
 * back to rubber-band mode unless another mode is locked. The quick actions overlay is offered
 * presses, releases and context menus before the scene and is drawn with the foreground. A paint
 * first has the scene prepare its detail, then tries the indexed path, in which the scene names
 * the top-level items near the exposed area and ItemTreePainter walks each subtree, and falls back
 * to Qt's frame when that path declines. The zoom methods emit signals for stepwise zooming, while
 * a dragged zoom rectangle is fitted here.
 */
#include "canvas/tlgraphicsview.h"

#include "canvas/tlresizeitem.h"

#include "canvas/tlabstractcanvasbutton.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlquickactionsrenderer.h"
#include "canvas/tlquickactionstoolbarelementrenderer.h"
#include "canvas/tlquickactionstoolbarlabelrenderer.h"
#include "canvas/tlquickactionstoolbarrenderer.h"
#include "canvas/tlrasterline.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "telemetry/tracer.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"
#include "widgets/tlsettingsmgr.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QStyleOptionRubberBand>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A width and height of -1 make this rectangle invalid, which is what the isValid() tests on
// zoomRect_ rely on to tell that nothing is being dragged out.
const QRect kNullZoomRect(0, 0, -1, -1);
// Manhattan distance below which a press and release in a zoom mode count as a click.
constexpr int kZoomClickDistance = 19;

bool viewIsZoomMode(TLGraphicsView::DragMode mode)
{
    return mode == TLGraphicsView::ZoomInDrag || mode == TLGraphicsView::ZoomOutDrag;
}

// Past its bound a coordinate moves a tenth as fast, so that auto-scrolling stays controllable.
int viewSoftLimit(int value, int low, int high)
{
    // Both branches equal the bound plus a tenth of the overshoot, so the result has no jump at
    // the bound: with high 800, a value of 900 gives 90 + 720 = 810.
    if (value < low)
        return int(0.1 * value + 0.9 * low);
    if (value > high)
        return int(0.1 * value + 0.9 * high);
    return value;
}

// Paints one item and its children as Qt's scene paints a subtree (same order, transforms, opacity,
// clipping, culling against the exposed region and style option), for the frames the view paints itself.
class ItemTreePainter
{
public:
    // The painter's render hints are recorded here as the state settle() goes back to, so they
    // must be set before this object is made. The exposed region is kept by reference and has to
    // outlive it.
    ItemTreePainter(QPainter* painter, const QTransform& view, const QRegion& exposed, QWidget* widget, int rectAdjust)
        : painter_(painter), view_(view), exposed_(exposed), widget_(widget), adjust_(rectAdjust),
          hints_(painter->renderHints())
    { }

    // In a far-out frame painted straight into the painter's image: the rest of the way from the
    // painter's world transform to device pixels (see TLTopLevelGraphicsItem::paintFarOutIntoFrame).
    void setFrameDeviceTransform(const QTransform& worldToDevice) { worldToDevice_ = worldToDevice; }

    // Sets back what the simplified top-level items, painted without saving the painter's state, leave
    // to the caller (see TLTopLevelGraphicsItem::paint()), before anything else is drawn.
    void settle()
    {
        if (!unsettled_)
            return;
        unsettled_ = false;
        painter_->setOpacity(1.0);
        // Only the differences are touched: hints switched on since construction are cleared, then
        // those switched off are set again. The world transform is not put back, because each
        // later drawing step sets its own.
        if (const QPainter::RenderHints now = painter_->renderHints(); now != hints_) {
            painter_->setRenderHints(now & ~hints_, false);
            painter_->setRenderHints(hints_ & ~now, true);
        }
    }

    // Decides whether the subtree needs painting and leaves the drawing to draw(), which calls
    // back here for the children. The opacity passed in is the parent's combined one, 1.0 for a
    // top-level item.
    void paintTree(QGraphicsItem* item, double parentOpacity)
    {
        // Children of an invisible item are invisible too, so the whole subtree can be dropped.
        if (!item->isVisible())
            return;
        const QGraphicsItem::GraphicsItemFlags flags = item->flags();
        const bool hasContents = !(flags & QGraphicsItem::ItemHasNoContents);
        const QList<QGraphicsItem*> children = item->childItems(); // in stacking order
        if (!hasContents && children.isEmpty())
            return;
        const double opacity = combinedOpacity(item, parentOpacity);
        const bool transparent = opacity < 0.001;
        // A transparent item still has to be walked if some child ignores its opacity, since that
        // child may be visible.
        if (transparent && (children.isEmpty() || childrenCombineOpacity(item, children)))
            return;
        // An item that ignores transformations keeps its size on screen, so its transform has to
        // come from deviceTransform() and not from the scene transform times the view.
        const QTransform transform = (flags & QGraphicsItem::ItemIgnoresTransformations)
            ? item->deviceTransform(view_)
            : item->sceneTransform() * view_;
        // Either flag promises that the children stay within the item's shape, so an item outside
        // the exposed region then takes its children with it. Without them a child may reach into
        // the region although its parent does not.
        const bool clipsChildren =
            flags & (QGraphicsItem::ItemClipsChildrenToShape | QGraphicsItem::ItemContainsChildrenInShape);
        bool drawItem = hasContents && !transparent;
        if (drawItem) {
            // The bounds are rounded outwards to whole pixels and widened by the adjustment, so
            // that antialiased edges just outside the bounds still count as touching the exposed
            // region.
            const QRect viewRect =
                transform.mapRect(item->boundingRect()).toAlignedRect().adjusted(-adjust_, -adjust_, adjust_, adjust_);
            drawItem = exposed_.intersects(viewRect);
            if (!drawItem && (children.isEmpty() || clipsChildren))
                return;
        }
        // With drawItem false the item itself is left out, but its children are still visited.
        draw(item, children, transform, opacity, transparent, drawItem);
    }

private:
    // Multiplies down the tree unless the item or its parent opts out: 0.5 inside 0.5 gives 0.25,
    // while an item ignoring its parent's opacity stays at 0.5.
    static double combinedOpacity(const QGraphicsItem* item, double parentOpacity)
    {
        const QGraphicsItem* parent = item->parentItem();
        if (parent && !(item->flags() & QGraphicsItem::ItemIgnoresParentOpacity)
            && !(parent->flags() & QGraphicsItem::ItemDoesntPropagateOpacityToChildren))
            return parentOpacity * item->opacity();
        return item->opacity();
    }

    // Tells whether the item's transparency surely reaches its direct children. One child that
    // ignores the parent's opacity, or a parent that does not pass it on, is enough to say no.
    static bool childrenCombineOpacity(const QGraphicsItem* item, const QList<QGraphicsItem*>& children)
    {
        if (item->flags() & QGraphicsItem::ItemDoesntPropagateOpacityToChildren)
            return false;
        return std::none_of(children.cbegin(), children.cend(), [](const QGraphicsItem* child) {
            return child->flags() & QGraphicsItem::ItemIgnoresParentOpacity;
        });
    }

    // Leaves one saved painter state behind, which the caller has to restore. Settling comes first
    // so that the state saved, and later brought back, is the plain one.
    void setClip(QGraphicsItem* item, const QTransform& transform)
    {
        settle();
        painter_->save();
        painter_->setWorldTransform(transform);
        painter_->setClipPath(item->shape(), Qt::IntersectClip);
    }

    // The one option_ object serves every item in turn, so each field used is written afresh;
    // otherwise an item would see the state of the one painted before it.
    void initStyleOption(const QGraphicsItem* item, const QTransform& transform)
    {
        const QRectF bounds = item->boundingRect();
        option_.state = QStyle::State_None;
        option_.rect = bounds.toRect();
        option_.exposedRect = bounds;
        option_.styleObject = const_cast<QGraphicsItem*>(item)->toGraphicsObject();
        if (!option_.styleObject)
            option_.styleObject = item->scene();
        if (item->isSelected())
            option_.state |= QStyle::State_Selected;
        if (item->isEnabled())
            option_.state |= QStyle::State_Enabled;
        if (item->hasFocus())
            option_.state |= QStyle::State_HasFocus;
        if (!(item->flags() & QGraphicsItem::ItemUsesExtendedStyleOption))
            return;
        // Items asking for the extended option get the exposed part in their own coordinates: the
        // union of the region's rectangles mapped back, cut to the bounds. The loop ends early
        // once the bounds are covered, as further rectangles cannot add anything.
        option_.exposedRect = QRectF();
        const QTransform back = transform.inverted();
        for (const QRect& rect : exposed_) {
            option_.exposedRect |= back.mapRect(QRectF(rect));
            if (option_.exposedRect.contains(bounds))
                break;
        }
        option_.exposedRect &= bounds;
    }

    // Plain items are simply painted. Widgets need what the scene would otherwise do for them: the
    // opacity of an embedded window, the layout direction and a window frame.
    void paintItem(QGraphicsItem* item)
    {
        if (!item->isWidget()) {
            item->paint(painter_, &option_, widget_);
            return;
        }
        auto* widgetItem = static_cast<QGraphicsWidget*>(item);
        auto* proxy = qobject_cast<QGraphicsProxyWidget*>(widgetItem);
        const double windowOpacity =
            proxy && proxy->widget() && (proxy->widget()->windowFlags() & Qt::Window) ? proxy->widget()->windowOpacity() : 1.0;
        // A fully transparent embedded window draws nothing, so neither its frame nor its contents
        // are painted.
        if (qFuzzyIsNull(windowOpacity))
            return;
        if (windowOpacity < 1.0)
            painter_->setOpacity(painter_->opacity() * windowOpacity);
        painter_->setLayoutDirection(widgetItem->layoutDirection());
        // Pop-ups, tool tips and frameless windows have no frame to draw; other window items get
        // theirs before the contents.
        if (widgetItem->isWindow() && widgetItem->windowType() != Qt::Popup && widgetItem->windowType() != Qt::ToolTip
            && !(widgetItem->windowFlags() & Qt::FramelessWindowHint))
            widgetItem->paintWindowFrame(painter_, &option_, widget_);
        widgetItem->paint(painter_, &option_, widget_);
    }

    // Paints in stacking order: children behind the item, the item, then the remaining children.
    // The index i carries over from the first loop to the second, so no child is painted twice. If
    // the item clips its children, exactly one saved clip state is open when the second loop ends,
    // and the last restore() removes it.
    void draw(QGraphicsItem* item, const QList<QGraphicsItem*>& children, const QTransform& transform, double opacity,
              bool transparent, bool drawItem)
    {
        const bool clipChildren = item->flags() & QGraphicsItem::ItemClipsChildrenToShape;
        // True while the children's clip still has to be set before the second loop. It turns
        // false when a clip set earlier is left open for them.
        bool setChildClip = clipChildren;
        // A simplified top-level item draws its components itself, and their container is then fully
        // transparent with parts that all follow its opacity: Qt's walk would skip it as well, after
        // looking at each of its parts.
        const QGraphicsItem* skip = nullptr;
        bool simplifiedTop = false;
        if (item->type() == TLTopLevelGraphicsItem::Type)
            if (const auto* top = static_cast<const TLTopLevelGraphicsItem*>(item); top->isSimplified()) {
                skip = top->container();
                simplifiedTop = true;
            }
        bool behind = false;
        qsizetype i = 0;
        if (!children.isEmpty()) {
            if (clipChildren)
                painter_->setWorldTransform(transform);
            // childItems() is in stacking order, with the children stacked behind their parent
            // first, so looking at the first one shows whether there are any.
            behind = children.first()->flags() & QGraphicsItem::ItemStacksBehindParent;
            if (behind) {
                if (clipChildren) {
                    setClip(item, transform);
                    setChildClip = false;
                }
                for (; i < children.size(); ++i) {
                    QGraphicsItem* child = children.at(i);
                    if (!(child->flags() & QGraphicsItem::ItemStacksBehindParent))
                        break;
                    // Under a transparent item only a child that ignores its opacity can be
                    // visible, so the others are skipped without descending.
                    if (child == skip || (transparent && !(child->flags() & QGraphicsItem::ItemIgnoresParentOpacity)))
                        continue;
                    paintTree(child, opacity);
                }
            }
        }
        // The short path is for simplified top-level items that need no clip of their own and none
        // for children. Such a clip needs save() and restore(), which this path does without.
        if (drawItem && simplifiedTop && (children.isEmpty() || !clipChildren)
            && !(item->flags() & QGraphicsItem::ItemClipsToShape)) {
            // No save and restore of the painter's whole state around the item: it sets back what
            // it changes, but for the hints, transform and opacity, set here and by settle().
            initStyleOption(item, transform);
            auto* top = static_cast<TLTopLevelGraphicsItem*>(item);
            // Drawing straight into the image is left out while the painter has a clip, such as
            // one set by an item further up the tree; the item then paints through the painter as
            // usual.
            if (worldToDevice_ && !painter_->hasClipping()) {
                // The painter's transform and opacity are set by whatever part needs them.
                if (top->paintFarOutIntoFrame(painter_, &option_, widget_, transform, *worldToDevice_, opacity))
                    unsettled_ = true;
            } else {
                painter_->setWorldTransform(transform);
                painter_->setOpacity(opacity);
                paintItem(item);
                unsettled_ = true;
            }
            // The item is dealt with, so the general path below must not paint it a second time.
            drawItem = false;
        }
        if (drawItem) {
            settle();
            initStyleOption(item, transform);
            const bool clipsToShape = item->flags() & QGraphicsItem::ItemClipsToShape;
            // When the item has a clip just for itself, the state saved by setClip() also serves
            // as the save around the painting, and no second one is pushed. The single restore()
            // after paintItem() then matches in either case.
            bool restoreClip = false;
            if (children.isEmpty() || !clipChildren) {
                painter_->setWorldTransform(transform);
                if ((restoreClip = clipsToShape))
                    setClip(item, transform);
            } else if (behind) {
                if (clipsToShape) {
                    // The children behind left their own transform on the painter. Their clip
                    // stays open, because it is the item's shape, which the item is to be clipped
                    // to as well.
                    painter_->setWorldTransform(transform);
                } else {
                    // The clip was opened for the children behind, but this item may draw beyond
                    // its shape. The clip is closed for the item and marked to be set again for
                    // the children in front.
                    painter_->restore();
                    setChildClip = true;
                }
            } else if (clipsToShape) {
                // One clip serves both the item and the children in front, so it is set before the
                // item and not again for the children.
                setClip(item, transform);
                setChildClip = false;
            }
            if (!restoreClip)
                painter_->save();
            painter_->setOpacity(opacity);
            paintItem(item);
            painter_->restore();
        }
        if (!children.isEmpty()) {
            if (setChildClip)
                setClip(item, transform);
            for (; i < children.size(); ++i) {
                QGraphicsItem* child = children.at(i);
                if (child == skip || (transparent && !(child->flags() & QGraphicsItem::ItemIgnoresParentOpacity)))
                    continue;
                paintTree(child, opacity);
            }
            if (clipChildren)
                painter_->restore();
        }
    }

    QPainter* painter_;
    const QTransform view_;
    // A reference to the paint event's region, not a copy.
    const QRegion& exposed_;
    QWidget* widget_;
    const int adjust_;
    QStyleOptionGraphicsItem option_;
    const QPainter::RenderHints hints_;
    // Set after a simplified item was painted without a saved state. Anything drawn by other means
    // calls settle() first, or it would inherit that item's opacity and hints.
    bool unsettled_ = false;
    // Empty unless the frame is drawn straight into the painter's image, and thus also the switch
    // between the two ways of painting a simplified item.
    std::optional<QTransform> worldToDevice_;
};

} // namespace

// The scene may be null, and the delegate is then null as well; the methods here check for both.
// The delegate is taken once, at construction.
TLGraphicsView::TLGraphicsView(TLGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent),
      zoomRect_(kNullZoomRect),
      delegate_(scene ? scene->delegate() : nullptr),
      quickActions_(new TLQuickActionsRenderer(*this))
{
    setObjectName(QStringLiteral("ZYVMainView"));
    horizontalScrollBar()->setObjectName(QStringLiteral("ZYVMainView_HorizontalScroll"));
    verticalScrollBar()->setObjectName(QStringLiteral("ZYVMainView_VerticalScroll"));
    setDragMode(RubberBandDrag, true);
    setAcceptDrops(false);
    // The quick actions follow the mouse over an empty canvas too (where no item asks for hover).
    viewport()->setMouseTracking(true);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Only what changed is painted again: a node dragged over a canvas of thousands repaints its
    // old and new places and its links, not the whole view.
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    if (scene)
        connect(scene, &QGraphicsScene::sceneRectChanged, this, &TLGraphicsView::sceneRectChanged);
    if (auto* notifier = ui::core::SettingsManager::instance()->notifier())
        connect(notifier, &ui::core::SettingsNotifier::settingChanged, this, &TLGraphicsView::settingChanged);
    // Both scroll bars and paintEvent() report to the same method, which drops repeats, so a
    // diagonal scroll costs no more than the changes it really makes.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TLGraphicsView::notifyVisibleSceneChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TLGraphicsView::notifyVisibleSceneChanged);
    connect(quickActions_, &TLQuickActionsRenderer::actionTriggered, this, &TLGraphicsView::actionTriggered);
}

void TLGraphicsView::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    quickActions_->setReadOnly(readOnly);
    viewport()->update();
}

// A lasting mode other than the rubber band locks itself in, and temporary requests are then
// ignored. After setDragMode(ZoomInDrag, false), the temporary return to the rubber band at each
// release does nothing and zooming goes on; a non-temporary call or a context menu click ends it.
// After a temporary ZoomInDrag, the next release ends the mode.
void TLGraphicsView::setDragMode(DragMode mode, bool temporary)
{
    if (temporary && dragModeLocked_)
        return;
    // Has to happen while dragMode_ still holds the old mode, since that tells whether a zoom
    // cursor is set.
    if (viewIsZoomMode(dragMode_))
        viewport()->unsetCursor();
    dragMode_ = mode;
    dragModeLocked_ = mode != RubberBandDrag && !temporary;
    // Items take part in mouse input only in rubber-band mode; while panning or zooming, a press
    // must not select or move them.
    setInteractive(mode == RubberBandDrag);
    if (viewIsZoomMode(mode)) {
        // Qt's view knows no zoom modes, so it is told to do nothing and the mouse handlers here
        // draw the rectangle.
        QGraphicsView::setDragMode(QGraphicsView::NoDrag);
        viewport()->setCursor(QZYVResourceManager::getCursor(mode == ZoomInDrag ? 0 : 1));
    } else {
        clearZoomRect();
        // The cast needs the modes other than zooming to have the same numeric values as Qt's.
        QGraphicsView::setDragMode(QGraphicsView::DragMode(mode));
    }
}

QRectF TLGraphicsView::getViewport() const
{
    return mapToScene(viewport()->geometry()).boundingRect();
}

// The horizontal scale as a percentage of the default zoom scale: with a default of 1.25, a scale
// of 0.625 is level 50.
int TLGraphicsView::currentZoomLevel() const
{
    // Truncated, but not below the level the transform was made for: 29 % is a scale of 0.29, which
    // times 100 is a hair under 29 in floating point.
    return int(transform().m11() * 100 / QZYVThemeSettings::instance()->defaultZoomScale() + 1e-9);
}

QPointF TLGraphicsView::mapToDocument(const QPointF& scenePoint) const
{
    // Goes through whole view pixels, so the result is that of the nearest pixel and not of the
    // exact scene point.
    return mapToDocument(mapFromScene(scenePoint));
}

QPointF TLGraphicsView::mapToDocument(const QPoint& viewPoint) const
{
    const QPointF scenePoint = mapToScene(viewPoint);
    // Without a delegate the y axis is just turned over: scene (10, 20) becomes (10, -20).
    return delegate_ ? delegate_->mapToDoc(scenePoint) : QPointF(scenePoint.x(), -scenePoint.y());
}

// Selected items that are not a TLGraphicsItem have no id and are left out, so an empty list does
// not prove that the scene's selection is empty.
QList<unsigned long long> TLGraphicsView::selectedIds() const
{
    QList<unsigned long long> ids;
    if (!scene())
        return ids;
    for (QGraphicsItem* item : scene()->selectedItems())
        if (auto* g = qobject_cast<TLGraphicsItem*>(item->toGraphicsObject()))
            ids.append(g->id());
    return ids;
}

void TLGraphicsView::clearZoomRect()
{
    // The repaint is asked for before the rectangle is forgotten, with two pixels to spare for the
    // band's frame.
    if (zoomRect_.isValid())
        viewport()->update(zoomRect_.adjusted(-2, -2, 2, 2));
    zoomRect_ = kNullZoomRect;
}

// Qt's hand drag answers to the left button alone, so the middle button is passed through the
// handlers again as a left one. The button state is made to match: a press adds the left button, a
// release takes the middle one away. The copy's accepted flag is carried back, as the caller
// returns straight after.
void TLGraphicsView::replayAsLeftButton(QMouseEvent* event, bool press)
{
    const QPointF pos(std::round(event->position().x()), std::round(event->position().y()));
    QMouseEvent left(event->type(), pos, event->globalPosition(), Qt::LeftButton,
                     press ? (event->buttons() | Qt::LeftButton) : (event->buttons() & ~Qt::MiddleButton),
                     event->modifiers());
    if (press)
        mousePressEvent(&left);
    else
        mouseReleaseEvent(&left);
    event->setAccepted(left.isAccepted());
}

void TLGraphicsView::mousePressEvent(QMouseEvent* event)
{
    // What the gesture selects or clears is announced once, however many items it touches.
    const TLSelectionChange selectionChange(delegate_);
    // Taken here and not passed on, so a right press reaches no item and leaves the selection as
    // it is for the context menu.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        setDragMode(ScrollHandDrag, true);
        replayAsLeftButton(event, true);
        return;
    }
    // The accepted flag is how each stage tells the next that it took the event, so it is cleared
    // before each one is asked.
    event->setAccepted(false);
    quickActions_->updateMousePressState(event);
    if (event->isAccepted())
        return;
    pressed_ = true;
    // Has to be read before Qt handles the press, which may clear or change the selection. Ids are
    // kept instead of pointers and are looked up again at each use, where one that no longer leads
    // to an item is skipped.
    pressSelection_ = selectedIds();
    event->setAccepted(false);
    QGraphicsView::mousePressEvent(event);
    // Can only be known after Qt has delivered the press, because that is when the item under the
    // mouse becomes the grabber.
    pressOnButton_ = event->button() == Qt::LeftButton && buttonHasTheMouse();
    modifyingSelection_ = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // With Shift or Ctrl held the gesture adds to or toggles the old selection, so whatever the
    // press deselected is selected again.
    if (modifyingSelection_ && delegate_)
        for (unsigned long long id : std::as_const(pressSelection_))
            if (TLGraphicsItem* item = delegate_->selectableGraphicsItemFromID(id))
                item->setSelected(true);
    // Neither an item nor Qt's own dragging took the press, as in a zoom mode, so it becomes the
    // origin of a zoom rectangle. Accepting it keeps it from going on to the parent widget.
    if (!event->isAccepted() && event->button() == Qt::LeftButton) {
        event->accept();
        zoomOrigin_ = event->position().toPoint();
        clearZoomRect();
    }
}

void TLGraphicsView::updateResizeCursor(const QPointF& scenePoint)
{
    auto* s = qobject_cast<TLGraphicsScene*>(scene());
    if (!s)
        return;
    // Grips stand outside their node's container, by less than this.
    constexpr double kReach = 32;
    // A square of 64 by 64 scene units around the point, so that a node is found even when the
    // mouse is over a grip outside its container.
    const QRectF near(scenePoint - QPointF(kReach, kReach), QSizeF(2 * kReach, 2 * kReach));
    for (QGraphicsItem* item : s->topLevelItemsNear(near)) {
        if (item->type() != TLTopLevelGraphicsItem::Type)
            continue;
        TLResizeItem* grips = static_cast<TLTopLevelGraphicsItem*>(item)->resizeItem();
        if (grips && grips->isVisible())
            grips->updateCursor(grips->mapFromScene(scenePoint));
    }
}

void TLGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    const TLSelectionChange selectionChange(delegate_);
    event->setAccepted(false);
    // Outside rubber-band mode interaction is off, and Qt would not hand the move to the scene. It
    // is switched on for this one call and then put back as it was.
    const bool interactive = isInteractive();
    setInteractive(true);
    QGraphicsView::mouseMoveEvent(event);
    setInteractive(interactive);
    if (!pressed_)
        quickActions_->updateMouseHoverState(event);

    // No button is held, so a gesture whose release never arrived here is over: its state is
    // dropped and a temporary mode ends. A locked mode stays.
    if (event->buttons() == Qt::NoButton) {
        pressed_ = false;
        zoomRect_ = kNullZoomRect;
        setDragMode(RubberBandDrag, true);
        updateResizeCursor(mapToScene(event->position().toPoint()));
        return;
    }
    const bool alt = event->modifiers() & Qt::AltModifier;
    // Alt swaps the two ways of selecting. With the classic setting a plain drag selects what lies
    // wholly in the band and Alt what it touches; without it, the other way round.
    const bool contained = TLSettingsMgr::getUseClassicCanvasSelection() ? !alt : alt;
    const Qt::ItemSelectionMode mode = contained ? Qt::ContainsItemShape : Qt::IntersectsItemShape;
    setRubberBandSelectionMode(mode);

    const QPoint pos = event->position().toPoint();
    // Scrolls towards a mouse held outside the viewport. This comes before the test for a grabber,
    // so it also works while an item is dragged past the edge.
    if (!viewport()->rect().contains(pos) && dragMode_ == RubberBandDrag) {
        const int vw = verticalScrollBar()->width();
        const int hh = horizontalScrollBar()->height();
        // Full speed lasts for a scroll bar's breadth beyond each edge. In a viewport 800 wide
        // with a bar of 16 the bound is 815, and a mouse at 915 counts as about 825.
        const QPoint limited(viewSoftLimit(pos.x(), -vw, viewport()->width() + vw - 1),
                             viewSoftLimit(pos.y(), -hh, viewport()->height() + hh - 1));
        ensureVisible(QRectF(mapToScene(limited), QSizeF(-1, -1)), 0, 0);
    }
    if (scene() && scene()->mouseGrabberItem())
        return; // an item is being dragged
    if ((modifyingSelection_ || dragMode_ == RubberBandDrag) && scene() && !rubberBandRect().isNull()) {
        const QRectF band = mapToScene(rubberBandRect()).boundingRect();
        QList<QGraphicsItem*> inBand = scene()->items(band, mode, Qt::DescendingOrder, transform());
        // Applies only when touching is enough: a band that must contain an item cannot lie inside
        // it.
        if (mode == Qt::IntersectsItemShape) {
            // A band inside a container selects what is inside, not the container.
            inBand.removeIf([&band](QGraphicsItem* item) {
                auto* g = qobject_cast<TLGraphicsItem*>(item->toGraphicsObject());
                const TLObjProps* info = g ? g->objectInfo() : nullptr;
                const unsigned type = info ? unsigned(info->objectType()) : 0;
                return type >= 1 && type <= 3 && !band.contains(item->sceneBoundingRect())
                    && item->sceneBoundingRect().contains(band);
            });
        }
        const QSet<QGraphicsItem*> inside(inBand.cbegin(), inBand.cend());
        // Qt's rubber band has already selected what it found; this pass only deselects, taking
        // away what is no longer in the band and the containers removed above.
        for (QGraphicsItem* item : scene()->selectedItems())
            item->setSelected(inside.contains(item));
        // What was selected before the press is toggled by the band. With A and B selected and a
        // band over B and C, A is selected again, B is deselected and C stays as the band left it.
        if (modifyingSelection_ && delegate_)
            for (unsigned long long id : std::as_const(pressSelection_))
                if (TLGraphicsItem* item = delegate_->selectableGraphicsItemFromID(id))
                    item->setSelected(!inside.contains(item));
    }
    if (viewIsZoomMode(dragMode_) && pressed_ && !event->isAccepted()) {
        // The old rectangle is dropped on each move, so dragging back to within the click distance
        // leaves none and the release counts as a click again.
        clearZoomRect();
        const QPoint d = pos - zoomOrigin_;
        if (std::abs(d.x()) + std::abs(d.y()) > kZoomClickDistance) {
            event->accept();
            // Works for a drag in any direction, and the added 1 takes in both end pixels. From
            // (10, 10) to (25, 20) the distance is 25, above 19, and the rectangle starts at (10,
            // 10) and measures 16 by 11.
            zoomRect_ = QRect(QPoint(std::min(pos.x(), zoomOrigin_.x()), std::min(pos.y(), zoomOrigin_.y())),
                              QSize(std::abs(d.x()) + 1, std::abs(d.y()) + 1));
            viewport()->update(zoomRect_.adjusted(-2, -2, 2, 2));
        }
    }
}

void TLGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    const TLSelectionChange selectionChange(delegate_);
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        // Asks for the hand drag again in case the mode changed since the press; the replayed left
        // release then ends it.
        setDragMode(ScrollHandDrag, true);
        replayAsLeftButton(event, false);
        return;
    }
    event->setAccepted(false);
    quickActions_->updateMouseReleaseState(event);
    if (event->isAccepted())
        return;
    pressed_ = false;
    // Read before Qt handles the release, so selection changes made by items in their own release
    // handling are not part of this comparison.
    const QList<unsigned long long> after = selectedIds();
    // A gesture that cleared the selection, or selected from none, changed every item on the other side:
    // no sets of the thousands that a press after Select All deselects.
    QList<unsigned long long> changed;
    if (after.isEmpty() || pressSelection_.isEmpty()) {
        changed = after.isEmpty() ? pressSelection_ : after;
    } else {
        const QSet<unsigned long long> beforeSet(pressSelection_.cbegin(), pressSelection_.cend());
        const QSet<unsigned long long> afterSet(after.cbegin(), after.cend());
        // The ids on one side only: {1, 2} before and {2, 3} after give {1, 3}.
        const QSet<unsigned long long> both = (afterSet - beforeSet) | (beforeSet - afterSet);
        changed = QList<unsigned long long>(both.cbegin(), both.cend());
    }
    if (delegate_)
        for (unsigned long long id : changed)
            if (TLGraphicsItem* item = delegate_->selectableGraphicsItemFromID(id))
                item->onSelectionDone();
    // A click on a button that left the selection as it was is the button's alone: the data preview,
    // which follows a click on the selection again, does not follow it (a click on a shown cache's
    // button keeps that cache shown).
    if (!changed.isEmpty())
        Q_EMIT selectionDone();
    else if (!pressOnButton_)
        Q_EMIT nonDistinctSelection();
    pressOnButton_ = false;
    pressSelection_.clear();

    event->setAccepted(false);
    QGraphicsView::mouseReleaseEvent(event);

    // Copied first, because the next calls clear the rectangle and may change the mode that the
    // zooming below needs.
    const QRect rect = zoomRect_;
    const DragMode mode = dragMode_;
    zoomOrigin_ = QPoint();
    clearZoomRect();
    setDragMode(RubberBandDrag, true);
    if (!viewIsZoomMode(mode) || event->isAccepted())
        return;
    event->accept();
    // No rectangle means the press and release were close together: a click, which asks for one
    // step of 10 in or out and leaves the zooming to the receiver of the signal.
    if (!rect.isValid()) {
        Q_EMIT incrementalZoom(mode == ZoomInDrag ? 10 : -10);
        return;
    }
    const QRectF target = mapToScene(rect).boundingRect();
    if (mode == ZoomInDrag) {
        fitInView(target, Qt::KeepAspectRatio);
    } else {
        const QRectF visible = getViewport();
        // Zooming out shrinks the present view into the dragged rectangle. With (0, 0, 1000, 800)
        // visible and a target of (400, 300, 200, 200), k is max(5, 4) = 5 and the new view is
        // (-2000, -1500, 5000, 4000). The old view's corner then lies 2000 / 5000 = 0.4 of the way
        // across, just where the target's corner was.
        const double k = std::max(visible.width() / target.width(), visible.height() / target.height());
        fitInView(QRectF((k + 1) * visible.topLeft() - k * target.topLeft(), k * visible.size()), Qt::KeepAspectRatio);
    }
    Q_EMIT zoomChanged();
}

// The grabber is the item that took the press. A null grabber makes the cast null too, so the
// answer is then false.
bool TLGraphicsView::buttonHasTheMouse() const
{
    return scene() && dynamic_cast<TLAbstractCanvasButton*>(scene()->mouseGrabberItem()) != nullptr;
}

void TLGraphicsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QGraphicsView::mouseDoubleClickEvent(event);
    // The second press of a double click on a button is the button's too (see mouseReleaseEvent).
    pressOnButton_ = event->button() == Qt::LeftButton && buttonHasTheMouse();
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        Q_EMIT changeZoom(100, true);
    }
}

void TLGraphicsView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
        // A usual wheel notch reports 120, which gives a step of 10, the same as a click in a zoom
        // mode.
        Q_EMIT incrementalZoom(event->angleDelta().y() / 12);
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void TLGraphicsView::keyPressEvent(QKeyEvent* event)
{
    if (scene() && isInteractive()) {
        event->setAccepted(false);
        // The scene is asked first, so a focused item, such as a text being edited, can take the
        // arrow keys before they are used to navigate.
        QCoreApplication::sendEvent(scene(), event);
        if (event->isAccepted())
            return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        cursorKeyNavigate(event);
        event->accept();
        return;
    default: break;
    }
    // Skips QGraphicsView's handler on purpose: it would send the event to the scene a second
    // time.
    QAbstractScrollArea::keyPressEvent(event);
}

void TLGraphicsView::focusOutEvent(QFocusEvent* event)
{
    // The focus item is noted before the base class runs, because the scene clears its focus when
    // the view loses it. The id is kept instead of a pointer, as the item may be deleted
    // meanwhile.
    QGraphicsItem* focus = scene() ? scene()->focusItem() : nullptr;
    if (auto* g = focus ? qobject_cast<TLGraphicsItem*>(focus->toGraphicsObject()) : nullptr)
        focusItemIdOnFocusOut_ = g->id();
    QGraphicsView::focusOutEvent(event);
    setDragMode(RubberBandDrag, true);
}

void TLGraphicsView::focusInEvent(QFocusEvent* event)
{
    QGraphicsView::focusInEvent(event);
    // The focus is given back only if the scene did not restore it by itself. An id of 0 means
    // there was nothing to restore.
    if (focusItemIdOnFocusOut_ && scene() && !scene()->focusItem() && delegate_)
        if (TLGraphicsItem* item = delegate_->selectableGraphicsItemFromID(focusItemIdOnFocusOut_))
            item->setFocus(event->reason());
    focusItemIdOnFocusOut_ = 0;
}

// Turns the scene's changed areas into one exact region of the viewport, after leaving out those
// the scene reports as replaced. Other update modes and long lists are left to Qt.
void TLGraphicsView::updateScene(const QList<QRectF>& rects)
{
    auto* s = qobject_cast<TLGraphicsScene*>(scene());
    const ViewportUpdateMode mode = viewportUpdateMode();
    if (!s || (mode != SmartViewportUpdate && mode != MinimalViewportUpdate)) {
        QGraphicsView::updateScene(rects);
        return;
    }
    QList<QRectF> kept;
    kept.reserve(rects.size());
    for (const QRectF& rect : rects)
        if (!s->isReplacedArea(rect))
            kept.append(rect);
    if (kept.size() > kExactAreas) {
        QGraphicsView::updateScene(kept);
        return;
    }
    // What Qt's direct route left for this view (items that ignore transformations), then the areas.
    QGraphicsView::updateScene({});
    const QTransform transform = viewportTransform();
    const QRect shown = viewport()->rect();
    const int adjust = (optimizationFlags() & DontAdjustForAntialiasing) ? 1 : 2;
    QRegion region;
    for (const QRectF& rect : std::as_const(kept)) {
        // Rounded outwards and widened like the painted item rectangles, so that no antialiased
        // edge is left behind, then cut to the viewport; an area scrolled out of sight becomes
        // empty and is skipped.
        const QRect area = transform.mapRect(rect).toAlignedRect().adjusted(-adjust, -adjust, adjust, adjust) & shown;
        if (!area.isEmpty())
            region += area;
    }
    if (!region.isEmpty())
        viewport()->update(region);
}

// The order matters: the scene brings its connection style and detail up to date for the area
// about to be shown, and only then is anything painted. The style hold covers both ways of
// painting the frame.
void TLGraphicsView::paintEvent(QPaintEvent* event)
{
    notifyVisibleSceneChanged();
    if (auto* s = qobject_cast<TLGraphicsScene*>(scene())) {
        s->forgetReplacedAreas();
        s->followConnectionStyle();
        s->updateDetailForViews();
        s->makeDetailIn(mapToScene(event->rect().adjusted(-1, -1, 1, 1)).boundingRect());
    }
    {
        const TLLinkComponentGraphicsItem::ConnectionStyleHold style;
        if (!paintIndexed(event))
            QGraphicsView::paintEvent(event);
    }
    recordFirstPaint();
    Q_EMIT painted();
    // Drawn over the finished frame with a painter of its own, which works because the frame's
    // painter has ended by now and a widget can have only one at a time.
    if (!zoomRect_.isValid())
        return;
    QPainter painter(viewport());
    drawRubberBandRect(painter, zoomRect_);
}

// The first frame of a canvas showing anything is told once a process (event "canvas_painted" of the span
// "application", with the number of items drawn from): the open-to-paint benchmark of the whole program
// waits for it.
void TLGraphicsView::recordFirstPaint()
{
    // Shared by all views of the process. While the canvas is empty nothing is recorded, so the
    // first frame with items is the one that counts.
    static bool recorded = false;
    if (recorded || !scene())
        return;
    const qsizetype items = scene()->items().size();
    if (items == 0)
        return;
    recorded = true;
    getTracer()
        ->startSpan(QStringLiteral("application"))
        ->addEvent(QStringLiteral("canvas_painted"), {{QStringLiteral("items"), qint64(items)}});
}

void TLGraphicsView::drawRubberBandRect(QPainter& painter, const QRect& rect)
{
    QStyleOptionRubberBand option;
    // initFrom() fills in the whole option from the viewport, the rectangle included, so the
    // band's own values have to follow it.
    option.initFrom(viewport());
    option.rect = rect;
    option.shape = QRubberBand::Rectangle;
    QStyleHintReturnMask mask;
    // A style may give the band a shape other than the full rectangle. The clip set for it stays
    // on the painter, so the band should be the last thing drawn with it.
    if (viewport()->style()->styleHint(QStyle::SH_RubberBand_Mask, &option, viewport(), &mask))
        painter.setClipRegion(mask.region, Qt::IntersectClip);
    viewport()->style()->drawControl(QStyle::CE_RubberBand, &option, &painter, viewport());
}

// Returns false before any painter is opened, so the caller can still have Qt paint the whole
// frame.
bool TLGraphicsView::paintIndexed(QPaintEvent* event)
{
    auto* s = qobject_cast<TLGraphicsScene*>(scene());
    // Declined where Qt's frame does more than this one: a cached background, or a minimum render
    // size, which the item walk does not look at.
    if (!s || !(s->isSimplified() ? indexedFarOut_ : indexedUpClose_) || (cacheMode() & CacheBackground)
        || s->minimumRenderSize() > 0.0)
        return false;
    // What Qt's own frame does, with the items the scene finds in the painted area instead of all.
    const QRegion& exposed = event->region();
    const QRectF exposedScene = mapToScene(exposed.boundingRect()).boundingRect();
    const bool dontAdjust = optimizationFlags() & DontAdjustForAntialiasing;
    const int rectAdjust = dontAdjust ? 1 : 2;
    // Qt widens each item's painted rectangle by rectAdjust pixels (plus one for rounding): items
    // that close to the painted area are looked at too.
    const QTransform viewTransform = viewportTransform();
    // The smaller of the two axis scales gives the larger, and so sufficient, slack in scene
    // units: at a scale of 0.5 with an adjustment of 2 it is 3 / 0.5 = 6. A scale of zero gives
    // none, which avoids dividing by it.
    const double scale = std::min(std::hypot(viewTransform.m11(), viewTransform.m12()),
                                  std::hypot(viewTransform.m21(), viewTransform.m22()));
    const double slack = scale > 0 ? (rectAdjust + 1) / scale : 0;
    QList<QGraphicsItem*> items;
    if (!s->topLevelItemsToPaint(exposedScene.adjusted(-slack, -slack, slack, slack), &items))
        return false;
    QPainter painter(viewport());
    const QRect band = rubberBandRect();
    // The band is drawn last with the painter as it was before the items, so its state is kept
    // from here.
    if (!band.isEmpty())
        painter.save();
    {
        // The far-out links draw their one-pixel lines straight into the image the painter paints
        // on (the window's backing store, or the image of a grab), within the painted area.
        std::optional<TLRasterLine::FrameScope> raster;
        QRect clip;
        if (QImage* target = s->isSimplified() ? farOutRasterTarget(painter, &clip) : nullptr)
            raster.emplace(target, clip);
        paintSceneItems(painter, exposed, isTransformed() ? viewTransform : QTransform(), exposedScene, items,
                         rectAdjust);
    }
    if (!band.isEmpty()) {
        painter.restore();
        drawRubberBandRect(painter, band);
    }
    return true;
}

// Paints background, items and foreground in that order on a painter whose state is set up here.
// The item walk starts from the view's hints and transform, which is why both are set before it is
// made.
void TLGraphicsView::paintSceneItems(QPainter& painter, const QRegion& exposed, const QTransform& view,
                                      const QRectF& exposedScene, const QList<QGraphicsItem*>& items, int rectAdjust)
{
    // Far out, drawn straight into the image: with no world transform yet, the painter's device
    // transform is the rest of the way to device pixels, which it puts after every world transform.
    std::optional<QTransform> worldToDevice;
    // Has to be read before the view's transform is set below, since deviceTransform() would
    // include it from then on.
    if (TLRasterLine::paintsFrame(&painter) && painter.worldTransform().isIdentity())
        worldToDevice = painter.deviceTransform();
    const bool saveState = !(optimizationFlags() & DontSavePainterState);
    // Clears whatever hints the painter came with, so that exactly the view's own are in force.
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(renderHints(), true);
    if (!view.isIdentity())
        painter.setWorldTransform(view);
    const QTransform painterView = painter.worldTransform();
    if (saveState)
        painter.save();
    drawBackground(&painter, exposedScene);
    if (saveState)
        painter.restore();
    ItemTreePainter far(&painter, painterView, exposed, viewport(), rectAdjust);
    if (worldToDevice)
        far.setFrameDeviceTransform(*worldToDevice);
    for (QGraphicsItem* item : items)
        far.paintTree(item, 1.0);
    // The last item may have left its opacity and hints on the painter, and the foreground must
    // not inherit them.
    far.settle();
    if (!saveState)
        painter.setOpacity(1.0);
    painter.setWorldTransform(painterView);
    drawForeground(&painter, exposedScene);
}

// Returns null when the image cannot be drawn into directly, and the links are then drawn through
// the painter. The clip is written only when an image is returned.
QImage* TLGraphicsView::farOutRasterTarget(QPainter& painter, QRect* clip) const
{
    // A raster image (the backing store's, or a grab's), painted within one rectangle of it.
    QPaintEngine* engine = painter.paintEngine();
    if (!farOutRaster_ || !engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QRegion system = engine->systemClip();
    // The direct drawing is limited by a single rectangle, so a system clip of several would let
    // it paint outside the exposed parts. An empty system clip means no limit, and the whole image
    // is used.
    if (system.rectCount() > 1)
        return nullptr;
    *clip = system.isEmpty() ? image->rect() : system.boundingRect() & image->rect();
    return image;
}

void TLGraphicsView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key asks for the menu of the selection, which the canvas finds: no item under a
    // keyboard position (the view's corner) is asked.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    if (dragMode_ == RubberBandDrag) {
        event->setAccepted(false);
        quickActions_->handleContextMenuState(event);
        if (!event->isAccepted())
            QGraphicsView::contextMenuEvent(event);
        return;
    }
    // In any other mode the click asks for no menu but leaves the mode. The fields are set
    // directly, which ends a locked mode as well.
    if (viewIsZoomMode(dragMode_))
        viewport()->unsetCursor();
    dragMode_ = RubberBandDrag;
    dragModeLocked_ = false;
    setInteractive(true);
    clearZoomRect();
    QGraphicsView::setDragMode(QGraphicsView::RubberBandDrag);
    event->accept();
}

void TLGraphicsView::showEvent(QShowEvent* event)
{
    quickActions_->handleShowEventState(event);
    QGraphicsView::showEvent(event);
}

void TLGraphicsView::drawForeground(QPainter* painter, const QRectF& rect)
{
    // Drawn before the base class's foreground, so that anything the scene draws there lies on
    // top. Both Qt's frame and the indexed one come through here.
    quickActions_->render(painter);
    QGraphicsView::drawForeground(painter, rect);
}

void TLGraphicsView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    // The viewport moved its pixels along, the overlay's too: it is painted again where it stands and
    // where the scroll took its picture.
    const QRect corner = quickActionsArea();
    // For a scroll of dy = -30 the old picture of the overlay ends up 30 pixels higher, while the
    // overlay itself belongs where it was, so both places are repainted.
    viewport()->update(corner);
    viewport()->update(corner.translated(dx, dy));
}

// In viewport pixels: a strip 264 high at the bottom left, at least 80 wide and wider if a label
// reaches further, with 8 pixels to spare. An overlay drawn beyond it would leave traces after
// scrolling.
QRect TLGraphicsView::quickActionsArea() const
{
    // The toolbar's panel reaches highest, its labels farthest to the right (grown on hover).
    const int h = viewport()->height();
    int right = 80;
    // Relies on the types from AddSource to AddTransformer having consecutive values, each with an
    // element in the toolbar.
    for (int type = AddSource; type <= AddTransformer; ++type) {
        const TLQuickActionsToolbarElementRenderer* element =
            quickActions_->toolbar()->element(TLQuickActionsToolbarElementType(type));
        right = std::max(right, int(std::ceil(element->label()->fixedBoundingRect().right())) + 8);
    }
    return QRect(0, h - 264, right, 264);
}

void TLGraphicsView::updateQuickActions()
{
    viewport()->update(quickActionsArea());
}

void TLGraphicsView::sceneRectChanged(const QRectF& rect)
{
    // The view's rectangle is widened and not shrunk here, so the scroll range does not jump when
    // the scene gets smaller.
    setSceneRect(sceneRect() | rect);
}

void TLGraphicsView::settingChanged(const QString&)
{
    // Whichever setting changed, the whole viewport is painted at once and not at the next pass of
    // the event loop.
    viewport()->repaint();
}

void TLGraphicsView::notifyVisibleSceneChanged()
{
    const QRectF visible = getViewport();
    // Paints that do not move or rescale the view end here, so receivers hear of real changes
    // only. Storing the rectangle before the signal lets a receiver cause another call without an
    // endless loop.
    if (visible != lastVisibleSceneRect_) {
        lastVisibleSceneRect_ = visible;
        Q_EMIT viewportChanged(visible);
    }
}

void TLGraphicsView::updateSelectionPadding(int zoomPercent)
{
    Q_UNUSED(zoomPercent); // the padding is the same at every zoom
    // Nothing to set while every node has it (the list of the selected items alone cost Select All
    // milliseconds).
    if (!scene() || TLNodeComponentGraphicsItem::paddedOtherwise() == 0)
        return;
    // Only nodes have a padding, so links and top-level items with another primary item are passed
    // over.
    for (QGraphicsItem* item : scene()->selectedItems())
        if (item->type() == TLTopLevelGraphicsItem::Type)
            if (auto* node = qobject_cast<TLNodeComponentGraphicsItem*>(
                    static_cast<TLTopLevelGraphicsItem*>(item)->primaryItem()))
                node->setSelectionPadding(TLNodeComponentGraphicsItem::kDefaultSelectionPadding);
}

#include "moc_tlgraphicsview.cpp"
