#include "canvas/tlhighlightitem.h"

#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlbandraster.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightstack.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Whether an item places its children by its position alone (no transform, rotation or scale).
bool placedByPosOnly(const QGraphicsItem* item)
{
    return item->rotation() == 0 && item->scale() == 1 && item->transform().isIdentity()
        && item->transformations().isEmpty();
}

// A node's coordinates in those of its selection band: the node stands in the component container
// (or its clipping layer) below the top-level item the band stands under; where each item between is
// placed by its position alone, the positions give the offset (Qt's own mapping between items apart
// takes both scene transforms and an inverse, at each look-up of every band's bounds after Select All).
QTransform nodeToBand(const QGraphicsItem* node, const QGraphicsItem* band)
{
    const QGraphicsItem* top = band->parentItem();
    QPointF offset = -band->pos();
    bool placed = top && placedByPosOnly(band);
    const QGraphicsItem* up = node;
    for (; placed && up && up != top; up = up->parentItem()) {
        placed = placedByPosOnly(up);
        offset += up->pos();
    }
    if (placed && up == top)
        return QTransform::fromTranslate(offset.x(), offset.y());
    return node->itemTransform(band);
}

TLGraphicsItemDelegate* highlightDelegate(const QGraphicsItem* parent)
{
    const auto* item = dynamic_cast<const TLGraphicsItem*>(parent);
    return item ? item->delegate() : nullptr;
}

TLGUITheme* highlightTheme(const QGraphicsItem* parent)
{
    TLGraphicsItemDelegate* delegate = highlightDelegate(parent);
    TLGUITheme* theme = delegate ? delegate->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

// The node component a highlight outlines: the parent itself, or the primary of a top-level parent.
TLNodeComponentGraphicsItem* highlightedNode(QGraphicsItem* parent)
{
    if (auto* top = dynamic_cast<TLTopLevelGraphicsItem*>(parent))
        return qobject_cast<TLNodeComponentGraphicsItem*>(top->primaryItem());
    return dynamic_cast<TLNodeComponentGraphicsItem*>(parent);
}

QPainterPath highlightStroke(const QPainterPath& path, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    return stroker.createStroke(path);
}

// The longest piece, in device pixels, of a selection band drawn in part.
constexpr double kBandPiecePixels = 64;

} // namespace

// --- TLHighlightItem -----------------------------------------------------------------------------------

TLHighlightItem::TLHighlightItem(QGraphicsItem* parent)
    : QGraphicsItem(parent), theme_(highlightTheme(parent)), delegate_(highlightDelegate(parent))
{
    colour_ = theme_->highlightColour();
    outlineBuffer_ = theme_->selectionOutlineBuffer();
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setFlag(ItemStacksBehindParent);
    hide();
}

void TLHighlightItem::setHighlightColour(const QColor& colour, const std::optional<QColor>& outline)
{
    outline_ = outline;
    colour_ = colour.isValid() ? colour : theme_->highlightColour();
    if (isShown() && !(delegate_ && delegate_->repaintsWholeScene()))
        update();
}

void TLHighlightItem::setShown(bool shown)
{
    if (!isVisibleTo(parentItem())) {
        // Shown for the first time (or shown again after a hide() of its own): Qt measures it and
        // repaints it as it shows.
        shown_ = shown;
        if (shown)
            show();
        return;
    }
    if (shown == shown_)
        return;
    // The area it leaves is repainted here, unless the whole scene is: told of the change afterwards,
    // Qt measures only the empty bounds of the hidden item (the canvas's scene keeps no index of
    // item bounds that would need the old ones).
    if (shown_ && !(delegate_ && delegate_->repaintsWholeScene()) && scene())
        scene()->update(sceneBoundingRect());
    if (!shown)
        shown_ = false;
    prepareGeometryChange();
    shown_ = shown;
    TLComponentContainerItem::bandChanged(this);
}

void TLHighlightItem::setHighlightWidth(double width)
{
    prepareGeometryChange();
    width_ = width;
    TLComponentContainerItem::bandChanged(this);
}

QVariant TLHighlightItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (TLComponentContainerItem::visibilityChanged(this, change, value) || change == ItemPositionHasChanged)
        TLComponentContainerItem::bandChanged(this);
    return QGraphicsItem::itemChange(change, value);
}

