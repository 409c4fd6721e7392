/*
 * Draws a loop over the general container painting and supplies its colours and banner size.
 * paint() lets the container draw first, then adds the iteration label, the edge icons while
 * collapsed and the return arrowhead, so later parts lie over earlier ones. The record and the
 * theme are read again on each call, and nothing is cached here. One header colour serves the
 * header, the border and the arrowhead, so the three change together when the loop is disabled.
 */
#include "canvas/tlloopgraphicsitem.h"

#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

TLLoopGraphicsItem::TLLoopGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props)
    : TLContainerGraphicsItem(id, topLevel, props)
{ }

// A loop without a record gets the disabled colour.
QColor TLLoopGraphicsItem::headerColour() const
{
    const TLObjProps* info = objectInfo();
    TLGUITheme* theme = containerTheme();
    return info && info->property(TLObjProps::EnabledProperty).toBool() ? theme->loopHeaderColour()
                                                                         : theme->loopDisabledColour();
}

QString TLLoopGraphicsItem::getHeaderColourStr() const
{
    return colourText(headerColour());
}

QString TLLoopGraphicsItem::getIterationCountLabel() const
{
    const TLObjProps* info = objectInfo();
    // The label is empty without a record, without the property, or when the value does not
    // convert to a number; paintIterationLabel() then draws nothing.
    if (!info || !info->hasProperty(TLObjProps::IterationProperty))
        return QString();
    bool ok = false;
    const qlonglong count = info->property(TLObjProps::IterationProperty).toLongLong(&ok);
    return ok ? tr("Iteration: %1").arg(count) : QString();
}

QSizeF TLLoopGraphicsItem::preferredBannerSize() const
{
    QSizeF size = TLNodeComponentGraphicsItem::preferredBannerSize();
    // 800 is a floor, not a fixed width: while collapsed, a base width of 350 becomes 800 and one
    // of 900 stays.
    if (isCollapsed())
        size.setWidth(std::max(size.width(), 800.0));
    return size;
}

TLContainerGraphicsItem::ContainerPaintColors TLLoopGraphicsItem::getPaintColors() const
{
    ContainerPaintColors c;
    c.header = c.border = headerColour();
    c.fill = containerTheme()->loopFillColour();
    c.text = kLoopHeaderTextColor;
    return c;
}

void TLLoopGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The arrowhead's pen width dereferences the record further down, so nothing is painted
    // without one.
    if (!objectInfo())
        return;
    TLContainerGraphicsItem::paint(painter, option, widget);
    paintIterationLabel(painter, bannerRect());
    if (isCollapsed())
        paintCollapsedLoopIcons(painter);
    // The return arrowhead on the middle of the bottom edge, pointing left.
    const QRectF b = boundingRect();
    const double cx = b.x() + b.width() / 2;
    const double yb = b.y() + b.height();
    const QColor colour = headerColour();
    painter->save();
    painter->setBrush(colour);
    painter->setPen(QPen(QBrush(colour), containerTheme()->borderWidth(*objectInfo()), Qt::SolidLine, Qt::SquareCap,
                         Qt::BevelJoin));
    // For bounds from (0, 0) to (400, 300) the tip is at (174, 300) and the back edge runs from
    // (200, 284) to (200, 316), half of the head on each side of the border.
    const QPointF head[] = {QPointF(cx - 26, yb), QPointF(cx, yb - 16), QPointF(cx, yb + 16)};
    painter->drawPolygon(head, 3);
    painter->restore();
}

void TLLoopGraphicsItem::paintIterationLabel(QPainter* painter, const QRectF& rect) const
{
    QString label = getIterationCountLabel();
    if (label.isEmpty())
        return;
    painter->save();
    QFont font = painter->font();
    // With banner parts the label takes the title's font at normal weight; otherwise it keeps the
    // font already set on the painter.
    if (hasBannerParts())
        if (const TLGraphicsTextItem* text = textItem()) {
            font = text->font();
            font.setWeight(QFont::Normal);
        }
    painter->setFont(font);
    painter->setPen(kLoopHeaderTextColor);
    const QFontMetricsF metrics(font);
    // A count too long for the banner is elided rather than drawn over the title.
    label = metrics.elidedText(label, Qt::ElideLeft, std::max(0.0, rect.width() / 2 - 20));
    // The text ends 20 before the right edge. In a banner 400 wide starting at 0, a label 100 wide
    // starts at 280, and the longest allowed, 180, starts at the middle, 200.
    const double x = rect.x() + rect.width() - metrics.horizontalAdvance(label) - 20;
    const double y = (rect.height() + metrics.height()) / 2 - metrics.descent();
    painter->drawText(QPointF(x, y), label);
    painter->restore();
}

void TLLoopGraphicsItem::paintCollapsedLoopIcons(QPainter* painter) const
{
    const TLObjProps* info = objectInfo();
    TLGUITheme* theme = containerTheme();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor colour = info && info->property(TLObjProps::EnabledProperty).toBool()
        ? theme->loopDecorationBackgroundColour()
        : theme->loopDisabledColour();
    const QRectF b = boundingRect();
    // The circles are centred on the left and right edges, 60 above the bottom. With a radius of
    // 33 they end 27 above it.
    const double y = b.y() + b.height() - 60;
    paintLoopIcon(painter, b.x(), y, colour, kLoopInputIconBaseName);
    paintLoopIcon(painter, b.x() + b.width(), y, colour, kLoopOutputIconBaseName);
    painter->restore();
}

void TLLoopGraphicsItem::paintLoopIcon(QPainter* painter, double x, double y, const QColor& colour,
                                       const QString& name) const
{
    // Pen and brush are left changed here; the caller's save and restore undo that.
    painter->setPen(QPen(QBrush(colour), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(colour);
    painter->drawEllipse(QRectF(x - 33, y - 33, 66, 66));
    // Without a usable image the plain disc remains as the icon.
    if (QSvgRenderer* renderer = containerTheme()->svgRenderer(name); renderer && renderer->isValid())
        renderer->render(painter, QRectF(x - 24, y - 24, 48, 48));
}

#include "moc_tlloopgraphicsitem.cpp"
