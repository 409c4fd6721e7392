#include "canvas/tlportcanvasitem.h"

#include "canvas/tltoplevelgraphicsitem.h"

#include <QPainter>

namespace {
constexpr double kPortRadius = 4.0;
}

TLPortCanvasItem::TLPortCanvasItem(TLGraphicsItemDelegate* delegate, TLObjectID id, TLTopLevelGraphicsItem* topLevel)
    : TLComponentGraphicsItem(delegate, id, topLevel, topLevel)
{ }

TLObjProps::PortType TLPortCanvasItem::portType() const
{
    const TLObjProps* info = objectInfo();
    return info ? TLObjProps::PortType(info->property(TLObjProps::PortTypeProperty).toInt()) : TLObjProps::NoPort;
}

QRectF TLPortCanvasItem::calculatedBoundingRect() const
{
    return QRectF(-kPortRadius - 1, -kPortRadius - 1, 2 * kPortRadius + 2, 2 * kPortRadius + 2);
}

void TLPortCanvasItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(QColor(70, 78, 88), 1));
    painter->setBrush(isHighlighted() ? QColor(47, 111, 209) : QColor(255, 255, 255));
    painter->drawEllipse(QPointF(0, 0), kPortRadius, kPortRadius);
}
