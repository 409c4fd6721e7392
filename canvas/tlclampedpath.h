// A path to fill in place of a long one that reaches far past the device it is painted on, painting the
// device's pixels as that path does, at a fraction of the cost.
//
// The raster painter walks every edge of a filled path scanline by scanline over its whole height,
// inside the device or not: a speech-bubble tail or a selection band running across the workspace
// costs tens of millions of instructions a frame for the few hundred pixels of it in view. Here the
// long straight edges are cut into pieces of at most kPiece device pixels, at the same places whatever
// is painted (the places depend on the edge and the scale only, not on the painted area or a scroll by
// whole pixels), and every corner of two straight pieces lying more than kPiece + kReach pixels past
// the device is moved onto that distance. A piece next to such a corner lies wholly past the device on
// that side: above, below or to the right it covers no pixel of the device either way, to the left it
// only adds to the coverage of each row by its height in that row, which the move keeps. So the pixels
// on the device are those of the cut path, exactly, for any part of the device: a repaint of part of a
// view gives what a paint of all of it gives. The cut path's pixels differ from the uncut one's by a
// rounding (a few levels of a channel along a long edge). Curves are kept as they are.
#pragma once

#include <QPainterPath>

class QPainter;
class QRectF;
class QTransform;

class TLClampedPath
{
public:
    // Longest piece of a cut edge, and how far past the device antialiasing may reach, in device pixels.
    static constexpr double kPiece = 64.0;
    static constexpr double kReach = 4.0;

    // The path to fill in place of path, painted with toDevice (item to device pixels, scaling and
    // translating only) on a device whose pixels lie in area: path itself when it stays near the area,
    // or when toDevice does more than scale and translate.
    static QPainterPath forArea(const QPainterPath& path, const QTransform& toDevice, const QRectF& area);

    // The path to fill in place of path with painter, on the part of its device it may paint (the
    // system's clip, a widget's exposed area, and the painter's clip).
    static QPainterPath forPainter(const QPainterPath& path, const QPainter& painter);

    // Fills path with painter as QPainter::fillPath does, through forPainter.
    static void fill(QPainter& painter, const QPainterPath& path, const QBrush& brush);
};
