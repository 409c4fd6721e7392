// Outlines with rounded corners, for widgets that draw one box out of several pieces: the whole closed
// outline with some corners rounded, and the piece of outline that belongs to one corner.
#pragma once

#include <QFlags>
#include <QPainterPath>
#include <QRectF>

namespace ui::ext {

enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };
Q_DECLARE_FLAGS(Corners, Corner)

// The closed path of rect with the given corners rounded by radius (square corners elsewhere; a radius
// of 0 or less rounds nothing).
QPainterPath createRoundedRectangle(const QRectF& rect, double radius, Corners corners);
// The open outline of one rounded corner of rect: the two edges that meet there and the arc between
// them.
QPainterPath createPartialRoundedRectangle(const QRectF& rect, double radius, Corner corner);

} // namespace ui::ext

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::ext::Corners)