bool TLHighlightItem::contains(const QPointF& point) const
{
    return shown_ && QGraphicsItem::contains(point);
}

bool TLHighlightItem::isDiffHighlight(TLObjProps::HighlightType type)
{
    return TLHighlightStack::isDiffHighlight(type);
}

bool TLHighlightItem::hasOutline() const
{
    return outline_.has_value() && dynamic_cast<const TLTopLevelGraphicsItem*>(parentItem());
}

QPainterPath TLHighlightItem::shape() const
{
    QGraphicsItem* parent = parentItem();
    if (!parent)
        return {};
    if (auto* port = dynamic_cast<TLPortCanvasItem*>(parent))
        return port->selectionShape();
    QPainterPath outline;
    if (TLNodeComponentGraphicsItem* node = highlightedNode(parent))
        outline = mapFromItem(node, node->hoverShape());
    else
        outline = mapFromItem(parent, parent->shape());
    return highlightStroke(outline, width_, Qt::SquareCap, Qt::RoundJoin);
}

QRectF TLHighlightItem::boundingRect() const
{
    if (!shown_)
        return {};
    QRectF r = shape().boundingRect();
    if (r.width() > 0 && r.height() > 0)
        r.adjust(-width_, -width_, width_, width_);
    return r;
}

void TLHighlightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!shown_)
        return;
    const QPainterPath path = shape();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, colour_);
    if (hasOutline()) {
        painter->setPen(QPen(QBrush(*outline_), kOutlinePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(path.boundingRect().adjusted(-1, -2, 1, 2), kOutlineRadius, kOutlineRadius);
    }
    painter->restore();
}

// --- TLLinkHighlightItem -------------------------------------------------------------------------------

TLLinkHighlightItem::TLLinkHighlightItem(QGraphicsItem* parent, double penWidth) : TLHighlightItem(parent)
{
    width_ = penWidth + kExtraWidth;
    setPos(0, 0);
}

void TLLinkHighlightItem::updatePenWidth(double penWidth)
{
    prepareGeometryChange();
    width_ = penWidth + kExtraWidth;
    TLComponentContainerItem::bandChanged(this);
}

void TLLinkHighlightItem::linkGeometryChanged()
{
    if (!isShown())
        return;
    if (QGraphicsScene* s = scene(); s && !painted_.isNull())
        s->update(painted_);
    painted_ = QRectF();
    prepareGeometryChange();
}

QPainterPath TLLinkHighlightItem::createStroke(double width) const
{
    const auto* link = dynamic_cast<const TLLinkComponentGraphicsItem*>(parentItem());
    if (!link || link->paintPathHidden())
        return {};
    return highlightStroke(link->selectionShape(width), width, Qt::RoundCap, Qt::BevelJoin);
}

bool TLLinkHighlightItem::refreshBand() const
{
    const auto* link = dynamic_cast<const TLLinkComponentGraphicsItem*>(parentItem());
    if (!link || link->paintPathHidden())
        return false;
    const int style = TLLinkComponentGraphicsItem::connectionStyle();
    // What the link's points are made of (making the points themselves at every bounds question of
    // every band shown cost more than the rest of the question).
    const QPointF start = link->startPoint(), end = link->endPoint();
    const double stem = link->stemLength();
    QList<QPointF> bends = link->bendPoints();
    if (band_.width != width_ || band_.style != style || band_.start != start || band_.end != end
        || band_.stem != stem || band_.bends != bends) {
        band_.body = link->selectionShape(width_);
        band_.path = QPainterPath();
        band_.line.clear();
        band_.drawn.clear();
        band_.drawnScale = -1;
        band_.mask.reset();
        band_.start = start;
        band_.end = end;
        band_.stem = stem;
        band_.bends = std::move(bends);
        band_.style = style;
        band_.width = width_;
    }
    return true;
}

QPainterPath TLLinkHighlightItem::shape() const
{
    if (!refreshBand())
        return {};
    if (band_.path.isEmpty() && !band_.body.isEmpty())
        band_.path = highlightStroke(band_.body, width_, Qt::RoundCap, Qt::BevelJoin);
    return band_.path;
}

bool TLLinkHighlightItem::contains(const QPointF& point) const
{
    // A press near a long selected link asks each band there whether it holds the point: answered
    // from the body's lines, without stroking the band, except beside a corner of them (where the
    // band is bevelled).
    if (!boundingRect().contains(point))
        return false;
    if (band_.line.isEmpty())
        band_.line = band_.body.toSubpathPolygons();
    const double half = width_ / 2;
    bool nearCorner = false;
    for (const QPolygonF& polygon : std::as_const(band_.line))
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i) {
            const QPointF a = polygon[i], d = polygon[i + 1] - a;
            const double length = QPointF::dotProduct(d, d);
            const double t = length > 0 ? QPointF::dotProduct(point - a, d) / length : 0;
            const QPointF nearest = a + d * std::clamp(t, 0.0, 1.0);
            const QPointF off = point - nearest;
            if (QPointF::dotProduct(off, off) > half * half)
                continue;
            if (t > 0 && t < 1)
                return true;
            // At an end of the body the band's end is round, as the distance says.
            const bool end = (t <= 0 && i == 0) || (t >= 1 && i + 2 == polygon.size());
            if (end)
                return true;
            nearCorner = true;
        }
    return nearCorner && shape().contains(point);
}

