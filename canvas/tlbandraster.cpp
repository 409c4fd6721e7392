#include "tlbandraster.h"

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

quint64 bands = 0;

// Device points are snapped to 1/256 of a pixel and measured from a whole pixel near the band: the
// same band moved by whole pixels has the same numbers, and so the same pixels.
constexpr double kGrid = 256.0;
// Slack at the ends of the pieces a pixel centre is sorted into: one exactly on the line between two
// pieces belongs to both, never to neither.
constexpr double kSlack = 1e-9;
// How far past an edge a pixel's centre may lie and the pixel still touch it: half its diagonal.
constexpr double kPixelReach = 0.7072;

double norm(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

double snap(double v)
{
    return std::round(v * kGrid) / kGrid;
}

// The share of a pixel on the inner side of a straight edge, s the distance of its centre inside
// (negative outside), a and b the larger and the smaller of the edge normal's components: the square's
// area measured across the normal is a trapezoid, linear in the middle, quadratic at its ends.
double edgeCover(double a, double b, double s)
{
    const double u = s + (a + b) * 0.5;
    if (u <= 0)
        return 0;
    if (u >= a + b)
        return 1;
    if (u < b)
        return u * u / (2 * a * b);
    if (u <= a)
        return (u - b * 0.5) / a;
    const double w = a + b - u;
    return 1 - w * w / (2 * a * b);
}

// A normal's components as edgeCover takes them.
struct Normal
{
    double a = 1;
    double b = 0;

    static Normal of(double nx, double ny)
    {
        const double x = std::abs(nx), y = std::abs(ny);
        return x >= y ? Normal{x, y} : Normal{y, x};
    }
    double reach() const { return (a + b) * 0.5; }
};

// One piece of the band: a segment's rectangle (its ends cut square, without antialiasing: the
// pieces beyond them carry on), a corner's bevel triangle or a polyline's round end.
struct Piece
{
    enum Kind { Segment, Corner, End };
    Kind kind = Segment;
    // Segment: its start, direction, unit normal and length. Corner: the corner, the directions of
    // the segment before and after it, the outer bisector and the bevel's distance from the corner.
    // End: the disc's centre.
    double px = 0, py = 0;
    double ux = 0, uy = 0;
    double vx = 0, vy = 0;
    double mx = 0, my = 0;
    double length = 0;
    double bevel = 0;
    Normal normal;
    // The box of pixel centres it may touch.
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Narrows [x0, x1] to the x where lo <= f0 + fx * x <= hi.
void narrow(double f0, double fx, double lo, double hi, double& x0, double& x1)
{
    if (fx == 0) {
        if (f0 < lo || f0 > hi)
            x1 = x0 - 1;
        return;
    }
    double a = (lo - f0) / fx, b = (hi - f0) / fx;
    if (a > b)
        std::swap(a, b);
    x0 = std::max(x0, a);
    x1 = std::min(x1, b);
}

// The share of a pixel two shapes a and b cover together, given each one's share and the cosine
// between the outward normals of their edges there: edges running alike (1) cover the same part, the
// larger share; edges at right angles (0) cut the pixel independently; edges facing each other (-1), a
// notch between them, leave out what neither covers.
double unite(double a, double b, double cosine)
{
    const double u = 1 - a, v = 1 - b;
    const double both = cosine >= 0 ? cosine * std::min(u, v) + (1 - cosine) * u * v
                                    : -cosine * std::max(0.0, u + v - 1) + (1 + cosine) * u * v;
    return 1 - both;
}

// Cosines between two unit vectors.
struct Direction
{
    double x, y;
    double operator*(const Direction& other) const { return x * other.x + y * other.y; }
};

class Rasteriser
{
public:
    Rasteriser(double half, quint32 source) : half_(half), source_(source), opaque_(qAlpha(source) == 255) { }

    void addPolyline(const QVarLengthArray<QPointF, 64>& p)
    {
        const qsizetype n = p.size();
        if (n < 2)
            return;
        addEnd(p[0]);
        addEnd(p[n - 1]);
        for (qsizetype i = 0; i + 1 < n; ++i)
            addSegment(p[i], p[i + 1]);
        for (qsizetype i = 1; i + 1 < n; ++i)
            addCorner(p[i - 1], p[i], p[i + 1]);
    }

    bool isEmpty() const { return pieces_.empty(); }
    void reserve(const QList<QPolygonF>& lines)
    {
        qsizetype points = 0;
        for (const QPolygonF& line : lines)
            points += line.size();
        pieces_.reserve(size_t(3 * points + 2 * lines.size()));
    }

    // Draws into the pixels of the rows and columns of `area` (the band's coordinates: an image pixel
    // minus the origin): rowAt(y) is the image row of the band's row y, and the band's x is pixel
    // x + originX of it.
    template <typename RowAt, typename Blend>
    void draw(const QRect& area, int originX, const RowAt& rowAt, const Blend& blend);

private:
    void addEnd(const QPointF& c)
    {
        Piece piece;
        piece.kind = Piece::End;
        piece.px = c.x();
        piece.py = c.y();
        const double r = half_ + 1;
        piece.left = c.x() - r;
        piece.right = c.x() + r;
        piece.top = c.y() - r;
        piece.bottom = c.y() + r;
        pieces_.push_back(piece);
    }

    void addSegment(const QPointF& a, const QPointF& b)
    {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length = norm(dx, dy);
        Piece piece;
        piece.kind = Piece::Segment;
        piece.px = a.x();
        piece.py = a.y();
        piece.ux = dx / length;
        piece.uy = dy / length;
        piece.vx = -piece.uy;
        piece.vy = piece.ux;
        piece.length = length;
        piece.normal = Normal::of(piece.vx, piece.vy);
        const double r = half_ + 1;
        piece.left = std::min(a.x(), b.x()) - r;
        piece.right = std::max(a.x(), b.x()) + r;
        piece.top = std::min(a.y(), b.y()) - r;
        piece.bottom = std::max(a.y(), b.y()) + r;
        pieces_.push_back(piece);
    }

    void addCorner(const QPointF& before, const QPointF& at, const QPointF& after)
    {
        const double ax = at.x() - before.x(), ay = at.y() - before.y();
        const double bx = after.x() - at.x(), by = after.y() - at.y();
        const double la = norm(ax, ay), lb = norm(bx, by);
        Piece piece;
        piece.kind = Piece::Corner;
        piece.px = at.x();
        piece.py = at.y();
        piece.ux = ax / la;
        piece.uy = ay / la;
        piece.vx = bx / lb;
        piece.vy = by / lb;
        // The outer side is the one the line turns away from (a straight on or a turn back has no
        // bevel: the segments' rectangles meet, or end, at the corner).
        const double cross = piece.ux * piece.vy - piece.uy * piece.vx;
        if (std::abs(cross) < 1e-9)
            return;
        const double side = cross > 0 ? 1 : -1;
        const double ox1 = side * piece.uy, oy1 = -side * piece.ux; // outer normal before
        const double ox2 = side * piece.vy, oy2 = -side * piece.vx; // outer normal after
        const double sx = ox1 + ox2, sy = oy1 + oy2;
        const double ls = norm(sx, sy);
        if (ls < 1e-9)
            return;
        piece.mx = sx / ls;
        piece.my = sy / ls;
        piece.bevel = half_ * (ox1 * piece.mx + oy1 * piece.my);
        piece.normal = Normal::of(piece.mx, piece.my);
        const double x1 = at.x() + half_ * ox1, y1 = at.y() + half_ * oy1;
        const double x2 = at.x() + half_ * ox2, y2 = at.y() + half_ * oy2;
        piece.left = std::min({at.x(), x1, x2}) - 1;
        piece.right = std::max({at.x(), x1, x2}) + 1;
        piece.top = std::min({at.y(), y1, y2}) - 1;
        piece.bottom = std::max({at.y(), y1, y2}) + 1;
        pieces_.push_back(piece);
    }

    // The pixel centres of row yc the piece may touch ([o0, o1]) and those it covers whole ([i0, i1]).
    void spans(const Piece& p, double yc, double& o0, double& o1, double& i0, double& i1) const
    {
        const double rely = yc - p.py;
        switch (p.kind) {
        case Piece::Segment: {
            const double reach = p.normal.reach();
            const double t0 = rely * p.uy - p.px * p.ux;
            const double d0 = rely * p.vy - p.px * p.vx;
            narrow(t0, p.ux, -kSlack, p.length + kSlack, o0, o1);
            i0 = o0;
            i1 = o1;
            narrow(d0, p.vx, -(half_ + reach), half_ + reach, o0, o1);
            if (half_ > reach)
                narrow(d0, p.vx, -(half_ - reach), half_ - reach, i0, i1);
            else
                i1 = i0 - 1;
            break;
        }
        case Piece::Corner: {
            const double reach = p.normal.reach();
            narrow(rely * p.uy - p.px * p.ux, p.ux, -kSlack, HUGE_VAL, o0, o1);
            narrow(rely * p.vy - p.px * p.vx, p.vx, -HUGE_VAL, kSlack, o0, o1);
            i0 = o0;
            i1 = o1;
            const double e0 = rely * p.my - p.px * p.mx;
            narrow(e0, p.mx, -HUGE_VAL, p.bevel + reach, o0, o1);
            narrow(e0, p.mx, -HUGE_VAL, p.bevel - reach, i0, i1);
            break;
        }
        case Piece::End: {
            const double outer = half_ + kPixelReach, inner = half_ - kPixelReach;
            const double dy2 = rely * rely;
            if (dy2 > outer * outer) {
                o1 = o0 - 1;
                i1 = i0 - 1;
                break;
            }
            const double w = std::sqrt(outer * outer - dy2);
            o0 = std::max(o0, p.px - w);
            o1 = std::min(o1, p.px + w);
            if (inner > 0 && dy2 < inner * inner) {
                const double wi = std::sqrt(inner * inner - dy2);
                i0 = std::max(o0, p.px - wi);
                i1 = std::min(o1, p.px + wi);
            } else {
                i1 = i0 - 1;
            }
            break;
        }
        }
    }

    // The outward normal of the piece's edge nearest the pixel centred at (xc, yc).
    Direction outward(const Piece& p, double xc, double yc) const
    {
        const double rx = xc - p.px, ry = yc - p.py;
        switch (p.kind) {
        case Piece::Segment:
            return rx * p.vx + ry * p.vy >= 0 ? Direction{p.vx, p.vy} : Direction{-p.vx, -p.vy};
        case Piece::Corner:
            return {p.mx, p.my};
        case Piece::End: {
            const double d = norm(rx, ry);
            return d > 1e-9 ? Direction{rx / d, ry / d} : Direction{1, 0};
        }
        }
        return {1, 0};
    }

    // The share of the pixel centred at (xc, yc) the piece covers (within its span).
    double cover(const Piece& p, double xc, double yc) const
    {
        const double rx = xc - p.px, ry = yc - p.py;
        switch (p.kind) {
        case Piece::Segment:
            return edgeCover(p.normal.a, p.normal.b, half_ - std::abs(rx * p.vx + ry * p.vy));
        case Piece::Corner:
            return edgeCover(p.normal.a, p.normal.b, p.bevel - (rx * p.mx + ry * p.my));
        case Piece::End: {
            const double d = norm(rx, ry);
            if (d < 1e-9)
                return 1;
            const Normal n = Normal::of(rx / d, ry / d);
            return edgeCover(n.a, n.b, half_ - d);
        }
        }
        return 0;
    }

    double half_;
    quint32 source_;
    bool opaque_;
    std::vector<Piece> pieces_;
    // The share of the band in each pixel of the row being drawn, outside the runs covered whole.
    std::vector<quint8> shares_;
    // The piece that laid the largest share in each pixel of the row.
    std::vector<const Piece*> owners_;
};

template <typename RowAt, typename Blend>
void Rasteriser::draw(const QRect& area, int originX, const RowAt& rowAt, const Blend& blend)
{
    if (pieces_.empty() || area.isEmpty())
        return;
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    std::vector<const Piece*> waiting;
    waiting.reserve(pieces_.size());
    for (const Piece& p : pieces_)
        if (p.right >= area.left() && p.left <= area.right() + 1 && p.bottom >= area.top()
            && p.top <= area.bottom() + 1) {
            waiting.push_back(&p);
            top = std::min(top, p.top);
            bottom = std::max(bottom, p.bottom);
        }
    if (waiting.empty())
        return;
    // (In the order of the pieces where their tops are level: the shares are laid in a fixed order.)
    std::sort(waiting.begin(), waiting.end(),
              [](const Piece* a, const Piece* b) { return a->top < b->top || (a->top == b->top && a < b); });
    const int firstRow = std::max(area.top(), int(std::floor(top)));
    const int lastRow = std::min(area.bottom(), int(std::ceil(bottom)));
    const int x0 = area.left(), x1 = area.right();
    shares_.assign(size_t(area.width()), 0);
    owners_.assign(size_t(area.width()), nullptr);
    quint8* share = shares_.data();
    const Piece** owner = owners_.data();
    std::vector<const Piece*> active;
    // Per row: what each piece touches, the runs covered whole and the runs of edge pixels.
    struct Touch
    {
        const Piece* piece;
        int from, to, whole0, whole1;
    };
    QVarLengthArray<Touch, 32> touches;
    QVarLengthArray<std::pair<int, int>, 32> whole, edges;
    const auto merge = [](QVarLengthArray<std::pair<int, int>, 32>& runs) {
        std::sort(runs.begin(), runs.end());
        qsizetype n = 0;
        for (const auto& run : runs) {
            if (n > 0 && run.first <= runs[n - 1].second + 1)
                runs[n - 1].second = std::max(runs[n - 1].second, run.second);
            else
                runs[n++] = run;
        }
        runs.resize(n);
    };
    size_t next = 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double yc = y + 0.5;
        while (next < waiting.size() && waiting[next]->top <= yc)
            active.push_back(waiting[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [yc](const Piece* p) { return p->bottom < yc; }),
                     active.end());
        if (active.empty())
            continue;
        touches.clear();
        whole.clear();
        for (const Piece* p : active) {
            double o0 = x0 - 1.0, o1 = x1 + 2.0, i0 = 0, i1 = -1;
            spans(*p, yc, o0, o1, i0, i1);
            // Pixel x is centred at x + 0.5.
            const int from = std::max(x0, int(std::ceil(o0 - 0.5)));
            const int to = std::min(x1, int(std::floor(o1 - 0.5)));
            if (from > to)
                continue;
            int whole0 = to + 1, whole1 = to;
            if (i0 <= i1) {
                whole0 = std::max(from, int(std::ceil(i0 - 0.5)));
                whole1 = std::min(to, int(std::floor(i1 - 0.5)));
                if (whole0 > whole1) {
                    whole0 = to + 1;
                    whole1 = to;
                } else {
                    whole.append({whole0, whole1});
                }
            }
            touches.append({p, from, to, whole0, whole1});
        }
        if (touches.isEmpty())
            continue;
        merge(whole);
        // The edge pixels of each piece outside every run covered whole: the largest share a piece
        // gives each.
        edges.clear();
        // A piece's share of an edge pixel joined to what others laid there: where their edges run
        // alike, the larger (they cover much the same part of it); where they meet at an angle (a
        // corner's inner side), the part either covers (see unite).
        const auto lay = [&](const Piece* p, int x, int c) {
            if (c <= 0)
                return;
            quint8& s = share[x - x0];
            const Piece*& by = owner[x - x0];
            if (s == 0 || !by) {
                s = quint8(c);
                by = p;
                return;
            }
            const double cs = s / 255.0, cp = c / 255.0;
            const int joined = int(unite(cs, cp, outward(*by, x + 0.5, yc) * outward(*p, x + 0.5, yc)) * 255 + 0.5);
            if (c > s)
                by = p;
            s = quint8(std::clamp(joined, int(s), 255));
        };
        const auto edge = [&](const Piece* p, int a, int b) {
            // Along a level segment (or a level bevel) the share is the same all along the row.
            const bool level = (p->kind == Piece::Segment && p->vx == 0) || (p->kind == Piece::Corner && p->mx == 0);
            const int levelShare = level ? int(cover(*p, a + 0.5, yc) * 255 + 0.5) : 0;
            for (const auto& run : whole) {
                if (run.second < a)
                    continue;
                if (run.first > b)
                    break;
                for (int x = a; x < run.first; ++x)
                    lay(p, x, level ? levelShare : int(cover(*p, x + 0.5, yc) * 255 + 0.5));
                if (a < run.first)
                    edges.append({a, run.first - 1});
                a = run.second + 1;
                if (a > b)
                    return;
            }
            for (int x = a; x <= b; ++x)
                lay(p, x, level ? levelShare : int(cover(*p, x + 0.5, yc) * 255 + 0.5));
            edges.append({a, b});
        };
        for (const Touch& t : touches) {
            if (t.whole0 > t.whole1) {
                edge(t.piece, t.from, t.to);
                continue;
            }
            if (t.from < t.whole0)
                edge(t.piece, t.from, t.whole0 - 1);
            if (t.whole1 < t.to)
                edge(t.piece, t.whole1 + 1, t.to);
        }
        auto* row = rowAt(y) + (x0 + originX);
        for (const auto& run : whole) {
            auto* pixel = row + (run.first - x0);
            const int n = run.second - run.first + 1;
            if (opaque_)
                std::fill_n(pixel, n, std::remove_reference_t<decltype(*pixel)>(source_));
            else
                for (int i = 0; i < n; ++i)
                    pixel[i] = blend(pixel[i], 255);
        }
        merge(edges);
        for (const auto& run : edges)
            for (int x = run.first; x <= run.second; ++x) {
                quint8& c = share[x - x0];
                if (c) {
                    auto& pixel = row[x - x0];
                    pixel = blend(pixel, c);
                    c = 0;
                }
                owner[x - x0] = nullptr;
            }
    }
}

// Each channel of a premultiplied pixel times a / 255, rounded.
inline quint32 scaled(quint32 pixel, quint32 a)
{
    quint64 t = ((quint64(pixel) | (quint64(pixel) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// The premultiplied source at the share c laid over a premultiplied pixel.
inline quint32 over(quint32 source, quint32 pixel, int c)
{
    const quint32 s = c == 255 ? source : scaled(source, quint32(c));
    return s + scaled(pixel, 255 - qAlpha(s));
}

} // namespace

bool TLBandRaster::fill(QPainter* painter, const QList<QPolygonF>& lines, double width, const QColor& colour)
{
    QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    if (!engine || engine->type() != QPaintEngine::Raster || painter->hasClipping()
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    return fill(*static_cast<QImage*>(device), engine->systemClip(), painter->deviceTransform(), lines, width, colour,
                painter->opacity());
}

bool TLBandRaster::fill(QImage& image, const QRegion& clip, const QTransform& toDevice, const QList<QPolygonF>& lines,
                        double width, const QColor& colour, double opacity)
{
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_ARGB32 && format != QImage::Format_Alpha8)
        return false;
    if (toDevice.type() > QTransform::TxScale)
        return false;
    const double scale = std::abs(toDevice.m11());
    if (!(scale > 0) || std::abs(std::abs(toDevice.m22()) - scale) > scale * 1e-9 || !(width > 0))
        return false;
    const double half = width * scale / 2;
    if (!std::isfinite(half))
        return false;
    const quint32 source = TLBandRaster::source(colour, opacity);
    if (qAlpha(source) == 0)
        return true;

    // The points in device pixels, snapped, measured from a whole pixel at the first of them.
    QList<QVarLengthArray<QPointF, 64>> mapped;
    mapped.reserve(lines.size());
    bool haveOrigin = false;
    double originX = 0, originY = 0;
    for (const QPolygonF& line : lines) {
        QVarLengthArray<QPointF, 64> points;
        for (const QPointF& p : line) {
            const QPointF d = toDevice.map(p);
            if (!std::isfinite(d.x()) || !std::isfinite(d.y()) || std::abs(d.x()) > 1e8 || std::abs(d.y()) > 1e8)
                return false;
            if (!haveOrigin) {
                originX = std::floor(d.x());
                originY = std::floor(d.y());
                haveOrigin = true;
            }
            const QPointF local(snap(d.x()) - originX, snap(d.y()) - originY);
            if (points.isEmpty() || points.last() != local)
                points.append(local);
        }
        mapped.append(points);
    }
    Rasteriser rasteriser(half, source);
    rasteriser.reserve(lines);
    for (const auto& points : std::as_const(mapped))
        rasteriser.addPolyline(points);
    ++bands;
    if (rasteriser.isEmpty())
        return true;

    const QRegion area = clip.isEmpty() ? QRegion(image.rect()) : clip.intersected(image.rect());
    const int ox = int(originX), oy = int(originY);
    uchar* bits = const_cast<uchar*>(image.constBits()); // the painter's engine writes into the same bits
    const qsizetype stride = image.bytesPerLine();
    for (const QRect& rect : area) {
        const QRect local = rect.translated(-ox, -oy);
        if (format == QImage::Format_Alpha8) {
            // The share of the band in each pixel, over what is there already.
            const auto alphaAt = [&](int y) { return bits + qsizetype(y + oy) * stride; };
            const quint32 a = qAlpha(source);
            rasteriser.draw(local, ox, alphaAt, [a](uchar pixel, int c) {
                const quint32 s = (a * quint32(c) + 127) / 255;
                return uchar(s + (pixel * (255 - s) + 127) / 255);
            });
            continue;
        }
        const auto rowAt = [&](int y) { return reinterpret_cast<quint32*>(bits + qsizetype(y + oy) * stride); };
        if (format == QImage::Format_ARGB32) {
            rasteriser.draw(local, ox, rowAt, [source](quint32 pixel, int c) {
                return qAlpha(pixel) == 255 ? over(source, pixel, c) : qUnpremultiply(over(source, qPremultiply(pixel), c));
            });
        } else {
            rasteriser.draw(local, ox, rowAt, [source](quint32 pixel, int c) { return over(source, pixel, c); });
        }
    }
    return true;
}

quint32 TLBandRaster::source(const QColor& colour, double opacity)
{
    const double alpha = std::clamp(colour.alphaF() * opacity, 0.0, 1.0);
    const QRgb rgb = colour.rgb();
    return qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), int(std::lround(alpha * 255))));
}

quint64 TLBandRaster::bandsDrawn()
{
    return bands;
}
