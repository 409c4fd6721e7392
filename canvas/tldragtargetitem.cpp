/*
 * Shows a triangular handle beside a dragged node and connects that node to the link or port under
 * the handle. Each mouse move first places the handle, then looks for the topmost candidate at its
 * centre, highlights it and restarts a hold timer. Either the timer running out or the button
 * being released ends in dragConnect(), which hands both items to the owner's delegate. The sides
 * worked out while placing the handle also decide which ports qualify, so placing comes before
 * searching.
 */
#include "canvas/tldragtargetitem.h"

#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "widgets/tlsettingsmgr.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

TLGUITheme* targetTheme(const TLTopLevelGraphicsItem* owner)
{
    TLGUITheme* theme = owner && owner->delegate() ? owner->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

// The canvas components in an item's tree, the item first, in the order they are drawn.
void collectComponents(QGraphicsItem* item, QList<TLComponentGraphicsItem*>& out)
{
    // A hidden item ends the walk here, since Qt does not show the children of a hidden item
    // either.
    if (!item->isVisible())
        return;
    if (auto* component = qobject_cast<TLComponentGraphicsItem*>(item->toGraphicsObject()))
        out.append(component);
    for (QGraphicsItem* child : item->childItems())
        collectComponents(child, out);
}

} // namespace

TLDragTargetItem::TLDragTargetItem(TLTopLevelGraphicsItem* owner) : QGraphicsObject(owner), owner_(owner)
{
    TLGUITheme* theme = targetTheme(owner);
    colour_ = theme->dragTargetColour().lighter(110);
    const double s = theme->dragTargetSize();
    // Centred on the origin, so setPos() places the handle's middle: a size of 30 gives a
    // rectangle from -15 to 15 both ways.
    rect_ = QRectF(-s / 2, -s / 2, s, s);
    cornerRadius_ = theme->dragTargetCornerRadius();
    // It shows beside a dragged node and takes no input of its own.
    setAcceptedMouseButtons(Qt::NoButton);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kHoldInterval);
    connect(timer_, &QTimer::timeout, this, &TLDragTargetItem::dragConnect);
    setObjectName(QStringLiteral("DragTarget+") + (owner ? owner->getZYVId() : QString()));
    // Without an event the handle starts hidden, but its sides are already known.
    relocate(nullptr);
}

// Works out afresh which sides the node has, then hides or places the handle. It hides without an
// event, with the setting off, with Shift alone held, or for a node with neither inputs nor
// outputs.
void TLDragTargetItem::relocate(QGraphicsSceneMouseEvent* event)
{
    const TLObjProps* info = owner_ ? owner_->objectInfo() : nullptr;
    const bool outputs = info && info->property(TLObjProps::HasOutputsProperty).toBool();
    const bool inputs = info && info->property(TLObjProps::HasInputsProperty).toBool();
    sides_ = (outputs ? OutputSide : 0) | (inputs ? InputSide : 0);
    if (!event || !TLSettingsMgr::getDragAndInsertTransformer() || event->modifiers() == Qt::ShiftModifier
        || sides_ == 0) {
        hide();
        return;
    }
    TLGUITheme* theme = targetTheme(owner_);
    // Measured from the top of the node to the handle's middle: size 30 gives 15, so the handle's
    // top is level with the node's, and size 40 gives 25, which leaves it 5 lower.
    const int dy = int(rect_.height() - 15);
    const QRectF b = owner_->boundingRect();
    // Both sides: the input side on the left, the output side on the right while Alt alone is held.
    if (!inputs || (outputs && event->modifiers() == Qt::AltModifier))
        setPos(b.x() + b.width() + theme->dragTargetRightOffset(), b.y() + dy);
    else
        setPos(b.x() - theme->dragTargetLeftOffset(), b.y() + dy);
    show();
}

// Returns the hits with the topmost first. With `atPoint` just the centre of the area counts,
// otherwise its whole extent; Look::Every takes components that are no candidates too, and
// Look::FirstCandidate stops at the first hit.
QList<TLComponentGraphicsItem*> TLDragTargetItem::componentsIn(const QRectF& area, bool atPoint, Look look) const
{
    QList<TLComponentGraphicsItem*> found;
    QGraphicsScene* s = scene();
    if (!s)
        return found;
    const QPointF centre = area.center();
    const bool candidates = look != Look::Every;
    const auto meets = [&](TLComponentGraphicsItem* item) {
        if (candidates && !qualifies(item))
            return false;
        if (atPoint)
            return item->contains(item->mapFromScene(centre));
        // The plain rectangle test comes first and spares most items the costlier test of their
        // shape.
        return item->sceneBoundingRect().intersects(area) && item->shape().intersects(item->mapRectFromScene(area));
    };
    const auto done = [&] { return look == Look::FirstCandidate && !found.isEmpty(); };
    if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(s)) {
        // The canvas finds the few items near the handle in its grid instead of measuring every item.
        QList<QGraphicsItem*> near = canvasScene->topLevelItemsNear(area);
        // The top-level items and, below, each tree are walked backwards, so that what is drawn
        // last comes first, as in the descending order asked of a plain scene.
        std::reverse(near.begin(), near.end());
        for (QGraphicsItem* top : std::as_const(near)) {
            QList<TLComponentGraphicsItem*> tree;
            collectComponents(top, tree);
            for (auto it = tree.crbegin(); it != tree.crend() && !done(); ++it)
                if (meets(*it))
                    found.append(*it);
            if (done())
                break;
        }
        return found;
    }
    const QList<QGraphicsItem*> items = atPoint
        ? s->items(centre, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())
        : s->items(area, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, QTransform());
    // At a point Qt has already tested the shape, so just the candidate test remains. By area it
    // compared bounding rectangles alone, so meets() has to check the shape as well.
    for (QGraphicsItem* item : items)
        if (auto* component = qobject_cast<TLComponentGraphicsItem*>(item->toGraphicsObject()))
            if ((atPoint && (!candidates || qualifies(component))) || (!atPoint && meets(component))) {
                found.append(component);
                if (done())
                    break;
            }
    return found;
}

