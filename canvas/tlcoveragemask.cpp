#include "canvas/tlcoveragemask.h"

#include <QColor>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How far past the image a mask reaches, in device pixels: a view scrolled by less finds its
// masks whole (and a long link's band is drawn little farther than is seen).
constexpr int kMaskReach = 32;
// A run of pixels covered whole shorter than this stays part of the coverages around it.
constexpr int kMaskWholeRun = 8;
// Places within a pixel nearer than this are the same place for a mask.
constexpr double kSamePlace = 1.0 / 1024;
// All masks together keep at most this many bytes.
constexpr qsizetype kMaskBudget = qsizetype(32) << 20;

TLCoverageMask* newestMask = nullptr;
TLCoverageMask* oldestMask = nullptr;
qsizetype bytesInMasks = 0;
quint64 masksMadeSoFar = 0;

// Each channel of a premultiplied pixel times a / 255, rounded as the raster engine rounds it.
inline quint32 maskScaled(quint32 pixel, quint32 a)
{
    quint64 t = ((quint64(pixel) | (quint64(pixel) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// The premultiplied source at coverage c laid over a premultiplied pixel.
inline quint32 maskOver(quint32 source, quint32 pixel, quint32 c)
{
    const quint32 s = c == 255 ? source : maskScaled(source, c);
    return s + maskScaled(pixel, 255 - qAlpha(s));
}

#if defined(__SSE2__)
// The source laid over runs of pixels with the arithmetic above, in 16-bit lanes two pixels to a
// register (each product and its rounding fit a lane), four pixels at a time and the last one to
// three through the same lanes. An opaque source scaled by a coverage has that coverage as its alpha,
// so it leaves 255 less the coverage of the pixel under it.
template <bool Opaque>
class Layer
{
public:
    explicit Layer(quint32 source)
        : source4_(_mm_set1_epi32(int(source))), sourceLanes_(_mm_unpacklo_epi8(source4_, _mm_setzero_si128())),
          rest_(_mm_set1_epi16(short(255 - qAlpha(source))))
    {
    }

    // n pixels covered whole. Over a plain background (the canvas, a node's body) one group of four
    // is much like the one before: a group of the pixels the last one laid over takes what that gave.
    void whole(quint32* pixel, int n) const
    {
        int i = 0;
        if (Opaque) {
            if (n < 4) {
                for (; i < n; ++i)
                    pixel[i] = quint32(_mm_cvtsi128_si32(source4_));
                return;
            }
            for (; i + 16 <= n; i += 16)
                storeSixteen(pixel + i, source4_);
            for (; i + 4 < n; i += 4)
                store(pixel + i, source4_);
            // The last four, over some laid already in the same colour.
            store(pixel + n - 4, source4_);
            return;
        }
        if (n >= 4) {
            __m128i in = load(pixel), out = wholeFour(in);
            store(pixel, out);
            __m128i seen = _mm_shuffle_epi32(in, 0xff), laid = _mm_shuffle_epi32(out, 0xff);
            for (i = 4; i + 4 <= n;) {
                in = load(pixel + i);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(in, seen)) == 0xffff) {
                    store(pixel + i, laid);
                    i += 4;
                    // A plain stretch: sixteen at a time while it lasts.
                    while (i + 16 <= n && sixteenAre(pixel + i, seen)) {
                        storeSixteen(pixel + i, laid);
                        i += 16;
                    }
                    continue;
                }
                out = wholeFour(in);
                store(pixel + i, out);
                seen = _mm_shuffle_epi32(in, 0xff);
                laid = _mm_shuffle_epi32(out, 0xff);
                i += 4;
            }
        }
        if (i < n)
            storeFew(pixel + i, n - i, wholeFour(loadFew(pixel + i, n - i)));
    }

    // n pixels at their own coverages (read four at a time: a mask's coverages run on past its last).
    void covered(quint32* pixel, const quint8* cover, int n) const
    {
        int i = 0;
        for (; i + 4 <= n; i += 4)
            store(pixel + i, coveredFour(load(pixel + i), fourCovers(cover + i)));
        switch (n - i) {
        case 1:
            pixel[i] = quint32(_mm_cvtsi128_si32(coveredTwo(_mm_cvtsi32_si128(int(pixel[i])), fourCovers(cover + i))));
            break;
        case 2:
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel + i),
                             coveredTwo(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel + i)), fourCovers(cover + i)));
            break;
        case 3:
            storeFew(pixel + i, 3, coveredFour(loadFew(pixel + i, 3), fourCovers(cover + i)));
            break;
        default:
            break;
        }
    }

