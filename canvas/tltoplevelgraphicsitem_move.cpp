// Dragging a top-level item: what moves along with it, snapping to the grid and to the guide lines
// of the items around it (with the guides met shown as highlight lines), and Shift keeping the move
// to the axis of its first motion. The moves reach the model through the delegate's batch of item
// changes that the scene opens on the press and closes on the release: one drag, one undo step.
#include "canvas/tltoplevelgraphicsitem.h"

#include "canvas/tlcommentgraphicsitem.h"
#include "canvas/tldragtargetitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlguitheme.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlmovearrows.h"
#include "canvas/tlnodecomponentgraphicsitem.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPen>
#include <QScopedValueRollback>

#include <cmath>
#include <limits>
#include <optional>

namespace {

TLGUITheme* moveTheme(const TLGraphicsItem* item)
{
    TLGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

TLTopLevelGraphicsItem* topLevelOf(QGraphicsItem* item)
{
    QGraphicsObject* object = item ? item->toGraphicsObject() : nullptr;
    auto* graphics = qobject_cast<TLGraphicsItem*>(object);
    return graphics ? graphics->topLevelCanvasItem() : nullptr;
}

QList<TLObjectID> idList(const QVariant& value)
{
    return value.value<QList<unsigned long long>>();
}

// The best guide offset found along one axis, and the extents of the guides that give it (at the
// moved item's leading and trailing edge). A NaN offset says the edge already lies on the guide.
struct GuideMatch
{
    double best = std::numeric_limits<double>::max();
    std::optional<std::pair<double, double>> leading;
    std::optional<std::pair<double, double>> trailing;

    bool found() const { return std::isnan(best) || best != std::numeric_limits<double>::max(); }

    void consider(double candidate, const std::pair<double, double>& ends, bool atLeading)
    {
        std::optional<std::pair<double, double>>& mine = atLeading ? leading : trailing;
        std::optional<std::pair<double, double>>& other = atLeading ? trailing : leading;
        const bool candidateAligned = std::isnan(candidate);
        const bool bestAligned = std::isnan(best);
        if ((candidateAligned && bestAligned) || (!candidateAligned && !bestAligned && candidate == best)) {
            if (!mine)
                mine = ends;
            else
                mine = std::make_pair(std::min(mine->first, ends.first), std::max(mine->second, ends.second));
            return;
        }
        if (!candidateAligned && !bestAligned && std::abs(candidate) >= std::abs(best))
            return;
        best = candidate;
        mine = ends;
        other.reset();
    }
};

// A highlight line of the guides a drag met. It stands in the scene; should the scene delete it first
// (a canvas closed in the middle of a drag), it takes itself off its item's list.
class SnapHighlightLine : public QGraphicsLineItem
{
public:
    SnapHighlightLine(const QLineF& line, QList<QGraphicsLineItem*>* list) : QGraphicsLineItem(line), list_(list) { }
    ~SnapHighlightLine() override
    {
        if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene()))
            canvasScene->removePlainItem(this);
        if (list_)
            list_->removeOne(this);
    }
    void release() { list_ = nullptr; }

protected:
    // Listed in the canvas scene while in it, so that the view paints it.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        TLGraphicsScene::followPlainItem(this, change);
        return QGraphicsLineItem::itemChange(change, value);
    }

private:
    QList<QGraphicsLineItem*>* list_;
};

} // namespace

void TLTopLevelGraphicsItem::offset(const QPointF& delta)
{
    const unsigned type = static_cast<unsigned>(objectType_);
    if (type < 1 || type > 127) {
        if (auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(primaryItem()))
            link->movePoints(delta);
        return;
    }
    setPos(pos() + delta);
}

QSet<TLTopLevelGraphicsItem*> TLTopLevelGraphicsItem::followingItems() const
{
    QSet<TLTopLevelGraphicsItem*> found;
    QSet<const TLTopLevelGraphicsItem*> visited;
    collectFollowing(found, visited);
    return found;
}

