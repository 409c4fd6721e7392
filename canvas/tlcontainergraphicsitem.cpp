/*
 * Draws a frame under a banner, works out its size and decides which presses may move it. The
 * outlines and the hollow area start from the drawn size, with the banner height, border width and
 * corner radius asked of the theme. The record's collapsed flag chooses how the frame is sized:
 * expanded, it wraps the canvas items of its contents; collapsed, it follows the height handed to
 * setComponentHeight() and the banner widths of its sibling components. Type, colours and
 * collapsed heights come from the derived kind through pure virtual functions.
 */
#include "canvas/tlcontainergraphicsitem.h"

#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/colour.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TLContainerGraphicsItem::TLContainerGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props)
    : TLNodeComponentGraphicsItem(id, topLevel, props)
{
    // The type is read from the record because getContainerNodeType() is still pure virtual while
    // this constructor runs. Without a record the bookmark margin is taken. The margin is read
    // only here, so a later change of theme does not reach it.
    const TLObjProps* info = objectInfo();
    componentMargin_ = containerTheme()->componentMargin(info ? info->objectType() : TLObjProps::Bookmark);
}

TLGUITheme* TLContainerGraphicsItem::containerTheme() const
{
    TLGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

// A missing record counts as expanded.
bool TLContainerGraphicsItem::isCollapsed() const
{
    const TLObjProps* info = objectInfo();
    return info && info->property(TLObjProps::CollapsedProperty).toBool();
}

// Accepts three forms: the application's integer colour, a QColor, and otherwise text that QColor
// can parse, such as #ff8000. An unset value or unreadable text gives an invalid colour, so
// callers must check isValid().
QColor TLContainerGraphicsItem::storedColour(const QVariant& value)
{
    if (!value.isValid())
        return QColor();
    if (value.canConvert<ui::core::Colour<int>>() && value.metaType() == QMetaType::fromType<ui::core::Colour<int>>())
        return value.value<ui::core::Colour<int>>().toQColor();
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    const QColor parsed(value.toString());
    return parsed;
}

QString TLContainerGraphicsItem::colourText(const QColor& colour)
{
    // Channels in decimal, alpha last; an invalid colour's channels read 0.
    const QColor c = colour.isValid() ? colour.toRgb() : QColor();
    // The colour's own alpha is dropped: 255,128,0 at alpha 64 becomes "255,128,0,255".
    return QStringLiteral("%1,%2,%3,255").arg(c.red()).arg(c.green()).arg(c.blue());
}

QRectF TLContainerGraphicsItem::bannerRect() const
{
    return QRectF(0, 0, drawnSize().width(), containerTheme()->bannerHeight(getContainerNodeType()));
}

QRectF TLContainerGraphicsItem::calculatedBoundingRect() const
{
    return QRectF(QPointF(0, 0), drawnSize());
}

// The paint and item shapes are the full rounded rectangle, hollow included, so presses inside the
// frame do arrive here and mousePressEvent() has to turn them away. The selection and hover shapes
// are grown outwards first.
QPainterPath TLContainerGraphicsItem::shape(ShapePurpose purpose, const QMarginsF& margins) const
{
    QRectF r = boundingRect();
    const double bh = containerTheme()->bannerHeight(getContainerNodeType());
    // Collapsed to just the banner there is nothing below it to cut out, so the selection shape
    // stays filled.
    const bool toBanner = isCollapsed() && bh == r.height();
    if (purpose == SelectionShape || purpose == HoverShape)
        r = r.marginsAdded(selectionPadding()).marginsAdded(margins);
    const double radius = containerTheme()->borderRadius(getContainerNodeType());
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // The cut uses the padding but not the margins, so larger margins thicken the selection ring
    // outwards only.
    if (purpose == SelectionShape && !toBanner)
        path = path.subtracted(innerShape(true));
    return path;
}

// A 200 by 100 frame at the origin with banner 20, border 2 and no padding has its hollow from (2,
// 20) to (198, 98). Padding shrinks it further on each side.
QPainterPath TLContainerGraphicsItem::innerShape(bool withPadding) const
{
    const QMarginsF p = withPadding ? selectionPadding() : QMarginsF();
    const QRectF r = boundingRect();
    TLGUITheme* theme = containerTheme();
    const double bh = theme->bannerHeight(getContainerNodeType());
    const TLObjProps* info = objectInfo();
    const double bw = info ? theme->borderWidth(*info) : 0.0;
    const double radius = theme->borderRadius(getContainerNodeType());
    const double sx = r.x() + bw + p.left();
    const double sy = r.y() + bh + p.top();
    const double ex = r.x() + r.width() - bw - p.right();
    const double ey = r.y() + r.height() - bw - p.bottom();
    QPainterPath path;
    path.moveTo(sx, sy);
    path.lineTo(ex, sy);
    path.lineTo(ex, ey - radius);
    // Qt counts angles anticlockwise from three o'clock, so a sweep of -90 runs clockwise from the
    // right edge to the bottom one. The second arc goes on from there to the left edge. The top
    // corners stay square where they meet the banner.
    path.arcTo(QRectF(ex - 2 * radius, ey - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(sx + radius, ey);
    path.arcTo(QRectF(sx, ey - 2 * radius, 2 * radius, 2 * radius), -90, -90);
    path.closeSubpath();
    return path;
}

// The position is in the item's own coordinates. The collapsed test must come before the hollow
// test, since a collapsed frame taller than its banner still has a hollow by innerShape() but can
// be dragged by it.
bool TLContainerGraphicsItem::allowMoveAt(const QPointF& position) const
{
    if (!editsAllowed())
        return false;
    if (isCollapsed())
        return true;
    return !innerShape(false).contains(position);
}

bool TLContainerGraphicsItem::allowMove(QGraphicsSceneMouseEvent* event) const
{
    return event && allowMoveAt(event->pos());
}

void TLContainerGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (allowMove(event)) {
        TLNodeComponentGraphicsItem::mousePressEvent(event);
        return;
    }
    // Ignoring the event lets the scene offer the press to whatever lies beneath; the base class
    // does not see it.
    event->ignore();
}

QPainterPath TLContainerGraphicsItem::selectionShape(const QMarginsF& margins) const
{
    return shape(SelectionShape, margins);
}

void TLContainerGraphicsItem::setComponentHeight(double height)
{
    if (!isCollapsed())
        return;
    const double bh = containerTheme()->bannerHeight(getContainerNodeType());
    // With banner 20, margin 4 and additional height 6, a component height of 80 gives 90. A
    // height no greater than the banner counts as having no components to show.
    const double target = height > bh ? height + componentMargin_ + getAdditionalCollapsedHeight() : emptyCollapsedHeight();
    const QSizeF size = componentSize();
    // An unchanged height ends here, so repeated calls do not store and resize again.
    if (size.height() == target)
        return;
    // A negative width means none is stored yet; the width now drawn is then taken.
    const QSizeF stored(size.width() >= 0 ? size.width() : drawnSize().width(), target);
    // Stored before minimumSize() is asked below, because that reads the component size back and
    // picks its collapsed formula only when both dimensions are set.
    storeComponentSize(stored);
    forgetBoundingRect();
    // Reports only when the width lies below the minimum, which it then raises.
    if (stored.width() < minimumSize().width())
        setSize(stored);
    resize();
}

QSizeF TLContainerGraphicsItem::minimumSize() const
{
    TLGUITheme* theme = containerTheme();
    const TLObjProps* info = objectInfo();
    const double bh = theme->bannerHeight(getContainerNodeType());
    const QSizeF size = componentSize();
    if (isCollapsed() && size.width() >= 0 && size.height() >= 0) {
        const int n = info ? info->property(TLObjProps::ColumnProperty).toInt() : 0;
        const int pw = theme->objectPixmap(QStringLiteral("banner_xformfeat_t"), {}).width();
        const double spacing = theme->componentHorizontalSpacing(getContainerNodeType());
        // Two columns of 40 with margin 5 and spacing 10 need 2 * 5 + 2 * 40 + 10 = 100. The
        // height is handed back as it stands, so this minimum constrains only the width.
        return QSizeF(2 * componentMargin_ + n * pw + (n - 1) * spacing, size.height());
    }
    // The banner height is also the least width, so the frame never gets narrower than its banner
    // is high.
    return QSizeF(std::max(info ? theme->minimumWidth(*info) : 0.0, bh), bh);
}

// The result is placed in scene terms, at the top-level item's position or around the contents,
// unlike bannerRect(), which starts at the item's origin. Expanded, the minimum size option has no
// effect.
QRectF TLContainerGraphicsItem::preferredBannerRect(const PreferredSizingOptions& options) const
{
    TLGUITheme* theme = containerTheme();
    const TLObjProps::ObjectType type = getContainerNodeType();
    const double hs = theme->horizontalSpacer();
    const double vs = theme->verticalSpacer();
    const double bt = theme->bannerHeight(type);
    const QPointF p = topLevelItem() ? topLevelItem()->pos() : pos();
    const TLObjProps* info = objectInfo();
    if (!isCollapsed()) {
        const QList<unsigned long long> ids
            = info ? info->property(getContentsProperty()).value<QList<unsigned long long>>() : QList<unsigned long long>();
        QRectF united;
        bool any = false;
        if (TLGraphicsItemDelegate* d = delegate())
            for (unsigned long long id : ids)
                if (TLTopLevelGraphicsItem* item = d->topLevelItemForID(id)) {
                    const QRectF r = item->mapToScene(item->boundingRect()).boundingRect();
                    united = any ? united.united(r) : r;
                    any = true;
                }
        // Room for the right and bottom sides; the left and top sides are added only when fitting
        // below.
        united.setSize(united.size() + QSizeF(hs, vs + bt));
        // With spacers of 10 and a banner of 20, contents of 300 by 200 at (50, 60) give a frame
        // at (40, 30) of 320 by 260: 10 free at either side, 30 above and below.
        if (options.fitToContents && !ids.isEmpty())
            return QRectF(united.x() - hs, united.y() - (vs + bt), united.width() + hs, united.height() + vs + bt);
        // setTopLeft() leaves the bottom right corner in place, so the frame keeps its own corner
        // and stretches to the contents. In the same example, with the item at (0, 0), it reaches
        // (360, 290).
        united.setTopLeft(p);
        return united;
    }
    if (options.useMinimumSize)
        return QRectF(p, minimumSize());
    const QSizeF ps = preferredBannerSize();
    QRectF r = bannerRect();
    r.setTopLeft(p);
    const int n = info ? info->property(TLObjProps::ColumnProperty).toInt() : 0;
    double maxW = 0;
    int offset = 0;
    if (const TLTopLevelGraphicsItem* top = topLevelCanvasItem())
        for (TLComponentGraphicsItem* component : top->componentItems()) {
            auto* other = qobject_cast<TLNodeComponentGraphicsItem*>(component);
            if (!other || other == this)
                continue;
            maxW = std::max(maxW, other->preferredBannerSize().width());
            const TLObjProps* oi = other->objectInfo();
            const int co = oi ? oi->property(TLObjProps::ColumnProperty).toInt() : 0;
            // Mapped into this item's coordinates, where the frame starts at 0, so the left edge
            // is the component's inset.
            const QRectF b = mapRectFromItem(other, other->bannerRect());
            if (n == 2 && (co != 0 || offset != 0)) {
                if (offset == 0)
                    offset = int(b.right());
            } else {
                offset = int(b.left());
            }
        }
    // With a widest banner of 120 and an inset of 8, one column needs 120 + 16 = 136; two columns
    // with spacing 10 need 240 + 10 + 16 = 266, plus the horizontal spacer added at the end.
    double w = n == 2 ? 2 * maxW + theme->componentHorizontalSpacing(type) + 2 * offset : maxW + 2 * offset;
    // Never narrower than the container's own banner asks for.
    w = std::max(w, ps.width());
    if (w > 0 && ps.height() > 0)
        r.setWidth(w);
    r.setHeight(drawnSize().height());
    if (n == 2)
        r.setWidth(r.width() + hs);
    return r;
}

void TLContainerGraphicsItem::paintBackgroundShapes(QPainter* painter, const QPainterPath& path, const QColor& header,
                                                    const QColor& border, const QColor& fill) const
{
    const TLObjProps* info = objectInfo();
    const double bw = info ? containerTheme()->borderWidth(*info) : 0.0;
    painter->save();
    if (bw > 0)
        painter->setPen(QPen(QBrush(border), bw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(fill);
    painter->drawPath(path);
    // The same path is drawn again, clipped to the banner, so the header keeps the rounded top
    // corners and the border. ReplaceClip sets aside the clip the painter came with until
    // restore() brings it back.
    painter->setClipRect(bannerRect(), Qt::ReplaceClip);
    painter->setBrush(header);
    painter->drawPath(path);
    painter->restore();
}

void TLContainerGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!objectInfo())
        return;
    const ContainerPaintColors colours = getPaintColors();
    // The text item is touched only when its colour differs, because changing it during a paint
    // would ask for another repaint.
    if (hasBannerParts())
        if (TLGraphicsTextItem* text = textItem(); text && text->defaultTextColor() != colours.text)
            text->setDefaultTextColor(colours.text);
    QColor header = colours.header;
    // lighter() takes a percentage: 120 makes the header a fifth brighter, 100 leaves it alone.
    if (isHovering())
        header = header.lighter(int(containerTheme()->hoverColorMultiplier(getContainerNodeType())));
    paintBackgroundShapes(painter, shape(PaintShape, QMarginsF()), header, colours.border, colours.fill);
}

void TLContainerGraphicsItem::paintSimplified(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!objectInfo())
        return;
    // Far out: the banner band and the outline, the inside left to what it holds.
    const ContainerPaintColors colours = getPaintColors();
    painter->fillRect(bannerRect(), colours.header);
    painter->save();
    // A pen of width 0 is cosmetic: it stays one pixel wide however far out the view is, where a
    // scaled border would fade away.
    painter->setPen(QPen(colours.border, 0));
    painter->setBrush(colours.fill.alpha() > 0 ? QBrush(colours.fill) : QBrush(Qt::NoBrush));
    painter->drawRect(boundingRect());
    painter->restore();
}

#include "moc_tlcontainergraphicsitem.cpp"
