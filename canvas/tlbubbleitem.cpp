/*
 * Paints an annotation's body and tail behind the annotation item that owns it. prepareForRefresh
 * looks up the attached item, and tail_ is worked out again whenever the anchor, the owner's data,
 * the size or the scene position changes. Shape, bounds and painting all start from tail_ and the
 * owner's rectangle. outline() keeps the joined paths for that geometry, and paintBubble keeps a
 * finished pixmap for the whole look, so a plain repaint costs one comparison and one pixmap draw.
 */
#include "canvas/tlbubbleitem.h"

#include "canvas/tlclampedpath.h"
#include "canvas/tlcommentgraphicsitem.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlobject.h"

#include <QPainter>
#include <QPaintDevice>
#include <QPixmap>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>

#include <cmath>

TLBubbleItem::TLBubbleItem(TLGraphicsItem* owner) : QGraphicsObject(owner), owner_(owner)
{
    // The first flag keeps the bubble under its owner's own painting. Without the second, Qt would
    // not report scene position changes to itemChange, and the tail would point to the wrong place
    // after a move.
    setFlags(ItemStacksBehindParent | ItemSendsScenePositionChanges);
    if (owner)
        connect(owner, &TLGraphicsItem::infoChanged, this, &TLBubbleItem::prepareForRefresh);
}

TLGUITheme* TLBubbleItem::theme() const
{
    TLGUITheme* t = owner_ && owner_->delegate() ? owner_->delegate()->theme() : nullptr;
    return t ? t : TLGUITheme::instance();
}

// Runs each time the owner's data changes. Null data, an invalid ID or an ID without an item on
// the canvas all end in no anchor, which gives a body without a tail.
void TLBubbleItem::prepareForRefresh(TLObjProps* info)
{
    const TLObjectID id = info ? info->property(TLObjProps::AnchorIDProperty).toULongLong() : TLObject::INVALID_ID;
    TLGraphicsItemDelegate* d = owner_ ? owner_->delegate() : nullptr;
    TLGraphicsItem* found = d && id != TLObject::INVALID_ID ? d->graphicsItemForID(id) : nullptr;
    prepareGeometryChange();
    // Reconnecting just on a change of anchor avoids connecting positionChanged twice. An anchor
    // that was deleted reads as null here, and Qt has dropped its connection already.
    if (found != anchor_.data()) {
        if (anchor_)
            disconnect(anchor_.data(), &TLGraphicsItem::positionChanged, this, &TLBubbleItem::anchorMoved);
        if (found)
            connect(found, &TLGraphicsItem::positionChanged, this, &TLBubbleItem::anchorMoved);
        anchor_ = found;
    }
    // Worked out even when the anchor is the same, because the place along a connection is part of
    // the owner's data and may have changed.
    tail_ = tailLine();
}

void TLBubbleItem::anchorMoved()
{
    prepareGeometryChange();
    tail_ = tailLine();
}

void TLBubbleItem::resize()
{
    // The tail starts at the owner's centre, so a new size moves its start as well as the body.
    prepareGeometryChange();
    tail_ = tailLine();
}

QVariant TLBubbleItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The tail is held in local coordinates: when the annotation moves and its anchor stays, the
    // anchor's place relative to the bubble changes.
    if (change == ItemScenePositionHasChanged || change == ItemSceneHasChanged) {
        prepareGeometryChange();
        tail_ = tailLine();
    }
    return QGraphicsObject::itemChange(change, value);
}

QLineF TLBubbleItem::tailLine(const QPointF& start, const QRectF& target)
{
    const QLineF way(start, target.center());
    const QLineF edges[] = {QLineF(target.topLeft(), target.topRight()), QLineF(target.topRight(), target.bottomRight()),
                            QLineF(target.bottomRight(), target.bottomLeft()),
                            QLineF(target.bottomLeft(), target.topLeft())};
    // From (0, 0) to a target spanning x 100 to 140 and y -20 to 20, the way ends at the centre
    // (120, 0). It misses the top, right and bottom edges and meets the left one at (100, 0),
    // where the tail ends.
    for (const QLineF& edge : edges) {
        QPointF at;
        if (way.intersects(edge, &at) == QLineF::BoundedIntersection)
            return QLineF(start, at);
    }
    // Equal end points are the sign for "no tail" that tailPath, tailOrientation and outline test
    // for.
    return QLineF();
}

