#include "canvas/tllinkcomponentgraphicsitem.h"

#include "canvas/tlbreakpointitem.h"

#include "app/tlapp.h"
#include "canvas/tlfeaturecountitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tlrasterline.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "compare/tldiffcanvas.h"
#include "log/qzyvlogmanager.h"
#include "uicore/linkstyle.h"
#include "widgets/tlsettingsmgr.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPalette>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

bool linkListHasPoint(const QList<QPointF>& list, const QPointF& point)
{
    return std::any_of(list.begin(), list.end(), [&point](const QPointF& p) { return p == point; });
}

TLGUITheme* linkTheme(const TLGraphicsItem* item)
{
    TLGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

QColor linkDrawColour(const ui::core::Colour<int>& colour)
{
    return colour.toQColor();
}

QVector<qreal> linkDashPattern(int style)
{
    switch (style) {
    case Qt::DashLine: return {4, 2};
    case Qt::DotLine: return {1, 2};
    case Qt::DashDotLine: return {4, 2, 1, 2};
    case Qt::DashDotDotLine: return {4, 2, 1, 2, 1, 2};
    case Qt::CustomDashLine: return {8, 4};
    default: return {};
    }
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
        : area_(area), piece_(piece), margin_(margin), limit_(limit)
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

TLLinkComponentGraphicsItem::TLLinkComponentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel,
                                                         TLObjProps* props)
    : TLComponentGraphicsItem(id, topLevel, props)
{
    ui::core::registerColourConversions();
    // The area being repainted comes with each paint: a long link crossing a small repainted area
    // is stroked only there.
    setFlags(flags() | ItemIsSelectable | ItemUsesExtendedStyleOption);
    setAcceptHoverEvents(true);
    // Most links never show a count: the label is made when one arrives.
    if (!getLabel().isEmpty())
        countLabel();
}

void TLLinkComponentGraphicsItem::infoRefreshed()
{
    if (countLabel_)
        countLabel_->prepareForUpdate();
    else if (!getLabel().isEmpty())
        countLabel();
}

TLLinkFeatureCountItem* TLLinkComponentGraphicsItem::countLabel() const
{
    if (!countLabel_) {
        auto* self = const_cast<TLLinkComponentGraphicsItem*>(this);
        self->countLabel_ = new TLLinkFeatureCountItem(self);
        self->countLabel_->prepareForUpdate();
    }
    return countLabel_;
}

const TLLinkComponentGraphicsItem::ThemeAnswers& TLLinkComponentGraphicsItem::themeAnswers() const
{
    TLGUITheme* theme = linkTheme(this);
    // Answers read before the theme last changed are read again.
    if (theme_ && theme_->themeGeneration == theme->generation())
        return *theme_;
    ThemeAnswers answers;
    answers.themeGeneration = theme->generation();
    answers.stemLength = theme->linkStemLength();
    if (const TLObjProps* info = objectInfo()) {
        answers.penWidth = theme->penWidth(*info);
        answers.penColour = theme->penColour(*info);
    }
    answers.hiddenEllipseSize = theme->hiddenLinkEllipseSize();
    theme_ = answers;
    return *theme_;
}

// --- Path construction ---------------------------------------------------------------------------------

int TLLinkComponentGraphicsItem::getManhattanSegment(QPainterPath& path, int dir, const QPointF& from,
                                                     const QPointF& to)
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

void TLLinkComponentGraphicsItem::getCubicSegment(QPainterPath& path, const QPointF& from, const QPointF& to)
{
    const double d = std::max(std::abs(to.x() - from.x()), 50.0) * 0.8;
    path.cubicTo(QPointF(from.x() + d, from.y()), QPointF(to.x() - d, to.y()), to);
}

void TLLinkComponentGraphicsItem::getStraightSegment(QPainterPath& path, const QPointF& to)
{
    path.lineTo(to);
}

QList<QPointF> TLLinkComponentGraphicsItem::linkPoints(const QPointF& start, const QPointF& end,
                                                       const QList<QPointF>& bends, double stemLength)
{
    QList<QPointF> result;
    result.reserve(bends.size() + 4);
    result << start << start + QPointF(stemLength, 0);
    result.append(bends);
    result << QPointF(end.x() - stemLength, end.y()) << end;
    return result;
}

QList<QPointF> TLLinkComponentGraphicsItem::beginStemPoints(const QList<QPointF>& p, double w)
{
    if (p.size() < 2 || p[0] == p[1])
        return {};
    return {p[0], QPointF(p[1].x() - w / 2, p[1].y())};
}

QList<QPointF> TLLinkComponentGraphicsItem::endStemPoints(const QList<QPointF>& p, double w)
{
    const qsizetype n = p.size();
    if (n < 2 || p[n - 2] == p[n - 1])
        return {};
    return {QPointF(p[n - 2].x() + w / 2, p[n - 2].y()), p[n - 1]};
}

QPainterPath TLLinkComponentGraphicsItem::beginStem(const QList<QPointF>& list)
{
    QPainterPath stem;
    if (list.size() == 2) {
        stem.moveTo(list[0]);
        stem.lineTo(list[1]);
    }
    return stem;
}

QPainterPath TLLinkComponentGraphicsItem::endStem(const QList<QPointF>& list)
{
    return beginStem(list);
}

QPainterPath TLLinkComponentGraphicsItem::buildPath(const QList<QPointF>& p, int style, double w,
                                                    const QList<QPointF>& subset)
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

QRectF TLLinkComponentGraphicsItem::pathBounds(const QList<QPointF>& p, int style, double w)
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

QPainterPath TLLinkComponentGraphicsItem::pathWithin(const QPainterPath& path, const QRectF& area, double piece)
{
    return LinkPathClipper(area, piece).clip(path);
}

namespace {

// The style a view holds over its paint; -1 while none does.
int heldConnectionStyle = -1;

int readConnectionStyle()
{
    const int style =
        TLApp::instance_ ? TLApp::instance_->objectConnectionStyle() : TLSettingsMgr::getConnectionStyle();
    return style == 1 || style == 2 ? style : 0;
}

} // namespace

int TLLinkComponentGraphicsItem::connectionStyle()
{
    return heldConnectionStyle >= 0 ? heldConnectionStyle : readConnectionStyle();
}

TLLinkComponentGraphicsItem::ConnectionStyleHold::ConnectionStyleHold()
    : previous_(heldConnectionStyle)
{
    heldConnectionStyle = readConnectionStyle();
}

TLLinkComponentGraphicsItem::ConnectionStyleHold::~ConnectionStyleHold()
{
    heldConnectionStyle = previous_;
}

// --- Ports and state -----------------------------------------------------------------------------------

TLPortCanvasItem* TLLinkComponentGraphicsItem::fromPort() const
{
    const TLObjProps* info = objectInfo();
    if (!info || !delegate())
        return nullptr;
    return qobject_cast<TLPortCanvasItem*>(
        delegate()->graphicsItemForID(info->property(TLObjProps::FromPortProperty).toULongLong()));
}

TLPortCanvasItem* TLLinkComponentGraphicsItem::toPort() const
{
    const TLObjProps* info = objectInfo();
    if (!info || !delegate())
        return nullptr;
    return qobject_cast<TLPortCanvasItem*>(
        delegate()->graphicsItemForID(info->property(TLObjProps::ToPortProperty).toULongLong()));
}

namespace {

QString linkOwnerId(const TLPortCanvasItem* port)
{
    const TLGraphicsItem* top = port ? port->topLevelCanvasItem() : nullptr;
    return top ? QString::number(top->id()) : QString();
}

} // namespace

QString TLLinkComponentGraphicsItem::getFromNodeId() const
{
    return linkOwnerId(fromPort());
}

QString TLLinkComponentGraphicsItem::getToNodeId() const
{
    return linkOwnerId(toPort());
}

QString TLLinkComponentGraphicsItem::getFromObjectId() const
{
    const TLPortCanvasItem* port = fromPort();
    return port ? QString::number(port->id()) : QString();
}

QString TLLinkComponentGraphicsItem::getToObjectId() const
{
    const TLPortCanvasItem* port = toPort();
    return port ? QString::number(port->id()) : QString();
}

bool TLLinkComponentGraphicsItem::isHidden() const
{
    const TLObjProps* info = objectInfo();
    return info && info->hasProperty(TLObjProps::HiddenProperty) && info->property(TLObjProps::HiddenProperty).toBool();
}

bool TLLinkComponentGraphicsItem::paintPathHidden() const
{
    if (!isHidden())
        return false;
    const TLObjProps* info = objectInfo();
    if (info->property(TLObjProps::BreakpointHitProperty).toBool())
        return false;
    const bool selected = isSelected() || (topLevelCanvasItem() && topLevelCanvasItem()->isSelected());
    if (selected)
        return false;
    return !(delegate() && delegate()->revealHiddenLink(this));
}

bool TLLinkComponentGraphicsItem::isRevealedHiddenPath() const
{
    return isHidden() && !paintPathHidden();
}

// --- Points --------------------------------------------------------------------------------------------

void TLLinkComponentGraphicsItem::setGeometry(const QPointF& start, const QPointF& end, const QList<QPointF>& bends)
{
    start_ = start;
    end_ = end;
    bends_ = bends;
    portsKnown_ = true;
    forgetHitShape();
    // The far-out lines go with the path when it changes (see body()).
    bodyCacheStyle_ = -1;
    TLComponentGraphicsItem::resize();
}

double TLLinkComponentGraphicsItem::stemLength() const
{
    return isHidden() ? kHiddenStemLength : std::max(0.0, themeAnswers().stemLength);
}

QList<QPointF> TLLinkComponentGraphicsItem::points() const
{
    return linkPoints(start_, end_, bends_, stemLength());
}

QList<QPointF> TLLinkComponentGraphicsItem::visiblePoints() const
{
    QList<QPointF> p = points();
    return p.mid(1, p.size() - 2);
}

QPainterPath TLLinkComponentGraphicsItem::path(double w, const QList<QPointF>& subset) const
{
    return buildPath(points(), connectionStyle(), w, subset);
}

bool TLLinkComponentGraphicsItem::readGeometry()
{
    const TLObjProps* info = objectInfo();
    TLPortCanvasItem* from = fromPort();
    TLPortCanvasItem* to = toPort();
    if (!info || !from || !to) {
        if (info && !missingPortLogged_) {
            missingPortLogged_ = true;
            QZYVLogManager::instance()->logWarning(
                tr("Connection %1 is not drawn: one of its ports has no item on the canvas").arg(id()),
                QStringLiteral("canvas"));
        }
        return false;
    }
    // The ports tell the link of their moves (see portMoved).
    from->connectLink(this);
    to->connectLink(this);
    const QPointF fromAttach = from->linkAttachPoint();
    const QPointF toAttach = to->linkAttachPoint();
    // Each port's transform to this item is worked out once for its end and its stem (what
    // mapFromItem would work out for every point).
    const QTransform fromToLink = from->itemTransform(this);
    const QTransform toToLink = to->itemTransform(this);
    start_ = fromToLink.map(fromAttach);
    end_ = toToLink.map(toAttach);
    placePortStem(true, from, fromAttach, fromToLink);
    placePortStem(false, to, toAttach, toToLink);
    updateStemsZOrder();
    bends_.clear();
    const QList<QPointF> docPoints = info->property(TLObjProps::LinkPointsProperty).value<QList<QPointF>>();
    for (const QPointF& p : docPoints)
        bends_.append(mapFromScene(delegate()->mapFromDoc(p)));
    return true;
}

namespace {

// Links waiting to read their geometry again, in the order they asked. A scene being built asks for
// every link at once: one queued pass reads them all instead of one queued call per link. A link
// deleted while it waits leaves a null entry.
QList<QPointer<TLLinkComponentGraphicsItem>>& linksAwaitingGeometry()
{
    static QList<QPointer<TLLinkComponentGraphicsItem>> links;
    return links;
}

} // namespace

void TLLinkComponentGraphicsItem::scheduleResize()
{
    if (resizePending_)
        return;
    resizePending_ = true;
    QList<QPointer<TLLinkComponentGraphicsItem>>& waiting = linksAwaitingGeometry();
    waiting.append(this);
    if (waiting.size() == 1)
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { refreshAwaitingGeometry(); },
                                  Qt::QueuedConnection);
}

