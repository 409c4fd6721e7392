/*
 * Draws the grips round a node and turns mouse drags on them into new sizes and positions.
 * resize() lays out the grip rectangles from the container's bounds and the size policy; shape(),
 * boundingRect() and getHandleUnderPoint() read them. A press stores the handle in dragged_, moves
 * turn the pointer position into deltas that resizeNode() applies to the grabbed node first and
 * then to the other targets, and the release clears the handle. A double click does not use
 * dragged_ and asks the canvas to fit the target nodes.
 */
#include "canvas/tlresizeitem.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlresizetype.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

TLGUITheme* resizeTheme(const TLTopLevelGraphicsItem* top)
{
    TLGUITheme* theme = top && top->delegate() ? top->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

bool hasHeight(int policy)
{
    return policy & TLResizeItem::kHeightBit;
}

bool hasWidth(int policy)
{
    return policy & TLResizeItem::kWidthBit;
}

// Goes through primaryItem(), so a selected item is mapped to its primary node. The result is null
// for a null item, for one that is not a QGraphicsObject, and for one whose primary item is not a
// node.
TLNodeComponentGraphicsItem* nodeOf(QGraphicsItem* item)
{
    QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
    auto* graphics = qobject_cast<TLGraphicsItem*>(object);
    return graphics ? qobject_cast<TLNodeComponentGraphicsItem*>(graphics->primaryItem()) : nullptr;
}

} // namespace

TLResizeItem::TLResizeItem(TLTopLevelGraphicsItem* topLevel, int policy)
    : QGraphicsObject(topLevel),
      topLevel_(topLevel),
      policy_(policy)
{
    setVisible(hasWidth(policy) || hasHeight(policy));
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setZValue(10);
    setObjectName(QStringLiteral("Resize+") + (topLevel ? topLevel->getZYVId() : QString()));
}

void TLResizeItem::setSizePolicy(int policy)
{
    policy_ = policy;
    setVisible(hasWidth(policy) || hasHeight(policy));
    resize();
}

// Both the component and its top-level item must be editable. A true result also means topLevel_
// is not null, which the callers rely on when they dereference it.
bool TLResizeItem::primaryEditable() const
{
    auto* primary = topLevel_ ? qobject_cast<TLComponentGraphicsItem*>(topLevel_->primaryItem()) : nullptr;
    return primary && primary->isEditable() && topLevel_->isEditable();
}

// When editing is off or there is no container, the old rectangles stay. The strips lie just
// outside the container's bounds; the corner squares start at the strips' outer edge.
void TLResizeItem::resize()
{
    if (!primaryEditable() || !topLevel_->container())
        return;
    // Must precede the rectangle changes: the scene tracks the item by boundingRect(), which is
    // built from them.
    prepareGeometryChange();
    const QRectF r = mapRectFromParent(topLevel_->container()->boundingRect());
    TLGUITheme* theme = resizeTheme(topLevel_);
    const double e = theme->resizeEdgeSize();
    const double k = theme->resizeCornerSize();
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (hasHeight(policy_)) {
        top_ = QRectF(x, y - e, w, e);
        bottom_ = QRectF(x, y + h, w, e);
    }
    if (hasWidth(policy_)) {
        left_ = QRectF(x - e, y, e, h);
        right_ = QRectF(x + w, y, e, h);
    }
    // With bounds at 0, 0 of 100 x 50, an edge of 4 and a corner of 10, the top-left square starts
    // at (-4, -4) and the bottom-right one covers 94 to 104 across and 44 to 54 down.
    if (policy_ == kBoth) {
        topLeft_ = QRectF(x - e, y - e, k, k);
        topRight_ = QRectF(x + w + e - k, y - e, k, k);
        bottomLeft_ = QRectF(x - e, y + h + e - k, k, k);
        bottomRight_ = QRectF(x + w + e - k, y + h + e - k, k, k);
    }
}

QRectF TLResizeItem::grip(int handle) const
{
    switch (handle) {
    case Top: return top_;
    case Bottom: return bottom_;
    case Left: return left_;
    case Right: return right_;
    case Top | Left: return topLeft_;
    case Top | Right: return topRight_;
    case Bottom | Left: return bottomLeft_;
    case Bottom | Right: return bottomRight_;
    default: return QRectF();
    }
}

QRectF TLResizeItem::boundingRect() const
{
    QRectF r;
    if (hasHeight(policy_))
        r = r.united(top_).united(bottom_);
    if (hasWidth(policy_))
        r = r.united(left_).united(right_);
    if (policy_ == kBoth)
        r = r.united(topLeft_).united(topRight_).united(bottomLeft_).united(bottomRight_);
    return r;
}

