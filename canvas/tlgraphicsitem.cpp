#include "canvas/tlgraphicsitem.h"

#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tltoplevelgraphicsitem.h"

TLGraphicsItem::TLGraphicsItem(TLGraphicsItemDelegate* delegate, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      delegate_(delegate)
{ }

TLGraphicsItem::~TLGraphicsItem() = default;

QPointF TLGraphicsItem::topLeftInDocument() const
{
    const TLObjProps* info = objectInfo();
    return info ? QPointF(info->location().x(), -info->location().y()) : QPointF();
}

QRectF TLGraphicsItem::boundingRect() const
{
    if (boundingRectCache_.width() <= 0 || boundingRectCache_.height() <= 0)
        boundingRectCache_ = calculatedBoundingRect();
    return boundingRectCache_;
}

bool TLGraphicsItem::rename(bool, bool, TLSuperDocOperation*)
{
    return false;
}

void TLGraphicsItem::resize()
{
    prepareGeometryChange();
    boundingRectCache_ = QRectF();
}

TLTopLevelGraphicsItem* TLGraphicsItemDelegate::topLevelItemForID(TLObjectID id)
{
    TLGraphicsItem* item = graphicsItemForID(id);
    return item ? item->topLevelCanvasItem() : nullptr;
}