void TLTopLevelGraphicsItem::collectFollowing(QSet<TLTopLevelGraphicsItem*>& found,
                                              QSet<const TLTopLevelGraphicsItem*>& visited) const
{
    // A bookmark inside a bookmark inside the first would lead back here.
    if (visited.contains(this))
        return;
    visited.insert(this);
    const TLObjProps* info = objectInfo();
    TLGraphicsItemDelegate* d = delegate();
    if (!info || !d)
        return;
    const unsigned type = static_cast<unsigned>(info->objectType());
    QList<TLObjectID> contents;
    if (type == TLObjProps::Bookmark)
        contents = idList(info->property(TLObjProps::BookmarkContentsProperty));
    else if (type == 2 || type == 3)
        contents = idList(info->property(TLObjProps::LoopContentsProperty));
    for (const TLObjectID id : std::as_const(contents)) {
        // Contents that name deleted objects find no item and are passed over.
        if (TLTopLevelGraphicsItem* item = d->topLevelItemForID(id); item && item != this) {
            found.insert(item);
            item->collectFollowing(found, visited);
        }
    }
    const TLObjectID self = info->objectID();
    const QSet<unsigned long long> attachedIds =
        info->property(TLObjProps::AttachedObjectsProperty).value<QSet<unsigned long long>>();
    for (const TLObjectID id : attachedIds) {
        TLTopLevelGraphicsItem* item = d->topLevelItemForID(id);
        const TLObjProps* attached = item ? item->objectInfo() : nullptr;
        // Only the annotations that follow their anchor, and only while this is their anchor still.
        if (item && item != this && attached && attached->property(TLObjProps::FollowsOwnerProperty).toBool()
            && attached->property(TLObjProps::AnchorIDProperty).toULongLong() == self)
            found.insert(item);
    }
}

void TLTopLevelGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene* s = scene();
    if (!editable_ || !(event->buttons() & Qt::LeftButton) || !(flags() & ItemIsMovable) || !s
        || s->mouseGrabberItem() != this || doubleClickGuard_)
        return;
    QScopedValueRollback<bool> moving(inMove_, true);
    QScopedValueRollback<Qt::KeyboardModifiers> modifiers(moveModifiers_, event->modifiers());
    if (auto* node = qobject_cast<TLNodeComponentGraphicsItem*>(primaryItem()))
        node->endEdit();
    if (TLDragTargetItem* target = dragTarget()) {
        // The drag-to-connect handle travels beside the node (it hides itself where it does not apply);
        // it looks for a link or port under it once the node has moved, below.
        target->show();
        target->relocate(event);
        if (!target->isVisible())
            target->mouseMoveEvent(event);
    } else if (auto* annotation = qobject_cast<TLCommentGraphicsItem*>(primaryItem())) {
        // A loose annotation dragged over an object shows where a release would attach it.
        annotation->dragMoved(event);
    }

    QSet<TLTopLevelGraphicsItem*> movingSet = followingItems();
    movingSet.insert(this);
    for (QGraphicsItem* item : s->selectedItems())
        if (TLTopLevelGraphicsItem* top = topLevelOf(item); top && !movingSet.contains(top)) {
            movingSet.insert(top);
            movingSet.unite(top->followingItems());
        }

    QPointF p = event->scenePos() + pressPos_ - event->buttonDownScenePos(Qt::LeftButton);
    // Shift keeps the move to the axis of its first motion.
    if (event->modifiers() & Qt::ShiftModifier) {
        if (!axisLock_) {
            const double dx = std::abs(event->pos().x() - event->lastPos().x());
            const double dy = std::abs(event->pos().y() - event->lastPos().y());
            if (dx != dy) {
                lockOrientation_ = dx > dy ? Qt::Horizontal : Qt::Vertical;
                axisLock_ = true;
                moveArrows_ = std::make_unique<TLMoveArrows>(lockOrientation_, this);
            }
        }
    } else if (axisLock_) {
        axisLock_ = false;
        moveArrows_.reset();
    }
    if (axisLock_) {
        if (lockOrientation_ == Qt::Horizontal)
            p.setY(pos().y());
        else
            p.setX(pos().x());
    }
    const QRectF current = mapRectToScene(boundingRect());
    snap(p, current, movingSet, Qt::Horizontal | Qt::Vertical);
    const QPointF delta = p - pos();
    if (!delta.isNull())
        for (TLTopLevelGraphicsItem* item : std::as_const(movingSet))
            item->offset(delta);
    // The handle looks where the node now stands, so that its light does not lag a move behind (a
    // pointer that comes to rest sends no further move).
    if (dragTarget_ && dragTarget_->isVisible())
        dragTarget_->mouseMoveEvent(event);
}

void TLTopLevelGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (auto* annotation = qobject_cast<TLCommentGraphicsItem*>(primaryItem()))
        annotation->dragReleased(event);
    TLGraphicsItem::mouseReleaseEvent(event);
    if (dragTarget_)
        dragTarget_->mouseReleaseEvent(event);
    clearSnapHighlights();
    axisLock_ = false;
    moveArrows_.reset();
    dragSnapSettings_.reset();
}

TLTopLevelGraphicsItem::SnapSettings TLTopLevelGraphicsItem::snapSettings() const
{
    if (dragSnapSettings_)
        return *dragSnapSettings_;
    TLGUITheme* theme = moveTheme(this);
    SnapSettings settings;
    settings.grid = theme->snapToGrid();
    settings.guides = theme->snapToGuides();
    settings.showGuides = theme->showGuides();
    settings.gridGravity = theme->gridGravity();
    settings.gridH = theme->gridHSize();
    settings.gridV = theme->gridVSize();
    settings.sensitivity = theme->guideSensitivity();
    settings.guideGravity = theme->guideGravity();
    return settings;
}

bool TLTopLevelGraphicsItem::dragTargetIsNear() const
{
    if (!dragTarget_ || !dragTarget_->isVisible())
        return false;
    // Snapping gives way to a link or port within its pull of the handle.
    const SnapSettings settings = snapSettings();
    double gravity = 0;
    if (settings.grid)
        gravity = settings.gridGravity;
    else if (settings.guides || settings.showGuides)
        gravity = settings.guideGravity;
    return dragTarget_->hasNearTargets(gravity);
}

void TLTopLevelGraphicsItem::snapToGrid(QPointF& p, const QRectF& current, Qt::Orientations orientations) const
{
    const SnapSettings settings = snapSettings();
    const double g = settings.gridGravity;
    // One axis: the edge at `start` (and `start + size`) on the current rectangle, p's coordinate.
    const auto axis = [g](double& at, double currentStart, double currentEnd, double size, double step) {
        if (std::fmod(currentStart, step) == 0 && std::abs(at - currentStart) < g) {
            at = currentStart;
            return;
        }
        if (std::fmod(currentEnd, step) == 0 && std::abs(at + size - currentEnd) < g) {
            at = currentEnd - size;
            return;
        }
        // Signed distance past the nearest grid line.
        const auto past = [step](double v) {
            double m = std::fmod(v, step);
            if (m < 0)
                m += step;
            return step - m < m ? m - step : m;
        };
        const double left = past(at);
        const double right = past(at + size);
        if (std::abs(left) < g && std::abs(right) >= std::abs(left))
            at -= left;
        else if (std::abs(right) < g)
            at -= right;
    };
    if (orientations & Qt::Vertical) {
        double x = p.x();
        axis(x, current.left(), current.left() + current.width(), current.width(), settings.gridH);
        p.setX(x);
    }
    if (orientations & Qt::Horizontal) {
        double y = p.y();
        axis(y, current.top(), current.top() + current.height(), current.height(), settings.gridV);
        p.setY(y);
    }
}

