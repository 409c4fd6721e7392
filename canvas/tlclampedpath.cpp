#include "canvas/tlclampedpath.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

QPainterPath TLClampedPath::forArea(const QPainterPath& path, const QTransform& toDevice, const QRectF& area)
{
    if (path.isEmpty() || toDevice.type() > QTransform::TxScale || area.isEmpty())
        return path;
    constexpr double margin = kPiece + kReach;
    const QRectF near = area.adjusted(-margin, -margin, margin, margin);
    // Where the edges are cut must not depend on the area: a path that stays near it is the cut path
    // only when it has no edge to cut.
    const auto longestEdge = [&path, &toDevice] {
        double longest = 0;
        QPointF last;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF at(e.x, e.y);
            if (e.type == QPainterPath::LineToElement) {
                const QPointF d = at - last;
                longest = std::max(longest, std::hypot(d.x() * toDevice.m11(), d.y() * toDevice.m22()));
            }
            last = at;
        }
        return longest;
    };
    if (near.contains(toDevice.mapRect(path.controlPointRect())) && longestEdge() <= kPiece)
        return path;

    // The cut path's points (in the item's coordinates, those of the path kept as they are), each with
    // whether it may move: the corner of two straight pieces may, a figure's first point and a curve's
    // points stay.
    struct Point
    {
        QPointF at;
        QPainterPath::ElementType type;
        bool movable;
    };
    std::vector<Point> points;
    points.reserve(std::size_t(path.elementCount()) * 2);
    const auto lineTo = [&points, &toDevice](const QPointF& from, const QPointF& to) {
        // Measured without the translation, so that a scroll cuts the edge at the same places.
        const QPointF d = to - from;
        const double length = std::hypot(d.x() * toDevice.m11(), d.y() * toDevice.m22());
        const int pieces = length > kPiece ? int(std::ceil(length / kPiece)) : 1;
        for (int k = 1; k < pieces; ++k)
            points.push_back({from + (to - from) * (double(k) / pieces), QPainterPath::LineToElement, true});
        points.push_back({to, QPainterPath::LineToElement, true});
    };
    // A figure left open is closed by the painter with a straight edge: it is cut as the others.
    QPointF first;
    QPointF last;
    const auto closeFigure = [&] {
        if (!points.empty() && last != first)
            lineTo(last, first);
        if (!points.empty() && points.back().type == QPainterPath::LineToElement)
            points.back().movable = false; // the figure's first point again
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF at(e.x, e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeFigure();
            points.push_back({at, e.type, false});
            first = at;
            break;
        case QPainterPath::LineToElement: lineTo(last, at); break;
        case QPainterPath::CurveToElement:
            if (!points.empty())
                points.back().movable = false;
            Q_FALLTHROUGH();
        case QPainterPath::CurveToDataElement: points.push_back({at, e.type, false}); break;
        }
        last = at;
    }
    closeFigure();

    QPainterPath cut;
    cut.setFillRule(path.fillRule());
    const QTransform toItem = toDevice.inverted();
    const auto place = [&](const Point& point) {
        if (!point.movable)
            return point.at;
        const QPointF at = toDevice.map(point.at);
        if (near.contains(at))
            return point.at;
        return toItem.map(QPointF(std::clamp(at.x(), near.left(), near.right()), std::clamp(at.y(), near.top(), near.bottom())));
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        switch (points[i].type) {
        case QPainterPath::MoveToElement: cut.moveTo(points[i].at); break;
        case QPainterPath::LineToElement: cut.lineTo(place(points[i])); break;
        case QPainterPath::CurveToElement:
            if (i + 2 < points.size()) {
                cut.cubicTo(points[i].at, points[i + 1].at, points[i + 2].at);
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement: break;
        }
    }
    return cut;
}

QPainterPath TLClampedPath::forPainter(const QPainterPath& path, const QPainter& painter)
{
    // Only a raster engine paints the pixels of its device, and only those: a picture, a printer or a
    // vector file keeps the whole path for elsewhere.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine && engine->type() == QPaintEngine::Raster ? engine->paintDevice() : nullptr;
    if (!device)
        return path;
    // The pixels that may be painted: the device's, within the area the system lets it paint (a
    // widget's exposed part) and the painter's clip. The same path cut for a smaller area paints the
    // same pixels there: a repaint of part of a view gives what a paint of all of it gives.
    QRectF area(0, 0, device->width(), device->height());
    if (const QRegion system = engine->systemClip(); !system.isEmpty())
        area &= QRectF(system.boundingRect());
    if (painter.hasClipping())
        area &= painter.deviceTransform().mapRect(painter.clipBoundingRect());
    if (area.isEmpty())
        return path;
    return forArea(path, painter.deviceTransform(), area);
}

void TLClampedPath::fill(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    painter.fillPath(forPainter(path, painter), brush);
}
