/*
 * Draws a labelled octagon centred on the item's own origin. The constructor and setSize rebuild
 * the square and the octagon together, so the bounding rectangle and the outline agree. paint
 * fills whatever shape() returns, which is empty for a hidden object, while the label is drawn
 * from the square and stays.
 */
#include "canvas/tlbreakpointitem.h"

#include "canvas/tlcomponentcontaineritem.h"

#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlobjprops.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

TLBreakpointItem::TLBreakpointItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel)
    : TLComponentGraphicsItem(id, topLevel, nullptr)
{
    setAcceptHoverEvents(true);
    if (topLevel)
        setPos(topLevel->textRect().center());
    TLGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : TLGUITheme::instance();
    // Without a theme the minimum is 0: the square is empty and so is the octagon, until setSize
    // brings a positive size.
    minimumSize_ = theme ? theme->minimumBreakpointSize() : 0;
    rect_ = QRectF(-minimumSize_ / 2, -minimumSize_ / 2, minimumSize_, minimumSize_);
    octagon_ = octagon(rect_);
}

QPainterPath TLBreakpointItem::octagon(const QRectF& rect)
{
    QPainterPath path;
    if (rect.isEmpty())
        return path;
    // A regular octagon inside the square: each side as long as the square's side over 1 + sqrt(2).
    const double cutX = (rect.width() - rect.width() / (1 + std::sqrt(2.0))) / 2;
    // For a side of 24, the flat edge is 24 / 2.414 = 9.94, so each corner loses (24 - 9.94) / 2 =
    // 7.03.
    const double cutY = (rect.height() - rect.height() / (1 + std::sqrt(2.0))) / 2;
    path.moveTo(rect.left() + cutX, rect.top());
    path.lineTo(rect.right() - cutX, rect.top());
    path.lineTo(rect.right(), rect.top() + cutY);
    path.lineTo(rect.right(), rect.bottom() - cutY);
    path.lineTo(rect.right() - cutX, rect.bottom());
    path.lineTo(rect.left() + cutX, rect.bottom());
    path.lineTo(rect.left(), rect.bottom() - cutY);
    path.lineTo(rect.left(), rect.top() + cutY);
    path.closeSubpath();
    return path;
}

void TLBreakpointItem::setSize(double size)
{
    const double s = std::max(minimumSize_, size);
    // An exact comparison suffices, since the width was stored from such a value unchanged.
    if (s == rect_.width())
        return;
    // Has to precede the change of rect_: the scene still needs the old bounds to repaint the area
    // left behind.
    prepareGeometryChange();
    rect_ = QRectF(-s / 2, -s / 2, s, s);
    octagon_ = octagon(rect_);
    // Comes after both members hold the new size, so whoever reacts measures the new geometry.
    TLComponentContainerItem::layerChildChanged(this);
}

QString TLBreakpointItem::getLabel() const
{
    const TLObjProps* props = objectInfo();
    return props ? props->property(TLObjProps::FeatureCountLabelProperty).toString() : QString();
}

QPainterPath TLBreakpointItem::shape() const
{
    const TLObjProps* props = objectInfo();
    // An object without the property counts as visible.
    if (props && props->hasProperty(TLObjProps::HiddenProperty) && props->property(TLObjProps::HiddenProperty).toBool())
        return QPainterPath();
    return octagon_;
}

void TLBreakpointItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const TLObjProps* props = objectInfo();
    TLGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : TLGUITheme::instance();
    if (!props || !theme)
        return;
    painter->save();
    const QPainterPath outline = shape();
    painter->fillPath(outline, theme->breakpointFillColour(*props, isHovering()));
    // A width of 0 or less draws no outline; others are cut to whole units, 2.7 to 2.
    const double width = theme->borderWidth(*props);
    if (width > 0)
        painter->strokePath(outline, QPen(theme->bannerPenColour(*props), int(width)));
    painter->setPen(theme->featureCountPenColour(1, isHovering()));
    painter->setFont(theme->canvasFont(TLObjProps::ObjectType(0)));
    painter->drawText(boundingRect(), Qt::AlignCenter, getLabel());
    painter->restore();
}

#include "moc_tlbreakpointitem.cpp"
