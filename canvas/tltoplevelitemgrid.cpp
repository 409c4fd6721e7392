#include "canvas/tltoplevelitemgrid.h"

#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <algorithm>

namespace {
// An item spanning more cells than this is looked at by every look-up instead.
constexpr qint64 kMaxCellsPerItem = 64;
} // namespace

TLTopLevelItemGrid::TLTopLevelItemGrid(double cellSize)
    : cell_(cellSize > 0 ? cellSize : 1024)
{ }

void TLTopLevelItemGrid::insert(TLTopLevelGraphicsItem* item)
{
    if (!item)
        return;
    Entry& entry = entries_.try_emplace(item).first->second;
    entry.item = item;
    if (!entry.stale) {
        entry.stale = true;
        stale_.push_back(item);
    }
}

void TLTopLevelItemGrid::remove(TLTopLevelGraphicsItem* item)
{
    auto it = entries_.find(item);
    if (it == entries_.end())
        return;
    unfile(it->second);
    entries_.erase(it);
}

void TLTopLevelItemGrid::remove(const QList<TLTopLevelGraphicsItem*>& items)
{
    // An entry leaving loses its item (every filed entry has one): the sweep of each cell takes out
    // the entries without, instead of a look through the cell per entry.
    QSet<quint64> cells;
    bool big = false;
    for (TLTopLevelGraphicsItem* item : items) {
        const auto it = entries_.find(item);
        if (it == entries_.end())
            continue;
        Entry& entry = it->second;
        entry.item = nullptr;
        big = big || entry.big;
        if (!entry.big && !entry.cells.isNull())
            for (int x = entry.cells.left(); x <= entry.cells.right(); ++x)
                for (int y = entry.cells.top(); y <= entry.cells.bottom(); ++y)
                    cells.insert(key(x, y));
    }
    const auto left = [](const Entry* entry) { return !entry->item; };
    for (const quint64 k : std::as_const(cells)) {
        const auto cell = cells_.find(k);
        if (cell == cells_.end())
            continue;
        cell->removeIf(left);
        if (cell->isEmpty())
            cells_.erase(cell);
    }
    if (big)
        big_.removeIf(left);
    for (TLTopLevelGraphicsItem* item : items)
        entries_.erase(item);
}

QRectF TLTopLevelItemGrid::markStale(TLTopLevelGraphicsItem* item)
{
    const auto it = entries_.find(item);
    if (it == entries_.end() || it->second.stale)
        return {};
    it->second.stale = true;
    stale_.push_back(item);
    return it->second.area;
}

QRectF TLTopLevelItemGrid::filedRect(TLTopLevelGraphicsItem* item) const
{
    const auto it = entries_.find(item);
    return it == entries_.cend() ? QRectF() : it->second.area;
}

void TLTopLevelItemGrid::clear()
{
    entries_.clear();
    cells_.clear();
    big_.clear();
    stale_.clear();
}

QRectF TLTopLevelItemGrid::coveredArea(const TLTopLevelGraphicsItem* item)
{
    QRectF area = item->sceneBoundingRect();
    const QList<QGraphicsItem*> children = item->childItems();
    if (children.size() > 1)
        for (const QGraphicsItem* child : children)
            if (child != item->container() && child->isVisible())
                area |= child->mapRectToScene(child->boundingRect() | child->childrenBoundingRect());
    return area;
}

QRect TLTopLevelItemGrid::cellsOf(const QRectF& area) const
{
    // Cell numbers are clamped well inside int, so that huge or stray coordinates stay cheap.
    const auto cellOf = [this](double v) {
        constexpr double limit = 1 << 28;
        const double x = std::clamp(v / cell_, -limit, limit);
        const int i = int(x); // (rounded towards zero: one less below it)
        return i > x ? i - 1 : i;
    };
    return QRect(QPoint(cellOf(area.left()), cellOf(area.top())), QPoint(cellOf(area.right()), cellOf(area.bottom())));
}

void TLTopLevelItemGrid::unfile(Entry& entry)
{
    if (entry.big) {
        big_.removeOne(&entry);
        entry.big = false;
    } else if (!entry.cells.isNull()) {
        for (int x = entry.cells.left(); x <= entry.cells.right(); ++x)
            for (int y = entry.cells.top(); y <= entry.cells.bottom(); ++y) {
                auto cell = cells_.find(key(x, y));
                if (cell == cells_.end())
                    continue;
                cell->removeOne(&entry);
                if (cell->isEmpty())
                    cells_.erase(cell);
            }
    }
    entry.cells = QRect();
}

void TLTopLevelItemGrid::file(Entry& entry, const QRectF& area)
{
    entry.area = area;
    const QRect cells = cellsOf(entry.area);
    if (qint64(cells.width()) * qint64(cells.height()) > kMaxCellsPerItem) {
        entry.big = true;
        big_.append(&entry);
        return;
    }
    entry.cells = cells;
    for (int x = cells.left(); x <= cells.right(); ++x)
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            cells_[key(x, y)].append(&entry);
}

void TLTopLevelItemGrid::fileStale()
{
    for (TLTopLevelGraphicsItem* item : std::as_const(stale_)) {
        auto it = entries_.find(item);
        if (it == entries_.end() || !it->second.stale)
            continue;
        Entry& entry = it->second;
        entry.stale = false;
        const QRectF area = coveredArea(item).normalized();
        // Most items a selection change marks cover what they covered (a link's band lies within
        // the link's own bounds).
        if (area == entry.area && (entry.big || !entry.cells.isNull()))
            continue;
        // An item whose area grows or shrinks a little (its selection shown or hidden) mostly stays in
        // the cells it is filed in: only its area is taken again then.
        if (!entry.big && !entry.cells.isNull() && cellsOf(area) == entry.cells) {
            entry.area = area;
            continue;
        }
        unfile(entry);
        file(entry, area);
    }
    stale_.clear();
}

QList<TLTopLevelGraphicsItem*> TLTopLevelItemGrid::itemsIn(const QRectF& rect)
{
    fileStale();
    QList<TLTopLevelGraphicsItem*> found;
    if (rect.isEmpty())
        return found;
    if (++stamp_ == 0) {
        for (auto& entry : entries_)
            entry.second.seen = 0;
        stamp_ = 1;
    }
    const auto take = [&](Entry* filed) {
        Entry& entry = *filed;
        if (entry.seen == stamp_)
            return;
        entry.seen = stamp_;
        // A slip of one unit, so that an item without area is still found where it stands.
        if (entry.area.adjusted(-1, -1, 1, 1).intersects(rect))
            found.append(entry.item);
    };
    const QRect cells = cellsOf(rect);
    if (qint64(cells.width()) * qint64(cells.height()) > qint64(cells_.size())) {
        // A look-up wider than the filed cells: walk the cells instead of the area.
        for (auto cell = cells_.cbegin(); cell != cells_.cend(); ++cell) {
            const int x = int(qint32(cell.key() >> 32));
            const int y = int(qint32(cell.key() & 0xffffffffu));
            if (cells.contains(x, y))
                for (Entry* entry : *cell)
                    take(entry);
        }
    } else {
        for (int x = cells.left(); x <= cells.right(); ++x)
            for (int y = cells.top(); y <= cells.bottom(); ++y) {
                const auto cell = cells_.constFind(key(x, y));
                if (cell != cells_.cend())
                    for (Entry* entry : *cell)
                        take(entry);
            }
    }
    for (Entry* entry : std::as_const(big_))
        take(entry);
    return found;
}