bool TLLinkComponentGraphicsItem::geometryRefreshPending()
{
    return !linksAwaitingGeometry().isEmpty();
}

void TLLinkComponentGraphicsItem::refreshAwaitingGeometry()
{
    // Links that ask while this pass runs wait for the next one. The connection style cannot change
    // within the pass: read once.
    const QList<QPointer<TLLinkComponentGraphicsItem>> waiting = std::exchange(linksAwaitingGeometry(), {});
    const ConnectionStyleHold style;
    for (const QPointer<TLLinkComponentGraphicsItem>& link : waiting)
        if (link && link->resizePending_)
            link->refreshGeometry();
}

void TLLinkComponentGraphicsItem::refreshGeometry()
{
    resizePending_ = false;
    const PaintedArea before = paintedArea();
    prepareGeometryChange();
    portsKnown_ = readGeometry();
    if (auto* band = dynamic_cast<TLLinkHighlightItem*>(storedHighlightItem()))
        band->updatePenWidth(getPenWidth());
    resize();
    reportPathChange(before);
    Q_EMIT positionChanged();
}

void TLLinkComponentGraphicsItem::prepareForRefresh(TLObjProps::Modifications bits)
{
    theme_.reset();
    farLook_.reset();
    bodyCacheStyle_ = -1;
    TLComponentGraphicsItem::prepareForRefresh(bits);
    scheduleResize();
}

TLLinkComponentGraphicsItem::~TLLinkComponentGraphicsItem()
{
    if (TLPortCanvasItem* from = fromPort())
        from->disconnectLink(this);
    if (TLPortCanvasItem* to = toPort())
        to->disconnectLink(this);
}

TLHighlightItem* TLLinkComponentGraphicsItem::highlightItem(bool)
{
    if (!storedHighlightItem())
        storeHighlightItem(new TLLinkHighlightItem(this, getPenWidth()));
    return storedHighlightItem();
}

bool TLLinkComponentGraphicsItem::followPort(bool fromEnd)
{
    TLPortCanvasItem* port = fromEnd ? fromPort() : toPort();
    if (!port)
        return false;
    const QPointF attach = port->linkAttachPoint();
    const QTransform portToLink = port->itemTransform(this);
    (fromEnd ? start_ : end_) = portToLink.map(attach);
    placePortStem(fromEnd, port, attach, portToLink);
    return true;
}

void TLLinkComponentGraphicsItem::placePortStem(bool fromEnd, TLPortCanvasItem* port, const QPointF& attach,
                                                const QTransform& portToLink)
{
    PortStem& stem = portStems_[fromEnd ? 0 : 1];
    stem.port = port;
    const QLineF before = stem.line;
    if (port) {
        // The port tells the links it lists when it shows, hides or goes.
        port->connectLink(this);
        const QLineF line = port->stemLine(attach);
        stem.line = QLineF(portToLink.map(line.p1()), portToLink.map(line.p2()));
    } else {
        stem.line = QLineF();
    }
    // The far-out lines hold the stems (whether each shows is kept apart, see farLine()).
    if (stem.line.x1() != before.x1() || stem.line.y1() != before.y1() || stem.line.x2() != before.x2()
        || stem.line.y2() != before.y2())
        farLineScale_ = 0;
    noteStemShown(fromEnd ? 0 : 1);
}

