// A small picture of a connection style: a horizontal line across the image, centred vertically, in the
// style's colour for the current appearance, its line type and its width, on a transparent ground. Style
// lists, the connection editor's preview arrow and the style choices show it.
#pragma once

#include <QPixmap>

namespace ui::core {
class LinkStyle;
}

// The picture of `style`, width by height pixels (each at least 1). A style whose colour cannot be drawn
// (an invalid style) gives the transparent image alone.
QPixmap QZYVGetLinkStylePixmap(const ui::core::LinkStyle& style, int width, int height);
