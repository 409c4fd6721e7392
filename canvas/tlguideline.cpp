/*
 * Keeps an edge line in the item's own coordinates and maps it to the scene at each query, so
 * moving the item needs no update, while a changed bounding rectangle needs reposition().
 */
#include "canvas/tlguideline.h"

#include <QGraphicsItem>

#include <algorithm>

TLGuideLine::TLGuideLine(Qt::Edge edge, const QGraphicsItem* item) : item_(item), edge_(edge)
{
    reposition();
}

void TLGuideLine::reposition()
{
    if (!item_)
        return;
    const QRectF r = item_->boundingRect();
    // For a rectangle at (10, 20) measuring 200 by 50, the top edge gives a line from (-90, 20) to
    // (310, 20).
    const double o = kOverhang;
    switch (edge_) {
    case Qt::TopEdge: line_ = QLineF(r.x() - o, r.y(), r.x() + r.width() + o, r.y()); break;
    case Qt::LeftEdge: line_ = QLineF(r.x(), r.y() - o, r.x(), r.y() + r.height() + o); break;
    case Qt::RightEdge: line_ = QLineF(r.x() + r.width(), r.y() - o, r.x() + r.width(), r.y() + r.height() + o); break;
    case Qt::BottomEdge:
        line_ = QLineF(r.x() - o, r.y() + r.height(), r.x() + r.width() + o, r.y() + r.height());
        break;
    }
}

Qt::Orientation TLGuideLine::alignment() const
{
    return edge_ == Qt::LeftEdge || edge_ == Qt::RightEdge ? Qt::Vertical : Qt::Horizontal;
}

double TLGuideLine::value() const
{
    const QPointF p = item_ ? item_->mapToScene(line_.p1()) : line_.p1();
    return alignment() == Qt::Vertical ? p.x() : p.y();
}

std::pair<double, double> TLGuideLine::ends() const
{
    const QPointF a = item_ ? item_->mapToScene(line_.p1()) : line_.p1();
    const QPointF b = item_ ? item_->mapToScene(line_.p2()) : line_.p2();
    const double u = alignment() == Qt::Vertical ? a.y() : a.x();
    const double v = alignment() == Qt::Vertical ? b.y() : b.x();
    // A rotated or mirrored item can map the first point beyond the second, hence the sorting.
    return {std::min(u, v), std::max(u, v)};
}
