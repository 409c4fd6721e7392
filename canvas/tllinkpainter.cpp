#include "canvas/tllinkpainter.h"

#include "wsmodel/tlobjprops.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tllinkgeometry.h"
#include "canvas/tlrasterline.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPalette>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <optional>

QVector<qreal> TLLinkPainter::dashPattern(int style)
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

namespace {

// Halves a cubic curve until each piece's control points lie within limit of its chord, and hands
// on the end point of each piece (the start is the caller's): the pieces crowd where it bends. The
// curve keeps within the hull of its control points, so each piece stays within limit of its chord.
template <typename Push>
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

const QList<QPolygonF>& TLLinkPainter::farLine(const TLLinkGeometry& geometry, int style, int penWidth, double scale,
                                               unsigned portStems) const
{
    const TLLinkGeometry::Body& body = geometry.body(style, penWidth);
    const QPainterPath& path = body.path;
    // Made again only when the body or a port stem changed, the scale moved by more than a fifth or
    // a port stem came or went.
    if (farLineScale_ > 0 && portStems == farLinePortStems_ && body.revision == farLineBody_
        && geometry.portStemsRevision() == farLineStems_ && std::abs(scale - farLineScale_) <= 0.2 * farLineScale_)
        return farLine_;
    farLine_.clear();
    farLineScale_ = scale;
    farLinePortStems_ = portStems;
    farLineBody_ = body.revision;
    farLineStems_ = geometry.portStemsRevision();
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
    const QList<QPointF> all = geometry.points();
    const qsizetype n = all.size();
    if (portStems & 1u) {
        moveTo(geometry.portStem(0).p1());
        lineTo(geometry.portStem(0).p2());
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
        moveTo(geometry.portStem(1).p2());
        lineTo(geometry.portStem(1).p1());
    }
    endLine();
    return farLine_;
}

bool TLLinkPainter::paintFarLineIntoFrame(const QList<QPolygonF>& lines, const QColor& colour,
                                          const QTransform& toDevice) const
{
    std::optional<TLRasterLine> raster = TLRasterLine::forFrame(colour, toDevice);
    if (!raster)
        return false;
    for (const QPolygonF& line : lines)
        if (!raster->drawPolyline(line)) {
            farLineInFrame_ = false;
            return false;
        }
    return true;
}

void TLLinkPainter::paintFarLine(QPainter* painter, const QList<QPolygonF>& lines, const QColor& colour) const
{
    // The painter's state is the caller's to keep (the top-level item and the view set it back).
    if (painter->testRenderHint(QPainter::Antialiasing))
        painter->setRenderHint(QPainter::Antialiasing, false);
    // In a view's far-out frame the one-pixel lines go straight into its image where they can; the
    // painter's pen is set only for a line it must draw itself.
    std::optional<TLRasterLine> raster = TLRasterLine::forFrame(painter, colour);
    bool penSet = false;
    bool allTaken = bool(raster);
    for (const QPolygonF& line : lines) {
        if (raster && raster->drawPolyline(line))
            continue;
        allTaken = false;
        if (!penSet) {
            QPen pen(colour, 0);
            pen.setCosmetic(true);
            painter->setPen(pen);
            penSet = true;
        }
        painter->drawPolyline(line);
    }
    if (raster)
        farLineInFrame_ = allTaken;
}

const QList<QPolygonF>& TLLinkPainter::farBody(const QPainterPath& body, unsigned bodyRevision, double scale) const
{
    // Flattened again only when the body changed or the scale moved by more than a fifth since.
    if (farBodyScale_ > 0 && bodyRevision == farBodyRevision_ && std::abs(scale - farBodyScale_) <= 0.2 * farBodyScale_)
        return farBody_;
    farBody_.clear();
    farBodyScale_ = scale;
    farBodyRevision_ = bodyRevision;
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

void TLLinkPainter::paintPortStems(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                   const TLLinkGeometry& geometry, unsigned shown, const QColor& colour, int width)
{
    // Under a device pixel wide the stems are drawn one pixel wide by the cosmetic stroker.
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
    if (option && pen.widthF() * option->levelOfDetailFromTransform(painter->worldTransform()) < 1) {
        pen.setCosmetic(true);
        pen.setWidth(0);
    }
    // Both stems in one call under one pen; the pen is the item's own to leave (the scene keeps the
    // painter's state around each item, and the link sets its pens before drawing anything else).
    QLineF lines[2];
    int count = 0;
    for (int i = 0; i < 2; ++i)
        if (shown & (1u << i))
            lines[count++] = geometry.portStem(i);
    if (count == 0)
        return;
    painter->setPen(pen);
    painter->drawLines(lines, count);
}

bool TLLinkPainter::layBody(QPainter* painter, const QPainterPath& body, const QPen& pen) const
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

void TLLinkPainter::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, const TLLinkGeometry& geometry,
                          const Look& look, const QPen& givenPen, double lod) const
{
    const bool hidden = look.hidden;
    const QColor& pathColor = look.pathColour;
    const QColor& stemColor = look.stemColour;
    const QColor& themeColor = look.themeColour;
    const int alpha = pathColor.alpha();

    painter->save();
    const QList<QPointF> all = geometry.points();
    const QList<QPointF> bodyPoints = all.mid(1, all.size() - 2);
    const int pw = look.penWidth;
    // Pens thinner than a device pixel are drawn one pixel wide by the cosmetic stroker, which looks
    // the same as the exact outline at that size and costs a fraction of it.
    QPen stemPen = givenPen;
    stemPen.setWidth(4);
    stemPen.setColor(stemColor);
    stemPen.setStyle(Qt::SolidLine);
    stemPen.setCosmetic(4 * lod < 1);
    if (stemPen.isCosmetic())
        stemPen.setWidth(0);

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
    drawStem(TLLinkGeometry::beginStemPoints(all, pw), false);

    if (alpha > 0) {
        const TLLinkGeometry::Body& drawn = geometry.body(look.style, pw);
        const QPainterPath& body = drawn.path;
        const int penStyle = look.penStyle;
        if (!look.cutLabel) {
            // Without a cut-out the stroke is the pen's own: let the paint engine clip it to the view.
            QPen pen(pathColor, pw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            const QVector<qreal> dashes = dashPattern(penStyle);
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
            if (option && look.exposedOnly && !shown.isEmpty())
                shown = shown.intersected(option->exposedRect);
            const double margin = 2.0 * pw + 2.0 / std::max(lod, 1e-6);
            const QRectF area = shown.adjusted(-margin, -margin, margin, margin);
            // Curves are cut into pieces of a size fixed on screen (see pathWithin()), in a repaint of
            // part of the view and of all of it alike: only a body that is one piece is drawn whole.
            const double piece = TLLinkGeometry::kClippedPiecePixels / std::max(lod, 1e-6);
            const QRectF bodyBox = body.controlPointRect();
            const bool onePiece = bodyBox.width() <= piece && bodyBox.height() <= piece;
            if (pen.isCosmetic() && dashes.isEmpty() && !TLGraphicsTextItem::isLegibleScale(lod)) {
                // Far out the one-pixel line is drawn through points of its curves taken once for
                // that scale (a few device pixels apart): the painter would divide every curve
                // again, down to fractions of a pixel, in each frame.
                for (const QPolygonF& line : farBody(body, drawn.revision, lod))
                    painter->drawPolyline(line);
            } else if (layBody(painter, body, pen)) {
                // Laid from the stroke drawn once (the same pixels whatever part of the view repaints).
            } else if (dashes.isEmpty() && !pen.isCosmetic() && !shown.isEmpty()
                       && !(onePiece && area.contains(bodyBox))) {
                painter->drawPath(TLLinkGeometry::pathWithin(body, area, piece));
            } else {
                painter->drawPath(body);
            }
        } else {
            QPainterPathStroker stroker;
            stroker.setWidth(pw);
            const QVector<qreal> dashes = dashPattern(penStyle);
            if (!dashes.isEmpty())
                stroker.setDashPattern(dashes);
            QPainterPath stroke = stroker.createStroke(body);
            QPainterPath cut;
            cut.addRoundedRect(look.labelRect, 30, 30, Qt::RelativeSize);
            stroke = stroke.subtracted(cut);
            painter->setPen(Qt::NoPen);
            painter->setBrush(pathColor);
            painter->drawPath(stroke);
        }
    }

    drawStem(TLLinkGeometry::endStemPoints(all, pw), true);

    painter->setPen(Qt::NoPen);
    painter->setBrush(pathColor);
    if (look.markBends)
        for (const QPointF& v : bodyPoints)
            painter->drawEllipse(v, pw + 4, pw + 4);
    const int hoverIndex = look.hoverIndex;
    const bool hoveredVertex = hoverIndex >= 0 && hoverIndex < bodyPoints.size();
    const QBrush highlight =
        hoveredVertex || hidden ? QGuiApplication::palette().brush(QPalette::Current, QPalette::Highlight) : QBrush();
    if (hoveredVertex) {
        // The hovered segment glows from the pointer towards the vertex.
        const QPair<QPointF, QPointF>& hovered = look.hoveredSegment;
        if (look.hoverPosition != QPointF(0, 0) && hovered.first != hovered.second) {
            QLinearGradient glow(look.hoverPosition, bodyPoints[hoverIndex]);
            glow.setColorAt(0, Qt::transparent);
            glow.setColorAt(1, pathColor);
            QPainterPathStroker stroker;
            stroker.setWidth(pw + 16);
            stroker.setCapStyle(Qt::RoundCap);
            painter->fillPath(stroker.createStroke(TLLinkGeometry::buildPath(all, look.style, look.themePenWidth,
                                                                             {hovered.first, hovered.second})),
                              glow);
        }
        painter->setBrush(highlight);
        painter->drawEllipse(bodyPoints[hoverIndex], pw + 4, pw + 4);
    }

    if (hidden && bodyPoints.size() >= 2) {
        const double e = look.hiddenEllipseSize;
        QPen markerPen = stemPen;
        markerPen.setWidth(2);
        QBrush markerBrush(stemColor);
        if (!look.enabled) {
            markerPen.setColor(themeColor);
            markerBrush = QBrush(themeColor);
        }
        painter->setPen(markerPen);
        const QPointF first = bodyPoints.first(), last = bodyPoints.last();
        const auto hovered = [&](const QPointF& p) {
            return hoverIndex >= 0 && hoverIndex < bodyPoints.size() && bodyPoints[hoverIndex] == p;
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
