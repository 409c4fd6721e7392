// The path of a feature link: from its output port through its bend points to its input port.
// The ends follow the port items; the bend points are the link's points in document coordinates.
#pragma once

#include "canvas/tlcomponentgraphicsitem.h"

#include <QPainterPath>
#include <QPolygonF>

class TLLinkComponentGraphicsItem : public TLComponentGraphicsItem
{
    Q_OBJECT

public:
    TLLinkComponentGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id, TLTopLevelGraphicsItem* topLevel);

    // The visible polyline in scene coordinates; empty while an end has no port item.
    QList<QPointF> visiblePoints() const;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void resize() override;

protected:
    QRectF calculatedBoundingRect() const override;

private:
    // The hit shape, built once per geometry change: hit tests run it for every link in an area.
    mutable QPainterPath shapeCache_;
    mutable bool shapeValid_ = false;
};
