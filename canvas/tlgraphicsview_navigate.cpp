// Arrow-key navigation of the canvas view: from the focused object along its links, else to the
// nearest object in the key's direction.
#include "canvas/tlgraphicsview.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <limits>

namespace {

// Objects the search may land on: nodes of every kind and links.
constexpr unsigned kNavigateCandidateTypes = 0x37f;
// Nodes whose ports the arrows follow.
constexpr unsigned kNavigateNodesWithPorts = 0x73;
constexpr unsigned kNavigateFeatureLink = 0x100;
// Each ring doubles the square; this many cover any finite scene rectangle from a one-pixel start
// (2^64 pixels), so the search ends even when a rectangle never covers the scene exactly.
constexpr int kNavigateMaxRings = 80;

unsigned navigateTypeOf(const TLGraphicsItem* item)
{
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    return info ? unsigned(info->objectType()) : 0;
}

bool navigateIsNode(unsigned type)
{
    return type != 0 && (type & ~0x7fu) == 0;
}

TLGraphicsItem* navigateAsCanvasItem(QGraphicsItem* item)
{
    return item ? qobject_cast<TLGraphicsItem*>(item->toGraphicsObject()) : nullptr;
}

// The point a candidate is measured from: its centre, for nodes the middle of the edge that faces
// the search.
QPointF navigateAnchor(const QRectF& r, unsigned type, TLGraphicsView::Direction direction)
{
    QPointF anchor = r.center();
    if (!navigateIsNode(type))
        return anchor;
    switch (direction) {
    case TLGraphicsView::Up: anchor.setY(r.bottom()); break;
    case TLGraphicsView::Down: anchor.setY(r.top()); break;
    case TLGraphicsView::Left: anchor.setX(r.right()); break;
    case TLGraphicsView::Right: anchor.setX(r.left()); break;
    default: break;
    }
    return anchor;
}

// The quarter of the square that opens towards the direction (the whole square for all directions).
QPolygonF navigateCone(const QRectF& square, TLGraphicsView::Direction direction)
{
    const int d = int(direction);
    QPolygonF cone;
    if (d & (TLGraphicsView::Up | TLGraphicsView::Right))
        cone << square.topRight();
    if (d & (TLGraphicsView::Down | TLGraphicsView::Right))
        cone << square.bottomRight();
    if (d & (TLGraphicsView::Down | TLGraphicsView::Left))
        cone << square.bottomLeft();
    if (d & (TLGraphicsView::Up | TLGraphicsView::Left))
        cone << square.topLeft();
    if (direction != TLGraphicsView::AllDirections)
        cone << square.center();
    if (!cone.isEmpty())
        cone << cone.first();
    return cone;
}

struct NavigateCandidate
{
    TLGraphicsItem* item;
    QPointF anchor;
    // Qt's stacking order of its top-level item: z value, then the order of entering the scene.
    double z;
    int order;
};

} // namespace

void TLGraphicsView::cursorKeyNavigate(QKeyEvent* event)
{
    auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene());
    if (!canvasScene)
        return;
    Direction direction = AllDirections;
    switch (event->key()) {
    case Qt::Key_Left: direction = Left; break;
    case Qt::Key_Up: direction = Up; break;
    case Qt::Key_Right: direction = Right; break;
    case Qt::Key_Down: direction = Down; break;
    default: break;
    }

    QPointF start;
    TLGraphicsItem* target = nullptr;
    QGraphicsItem* focus = canvasScene->focusItem();
    if (!focus) {
        const QRect g = viewport()->geometry();
        start = mapToScene(QPoint((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2));
        direction = AllDirections;
    } else {
        if (!(focus->flags() & QGraphicsItem::ItemIsSelectable))
            if (TLGraphicsItem* g = navigateAsCanvasItem(focus); g && g->topLevelCanvasItem())
                focus = g->topLevelCanvasItem();
        const QRectF r = focus->sceneBoundingRect();
        start = r.center();
        TLGraphicsItem* focused = navigateAsCanvasItem(focus);
        const unsigned type = navigateTypeOf(focused);
        if (focused && navigateIsNode(type))
            start.setY(direction == Down ? r.top() : r.bottom());

        // Along the graph: a link to the node at its end, a node to the topmost link of that side.
        TLGraphicsItemDelegate* itemDelegate = focused ? focused->delegate() : nullptr;
        if (itemDelegate && (direction == Left || direction == Right)) {
            if (type == kNavigateFeatureLink) {
                const TLObjProps* info = focused->objectInfo();
                const TLObjectID end =
                    info->property(direction == Left ? TLObjProps::FromPortProperty : TLObjProps::ToPortProperty)
                        .toULongLong();
                if (TLGraphicsItem* endItem = itemDelegate->graphicsItemForID(end))
                    target = endItem->topLevelCanvasItem();
            } else if (type & kNavigateNodesWithPorts && navigateIsNode(type) && focused->topLevelCanvasItem()) {
                const int side = direction == Left ? TLObjProps::InputPort : TLObjProps::OutputPort;
                const TLComponentContainerItem* container = focused->topLevelCanvasItem()->container();
                const QList<TLComponentGraphicsItem*> components =
                    container ? container->components() : QList<TLComponentGraphicsItem*>();
                for (TLComponentGraphicsItem* component : components) {
                    auto* port = qobject_cast<TLPortCanvasItem*>(component);
                    const TLObjProps* info = port ? port->objectInfo() : nullptr;
                    if (!info || info->property(TLObjProps::PortTypeProperty).toInt() != side)
                        continue;
                    double topmost = std::numeric_limits<double>::max();
                    for (TLObjectID link : itemDelegate->linksForPort(port->id()))
                        if (TLGraphicsItem* linkItem = itemDelegate->graphicsItemForID(link)) {
                            const QRectF lr = linkItem->sceneBoundingRect();
                            const double centre = lr.y() + lr.height() / 2;
                            if (centre < topmost) {
                                topmost = centre;
                                target = linkItem;
                            }
                        }
                    break;
                }
            }
        }
    }
    if (!target)
        target = nearest(QRectF(start, QSizeF(0, 0)), direction);
    if (!target)
        return;

    if (!(event->modifiers() & Qt::ShiftModifier)) {
        TLCanvas* canvas = target->delegate() ? target->delegate()->canvas() : nullptr;
        if (canvas)
            canvas->scene()->clearSelection();
        else
            canvasScene->clearSelection();
    }
    target->setSelected(true);
    if (TLGraphicsItem* primary = target->primaryItem())
        primary->setFocus(Qt::OtherFocusReason);
    ensureVisible(target, 50, 50);
}