private:
    static __m128i load(const quint32* pixel) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel)); }
    static void store(quint32* pixel, __m128i four) { _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), four); }
    static void storeSixteen(quint32* pixel, __m128i four)
    {
        store(pixel, four);
        store(pixel + 4, four);
        store(pixel + 8, four);
        store(pixel + 12, four);
    }
    // Whether sixteen pixels are each the pixel in all lanes of one.
    static bool sixteenAre(const quint32* pixel, __m128i one)
    {
        const __m128i a = _mm_and_si128(_mm_cmpeq_epi32(load(pixel), one), _mm_cmpeq_epi32(load(pixel + 4), one));
        const __m128i b = _mm_and_si128(_mm_cmpeq_epi32(load(pixel + 8), one), _mm_cmpeq_epi32(load(pixel + 12), one));
        return _mm_movemask_epi8(_mm_and_si128(a, b)) == 0xffff;
    }
    // One to three pixels in the first lanes.
    static __m128i loadFew(const quint32* pixel, int k)
    {
        if (k == 1)
            return _mm_cvtsi32_si128(int(pixel[0]));
        const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel));
        return k == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(int(pixel[2])));
    }
    static void storeFew(quint32* pixel, int k, __m128i lanes)
    {
        if (k == 1) {
            pixel[0] = quint32(_mm_cvtsi128_si32(lanes));
            return;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel), lanes);
        if (k == 3)
            pixel[2] = quint32(_mm_cvtsi128_si32(_mm_unpackhi_epi64(lanes, lanes)));
    }
    static quint32 fourCovers(const quint8* cover)
    {
        quint32 packed;
        std::memcpy(&packed, cover, 4);
        return packed;
    }
    // Each lane times its factor / 255, rounded as maskScaled rounds.
    static __m128i scaled(__m128i lanes, __m128i factor)
    {
        const __m128i t = _mm_mullo_epi16(lanes, factor);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
    }
    // What the scaled source (two pixels) leaves of the pixels under it, in each pixel's four lanes.
    static __m128i restOf(__m128i scaledSource, __m128i coverLanes)
    {
        const __m128i full = _mm_set1_epi16(0xff);
        if (Opaque)
            return _mm_sub_epi16(full, coverLanes);
        return _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(scaledSource, 0xff), 0xff));
    }
    __m128i wholeFour(__m128i pixels) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i low = scaled(_mm_unpacklo_epi8(pixels, zero), rest_);
        const __m128i high = scaled(_mm_unpackhi_epi8(pixels, zero), rest_);
        return _mm_add_epi32(_mm_packus_epi16(low, high), source4_);
    }
    __m128i coveredFour(__m128i pixels, quint32 covers) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(covers)), zero);
        const __m128i pairs = _mm_unpacklo_epi16(c, c);
        const __m128i cLow = _mm_unpacklo_epi32(pairs, pairs), cHigh = _mm_unpackhi_epi32(pairs, pairs);
        const __m128i sLow = scaled(sourceLanes_, cLow), sHigh = scaled(sourceLanes_, cHigh);
        const __m128i dLow = scaled(_mm_unpacklo_epi8(pixels, zero), restOf(sLow, cLow));
        const __m128i dHigh = scaled(_mm_unpackhi_epi8(pixels, zero), restOf(sHigh, cHigh));
        return _mm_add_epi32(_mm_packus_epi16(sLow, sHigh), _mm_packus_epi16(dLow, dHigh));
    }
    // The first two of four pixels only.
    __m128i coveredTwo(__m128i pixels, quint32 covers) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(covers)), zero);
        const __m128i pairs = _mm_unpacklo_epi16(c, c);
        const __m128i cLow = _mm_unpacklo_epi32(pairs, pairs);
        const __m128i sLow = scaled(sourceLanes_, cLow);
        const __m128i dLow = scaled(_mm_unpacklo_epi8(pixels, zero), restOf(sLow, cLow));
        return _mm_add_epi32(_mm_packus_epi16(sLow, sLow), _mm_packus_epi16(dLow, dLow));
    }

    __m128i source4_, sourceLanes_, rest_;
};
#else
// The source laid over runs of pixels one at a time.
template <bool Opaque>
class Layer
{
public:
    explicit Layer(quint32 source) : source_(source), rest_(255 - qAlpha(source)) {}
    void whole(quint32* pixel, int n) const
    {
        for (int i = 0; i < n; ++i)
            pixel[i] = Opaque ? source_ : source_ + maskScaled(pixel[i], rest_);
    }
    void covered(quint32* pixel, const quint8* cover, int n) const
    {
        for (int i = 0; i < n; ++i)
            pixel[i] = maskOver(source_, pixel[i], cover[i]);
    }

private:
    quint32 source_, rest_;
};
#endif

