/*
 * Draws a stem and a filled octagon as a child of a port and opens a menu on the octagon's square.
 * updateBounds() works out the geometry in the item's own coordinates and stores it; painting,
 * bounds and the menu's hit test only read it. It has to run again whenever the port's attach
 * point or rectangle or the theme's sizes change. The constructor leaves the geometry empty.
 */
#include "canvas/tlterminatedportitem.h"

#include "actions/tlrejectedfeathandlingaction.h"

#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlportcanvasitem.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include <cmath>

TLTerminatedPortItem::TLTerminatedPortItem(TLPortCanvasItem* port) : QGraphicsObject(port), port_(port)
{
    // The stem starts at the port's centre; behind the port, its first stretch is covered by what
    // the port draws.
    setFlag(ItemStacksBehindParent);
    setZValue(1);
}

QPainterPath TLTerminatedPortItem::createOctagon(const QRectF& r)
{
    // A regular octagon's corner cut is side / (2 + sqrt 2) of the width it spans.
    const double cx = r.width() / (2 + std::sqrt(2.0));
    const double cy = r.height() / (2 + std::sqrt(2.0));
    QPainterPath path;
    // A square of 34.14 gives cuts of 10 and straight sides of 14.14, the length of each cut's
    // diagonal.
    path.moveTo(r.left() + cx, r.top());
    path.lineTo(r.right() - cx, r.top());
    path.lineTo(r.right(), r.top() + cy);
    path.lineTo(r.right(), r.bottom() - cy);
    path.lineTo(r.right() - cx, r.bottom());
    path.lineTo(r.left() + cx, r.bottom());
    path.lineTo(r.left(), r.bottom() - cy);
    path.lineTo(r.left(), r.top() + cy);
    path.closeSubpath();
    return path;
}

void TLTerminatedPortItem::updateBounds()
{
    TLGUITheme* theme = port_->delegate() ? port_->delegate()->theme() : TLGUITheme::instance();
    // Must come before the members behind boundingRect() change, or the scene's index keeps stale
    // bounds.
    prepareGeometryChange();
    const QPointF a = mapFromItem(port_, port_->linkAttachPoint());
    const double length = theme->rejectedPortStemLength();
    const double size = theme->rejectedPortSymbolSize();
    rect_ = QRectF(a.x() + length, a.y() - size / 2, size, size);
    octagon_ = createOctagon(rect_);
    stem_ = QLineF(mapFromItem(port_, port_->portRectangle().center()), rect_.center());
}

QRectF TLTerminatedPortItem::boundingRect() const
{
    // The stem may run in any direction; normalizing avoids a negative width or height.
    const QRectF stemRect = QRectF(stem_.p1(), stem_.p2()).normalized();
    return rect_.united(stemRect).adjusted(-kPenWidth / 2, -kPenWidth / 2, kPenWidth / 2, kPenWidth / 2);
}

void TLTerminatedPortItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    TLGUITheme* theme = port_->delegate() ? port_->delegate()->theme() : TLGUITheme::instance();
    const QColor colour = theme->featLinkPenColour();
    painter->save();
    painter->setPen(QPen(QBrush(colour), kPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(stem_);
    painter->fillPath(octagon_, QBrush(colour));
    painter->restore();
}

void TLTerminatedPortItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The whole square counts, cut corners included; elsewhere the event passes on to what lies
    // beneath.
    if (!rect_.contains(event->pos())) {
        event->ignore();
        return;
    }
    event->accept();
    QMenu menu;
    // The entries live as long as the menu.
    TLRejectedFeatHandlingAction::addSubmenu(&menu, &menu);
    menu.exec(event->screenPos());
}

#include "moc_tlterminatedportitem.cpp"