QPainterPath TLResizeItem::shape() const
{
    QPainterPath path;
    if (policy_ == kBoth) {
        // A frame as wide as the edges, rounded at the corners: only the band is inside.
        const double k = resizeTheme(topLevel_)->resizeCornerSize();
        const QRectF outer(topLeft_.topLeft(), bottomRight_.bottomRight());
        // The path keeps its default odd-even fill, so the second rectangle cuts a hole and clicks
        // inside the frame reach the items below.
        path.addRoundedRect(outer, k, k);
        path.addRoundedRect(QRectF(left_.right(), top_.bottom(), right_.left() - left_.right(), bottom_.top() - top_.bottom()),
                            k, k);
        return path;
    }
    path.setFillRule(Qt::WindingFill);
    if (hasHeight(policy_)) {
        path.addRect(top_);
        path.addRect(bottom_);
    }
    if (hasWidth(policy_)) {
        path.addRect(left_);
        path.addRect(right_);
    }
    return path;
}

void TLResizeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (!(option->state & QStyle::State_MouseOver) && !(topLevel_ && topLevel_->isHovering()))
        return;
    // Far out the node draws itself as a plain shape, without its parts: no grips either.
    if (topLevel_ && topLevel_->isSimplified())
        return;
    painter->fillPath(shape(), QBrush(resizeTheme(topLevel_)->resizeItemColor(), Qt::Dense5Pattern));
}

// Corners are tested before strips because the two overlap. With an edge of 4 and a corner of 10,
// a point 2 to the right of and 2 above the container's top-left corner lies in both the top strip
// and the corner square, and gives Top | Left, which is 5.
int TLResizeItem::getHandleUnderPoint(const QPointF& point) const
{
    if (policy_ == kBoth) {
        for (const int corner : {Top | Left, Top | Right, Bottom | Left, Bottom | Right})
            if (grip(corner).contains(point))
                return corner;
    }
    if (hasHeight(policy_)) {
        if (top_.contains(point))
            return Top;
        if (bottom_.contains(point))
            return Bottom;
    }
    if (hasWidth(policy_)) {
        if (left_.contains(point))
            return Left;
        if (right_.contains(point))
            return Right;
    }
    return NoHandle;
}

// The flags give the direction in which the dragged edge runs, not the one it moves in: a top or
// bottom grip gives Horizontal, a corner gives both.
Qt::Orientations TLResizeItem::draggedHandleOrientations() const
{
    Qt::Orientations orientations;
    if (dragged_ & (Top | Bottom))
        orientations |= Qt::Horizontal;
    if (dragged_ & (Left | Right))
        orientations |= Qt::Vertical;
    return orientations;
}

void TLResizeItem::updateCursor(const QPointF& point)
{
    switch (getHandleUnderPoint(point)) {
    case Top | Left:
    case Bottom | Right: setCursor(Qt::SizeFDiagCursor); break;
    case Top | Right:
    case Bottom | Left: setCursor(Qt::SizeBDiagCursor); break;
    case Top:
    case Bottom: setCursor(Qt::SizeVerCursor); break;
    case Left:
    case Right: setCursor(Qt::SizeHorCursor); break;
    default: break;
    }
}

// The item's own node is included whether or not it is selected, and the set keeps a node once
// even when several selected items lead to it.
QSet<TLNodeComponentGraphicsItem*> TLResizeItem::targetNodes() const
{
    QSet<TLNodeComponentGraphicsItem*> nodes;
    if (TLNodeComponentGraphicsItem* own = nodeOf(topLevel_))
        nodes.insert(own);
    if (QGraphicsScene* s = scene())
        for (QGraphicsItem* item : s->selectedItems())
            if (TLNodeComponentGraphicsItem* node = nodeOf(item))
                nodes.insert(node);
    return nodes;
}

void TLResizeItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The base handler ignores a press on an item that is neither selectable nor movable, so
    // accept() has to follow it; an accepted press is what brings the later move and release
    // events here.
    QGraphicsObject::mousePressEvent(event);
    if (!primaryEditable())
        return;
    event->accept();
    // A drag on a node that is not selected resizes that node alone.
    if (!topLevel_->isSelected()) {
        if (auto* s = qobject_cast<TLGraphicsScene*>(scene()))
            s->clearSelection();
        else if (scene())
            scene()->clearSelection();
    }
    // Fixed for the whole drag: moves keep using this handle even after the pointer has left the
    // grip.
    dragged_ = getHandleUnderPoint(event->pos());
}

void TLResizeItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseMoveEvent(event);
    if (!primaryEditable() || !topLevel_->container())
        return;
    event->accept();
    const QRectF r = topLevel_->container()->sceneBoundingRect();
    QPointF p = event->scenePos();
    QSet<TLTopLevelGraphicsItem*> selected;
    if (QGraphicsScene* s = scene())
        for (QGraphicsItem* item : s->selectedItems())
            if (auto* graphics = qobject_cast<TLGraphicsItem*>(item->toGraphicsObject()))
                if (TLTopLevelGraphicsItem* top = graphics->topLevelCanvasItem())
                    selected.insert(top);
    const QRectF reference(topLevel_->mapRectToScene(topLevel_->boundingRect()).topLeft(), QSizeF(-1, -1));
    topLevel_->snap(p, reference, selected, draggedHandleOrientations());
    // Deltas run from the container's present edge, not from the press point, since earlier moves
    // have already resized it. With the right edge at 300 and p at 320, dx is 20; once the node
    // has grown, the next move measures from 320.
    const double dx = (dragged_ & Left) ? p.x() - r.left() : (dragged_ & Right) ? p.x() - (r.left() + r.width()) : 0;
    const double dy = (dragged_ & Top) ? p.y() - r.top() : (dragged_ & Bottom) ? p.y() - (r.top() + r.height()) : 0;
    TLNodeComponentGraphicsItem* primary = nodeOf(topLevel_);
    // The other targets follow only when the grabbed node took the full delta; when it was refused
    // or clamped they stay as they are for this move. Their own results are not looked at.
    if (!primary || !resizeNode(primary, dx, dy)) {
        topLevel_->clearSnapHighlights();
        return;
    }
    for (TLNodeComponentGraphicsItem* node : targetNodes())
        if (node != primary)
            resizeNode(node, dx, dy);
}