// The device transform without its whole pixels of translation.
struct WholeAndFraction
{
    int wholeX, wholeY;
    double fractionX, fractionY;
};

WholeAndFraction splitTranslation(const QTransform& device)
{
    const double x = std::floor(device.dx()), y = std::floor(device.dy());
    return {int(x), int(y), device.dx() - x, device.dy() - y};
}

// Scratch images are kept clear between masks (a mask clears what it scanned), so that a mask of a
// thin shape across a large area clears and scans only the pixels near the shape.

// The scratch image of a format, at least of the size; clear.
QImage& scratchImage(QImage::Format format, const QSize& size)
{
    static QImage alpha, argb;
    QImage& scratch = format == QImage::Format_Alpha8 ? alpha : argb;
    if (scratch.width() < size.width() || scratch.height() < size.height()) {
        scratch = QImage(std::max(scratch.width(), size.width()), std::max(scratch.height(), size.height()), format);
        scratch.fill(0);
    }
    return scratch;
}

// The stretch of each row of an area that a shape may touch.
class RowSpans
{
public:
    explicit RowSpans(const QSize& size) : width_(size.width()), height_(size.height())
    {
        left_.assign(size_t(height_), width_);
        right_.assign(size_t(height_), -1);
    }
    void markAll()
    {
        std::fill(left_.begin(), left_.end(), 0);
        std::fill(right_.begin(), right_.end(), width_ - 1);
    }
    // Every pixel that a box (image pixels) meets.
    void mark(const QRectF& box)
    {
        if (!(box.right() >= 0 && box.left() < width_ && box.bottom() >= 0 && box.top() < height_))
            return;
        const int x0 = std::max(0, int(std::floor(box.left()))), x1 = std::min(width_ - 1, int(std::floor(box.right())));
        const int y0 = std::max(0, int(std::floor(box.top()))), y1 = std::min(height_ - 1, int(std::floor(box.bottom())));
        for (int y = y0; y <= y1; ++y) {
            left_[size_t(y)] = std::min(left_[size_t(y)], x0);
            right_[size_t(y)] = std::max(right_[size_t(y)], x1);
        }
    }
    // Every pixel within reach of a segment, row by row.
    void mark(const QPointF& a, const QPointF& b, double reach)
    {
        const double top = std::min(a.y(), b.y()) - reach, bottom = std::max(a.y(), b.y()) + reach;
        if (!(bottom >= 0 && top < height_))
            return;
        const int y0 = std::max(0, int(std::floor(top))), y1 = std::min(height_ - 1, int(std::floor(bottom)));
        const double dy = b.y() - a.y(), dx = b.x() - a.x();
        for (int y = y0; y <= y1; ++y) {
            // The part of the segment within reach of the row, and its extent across.
            double t0 = 0, t1 = 1;
            if (std::abs(dy) > 1e-9) {
                t0 = std::clamp((y - reach - a.y()) / dy, 0.0, 1.0);
                t1 = std::clamp((y + 1 + reach - a.y()) / dy, 0.0, 1.0);
            }
            const double xa = a.x() + dx * t0, xb = a.x() + dx * t1;
            const double from = std::min(xa, xb) - reach, to = std::max(xa, xb) + reach;
            if (!(to >= 0 && from < width_))
                continue;
            left_[size_t(y)] = std::min(left_[size_t(y)], std::max(0, int(std::floor(from))));
            right_[size_t(y)] = std::max(right_[size_t(y)], std::min(width_ - 1, int(std::floor(to))));
        }
    }
    // Every pixel within reach of a path's outline (mapped to image pixels): a curve lies within the
    // box of its control points, halved until the box is small.
    void mark(const QPainterPath& path, const QTransform& toImage, double reach)
    {
        QPointF at;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF p = toImage.map(QPointF(e.x, e.y));
            if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
                const QPointF c2 = toImage.map(QPointF(path.elementAt(i + 1).x, path.elementAt(i + 1).y));
                const QPointF end = toImage.map(QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y));
                curve(at, p, c2, end, reach, 16);
                at = end;
                i += 2;
                continue;
            }
            if (e.type == QPainterPath::LineToElement)
                mark(at, p, reach);
            else
                mark(QRectF(p, QSizeF(0, 0)).adjusted(-reach, -reach, reach, reach));
            at = p;
        }
    }
    int left(int y) const { return left_[size_t(y)]; }
    int right(int y) const { return right_[size_t(y)]; }

