// The arrows shown beside a node while a Shift-drag keeps it to one axis: a shaft and an arrowhead
// on each side along the axis the move is locked to. A child of the node's top-level item, drawn
// behind everything.
#pragma once

#include <QGraphicsItem>
#include <QColor>
#include <QPainterPath>

class TLGraphicsItem;

class TLMoveArrows : public QGraphicsItem
{
public:
    TLMoveArrows(Qt::Orientation orientation, TLGraphicsItem* item);

    QRectF boundingRect() const override { return bounds_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QPainterPath createShape(TLGraphicsItem* item, Qt::Orientation orientation) const;
    QRectF createBounds(TLGraphicsItem* item, Qt::Orientation orientation) const;
    Qt::Orientation orientation() const { return orientation_; }
    const QPainterPath& path() const { return path_; }

private:
    Qt::Orientation orientation_;
    double penWidth_ = 1;
    QColor colour_;
    QPainterPath path_;
    QRectF bounds_;
};