void TLTopLevelGraphicsItem::snap(QPointF& p, const QRectF& current, const QSet<TLTopLevelGraphicsItem*>& moving,
                                  Qt::Orientations orientations)
{
    clearSnapHighlights();
    const Qt::KeyboardModifiers modifiers = inMove_ ? moveModifiers_ : QGuiApplication::keyboardModifiers();
    if ((modifiers & Qt::ControlModifier) || dragTargetIsNear())
        return;
    const SnapSettings settings = snapSettings();
    if (settings.grid)
        snapToGrid(p, current, orientations);
    else if (!settings.guides && !settings.showGuides)
        return;
    const bool toGuides = settings.guides;
    QRectF r(p, current.size());
    const double sensitivity = settings.sensitivity;
    const QRectF area = sceneBoundingRect().adjusted(-sensitivity, -sensitivity, sensitivity, sensitivity);
    const double gravity = settings.guideGravity;
    GuideMatch alongY; // horizontal guides
    GuideMatch alongX; // vertical guides
    const double aligned = std::numeric_limits<double>::quiet_NaN();

    // The items near the area, topmost first: from the canvas scene's grid of top-level items, or
    // from Qt in any other scene.
    QList<QGraphicsItem*> candidates;
    if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene())) {
        candidates = canvasScene->topLevelItemsNear(area);
        std::reverse(candidates.begin(), candidates.end());
    } else if (scene()) {
        candidates = scene()->items(area, Qt::ContainsItemBoundingRect, Qt::DescendingOrder);
    }
    for (QGraphicsItem* item : std::as_const(candidates)) {
        if (item == this || item->parentItem() || !item->isVisible())
            continue;
        TLTopLevelGraphicsItem* top = topLevelOf(item);
        if (!top || moving.contains(top) || !area.contains(item->sceneBoundingRect()))
            continue;
        for (const TLGuideLine& guide : top->guideLines()) {
            const Qt::Orientation alignment = guide.alignment();
            // A horizontal guide moves y, which the orientations allow with Qt::Horizontal.
            if (!(orientations & alignment))
                continue;
            const bool horizontal = alignment == Qt::Horizontal;
            const double v = guide.value();
            const double at = horizontal ? p.y() : p.x();
            const double size = horizontal ? r.height() : r.width();
            const double currentLead = horizontal ? current.top() : current.left();
            const double currentTrail = currentLead + size;
            GuideMatch& match = horizontal ? alongY : alongX;
            const double near = v - at;
            const double far = v - (at + size);
            const double nearCandidate = std::abs(near) < gravity && currentLead == v ? aligned : near;
            const double farCandidate = std::abs(far) < gravity && currentTrail == v ? aligned : far;
            // With the guides shown but not snapped to, they are looked at and change nothing.
            if (!toGuides)
                continue;
            if (std::isnan(nearCandidate) || std::abs(near) < gravity)
                match.consider(nearCandidate, guide.ends(), true);
            if (std::isnan(farCandidate) || std::abs(far) < gravity)
                match.consider(farCandidate, guide.ends(), false);
        }
    }

    std::vector<QLineF> lines;
    if (alongY.found()) {
        r.moveTop(std::isnan(alongY.best) ? current.top() : p.y() + alongY.best);
        const auto line = [&](double y, const std::pair<double, double>& ends) {
            lines.emplace_back(std::min(current.left(), ends.first), y,
                               std::max(current.left() + current.width(), ends.second), y);
        };
        if (alongY.leading)
            line(r.top(), *alongY.leading);
        if (alongY.trailing)
            line(r.top() + r.height(), *alongY.trailing);
    }
    if (alongX.found()) {
        r.moveLeft(std::isnan(alongX.best) ? current.left() : p.x() + alongX.best);
        const auto line = [&](double x, const std::pair<double, double>& ends) {
            lines.emplace_back(x, std::min(r.top(), ends.first), x, std::max(r.top() + r.height(), ends.second));
        };
        if (alongX.leading)
            line(r.left(), *alongX.leading);
        if (alongX.trailing)
            line(r.left() + r.width(), *alongX.trailing);
    }
    p = r.topLeft();
    createSnapHighlights(lines);
}

void TLTopLevelGraphicsItem::createSnapHighlights(const std::vector<QLineF>& lines)
{
    clearSnapHighlights();
    QGraphicsScene* s = scene();
    if (!s || lines.empty())
        return;
    TLGUITheme* theme = moveTheme(this);
    const QPen pen(QBrush(theme->guideHighlightColor()), theme->guideHighlightWidth(), Qt::SolidLine, Qt::RoundCap,
                   Qt::BevelJoin);
    for (const QLineF& line : lines) {
        auto* item = new SnapHighlightLine(line, &snapHighlights_);
        item->setPen(pen);
        item->setZValue(theme->guideHighlightZ());
        s->addItem(item);
        snapHighlights_.append(item);
    }
}

void TLTopLevelGraphicsItem::clearSnapHighlights()
{
    const QList<QGraphicsLineItem*> lines = std::exchange(snapHighlights_, {});
    for (QGraphicsLineItem* item : lines) {
        static_cast<SnapHighlightLine*>(item)->release();
        delete item;
    }
}