void TLLinkComponentGraphicsItem::noteStemShown(int i)
{
    const PortStem& stem = portStems_[i];
    const unsigned bit = 1u << i;
    if (stem.port && stem.port->isVisible() && !stem.line.isNull())
        shownStems_ |= bit;
    else
        shownStems_ &= ~bit;
}

void TLLinkComponentGraphicsItem::portShownChanged(const TLPortCanvasItem* port)
{
    const unsigned before = shownStems_;
    for (int i = 0; i < 2; ++i)
        if (port && portStems_[i].port == port)
            noteStemShown(i);
    if (shownStems_ != before)
        update();
}

void TLLinkComponentGraphicsItem::portGone(const TLPortCanvasItem* port)
{
    const unsigned before = shownStems_;
    for (int i = 0; i < 2; ++i) {
        if (port && portStems_[i].port == port) {
            portStems_[i] = PortStem();
            noteStemShown(i);
        }
    }
    if (shownStems_ != before)
        update();
}

void TLLinkComponentGraphicsItem::leavePorts()
{
    for (const PortStem& stem : portStems_)
        if (stem.port)
            stem.port->disconnectLink(this);
}

void TLLinkComponentGraphicsItem::rejoinPorts()
{
    for (const PortStem& stem : portStems_)
        if (stem.port)
            stem.port->connectLink(this);
}

void TLLinkComponentGraphicsItem::followPortsRestored()
{
    // The ends are compared where they are kept, in this item's coordinates, as readGeometry() put them.
    constexpr double kSame = 1e-6;
    const auto stayed = [this](const PortStem& stem, TLPortCanvasItem* port, const QPointF& end) {
        if (!port || stem.port != port)
            return false;
        const QPointF now = port->itemTransform(this).map(port->linkAttachPoint());
        return std::abs(now.x() - end.x()) < kSame && std::abs(now.y() - end.y()) < kSame;
    };
    if (portsKnown_ && stayed(portStems_[0], fromPort(), start_) && stayed(portStems_[1], toPort(), end_))
        return;
    scheduleResize();
}

void TLLinkComponentGraphicsItem::portMoved(const TLPortCanvasItem* port)
{
    if (!port)
        return;
    // A port connected to both ends (a loop back to its own node) moves both.
    if (portStems_[0].port == port)
        fromNodeMoved();
    if (portStems_[1].port == port)
        toNodeMoved();
}

void TLLinkComponentGraphicsItem::fromNodeMoved()
{
    const PaintedArea before = paintedArea();
    prepareGeometryChange();
    followPort(true);
    resize();
    reportPathChange(before);
    Q_EMIT positionChanged();
}

void TLLinkComponentGraphicsItem::toNodeMoved()
{
    const PaintedArea before = paintedArea();
    prepareGeometryChange();
    followPort(false);
    resize();
    reportPathChange(before);
    Q_EMIT positionChanged();
}

TLLinkComponentGraphicsItem::PaintedArea TLLinkComponentGraphicsItem::paintedArea() const
{
    PaintedArea area;
    auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene());
    if (!canvasScene || !portsKnown_ || !isVisible())
        return area;
    area.bounds = sceneBoundingRect();
    // What the views show, and the largest scale they show it at.
    QRectF shown;
    double scale = 0;
    for (const QGraphicsView* view : canvasScene->views()) {
        shown |= view->mapToScene(view->viewport()->rect()).boundingRect();
        const QTransform t = view->transform();
        scale = std::max(scale, std::hypot(t.m11(), t.m12()));
    }
    const QRectF visibleBounds = area.bounds & shown;
    if (scale <= 0 || visibleBounds.isEmpty())
        return area;
    // The strips are as wide as the bounding rectangle reaches past the path (the hit area's half
    // width: the pen, the band, the bend markers and the hover glow stay within it), in pieces of the
    // size on screen the painter cuts long links into.
    const double margin = kHitWidth / 2.0 + 0.5;
    PathStrips strips(mapRectFromScene(shown), kClippedPiecePixels / scale, margin, kMaxStrips);
    bool fits = strips.add(path(kHitWidth));
    for (const PortStem& stem : portStems_)
        if (fits && stem.port && !stem.line.isNull())
            fits = strips.add(QRectF(stem.line.p1(), stem.line.p2()).normalized());
    if (fits && countLabel_ && countLabel_->isVisible())
        fits = strips.add(countLabel_->mapRectToParent(countLabel_->boundingRect()));
    if (!fits)
        return area;
    QList<QRectF> inScene;
    inScene.reserve(strips.strips().size());
    double stripArea = 0;
    for (const QRectF& strip : strips.strips()) {
        inScene.append(mapRectToScene(strip));
        stripArea += inScene.back().width() * inScene.back().height();
    }
    // Worth it where the strips cover less than half of what the rectangle covers in view.
    if (2 * stripArea < visibleBounds.width() * visibleBounds.height())
        area.strips = std::move(inScene);
    return area;
}

void TLLinkComponentGraphicsItem::reportPathChange(const PaintedArea& before) const
{
    if (!before.strips)
        return;
    const PaintedArea now = paintedArea();
    if (!now.strips)
        return;
    if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene()))
        canvasScene->replaceChangedAreas({before.bounds, now.bounds}, *before.strips + *now.strips);
}

void TLLinkComponentGraphicsItem::updateStemsZOrder()
{
    if (TLPortCanvasItem* to = toPort())
        to->updateStemsZOrder();
    if (TLPortCanvasItem* from = fromPort())
        from->updateStemsZOrder();
}

void TLLinkComponentGraphicsItem::movePoints(const QPointF& delta)
{
    QList<QPointF> doc;
    for (QPointF& p : bends_) {
        p += delta;
        doc.append(delegate() ? delegate()->mapToDoc(mapToScene(p)) : p);
    }
    if (delegate())
        delegate()->changeItem(this, TLObjProps::LinkPointsModified, QVariant::fromValue(doc));
}

QVariant TLLinkComponentGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged) {
        // Leaving a scene may drop the selection without a selection change.
        selected_ = isSelected();
        if (scene())
            scheduleResize();
    }
    if (change == ItemSelectedHasChanged) {
        const bool selected = selectionReported(value);
        selected_ = selected;
        showHighlight(selected, TLObjProps::NormalSelect);
        if (!(delegate() && delegate()->isDragging()))
            onSelectionDone();
        selectedChanged(selected);
        if (TLTopLevelGraphicsItem* top = topLevelCanvasItem())
            top->moveToForeground(selected);
        if (delegate())
            delegate()->moveConnectedObjectsToForeground(this, selected);
    }
    return TLComponentGraphicsItem::itemChange(change, value);
}

void TLLinkComponentGraphicsItem::onSelectionDone()
{
    if (delegate())
        delegate()->objectSelectionChanged(this, isSelected());
}

void TLLinkComponentGraphicsItem::resize()
{
    hoverIndex_ = -2;
    hoverPosition_ = QPointF();
    forgetHitShape();
    bodyCacheStyle_ = -1;
    TLComponentGraphicsItem::resize();
    if (auto* band = dynamic_cast<TLLinkHighlightItem*>(storedHighlightItem()))
        band->linkGeometryChanged();
    // The breakpoint follows the link as it changes, not only when the link is painted up close (far
    // out, or with the link out of the painted area, it would stay where the link was).
    if (const TLObjProps* info = objectInfo(); info && info->property(TLObjProps::HasBreakpointProperty).toBool())
        placeBreakpointMarkers(linkDrawColour(getPathPenColour()).alpha() > 0);
}

// --- Hit tests -----------------------------------------------------------------------------------------

int TLLinkComponentGraphicsItem::segment(const QPointF& point) const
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

int TLLinkComponentGraphicsItem::nearPoint(const QPointF& point) const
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