private:
    void curve(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double reach, int depth)
    {
        const double left = std::min({p0.x(), p1.x(), p2.x(), p3.x()}), right = std::max({p0.x(), p1.x(), p2.x(), p3.x()});
        const double top = std::min({p0.y(), p1.y(), p2.y(), p3.y()}), bottom = std::max({p0.y(), p1.y(), p2.y(), p3.y()});
        // Its halves lie in this box too: a box out of reach of the area marks nothing, however halved.
        if (right + reach < 0 || left - reach >= width_ || bottom + reach < 0 || top - reach >= height_)
            return;
        if (depth == 0 || (right - left <= 8 && bottom - top <= 8)) {
            mark(QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-reach, -reach, reach, reach));
            return;
        }
        const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
        const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
        curve(p0, a, ab, mid, reach, depth - 1);
        curve(mid, bc, c, p3, reach, depth - 1);
    }

    int width_, height_;
    std::vector<int> left_, right_;
};

// A painter's clip that is one rectangle (the clip of a part that clips what it holds to its box):
// the device pixels it lets through, as the raster engine rounds such a clip. False for any other clip.
bool clipRect(const QPainterPath& clip, const QTransform& toDevice, QRect* within)
{
    if (clip.elementCount() != 5 || !clip.elementAt(0).isMoveTo())
        return false;
    const QRectF box = clip.boundingRect();
    const auto edge = [](double v, double a, double b) { return v == a || v == b; };
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element e = clip.elementAt(i);
        if ((i > 0 && !e.isLineTo()) || !edge(e.x, box.left(), box.right()) || !edge(e.y, box.top(), box.bottom()))
            return false;
        if (i > 0) {
            const QPainterPath::Element before = clip.elementAt(i - 1);
            if ((e.x != before.x) == (e.y != before.y))
                return false;
        }
    }
    const QRectF device = toDevice.mapRect(box);
    *within &= QRect(QPoint(qRound(device.left()), qRound(device.top())),
                     QPoint(qRound(device.right()) - 1, qRound(device.bottom()) - 1));
    return true;
}

} // namespace

bool TLCoverageMask::target(QPainter* painter, Target* target, const QRectF& drawn)
{
    return TLCoverageMask::target(painter, target, drawn, nullptr);
}

