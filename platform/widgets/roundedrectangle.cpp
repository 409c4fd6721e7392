/*
 * Builds painter paths from straight edges and quarter-circle arcs, running clockwise on screen.
 * Both functions first limit the radius to what the rectangle can hold, then place each arc in a
 * square of twice that radius set into the corner.
 */
#include "widgets/roundedrectangle.h"

#include <algorithm>

namespace ui::ext {

namespace {

// Half the shorter side is the limit, so that two arcs on one side cannot overlap: a 10 by 4
// rectangle with radius 5 gets 2. Negative radii become 0. Width and height must not be negative,
// since std::clamp needs its lower bound not to exceed the upper.
double clampRadius(const QRectF& rect, double radius)
{
    return std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2.0);
}

} // namespace

QPainterPath createRoundedRectangle(const QRectF& rect, double radius, Corners corners)
{
    const double r = clampRadius(rect, radius);
    const double d = 2 * r;
    QPainterPath path;
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    // Qt measures angles counterclockwise from three o'clock, so a sweep of -90 runs clockwise.
    // With a 100 by 40 rectangle at the origin and radius 10, the top-left arc goes from (0, 10)
    // to (10, 0), and the top edge then runs to (90, 0) if the next corner is rounded, or to (100,
    // 0) if not.
    const QRectF& b = rect;
    if (corners & TopLeft) {
        path.moveTo(b.left(), b.top() + r);
        path.arcTo(QRectF(b.left(), b.top(), d, d), 180, -90);
    } else {
        path.moveTo(b.topLeft());
    }
    if (corners & TopRight) {
        path.lineTo(b.right() - r, b.top());
        path.arcTo(QRectF(b.right() - d, b.top(), d, d), 90, -90);
    } else {
        path.lineTo(b.topRight());
    }
    if (corners & BottomRight) {
        path.lineTo(b.right(), b.bottom() - r);
        path.arcTo(QRectF(b.right() - d, b.bottom() - d, d, d), 0, -90);
    } else {
        path.lineTo(b.bottomRight());
    }
    if (corners & BottomLeft) {
        path.lineTo(b.left() + r, b.bottom());
        path.arcTo(QRectF(b.left(), b.bottom() - d, d, d), 270, -90);
    } else {
        path.lineTo(b.bottomLeft());
    }
    // Closing draws the left edge up to the starting point, which lies below the corner when the
    // top left is rounded.
    path.closeSubpath();
    return path;
}

QPainterPath createPartialRoundedRectangle(const QRectF& rect, double radius, Corner corner)
{
    const double r = clampRadius(rect, radius);
    const double d = 2 * r;
    const QRectF& b = rect;
    QPainterPath path;
    // Each case starts at the corner before the rounded one, going clockwise, and ends at the
    // corner after it. The path is left open so that the two far edges are not drawn.
    switch (corner) {
    case TopLeft:
        path.moveTo(b.bottomLeft());
        path.lineTo(b.left(), b.top() + r);
        path.arcTo(QRectF(b.left(), b.top(), d, d), 180, -90);
        path.lineTo(b.topRight());
        break;
    case TopRight:
        path.moveTo(b.topLeft());
        path.lineTo(b.right() - r, b.top());
        path.arcTo(QRectF(b.right() - d, b.top(), d, d), 90, -90);
        path.lineTo(b.bottomRight());
        break;
    case BottomRight:
        path.moveTo(b.topRight());
        path.lineTo(b.right(), b.bottom() - r);
        path.arcTo(QRectF(b.right() - d, b.bottom() - d, d, d), 0, -90);
        path.lineTo(b.bottomLeft());
        break;
    case BottomLeft:
        path.moveTo(b.bottomRight());
        path.lineTo(b.left() + r, b.bottom());
        path.arcTo(QRectF(b.left(), b.bottom() - d, d, d), 270, -90);
        path.lineTo(b.topLeft());
        break;
    }
    return path;
}

} // namespace ui::ext