QLineF TLBubbleItem::tailLine() const
{
    if (!anchor_ || !owner_)
        return QLineF();
    const QPointF start = owner_->boundingRect().center();
    const TLObjProps* anchorInfo = anchor_->objectInfo();
    const unsigned type = anchorInfo ? unsigned(anchorInfo->objectType()) : 0u;
    // A connection is aimed at by a point on its line, since the edges of its bounding rectangle
    // may lie far from the line itself.
    if (type & TLObjProps::Links) {
        bool ok = false;
        const TLObjProps* info = owner_->objectInfo();
        double where = info && info->hasProperty(TLObjProps::WordWrapWidthProperty)
            ? info->property(TLObjProps::WordWrapWidthProperty).toDouble(&ok)
            : -1.0;
        // A place that is absent, not a number or not convertible is passed on as -1.
        if (!ok || std::isnan(where))
            where = -1.0;
        return QLineF(start, mapFromItem(anchor_.data(), anchor_->anchorPoint(where)));
    }
    TLTopLevelGraphicsItem* top = anchor_->topLevelCanvasItem();
    // The whole top-level item is the target where there is one, so the tail stops at the edge of
    // the complete object rather than at one of its parts.
    QGraphicsItem* targetItem = top ? static_cast<QGraphicsItem*>(top) : anchor_.data();
    QRectF target = mapRectFromItem(targetItem, targetItem->boundingRect());
    // True for a type with no bits outside the container mask, when the container is expanded and
    // its frame comes within 50 units of the annotation. A non-zero type also guarantees that
    // anchorInfo is not null.
    if (type && !(type & ~unsigned(TLObjProps::Container)) && !anchorInfo->property(TLObjProps::CollapsedProperty).toBool()
        && target.intersects(owner_->boundingRect().adjusted(-50, -50, 50, 50))) {
        TLGraphicsItem* primary = top ? top->primaryItem() : nullptr;
        if (primary) {
            // Aiming at the frame would give no tail to an annotation lying inside it, as the way
            // to the centre would cross no edge. The banner is a target outside most of the
            // contents.
            target = mapRectFromItem(primary, primary->bannerRect());
            const QLineF up(start, target.center() - QPointF(0, 250));
            const QLineF bottom(target.bottomLeft(), target.bottomRight());
            // Raising the top by 500 raises the centre by 250, to the very point the test line
            // aimed at. A banner from y 0 to 30 becomes -500 to 30, and its centre goes from 15 to
            // -235. The tail from below is then steeper and still ends on the banner's bottom
            // edge.
            if (up.intersects(bottom, nullptr) == QLineF::BoundedIntersection)
                target.setTop(target.top() - 500);
        }
    }
    return tailLine(start, target);
}

int TLBubbleItem::tailOrientation() const
{
    if (!owner_)
        return NoSide;
    const QRectF r = owner_->boundingRect();
    // There is a side to name just when the tail starts within the body and ends outside it; a tip
    // that lies on the body counts as no side.
    if (tail_.p1() == tail_.p2() || r.contains(tail_.p2()) || !r.contains(tail_.p1()))
        return NoSide;
    const struct
    {
        QLineF edge;
        int side;
    } edges[] = {{QLineF(r.topLeft(), r.topRight()), TopSide},
                 {QLineF(r.topRight(), r.bottomRight()), RightSide},
                 {QLineF(r.bottomRight(), r.bottomLeft()), BottomSide},
                 {QLineF(r.bottomLeft(), r.topLeft()), LeftSide}};
    // A tail through a corner touches two edges; the earlier one in the list wins, so the top goes
    // before the right.
    for (const auto& e : edges)
        if (tail_.intersects(e.edge, nullptr) == QLineF::BoundedIntersection)
            return e.side;
    return NoSide;
}

QString TLBubbleItem::getAnchorId() const
{
    const TLObjProps* info = anchor_ ? anchor_->objectInfo() : nullptr;
    return info ? QString::number(info->objectID()) : QString();
}

