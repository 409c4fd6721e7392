// The mark beside a port whose rejected features end the translation: a short stem and a filled
// octagon to the right of the port's attach point, with a menu for the workspace's rejected-feature
// handling.
#pragma once

#include <QGraphicsObject>
#include <QLineF>
#include <QPainterPath>

class TLPortCanvasItem;

class TLTerminatedPortItem : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr double kPenWidth = 4;

    explicit TLTerminatedPortItem(TLPortCanvasItem* port);

    void updateBounds();
    QRectF markRect() const { return rect_; }
    QPainterPath octagon() const { return octagon_; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The octagon inscribed in a rectangle, its corners cut at a third of the shorter side's
    // complement to a regular shape.
    static QPainterPath createOctagon(const QRectF& rect);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    QRectF rect_;
    QPainterPath octagon_;
    QLineF stem_;
    TLPortCanvasItem* port_;
};
