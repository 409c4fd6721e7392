#include "canvas/tllayoutobstacleindex.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"

#include <QGraphicsItem>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

TLLayoutObstacleIndex::TLLayoutObstacleIndex(TLGraphicsScene* scene, const TLDoc* doc)
    : scene_(scene),
      doc_(doc)
{ }

bool TLLayoutObstacleIndex::isObstacleObject(const TLDoc* doc, const TLGraphicsItem* item)
{
    TLObject* object = doc ? doc->objectWithID(item->id()) : nullptr;
    const unsigned type = object ? unsigned(object->objectType()) : 0;
    if (type == 0 || (type & ~unsigned(TLObjProps::NetworkNodes)))
        return false;
    return !(type & TLObjProps::Container) || static_cast<TLContainerNode*>(object)->isCollapsed();
}

int TLLayoutObstacleIndex::cellOf(double v)
{
    // Cell numbers are clamped well inside int, so that huge or stray coordinates stay cheap.
    constexpr double limit = 1 << 26;
    return int(std::floor(std::clamp(v / kCellSize, -limit, limit)));
}

int TLLayoutObstacleIndex::obstacleIndex(QGraphicsItem* item)
{
    // Most items near a walk are links: their kind, fixed when the item was made, rules them out
    // without asking the document or noting them.
    if (item->type() == TLTopLevelGraphicsItem::Type) {
        const unsigned type = unsigned(static_cast<const TLTopLevelGraphicsItem*>(item)->fixedObjectType());
        if (type != 0 && (type & ~unsigned(TLObjProps::NetworkNodes)))
            return -1;
    }
    if (auto known = known_.constFind(item); known != known_.cend())
        return *known;
    int index = -1;
    auto* graphics = dynamic_cast<TLGraphicsItem*>(item);
    if (!item->parentItem() && item->isVisible() && (!graphics || isObstacleObject(doc_, graphics))) {
        index = int(obstacles_.size());
        Obstacle obstacle;
        obstacle.item = item;
        obstacle.setRect(item->sceneBoundingRect());
        obstacle.stacking = scene_->stackingKey(item);
        obstacles_.push_back(obstacle);
    }
    known_.insert(item, index);
    return index;
}

void TLLayoutObstacleIndex::gatherBlock(int bx, int by)
{
    const int left = bx * kBlockCells;
    const int top = by * kBlockCells;
    for (int x = left; x < left + kBlockCells; ++x)
        for (int y = top; y < top + kBlockCells; ++y)
            cells_.try_emplace(key(x, y));
    // The scene's grid gives the items whose areas may meet the block; each is asked what it is once a
    // run and filed under the block's cells its bounds meet.
    const QRectF block(left * kCellSize, top * kCellSize, kBlockCells * kCellSize, kBlockCells * kCellSize);
    for (QGraphicsItem* other : scene_->topLevelItemsNear(block)) {
        const int index = obstacleIndex(other);
        if (index < 0)
            continue;
        const QRectF area = obstacles_[std::size_t(index)].rect.adjusted(-1, -1, 1, 1);
        for (int x = std::max(left, cellOf(area.left())); x <= std::min(left + kBlockCells - 1, cellOf(area.right())); ++x)
            for (int y = std::max(top, cellOf(area.top())); y <= std::min(top + kBlockCells - 1, cellOf(area.bottom()));
                 ++y)
                cells_[key(x, y)].push_back(index);
    }
}

void TLLayoutObstacleIndex::Obstacle::setRect(const QRectF& r)
{
    rect = r;
    if (r.width() > 0 && r.height() > 0) {
        left = r.left();
        top = r.top();
        right = r.right();
        bottom = r.bottom();
    } else {
        left = top = std::numeric_limits<double>::infinity();
        right = bottom = -std::numeric_limits<double>::infinity();
    }
}

const std::vector<int>& TLLayoutObstacleIndex::cell(int x, int y)
{
    const quint64 k = key(x, y);
    if (auto it = cells_.find(k); it != cells_.end())
        return it->second;
    const auto blockOf = [](int c) { return c >= 0 ? c / kBlockCells : -((-c - 1) / kBlockCells) - 1; };
    gatherBlock(blockOf(x), blockOf(y));
    return cells_.find(k)->second;
}