bool TLCoverageMask::target(QPainter* painter, Target* target, const QRectF& drawn, QPainterPath* cutting)
{
    if (cutting)
        *cutting = QPainterPath();
    QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    if (!engine || engine->type() != QPaintEngine::Raster
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxScale || !(transform.m11() > 0) || !(transform.m22() > 0)
        || !(std::abs(transform.dx()) < 1e8) || !(std::abs(transform.dy()) < 1e8))
        return false;
    QRect within = image->rect();
    if (painter->hasClipping()) {
        const QPainterPath clip = painter->clipPath();
        // A clip wholly around what is drawn (with a pixel to spare for the clip's own soft edge) is no
        // clip for it.
        const double spare = 2 / std::min(transform.m11(), transform.m22());
        if (!clipRect(clip, transform, &within)
            && (drawn.isNull() || !clip.contains(drawn.adjusted(-spare, -spare, spare, spare)))) {
            if (!cutting || clip.isEmpty())
                return false;
            *cutting = clip;
        }
    }
    const QRegion system = engine->systemClip();
    target->image = image;
    target->clip = system.isEmpty() ? QRegion(within) : system.intersected(within);
    target->device = transform;
    target->opacity = painter->opacity();
    return true;
}

TLCoverageMask::~TLCoverageMask()
{
    unlink();
}

QRect TLCoverageMask::areaFor(const Target& target, const QRectF& bounds) const
{
    const WholeAndFraction s = splitTranslation(target.device);
    const QTransform local(target.device.m11(), 0, 0, target.device.m22(), s.fractionX, s.fractionY);
    const QRectF shape = local.mapRect(bounds);
    if (!(std::abs(shape.left()) < 1e8 && std::abs(shape.right()) < 1e8 && std::abs(shape.top()) < 1e8
          && std::abs(shape.bottom()) < 1e8))
        return {};
    const QRect window =
        target.image->rect().translated(-s.wholeX, -s.wholeY).adjusted(-kMaskReach, -kMaskReach, kMaskReach, kMaskReach);
    return shape.toAlignedRect().adjusted(-1, -1, 1, 1) & window;
}

bool TLCoverageMask::fits(const Target& target, const QRectF& bounds) const
{
    if (!made_ || target.device.m11() != scaleX_ || target.device.m22() != scaleY_)
        return false;
    const WholeAndFraction s = splitTranslation(target.device);
    // (A shape moved by whole pixels comes within a pixel to nearly the same place, not always the
    // same to the last digit.)
    if (std::abs(s.fractionX - fractionX_) > kSamePlace || std::abs(s.fractionY - fractionY_) > kSamePlace)
        return false;
    const QTransform local(target.device.m11(), 0, 0, target.device.m22(), s.fractionX, s.fractionY);
    const QRect needed = local.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1)
        & target.clip.boundingRect().translated(-s.wholeX, -s.wholeY);
    return needed.isEmpty() || area_.contains(needed);
}