// The deltas are shared, but each node applies them through its own size policy, so a node that
// may change only its height ignores dx.
bool TLResizeItem::resizeNode(TLNodeComponentGraphicsItem* node, double dx, double dy)
{
    const TLObjProps* info = node->objectInfo();
    TLTopLevelGraphicsItem* top = node->topLevelCanvasItem();
    TLComponentContainerItem* container = top ? top->container() : nullptr;
    if (!info || !container)
        return false;
    const int policy = info->property(TLObjProps::SizePolicyProperty).toInt();
    if (policy == 1 || policy == 8)
        return false;
    const QRectF rn = container->sceneBoundingRect();
    // The container's bounds reach past the size it is given (the node's outline and padding): sizes
    // are worked out as bounds, and the container given the size whose bounds they are.
    const QSizeF beyond = rn.size() - container->size();
    const bool horizontal = dragged_ & (Left | Right);
    double x = horizontal ? rn.left() : top->pos().x();
    double y = horizontal ? rn.top() : top->pos().y();
    double w = horizontal ? rn.width() : container->baseWidth();
    double h = rn.height();
    if (hasWidth(policy)) {
        if (dragged_ & Left) {
            x += dx;
            w -= dx;
        } else if (dragged_ & Right) {
            w += dx;
        }
    }
    if (hasHeight(policy)) {
        if (dragged_ & Top) {
            y += dy;
            h -= dy;
        } else if (dragged_ & Bottom) {
            h += dy;
        }
    }
    // A node whose height may not change keeps the height it has (its container's, which the size
    // given below keeps; the node's own bounds are not the container's and would shrink it).
    bool clamped = false;
    const QSizeF minimum = container->minimumSize();
    // With a left edge at 100, a width of 200, a minimum of 80 and a left drag of 150, x is 250
    // and w is 50 here; x then goes back by 30 to 220 and w becomes 80, so the right edge is still
    // at 300.
    if (minimum.width() > w) {
        clamped = true;
        // The right edge stays where it was.
        if (x != rn.left())
            x -= minimum.width() - w;
        w = minimum.width();
    }
    if (minimum.height() > h) {
        clamped = true;
        x = rn.left();
        y = rn.top();
        h = minimum.height();
    }
    // Qt compares points and sizes fuzzily.
    if (QPointF(x, y) != rn.topLeft())
        top->setPos(x, y);
    if (QSizeF(w, h) != rn.size()) {
        container->setSize(QSizeF(w, h) - beyond);
        top->resize();
    }
    if (dragged_ & Left) {
        const QRectF after = container->sceneBoundingRect();
        // The right edge stays: put back wherever the container's own minimum (its name's width, its
        // outline) moved it, to either side.
        const double shift = std::trunc(after.left() + after.width()) - std::trunc(rn.left() + rn.width());
        // Both edges were cut to whole units before the comparison. A right edge that was at 300
        // and is now at 306 gives a shift of 6, so the item moves 6 to the left.
        if (shift != 0) {
            top->setPos(top->pos().x() - shift, top->pos().y());
            clamped = true;
        }
    }
    return !clamped;
}

void TLResizeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseReleaseEvent(event);
    event->accept();
    if (topLevel_)
        topLevel_->clearSnapHighlights();
    dragged_ = NoHandle;
}

void TLResizeItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (!primaryEditable())
        return;
    const int handle = getHandleUnderPoint(event->pos());
    // Nodes are fitted before the containers around them.
    QList<unsigned long long> nodes;
    QList<unsigned long long> containers;
    for (TLNodeComponentGraphicsItem* node : targetNodes()) {
        const TLObjProps* info = node->objectInfo();
        const unsigned type = info ? static_cast<unsigned>(info->objectType()) : 0u;
        (type >= 1 && type <= 3 ? containers : nodes).append(node->id());
    }
    // A QSet has no fixed iteration order; sorting by id makes the order passed to the canvas
    // repeatable.
    std::sort(nodes.begin(), nodes.end());
    std::sort(containers.begin(), containers.end());
    TLCanvas* canvas = topLevel_->delegate() ? topLevel_->delegate()->canvas() : nullptr;
    if (canvas)
        canvas->resizeNodes(nodes + containers, handle & Left, TLResizeAuto);
    event->accept();
}
