#include "tlrasterline.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <QVarLengthArray>

#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// The frame a view is painting into, if any (painting happens on the GUI thread only).
QImage* frameImage = nullptr;
QRect frameClip;
quint64 frameLines = 0;

// Coordinates in 26.6 fixed point, cut towards zero as the stroker does.
int toFixed26(double v)
{
    return int(v * 64.);
}

// a / b in 16.16 fixed point.
int fixedDiv16(int a, int b)
{
    return int(qint64(a) * (1 << 16) / b);
}

int swapCaps(int caps)
{
    return ((caps & 1) << 1) | ((caps & 2) >> 1);
}

// A square cap reaches half a pixel past the end; the begin cap moves the start back as well.
void capAdjust(int caps, int& from, int& to, int& minor, int minorStep)
{
    if (caps & 1) {
        from -= 32;
        minor -= minorStep >> 1;
    }
    if (caps & 2)
        to += 32;
}

// The minor coordinate at the first major step: at the pixel centre's line while it grows, at
// the pixel's leading edge while it shrinks.
int firstStep(int major, int majorStart, int minorStep)
{
    const int sample = (major << 6) + (minorStep < 0 ? 0 : 32);
    return int((qint64(sample - majorStart) * minorStep) >> 6);
}

} // namespace

TLRasterLine::TLRasterLine(quint32* bits, qsizetype wordsPerLine, const QSize& size, const QRect& clip, quint32 pixel,
                           const QTransform& toDevice)
    : bits_(bits), stride_(wordsPerLine), clip_(clip & QRect(QPoint(0, 0), size)), size_(size), pixel_(pixel),
      toDevice_(toDevice)
{ }

bool TLRasterLine::covers(const QPointF* points, qsizetype count, QPointF* mapped) const
{
    // Polylines that stay inside the image and whose segments are long enough (along x plus along
    // y): where a line leaves the image, or corners crowd closer, the stroker's rules for cut lines
    // and dropped points take over, and a short last segment walked backwards may lose a pixel.
    // Links end with a short piece into their input port, walked forwards: taken at any length.
    const double w = size_.width(), h = size_.height();
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF p = toDevice_.map(points[i]);
        if (!(p.x() >= 0 && p.x() <= w && p.y() >= 0 && p.y() <= h))
            return false;
        mapped[i] = p;
        if (i == 0 || i == count - 1)
            continue;
        if (std::abs(p.x() - mapped[i - 1].x()) + std::abs(p.y() - mapped[i - 1].y()) < kShortestSegment)
            return false;
    }
    if (count < 2)
        return false;
    // The last segment: any length walked forwards (rightwards, or downwards where it is steep, as
    // the links end at their input ports), else not too short.
    const QPointF a = mapped[count - 2], b = mapped[count - 1];
    const int dx = toFixed26(b.x()) - toFixed26(a.x()), dy = toFixed26(b.y()) - toFixed26(a.y());
    const bool forwards = std::abs(dx) < std::abs(dy) ? dy > 0 : dx >= 0;
    return forwards || std::abs(b.x() - a.x()) + std::abs(b.y() - a.y()) >= kShortestLastSegment;
}