QColor TLBubbleItem::fillColour() const
{
    const TLObjProps* info = owner_ ? owner_->objectInfo() : nullptr;
    // The annotation's own colour goes first, in any of three stored forms: the application's
    // colour type, a QColor or a text that QColor can parse. Failing that property, the attached
    // object decides, and with neither the result is an invalid colour.
    if (info && info->hasProperty(TLObjProps::ColourProperty)) {
        const QVariant value = info->property(TLObjProps::ColourProperty);
        QColor colour;
        if (value.metaType() == QMetaType::fromType<ui::core::Colour<int>>())
            colour = value.value<ui::core::Colour<int>>().toQColor();
        else if (value.metaType() == QMetaType::fromType<QColor>())
            colour = value.value<QColor>();
        else
            colour = QColor(value.toString());
        return theme()->annotationFillColour(colour);
    }
    if (anchor_)
        if (const TLObjProps* anchorInfo = anchor_->objectInfo())
            return theme()->summaryAnnotationFillColour(*anchorInfo);
    return QColor();
}

ui::core::Colour<int> TLBubbleItem::getFillColour() const
{
    const QColor c = fillColour();
    // Each colour is handed over in the model it is held in, so hue or ink values are not rounded
    // by a detour through RGB. Models without a case, the invalid one among them, give a default
    // colour.
    switch (c.spec()) {
    case QColor::Rgb: return ui::core::Colour<int>(c.red(), c.green(), c.blue(), c.alpha(), ui::core::ColourSettings::kRGB);
    case QColor::Hsv:
        return ui::core::Colour<int>(c.hsvHue(), c.hsvSaturation(), c.value(), c.alpha(), ui::core::ColourSettings::kHSV);
    case QColor::Hsl:
        return ui::core::Colour<int>(c.hslHue(), c.hslSaturation(), c.lightness(), c.alpha(),
                                     ui::core::ColourSettings::kHSL);
    case QColor::Cmyk: {
        ui::core::Colour<int> colour(c.cyan(), c.magenta(), c.yellow(), c.alpha(), ui::core::ColourSettings::kCMYK);
        // The constructor's fourth number is the alpha, so black has to be set separately.
        colour.setFourth(c.black());
        return colour;
    }
    default: return ui::core::Colour<int>();
    }
}

QPainterPath TLBubbleItem::tailPath() const
{
    QPainterPath path;
    if (tail_.p1() == tail_.p2())
        return path;
    const QPointF d = tail_.p2() - tail_.p1();
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0)
        return path;
    // The unit vector across the tail. For a tail from (0, 0) to (100, 0) it is (0, -1), which
    // puts the base corners at (0, -20) and (0, 20): the base is 40 wide at any length, and the
    // tip is a point.
    const QPointF n(d.y() / length, -d.x() / length);
    path.moveTo(tail_.p2());
    path.lineTo(tail_.p1() + 20 * n);
    path.lineTo(tail_.p1() - 20 * n);
    path.closeSubpath();
    return path;
}

QPainterPath TLBubbleItem::bubblePath() const
{
    return outline(false, 0).bodyPath;
}

QPainterPath TLBubbleItem::makeBubblePath() const
{
    QPainterPath path;
    if (!owner_)
        return path;
    const QRectF r = owner_->boundingRect();
    const TLObjProps* info = owner_->objectInfo();
    const double radius = theme()->borderRadius(info ? info->objectType() : TLObjProps::Annotation);
    path.addRoundedRect(r, radius, radius);
    // An unattached annotation loses a right triangle with legs of the fold size at its bottom
    // right; draw() may put the flap there.
    if (!anchor_) {
        const double f = theme()->annotationFoldSize();
        QPainterPath fold;
        fold.moveTo(r.bottomRight());
        fold.lineTo(r.right(), r.bottom() - f);
        fold.lineTo(r.right() - f, r.bottom());
        fold.closeSubpath();
        path = path.subtracted(fold).simplified();
    }
    return path;
}

