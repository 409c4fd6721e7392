// Fills the band a wide solid pen with round caps and bevelled joins lays along polylines, antialiased,
// straight into the 32-bit pixels of a raster image: the selection band of a link. Each pixel's share
// of the band is the area of it that the band covers, measured from the pixel's own place and the
// band's geometry alone, so a repaint of any part of the image lays the pixels a repaint of all of it
// lays (and a picture moved by whole pixels is the same picture). The band is the union of one
// rectangle per segment, a bevel triangle on the outer side of each corner and a disc at each end of a
// polyline; where parts overlap the colour is laid once.
// The painter's own antialiased fill of a long band costs tens of instructions per pixel it covers
// (its rasteriser walks every cell along the band's edges); this costs a few per pixel inside and a
// few dozen per edge pixel.
//
// Drawn only where the painter paints into a raster image (RGB32, ARGB32 or premultiplied ARGB32) in
// a state this drawing covers (no painter clip, source-over, a transform that only scales, equally
// along both axes, and translates); everything else is left to the painter.
#pragma once

#include <QList>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>
#include <QtGlobal>

class QColor;
class QImage;
class QPainter;

class TLBandRaster
{
public:
    // The band of the width along the lines (in the painter's coordinates), in the colour at the
    // painter's opacity, drawn into the image the painter's engine paints on, within its system clip;
    // false, nothing drawn, where the painter must draw it.
    static bool fill(QPainter* painter, const QList<QPolygonF>& lines, double width, const QColor& colour);

    // The same into an image of a format named above, or an Alpha8 image (the band's share of each
    // pixel laid over its value), within the clip (device pixels; empty: the whole image), the lines
    // mapped by toDevice (scale and translation only, the same scale on both axes). False, nothing
    // drawn, for another format or transform.
    static bool fill(QImage& image, const QRegion& clip, const QTransform& toDevice, const QList<QPolygonF>& lines,
                     double width, const QColor& colour, double opacity = 1.0);

    // The premultiplied pixel a band of the colour at the opacity lays where it covers a pixel whole.
    static quint32 source(const QColor& colour, double opacity);

    // Bands drawn so far this way (for tests and benchmarks).
    static quint64 bandsDrawn();
};
