#include "canvas/tllinkcomponentgraphicsitem.h"

#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace {

// Cuts the segment to the rectangle (Liang-Barsky); false when nothing of it lies inside.
bool linkClipSegment(const QRectF& rect, QLineF& segment)
{
    double t0 = 0, t1 = 1;
    const double dx = segment.dx(), dy = segment.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {segment.x1() - rect.left(), rect.right() - segment.x1(), segment.y1() - rect.top(),
                         rect.bottom() - segment.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = segment.pointAt(t0), end = segment.pointAt(t1);
    segment = QLineF(start, end);
    return true;
}

} // namespace

TLLinkComponentGraphicsItem::TLLinkComponentGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id,
                                                         TLTopLevelGraphicsItem* topLevel)
    : TLComponentGraphicsItem(delegate, id, topLevel, topLevel)
{ }

QList<QPointF> TLLinkComponentGraphicsItem::visiblePoints() const
{
    const TLObjProps* info = objectInfo();
    TLGraphicsItemDelegate* d = delegate();
    if (!info || !d)
        return {};
    auto* from = qobject_cast<TLPortCanvasItem*>(
        d->graphicsItemForID(info->property(TLObjProps::FromPortProperty).toULongLong()));
    auto* to =
        qobject_cast<TLPortCanvasItem*>(d->graphicsItemForID(info->property(TLObjProps::ToPortProperty).toULongLong()));
    if (!from || !to)
        return {};
    QList<QPointF> points{from->connectionPoint()};
    for (const QPointF& p : info->property(TLObjProps::LinkPointsProperty).value<QList<QPointF>>())
        points.append(d->mapFromDoc(p));
    points.append(to->connectionPoint());
    return points;
}

QRectF TLLinkComponentGraphicsItem::calculatedBoundingRect() const
{
    const QList<QPointF> points = visiblePoints();
    if (points.isEmpty())
        return QRectF(0, 0, 1, 1);
    // The link's top-level item sits at the scene origin, so scene points are local points.
    return QPolygonF(points).boundingRect().adjusted(-3, -3, 3, 3);
}

QPainterPath TLLinkComponentGraphicsItem::shape() const
{
    if (shapeValid_)
        return shapeCache_;
    shapeCache_ = QPainterPath();
    shapeValid_ = true;
    const QList<QPointF> points = visiblePoints();
    if (points.isEmpty())
        return shapeCache_;
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    QPainterPathStroker stroker;
    stroker.setWidth(6);
    shapeCache_ = stroker.createStroke(path);
    return shapeCache_;
}

void TLLinkComponentGraphicsItem::resize()
{
    shapeValid_ = false;
    TLComponentGraphicsItem::resize();
}

void TLLinkComponentGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QList<QPointF> points = visiblePoints();
    if (points.size() < 2)
        return;
    const bool selected = topLevelCanvasItem() && topLevelCanvasItem()->isSelected();
    QPen pen(selected || isHighlighted() ? QColor(47, 111, 209) : QColor(90, 98, 108), selected ? 2.5 : 1.5);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Links run across the whole workspace; stroking them whole for every frame costs far more than
    // the part in view, so each segment is cut to the painted area first.
    const QRectF area =
        painter->worldTransform().inverted().mapRect(QRectF(painter->viewport())).adjusted(-5, -5, 5, 5);
    for (int i = 1; i < points.size(); ++i) {
        QLineF segment(points[i - 1], points[i]);
        if (linkClipSegment(area, segment))
            painter->drawLine(segment);
    }
}
