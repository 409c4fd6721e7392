/*
 * Files each rectangle under the grid cells it covers, so that a question visits nearby cells
 * instead of the whole list. insert() keeps the list, the marks and both bounds in step.
 * forEachNear() is the one walk behind meeting(), meetsAny() and holdsPoint(); it offers
 * candidates, and each caller adds its own exact test. The walk writes the mutable marks although
 * it is const, so two questions on one index must not overlap, neither from two threads nor from a
 * visitor that asks again.
 */
#include "operations/rectgridindex.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell coordinates stay within a range that neither overflows nor makes a question walk forever.
constexpr double kFarthestCell = double(1 << 30);
// A rectangle over more cells than this is kept aside instead of being filed in each.
constexpr qint64 kMostCellsFiled = 1024;

qint64 gridCellOf(double coordinate, double cellSize)
{
    // Floor, not truncation, keeps cell 0 as wide as the others: at size 256, 255 falls in cell 0
    // and -1 in cell -1.
    const double cell = std::floor(coordinate / cellSize);
    // A NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(cell))
        return 0;
    return qint64(std::clamp(cell, -kFarthestCell, kFarthestCell));
}

bool rectsShareAPoint(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

} // namespace

// Zero, a negative size and NaN all fail the comparison and give 256, so the division in
// gridCellOf() has a positive divisor.
RectGridIndex::RectGridIndex(double cellSize)
    : cellSize_(cellSize > 0 ? cellSize : 256)
{ }

quint64 RectGridIndex::cellKey(qint64 x, qint64 y)
{
    // Going through quint32 stops the sign of a negative y from spreading into the half that holds
    // x: (0, -1) gives 0x00000000FFFFFFFF.
    return (quint64(quint32(qint32(x))) << 32) | quint64(quint32(qint32(y)));
}

RectGridIndex::CellRange RectGridIndex::cellsOf(const QRectF& rect) const
{
    return {gridCellOf(rect.left(), cellSize_), gridCellOf(rect.top(), cellSize_), gridCellOf(rect.right(), cellSize_),
            gridCellOf(rect.bottom(), cellSize_)};
}

int RectGridIndex::insert(const QRectF& rect)
{
    const QRectF r = rect.normalized();
    const int number = int(rects_.size());
    rects_.push_back(r);
    seen_.push_back(0);
    bounds_ = number == 0 ? r : QRectF(QPointF(std::min(bounds_.left(), r.left()), std::min(bounds_.top(), r.top())),
                                       QPointF(std::max(bounds_.right(), r.right()), std::max(bounds_.bottom(), r.bottom())));
    const CellRange cells = cellsOf(r);
    // At size 256, a square from 0 to 10000 covers 40 by 40 cells; 1600 is over the limit, so it
    // goes to large_.
    if (cells.count() > kMostCellsFiled) {
        large_.push_back(number);
        return number;
    }
    // The count is tested before it grows, so the first filed rectangle replaces the default
    // bounds at the origin instead of being merged with them.
    filedBounds_ = filed_++ == 0 ? r : QRectF(QPointF(std::min(filedBounds_.left(), r.left()), std::min(filedBounds_.top(), r.top())),
                                             QPointF(std::max(filedBounds_.right(), r.right()), std::max(filedBounds_.bottom(), r.bottom())));
    for (qint64 y = cells.top; y <= cells.bottom; ++y)
        for (qint64 x = cells.left; x <= cells.right; ++x)
            cells_[cellKey(x, y)].push_back(number);
    return number;
}

QRectF RectGridIndex::boundingRect(int limit) const
{
    if (limit < 0 || limit >= size())
        return bounds_;
    QRectF result;
    for (int i = 0; i < limit; ++i)
        result = i == 0 ? rects_[0] : result.united(rects_[std::size_t(i)]);
    return result;
}

template<typename Visit>
bool RectGridIndex::forEachNear(const QRectF& rect, int limit, Visit visit) const
{
    if (rects_.empty())
        return false;
    const int end = limit < 0 ? size() : std::min(limit, size());
    // A new question number makes all older marks stale without clearing them. 0 is the mark of a
    // rectangle not yet seen, so when the counter wraps the marks are wiped and counting restarts
    // at 1.
    if (++question_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        question_ = 1;
    }
    for (int number : large_) {
        if (number >= end)
            continue;
        seen_[std::size_t(number)] = question_;
        if (visit(number))
            return true;
    }
    const QRectF r = rect.normalized();
    if (filed_ == 0 || !rectsShareAPoint(r, filedBounds_))
        return false;
    // Cells outside the filed bounds are empty, so clipping keeps a huge question from walking
    // them.
    const QRectF clipped(QPointF(std::max(r.left(), filedBounds_.left()), std::max(r.top(), filedBounds_.top())),
                         QPointF(std::min(r.right(), filedBounds_.right()), std::min(r.bottom(), filedBounds_.bottom())));
    const CellRange want = cellsOf(clipped);
    if (want.count() > qint64(rects_.size())) {
        // Walking the cells would take longer than looking at every rectangle.
        for (int number = 0; number < end; ++number)
            if (seen_[std::size_t(number)] != question_ && visit(number))
                return true;
        return false;
    }
    for (qint64 y = want.top; y <= want.bottom; ++y) {
        for (qint64 x = want.left; x <= want.right; ++x) {
            const auto it = cells_.constFind(cellKey(x, y));
            if (it == cells_.cend())
                continue;
            for (int number : *it) {
                if (number >= end || seen_[std::size_t(number)] == question_)
                    continue;
                seen_[std::size_t(number)] = question_;
                if (visit(number))
                    return true;
            }
        }
    }
    return false;
}

std::vector<int> RectGridIndex::meeting(const QRectF& rect, bool closed, int limit) const
{
    std::vector<int> result;
    const QRectF r = rect.normalized();
    forEachNear(r, limit, [&](int number) {
        const QRectF& other = rects_[std::size_t(number)];
        if (closed ? rectsShareAPoint(r, other) : r.intersects(other))
            result.push_back(number);
        return false;
    });
    // The walk reports the rectangles kept aside first and the rest cell by cell, so the order
    // must be made here.
    std::sort(result.begin(), result.end());
    return result;
}

bool RectGridIndex::meetsAny(const QRectF& rect, int limit) const
{
    const QRectF r = rect.normalized();
    return forEachNear(r, limit, [&](int number) { return r.intersects(rects_[std::size_t(number)]); });
}

bool RectGridIndex::holdsPoint(const QPointF& point, int limit) const
{
    const QRectF at(point, QSizeF(0, 0));
    return forEachNear(at, limit, [&](int number) { return rects_[std::size_t(number)].contains(point); });
}
