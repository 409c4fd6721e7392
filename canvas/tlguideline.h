// A line along one edge of an item's bounding rectangle, reaching past both corners, that dragged
// items snap to. A plain value: the top-level item keeps a few of them and repositions them when it
// is resized.
#pragma once

#include <QLineF>
#include <Qt>

#include <utility>

class QGraphicsItem;

class TLGuideLine
{
public:
    // How far the line reaches beyond each corner.
    static constexpr double kOverhang = 100;

    TLGuideLine(Qt::Edge edge, const QGraphicsItem* item);
    // An empty line along no item (room in a list of lines).
    TLGuideLine() = default;

    // Follows the item's current bounding rectangle.
    void reposition();
    // The line's coordinate in the scene: y for a top or bottom edge, x for a left or right edge.
    double value() const;
    // The line's extent in the scene along its direction, as (minimum, maximum).
    std::pair<double, double> ends() const;
    Qt::Orientation alignment() const;

    QLineF line() const { return line_; }
    const QGraphicsItem* item() const { return item_; }
    Qt::Edge edge() const { return edge_; }

private:
    QLineF line_;
    const QGraphicsItem* item_ = nullptr;
    Qt::Edge edge_ = Qt::TopEdge;
};
