#include "canvas/tlhighlightitem.h"

#include <QPainter>
#include <QPen>

namespace {
constexpr double kHighlightPen = 2.0;
constexpr double kHighlightGap = 2.0;
} // namespace

TLHighlightItem::TLHighlightItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setFlag(ItemStacksBehindParent, false);
    hide();
}

void TLHighlightItem::setHighlightColour(const QColor& colour, const QColor& secondColour)
{
    colour_ = colour;
    secondColour_ = secondColour;
    update();
}

QRectF TLHighlightItem::outlinedRect() const
{
    return parentItem() ? parentItem()->boundingRect() : QRectF();
}

QRectF TLHighlightItem::boundingRect() const
{
    const double grow = kHighlightGap + 2 * kHighlightPen;
    return outlinedRect().adjusted(-grow, -grow, grow, grow);
}

void TLHighlightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF rect = outlinedRect();
    if (rect.isEmpty())
        return;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    if (secondColour_.isValid()) {
        painter->setPen(QPen(secondColour_, kHighlightPen));
        const double outer = kHighlightGap + kHighlightPen * 1.5;
        painter->drawRoundedRect(rect.adjusted(-outer, -outer, outer, outer), 4, 4);
    }
    if (colour_.isValid()) {
        painter->setPen(QPen(colour_, kHighlightPen));
        const double inner = kHighlightGap;
        painter->drawRoundedRect(rect.adjusted(-inner, -inner, inner, inner), 4, 4);
    }
    painter->restore();
}

TLSelectionHighlightItem::TLSelectionHighlightItem(QGraphicsItem* topLevel) : TLHighlightItem(topLevel) { }