void TLCoverageMask::make(const Target& target, const QRectF& bounds, QImage::Format format, const Render& render,
                          const QPainterPath* nearPath, double reach)
{
    reset();
    const WholeAndFraction s = splitTranslation(target.device);
    scaleX_ = target.device.m11();
    scaleY_ = target.device.m22();
    fractionX_ = s.fractionX;
    fractionY_ = s.fractionY;
    area_ = areaFor(target, bounds);
    made_ = true;
    ++masksMadeSoFar;
    rows_.assign(1, 0);
    if (area_.isEmpty()) {
        area_ = QRect();
        return;
    }
    const QTransform toImage(scaleX_, 0, 0, scaleY_, fractionX_ - area_.left(), fractionY_ - area_.top());
    const int width = area_.width(), height = area_.height();
    QImage& scratch = scratchImage(format, area_.size());
    {
        // The corner of the scratch image the mask is drawn in.
        QImage image(scratch.bits(), width, height, scratch.bytesPerLine(), format);
        render(image, toImage);
    }
    RowSpans near(area_.size());
    if (nearPath)
        near.mark(*nearPath, toImage, reach + 2);
    else
        near.markAll();

    const int pixelBytes = format == QImage::Format_Alpha8 ? 1 : 4;
    rows_.assign(size_t(height) + 1, 0);
    std::vector<quint8> alphas(format == QImage::Format_Alpha8 ? 0 : size_t(width));
    uchar* bits = scratch.bits();
    const qsizetype stride = scratch.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        rows_[size_t(y)] = int(runs_.size());
        const int begin = near.left(y), stop = near.right(y) + 1;
        if (begin >= stop)
            continue;
        uchar* line = bits + qsizetype(y) * stride;
        const quint8* row = line;
        if (format != QImage::Format_Alpha8) {
            const auto* pixels = reinterpret_cast<const quint32*>(line);
            for (int x = begin; x < stop; ++x)
                alphas[size_t(x)] = quint8(qAlpha(pixels[x]));
            row = alphas.data();
        }
        const auto partial = [&](int from, int to) {
            runs_.push_back({area_.left() + from, to - from, int(covers_.size())});
            covers_.insert(covers_.end(), row + from, row + to);
        };
        for (int x = begin; x < stop;) {
            // Eight clear pixels at a time.
            if (x + 8 <= stop) {
                quint64 eight;
                std::memcpy(&eight, row + x, 8);
                if (eight == 0) {
                    x += 8;
                    continue;
                }
            }
            if (!row[x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < stop && row[end])
                ++end;
            // Within the covered stretch, the long runs covered whole stand alone.
            int pending = x;
            for (int i = x; i < end;) {
                if (row[i] != 255) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j < end && row[j] == 255)
                    ++j;
                if (j - i >= kMaskWholeRun) {
                    if (pending < i)
                        partial(pending, i);
                    runs_.push_back({area_.left() + i, j - i, -1});
                    pending = j;
                }
                i = j;
            }
            if (pending < end)
                partial(pending, end);
            x = end;
        }
        // Left clear for the next mask.
        std::memset(line + qsizetype(begin) * pixelBytes, 0, size_t(stop - begin) * size_t(pixelBytes));
    }
    rows_[size_t(height)] = int(runs_.size());
    // The rows and columns the runs take.
    int firstRow = 0, lastRow = height - 1, leftmost = std::numeric_limits<int>::max(), rightmost = -1;
    while (firstRow < height && rows_[size_t(firstRow)] == rows_[size_t(firstRow) + 1])
        ++firstRow;
    while (lastRow > firstRow && rows_[size_t(lastRow)] == rows_[size_t(lastRow) + 1])
        --lastRow;
    for (const Run& run : runs_) {
        leftmost = std::min(leftmost, run.x);
        rightmost = std::max(rightmost, run.x + run.length - 1);
    }
    if (!runs_.empty())
        occupied_ = QRect(QPoint(leftmost, area_.top() + firstRow), QPoint(rightmost, area_.top() + lastRow));
    // Coverages are read four at a time.
    covers_.insert(covers_.end(), 3, 0);
    runs_.shrink_to_fit();
    covers_.shrink_to_fit();

    // Newest first; the oldestMask go while all together keep more than the budget.
    newer_ = nullptr;
    older_ = newestMask;
    if (newestMask)
        newestMask->newer_ = this;
    newestMask = this;
    if (!oldestMask)
        oldestMask = this;
    bytesInMasks += size();
    while (bytesInMasks > kMaskBudget && oldestMask && oldestMask != this)
        oldestMask->reset();
}