// Builds in stages: the body for any caller, the shape joined with the tail on request, the stroke
// for a positive width. The reference points to the one kept object, so a later call after a
// geometry change rewrites what it shows.
const TLBubbleItem::Outline& TLBubbleItem::outline(bool withShape, double strokeWidth) const
{
    const QRectF body = owner_ ? owner_->boundingRect() : QRectF();
    const bool anchored = !anchor_.isNull();
    TLGUITheme* t = theme();
    const TLObjProps* info = owner_ ? owner_->objectInfo() : nullptr;
    const double radius = t->borderRadius(info ? info->objectType() : TLObjProps::Annotation);
    const double fold = anchored ? 0.0 : t->annotationFoldSize();
    Outline* o = outline_.get();
    // Radius and fold size are compared along with the geometry, so a theme with other values
    // rebuilds the paths without being announced.
    if (!o || o->body != body || o->tail != tail_ || o->anchored != anchored || o->radius != radius || o->fold != fold) {
        if (!o) {
            outline_ = std::make_unique<Outline>();
            o = outline_.get();
        }
        o->body = body;
        o->tail = tail_;
        o->anchored = anchored;
        o->radius = radius;
        o->fold = fold;
        o->bodyPath = makeBubblePath();
        o->shapeMade = false;
        o->shape = QPainterPath();
        o->strokeWidth = -1;
        o->stroke = QPainterPath();
    }
    // The stroke is made from the joined shape, so asking for a stroke makes the shape first.
    if ((withShape || strokeWidth > 0) && !o->shapeMade) {
        QPainterPath path = o->bodyPath;
        if (tail_.p1() != tail_.p2())
            path = path.united(tailPath());
        o->shape = path.simplified();
        o->shapeMade = true;
    }
    // One stroke is kept, for the width last asked for. The -1 set on a rebuild equals no positive
    // width and so forces a new one.
    if (strokeWidth > 0 && o->strokeWidth != strokeWidth) {
        QPainterPathStroker stroker;
        stroker.setWidth(strokeWidth);
        o->stroke = stroker.createStroke(o->shape);
        o->strokeWidth = strokeWidth;
    }
    return *o;
}

QPainterPath TLBubbleItem::shape() const
{
    return outline(true, 0).shape;
}

QRectF TLBubbleItem::boundingRect() const
{
    const QRectF body = owner_ ? owner_->boundingRect() : QRectF();
    // The tail's triangle is included whole, since near an edge of the body its 20-unit base
    // corners can stick out as well as its tip.
    return body.united(tailPath().boundingRect());
}

void TLBubbleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    paintBubble(painter, option, true);
}

void TLBubbleItem::paintAfresh(QPainter* painter, const QStyleOptionGraphicsItem* option)
{
    paintBubble(painter, option, false);
}

