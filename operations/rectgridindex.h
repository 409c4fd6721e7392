// A growing list of rectangles filed in square grid cells, so that the questions "which of them meet
// this rectangle" and "does any of them hold this point" look at the nearby ones only. A rectangle is
// known by its number (the order it was added in); every question can be limited to the first
// `limit` of them, so that one index answers for each stage of an area that only grows. Rectangles
// are kept normalized. A rectangle covering very many cells is kept aside and checked on every
// question instead of being filed in each cell.
#pragma once

#include <QHash>
#include <QPointF>
#include <QRectF>

#include <vector>

class RectGridIndex
{
public:
    explicit RectGridIndex(double cellSize = 256);

    // Adds a rectangle and answers its number.
    int insert(const QRectF& rect);
    int size() const { return int(rects_.size()); }
    const QRectF& rect(int number) const { return rects_[std::size_t(number)]; }
    // The rectangle that encloses all of them (or the first `limit`).
    QRectF boundingRect(int limit = -1) const;

    // The numbers below `limit` (all when negative) of the rectangles that meet `rect`, ascending.
    // Open: they overlap as QRectF::intersects says (sharing an edge is not meeting; an empty
    // rectangle meets nothing). Closed: they share at least a point, edges included, so that
    // rectangles of no size stand for points.
    std::vector<int> meeting(const QRectF& rect, bool closed, int limit = -1) const;
    bool meetsAny(const QRectF& rect, int limit = -1) const;
    // Whether one of the first `limit` rectangles holds the point, edges included.
    bool holdsPoint(const QPointF& point, int limit = -1) const;

private:
    struct CellRange
    {
        qint64 left, top, right, bottom;
        qint64 count() const { return (right - left + 1) * (bottom - top + 1); }
    };
    CellRange cellsOf(const QRectF& rect) const;
    static quint64 cellKey(qint64 x, qint64 y);
    // Calls `visit(number)` once for each rectangle filed in the cells of `rect` or kept aside,
    // below `limit`; stops when it answers true and says so.
    template<typename Visit>
    bool forEachNear(const QRectF& rect, int limit, Visit visit) const;

    double cellSize_;
    std::vector<QRectF> rects_;
    QHash<quint64, std::vector<int>> cells_;
    std::vector<int> large_;
    QRectF bounds_;
    // The rectangles filed in cells: how many, and what encloses them.
    int filed_ = 0;
    QRectF filedBounds_;
    // Marks of the question being answered, so that a rectangle in several cells counts once.
    mutable std::vector<unsigned> seen_;
    mutable unsigned question_ = 0;
};