const std::vector<QGraphicsItem*>& TLLayoutObstacleIndex::obstaclesMeeting(const QRectF& rect,
                                                                            const QGraphicsItem* except)
{
    result_.clear();
    met_.clear();
    if (rect.isEmpty())
        return result_;
    const double rectLeft = rect.left();
    const double rectTop = rect.top();
    const double rectRight = rect.right();
    const double rectBottom = rect.bottom();
    const int left = cellOf(rectLeft);
    const int right = cellOf(rectRight);
    const int top = cellOf(rectTop);
    const int bottom = cellOf(rectBottom);
    if (!walk_.valid || walk_.except != except || walk_.left != rectLeft || walk_.right != rectRight
        || rectTop < walk_.top) {
        if (++walkStamp_ == 0) {
            for (Obstacle& o : obstacles_)
                o.walked = 0;
            walkStamp_ = 1;
        }
        walk_.valid = true;
        walk_.left = rectLeft;
        walk_.right = rectRight;
        walk_.except = except;
        walk_.lastRow = top - 1;
        walk_.ahead.clear();
    }
    walk_.top = rectTop;
    // The rows the rect reaches first now. An obstacle is filed under every cell its bounds meet:
    // rows above the rect's hold none that the rows it covers do not. Gathering a cell adds
    // obstacles: a row's cells are all gathered before any obstacle is looked at.
    for (int y = std::max(walk_.lastRow + 1, top); y <= bottom; ++y) {
        looked_.clear();
        for (int x = left; x <= right; ++x)
            looked_.push_back(&cell(x, y));
        for (const std::vector<int>* indices : looked_)
            for (int index : *indices) {
                Obstacle& o = obstacles_[std::size_t(index)];
                if (o.walked == walkStamp_)
                    continue;
                o.walked = walkStamp_;
                if (o.left < rectRight && rectLeft < o.right && rectTop < o.bottom)
                    walk_.ahead.push_back(index);
            }
    }
    walk_.lastRow = std::max(walk_.lastRow, bottom);
    // Those the rect passed meet no rect further down.
    std::vector<int>& ahead = walk_.ahead;
    for (std::size_t i = 0; i < ahead.size();) {
        const Obstacle& o = obstacles_[std::size_t(ahead[i])];
        if (o.bottom <= rectTop) {
            ahead[i] = ahead.back();
            ahead.pop_back();
            continue;
        }
        if (o.meets(rectLeft, rectTop, rectRight, rectBottom) && o.item != except)
            met_.push_back(ahead[i]);
        ++i;
    }
    std::sort(met_.begin(), met_.end(), [this](int a, int b) {
        return obstacles_[std::size_t(a)].stacking > obstacles_[std::size_t(b)].stacking;
    });
    result_.reserve(met_.size());
    for (int index : met_)
        result_.push_back(obstacles_[std::size_t(index)].item);
    return result_;
}

bool TLLayoutObstacleIndex::answerShapeMeets(std::size_t k, const QRectF& rect)
{
    Obstacle& o = obstacles_[std::size_t(met_[k])];
    if (o.item->type() == TLTopLevelGraphicsItem::Type)
        return static_cast<const TLTopLevelGraphicsItem*>(o.item)->shapeMeetsSceneRect(rect, o.probe);
    QPainterPath area;
    area.addRect(rect);
    return o.item->collidesWithPath(o.item->mapFromScene(area), Qt::IntersectsItemShape);
}

void TLLayoutObstacleIndex::itemMoved(QGraphicsItem* item)
{
    // An item not met yet may land in a cell gathered before: it is filed there now.
    walk_.valid = false;
    const int index = obstacleIndex(item);
    if (index < 0)
        return;
    obstacles_[std::size_t(index)].probe = TLTopLevelGraphicsItem::ShapeProbe();
    obstacles_[std::size_t(index)].setRect(item->sceneBoundingRect());
    fileUnderGathered(index);
}

void TLLayoutObstacleIndex::fileUnderGathered(int index)
{
    // Cells gathered later ask the scene, which knows where the item is now. The cells it left keep
    // it: a question checks the bounds it has now.
    const QRectF area = obstacles_[std::size_t(index)].rect.adjusted(-1, -1, 1, 1);
    for (int x = cellOf(area.left()); x <= cellOf(area.right()); ++x)
        for (int y = cellOf(area.top()); y <= cellOf(area.bottom()); ++y) {
            auto it = cells_.find(key(x, y));
            if (it != cells_.end() && std::find(it->second.cbegin(), it->second.cend(), index) == it->second.cend())
                it->second.push_back(index);
        }
}
