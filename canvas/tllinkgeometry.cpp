#include "canvas/tllinkgeometry.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

bool linkListHasPoint(const QList<QPointF>& list, const QPointF& point)
{
    return std::any_of(list.begin(), list.end(), [&point](const QPointF& p) { return p == point; });
}

// The part of a link's path that can show within area: lines and curves are halved until each
// piece's points span no more than `piece` on either side, pieces wholly outside the area left out
// (the path breaks there, outside the area). The paint engine strokes the whole length of a path,
// however little of it is in view: long links across a zoomed-in view cost many times their visible
// part. The pieces of one line or curve stay one subpath, so nothing shows where it was cut. Where a
// line or curve is halved depends on it and `piece` alone, never on the area: a piece is stroked a
// little differently from the whole it came from (a line started at another point steps to another
// shade), and a repaint of part of the view must draw there what a repaint of all of it drew.
class LinkPathClipper
{
public:
    LinkPathClipper(const QRectF& area, double piece) : area_(area), piece_(piece) { }

    QPainterPath clip(const QPainterPath& path)
    {
        QPointF at;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                open_ = false;
            } else if (e.isLineTo()) {
                line(at, e);
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                const QPointF c2 = path.elementAt(i + 1);
                const QPointF end = path.elementAt(i + 2);
                curve(at, e, c2, end, kMaxSplits);
                i += 2;
                at = end;
                continue;
            }
            at = e;
        }
        return out_;
    }

private:
    static constexpr int kMaxSplits = 8;

    static QRectF box(std::initializer_list<QPointF> points)
    {
        double l = points.begin()->x(), r = l, t = points.begin()->y(), b = t;
        for (const QPointF& p : points) {
            l = std::min(l, p.x());
            r = std::max(r, p.x());
            t = std::min(t, p.y());
            b = std::max(b, p.y());
        }
        // A straight piece has no height or width; give it some, or it would never meet the area.
        return QRectF(QPointF(l, t), QPointF(r, b)).adjusted(-1, -1, 1, 1);
    }
    void start(const QPointF& from)
    {
        if (!open_ || last_ != from)
            out_.moveTo(from);
        open_ = true;
    }
    void line(const QPointF& a, const QPointF& b, int splits = kMaxSplits)
    {
        const QRectF bounds = box({a, b});
        if (!bounds.intersects(area_)) {
            open_ = false;
            return;
        }
        if (splits == 0 || (bounds.width() <= piece_ && bounds.height() <= piece_)) {
            start(a);
            out_.lineTo(b);
            last_ = b;
            return;
        }
        const QPointF mid = (a + b) / 2;
        line(a, mid, splits - 1);
        line(mid, b, splits - 1);
    }
    void curve(const QPointF& a, const QPointF& c1, const QPointF& c2, const QPointF& b, int splits)
    {
        const QRectF bounds = box({a, c1, c2, b});
        if (!bounds.intersects(area_)) {
            open_ = false;
            return;
        }
        if (splits == 0 || (bounds.width() <= piece_ && bounds.height() <= piece_)) {
            start(a);
            out_.cubicTo(c1, c2, b);
            last_ = b;
            return;
        }
        const QPointF ab = (a + c1) / 2, bc = (c1 + c2) / 2, cd = (c2 + b) / 2;
        const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2;
        const QPointF mid = (abc + bcd) / 2;
        curve(a, ab, abc, mid, splits - 1);
        curve(mid, bcd, cd, b, splits - 1);
    }

    QRectF area_;
    double piece_;
    QPainterPath out_;
    QPointF last_;
    bool open_ = false;
};

// The strips along a path that a change of it repaints: the path's lines and curves halved (as
// LinkPathClipper halves them) until each piece's points span no more than `piece` on either side,
// and each piece's box widened by `margin`; pieces whose strip misses `area` are left out. A curve keeps
// within the box of its points, so the strips cover all the path draws within margin of itself.
class PathStrips
{
public:
    PathStrips(const QRectF& area, double piece, double margin, qsizetype limit)
        : area_(area),
          piece_(piece),
          margin_(margin),
          limit_(limit)
    { }

