/*
 * Builds the arrows once, in the constructor, from the node's bounding rectangle and the theme's
 * sizes for its object type, and afterwards only strokes the stored path. Path and bounds are not
 * recomputed when the node changes size, so new geometry needs a new object. The createShape() and
 * createBounds() methods read the same arrow lengths and have to stay in step.
 */
#include "canvas/tlmovearrows.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"

#include <QPainter>
#include <QPen>

#include <limits>

namespace {

TLGUITheme* arrowTheme(const TLGraphicsItem* item)
{
    // Falls back to the shared theme when the item, its delegate or the delegate's theme is
    // missing; callers use the result unchecked.
    TLGUITheme* theme = item && item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

TLObjProps::ObjectType arrowType(const TLGraphicsItem* item)
{
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    return info ? info->objectType() : TLObjProps::NoType;
}

} // namespace

TLMoveArrows::TLMoveArrows(Qt::Orientation orientation, TLGraphicsItem* item)
    : QGraphicsItem(item),
      orientation_(orientation)
{
    TLGUITheme* theme = arrowTheme(item);
    const TLObjProps::ObjectType type = arrowType(item);
    // This must be set before createBounds() runs, which widens the rectangle by it.
    penWidth_ = theme->moveArrowPenSize(type);
    colour_ = theme->moveArrowColor(type);
    // The lowest z value puts the arrows below their siblings, and the flag puts them below the
    // parent too, since children are otherwise drawn on top of it.
    setZValue(std::numeric_limits<double>::lowest());
    setFlag(ItemStacksBehindParent);
    path_ = createShape(item, orientation);
    bounds_ = createBounds(item, orientation);
}

QPainterPath TLMoveArrows::createShape(TLGraphicsItem* item, Qt::Orientation orientation) const
{
    QPainterPath path;
    if (!item)
        return path;
    TLGUITheme* theme = arrowTheme(item);
    const TLObjProps::ObjectType type = arrowType(item);
    const QRectF b = item->boundingRect();
    const double a = theme->moveArrowheadSize(type);
    if (orientation == Qt::Horizontal) {
        const double l = theme->moveArrowHLength(type);
        const double cy = b.y() + b.height() / 2;
        // With a node from (0, 0) to (100, 40), a length of 30 and a head size of 8, the left tip
        // is at (-30, 20) with barbs ending at (-22, 12) and (-22, 28). The right tip is at (130,
        // 20).
        path.moveTo(b.x() - l + a, cy - a);
        path.lineTo(b.x() - l, cy);
        path.lineTo(b.x() - l + a, cy + a);
        path.moveTo(b.right() + l - a, cy - a);
        path.lineTo(b.right() + l, cy);
        path.lineTo(b.right() + l - a, cy + a);
        // The shafts stop at the node's edges, so no line crosses the node.
        path.moveTo(b.x() - l, cy);
        path.lineTo(b.x(), cy);
        path.moveTo(b.right(), cy);
        path.lineTo(b.right() + l, cy);
    } else {
        const double l = theme->moveArrowVLength(type);
        const double cx = b.x() + b.width() / 2;
        path.moveTo(cx - a, b.y() - l + a);
        path.lineTo(cx, b.y() - l);
        path.lineTo(cx + a, b.y() - l + a);
        path.moveTo(cx - a, b.bottom() + l - a);
        path.lineTo(cx, b.bottom() + l);
        path.lineTo(cx + a, b.bottom() + l - a);
        path.moveTo(cx, b.y() - l);
        path.lineTo(cx, b.y());
        path.moveTo(cx, b.bottom());
        path.lineTo(cx, b.bottom() + l);
    }
    return path;
}

QRectF TLMoveArrows::createBounds(TLGraphicsItem* item, Qt::Orientation orientation) const
{
    if (!item)
        return QRectF();
    TLGUITheme* theme = arrowTheme(item);
    const TLObjProps::ObjectType type = arrowType(item);
    const QRectF b = item->boundingRect();
    const double w = penWidth_;
    if (orientation == Qt::Horizontal) {
        const double l = theme->moveArrowHLength(type);
        // Half a pen width is added beyond each tip for the round cap. In the example above, a pen
        // of 2 gives a span from -31 to 131.
        return QRectF(b.x() - l - w / 2, b.y(), b.width() + 2 * l + w, b.height());
    }
    const double l = theme->moveArrowVLength(type);
    return QRectF(b.x(), b.y() - l - w / 2, b.width(), b.height() + 2 * l + w);
}

void TLMoveArrows::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(QPen(QBrush(colour_), penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path_);
    painter->restore();
}