bool TLLinkComponentGraphicsItem::pointInStem(const QPointF& point) const
{
    const QList<QPointF> p = points();
    const qsizetype n = p.size();
    const int h = (getPenWidth() + 4) / 2;
    const QRectF first(p[0].x(), p[0].y() - 32, p[1].x() - h - p[0].x(), (p[1].y() - p[0].y()) + 64);
    const QRectF last(p[n - 2].x() + h, p[n - 2].y() - 32, p[n - 1].x() - (p[n - 2].x() + h),
                      (p[n - 1].y() - p[n - 2].y()) + 64);
    return first.contains(point) || last.contains(point);
}

QPointF TLLinkComponentGraphicsItem::findIntercept(const QPointF& point, int index) const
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

QPair<QPointF, QPointF> TLLinkComponentGraphicsItem::getHoveredSegment() const
{
    const QList<QPointF> v = visiblePoints();
    const int k = hoverIndex_;
    if (k < 0 || k >= v.size())
        return {QPointF(), QPointF()};
    if (k == 0)
        return {v[0], v.value(1)};
    if (k == v.size() - 1)
        return {v[k - 1], v[k]};
    const QPointF h = hoverPosition_;
    const QLineF probe(h.x(), h.y() + 10, h.x(), h.y() - 10);
    if (QLineF(v[k - 1], v[k]).intersects(probe, nullptr) == QLineF::BoundedIntersection)
        return {v[k - 1], v[k]};
    if (QLineF(v[k], v[k + 1]).intersects(probe, nullptr) == QLineF::BoundedIntersection)
        return {v[k], v[k + 1]};
    return {QPointF(), QPointF()};
}

double TLLinkComponentGraphicsItem::distanceTo(const QPointF& point) const
{
    const QPainterPath p = path(getPenWidth());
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

bool TLLinkComponentGraphicsItem::overPort(const QPointF& scenePos) const
{
    // The hit shape's round ends reach past the attach points over the ports, and a link may pass
    // over a port of another node: a press there belongs to the port (a drag from it starts a new
    // connection), not to the link's end.
    if (!scene())
        return false;
    for (QGraphicsItem* item : scene()->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (auto* port = qobject_cast<TLPortCanvasItem*>(item->toGraphicsObject()); port && port->isVisible())
            return true;
    return false;
}

bool TLLinkComponentGraphicsItem::labelHit(const QPointF& pos) const
{
    return countLabel_ && countLabel_->isVisible() && countLabel_->boundingRect().contains(pos);
}

// --- Editing -------------------------------------------------------------------------------------------

void TLLinkComponentGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isEditable())
        return;
    if (paintPathHidden() || pointInStem(event->pos()) || overPort(event->scenePos())) {
        event->ignore();
        return;
    }
    TLComponentGraphicsItem::mousePressEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton || labelHit(event->pos()))
        return;
    const int k = nearPoint(event->lastPos());
    const int bends = int(bends_.size());
    if (k < -1 || k > bends)
        return;
    dragIndex_ = k;
    if (k == -1)
        heldPort_ = fromPort();
    else if (k == bends)
        heldPort_ = toPort();
}

void TLLinkComponentGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isEditable())
        return;
    QGraphicsItem::mouseMoveEvent(event);
    const QPoint moved = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    if (moved.manhattanLength() < QApplication::startDragDistance())
        return;
    hoverIndex_ = -2;
    const int bends = int(bends_.size());
    if (dragIndex_ < -1 || dragIndex_ > bends)
        return;
    event->accept();
    prepareGeometryChange();
    const QPointF pos = event->pos();
    if (dragIndex_ >= 0 && dragIndex_ < bends) {
        bends_[dragIndex_] = pos;
        if (delegate())
            delegate()->changeItem(this, TLObjProps::LinkVertexModified,
                                   QVariant::fromValue(qMakePair(dragIndex_, delegate()->mapToDoc(mapToScene(pos)))));
    } else {
        // The pointer holds the stem's inner end; the moved end is the port end.
        const double stem = linkTheme(this)->linkStemLength();
        const bool startStem = dragIndex_ == -1;
        QPointF& moving = startStem ? start_ : end_;
        moving = startStem ? QPointF(pos.x() - stem, pos.y()) : QPointF(pos.x() + stem, pos.y());
        const TLObjProps* info = objectInfo();
        const TLObjProps::PortType wanted = startStem ? TLObjProps::OutputPort : TLObjProps::InputPort;
        const TLObjProps::ObjectType kind =
            info && info->objectType() == TLObjProps::FeatureLink ? TLObjProps::FeaturePort : TLObjProps::AttributePort;
        if (heldPort_) {
            heldPort_->showHighlight(false, TLObjProps::NormalHover);
            heldPort_->disconnectLink(this);
            heldPort_ = nullptr;
        }
        placePortStem(startStem, nullptr);
        TLGraphicsItem* target = delegate() ? delegate()->portAtPoint(mapToScene(moving), wanted, kind) : nullptr;
        if (auto* port = qobject_cast<TLPortCanvasItem*>(target)) {
            heldPort_ = port;
            port->showHighlight(true, TLObjProps::PortConnect);
            port->connectLink(this);
            const QPointF attach = port->linkAttachPoint();
            const QTransform portToLink = port->itemTransform(this);
            moving = portToLink.map(attach);
            placePortStem(startStem, port, attach, portToLink);
            port->updateStemsZOrder();
            showHighlight(isSelected(), TLObjProps::NormalSelect);
        } else {
            showHighlight(true, TLObjProps::Disconnect);
        }
    }
    resize();
}

void TLLinkComponentGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    TLComponentGraphicsItem::mouseReleaseEvent(event);
    const int bends = int(bends_.size());
    if (dragIndex_ == -1 || dragIndex_ == bends) {
        event->accept();
        TLObjectID portId = 0;
        if (heldPort_) {
            heldPort_->showHighlight(false, TLObjProps::NormalHover);
            portId = heldPort_->id();
            if (heldPort_ != toPort() && heldPort_ != fromPort())
                heldPort_->disconnectLink(this);
            heldPort_ = nullptr;
        }
        if (delegate())
            delegate()->reconnectLink(this, portId);
    }
    dragIndex_ = -2;
}

void TLLinkComponentGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (paintPathHidden() || pointInStem(event->pos()) || overPort(event->scenePos())) {
        event->ignore();
        return;
    }
    QGraphicsItem::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (auto* diff = delegate() ? qobject_cast<TLDiffCanvas*>(delegate()->canvas()) : nullptr;
        diff && diff->hasPropertyView(id())) {
        diff->showPropertyView(id());
        event->accept();
        return;
    }
    if (labelHit(event->pos())) {
        if (delegate())
            delegate()->visualizeObject(id());
        event->accept();
        return;
    }
    const int s = segment(event->pos());
    if (s >= 0) {
        event->accept();
        if (delegate())
            delegate()->addPointToLink(this, s, delegate()->mapToDoc(mapToScene(event->pos())));
    }
}

void TLLinkComponentGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (paintPathHidden()) {
        TLComponentGraphicsItem::hoverEnterEvent(event);
        return;
    }
    if (TLTopLevelGraphicsItem* top = topLevelCanvasItem())
        top->moveToForeground(true);
    TLComponentGraphicsItem::hoverEnterEvent(event);
    if (isEditable() && pointInStem(event->pos()))
        unsetCursor();
}

void TLLinkComponentGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverMoveEvent(event);
    if (!isEditable() || paintPathHidden())
        return;
    if (pointInStem(event->pos()))
        unsetCursor();
    else if (isSelected())
        setCursor(Qt::SizeAllCursor);
    hoverIndex_ = nearPoint(event->pos()) + 1;
    hoverPosition_ = findIntercept(event->pos(), hoverIndex_ - 1);
    if (hoverPosition_ == QPointF(0, 0))
        hoverPosition_ = findIntercept(event->pos(), hoverIndex_);
    update();
}

void TLLinkComponentGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    TLComponentGraphicsItem::hoverLeaveEvent(event);
    if (paintPathHidden())
        return;
    if (TLTopLevelGraphicsItem* top = topLevelCanvasItem())
        top->moveToForeground(isSelected());
    hoverIndex_ = -2;
    hoverPosition_ = QPointF();
}

void TLLinkComponentGraphicsItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (paintPathHidden())
        return;
    TLComponentGraphicsItem::contextMenuEvent(event);
}

// --- Pens and colours ----------------------------------------------------------------------------------

int TLLinkComponentGraphicsItem::getPenStyle() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return Qt::SolidLine;
    const bool breakpointHit = info->property(TLObjProps::BreakpointHitProperty).toBool();
    return penStyleFor(*info, breakpointHit, !breakpointHit && isHidden());
}

int TLLinkComponentGraphicsItem::penStyleFor(const TLObjProps& info, bool breakpointHit, bool hidden) const
{
    if (breakpointHit)
        return Qt::SolidLine;
    if (hidden && !paintPathHidden())
        return Qt::CustomDashLine;
    if (info.hasProperty(TLObjProps::PenStyleProperty))
        return info.property(TLObjProps::PenStyleProperty).toInt();
    return Qt::SolidLine;
}

int TLLinkComponentGraphicsItem::getPenWidth() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return 1;
    return penWidthFor(*info, info->property(TLObjProps::BreakpointHitProperty).toBool());
}

int TLLinkComponentGraphicsItem::penWidthFor(const TLObjProps& info, bool breakpointHit) const
{
    if (!breakpointHit && info.hasProperty(TLObjProps::PenWidthProperty))
        return info.property(TLObjProps::PenWidthProperty).toInt();
    return int(themeAnswers().penWidth);
}

int TLLinkComponentGraphicsItem::getStemWidth() const
{
    return isHidden() ? 4 : getPenWidth();
}

ui::core::Colour<int> TLLinkComponentGraphicsItem::ownOrThemeColour() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return {};
    return colourFor(*info, info->property(TLObjProps::BreakpointHitProperty).toBool());
}

ui::core::Colour<int> TLLinkComponentGraphicsItem::colourFor(const TLObjProps& info, bool breakpointHit) const
{
    if (!breakpointHit && info.hasProperty(TLObjProps::ColourProperty)
        && info.property(TLObjProps::EnabledProperty).toBool()) {
        const QVariant stored = info.property(TLObjProps::ColourProperty);
        if (stored.metaType() == QMetaType::fromType<ui::core::Colour<int>>())
            return stored.value<ui::core::Colour<int>>();
        ui::core::Colour<int> converted;
        if (QMetaType::convert(stored.metaType(), stored.constData(), QMetaType::fromType<ui::core::Colour<int>>(),
                               &converted))
            return converted;
        return {};
    }
    return ui::core::Colour<int>::fromQColorI(themeAnswers().penColour);
}

ui::core::Colour<int> TLLinkComponentGraphicsItem::getPathPenColour() const
{
    if (paintPathHidden())
        return ui::core::Colour<int>(0, 0, 0, 0, 0);
    return ownOrThemeColour();
}

ui::core::Colour<int> TLLinkComponentGraphicsItem::getStemPenColour() const
{
    return ownOrThemeColour();
}

QString TLLinkComponentGraphicsItem::getPenStyleStr() const
{
    return ui::core::LinkStyle::penStyle(getPenStyle());
}

QString TLLinkComponentGraphicsItem::getPenWidthStr() const
{
    return ui::core::LinkStyle::widthName(getPenWidth());
}

// --- Geometry ------------------------------------------------------------------------------------------

QString TLLinkComponentGraphicsItem::getLabel() const
{
    const TLObjProps* info = objectInfo();
    return info ? info->property(TLObjProps::FeatureCountLabelProperty).toString() : QString();
}

QRectF TLLinkComponentGraphicsItem::textRect() const
{
    // Without a label (no count yet) there is no text box.
    return countLabel_ ? countLabel_->boundingRect() : QRectF();
}

QPointF TLLinkComponentGraphicsItem::anchorPoint(double t) const
{
    if (t >= 0 && t <= 1)
        return path(getPenWidth()).pointAtPercent(t);
    const QList<QPointF> p = points();
    const qsizetype m = p.size() / 2;
    return (p[m - 1] + p[m]) / 2;
}

QPointF TLLinkComponentGraphicsItem::getSelectionPoint() const
{
    const QRectF b = boundingRect();
    if (bends_.isEmpty())
        return QPointF(b.width() / 2, b.height() / 2);
    const QList<QPointF> v = visiblePoints();
    return (v[0] + v[1]) / 2 - b.topLeft();
}

QPainterPath TLLinkComponentGraphicsItem::selectionShape(double w) const
{
    return path(w, visiblePoints());
}

QPainterPath TLLinkComponentGraphicsItem::shape() const
{
    const HitLine& hit = hitLine();
    if (shapeValid_)
        return shapeCache_;
    shapeValid_ = true;
    shapeCache_ = QPainterPath();
    if (hit.line.isEmpty())
        return shapeCache_;
    QPainterPathStroker stroker;
    stroker.setWidth(kHitWidth);
    stroker.setCapStyle(Qt::RoundCap);
    shapeCache_ = stroker.createStroke(hit.line);
    return shapeCache_;
}

