// The bookmarks that laying out a freshly built workspace puts around its readers' and its writers'
// feature types (documentcontroller_layout.cpp).
#pragma once

#include "uicore/colour.h"
#include "uicore/palettecolor.h"

#include <QList>

class TLCanvas;
class TLNode;

namespace doccontroller {

// The palette entry such a bookmark takes: the first one named "Reader/Writer" (or its translation) at
// once; else the last one whose name speaks of readers or writers (any letter case); else, among those
// whose flag lets them be picked by colour, the one whose colour for the theme in use is nearest to
// `defaultColour`, the earlier on a tie. None of these: `defaultColour` without a name.
ui::core::PaletteColor layoutBookmarkPaletteEntry(const QList<ui::core::PaletteColor>& palette,
                                                  const ui::core::Colour<int>& defaultColour, bool darkMode);

// One sticky bookmark around those of the nodes that the canvas shows, a margin away from them, named
// "Reader Feature Types" or "Writer Feature Types", in the colour of the palette entry above; nothing for
// no such nodes.
void delegateHelperGenerateBookmarkForNodes(TLCanvas* canvas, bool readers,
                                            const ui::core::Colour<int>& defaultColour, const QList<TLNode*>& nodes);

} // namespace doccontroller
