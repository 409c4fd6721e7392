// A small shape a part fills the same way frame after frame (a port's marker, a button's triangle),
// kept as the coverage mask of the path last filled and laid again from it while the path, the
// device scale and the place within a pixel stay: the pixels of the painter's antialiased fill, at a
// fraction of rasterising the path each time. The colour and the painter's opacity are applied as it
// is laid, so they may change at every paint.
#pragma once

#include "canvas/tlcoveragemask.h"

#include <QPainterPath>

class QColor;
class QPainter;

class TLPathFillMask
{
public:
    // Fills path in colour as the painter's antialiased fill does, from the kept mask (made again when
    // the path or the painter's scale or place within a pixel differ from the last time); false where
    // a mask cannot stand in for the painter (no antialiasing, or a state a mask does not cover), which
    // then fills it itself.
    bool fill(QPainter* painter, const QPainterPath& path, const QColor& colour);

private:
    QPainterPath path_;
    TLCoverageMask mask_;
};
