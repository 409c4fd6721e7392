/*
 * Files each node under a 512-unit grid cell chosen from the top left corner of its normalized
 * bounds, so that an area look-up tests only the nodes of some cells. One hash maps a cell to its
 * nodes, the other a node to its cell. insert and remove change both together, and update compares
 * the recorded cell with the current one to decide whether to file again.
 */
#include "tlnodeareaindex.h"

#include "tlobject.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kCellSize = 512;
// Cell coordinates stay within this range; positions beyond it share the outermost cells.
constexpr qint64 kCellLimit = qint64(1) << 30;
constexpr quint64 kNonFiniteCell = ~quint64(0);
} // namespace

// Floor, unlike truncation, keeps the cells equally wide across zero: -130 gives -1 and 600 gives
// 1. Clamping comes before the cast because converting a double beyond the range of qint64 is
// undefined.
qint64 TLNodeAreaIndex::cellCoordinate(qreal v)
{
    const qreal c = std::floor(v / kCellSize);
    if (c <= qreal(-kCellLimit))
        return -kCellLimit;
    if (c >= qreal(kCellLimit))
        return kCellLimit;
    return qint64(c);
}

// Adding kCellLimit makes both coordinates non-negative and at most 2^31, so each fits its own 32
// bits and no key equals kNonFiniteCell. Cell (1, -1) packs 2^30 + 1 above 2^30 - 1.
quint64 TLNodeAreaIndex::key(qint64 cx, qint64 cy)
{
    return (quint64(cx + kCellLimit) << 32) | quint64(cy + kCellLimit);
}

quint64 TLNodeAreaIndex::cellOf(const QRectF& bounds)
{
    const QRectF r = bounds.normalized();
    if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(r.right()) || !std::isfinite(r.bottom()))
        return kNonFiniteCell;
    return key(cellCoordinate(r.left()), cellCoordinate(r.top()));
}

void TLNodeAreaIndex::insert(TLObject* node)
{
    const qsizetype before = cellOfNode_.size();
    // operator[] adds an entry for an unknown node, so an unchanged size means the node is already
    // filed and stays where it is.
    quint64& filed = cellOfNode_[node];
    if (cellOfNode_.size() == before)
        return;
    filed = cellOf(node->bounds());
    cells_[filed].append(node);
}

void TLNodeAreaIndex::remove(TLObject* node)
{
    const auto it = cellOfNode_.constFind(node);
    if (it == cellOfNode_.cend())
        return;
    // The recorded cell is used, not one worked out from the bounds, since these may have changed
    // after the filing.
    const quint64 cell = it.value();
    cellOfNode_.erase(it);
    auto c = cells_.find(cell);
    if (c == cells_.end())
        return;
    c->removeOne(node);
    if (c->isEmpty())
        cells_.erase(c);
}

void TLNodeAreaIndex::update(TLObject* node)
{
    const auto it = cellOfNode_.constFind(node);
    if (it == cellOfNode_.cend())
        return;
    if (cellOf(node->bounds()) == it.value())
        return;
    remove(node);
    insert(node);
}

void TLNodeAreaIndex::reserve(qsizetype nodes)
{
    cellOfNode_.reserve(nodes);
}

void TLNodeAreaIndex::clear()
{
    cells_.clear();
    cellOfNode_.clear();
}

QList<TLObject*> TLNodeAreaIndex::nodesInside(const QRectF& area, const TLObject* except) const
{
    QList<TLObject*> found;
    auto take = [&](const QList<TLObject*>& nodes) {
        for (TLObject* n : nodes)
            if (n != except && area.contains(n->bounds().normalized()))
                found.append(n);
    };
    const QRectF a = area.normalized();
    const bool finite = std::isfinite(a.left()) && std::isfinite(a.top()) && std::isfinite(a.right())
        && std::isfinite(a.bottom());
    if (!finite) {
        for (const QList<TLObject*>& nodes : cells_)
            take(nodes);
    } else {
        // A node inside the area begins inside it, so its cell is one the area covers. A wide area
        // reads the filled cells instead of every cell it covers.
        const qint64 x0 = cellCoordinate(a.left()), x1 = cellCoordinate(a.right());
        const qint64 y0 = cellCoordinate(a.top()), y1 = cellCoordinate(a.bottom());
        const double covered = double(x1 - x0 + 1) * double(y1 - y0 + 1);
        // An area from (100, 0) to (1300, 600) covers columns 0 to 2 and rows 0 to 1, six cells;
        // with four filled cells the loop goes over those four.
        if (covered > double(cells_.size())) {
            for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
                if (it.key() == kNonFiniteCell)
                    continue;
                const qint64 cx = qint64(it.key() >> 32) - kCellLimit;
                const qint64 cy = qint64(it.key() & 0xffffffffu) - kCellLimit;
                if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1)
                    take(it.value());
            }
        } else {
            for (qint64 cx = x0; cx <= x1; ++cx)
                for (qint64 cy = y0; cy <= y1; ++cy) {
                    const auto it = cells_.constFind(key(cx, cy));
                    if (it != cells_.cend())
                        take(it.value());
                }
        }
        const auto odd = cells_.constFind(kNonFiniteCell);
        if (odd != cells_.cend())
            take(odd.value());
    }
    // QHash has no fixed order; sorting by id makes the result repeatable.
    std::sort(found.begin(), found.end(), [](const TLObject* l, const TLObject* r) { return l->id() < r->id(); });
    return found;
}
