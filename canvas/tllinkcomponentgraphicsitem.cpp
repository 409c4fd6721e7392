#include "canvas/tllinkcomponentgraphicsitem.h"

#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QPainter>
#include <QPainterPathStroker>

TLLinkComponentGraphicsItem::TLLinkComponentGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id,
                                                         TLTopLevelGraphicsItem* topLevel)
    : TLComponentGraphicsItem(delegate, id, topLevel, topLevel)
{
}

QList<QPointF> TLLinkComponentGraphicsItem::visiblePoints() const
{
    const TLObjProps* info = objectInfo();
    TLGraphicsItemDelegate* d = delegate();
    if (!info || !d)
        return {};
    auto* from = qobject_cast<TLPortCanvasItem*>(d->graphicsItemForID(info->property(TLObjProps::FromPortProperty).toULongLong()));
    auto* to = qobject_cast<TLPortCanvasItem*>(d->graphicsItemForID(info->property(TLObjProps::ToPortProperty).toULongLong()));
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
    painter->setPen(QPen(selected || isHighlighted() ? QColor(47, 111, 209) : QColor(90, 98, 108), selected ? 2.5 : 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(QPolygonF(points));
}