    // False once more strips than the limit are needed.
    bool add(const QPainterPath& path)
    {
        QPointF at;
        for (int i = 0; i < path.elementCount() && !full(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isLineTo()) {
                const QPointF to = e;
                piece({at, to}, kMaxSplits);
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                const QPointF c1 = e, c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
                piece({at, c1, c2, end}, kMaxSplits);
                i += 2;
                at = end;
                continue;
            }
            at = e;
        }
        return !full();
    }
    // A box of its own (widened by the margin as well).
    bool add(const QRectF& box)
    {
        const QRectF strip = box.adjusted(-margin_, -margin_, margin_, margin_);
        if (strip.intersects(area_))
            strips_.append(strip);
        return !full();
    }
    const QList<QRectF>& strips() const { return strips_; }

private:
    static constexpr int kMaxSplits = 12;

    bool full() const { return strips_.size() > limit_; }
    // Two points a line, four a curve.
    void piece(const QList<QPointF>& points, int splits)
    {
        if (full())
            return;
        double l = points.first().x(), r = l, t = points.first().y(), b = t;
        for (const QPointF& p : points) {
            l = std::min(l, p.x());
            r = std::max(r, p.x());
            t = std::min(t, p.y());
            b = std::max(b, p.y());
        }
        const QRectF strip = QRectF(QPointF(l, t), QPointF(r, b)).adjusted(-margin_, -margin_, margin_, margin_);
        if (!strip.intersects(area_))
            return;
        if (splits == 0 || (r - l <= piece_ && b - t <= piece_)) {
            strips_.append(strip);
            return;
        }
        if (points.size() == 2) {
            const QPointF mid = (points[0] + points[1]) / 2;
            piece({points[0], mid}, splits - 1);
            piece({mid, points[1]}, splits - 1);
            return;
        }
        const QPointF ab = (points[0] + points[1]) / 2, bc = (points[1] + points[2]) / 2,
                      cd = (points[2] + points[3]) / 2;
        const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2, mid = (abc + bcd) / 2;
        piece({points[0], ab, abc, mid}, splits - 1);
        piece({mid, bcd, cd, points[3]}, splits - 1);
    }

    QRectF area_;
    double piece_;
    double margin_;
    qsizetype limit_;
    QList<QRectF> strips_;
};

} // namespace

// --- Path construction ---------------------------------------------------------------------------------

int TLLinkGeometry::getManhattanSegment(QPainterPath& path, int dir, const QPointF& from, const QPointF& to)
{
    const double x1 = from.x(), y1 = from.y(), x2 = to.x(), y2 = to.y();
    const double xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
    const bool verticalFirst = (dir == ManhattanDown && y2 >= y1) || (dir == ManhattanUp && y1 >= y2)
        || (dir == ManhattanLeft && x2 > x1) || (dir == ManhattanRight && x1 > x2);
    QPointF beforeLast;
    if (verticalFirst) {
        if (x1 > x2) {
            path.lineTo(x1, ym);
            path.lineTo(x2, ym);
        } else {
            path.lineTo(x1, y2);
            path.lineTo(x2, y2);
        }
    } else {
        path.lineTo(xm, y1);
        path.lineTo(xm, y2);
    }
    beforeLast = path.currentPosition();
    path.lineTo(x2, y2);
    if (x2 > beforeLast.x())
        return ManhattanRight;
    if (x2 < beforeLast.x())
        return ManhattanLeft;
    return y2 <= beforeLast.y() ? ManhattanUp : ManhattanDown;
}

void TLLinkGeometry::getCubicSegment(QPainterPath& path, const QPointF& from, const QPointF& to)
{
    const double d = std::max(std::abs(to.x() - from.x()), 50.0) * 0.8;
    path.cubicTo(QPointF(from.x() + d, from.y()), QPointF(to.x() - d, to.y()), to);
}

