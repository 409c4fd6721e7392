/*
 * Draws a strip behind its parent item and keeps one theme image as a child in it. Widths, colour
 * and height are not stored: each call reads them again through the container's primary item, its
 * object record and the theme. A refresh changes the picture and its state, while placing is left
 * to resize(), which relies on the scale being taken about the image's centre. Moves and
 * visibility changes are passed on to the layer that holds the bar.
 */
#include "canvas/tldecorationbaritem.h"

#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlthemeimageitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QPainter>

TLDecorationBarItem::TLDecorationBarItem(TLComponentContainerItem* container, QGraphicsItem* parent)
    : QGraphicsItem(parent),
      container_(container),
      image_(nullptr)
{
    setFlag(ItemStacksBehindParent);
    // Without this flag Qt does not send the position and transform changes that itemChange()
    // waits for.
    setFlag(ItemSendsGeometryChanges);
    const TLObjProps* props = primaryInfo();
    image_ = new TLThemeImageItem(props ? props->property(TLObjProps::DecorationImageProperty).toString() : QString(),
                                  theme(), this);
    // With no object record, both the image name and the state start out empty.
    image_->setImageState(props ? props->property(TLObjProps::StatusProperty).toString() : QString());
    scaleImage();
}

// Gives null when the container, its primary item or that item's record is absent, so callers test
// the result before using it.
const TLObjProps* TLDecorationBarItem::primaryInfo() const
{
    const TLComponentGraphicsItem* primary = container_ ? container_->primaryItem() : nullptr;
    return primary ? primary->objectInfo() : nullptr;
}

TLObjProps::ObjectType TLDecorationBarItem::primaryType() const
{
    const TLObjProps* props = primaryInfo();
    return props ? props->objectType() : TLObjProps::NoType;
}

// Falls back to the shared theme instance when the chain to the delegate breaks anywhere, so the
// width look-ups work even without a primary item.
TLGUITheme* TLDecorationBarItem::theme() const
{
    const TLComponentGraphicsItem* primary = container_ ? container_->primaryItem() : nullptr;
    TLGraphicsItemDelegate* delegate = primary ? primary->delegate() : nullptr;
    TLGUITheme* theme = delegate ? delegate->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

double TLDecorationBarItem::getBarWidth() const
{
    return theme()->decorationBarWidth(primaryType());
}

double TLDecorationBarItem::getImageWidth() const
{
    return theme()->decorationImageWidth(primaryType());
}

void TLDecorationBarItem::scaleImage()
{
    // These bounds are in the image's own coordinates and leave out its scale, so repeated calls
    // do not add up: an image 32 wide with a theme width of 16 gets scale 0.5 each time.
    const QRectF bounds = image_->boundingRect();
    image_->setTransformOriginPoint(bounds.width() / 2, bounds.height() / 2);
    // An image without width has no scale to speak of: it stays as it is.
    if (bounds.width() > 0)
        image_->setScale(getImageWidth() / bounds.width());
}

void TLDecorationBarItem::prepareForRefresh(TLObjProps::Modifications flags)
{
    const TLObjProps* props = primaryInfo();
    if (!props)
        return;
    // A changed decoration reloads image and state, changed properties renew just the state, and
    // other flags leave the bar as it is.
    if (flags & TLObjProps::DecorationModified) {
        image_->setImage(props->property(TLObjProps::DecorationImageProperty).toString());
        // A new image may have another size: it shows at the theme's width too.
        scaleImage();
    } else if (!(flags & TLObjProps::PropertiesModified)) {
        return;
    }
    image_->setImageState(props->property(TLObjProps::StatusProperty).toString());
    update();
}

QVariant TLDecorationBarItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The layer holding the bar keeps its bounds until told.
    if (TLComponentContainerItem::visibilityChanged(this, change, value) || change == ItemPositionHasChanged
        || change == ItemTransformHasChanged)
        TLComponentContainerItem::layerChildChanged(this);
    return QGraphicsItem::itemChange(change, value);
}

QRectF TLDecorationBarItem::boundingRect() const
{
    // An empty rectangle stands for no bar, either because the theme gives this object type no
    // width or because there is no container.
    const double width = getBarWidth();
    if (width <= 0 || !container_)
        return QRectF(0, 0, 0, 0);
    return QRectF(0, 0, width, container_->componentsRect().height());
}

void TLDecorationBarItem::resize()
{
    prepareGeometryChange();
    TLComponentContainerItem::layerChildChanged(this);
    const QRectF bar = boundingRect();
    const QRectF img = image_->boundingRect();
    // Uses the unscaled size, which is right because scaling keeps the centre in place. In a bar
    // of 20 by 100, a 32 by 32 image goes to (-6, 34); at scale 0.5 it then covers x from 2 to 18.
    image_->setPos(bar.center() - QPointF(img.width() / 2, img.height() / 2));
}

void TLDecorationBarItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const TLObjProps* props = primaryInfo();
    if (!props)
        return;
    // A fully transparent colour leaves the bar unfilled; the image is an item of its own and is
    // still drawn.
    const QColor colour = theme()->decorationColour(*props);
    if (colour.alpha() < 1)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRect(boundingRect());
    painter->restore();
}

void TLDecorationBarItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The same event object is handed on, so the primary item's accept or ignore is what the event
    // carries afterwards.
    TLComponentGraphicsItem* primary = container_ ? container_->primaryItem() : nullptr;
    if (primary && scene())
        scene()->sendEvent(primary, event);
}
