#include "tlrasterline.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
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

// One axis of the rough cut: the ends brought within [low, high] along `a`, `b` following the line;
// false when nothing is left.
bool cutAlong(double& a1, double& b1, double& a2, double& b2, double low, double high, bool& endCut)
{
    if (a1 < low) {
        if (a2 <= low)
            return false;
        b1 += (b2 - b1) / (a2 - a1) * (low - a1);
        a1 = low;
    } else if (a1 > high) {
        if (a2 >= high)
            return false;
        b1 += (b2 - b1) / (a2 - a1) * (high - a1);
        a1 = high;
    }
    if (a2 < low) {
        endCut = true;
        b2 += (b2 - b1) / (a2 - a1) * (low - a2);
        a2 = low;
    } else if (a2 > high) {
        endCut = true;
        b2 += (b2 - b1) / (a2 - a1) * (high - a2);
        a2 = high;
    }
    return true;
}

} // namespace

TLRasterLine::TLRasterLine(quint32* bits, qsizetype wordsPerLine, const QSize& size, const QRect& clip, quint32 pixel,
                           const QTransform& toDevice)
    : bits_(bits), stride_(wordsPerLine), clip_(clip & QRect(QPoint(0, 0), size)), size_(size), pixel_(pixel),
      toDevice_(toDevice), xmin_(-1), xmax_(size.width() + 1), ymin_(-1), ymax_(size.height() + 1)
{ }

TLRasterLine::Segment TLRasterLine::cut(const QPointF& from, const QPointF& to) const
{
    // The stroker's rough cut at the image's bounds (and a pixel or so beyond), in floating point;
    // the pixels of a line it cuts follow from the cut ends.
    Segment s{from.x(), from.y(), to.x(), to.y(), false, false};
    s.away = !cutAlong(s.x1, s.y1, s.x2, s.y2, xmin_, xmax_, s.endCut)
        || !cutAlong(s.y1, s.x1, s.y2, s.x2, ymin_, ymax_, s.endCut);
    return s;
}

bool TLRasterLine::covers(const QPointF* points, qsizetype count, QPointF* mapped) const
{
    // Polylines whose segments between the first and the last are long enough where they show
    // (along x plus along y): where corners crowd closer, the stroker's rules for dropped points
    // take over; and a last segment walked backwards may lose a pixel when it is short or comes
    // into the image. Links start and end with short pieces out of and into their ports: the
    // first taken at any length, the last when walked forwards. Points beyond kFarthest pixels are
    // left to the painter.
    if (count < 2)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF p = toDevice_.map(points[i]);
        if (!(std::abs(p.x()) < kFarthest && std::abs(p.y()) < kFarthest))
            return false;
        mapped[i] = p;
        if (i == 0)
            continue;
        const Segment s = cut(mapped[i - 1], p);
        if (s.away)
            continue;
        const double length = std::abs(s.x2 - s.x1) + std::abs(s.y2 - s.y1);
        // The first segment (a link's piece out of its output port) and a single one: any length.
        if (i == 1 || count == 2)
            continue;
        if (i < count - 1) {
            if (length < kShortestSegment)
                return false;
            continue;
        }
        const int dx = toFixed26(s.x2) - toFixed26(s.x1), dy = toFixed26(s.y2) - toFixed26(s.y1);
        const bool forwards = std::abs(dx) < std::abs(dy) ? dy > 0 : dx >= 0;
        const bool startCut = s.x1 != mapped[i - 1].x() || s.y1 != mapped[i - 1].y();
        if (!forwards && (length < kShortestLastSegment || startCut))
            return false;
    }
    return true;
}

void TLRasterLine::drawLine(const QPointF& from, const QPointF& to, int caps)
{
    const Segment s = cut(from, to);
    // A cut end leaves no pixel for the next segment to join.
    if (s.away || s.endCut)
        lastPixel_.x = INT_MIN;
    if (s.away)
        return;
    const int x1 = toFixed26(s.x1), y1 = toFixed26(s.y1), x2 = toFixed26(s.x2), y2 = toFixed26(s.y2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx < dy)
        walk<true>(y1, x1, y2, x2, caps);
    else if (dx)
        walk<false>(x1, y1, x2, y2, caps);
}

