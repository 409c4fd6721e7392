#include "canvas/tlabstractcanvasbutton.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlitemimagecache.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

TLAbstractCanvasButton::TLAbstractCanvasButton(TLGraphicsItem* owner, const QString& imageName)
    : QGraphicsObject(owner),
      imageName_(imageName),
      delegate_(owner ? owner->delegate() : nullptr),
      clickTimer_(new QTimer(this))
{
    setFlag(ItemHasNoContents, false);
    setAcceptHoverEvents(true);
    clickTimer_->setSingleShot(true);
    clickTimer_->setInterval(QApplication::doubleClickInterval());
    if (owner)
        connect(owner, &TLGraphicsItem::infoChanged, this, &TLAbstractCanvasButton::updateInfo);
    reloadImage();
}

namespace {

QString buttonPictureName(const QString& imageName, const QString& state)
{
    return state.isEmpty() ? imageName : imageName + QLatin1Char('_') + state;
}

QSizeF buttonSize(const QPixmap& pixmap)
{
    return pixmap.isNull() ? QSizeF(TLAbstractCanvasButton::kDrawnSize, TLAbstractCanvasButton::kDrawnSize)
                           : QSizeF(pixmap.size());
}

} // namespace

TLGUITheme* TLAbstractCanvasButton::theme() const
{
    return delegate_ && delegate_->theme() ? delegate_->theme() : TLGUITheme::instance();
}

void TLAbstractCanvasButton::reloadImage()
{
    pixmap_ = TLItemImageCache::objectPixmap(theme(), buttonPictureName(imageName_, state_), flags_);
    update();
}

QSizeF TLAbstractCanvasButton::sizeFor(TLGUITheme* theme, const QString& imageName, const QString& state)
{
    return buttonSize(TLItemImageCache::objectPixmap(theme, buttonPictureName(imageName, state), {}));
}

void TLAbstractCanvasButton::changeState(const QString& state)
{
    if (state == state_)
        return;
    state_ = state;
    reloadImage();
}

void TLAbstractCanvasButton::setFlagOn(TLObjProps::ImageFlag flag, bool on)
{
    if (flags_.testFlag(flag) == on)
        return;
    flags_.setFlag(flag, on);
    reloadImage();
}

QRectF TLAbstractCanvasButton::boundingRect() const
{
    return QRectF(QPointF(0, 0), buttonSize(pixmap_));
}

QPainterPath TLAbstractCanvasButton::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void TLAbstractCanvasButton::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    // Below the scale at which the node's name is drawn a button is a speck: it is left out too.
    if (option && !TLGraphicsTextItem::isLegibleAt(painter->worldTransform()))
        return;
    if (!pixmap_.isNull())
        painter->drawPixmap(QPointF(0, 0), pixmap_);
    else
        paintFallback(painter, boundingRect());
}

void TLAbstractCanvasButton::paintFallback(QPainter* painter, const QRectF& rect) const
{
    painter->save();
    painter->setPen(QPen(QColor(110, 120, 130), 1));
    painter->setBrush(flags_.testFlag(TLObjProps::Hovered) ? QColor(232, 238, 246) : QColor(Qt::white));
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter->restore();
}

void TLAbstractCanvasButton::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsObject::hoverEnterEvent(event);
    event->accept();
    setFlagOn(TLObjProps::Hovered, true);
}

void TLAbstractCanvasButton::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsObject::hoverLeaveEvent(event);
    event->accept();
    setFlagOn(TLObjProps::Hovered, false);
}

void TLAbstractCanvasButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    pressPos_ = event->pos();
    setFlagOn(TLObjProps::Pressed, true);
    if (selectOwner_ && scene()) {
        scene()->clearSelection();
        if (QGraphicsItem* node = topLevelItem())
            node->setSelected(true);
    }
}

void TLAbstractCanvasButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    setFlagOn(TLObjProps::Pressed, false);
    const QPointF p = event->pos();
    const bool onPress = qFuzzyCompare(p.x() + 1, pressPos_.x() + 1) && qFuzzyCompare(p.y() + 1, pressPos_.y() + 1);
    if (!boundingRect().contains(p) && !onPress)
        return;
    if (doubleClickGuard_) {
        const bool running = clickTimer_->isActive();
        clickTimer_->start();
        if (running)
            return;
    }
    Q_EMIT clicked(!checked_);
}

#include "moc_tlabstractcanvasbutton.cpp"