void TLRasterLine::drawLine(double rx1, double ry1, double rx2, double ry2, int caps)
{
    int x1 = toFixed26(rx1), y1 = toFixed26(ry1), x2 = toFixed26(rx2), y2 = toFixed26(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    Pixel last = lastPixel_;
    if (dx < dy) {
        // Steep: one pixel per row.
        int dir = TopToBottom;
        bool swapped = false;
        if (y1 > y2) {
            swapped = true;
            std::swap(y1, y2);
            std::swap(x1, x2);
            caps = swapCaps(caps);
            dir = BottomToTop;
        }
        const int xinc = fixedDiv16(x2 - x1, y2 - y1);
        int x = x1 * (1 << 10);
        // Turning back on itself, the line gets a cap at the corner (drawn only when walked backwards).
        if (swapped && (lastDir_ ^ VerticalMask) == dir)
            caps |= CapEnd;
        capAdjust(caps, y1, y2, x, xinc);
        int ys = (y1 + 32) >> 6;
        int ye = (y2 + 32) >> 6;
        if (ys == ye)
            return;
        x += firstStep(ys, y1, xinc);
        Pixel first{x >> 16, ys};
        last = Pixel{(x + (ye - ys - 1) * xinc) >> 16, ye - 1};
        if (swapped)
            std::swap(first, last);
        const bool axisAligned = std::abs(xinc) < (1 << 14);
        if (lastPixel_.x > INT_MIN) {
            if (first.x == lastPixel_.x && first.y == lastPixel_.y) {
                // The corner pixel is the previous segment's last: not drawn twice.
                if (swapped) {
                    --ye;
                } else {
                    ++ys;
                    x += xinc;
                }
            } else if (lastDir_ != dir
                       && ((axisAligned && lastAxisAligned_ && lastPixel_.x != first.x && lastPixel_.y != first.y)
                           || std::abs(lastPixel_.x - first.x) > 1 || std::abs(lastPixel_.y - first.y) > 1)) {
                // A gap at the corner: one more pixel closes it.
                if (swapped) {
                    ++ye;
                } else {
                    --ys;
                    x -= xinc;
                }
            } else if (lastDir_ == dir && std::abs(lastPixel_.x - first.x) <= 1 && std::abs(lastPixel_.y - first.y) > 1) {
                x += xinc >> 1;
                if (swapped)
                    last.x = x >> 16;
                else
                    last.x = (x + (ye - ys - 1) * xinc) >> 16;
            }
        }
        lastDir_ = dir;
        lastAxisAligned_ = axisAligned;
        // At least one pixel, as the stroker draws.
        do {
            plot(x >> 16, ys);
            x += xinc;
        } while (++ys < ye);
    } else {
        // Shallow: one pixel per column.
        if (!dx)
            return;
        int dir = LeftToRight;
        bool swapped = false;
        if (x1 > x2) {
            swapped = true;
            std::swap(x1, x2);
            std::swap(y1, y2);
            caps = swapCaps(caps);
            dir = RightToLeft;
        }
        const int yinc = fixedDiv16(y2 - y1, x2 - x1);
        int y = y1 * (1 << 10);
        if (swapped && (lastDir_ ^ HorizontalMask) == dir)
            caps |= CapEnd;
        capAdjust(caps, x1, x2, y, yinc);
        int xs = (x1 + 32) >> 6;
        int xe = (x2 + 32) >> 6;
        if (xs == xe)
            return;
        y += firstStep(xs, x1, yinc);
        Pixel first{xs, y >> 16};
        last = Pixel{xe - 1, (y + (xe - xs - 1) * yinc) >> 16};
        if (swapped)
            std::swap(first, last);
        const bool axisAligned = std::abs(yinc) < (1 << 14);
        if (lastPixel_.x > INT_MIN) {
            if (first.x == lastPixel_.x && first.y == lastPixel_.y) {
                if (swapped) {
                    --xe;
                } else {
                    ++xs;
                    y += yinc;
                }
            } else if (lastDir_ != dir
                       && ((axisAligned && lastAxisAligned_ && lastPixel_.x != first.x && lastPixel_.y != first.y)
                           || std::abs(lastPixel_.x - first.x) > 1 || std::abs(lastPixel_.y - first.y) > 1)) {
                if (swapped) {
                    ++xe;
                } else {
                    --xs;
                    y -= yinc;
                }
            } else if (lastDir_ == dir && std::abs(lastPixel_.x - first.x) <= 1 && std::abs(lastPixel_.y - first.y) > 1) {
                y += yinc >> 1;
                if (swapped)
                    last.y = y >> 16;
                else
                    last.y = (y + (xe - xs - 1) * yinc) >> 16;
            }
        }
        lastDir_ = dir;
        lastAxisAligned_ = axisAligned;
        do {
            plot(xs, y >> 16);
            y += yinc;
        } while (++xs < xe);
    }
    lastPixel_ = last;
}

bool TLRasterLine::drawPolyline(const QPolygonF& line)
{
    return drawPolyline(line.constData(), line.size());
}

bool TLRasterLine::drawPolyline(const QPointF* points, qsizetype count)
{
    QVarLengthArray<QPointF, 64> mapped(count);
    if (!covers(points, count, mapped.data()))
        return false;
    if (inFrame_)
        ++frameLines;
    lastPixel_ = Pixel{INT_MIN, INT_MIN};
    lastDir_ = NoDirection;
    lastAxisAligned_ = false;
    int caps = CapBegin;
    for (qsizetype i = 1; i < count; ++i) {
        if (i == count - 1)
            caps |= CapEnd;
        drawLine(mapped[i - 1].x(), mapped[i - 1].y(), mapped[i].x(), mapped[i].y(), caps);
        caps = NoCaps;
    }
    return true;
}

TLRasterLine::FrameScope::FrameScope(QImage* image, const QRect& clip)
    : previousImage_(frameImage), previousClip_(frameClip)
{
    frameImage = image;
    frameClip = clip;
}

TLRasterLine::FrameScope::~FrameScope()
{
    frameImage = previousImage_;
    frameClip = previousClip_;
}

std::optional<TLRasterLine> TLRasterLine::forFrame(QPainter* painter, const QColor& colour)
{
    if (!frameImage || painter->device() != frameImage || colour.alpha() != 255)
        return std::nullopt;
    const QImage::Format format = frameImage->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_ARGB32)
        return std::nullopt;
    if (painter->hasClipping() || painter->opacity() != 1.0 || (painter->renderHints() & QPainter::Antialiasing)
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.type() > QTransform::TxScale)
        return std::nullopt;
    // The painter writes into these same bits (the image is not shared while it paints on it).
    auto* bits = reinterpret_cast<quint32*>(const_cast<uchar*>(frameImage->constBits()));
    TLRasterLine raster(bits, frameImage->bytesPerLine() / 4, frameImage->size(), frameClip, colour.rgba(), toDevice);
    raster.inFrame_ = true;
    return raster;
}

quint64 TLRasterLine::frameLinesDrawn()
{
    return frameLines;
}