void TLLinkGeometry::getStraightSegment(QPainterPath& path, const QPointF& to)
{
    path.lineTo(to);
}

QList<QPointF> TLLinkGeometry::linkPoints(const QPointF& start, const QPointF& end, const QList<QPointF>& bends,
                                          double stemLength)
{
    QList<QPointF> result;
    result.reserve(bends.size() + 4);
    result << start << start + QPointF(stemLength, 0);
    result.append(bends);
    result << QPointF(end.x() - stemLength, end.y()) << end;
    return result;
}

QList<QPointF> TLLinkGeometry::beginStemPoints(const QList<QPointF>& p, double w)
{
    if (p.size() < 2 || p[0] == p[1])
        return {};
    return {p[0], QPointF(p[1].x() - w / 2, p[1].y())};
}

QList<QPointF> TLLinkGeometry::endStemPoints(const QList<QPointF>& p, double w)
{
    const qsizetype n = p.size();
    if (n < 2 || p[n - 2] == p[n - 1])
        return {};
    return {QPointF(p[n - 2].x() + w / 2, p[n - 2].y()), p[n - 1]};
}

QPainterPath TLLinkGeometry::beginStem(const QList<QPointF>& list)
{
    QPainterPath stem;
    if (list.size() == 2) {
        stem.moveTo(list[0]);
        stem.lineTo(list[1]);
    }
    return stem;
}

QPainterPath TLLinkGeometry::endStem(const QList<QPointF>& list)
{
    return beginStem(list);
}

QPainterPath TLLinkGeometry::buildPath(const QList<QPointF>& p, int style, double w, const QList<QPointF>& subset)
{
    QPainterPath result;
    const qsizetype n = p.size();
    if (n < 2)
        return result;
    QPainterPath body;
    QPointF prev = p[1];
    bool started = false;
    int dir = ManhattanRight;
    const auto wanted = [&subset](const QPointF& a, const QPointF& b) {
        return subset.isEmpty() || (linkListHasPoint(subset, a) && linkListHasPoint(subset, b));
    };
    for (qsizetype i = 2; i <= n - 2; ++i) {
        const QPointF a = p[i];
        if (wanted(prev, a)) {
            if (!started)
                body.moveTo(prev);
            if (style == 1)
                getCubicSegment(body, prev, a);
            else if (style == 2)
                dir = getManhattanSegment(body, dir, prev, a);
            else
                getStraightSegment(body, a);
            started = true;
        }
        prev = a;
    }
    result.addPath(body);
    if (wanted(p[0], p[1]))
        result.addPath(beginStem(beginStemPoints(p, w)));
    if (wanted(p[n - 2], p[n - 1]))
        result.addPath(endStem(endStemPoints(p, w)));
    return result;
}

namespace {

// The horizontal extremes of the curve getCubicSegment draws from `from` to `to`: its x runs through
// from.x, from.x + d, to.x - d, to.x as control values, and y only between the two ends.
std::pair<double, double> cubicHorizontalReach(double x0, double x3)
{
    const double d = std::max(std::abs(x3 - x0), 50.0) * 0.8;
    const double c0 = x0, c1 = x0 + d, c2 = x3 - d, c3 = x3;
    const auto at = [&](double t) {
        const double u = 1 - t;
        return u * u * u * c0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * c3;
    };
    double low = std::min(c0, c3), high = std::max(c0, c3);
    const auto take = [&](double t) {
        if (t > 0 && t < 1) {
            const double x = at(t);
            low = std::min(low, x);
            high = std::max(high, x);
        }
    };
    // x'(t)/3 = a (1-t)^2 + 2 b (1-t) t + c t^2 with the differences of the control values.
    const double a = c1 - c0, b = c2 - c1, c = c3 - c2;
    const double qa = a - 2 * b + c, qb = 2 * (b - a), qc = a;
    if (std::abs(qa) < 1e-12) {
        if (std::abs(qb) > 1e-12)
            take(-qc / qb);
    } else if (const double disc = qb * qb - 4 * qa * qc; disc >= 0) {
        const double root = std::sqrt(disc);
        take((-qb + root) / (2 * qa));
        take((-qb - root) / (2 * qa));
    }
    return {low, high};
}

} // namespace