void TLCoverageMask::lay(const Target& target, quint32 source) const
{
    if (!made_ || occupied_.isEmpty() || qAlpha(source) == 0)
        return;
    touch();
    const WholeAndFraction s = splitTranslation(target.device);
    QImage& image = *target.image;
    const QRect occupied = occupied_.translated(s.wholeX, s.wholeY);
    const QRect within = occupied & image.rect();
    uchar* bits = const_cast<uchar*>(image.constBits()); // the painter's engine writes into the same bits
    const qsizetype stride = image.bytesPerLine();
    const quint8* covers = covers_.data();
    const Run* runs = runs_.data();
    const int* rows = rows_.data();
    const int firstRow = area_.top() + s.wholeY, dx = s.wholeX;
    const auto layWith = [&](const auto& layer) {
        for (const QRect& rect : target.clip) {
            const QRect part = rect & within;
            if (part.isEmpty())
                continue;
            const int left = part.left(), right = part.right() + 1;
            // A part across all the runs' columns lays each run whole.
            const bool across = left <= occupied.left() && right > occupied.right();
            for (int y = part.top(); y <= part.bottom(); ++y) {
                quint32* line = reinterpret_cast<quint32*>(bits + qsizetype(y) * stride);
                const Run* run = runs + rows[y - firstRow];
                const Run* const end = runs + rows[y - firstRow + 1];
                if (across) {
                    for (; run != end; ++run) {
                        if (run->cover < 0)
                            layer.whole(line + (run->x + dx), run->length);
                        else
                            layer.covered(line + (run->x + dx), covers + run->cover, run->length);
                    }
                    continue;
                }
                for (; run != end; ++run) {
                    const int x0 = run->x + dx;
                    if (x0 >= right)
                        break;
                    const int from = std::max(x0, left), to = std::min(x0 + run->length, right);
                    if (from >= to)
                        continue;
                    quint32* pixel = line + from;
                    if (run->cover < 0)
                        layer.whole(pixel, to - from);
                    else
                        layer.covered(pixel, covers + run->cover + (from - x0), to - from);
                }
            }
        }
    };
    if (qAlpha(source) == 255)
        layWith(Layer<true>(source));
    else
        layWith(Layer<false>(source));
}

void TLCoverageMask::reset()
{
    unlink();
    made_ = false;
    area_ = QRect();
    occupied_ = QRect();
    rows_ = {};
    runs_ = {};
    covers_ = {};
}

qsizetype TLCoverageMask::size() const
{
    return qsizetype(rows_.capacity() * sizeof(int) + runs_.capacity() * sizeof(Run) + covers_.capacity());
}

void TLCoverageMask::unlink()
{
    if (!newer_ && !older_ && newestMask != this)
        return;
    bytesInMasks -= size();
    (newer_ ? newer_->older_ : newestMask) = older_;
    (older_ ? older_->newer_ : oldestMask) = newer_;
    newer_ = older_ = nullptr;
}

void TLCoverageMask::touch() const
{
    if (newestMask == this || (!newer_ && !older_))
        return;
    // Out of its place, in front of the newestMask.
    auto* self = const_cast<TLCoverageMask*>(this);
    newer_->older_ = older_;
    (older_ ? older_->newer_ : oldestMask) = newer_;
    older_ = newestMask;
    newer_ = nullptr;
    newestMask->newer_ = self;
    newestMask = self;
}

TLCoverageMask::Render TLCoverageMask::stroke(const QPainterPath& path, const QPen& pen)
{
    return [&path, pen](QImage& image, const QTransform& toImage) {
        QPainter mask(&image);
        mask.setRenderHint(QPainter::Antialiasing);
        mask.setTransform(toImage);
        QPen white = pen;
        white.setColor(Qt::white);
        mask.setPen(white);
        mask.setBrush(Qt::NoBrush);
        mask.drawPath(path);
    };
}

quint32 TLCoverageMask::solidSource(const QColor& colour, double opacity)
{
    // Asked of the engine itself (a pixel filled over nothing is the source), for the few colours
    // and opacities the canvas draws in.
    struct Known
    {
        QRgb rgba;
        double opacity;
        quint32 source;
    };
    static Known known[16];
    static int count = 0, next = 0;
    const QRgb rgba = colour.rgba();
    for (int i = 0; i < count; ++i)
        if (known[i].rgba == rgba && known[i].opacity == opacity)
            return known[i].source;
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(0);
    {
        QPainter painter(&pixel);
        painter.setOpacity(opacity);
        painter.fillRect(QRect(0, 0, 1, 1), colour);
    }
    const quint32 source = reinterpret_cast<const quint32*>(pixel.constBits())[0];
    known[next] = {rgba, opacity, source};
    next = (next + 1) % 16;
    count = std::min(count + 1, 16);
    return source;
}

qsizetype TLCoverageMask::bytesKept()
{
    return bytesInMasks;
}

qsizetype TLCoverageMask::budget()
{
    return kMaskBudget;
}

quint64 TLCoverageMask::masksMade()
{
    return masksMadeSoFar;
}
