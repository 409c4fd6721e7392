// A port of a node: a small circle on the node's left (input) or right (output) edge where links
// start and end. Its display record carries the port type as property 29.
#pragma once

#include "canvas/tlcomponentgraphicsitem.h"

class TLPortCanvasItem : public TLComponentGraphicsItem
{
    Q_OBJECT

public:
    TLPortCanvasItem(TLGraphicsItemDelegate* delegate, TLObjectID id, TLTopLevelGraphicsItem* topLevel);

    TLObjProps::PortType portType() const;
    // Where links attach, in scene coordinates.
    QPointF connectionPoint() const { return scenePos(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QRectF calculatedBoundingRect() const override;
};
