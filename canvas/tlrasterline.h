// Draws one-pixel, aliased, solid, opaque polylines straight into the 32-bit pixels of a raster image,
// with the pixels the painter's cosmetic stroker gives a zero-width pen with square caps: the same
// sample points, the same rounding in 26.6 and 16.16 fixed point, the same caps and the same joins
// (a duplicated corner pixel dropped, a missing one added) and the same rough cut of lines that
// leave the image. It takes the polylines whose segments are not too short; the others (corners
// crowded closer) are left to the painter. Where the two differ (rarely, at a corner), every pixel
// lies within one pixel of the painter's line and the line stays connected.
// Far out, the canvas draws thousands of such links per frame; the painter pays a set-up per
// segment and a span flush per row change of a shallow line, this costs a few instructions a pixel.
//
// Used only while a view paints its far-out frame and names here the raster image its painter paints
// on (FrameScope); everything else (other devices, antialiasing, wider or dashed pens, translucent
// colours, rotated or sheared transforms, painter clips) is drawn by the painter.
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <QtGlobal>

#include <climits>
#include <optional>

class QColor;
class QImage;
class QPainter;
class QPolygonF;
class QRectF;

class TLRasterLine
{
public:
    // Shortest segments taken, in device pixels along x plus along y: the last segment of a
    // polyline when it runs leftwards or upwards (any length rightwards or downwards), and those
    // between the first and the last (the first, or a single one, any length).
    static constexpr double kShortestSegment = 2.0;
    static constexpr double kShortestLastSegment = 3.0;
    // Farthest a point may lie from the image's origin, in device pixels.
    static constexpr double kFarthest = double(1 << 24);

    // bits: the image's first pixel; wordsPerLine: its stride in pixels; size: the image's size in
    // device pixels; clip: the only pixels written (cut to the image); toDevice maps the points to
    // pixels and must only scale and translate.
    TLRasterLine(quint32* bits, qsizetype wordsPerLine, const QSize& size, const QRect& clip, quint32 pixel,
                 const QTransform& toDevice);

    // False, nothing drawn, for a polyline this drawing does not take (see above).
    bool drawPolyline(const QPointF* points, qsizetype count);
    bool drawPolyline(const QPolygonF& line);

    // While a view paints a frame, it names the raster image its painter's engine paints on and the
    // device rectangle that may be written (the painted area).
    class FrameScope
    {
    public:
        FrameScope(QImage* image, const QRect& clip);
        ~FrameScope();
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;

    private:
        QImage* previousImage_;
        QRect previousClip_;
    };

    // A drawing in the colour into the frame's image when the painter's engine paints on it in a
    // state this drawing covers (no clip, opacity 1, no antialiasing, source-over, scale and
    // translation only, an opaque colour); none when the painter must draw.
    static std::optional<TLRasterLine> forFrame(QPainter* painter, const QColor& colour);
    // Polylines drawn so far into frames this way (for tests and benchmarks).
    static quint64 frameLinesDrawn();

    // Far out every node is a box in one colour. This fills rect (in the painter's coordinates) with
    // the colour at the painter's opacity times opacity, with the pixels the raster engine's aliased
    // fill gives it (each edge rounded to the nearest pixel boundary; a translucent colour laid over
    // each pixel with the engine's own rounding), straight into the frame's image, in the states
    // forFrame() draws in but for the opacity; false, nothing drawn, where the painter must fill it.
    static bool fillFrameRect(QPainter* painter, const QRectF& rect, const QColor& colour, double opacity = 1.0);

    // For a frame painted item by item straight into its image: whether the painter paints on the
    // frame's image in a state the drawings here cover but for its transform, opacity and render
    // hints (no clip, source over), asked once for the painter's state; then the same drawings
    // with the transform to device pixels given (scaling and translating only), without the painter.
    static bool paintsFrame(QPainter* painter);
    static std::optional<TLRasterLine> forFrame(const QColor& colour, const QTransform& toDevice);
    static bool fillFrameRect(const QRectF& rect, const QColor& colour, const QTransform& toDevice, double opacity);
    // Boxes filled so far into frames this way (for tests and benchmarks).
    static quint64 frameBoxesFilled();

private:
    enum Direction { NoDirection = 0, TopToBottom = 1, BottomToTop = 2, LeftToRight = 4, RightToLeft = 8,
                     VerticalMask = 3, HorizontalMask = 12 };
    enum Caps { NoCaps = 0, CapBegin = 1, CapEnd = 2 };
    struct Pixel { int x; int y; };

    // A segment as the stroker's rough cut leaves it: away when nothing is left, endCut when its
    // end was cut.
    struct Segment { double x1, y1, x2, y2; bool away; bool endCut; };

    Segment cut(const QPointF& from, const QPointF& to) const;
    bool covers(const QPointF* points, qsizetype count, QPointF* mapped) const;
    void drawLine(const QPointF& from, const QPointF& to, int caps);
    template <bool Steep>
    void walk(int major1, int minor1, int major2, int minor2, int caps);
    void plot(int x, int y)
    {
        if (x >= clip_.left() && x <= clip_.right() && y >= clip_.top() && y <= clip_.bottom())
            bits_[y * stride_ + x] = pixel_;
    }

    quint32* bits_;
    qsizetype stride_;
    QRect clip_;
    QSize size_;
    quint32 pixel_;
    QTransform toDevice_;
    double xmin_, xmax_, ymin_, ymax_;
    Pixel lastPixel_{INT_MIN, INT_MIN};
    int lastDir_ = NoDirection;
    bool lastAxisAligned_ = false;
    bool inFrame_ = false;
};