void TLBubbleItem::paintBubble(QPainter* painter, const QStyleOptionGraphicsItem* option, bool keepDrawing)
{
    // Drawn up close by someone who did not have the scene make the detail of the area first (a
    // rendering of the scene): the text is laid out now, so that the body takes its size.
    if (auto* note = qobject_cast<TLCommentGraphicsItem*>(owner_); note && note->lacksDetail()
        && TLGraphicsTextItem::isLegibleAt(painter->worldTransform()))
        note->makeDetail();
    const TLObjProps* info = owner_ ? owner_->objectInfo() : nullptr;
    // Read after makeDetail, which lays out the text and may change the owner's size.
    const QRectF r = owner_ ? owner_->boundingRect() : QRectF();
    if (!info || r.width() <= 0 || r.height() <= 0 || !owner_->isVisible())
        return;
    TLGUITheme* t = theme();
    const QColor fill = fillColour();
    const QColor outline = t->annotationOutlineColour(fill);
    const double width = t->borderWidth(*info);
    const QTransform world = painter->worldTransform();
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The outline's stroke reaches half its width past the body.
    const QRectF bounds = boundingRect().adjusted(-width, -width, width, width);
    const QRectF device = world.mapRect(bounds);
    // Whatever draw() comes to depend on must also be entered here; a value left out would let an
    // old pixmap be shown after that value changed.
    Look look;
    look.ratio = ratio;
    look.bounds = bounds;
    look.body = r;
    look.tail = tail_;
    look.fill = fill.rgba();
    look.outline = outline.rgba();
    look.width = width;
    look.radius = t->borderRadius(info->objectType());
    look.anchored = !anchor_.isNull();
    look.drawFold = !anchor_ && t->drawAnnotationFold();
    look.fold = anchor_ ? 0.0 : t->annotationFoldSize();
    look.foldRadius = look.drawFold ? t->annotationFoldBorderRadius() : 0.0;
    look.antialiased = painter->testRenderHint(QPainter::Antialiasing);
    // Kept only for plain scaling and a drawing of modest size (a bubble seen from very close is drawn
    // straight away: it would fill the cache alone).
    constexpr double kLargestKept = 2048;
    // A pixmap made for one scale cannot be reused under rotation or shear, so those are drawn
    // directly, as are empty areas and sides above 2048 device pixels.
    if (!keepDrawing || world.type() > QTransform::TxScale || device.isEmpty() || device.width() * ratio > kLargestKept
        || device.height() * ratio > kLargestKept) {
        draw(painter, r, fill, outline, width, look);
        return;
    }
    // Drawn into device pixels from the whole pixel at its top left.
    const QPoint origin(int(std::floor(device.left() * ratio)), int(std::floor(device.top() * ratio)));
    // The drawing's own offset, to a 64th of a pixel: scrolling by whole pixels leaves it as it is.
    look.m11 = world.m11() * ratio;
    look.m22 = world.m22() * ratio;
    // With a world offset of 100.3 and an origin of 100, the rest 0.3 becomes 19 / 64. Scrolled on
    // by 5 pixels, 105.3 and 105 give the same 19 / 64, so the look matches and the pixmap is
    // reused.
    look.dx = std::round((world.dx() * ratio - origin.x()) * 64) / 64;
    look.dy = std::round((world.dy() * ratio - origin.y()) * 64) / 64;
    const QTransform toPixmap(look.m11, 0, 0, look.m22, look.dx, look.dy);
    QPixmap drawn;
    // An equal look is not enough, because the pixmap cache is limited and may have dropped the
    // entry.
    if (!(look == drawnLook_) || !QPixmapCache::find(drawnKey_, &drawn)) {
        // The extra pixel leaves room for the rounded offset: an area from 10.4 to 50.2 starts at
        // 10, ends at 51 and gets 51 - 10 + 1 = 42 pixels.
        const QSize size(int(std::ceil(device.right() * ratio)) - origin.x() + 1,
                         int(std::ceil(device.bottom() * ratio)) - origin.y() + 1);
        drawn = QPixmap(size);
        drawn.fill(Qt::transparent);
        {
            // The block ends this painter before the pixmap is put into the cache.
            QPainter p(&drawn);
            p.setRenderHints(painter->renderHints());
            p.setWorldTransform(toPixmap);
            draw(&p, r, fill, outline, width, look);
        }
        // Set after the drawing, because toPixmap already contains the ratio and the painter would
        // otherwise apply it a second time.
        drawn.setDevicePixelRatio(ratio);
        // Each bubble holds one entry; without the removal, old drawings would take up room in the
        // cache until pushed out.
        QPixmapCache::remove(drawnKey_);
        drawnKey_ = QPixmapCache::insert(drawn);
        drawnLook_ = look;
    }
    painter->save();
    // The pixmap already contains scale and offset, so it is placed in plain device coordinates,
    // at the whole pixel it was drawn from.
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(QPointF(origin.x() / ratio, origin.y() / ratio), drawn);
    painter->restore();
}

void TLBubbleItem::draw(QPainter* painter, const QRectF& r, const QColor& fill, const QColor& outline, double width,
                        const Look& look) const
{
    painter->save();
    // The parameter named outline hides the method, hence the explicit this.
    const Outline& shapes = this->outline(true, width);
    painter->setPen(Qt::NoPen);
    // A tail across the workspace is filled only near the device.
    TLClampedPath::fill(*painter, shapes.shape, QBrush(fill));
    // The stroker has turned the line into an area, so it is filled like the body and needs no
    // pen.
    if (width > 0)
        TLClampedPath::fill(*painter, shapes.stroke, QBrush(outline));
    if (look.drawFold) {
        const double f = look.fold;
        const double radius = look.foldRadius;
        const int d = int(2 * radius);
        const double right = r.right();
        const double bottom = r.bottom();
        QPainterPath flap;
        // With the corner at (100, 100), fold 20 and radius 5, the flap runs from (100, 80) to
        // (85, 80), rounds to (80, 85), drops to (80, 100) and closes along the diagonal cut.
        flap.moveTo(right, bottom - f);
        flap.lineTo(right - f + radius, bottom - f);
        flap.arcTo(QRectF(right - f, bottom - f, d, d), 90, 90);
        flap.lineTo(right - f, bottom);
        flap.closeSubpath();
        painter->setBrush(outline);
        painter->drawPath(flap);
    }
    painter->restore();
}

#include "moc_tlbubbleitem.cpp"