// One pixel per step along the major axis: per row for a steep line, per column for a shallow one.
// The two are the same walk with the axes' parts exchanged; the corner rules compare the pixels as
// they lie, whichever axis leads.
template <bool Steep>
void TLRasterLine::walk(int major1, int minor1, int major2, int minor2, int caps)
{
    const auto pixelAt = [](int major, int minor) { return Steep ? Pixel{minor, major} : Pixel{major, minor}; };
    int dir = Steep ? TopToBottom : LeftToRight;
    bool swapped = false;
    if (major1 > major2) {
        swapped = true;
        std::swap(major1, major2);
        std::swap(minor1, minor2);
        caps = swapCaps(caps);
        dir = Steep ? BottomToTop : RightToLeft;
    }
    const int step = fixedDiv16(minor2 - minor1, major2 - major1);
    int minor = minor1 * (1 << 10);
    // Turning back on itself, the line gets a cap at the corner (drawn only when walked backwards).
    if (swapped && (lastDir_ ^ (Steep ? VerticalMask : HorizontalMask)) == dir)
        caps |= CapEnd;
    capAdjust(caps, major1, major2, minor, step);
    int from = (major1 + 32) >> 6;
    int to = (major2 + 32) >> 6;
    if (from == to)
        return;
    minor += firstStep(from, major1, step);
    Pixel first = pixelAt(from, minor >> 16);
    Pixel last = pixelAt(to - 1, (minor + (to - from - 1) * step) >> 16);
    if (swapped)
        std::swap(first, last);
    const bool axisAligned = std::abs(step) < (1 << 14);
    if (lastPixel_.x > INT_MIN) {
        if (first.x == lastPixel_.x && first.y == lastPixel_.y) {
            // The corner pixel is the previous segment's last: not drawn twice.
            if (swapped) {
                --to;
            } else {
                ++from;
                minor += step;
            }
        } else if (lastDir_ != dir
                   && ((axisAligned && lastAxisAligned_ && lastPixel_.x != first.x && lastPixel_.y != first.y)
                       || std::abs(lastPixel_.x - first.x) > 1 || std::abs(lastPixel_.y - first.y) > 1)) {
            // A gap at the corner: one more pixel closes it.
            if (swapped) {
                ++to;
            } else {
                --from;
                minor -= step;
            }
        } else if (lastDir_ == dir && std::abs(lastPixel_.x - first.x) <= 1 && std::abs(lastPixel_.y - first.y) > 1) {
            minor += step >> 1;
            (Steep ? last.x : last.y) = swapped ? minor >> 16 : (minor + (to - from - 1) * step) >> 16;
        }
    }
    lastDir_ = dir;
    lastAxisAligned_ = axisAligned;
    // At least one pixel, as the stroker draws. The minor coordinate moves one way along the walk, so
    // when both ends lie within the clip every pixel does, and none needs its own test.
    const int majorLast = std::max(to - 1, from);
    const int minorFirst = minor >> 16;
    const int minorLast = (minor + (majorLast - from) * step) >> 16;
    const QRect& clip = clip_;
    const bool inside = Steep ? clip.top() <= from && majorLast <= clip.bottom()
                                    && clip.left() <= std::min(minorFirst, minorLast)
                                    && std::max(minorFirst, minorLast) <= clip.right()
                              : clip.left() <= from && majorLast <= clip.right()
                                    && clip.top() <= std::min(minorFirst, minorLast)
                                    && std::max(minorFirst, minorLast) <= clip.bottom();
    const auto walkPixels = [&](auto put) {
        do {
            if (Steep)
                put(minor >> 16, from);
            else
                put(from, minor >> 16);
            minor += step;
        } while (++from < to);
    };
    if (inside)
        walkPixels([bits = bits_, stride = stride_, pixel = pixel_](int x, int y) { bits[y * stride + x] = pixel; });
    else
        walkPixels([this](int x, int y) { plot(x, y); });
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
        drawLine(mapped[i - 1], mapped[i], caps);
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
    if (!frameImage || colour.alpha() != 255 || !painter->paintEngine()
        || painter->paintEngine()->paintDevice() != frameImage)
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
    // The painter's engine writes into these same bits (the image is not shared while it paints).
    auto* bits = reinterpret_cast<quint32*>(const_cast<uchar*>(frameImage->constBits()));
    TLRasterLine raster(bits, frameImage->bytesPerLine() / 4, frameImage->size(), frameClip, colour.rgba(), toDevice);
    raster.inFrame_ = true;
    return raster;
}

quint64 TLRasterLine::frameLinesDrawn()
{
    return frameLines;
}