void TLLinkComponentGraphicsItem::forgetHitShape()
{
    hitLineValid_ = false;
    shapeValid_ = false;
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

const TLLinkComponentGraphicsItem::HitLine& TLLinkComponentGraphicsItem::hitLine() const
{
    if (hitLineValid_)
        return hitLine_;
    hitLineValid_ = true;
    // The stroke goes with the line it is made from.
    shapeValid_ = false;
    hitLine_ = HitLine();
    if (!portsKnown_)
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

bool TLLinkComponentGraphicsItem::beyondHitShape(const QRectF& area) const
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

bool TLLinkComponentGraphicsItem::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const
{
    // A press far out meets the bounds of hundreds of links that pass by: most are far from it.
    if (mode == Qt::IntersectsItemShape && !path.isEmpty() && beyondHitShape(path.controlPointRect()))
        return false;
    return TLComponentGraphicsItem::collidesWithPath(path, mode);
}

QRectF TLLinkComponentGraphicsItem::calculatedBoundingRect() const
{
    // The hit outline (round caps, bevel joins) stays within half its width of the path: a bound without
    // stroking the path, which the scene would otherwise do for every link each time one is measured
    // again. It is what the link draws, so that the extents of a workspace are those of its contents.
    QRectF r;
    if (portsKnown_) {
        const double half = kHitWidth / 2.0 + 0.5;
        r = pathBounds(points(), connectionStyle(), kHitWidth).adjusted(-half, -half, half, half);
    }
    r = r.united(textRect());
    for (const PortStem& stem : portStems_)
        if (stem.port && !stem.line.isNull()) {
            const double half = std::max(getStemWidth(), 1) / 2.0 + 1;
            r |= QRectF(stem.line.p1(), stem.line.p2()).normalized().adjusted(-half, -half, half, half);
        }
    return r.isEmpty() ? QRectF(0, 0, 1, 1) : r;
}

// --- Painting ------------------------------------------------------------------------------------------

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

const QPainterPath& TLLinkComponentGraphicsItem::body(int style, int penWidth) const
{
    if (style != bodyCacheStyle_ || penWidth != bodyCacheWidth_) {
        const QList<QPointF> all = points();
        QPainterPath rebuilt = buildPath(all, style, penWidth, all.mid(1, all.size() - 2));
        // A refresh that moved nothing (an undo restoring the link, a neighbour refreshed) keeps the
        // lines made from the path for far out: remaking them cost more than the path.
        if (!samePath(rebuilt, bodyCache_)) {
            farBodyScale_ = 0;
            farLineScale_ = 0;
        }
        bodyCache_ = std::move(rebuilt);
        bodyCacheStyle_ = style;
        bodyCacheWidth_ = penWidth;
    }
    return bodyCache_;
}

namespace {

// Halves a cubic curve until each piece's control points lie within limit of its chord, and hands
// on the end point of each piece (the start is the caller's): the pieces crowd where it bends. The
// curve keeps within the hull of its control points, so each piece stays within limit of its chord.
template<typename Push>
void flattenCurve(const QPointF& a, const QPointF& c1, const QPointF& c2, const QPointF& b, double limit, int depth,
                  const Push& push)
{
    const QPointF chord = b - a;
    const double squared = QPointF::dotProduct(chord, chord);
    const auto off = [&](const QPointF& c) {
        const double t = squared > 1e-18 ? std::clamp(QPointF::dotProduct(c - a, chord) / squared, 0.0, 1.0) : 0.0;
        const QPointF d = c - (a + t * chord);
        return std::hypot(d.x(), d.y());
    };
    if (depth >= 10 || std::max(off(c1), off(c2)) <= limit) {
        push(b);
        return;
    }
    const QPointF ab = (a + c1) / 2, bc = (c1 + c2) / 2, cd = (c2 + b) / 2;
    const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2, mid = (abc + bcd) / 2;
    flattenCurve(a, ab, abc, mid, limit, depth + 1, push);
    flattenCurve(mid, bcd, cd, b, limit, depth + 1, push);
}

} // namespace

const QList<QPolygonF>& TLLinkComponentGraphicsItem::farLine(int style, int penWidth, double scale,
                                                             unsigned portStems) const
{
    const QPainterPath& path = body(style, penWidth);
    // Made again only when the scale moved by more than a fifth or a port stem came or went.
    if (farLineScale_ > 0 && portStems == farLinePortStems_ && std::abs(scale - farLineScale_) <= 0.2 * farLineScale_)
        return farLine_;
    farLine_.clear();
    farLineScale_ = scale;
    farLinePortStems_ = portStems;
    // In item units: a device pixel, and how far a point may lie off a straight run and still be on it.
    const double pixel = 1.0 / scale;
    const double offRun = 0.05 / scale;
    // Curves are divided until each piece keeps within half a pixel of its chord.
    const double bendLimit = 0.5 / scale;
    QPolygonF line;
    QPointF held; // the last point, when too close to the last one kept
    bool holding = false;
    const auto endLine = [&] {
        if (holding)
            line.append(held);
        holding = false;
        if (line.size() > 1)
            farLine_.append(line);
        line.clear();
    };
    const auto lineTo = [&](const QPointF& p) {
        if (line.isEmpty()) {
            line.append(p);
            return;
        }
        // Closer than two pixels along x and y together: the one-pixel drawing straight into the
        // view's image takes only such pieces (see TLRasterLine), and a curve's points so close
        // change no pixel worth a piece of its own.
        const QPointF step = p - line.last();
        if (std::abs(step.x()) + std::abs(step.y()) < TLRasterLine::kShortestSegment * pixel) {
            held = p;
            holding = true;
            return;
        }
        holding = false;
        if (line.size() > 1) {
            // A point that only continues a straight run replaces the run's last point.
            const QPointF a = line[line.size() - 2], b = line.last();
            const QPointF ab = b - a, bp = p - b, ap = p - a;
            const double cross = std::abs(ab.x() * ap.y() - ab.y() * ap.x());
            if (QPointF::dotProduct(ab, bp) >= 0 && cross <= offRun * std::hypot(ap.x(), ap.y())) {
                line.last() = p;
                return;
            }
        }
        line.append(p);
    };
    // A piece that starts where the last one ended (within a pixel) continues it; otherwise a new line.
    const auto moveTo = [&](const QPointF& p) {
        if (!line.isEmpty() && QLineF(holding ? held : line.last(), p).length() >= pixel)
            endLine();
        lineTo(p);
    };
    const QList<QPointF> all = points();
    const qsizetype n = all.size();
    if (portStems & 1u) {
        moveTo(portStems_[0].line.p1());
        lineTo(portStems_[0].line.p2());
    }
    if (n >= 2) {
        moveTo(all[0]);
        lineTo(all[1]);
    }
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            moveTo(e);
        } else if (e.type == QPainterPath::LineToElement) {
            lineTo(e);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            const QPointF b(path.elementAt(i + 2));
            flattenCurve(at, e, path.elementAt(i + 1), b, bendLimit, 0, lineTo);
            at = b;
            i += 2;
            continue;
        }
        at = e;
    }
    if (n >= 2) {
        moveTo(all[n - 2]);
        lineTo(all[n - 1]);
    }
    if (portStems & 2u) {
        moveTo(portStems_[1].line.p2());
        lineTo(portStems_[1].line.p1());
    }
    endLine();
    return farLine_;
}

const TLLinkComponentGraphicsItem::FarOutLook& TLLinkComponentGraphicsItem::farOutLook(const TLObjProps& info) const
{
    const unsigned generation = linkTheme(this)->generation();
    if (farLook_ && farLook_->infoRevision == infoRevision() && farLook_->themeGeneration == generation)
        return *farLook_;
    FarOutLook look;
    look.infoRevision = infoRevision();
    look.themeGeneration = generation;
    // The record is asked once whether a breakpoint was hit; a hidden link is not plain, whatever
    // its style.
    const bool breakpointHit = info.property(TLObjProps::BreakpointHitProperty).toBool();
    look.penWidth = penWidthFor(info, breakpointHit);
    look.plain = !isHidden() && !info.property(TLObjProps::HasBreakpointProperty).toBool()
        && linkDashPattern(penStyleFor(info, breakpointHit, false)).isEmpty()
        && info.property(TLObjProps::FeatureCountLabelProperty).toString().isEmpty();
    look.colour = linkDrawColour(colourFor(info, breakpointHit));
    farLook_ = look;
    return *farLook_;
}

const TLLinkComponentGraphicsItem::FarOutLook* TLLinkComponentGraphicsItem::plainFarOut(const TLObjProps& info,
                                                                                         double scale) const
{
    const FarOutLook& look = farOutLook(info);
    if (!look.plain || look.penWidth * scale > 1 || isHovering() || hoverIndex_ >= 0)
        return nullptr;
    if (selected_ || (topLevelCanvasItem() && topLevelCanvasItem()->isSelected()))
        return nullptr;
    if (countLabel_ && countLabel_->isVisible())
        countLabel_->setVisible(false);
    return &look;
}

bool TLLinkComponentGraphicsItem::paintSimplifiedIntoFrame(const QTransform& toWorld, const QTransform& toDevice,
                                                           double opacity)
{
    if (!farLineInFrame_ || opacity != 1.0)
        return false;
    const TLObjProps* info = objectInfo();
    if (!info || !portsKnown_)
        return true;
    // The scale paint() reads from the painter's transform.
    const double scale = TLGraphicsTextItem::scaleOf(toWorld);
    if (TLGraphicsTextItem::isLegibleScale(scale))
        return false;
    const FarOutLook* look = plainFarOut(*info, scale);
    if (!look)
        return false;
    const QList<QPolygonF>& lines = farLine(connectionStyle(), look->penWidth, scale, shownStems_);
    if (look->colour.alpha() == 0)
        return true;
    std::optional<TLRasterLine> raster = TLRasterLine::forFrame(look->colour, toDevice);
    if (!raster)
        return false;
    for (const QPolygonF& line : lines)
        if (!raster->drawPolyline(line)) {
            farLineInFrame_ = false;
            return false;
        }
    return true;
}