QRectF TLLinkGeometry::pathBounds(const QList<QPointF>& p, int style, double w)
{
    const qsizetype n = p.size();
    // A path drops points it cannot hold (not finite, or out of its range): such lists, never met in
    // practice, are measured on the path itself.
    const bool ordinary = std::all_of(p.cbegin(), p.cend(), [](const QPointF& point) {
        return std::isfinite(point.x()) && std::isfinite(point.y()) && std::abs(point.x()) < 1e120
            && std::abs(point.y()) < 1e120;
    });
    if (n < 2 || !ordinary)
        return buildPath(p, style, w, {}).boundingRect();
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    const auto take = [&](double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    // The body: straight and orthogonal pieces stay within the box of their ends; curves add how far
    // they swing out sideways (see getCubicSegment). A path leaves out a line to the point it stands
    // on, and a body of one point is no body: it adds nothing.
    if (n >= 4) {
        const auto second = p.cbegin() + 1, last = p.cend() - 1;
        if (style == 1 || std::any_of(second + 1, last, [&](const QPointF& a) { return a != *second; })) {
            take(p[1].x(), p[1].y());
            for (qsizetype i = 2; i <= n - 2; ++i) {
                const QPointF& a = p[i];
                if (style == 1) {
                    const auto [low, high] = cubicHorizontalReach(p[i - 1].x(), a.x());
                    take(low, a.y());
                    take(high, a.y());
                }
                take(a.x(), a.y());
            }
        }
    }
    // The stems (see beginStemPoints and endStemPoints), when they are more than a point.
    const auto stem = [&](const QPointF& a, const QPointF& b) {
        if (a != b) {
            take(a.x(), a.y());
            take(b.x(), b.y());
        }
    };
    if (p[0] != p[1])
        stem(p[0], QPointF(p[1].x() - w / 2, p[1].y()));
    if (p[n - 2] != p[n - 1])
        stem(QPointF(p[n - 2].x() + w / 2, p[n - 2].y()), p[n - 1]);
    if (left > right)
        return {};
    return QRectF(left, top, right - left, bottom - top);
}

QPainterPath TLLinkGeometry::pathWithin(const QPainterPath& path, const QRectF& area, double piece)
{
    return LinkPathClipper(area, piece).clip(path);
}

std::optional<QList<QRectF>> TLLinkGeometry::strips(const QPainterPath& path, const QList<QRectF>& boxes,
                                                    const QRectF& area, double piece, double margin, qsizetype limit)
{
    PathStrips strips(area, piece, margin, limit);
    bool fits = strips.add(path);
    for (const QRectF& box : boxes)
        if (fits)
            fits = strips.add(box);
    if (!fits)
        return std::nullopt;
    return strips.strips();
}

// --- The link's own ------------------------------------------------------------------------------------

void TLLinkGeometry::setPlaced(bool placed)
{
    if (placed_ != placed) {
        placed_ = placed;
        changed();
    }
}

void TLLinkGeometry::place(const QPointF& start, const QPointF& end, const QList<QPointF>& bends)
{
    start_ = start;
    end_ = end;
    bends_ = bends;
    placed_ = true;
    changed();
}

void TLLinkGeometry::setStart(const QPointF& start)
{
    start_ = start;
    changed();
}

void TLLinkGeometry::setEnd(const QPointF& end)
{
    end_ = end;
    changed();
}

void TLLinkGeometry::setBends(const QList<QPointF>& bends)
{
    bends_ = bends;
    changed();
}

void TLLinkGeometry::setBend(int index, const QPointF& point)
{
    bends_[index] = point;
    changed();
}

void TLLinkGeometry::moveBends(const QPointF& delta)
{
    for (QPointF& p : bends_)
        p += delta;
    changed();
}

void TLLinkGeometry::setPortStem(int end, const QLineF& line)
{
    QLineF& stem = portStems_[end];
    if (stem.x1() == line.x1() && stem.y1() == line.y1() && stem.x2() == line.x2() && stem.y2() == line.y2())
        return;
    stem = line;
    changed();
    portStemsRevision_ = revision_;
}

QList<QPointF> TLLinkGeometry::points() const
{
    return linkPoints(start_, end_, bends_, inputs_->stemLength());
}

QList<QPointF> TLLinkGeometry::visiblePoints() const
{
    QList<QPointF> p = points();
    return p.mid(1, p.size() - 2);
}

QPainterPath TLLinkGeometry::path(double w, const QList<QPointF>& subset) const
{
    return buildPath(points(), inputs_->style(), w, subset);
}

QRectF TLLinkGeometry::bounds() const
{
    // The hit outline (round caps, bevel joins) stays within half its width of the path: a bound
    // without stroking the path.
    if (!placed_)
        return {};
    const double half = kHitWidth / 2.0 + 0.5;
    return pathBounds(points(), inputs_->style(), kHitWidth).adjusted(-half, -half, half, half);
}

// --- Hit tests -----------------------------------------------------------------------------------------

int TLLinkGeometry::segment(const QPointF& point) const
{
    const QList<QPointF> v = visiblePoints();
    if (v.size() == 2)
        return 0;
    QPointF prev = v[0];
    for (int i = 0; i + 1 < v.size(); ++i) {
        const QPointF next = v[i + 1];
        const QPointF d = prev - point;
        QPointF q = point + QPointF(d.y(), -d.x());
        const double length = std::hypot(d.x(), d.y());
        if (length > 0) {
            QLineF reach(point, q);
            reach.setLength(5 * length);
            q = reach.p2();
        }
        const QLineF probe(point - (q - point), q);
        if (QLineF(prev, next).intersects(probe, nullptr) == QLineF::BoundedIntersection)
            return i;
        prev = next;
    }
    return -1;
}

int TLLinkGeometry::nearPoint(const QPointF& point) const
{
    const QList<QPointF> v = visiblePoints();
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < v.size(); ++i) {
        const double d = QLineF(v[i], point).length();
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best - 1;
}

bool TLLinkGeometry::pointInStem(const QPointF& point, int penWidth) const
{
    const QList<QPointF> p = points();
    const qsizetype n = p.size();
    const int h = (penWidth + 4) / 2;
    const QRectF first(p[0].x(), p[0].y() - 32, p[1].x() - h - p[0].x(), (p[1].y() - p[0].y()) + 64);
    const QRectF last(p[n - 2].x() + h, p[n - 2].y() - 32, p[n - 1].x() - (p[n - 2].x() + h),
                      (p[n - 1].y() - p[n - 2].y()) + 64);
    return first.contains(point) || last.contains(point);
}

QPointF TLLinkGeometry::findIntercept(const QPointF& point, int index) const
{
    const QList<QPointF> v = visiblePoints();
    if (index < 0 || v.size() < index + 2)
        return QPointF();
    const QPointF a = v[index];
    const QPointF b = v[index + 1];
    const QPointF ab = b - a;
    const QPointF ap = point - a;
    const float squared = float(ab.x() * ab.x() + ab.y() * ab.y());
    if (squared == 0.0f)
        return QPointF();
    const float t = float(ab.x() * ap.x() + ab.y() * ap.y()) / squared;
    if (t > 0 && t < 1)
        return a * (1 - t) + b * t;
    return QPointF();
}

QPair<QPointF, QPointF> TLLinkGeometry::hoveredSegment(int index, const QPointF& position) const
{
    const QList<QPointF> v = visiblePoints();
    const int k = index;
    if (k < 0 || k >= v.size())
        return {QPointF(), QPointF()};
    if (k == 0)
        return {v[0], v.value(1)};
    if (k == v.size() - 1)
        return {v[k - 1], v[k]};
    const QPointF h = position;
    const QLineF probe(h.x(), h.y() + 10, h.x(), h.y() - 10);
    if (QLineF(v[k - 1], v[k]).intersects(probe, nullptr) == QLineF::BoundedIntersection)
        return {v[k - 1], v[k]};
    if (QLineF(v[k], v[k + 1]).intersects(probe, nullptr) == QLineF::BoundedIntersection)
        return {v[k], v[k + 1]};
    return {QPointF(), QPointF()};
}

double TLLinkGeometry::distanceTo(const QPointF& point, double w) const
{
    const QPainterPath p = path(w);
    double lo = 0, hi = 1, mid = 0.5;
    do {
        mid = (lo + hi) / 2;
        const QPointF a = p.pointAtPercent((lo + mid) / 2);
        const QPointF b = p.pointAtPercent((hi + mid) / 2);
        if (QLineF(b, point).length() > QLineF(a, point).length())
            hi = mid;
        else
            lo = mid;
    } while (hi - 0.00001 > lo);
    return mid;
}

QPointF TLLinkGeometry::anchorPoint(double t, double w) const
{
    if (t >= 0 && t <= 1)
        return path(w).pointAtPercent(t);
    const QList<QPointF> p = points();
    const qsizetype m = p.size() / 2;
    return (p[m - 1] + p[m]) / 2;
}

namespace {

// A cubic curve's pieces as boxes of their control points, each cut in halves until its box is no
// larger than `size` across (or after `depth` cuts).
void addCurveBoxes(QList<QRectF>& boxes, const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d,
                   double size, int depth)
{
    const double left = std::min({a.x(), b.x(), c.x(), d.x()});
    const double right = std::max({a.x(), b.x(), c.x(), d.x()});
    const double top = std::min({a.y(), b.y(), c.y(), d.y()});
    const double bottom = std::max({a.y(), b.y(), c.y(), d.y()});
    if (depth == 0 || (right - left <= size && bottom - top <= size)) {
        boxes.append(QRectF(QPointF(left, top), QPointF(right, bottom)));
        return;
    }
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, cd = (c + d) / 2;
    const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2;
    const QPointF mid = (abc + bcd) / 2;
    addCurveBoxes(boxes, a, ab, abc, mid, size, depth - 1);
    addCurveBoxes(boxes, mid, bcd, cd, d, size, depth - 1);
}

// Whether two boxes, edges included, have a point in common (a box may have no width or height).
bool boxesMeet(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Whether a segment has a point in a box (edges included).
bool segmentMeetsBox(const QLineF& s, const QRectF& box)
{
    if (!boxesMeet(QRectF(s.p1(), s.p2()).normalized(), box))
        return false;
    // Within the box of the segment, the segment meets the box unless all of its corners lie on one
    // side of the segment's line.
    const QPointF d = s.p2() - s.p1();
    const auto side = [&](const QPointF& corner) {
        const QPointF v = corner - s.p1();
        return d.x() * v.y() - d.y() * v.x();
    };
    const double s1 = side(box.topLeft()), s2 = side(box.topRight());
    const double s3 = side(box.bottomLeft()), s4 = side(box.bottomRight());
    return !((s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) || (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0));
}

} // namespace

const TLLinkGeometry::HitLine& TLLinkGeometry::hitLine() const
{
    if (hitLineAt_ == revision_)
        return hitLine_;
    hitLineAt_ = revision_;
    hitLine_ = HitLine();
    if (!placed_)
        return hitLine_;
    hitLine_.line = path(kHitWidth);
    const QPainterPath& line = hitLine_.line;
    QPointF at;
    for (int i = 0, n = line.elementCount(); i < n; ++i) {
        const QPainterPath::Element& e = line.elementAt(i);
        if (e.isMoveTo()) {
            at = e;
            // A lone point still has its round cap.
            hitLine_.straight.append(QLineF(at, at));
        } else if (e.isLineTo()) {
            hitLine_.straight.append(QLineF(at, e));
            at = e;
        } else if (e.isCurveTo() && i + 2 < n) {
            const QPointF end = line.elementAt(i + 2);
            addCurveBoxes(hitLine_.curved, at, e, line.elementAt(i + 1), end, kHitWidth, 8);
            at = end;
            i += 2;
        }
    }
    // (Boxes without width or height count: QRectF's union would leave them out.)
    double left = std::numeric_limits<double>::infinity(), top = left, right = -left, bottom = -left;
    const auto take = [&](const QPointF& p) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    };
    for (const QLineF& s : std::as_const(hitLine_.straight)) {
        take(s.p1());
        take(s.p2());
    }
    for (const QRectF& b : std::as_const(hitLine_.curved)) {
        take(b.topLeft());
        take(b.bottomRight());
    }
    if (left <= right)
        hitLine_.box = QRectF(QPointF(left, top), QPointF(right, bottom));
    return hitLine_;
}

const QPainterPath& TLLinkGeometry::hitShape() const
{
    const HitLine& hit = hitLine();
    if (hitShapeAt_ == revision_)
        return hitShape_;
    hitShapeAt_ = revision_;
    hitShape_ = QPainterPath();
    if (hit.line.isEmpty())
        return hitShape_;
    QPainterPathStroker stroker;
    stroker.setWidth(kHitWidth);
    stroker.setCapStyle(Qt::RoundCap);
    hitShape_ = stroker.createStroke(hit.line);
    return hitShape_;
}

bool TLLinkGeometry::beyondHitShape(const QRectF& area) const
{
    const HitLine& hit = hitLine();
    const QRectF near = area.normalized().adjusted(-kHitReach, -kHitReach, kHitReach, kHitReach);
    if (!(near.left() <= near.right() && near.top() <= near.bottom()))
        return false;
    if (hit.straight.isEmpty() && hit.curved.isEmpty())
        return true;
    if (!boxesMeet(hit.box, near))
        return true;
    const auto meets = [&near](const QRectF& box) { return boxesMeet(box, near); };
    if (std::any_of(hit.curved.cbegin(), hit.curved.cend(), meets))
        return false;
    return std::none_of(hit.straight.cbegin(), hit.straight.cend(),
                        [&near](const QLineF& s) { return segmentMeetsBox(s, near); });
}

namespace {

// The same elements at the same points, to the last bit.
bool samePath(const QPainterPath& a, const QPainterPath& b)
{
    const int count = a.elementCount();
    if (count != b.elementCount())
        return false;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = a.elementAt(i), f = b.elementAt(i);
        if (e.type != f.type || e.x != f.x || e.y != f.y)
            return false;
    }
    return true;
}

} // namespace

const TLLinkGeometry::Body& TLLinkGeometry::body(int style, int penWidth) const
{
    if (bodyAt_ != revision_ || style != bodyStyle_ || penWidth != bodyWidth_) {
        const QList<QPointF> all = points();
        QPainterPath rebuilt = buildPath(all, style, penWidth, all.mid(1, all.size() - 2));
        // A refresh that moved nothing (an undo restoring the link, a neighbour refreshed) keeps the
        // body's revision, and with it what was made from it (remaking the lines for far out cost
        // more than the path).
        if (!samePath(rebuilt, body_.path)) {
            body_.path = std::move(rebuilt);
            ++body_.revision;
        }
        bodyAt_ = revision_;
        bodyStyle_ = style;
        bodyWidth_ = penWidth;
    }
    return body_;
}
