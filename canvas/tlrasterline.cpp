#include "tlrasterline.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

// The frame a view is painting into, if any (painting happens on the GUI thread only).
QImage* frameImage = nullptr;
QRect frameClip;
quint64 frameLines = 0;
quint64 frameBoxes = 0;

// x's four channels times a / 255, rounded as the raster engine rounds them.
quint32 byteMul(quint32 x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// A row of pixels with a premultiplied colour laid over them (source over): the colour plus each
// pixel times rest / 255 (rest: 255 less the colour's alpha).
void blendRow(quint32* p, int count, quint32 pixel, quint32 rest)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at once, each channel in 16 bits with the same rounding.
    const __m128i colour = _mm_set1_epi32(int(pixel));
    const __m128i factor = _mm_set1_epi16(short(rest));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i zero = _mm_setzero_si128();
    const auto times = [&](__m128i channels) {
        const __m128i t = _mm_mullo_epi16(channels, factor);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i shaded = _mm_packus_epi16(times(_mm_unpacklo_epi8(below, zero)), times(_mm_unpackhi_epi8(below, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_add_epi8(shaded, colour));
    }
#endif
    for (; i < count; ++i)
        p[i] = pixel + byteMul(p[i], rest);
}

// The premultiplied 32-bit colour the raster engine fills with for a colour at an opacity: the
// colour widened to 16 bits a channel, its alpha times the opacity in whole 256ths (cut, not
// rounded), premultiplied, and narrowed again.
quint32 enginePixel(const QColor& colour, double opacity)
{
    const QRgba64 wide = colour.rgba64();
    const quint32 alpha256 = quint32(opacity * 256);
    const quint32 alpha = (quint32(wide.alpha()) * alpha256) >> 8;
    const auto premultiply = [alpha](quint32 c) { return quint16((c * alpha + ((c * alpha) >> 16) + 0x8000U) >> 16); };
    const QRgba64 premultiplied =
        QRgba64::fromRgba64(premultiply(wide.red()), premultiply(wide.green()), premultiply(wide.blue()), quint16(alpha));
    return premultiplied.toArgb32();
}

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

bool TLRasterLine::paintsFrame(QPainter* painter)
{
    if (!frameImage || !painter->paintEngine() || painter->paintEngine()->paintDevice() != frameImage)
        return false;
    const QImage::Format format = frameImage->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_ARGB32)
        return false;
    return !painter->hasClipping() && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

std::optional<TLRasterLine> TLRasterLine::forFrame(QPainter* painter, const QColor& colour)
{
    if (painter->opacity() != 1.0 || (painter->renderHints() & QPainter::Antialiasing) || !paintsFrame(painter))
        return std::nullopt;
    return forFrame(colour, painter->deviceTransform());
}

std::optional<TLRasterLine> TLRasterLine::forFrame(const QColor& colour, const QTransform& toDevice)
{
    if (!frameImage || colour.alpha() != 255 || toDevice.type() > QTransform::TxScale)
        return std::nullopt;
    // The painter's engine writes into these same bits (the image is not shared while it paints).
    auto* bits = reinterpret_cast<quint32*>(const_cast<uchar*>(frameImage->constBits()));
    TLRasterLine raster(bits, frameImage->bytesPerLine() / 4, frameImage->size(), frameClip, colour.rgba(), toDevice);
    raster.inFrame_ = true;
    return raster;
}

bool TLRasterLine::fillFrameRect(QPainter* painter, const QRectF& rect, const QColor& colour, double opacity)
{
    if ((painter->renderHints() & QPainter::Antialiasing) || !paintsFrame(painter))
        return false;
    return fillFrameRect(rect, colour, painter->deviceTransform(), painter->opacity() * opacity);
}

bool TLRasterLine::fillFrameRect(const QRectF& rect, const QColor& colour, const QTransform& toDevice, double opacity)
{
    if (!frameImage || toDevice.type() > QTransform::TxScale)
        return false;
    const double combined = std::clamp(opacity, 0.0, 1.0);
    const quint32 pixel = combined == 1.0 && colour.alpha() == 255 ? colour.rgba() : enginePixel(colour, combined);
    const quint32 alpha = qAlpha(pixel);
    // Unpremultiplied pixels take only opaque colours here.
    if (alpha != 255 && frameImage->format() == QImage::Format_ARGB32)
        return false;
    // As the raster engine maps and rounds it: the nearest pixel boundary to each edge.
    const QRectF mapped = toDevice.mapRect(rect);
    const double left = mapped.left(), right = mapped.right(), top = mapped.top(), bottom = mapped.bottom();
    if (!(std::abs(left) < kFarthest && std::abs(right) < kFarthest && std::abs(top) < kFarthest
          && std::abs(bottom) < kFarthest))
        return false;
    ++frameBoxes;
    if (alpha == 0)
        return true;
    int x1 = qRound(left), x2 = qRound(right), y1 = qRound(top), y2 = qRound(bottom);
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const QRect clip = frameClip & frameImage->rect();
    x1 = std::max(x1, clip.left());
    x2 = std::min(x2, clip.right() + 1);
    y1 = std::max(y1, clip.top());
    y2 = std::min(y2, clip.bottom() + 1);
    if (x2 <= x1 || y2 <= y1)
        return true;
    // The painter's engine writes into these same bits (the image is not shared while it paints).
    auto* bits = reinterpret_cast<quint32*>(const_cast<uchar*>(frameImage->constBits()));
    const qsizetype stride = frameImage->bytesPerLine() / 4;
    if (alpha == 255) {
        for (int y = y1; y < y2; ++y)
            std::fill_n(bits + y * stride + x1, x2 - x1, pixel);
        return true;
    }
    for (int y = y1; y < y2; ++y)
        blendRow(bits + y * stride + x1, x2 - x1, pixel, 255 - alpha);
    return true;
}

quint64 TLRasterLine::frameBoxesFilled()
{
    return frameBoxes;
}

quint64 TLRasterLine::frameLinesDrawn()
{
    return frameLines;
}
