// The antialiased coverage of a shape at one device scale and one offset within a pixel, kept as runs
// of pixels per row, so that the shape is laid again in a colour straight into a raster image at a
// fraction of the cost of rasterising it: the canvas parts that draw the same outline frame after
// frame (a link's body, a node's banner, a selection band) keep one each. A mask is laid with the
// raster engine's own arithmetic (a solid source over each pixel at that pixel's coverage), so the
// pixels are those the painter lays, and the same whatever part of the image is repainted. It holds
// the shape where it lies on or near the image, and is made again when a paint needs more of it, the
// transform changes other than by whole pixels, or its owner's shape changes (the owner tells).
//
// Masks are laid only where the painter paints into a raster image (RGB32 or premultiplied ARGB32)
// in a state they cover: no painter clip but a rectangle (or one around all the mask lays),
// source-over, a transform that only scales and translates
// (the owner draws its mask as the painter would draw the shape, with the same hints; the cosmetic
// stroker, which lays twice where pieces meet, is best left to the painter). All masks
// together keep a bounded number of bytes: the least recently laid go first.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <QtGlobal>

#include <functional>
#include <vector>

class QColor;
class QPainter;

class TLCoverageMask
{
public:
    // Where a paint lays a mask: the painter's image, the part of it being painted (device pixels),
    // the painter's transform to the device and its opacity.
    struct Target
    {
        QImage* image = nullptr;
        QRegion clip;
        QTransform device;
        double opacity = 1.0;
    };
    // The painter's target, or false where a mask cannot stand in for the painter. A painter clip of
    // another shape than a rectangle is no hindrance where it holds all of `drawn` (painter
    // coordinates: the box of what the mask will lay).
    static bool target(QPainter* painter, Target* target, const QRectF& drawn = QRectF());
    // As above, but a clip of another shape that cuts what is drawn is handed to the owner (painter
    // coordinates, empty when there is none to draw with), which then draws its mask through it as the
    // painter would.
    static bool target(QPainter* painter, Target* target, const QRectF& drawn, QPainterPath* cutting);

    // Draws the shape in opaque white into the image (cleared, of the format make() was given), with
    // the transform from the owner's coordinates to it.
    using Render = std::function<void(QImage& image, const QTransform& toImage)>;

    TLCoverageMask() = default;
    ~TLCoverageMask();
    TLCoverageMask(const TLCoverageMask&) = delete;
    TLCoverageMask& operator=(const TLCoverageMask&) = delete;

    // Whether the mask was made under a transform that differs from device by whole pixels at most,
    // and covers what the target paints of the shape lying within bounds (owner coordinates).
    bool fits(const Target& target, const QRectF& bounds) const;
    // Makes the mask of the shape lying within bounds, drawn by render into an image of the format
    // (Alpha8: its value is the coverage; premultiplied ARGB32: its alpha), over the part of the
    // shape on or near the target's image. With near, the shape lies within reach (device pixels) of
    // that path's outline (a stroke, or the fill of thin pieces): only that much of the image is
    // looked at; without, all of it within bounds.
    void make(const Target& target, const QRectF& bounds, QImage::Format format, const Render& render,
              const QPainterPath* near = nullptr, double reach = 0);
    // Lays the premultiplied source over the target's pixels at each pixel's coverage, within its clip.
    void lay(const Target& target, quint32 source) const;
    // The mask is dropped (its owner's shape changed).
    void reset();
    bool isMade() const { return made_; }

    // Draws the outline of path in pen (its colour left out) as a mask's coverage.
    static Render stroke(const QPainterPath& path, const QPen& pen);
    // The premultiplied pixel the raster engine lays for a solid colour at an opacity.
    static quint32 solidSource(const QColor& colour, double opacity);
    // How many bytes all masks keep now, and how many they may keep together.
    static qsizetype bytesKept();
    static qsizetype budget();
    // Masks made so far (for tests and benchmarks).
    static quint64 masksMade();

private:
    struct Run
    {
        int x;
        int length;
        int cover; // index of its first coverage in covers_, or -1: every pixel covered whole
    };
    // The area in device pixels without the transform's whole pixels.
    QRect areaFor(const Target& target, const QRectF& bounds) const;
    void unlink();
    void touch() const;
    qsizetype size() const;

    bool made_ = false;
    double scaleX_ = 0, scaleY_ = 0, fractionX_ = 0, fractionY_ = 0;
    QRect area_;
    QRect occupied_; // the box of the runs, within area_
    std::vector<int> rows_; // the first run of each row of the area, and one past the last
    std::vector<Run> runs_;
    std::vector<quint8> covers_;
    // The masks made, most recently laid first.
    mutable TLCoverageMask* newer_ = nullptr;
    mutable TLCoverageMask* older_ = nullptr;
};