bool TLLinkComponentGraphicsItem::paintFarOut(QPainter* painter, const TLObjProps& info, double scale) const
{
    const FarOutLook* plain = plainFarOut(info, scale);
    if (!plain)
        return false;
    const FarOutLook& look = *plain;
    const QList<QPolygonF>& lines = farLine(connectionStyle(), look.penWidth, scale, shownStems_);
    if (look.colour.alpha() == 0)
        return true;
    // The painter's state is the caller's to keep (the top-level item and the view set it back).
    if (painter->testRenderHint(QPainter::Antialiasing))
        painter->setRenderHint(QPainter::Antialiasing, false);
    // In a view's far-out frame the one-pixel lines go straight into its image where they can; the
    // painter's pen is set only for a line it must draw itself.
    std::optional<TLRasterLine> raster = TLRasterLine::forFrame(painter, look.colour);
    bool penSet = false;
    bool allTaken = bool(raster);
    for (const QPolygonF& line : lines) {
        if (raster && raster->drawPolyline(line))
            continue;
        allTaken = false;
        if (!penSet) {
            QPen pen(look.colour, 0);
            pen.setCosmetic(true);
            painter->setPen(pen);
            penSet = true;
        }
        painter->drawPolyline(line);
    }
    if (raster)
        farLineInFrame_ = allTaken;
    return true;
}

const QList<QPolygonF>& TLLinkComponentGraphicsItem::farBody(const QPainterPath& body, double scale) const
{
    // Flattened again only when the scale moved by more than a fifth since.
    if (farBodyScale_ > 0 && std::abs(scale - farBodyScale_) <= 0.2 * farBodyScale_)
        return farBody_;
    farBody_.clear();
    farBodyScale_ = scale;
    // A curve's points lie at most this many device pixels apart along its control polygon.
    constexpr double kStep = 4;
    QPolygonF line;
    for (int i = 0; i < body.elementCount(); ++i) {
        const QPainterPath::Element e = body.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            if (line.size() > 1)
                farBody_.append(line);
            line = QPolygonF{QPointF(e)};
        } else if (e.type == QPainterPath::LineToElement) {
            line.append(QPointF(e));
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < body.elementCount()) {
            const QPointF a = line.isEmpty() ? QPointF(e) : line.last();
            const QPointF c1(e), c2(body.elementAt(i + 1)), b(body.elementAt(i + 2));
            const double reach = (QLineF(a, c1).length() + QLineF(c1, c2).length() + QLineF(c2, b).length()) * scale;
            const int pieces = std::clamp(int(std::ceil(reach / kStep)), 1, 256);
            for (int k = 1; k <= pieces; ++k) {
                const double t = double(k) / pieces, u = 1 - t;
                line.append(u * u * u * a + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * b);
            }
            i += 2;
        }
    }
    if (line.size() > 1)
        farBody_.append(line);
    return farBody_;
}

void TLLinkComponentGraphicsItem::paintPortStems(QPainter* painter, const QStyleOptionGraphicsItem* option) const
{
    // The short stems from the ports' glyphs to the attach points, in the stem colour; under a device
    // pixel wide they are drawn one pixel wide by the cosmetic stroker. A hidden port hides its stem.
    QPen pen(linkDrawColour(getStemPenColour()), getStemWidth(), Qt::SolidLine, Qt::FlatCap);
    if (option && pen.widthF() * option->levelOfDetailFromTransform(painter->worldTransform()) < 1) {
        pen.setCosmetic(true);
        pen.setWidth(0);
    }
    // Both stems in one call under one pen; the pen is the item's own to leave (the scene keeps the
    // painter's state around each item, and the link sets its pens before drawing anything else).
    QLineF lines[2];
    int count = 0;
    for (const PortStem& stem : portStems_)
        if (stem.port && stem.port->isVisible() && !stem.line.isNull())
            lines[count++] = stem.line;
    if (count == 0)
        return;
    painter->setPen(pen);
    painter->drawLines(lines, count);
}

void TLLinkComponentGraphicsItem::placeBreakpointMarkers(bool show) const
{
    QGraphicsItem* parent = parentItem();
    if (!parent)
        return;
    // The marker sits where the count label is (centred on the middle of the link), at least as wide. The
    // middle is asked of the path itself: the label follows the link only after this.
    const QRectF r = textRect();
    const QPointF centre = anchorPoint(-1);
    const QList<QGraphicsItem*> siblings = parent->childItems(); // (a loop over the returned list would copy it)
    for (QGraphicsItem* child : siblings) {
        auto* marker = dynamic_cast<TLBreakpointItem*>(child);
        if (!marker)
            continue;
        const QPointF at = parent->mapFromItem(this, centre);
        if (marker->pos() != at)
            marker->setPos(at);
        marker->setSize(r.width());
        if (marker->isVisible() != show)
            marker->setVisible(show);
    }
}


bool TLLinkComponentGraphicsItem::layBody(QPainter* painter, const QPainterPath& body, const QPen& pen) const
{
    TLCoverageMask::Target target;
    if (!painter->testRenderHint(QPainter::Antialiasing) || !TLCoverageMask::target(painter, &target))
        return false;
    const int width = pen.isCosmetic() ? 0 : std::max(1, int(pen.widthF()));
    if (!bodyMask_)
        bodyMask_ = std::make_unique<BodyMask>();
    BodyMask& drawn = *bodyMask_;
    if (drawn.width != width || drawn.dashes != pen.dashPattern() || drawn.body != body) {
        drawn.mask.reset();
        drawn.body = body;
        drawn.width = width;
        drawn.dashes = pen.dashPattern();
    }
    // Square caps and bevelled joins reach at most half the pen's diagonal past the points (a
    // cosmetic pen a device pixel).
    const double scale = std::max(target.device.m11(), target.device.m22());
    const double deviceReach = pen.isCosmetic() ? 1.0 : pen.widthF() * scale;
    const double reach = deviceReach / scale + 1;
    const QRectF bounds = body.controlPointRect().adjusted(-reach, -reach, reach, reach);
    if (!drawn.mask.fits(target, bounds))
        drawn.mask.make(target, bounds, QImage::Format_Alpha8, TLCoverageMask::stroke(body, pen), &body, deviceReach);
    drawn.mask.lay(target, TLCoverageMask::solidSource(pen.color(), target.opacity));
    return true;
}

void TLLinkComponentGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const TLObjProps* info = objectInfo();
    if (!info || !portsKnown_)
        return;
    const double lod = option ? TLGraphicsTextItem::scaleOf(painter->worldTransform()) : 1.0;
    if (!TLGraphicsTextItem::isLegibleScale(lod) && paintFarOut(painter, *info, lod))
        return;
    // The stems below take their pen from the one the link is given, before the port stems set theirs.
    const QPen givenPen = painter->pen();
    paintPortStems(painter, option);
    const bool hidden = isHidden();
    if (hidden && info->objectType() == TLObjProps::AttributeLink)
        return;

    const QColor pathColor = linkDrawColour(getPathPenColour());
    const int alpha = pathColor.alpha();
    const QString label = getLabel();
    const bool hasBreakpoint = info->property(TLObjProps::HasBreakpointProperty).toBool();
    const bool showLabel = alpha > 0 && !hasBreakpoint && !label.isEmpty();
    // Only a link with a breakpoint has a marker among its siblings: the others skip the search.
    if (hasBreakpoint)
        placeBreakpointMarkers(alpha > 0);
    // A label is made as soon as the link carries a count (never while painting).
    if (countLabel_ && countLabel_->isVisible() != showLabel)
        countLabel_->setVisible(showLabel);
    const QColor stemColor = linkDrawColour(getStemPenColour());

    painter->save();
    const QList<QPointF> all = points();
    const QList<QPointF> bodyPoints = all.mid(1, all.size() - 2);
    const int pw = getPenWidth();
    // Pens thinner than a device pixel are drawn one pixel wide by the cosmetic stroker, which looks
    // the same as the exact outline at that size and costs a fraction of it.
    QPen stemPen = givenPen;
    stemPen.setWidth(4);
    stemPen.setColor(stemColor);
    stemPen.setStyle(Qt::SolidLine);
    stemPen.setCosmetic(4 * lod < 1);
    if (stemPen.isCosmetic())
        stemPen.setWidth(0);
    const QColor themeColor = linkDrawColour(ui::core::Colour<int>::fromQColorI(themeAnswers().penColour));

    const auto drawStem = [&](const QList<QPointF>& stem, bool towardsPort) {
        if (stem.size() != 2)
            return;
        QPen pen = stemPen;
        if (hidden) {
            QLinearGradient gradient(stem[0], stem[1]);
            gradient.setColorAt(0, towardsPort ? themeColor : stemColor);
            gradient.setColorAt(1, towardsPort ? stemColor : themeColor);
            pen.setBrush(gradient);
            painter->setBrush(gradient);
        } else {
            painter->setBrush(stemColor);
        }
        painter->setPen(pen);
        painter->drawLine(stem[0], stem[1]);
    };
    drawStem(beginStemPoints(all, pw), false);

    if (alpha > 0) {
        const QPainterPath& body = this->body(connectionStyle(), pw);
        const int penStyle = getPenStyle();
        if (label.isEmpty()) {
            // Without a cut-out the stroke is the pen's own: let the paint engine clip it to the view.
            QPen pen(pathColor, pw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            const QVector<qreal> dashes = linkDashPattern(penStyle);
            if (!dashes.isEmpty())
                pen.setDashPattern(dashes);
            // A pen of at most one device pixel goes to the cosmetic stroker as well: the same line,
            // at a fraction of the cost of stroking its outline.
            if (pw * lod <= 1) {
                pen.setCosmetic(true);
                pen.setWidth(0);
            }
            // Far out, where names are no longer drawn, a one-pixel line needs no smoothing.
            if (!TLGraphicsTextItem::isLegibleScale(lod))
                painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // A solid link reaching beyond what the painter can show is stroked only where it shows
            // (dashes keep the whole path, or their pattern would restart where it is cut). The
            // cosmetic stroker takes the whole path: it passes over what lies outside at little cost,
            // and a subpath it starts part-way along a curve comes out a shade apart from the same
            // stretch stroked from the curve's start, where part of the view is repainted.
            bool inverted = false;
            const QTransform toItem = painter->worldTransform().inverted(&inverted);
            QRectF shown = inverted ? toItem.mapRect(QRectF(painter->viewport())) : QRectF();
            // Where the view repaints only part of itself, only that part is stroked.
            if (option && (flags() & ItemUsesExtendedStyleOption) && !shown.isEmpty())
                shown = shown.intersected(option->exposedRect);
            const double margin = 2.0 * pw + 2.0 / std::max(lod, 1e-6);
            const QRectF area = shown.adjusted(-margin, -margin, margin, margin);
            // Curves are cut into pieces of a size fixed on screen (see pathWithin()), in a repaint of
            // part of the view and of all of it alike: only a body that is one piece is drawn whole.
            const double piece = kClippedPiecePixels / std::max(lod, 1e-6);
            const QRectF bodyBox = body.controlPointRect();
            const bool onePiece = bodyBox.width() <= piece && bodyBox.height() <= piece;
            if (pen.isCosmetic() && dashes.isEmpty() && !TLGraphicsTextItem::isLegibleScale(lod)) {
                // Far out the one-pixel line is drawn through points of its curves taken once for
                // that scale (a few device pixels apart): the painter would divide every curve
                // again, down to fractions of a pixel, in each frame.
                for (const QPolygonF& line : farBody(body, lod))
                    painter->drawPolyline(line);
            } else if (layBody(painter, body, pen)) {
                // Laid from the stroke drawn once (the same pixels whatever part of the view repaints).
            } else if (dashes.isEmpty() && !pen.isCosmetic() && !shown.isEmpty()
                       && !(onePiece && area.contains(bodyBox))) {
                painter->drawPath(pathWithin(body, area, piece));
            } else {
                painter->drawPath(body);
            }
        } else {
            QPainterPathStroker stroker;
            stroker.setWidth(pw);
            const QVector<qreal> dashes = linkDashPattern(penStyle);
            if (!dashes.isEmpty())
                stroker.setDashPattern(dashes);
            QPainterPath stroke = stroker.createStroke(body);
            QPainterPath cut;
            cut.addRoundedRect(textRect(), 30, 30, Qt::RelativeSize);
            stroke = stroke.subtracted(cut);
            painter->setPen(Qt::NoPen);
            painter->setBrush(pathColor);
            painter->drawPath(stroke);
        }
    }

    drawStem(endStemPoints(all, pw), true);

    painter->setPen(Qt::NoPen);
    painter->setBrush(pathColor);
    const bool selected = isSelected() || (topLevelCanvasItem() && topLevelCanvasItem()->isSelected());
    if (selected || isHovering())
        for (const QPointF& v : bodyPoints)
            painter->drawEllipse(v, pw + 4, pw + 4);
    const bool hoveredVertex = hoverIndex_ >= 0 && hoverIndex_ < bodyPoints.size();
    const QBrush highlight = hoveredVertex || hidden
        ? QGuiApplication::palette().brush(QPalette::Current, QPalette::Highlight)
        : QBrush();
    if (hoveredVertex) {
        // The hovered segment glows from the pointer towards the vertex.
        const QPair<QPointF, QPointF> hovered = getHoveredSegment();
        if (hoverPosition_ != QPointF(0, 0) && hovered.first != hovered.second) {
            QLinearGradient glow(hoverPosition_, bodyPoints[hoverIndex_]);
            glow.setColorAt(0, Qt::transparent);
            glow.setColorAt(1, pathColor);
            QPainterPathStroker stroker;
            stroker.setWidth(pw + 16);
            stroker.setCapStyle(Qt::RoundCap);
            painter->fillPath(stroker.createStroke(buildPath(all, connectionStyle(), themeAnswers().penWidth,
                                                             {hovered.first, hovered.second})),
                              glow);
        }
        painter->setBrush(highlight);
        painter->drawEllipse(bodyPoints[hoverIndex_], pw + 4, pw + 4);
    }

    if (hidden && bodyPoints.size() >= 2) {
        const double e = themeAnswers().hiddenEllipseSize;
        const bool enabled = info->property(TLObjProps::EnabledProperty).toBool();
        QPen markerPen = stemPen;
        markerPen.setWidth(2);
        QBrush markerBrush(stemColor);
        if (!enabled) {
            markerPen.setColor(themeColor);
            markerBrush = QBrush(themeColor);
        }
        painter->setPen(markerPen);
        const QPointF first = bodyPoints.first(), last = bodyPoints.last();
        const auto hovered = [&](const QPointF& p) {
            return hoverIndex_ >= 0 && hoverIndex_ < bodyPoints.size() && bodyPoints[hoverIndex_] == p;
        };
        painter->setBrush(hovered(first) ? highlight : markerBrush);
        painter->drawEllipse(first, e / 4, e / 4);
        painter->setBrush(hovered(last) ? highlight : markerBrush);
        painter->drawEllipse(last, e / 4, e / 4);
        painter->setBrush(Qt::NoBrush);
        QRectF square(0, 0, e, e);
        square.moveCenter(first);
        painter->drawArc(square, 90 * 16, -180 * 16);
        square.moveCenter(last);
        painter->drawArc(square, 90 * 16, 180 * 16);
    }
    painter->restore();
}

#include "moc_tllinkcomponentgraphicsitem.cpp"