TLGraphicsItem* TLGraphicsView::nearest(const QRectF& rect, Direction direction)
{
    auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene());
    if (!canvasScene)
        return nullptr;
    // Who may be found, measured once: the rings below only test their anchors.
    std::vector<NavigateCandidate> candidates;
    candidates.reserve(std::size_t(canvasScene->topLevelItems().size()));
    for (TLTopLevelGraphicsItem* top : canvasScene->topLevelItems()) {
        // The cheap tests first: a canvas holds tens of thousands of these.
        const unsigned type = unsigned(top->fixedObjectType());
        if (!(type & kNavigateCandidateTypes) || !top->isVisible())
            continue;
        TLGraphicsItem* item = top;
        if (!(top->flags() & QGraphicsItem::ItemIsSelectable)) {
            item = top->primaryItem();
            if (!item || !(item->flags() & QGraphicsItem::ItemIsSelectable) || !item->isVisible())
                continue;
        }
        if (item->isSelected())
            continue;
        candidates.push_back({item, navigateAnchor(item->sceneBoundingRect(), type, direction), top->zValue(),
                              top->insertionIndex()});
    }
    if (candidates.empty())
        return nullptr;

    const QRectF limits = sceneRect();
    QRectF searched = rect;
    for (int ring = 0; ring < kNavigateMaxRings; ++ring) {
        double side = 2 * std::max(searched.width(), searched.height());
        if (side <= 0)
            side = 1;
        if (!std::isfinite(side))
            return nullptr;
        QRectF square(QPointF(0, 0), QSizeF(side, side));
        square.moveCenter(searched.center());
        square = square & limits;
        const QPolygonF area = navigateCone(square, direction).subtracted(QPolygonF(searched));
        if (area.isEmpty())
            return nullptr; // the search has reached the limits of the scene
        const QRectF areaBounds = area.boundingRect();
        const QPointF centre = square.center();
        QPainterPath areaPath;
        areaPath.addPolygon(area);
        const NavigateCandidate* best = nullptr;
        double bestDistance = std::numeric_limits<double>::max();
        for (const NavigateCandidate& c : candidates) {
            if (!areaBounds.contains(c.anchor) || !area.containsPoint(c.anchor, Qt::OddEvenFill))
                continue;
            if (!c.item->collidesWithPath(c.item->mapFromScene(areaPath), Qt::IntersectsItemShape))
                continue;
            const double distance = std::abs(c.anchor.x() - centre.x()) + std::abs(c.anchor.y() - centre.y());
            // Among equals the one lowest in the stacking order.
            if (distance < bestDistance
                || (distance == bestDistance
                    && (c.z < best->z || (c.z == best->z && c.order < best->order)))) {
                bestDistance = distance;
                best = &c;
            }
        }
        if (best)
            return best->item;
        if (square.contains(limits))
            return nullptr; // the whole scene was searched
        searched = square;
    }
    return nullptr;
}