QList<TLComponentGraphicsItem*> TLDragTargetItem::dragTargets() const
{
    // A unit square around the centre: the area a look-up by area needs.
    const QPointF centre = sceneBoundingRect().center();
    // componentsIn() takes the centre of this square again: around (100, 50) it runs from (99.5,
    // 49.5) to (100.5, 50.5) and the point tested is (100, 50).
    return componentsIn(QRectF(centre - QPointF(0.5, 0.5), QSizeF(1, 1)), true);
}

// Accepts links and ports only, and relies on `sides_` from the last relocate(). Without a record
// for the item or a delegate for the owner nothing qualifies.
bool TLDragTargetItem::qualifies(const TLComponentGraphicsItem* item) const
{
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    TLGraphicsItemDelegate* d = owner_ ? owner_->delegate() : nullptr;
    if (!info || !d)
        return false;
    const unsigned type = unsigned(info->objectType());
    if (type == TLObjProps::FeatureLink) {
        // A link already on the dragged node is no candidate.
        for (const TLObjProps::Property end : {TLObjProps::FromPortProperty, TLObjProps::ToPortProperty})
            if (d->topLevelItemForID(info->property(end).toULongLong()) == owner_)
                return false;
        return true;
    }
    if (type == TLObjProps::FeaturePort) {
        // The node's own ports are no candidates: the model refuses a node linked to itself.
        if (item->topLevelCanvasItem() == owner_)
            return false;
        // An input port takes the owner's output side, an output port its input side.
        return (info->property(TLObjProps::PortTypeProperty).toInt() & sides_) != 0;
    }
    return false;
}

bool TLDragTargetItem::hasNearTargets(double margin) const
{
    // The margin is added on all four sides, so a handle area 30 wide searched with margin 10
    // becomes 50 wide. One candidate is enough for the answer.
    const QRectF area = sceneBoundingRect().adjusted(-margin, -margin, margin, margin);
    return !componentsIn(area, false, Look::FirstCandidate).isEmpty();
}

// Ends the highlight before forgetting the item, as nothing else here would know which one to
// reset.
void TLDragTargetItem::dropCandidate()
{
    if (candidate_)
        candidate_->showHighlight(false, TLObjProps::NormalHover);
    candidate_.clear();
}

void TLDragTargetItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseMoveEvent(event);
    // The handle has to be in its new place first, because the search below starts from its
    // centre.
    relocate(event);
    if (!isVisible()) {
        timer_->stop();
        dropCandidate();
        return;
    }
    // Every move while the handle shows starts the wait afresh.
    timer_->start();
    const QPointF centre = sceneBoundingRect().center();
    const QList<TLComponentGraphicsItem*> under =
        componentsIn(QRectF(centre - QPointF(0.5, 0.5), QSizeF(1, 1)), true, Look::FirstCandidate);
    TLComponentGraphicsItem* found = under.value(0);
    if (!found) {
        // Leaving a candidate also cancels the wait that this move has just restarted.
        if (candidate_) {
            dropCandidate();
            timer_->stop();
        }
        return;
    }
    // Still on the same candidate: its highlight stays and only the wait has begun again.
    if (found == candidate_)
        return;
    dropCandidate();
    candidate_ = found;
    found->showHighlight(true, TLObjProps::DragConnect);
}

void TLDragTargetItem::dragConnect()
{
    // Hiding first keeps one hold from connecting twice: if the timer fires before the button is
    // released, mouseReleaseEvent() finds the handle hidden, unless another move has shown it
    // again.
    hide();
    timer_->stop();
    // Copied because dropCandidate() clears the member; the guarded pointer also turns null if the
    // item is deleted.
    QPointer<TLComponentGraphicsItem> target = candidate_;
    if (!target)
        return;
    dropCandidate();
    if (TLGraphicsItemDelegate* d = owner_ ? owner_->delegate() : nullptr)
        d->connectObjects(owner_, target);
}

void TLDragTargetItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseReleaseEvent(event);
    timer_->stop();
    if (isVisible())
        dragConnect();
}

void TLDragTargetItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setBrush(colour_);
    // Half of the pen lies outside the outline. With size 30 and radius 3 the corners are (-12,
    // -12), (12, 0) and (-12, 12), and the pen, 6 wide, adds 3 to reach -15 and 15. The triangle
    // points right on either side of the node.
    painter->setPen(QPen(QBrush(colour_), 2 * cornerRadius_, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    const double r = cornerRadius_;
    const QRectF& R = rect_;
    // Inset by the corner radius: the thick pen's round joins end exactly at the rectangle.
    const QPointF triangle[3] = {QPointF(R.x() + r, R.y() + r), QPointF(R.x() + R.width() - r, R.y() + R.height() / 2),
                                 QPointF(R.x() + r, R.y() + R.height() - r)};
    painter->drawPolygon(triangle, 3);
    painter->restore();
}

#include "moc_tldragtargetitem.cpp"