bool TLLinkHighlightItem::paintVisiblePart(QPainter* painter) const
{
    // The area painted, in this item's coordinates.
    QRectF visible = painter->combinedTransform().inverted().mapRect(QRectF(painter->viewport()));
    if (painter->hasClipping())
        visible &= painter->clipBoundingRect();
    if (visible.isEmpty() || !refreshBand() || visible.contains(boundingRect()))
        return false;
    if (band_.line.isEmpty())
        band_.line = band_.body.toSubpathPolygons();
    // What lies farther than the band's width from the area leaves no mark in it (nor do the round
    // ends of a run cut there): each segment is cut to that reach and the runs of what is left are
    // stroked, as one path so that where they cross the colour is laid once, as in the whole band. (A
    // long link's band crosses the canvas: rasterising all of it cost most of a frame after Select All.)
    const QRectF reach = visible.adjusted(-width_, -width_, width_, width_);
    // Segments are halved at places fixed by the segment alone, never by the area: a stroke begun at
    // another point along the same line is rasterised a shade apart, and a repaint of part of the view
    // must draw there what a repaint of all of it drew. Pieces wholly out of reach are left out; the
    // pieces kept in a row stay one run.
    const double piece = std::max(2.0 * width_, kBandPiecePixels / std::max(std::abs(painter->combinedTransform().m11()), 1e-6));
    QPainterPath near;
    for (const QPolygonF& polygon : std::as_const(band_.line)) {
        bool inRun = false;
        const std::function<void(const QPointF&, const QPointF&, int)> keep = [&](const QPointF& a, const QPointF& b,
                                                                                  int splits) {
            const QRectF box = QRectF(a, b).normalized();
            if (!box.adjusted(-0.5, -0.5, 0.5, 0.5).intersects(reach)) {
                inRun = false;
                return;
            }
            if (splits == 0 || (box.width() <= piece && box.height() <= piece)) {
                if (!inRun)
                    near.moveTo(a);
                near.lineTo(b);
                inRun = true;
                return;
            }
            const QPointF mid = (a + b) / 2;
            keep(a, mid, splits - 1);
            keep(mid, b, splits - 1);
        };
        for (qsizetype i = 0; i + 1 < polygon.size(); ++i)
            keep(polygon[i], polygon[i + 1], 24);
    }
    if (!near.isEmpty())
        painter->strokePath(near, QPen(colour_, width_, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    return true;
}

QRectF TLLinkHighlightItem::boundingRect() const
{
    if (!shown_)
        return {};
    if (hiddenBounds_)
        return *hiddenBounds_;
    // The band (round ends, bevelled corners) stays within half its width of the body: bounds without
    // stroking it, which only a look at its shape needs.
    const QRectF bounds = refreshBand() ? bandBounds() : QRectF();
    if (!isVisible())
        hiddenBounds_ = bounds;
    return bounds;
}

QRectF TLLinkHighlightItem::bandBounds() const
{
    if (band_.body.isEmpty())
        return {};
    const double reach = width_ / 2 + 1;
    return band_.body.boundingRect().adjusted(-reach, -reach, reach, reach);
}

QVariant TLLinkHighlightItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // About to show: from the bounds it was hidden with to the link's.
    if (change == ItemVisibleChange && value.toBool() && hiddenBounds_) {
        prepareGeometryChange();
        hiddenBounds_.reset();
    }
    return TLHighlightItem::itemChange(change, value);
}

bool TLLinkHighlightItem::paintIntoImage(QPainter* painter, const QRectF& bounds) const
{
    if (outline_)
        return false;
    // The body's lines flattened as finely on screen at any scale (once per scale).
    const double scale = std::abs(painter->deviceTransform().m11());
    if (band_.drawnScale != scale) {
        band_.drawn.clear();
        if (scale > 0) {
            band_.drawn = band_.body.toSubpathPolygons(QTransform::fromScale(scale, scale));
            const QTransform back = QTransform::fromScale(1 / scale, 1 / scale);
            for (QPolygonF& line : band_.drawn)
                line = back.map(line);
        }
        band_.drawnScale = scale;
        band_.mask.reset();
    }
    // Drawn once into a mask and laid from it while the band and the scale stay (each Select All and
    // each repaint of a selected link in view drew every band again).
    TLCoverageMask::Target target;
    if (!TLCoverageMask::target(painter, &target))
        return TLBandRaster::fill(painter, band_.drawn, width_, colour_);
    if (!band_.mask.fits(target, bounds)) {
        bool drawn = true;
        QPainterPath lines;
        for (const QPolygonF& line : std::as_const(band_.drawn))
            lines.addPolygon(line);
        band_.mask.make(
            target, bounds, QImage::Format_Alpha8,
            [&](QImage& image, const QTransform& toImage) {
                drawn = TLBandRaster::fill(image, QRegion(), toImage, band_.drawn, width_, Qt::white);
            },
            &lines, width_ * std::max(target.device.m11(), target.device.m22()) / 2);
        if (!drawn) {
            band_.mask.reset();
            return false;
        }
    }
    band_.mask.lay(target, TLBandRaster::source(colour_, target.opacity));
    return true;
}

void TLLinkHighlightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!shown_)
        return;
    // The link's points are read once for the paint (each read makes them anew): the bounds are those
    // of the band just brought in line with them.
    const bool banded = refreshBand();
    const QRectF bounds = hiddenBounds_ ? *hiddenBounds_ : banded ? bandBounds() : QRectF();
    painted_ = sceneTransform().mapRect(bounds);
    // Straight into the image painted on where it can be: a partial repaint then lays the pixels a
    // whole one does, whichever part of the band the painted area holds.
    if (banded && paintIntoImage(painter, bounds))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A long link's band crosses much more of the canvas than is painted: filling all of it cost a
    // close-up frame milliseconds per band after Select All.
    const QPainterPath band = shape();
    if (outline_ || !paintVisiblePart(painter))
        painter->fillPath(band, colour_);
    if (outline_) {
        painter->setPen(QPen(QBrush(*outline_), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(createStroke(width_ + 2));
    }
    painter->restore();
}

// --- TLSelectionHighlightItem --------------------------------------------------------------------------

TLSelectionHighlightItem::TLSelectionHighlightItem(QGraphicsItem* parent) : TLHighlightItem(parent)
{
    setZValue(kSelectionZ);
    const QColor selection = theme_->selectionColour(TLObjProps::NormalSelect);
    colour_ = selection.isValid() ? selection : theme_->highlightColour();
    width_ = kSelectionWidth;
}

QRectF TLSelectionHighlightItem::boundingRect() const
{
    if (!shown_)
        return {};
    // A node's band is measured without being made: the scene asks the bounds of every selection shown
    // whenever it files or repaints one (all of them at the first Select All), and a missing
    // transformer's band, a stroke reaching half its width past the outline, is needed only to paint.
    const QGraphicsItem* parent = parentItem();
    const auto* top = parent && parent->type() == TLTopLevelGraphicsItem::Type
        ? static_cast<const TLTopLevelGraphicsItem*>(parent)
        : nullptr;
    if (const TLComponentContainerItem* container = top ? top->container() : nullptr) {
        // Asked first: a primary component that went since is a change of the parts, and the one
        // kept is then not looked at.
        const quint64 parts = container->partsMeasured();
        TLGraphicsItem* primary = container->primaryItem();
        Bounds& kept = bounds_;
        const bool same = kept.node && kept.node == primary && kept.parts == parts;
        auto* node = same ? static_cast<TLNodeComponentGraphicsItem*>(primary)
                          : qobject_cast<TLNodeComponentGraphicsItem*>(primary);
        if (node) {
            const double m = outline_.has_value() ? outlineBuffer_ : 0.0; // (the outline of a top-level parent)
            const TLObjProps* info = node->objectInfo();
            const bool missing = info && info->isMissing();
            // The node's place in the band by positions (the container and its clipping layer stand
            // untransformed where their owner puts them).
            QPointF offset = -pos();
            for (const QGraphicsItem* up = node; up && up != top; up = up->parentItem())
                offset += up->pos();
            const QMarginsF padding = node->selectionPadding();
            if (same && kept.offset == offset && kept.margin == m && kept.width == width_ && kept.missing == missing
                && kept.padding.left() == padding.left() && kept.padding.top() == padding.top()
                && kept.padding.right() == padding.right() && kept.padding.bottom() == padding.bottom())
                return kept.rect;
            const QRectF outline = node->selectionShape(QMarginsF(m, m, m, m)).boundingRect();
            QRectF r = nodeToBand(node, this).mapRect(outline);
            if (missing)
                r.adjust(-width_ / 2, -width_ / 2, width_ / 2, width_ / 2);
            if (r.width() > 0 && r.height() > 0)
                r.adjust(-width_, -width_, width_, width_);
            if (node->selectionFollowsParts())
                kept = Bounds{node, parts, offset, padding, m, width_, missing, r};
            else
                kept = Bounds{};
            return r;
        }
    }
    return TLHighlightItem::boundingRect();
}

QPainterPath TLSelectionHighlightItem::shape() const
{
    QGraphicsItem* parent = parentItem();
    if (!parent)
        return {};
    if (auto* top = dynamic_cast<TLTopLevelGraphicsItem*>(parent)) {
        if (auto* node = qobject_cast<TLNodeComponentGraphicsItem*>(top->primaryItem())) {
            const double m = hasOutline() ? outlineBuffer_ : 0.0;
            const QPainterPath outline = node->selectionShape(QMarginsF(m, m, m, m));
            const QTransform toHere = nodeToBand(node, this);
            const TLObjProps* info = node->objectInfo();
            const bool missing = info && info->isMissing();
            if (band_.width != width_ || band_.missing != missing || band_.toHere != toHere
                || band_.outline != outline) {
                const QPainterPath path = toHere.map(outline);
                band_.band = missing ? highlightStroke(path, width_, Qt::SquareCap, Qt::RoundJoin) : path;
                band_.outline = outline;
                band_.toHere = toHere;
                band_.missing = missing;
                band_.width = width_;
            }
            return band_.band;
        }
    }
    if (auto* port = dynamic_cast<TLPortCanvasItem*>(parent))
        return port->selectionShape();
    // Not a node's top-level item nor a port: a rounded box around the parent.
    QRectF b = mapRectFromItem(parent, parent->shape().boundingRect());
    b = hasOutline() ? b.adjusted(-outlineBuffer_, -outlineBuffer_, outlineBuffer_, outlineBuffer_)
                     : b.translated(10, 12);
    QPainterPath path;
    path.addRoundedRect(b, kOutlineRadius, kOutlineRadius);
    return path;
}

void TLSelectionHighlightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!shown_)
        return;
    TLCoverageMask::Target target;
    const QPainterPath path = hasOutline() ? QPainterPath() : shape();
    const QRectF inside = path.controlPointRect();
    if (path.isEmpty() || !TLCoverageMask::target(painter, &target, inside)) {
        TLHighlightItem::paint(painter, option, widget);
        return;
    }
    if (masked_ != path) {
        mask_.reset();
        masked_ = path;
    }
    if (!mask_.fits(target, inside))
        mask_.make(target, inside, QImage::Format_Alpha8, [&path](QImage& image, const QTransform& toImage) {
            QPainter mask(&image);
            mask.setRenderHint(QPainter::Antialiasing);
            mask.setTransform(toImage);
            mask.fillPath(path, Qt::white);
        });
    mask_.lay(target, TLCoverageMask::solidSource(colour_, target.opacity));
}
