/*
 * Draws a port of a canvas node and lets the user drag or click connections from it. A refresh
 * runs as one chain: the image is loaded, the port's rectangle is computed from it, then the
 * glyph, the loop decoration and the loopback frame are placed, so later steps read what earlier
 * ones stored. Links register with the port, ask it for the stem they draw, and are told when it
 * moves, shows, hides or goes. The mouse handlers share the armed flag, the drop target and the
 * drag path, which carry a gesture from press through move to release.
 */
#include "canvas/tlportcanvasitem.h"
#include "widgets/tlsettingsmgr.h"

#include "canvas/tlfeaturecountitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlitemimagecache.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlterminatedportitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/settingsmanager.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <iterator>

namespace {

// The link drawn from a port while a connection is dragged out of it: listed in the canvas scene while
// in it, so that the view paints it.
class PortDragPath : public QGraphicsPathItem
{
public:
    using QGraphicsPathItem::QGraphicsPathItem;
    // Once the base destructor runs, this class's itemChange() can no longer be reached, so the
    // scene's list entry is removed here, while scene() still answers.
    ~PortDragPath() override
    {
        if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene()))
            canvasScene->removePlainItem(this);
    }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        TLGraphicsScene::followPlainItem(this, change);
        return QGraphicsPathItem::itemChange(change, value);
    }
};

const QString kPortManualOvalImage = QStringLiteral("ManualDrawOval");
const QString kPortJunctionImage = QStringLiteral("junction");

// Falls back to the shared theme when the item has no delegate or the delegate has no theme, so
// callers use the result without a null test.
TLGUITheme* portTheme(const TLGraphicsItem* item)
{
    TLGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

// Whether the user has switched quick connection on (the options dialog's canvas options).
bool portQuickConnectOn()
{
    return TLSettingsMgr::getQuickConnect();
}

} // namespace

TLPortCanvasItem::TLPortCanvasItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props)
    : TLComponentGraphicsItem(id, topLevel, props)
{
    // Only its own moves: the owner tells the port when the whole node moves (see ownerMoved), which
    // spares the scene a walk over every port of the canvas on each top-level move.
    setFlags(flags() | ItemIsSelectable | ItemSendsGeometryChanges);
    // Set before the junction test at the end of the constructor, which may replace it.
    setZValue(kPortZ);
    const TLObjProps* info = objectInfo();
    // Most ports never show a count: the label is made when one arrives.
    followCountLabel();
    // The image is loaded by the first refresh, which follows the making of every component.
    initializeLoopDecoration(info);
    // The frame and its background are made here and nowhere else in this code. A port whose
    // record gains the property later has no frame, which is why other methods test loopbackFrame_
    // as well as isLoopbackPort().
    if (info && info->hasProperty(TLObjProps::LoopbackPortProperty)
        && info->property(TLObjProps::LoopbackPortProperty).toBool()) {
        TLGUITheme* theme = portTheme(this);
        loopbackFrame_ = new QGraphicsPathItem(this);
        loopbackFrame_->setPen(QPen(QBrush(theme->loopHeaderColour()), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        loopbackFrame_->setBrush(theme->loopDecorationBackgroundColour());
        // Both children are painted behind the port; the lower z value of the frame puts it under
        // the coloured half.
        loopbackFrame_->setFlag(ItemStacksBehindParent);
        loopbackFrame_->setZValue(-2);
        loopbackBackground_ = new QGraphicsPathItem(this);
        loopbackBackground_->setPen(Qt::NoPen);
        loopbackBackground_->setBrush(theme->loopPortBackgroundColour());
        loopbackBackground_->setFlag(ItemStacksBehindParent);
        loopbackBackground_->setZValue(-1);
    }
    const TLObjProps* topInfo = topLevel ? topLevel->objectInfo() : nullptr;
    // The output port of a junction gives up kPortZ and stacks below siblings with a higher z
    // value.
    if (portType() == TLObjProps::OutputPort && topInfo && topInfo->image() == kPortJunctionImage)
        setZValue(-1);
}

// Makes the label at the first request, even from a const caller, and hands out the same one
// afterwards. Because asking has this lasting effect, followCountLabel() asks only when there is a
// count to show.
TLPortFeatureCountItem* TLPortCanvasItem::countLabel() const
{
    if (!countLabel_) {
        auto* self = const_cast<TLPortCanvasItem*>(this);
        self->countLabel_ = new TLPortFeatureCountItem(self);
        self->countLabel_->prepareForUpdate();
    }
    return countLabel_;
}

void TLPortCanvasItem::followCountLabel()
{
    // An existing label is brought up to date even when the count text has become empty; the text
    // decides only whether a new one is made.
    if (countLabel_) {
        countLabel_->prepareForUpdate();
        return;
    }
    const TLObjProps* info = objectInfo();
    if (info && !info->property(TLObjProps::FeatureCountLabelProperty).toString().isEmpty())
        countLabel();
}

TLPortCanvasItem::~TLPortCanvasItem()
{
    // The drag path was added to the scene without a parent item, so deleting the port would not
    // take it along.
    delete dragPath_;
    // The links drawing this port's stem stop drawing it. A copy: a link may drop its entry.
    const QList<QPointer<TLLinkComponentGraphicsItem>> links = stems_;
    for (const QPointer<TLLinkComponentGraphicsItem>& link : links)
        if (link)
            link->portGone(this);
}

// --- Geometry ------------------------------------------------------------------------------------------

QRectF TLPortCanvasItem::portRect(TLObjProps::PortType type, bool loopback, const QSizeF& image, double bannerHeight,
                                  double junctionReduction)
{
    // The origin is the point where the port meets its node. With an image 10 wide and a banner 24
    // high, an output port covers x 0 to 10 and an input port x -10 to 0, both with y from -12 to
    // 12; other types stay centred on the origin.
    QRectF r;
    // A loopback port keeps the full size of its image, centred, whatever its direction or the
    // banner's height.
    if (loopback) {
        r = QRectF(-image.width() / 2, -image.height() / 2, image.width(), image.height());
    } else {
        const double w = image.width(), h = bannerHeight;
        r = QRectF(-w / 2, -h / 2, w, h);
        if (type == TLObjProps::OutputPort)
            r.moveLeft(0);
        else if (type == TLObjProps::InputPort)
            r.moveLeft(-w);
    }
    // The reduction is taken off all four sides: 2 turns the output rectangle (0, -12, 10, 24)
    // into (2, -10, 6, 20).
    if (junctionReduction != 0)
        r.adjust(junctionReduction, junctionReduction, -junctionReduction, -junctionReduction);
    return r;
}

// The decoration goes to the right of an input's glyph and to the left of any other, centred on
// its height. A glyph at y -8 and 16 high with a decoration 10 high gives y = -8 + 3 = -5.
QPointF TLPortCanvasItem::loopDecorationPos(bool input, const QRectF& image, const QSizeF& d)
{
    const double x =
        input ? image.x() + image.width() + kLoopDecorationGap : image.x() - d.width() - kLoopDecorationGap;
    return QPointF(x, image.y() + (image.height() - d.height()) / 2);
}

// Encloses glyph, gap and decoration, then adds the margins. The left edge comes from whichever
// stands on the left. Both are centred on one line, so the smaller y and the larger height belong
// to the same item: a glyph 16 high at -8 and a decoration 20 high at -10 give y -10 and height 20
// before margins.
QRectF TLPortCanvasItem::loopbackFrameRect(bool input, const QRectF& image, const QRectF& d)
{
    const double x = input ? image.x() : d.x();
    const double y = d.y() <= image.y() ? d.y() : image.y();
    const double w = image.width() + kLoopDecorationGap + d.width();
    const double h = std::max(d.height(), image.height());
    return QRectF(x - kLoopbackMarginX, y - kLoopbackMarginY, w + 2 * kLoopbackMarginX, h + 2 * kLoopbackMarginY);
}

// Outlines the left half of the frame for an input and the right half otherwise, 1 unit inside the
// frame and 2 short of its middle. For a frame from x 0 to 200 the halves run from 1 to 98 and
// from 102 to 199.
QPainterPath TLPortCanvasItem::loopbackHalf(bool input, const QRectF& f)
{
    const double m = f.x() + f.width() / 2, t = f.y() + 1, b = f.y() + f.height() - 1;
    QPainterPath path;
    if (input) {
        const double xl = f.x() + 1;
        path.moveTo(m - 2, t);
        path.lineTo(xl + 36, t);
        // Qt counts arc angles anticlockwise from three o'clock, so 90 plus a sweep of 90 goes
        // from the top of the circle to its left. The square is 72 wide for a radius of 36, and
        // the line before ends exactly where the arc starts.
        path.arcTo(QRectF(xl, t, 72, 72), 90, 90);
        path.lineTo(xl, b - 36);
        path.arcTo(QRectF(xl, b - 72, 72, 72), 180, 90);
        path.lineTo(m - 2, b);
        path.lineTo(m - 2, t);
    } else {
        const double xr = f.x() + f.width() - 1;
        path.moveTo(m + 2, t);
        path.lineTo(xr - 36, t);
        // The right half is traced the other way round, hence the negative sweeps.
        path.arcTo(QRectF(xr - 72, t, 72, 72), 90, -90);
        path.lineTo(xr, b - 36);
        path.arcTo(QRectF(xr - 72, b - 72, 72, 72), 0, -90);
        path.lineTo(m + 2, b);
        path.lineTo(m + 2, t);
    }
    path.closeSubpath();
    return path;
}

// Without a record the answer is NoPort, which the geometry treats as neither side: inputPort() is
// then false and portRect() leaves the rectangle centred.
TLObjProps::PortType TLPortCanvasItem::portType() const
{
    const TLObjProps* info = objectInfo();
    return info ? TLObjProps::PortType(info->property(TLObjProps::PortTypeProperty).toInt()) : TLObjProps::NoPort;
}

bool TLPortCanvasItem::inputPort() const
{
    return portType() == TLObjProps::InputPort;
}

bool TLPortCanvasItem::isLoopbackPort() const
{
    const TLObjProps* info = objectInfo();
    return info && info->hasProperty(TLObjProps::LoopbackPortProperty)
        && info->property(TLObjProps::LoopbackPortProperty).toBool();
}

// Stores the picture, its size and the colours, so that paint() needs no theme. The Disabled flag
// has to be set before the call, since it selects the picture, and updateBounds() has to follow,
// since it uses imageSize_.
void TLPortCanvasItem::loadImage()
{
    const TLObjProps* info = objectInfo();
    imageName_ = info ? info->image() : QString();
    // A loopback port that is not an input shows the input picture too, in place of the image its
    // record names.
    if (isLoopbackPort() && portType() != TLObjProps::InputPort)
        imageName_ = QStringLiteral("port_input");
    TLGUITheme* theme = portTheme(this);
    image_ = TLItemImageCache::objectPixmap(theme, imageName_, imageFlags_);
    markerColour_ = info ? theme->penColour(*info) : QColor();
    if (!markerColour_.isValid())
        markerColour_ = theme->featLinkPenColour();
    highlightColour_ = theme->portConnectionColour();
    // Without a themed image the port is drawn as a small marker of a fixed size.
    imageSize_ = image_.isNull() ? QSizeF(kDrawnPortSize, kDrawnPortSize) : QSizeF(image_.size());
}

void TLPortCanvasItem::setImageFlag(TLObjProps::ImageFlag flag, bool on)
{
    // An unchanged flag costs neither a pixmap request nor a repaint, which matters as hover and
    // selection events arrive often.
    if (imageFlags_.testFlag(flag) == on)
        return;
    imageFlags_.setFlag(flag, on);
    // The picture is exchanged but imageSize_ is left alone, so a change of state does not move
    // the glyph or alter the bounds.
    if (!imageName_.isEmpty())
        image_ = TLItemImageCache::objectPixmap(portTheme(this), imageName_, imageFlags_);
    update();
}

// Returns without touching an earlier decoration when the record names none, so a caller replacing
// one must reset it first. The position is not known yet; placeLoopDecoration() sets it once the
// glyph has its place.
void TLPortCanvasItem::initializeLoopDecoration(const TLObjProps* props)
{
    const QString name = props ? props->property(TLObjProps::LoopDecorationImageProperty).toString() : QString();
    if (name.isEmpty())
        return;
    loopDecoration_ = std::make_unique<LoopDecoration>();
    loopDecoration_->pixmap = TLItemImageCache::objectPixmap(portTheme(this), name, {});
    loopDecoration_->size = loopDecoration_->pixmap.isNull() ? QSizeF(kDrawnPortSize, kDrawnPortSize)
                                                             : QSizeF(loopDecoration_->pixmap.size());
}

QRectF TLPortCanvasItem::loopDecorationRect() const
{
    return loopDecoration_ ? QRectF(loopDecoration_->pos, loopDecoration_->size) : QRectF();
}

// Finds the size of the banner the port sits in; updateBounds() takes its height for the port. The
// banner is the top-level node's or that of the port's parent object, as isInTopLevelBanner()
// decides.
QSize TLPortCanvasItem::parentImageSize() const
{
    const TLTopLevelGraphicsItem* top = topLevelCanvasItem();
    QString name;
    TLObjProps::ObjectType bannerType = TLObjProps::NoType;
    if (isInTopLevelBanner()) {
        const TLObjProps* topInfo = top ? top->objectInfo() : nullptr;
        name = topInfo ? topInfo->image() : QString();
        bannerType = topInfo ? topInfo->objectType() : TLObjProps::NoType;
    } else if (const TLObjProps* info = objectInfo(); info && delegate()) {
        const TLGraphicsItem* parentItem = delegate()->graphicsItemForID(info->parentID());
        const TLObjProps* parentInfo = parentItem ? parentItem->objectInfo() : nullptr;
        name = parentInfo ? parentInfo->image() : QString();
        bannerType = parentInfo ? parentInfo->objectType() : TLObjProps::NoType;
    }
    // The manually drawn oval is measured by this banner's picture instead of one of its own name.
    if (name == kPortManualOvalImage)
        name = QStringLiteral("banner_xformfeat_t");
    TLGUITheme* theme = portTheme(this);
    const QPixmap pixmap = TLItemImageCache::objectPixmap(theme, name, {});
    // The size of a picture comes first; the theme's height is asked for only when there is none.
    // That height is cut to a whole number, so 23.6 gives 23.
    if (!pixmap.isNull())
        return pixmap.size();
    // A banner drawn as a shape has no image: the port takes the banner's height instead.
    if (!name.isEmpty() && bannerType != TLObjProps::NoType)
        return QSize(0, int(theme->bannerHeight(bannerType)));
    // No banner could be measured, so the port's rectangle becomes flat and the glyph alone gives
    // the bounds their height.
    return QSize(0, 0);
}

bool TLPortCanvasItem::isInTopLevelBanner() const
{
    const TLObjProps* info = objectInfo();
    if (!info || info->objectType() != TLObjProps::FeaturePort)
        return false;
    const TLTopLevelGraphicsItem* top = topLevelCanvasItem();
    const TLObjProps* topInfo = top ? top->objectInfo() : nullptr;
    if (!topInfo)
        return false;
    const unsigned t = static_cast<unsigned>(topInfo->objectType());
    // When the port's parent object has no image of its own, there is no inner banner to measure,
    // and the transformer's banner is used.
    if (t == TLObjProps::Transformer && delegate()) {
        const TLGraphicsItem* parentItem = delegate()->graphicsItemForID(info->parentID());
        if (parentItem && parentItem->objectInfo() && parentItem->objectInfo()->image().isEmpty())
            return true;
    }
    // Passes a type that is not zero and has no bits outside 0x30: 0x10, 0x20 and 0x30 pass, while
    // 0x11 and 0 do not.
    if (t && !(t & ~0x30u))
        return true;
    return topInfo->property(TLObjProps::JunctionProperty).toBool();
}

bool TLPortCanvasItem::isInFirstBanner() const
{
    const TLTopLevelGraphicsItem* top = topLevelCanvasItem();
    const TLObjProps* topInfo = top ? top->objectInfo() : nullptr;
    // Without a top-level record t is 0, which fails the range test, and isInTopLevelBanner() then
    // answers false as well.
    const unsigned t = topInfo ? static_cast<unsigned>(topInfo->objectType()) : 0;
    return (t >= 1 && t <= 3) || isInTopLevelBanner();
}

// Needs imageSize_ from loadImage(). The new rectangle is stored before resize(), so that the
// bounds are worked out from it.
void TLPortCanvasItem::updateBounds()
{
    const TLTopLevelGraphicsItem* top = topLevelCanvasItem();
    const TLObjProps* topInfo = top ? top->objectInfo() : nullptr;
    const bool junction = topInfo && topInfo->property(TLObjProps::JunctionProperty).toBool();
    rect_ = portRect(portType(), isLoopbackPort(), imageSize_, parentImageSize().height(),
                     junction ? portTheme(this)->junctionPortBoundsReduction() : 0);
    resize();
}

void TLPortCanvasItem::placeImage()
{
    // The glyph is centred in the port's rectangle, whose height may differ from its own: the
    // rectangle (0, -12, 10, 24) and an image of 10 by 16 give (0, -8).
    imagePos_ = rect_.center() - QPointF(imageSize_.width() / 2, imageSize_.height() / 2);
}

void TLPortCanvasItem::placeLoopDecoration()
{
    if (!loopDecoration_)
        return;
    loopDecoration_->pos = loopDecorationPos(inputPort(), imageRect(), loopDecoration_->size);
}

// Uses loopbackFrame_ without a test, so the caller makes sure that it exists. The frame's path is
// set first because the background half is cut from its bounding rectangle.
void TLPortCanvasItem::updateLoopbackRectPath()
{
    QPainterPath frame;
    frame.addRoundedRect(loopbackFrameRect(inputPort(), imageRect(), loopDecorationRect()), kLoopbackRadius,
                         kLoopbackRadius);
    loopbackFrame_->setPath(frame);
    if (loopbackBackground_)
        loopbackBackground_->setPath(createLoopbackSelectionShape());
}

QPainterPath TLPortCanvasItem::createLoopbackSelectionShape() const
{
    return loopbackFrame_ ? loopbackHalf(inputPort(), loopbackFrame_->path().boundingRect()) : QPainterPath();
}

// A loopback port is selected by its half of the frame. Other ports use their bounds, less a strip
// at the top as wide as the internal border when they are below the first banner.
QPainterPath TLPortCanvasItem::selectionShape() const
{
    if (isLoopbackPort() && loopbackFrame_)
        return createLoopbackSelectionShape();
    QRectF r = boundingRect();
    if (!isInFirstBanner())
        r.setTop(r.top() + portTheme(this)->bannerInternalBorderWidth());
    QPainterPath path;
    path.addRect(r);
    return path;
}

QRectF TLPortCanvasItem::calculatedBoundingRect() const
{
    // The drawn marker may stand out of a flat rectangle: the bounds cover both.
    const QRectF r = rect_.united(imageRect());
    // Before the first refresh there may be nothing to cover; a 2 by 2 square around the origin
    // keeps the bounds from being empty.
    return r.isEmpty() ? QRectF(-1, -1, 2, 2) : r;
}

// Only the y of the point is used; x lies outside the frame by the theme's shift. For a frame from
// 0 to 200 and a shift of 3, an output attaches at 203 and other ports at -3.
QPointF TLPortCanvasItem::getLoopbackAttachPoint(TLObjProps::PortType type, const QPointF& point) const
{
    const QRectF f = loopbackFrame_ ? loopbackFrame_->path().boundingRect() : QRectF();
    const double s = portTheme(this)->linkAttachPointShift();
    return QPointF(type == TLObjProps::OutputPort ? f.right() + s : f.left() - s, point.y());
}

// Gives the point in the port's own coordinates: level with the middle of the glyph, and beyond
// the edge of the whole node, so that a link ends at the node's outline even when the port lies
// further in.
QPointF TLPortCanvasItem::linkAttachPoint() const
{
    const double s = portTheme(this)->linkAttachPointShift();
    const bool output = portType() == TLObjProps::OutputPort;
    const double y = imageRect().center().y();
    if (isLoopbackPort() && loopbackFrame_)
        return getLoopbackAttachPoint(portType(), QPointF(0, y));
    // A port without a separate top-level item attaches at its own bounds.
    const QGraphicsItem* node = topLevelItem();
    QRectF r = node && node != this ? mapRectFromItem(node, node->boundingRect()) : boundingRect();
    if (TLTopLevelGraphicsItem* top = topLevelCanvasItem()) {
        // Only a shown outline moves the attach point; asking for it would make one for every node.
        QGraphicsItem* highlight =
            top->isSelected() || !top->highlightStack().isEmpty() ? top->highlightItem() : nullptr;
        if (highlight && highlight->isVisible()) {
            // A highlight without extent is passed over, or the attach point would collapse onto
            // it.
            const QRectF h = mapRectFromItem(highlight, highlight->boundingRect());
            if (h.width() > 0 && h.height() > 0)
                r = h;
        }
    }
    return QPointF(output ? r.right() + s : r.left() - s, y);
}

// --- Stems ---------------------------------------------------------------------------------------------

std::optional<QLineF> TLPortCanvasItem::stemFor(TLLinkComponentGraphicsItem* link) const
{
    // A link that has not been registered by connectLink(), or has been disconnected, gets no stem
    // to draw.
    if (!link || !stems_.contains(link))
        return std::nullopt;
    return stemLine();
}

QLineF TLPortCanvasItem::stemLine(const QPointF& attach) const
{
    // The stem runs behind the glyph from its middle; the piece the glyph covers is left out, so that
    // the link drawing it may stand above or below the node without changing the picture.
    const QRectF glyph = imageRect();
    QPointF from = rect_.center();
    // The start moves to the glyph's edge on the side of the attach point, but not past that
    // point. With a glyph from 0 to 10 and its middle at 5, an attach point at x 30 starts the
    // stem at 10, and one at x 7 gives a stem of no length.
    if (attach.x() >= from.x())
        from.setX(std::min(std::max(from.x(), glyph.right()), attach.x()));
    else
        from.setX(std::max(std::min(from.x(), glyph.left()), attach.x()));
    // Taking the attach point's height keeps the stem horizontal.
    from.setY(attach.y());
    return QLineF(from, attach);
}

void TLPortCanvasItem::connectLink(TLLinkComponentGraphicsItem* link)
{
    // A link is listed once, so connecting it again changes nothing and does not touch the label.
    if (link && !stems_.contains(link)) {
        stems_.append(link);
        followCountLabel(); // the link's label tells the count now
    }
}

void TLPortCanvasItem::disconnectLink(TLLinkComponentGraphicsItem* link)
{
    if (link && stems_.removeAll(link) > 0)
        followCountLabel();
}

void TLPortCanvasItem::updateStemsZOrder()
{
    // The links draw the stems in their own z order; only the entries of links gone are dropped.
    if (stems_.removeIf([](const QPointer<TLLinkComponentGraphicsItem>& link) { return !link; }) > 0)
        followCountLabel();
}

// Serves when the attach point shifts though the port itself has not moved, and passes on the same
// news as a move does in itemChange().
void TLPortCanvasItem::linkAttachPointChanged()
{
    if (terminatedMark_)
        terminatedMark_->updateBounds();
    Q_EMIT positionChanged();
    tellLinksMoved();
}

// The port keeps its place within the node here, so no position change of its own reports the
// move; the links are told directly.
void TLPortCanvasItem::ownerMoved()
{
    TLComponentGraphicsItem::ownerMoved();
    tellLinksMoved();
}

void TLPortCanvasItem::tellLinksMoved()
{
    // A copy: a link that follows may drop gone entries from the list.
    const QList<QPointer<TLLinkComponentGraphicsItem>> links = stems_;
    for (const QPointer<TLLinkComponentGraphicsItem>& link : links)
        if (link)
            link->portMoved(this);
}

// --- Refresh and painting ------------------------------------------------------------------------------

void TLPortCanvasItem::prepareForRefresh(TLObjProps::Modifications flags)
{
    TLComponentGraphicsItem::prepareForRefresh(flags);
    const TLObjProps* info = objectInfo();
    if (!info)
        return;
    // A new image is loaded below, with the state flags it is shown in.
    if (flags & TLObjProps::ImageModified) {
        // Dropped first, since initializeLoopDecoration() would leave the old decoration in place
        // if the new record names none.
        loopDecoration_.reset();
        initializeLoopDecoration(info);
    }
    if (flags & (TLObjProps::PropertiesModified | TLObjProps::ImageModified)) {
        // Comes before loadImage(), which asks for the picture that matches these flags. An object
        // that is missing counts as disabled even if its record says enabled.
        imageFlags_.setFlag(TLObjProps::Disabled,
                            !info->property(TLObjProps::EnabledProperty).toBool() || info->isMissing());
        loadImage();
        prepareGeometryChange();
        // The order matters from here: the rectangle needs the image size, the glyph needs the
        // rectangle, the decoration needs the glyph, and the frame encloses the last two.
        updateBounds();
        placeImage();
        placeLoopDecoration();
        if (loopbackFrame_ && loopDecoration_)
            updateLoopbackRectPath();
    }
    if (flags & TLObjProps::PropertiesModified) {
        terminated_ = info->property(TLObjProps::StatusProperty).toString() == QLatin1String("terminated");
        if (terminated_) {
            // The mark is made when first needed and afterwards hidden, not deleted, so a port
            // that terminates again reuses it.
            if (!terminatedMark_)
                terminatedMark_ = new TLTerminatedPortItem(this);
            terminatedMark_->updateBounds();
            terminatedMark_->show();
        } else if (terminatedMark_) {
            terminatedMark_->hide();
        }
    }
}

// Stops with false if the record could not be refilled, leaving the port as it was. ImageModified
// is not passed, so the port's own image is loaded again but the loop decoration keeps its
// picture.
bool TLPortCanvasItem::refreshProperties()
{
    if (!refillRecord())
        return false;
    prepareForRefresh(TLObjProps::Modifications(TLObjProps::PropertiesModified | TLObjProps::KeepObjectInfo));
    return true;
}

void TLPortCanvasItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // itemChange() sets Selected while a quick connection is armed, so the marker stays in the
    // highlight colour after the pointer has left.
    const bool hovered = imageFlags_.testFlag(TLObjProps::Hovered) || imageFlags_.testFlag(TLObjProps::Selected);
    if (!image_.isNull()) {
        painter->drawPixmap(imageRect().topLeft(), image_);
    } else {
        // The drawn marker: a small triangle pointing along the flow, in the link colour.
        QColor colour = markerColour_;
        // Fades only the normal colour; a hovered or highlighted marker is drawn in the full
        // highlight colour even when disabled.
        if (imageFlags_.testFlag(TLObjProps::Disabled))
            colour.setAlpha(110);
        const QRectF r = imageRect();
        QPainterPath marker;
        // The base is the left edge and the tip the middle of the right one, for inputs and
        // outputs alike: the rectangle (0, -4, 8, 8) gives (0, -4), (8, 0) and (0, 4).
        marker.moveTo(r.topLeft());
        marker.lineTo(r.right(), r.center().y());
        marker.lineTo(r.bottomLeft());
        marker.closeSubpath();
        const QColor& fill = hovered || isHighlighted() ? highlightColour_ : colour;
        // Made at the first paint that draws a marker, so ports with a themed image do not carry a
        // mask.
        if (!marker_)
            marker_ = std::make_unique<TLPathFillMask>();
        // On false nothing has been laid, and the marker is drawn by the painter itself.
        if (!marker_->fill(painter, marker, fill)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawPath(marker);
        }
    }
    // A decoration whose picture could not be found still takes up room in the layout, but nothing
    // is drawn for it.
    if (loopDecoration_ && !loopDecoration_->pixmap.isNull())
        painter->drawPixmap(loopDecoration_->pos, loopDecoration_->pixmap);
}

// --- Interaction ---------------------------------------------------------------------------------------

void TLPortCanvasItem::connectPorts(TLGraphicsItem* source, TLGraphicsItem* target)
{
    if (delegate())
        delegate()->connectObjects(source, target);
}

void TLPortCanvasItem::setStatusText(const QString& text)
{
    if (delegate())
        delegate()->setStatusText(text, true);
}

QVariant TLPortCanvasItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    switch (change) {
    case ItemPositionHasChanged:
        if (terminatedMark_)
            terminatedMark_->updateBounds();
        Q_EMIT positionChanged();
        tellLinksMoved();
        break;
    case ItemSelectedHasChanged:
        if (delegate())
            delegate()->objectSelectionChanged(this, value.toBool());
        break;
    case ItemVisibleHasChanged: {
        // Shown or hidden, by itself or with its node: the links draw its stem accordingly.
        const QList<QPointer<TLLinkComponentGraphicsItem>> links = stems_;
        for (const QPointer<TLLinkComponentGraphicsItem>& link : links)
            if (link)
                link->portShownChanged(this);
        break;
    }
    // Qt asks before the selection changes and takes the returned value as the new state. The port
    // therefore becomes selected only after a press on it has armed it, with quick connection on
    // and nothing else selected; other attempts to select it are refused.
    case ItemSelectedChange: {
        const bool armed = value.toBool() && portQuickConnectOn() && scene() && scene()->selectedItems().isEmpty()
            && quickConnectArmed_;
        // Used up whether or not the selection succeeds, so one press cannot arm a later
        // selection.
        quickConnectArmed_ = false;
        showHighlight(armed, TLObjProps::PortConnect);
        setStatusText(armed ? tr("Quick Connect: Click a port to make a connection (Ctrl for multiple)") : QString());
        setImageFlag(TLObjProps::Selected, armed);
        if (delegate())
            delegate()->updateConnectedLinks(this);
        return armed;
    }
    default: break;
    }
    return TLComponentGraphicsItem::itemChange(change, value);
}

void TLPortCanvasItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isEditable())
        return;
    if (event->button() != Qt::LeftButton) {
        TLComponentGraphicsItem::mousePressEvent(event);
        return;
    }
    const QList<QGraphicsItem*> selected = scene() ? scene()->selectedItems() : QList<QGraphicsItem*>();
    // With exactly one item selected, the click may complete a quick connection: that item must be
    // a port of the same object type, on another node and of a different direction. An output
    // selected on one node and an input clicked on another are joined, the selected port passed
    // first.
    if (selected.size() == 1) {
        event->accept();
        auto* other = qobject_cast<TLGraphicsItem*>(selected.first()->toGraphicsObject());
        const TLObjProps* mine = objectInfo();
        const TLObjProps* theirs = other ? other->objectInfo() : nullptr;
        if (mine && theirs && theirs->objectType() == mine->objectType()
            && other->topLevelCanvasItem() != topLevelCanvasItem()
            && theirs->property(TLObjProps::PortTypeProperty).toInt() != int(portType())) {
            connectPorts(other, this);
            return;
        }
    }
    // Set before the base handler runs, because the selection made during the press reaches
    // itemChange(), which reads this flag.
    quickConnectArmed_ = true;
    TLComponentGraphicsItem::mousePressEvent(event);
}

void TLPortCanvasItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isEditable())
        return;
    // Moving turns the press into a drag, so it no longer counts towards a quick connection.
    quickConnectArmed_ = false;
    QGraphicsItem::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || !scene())
        return;
    // Passes through itemChange(), which takes away the quick connection's highlight and status
    // text.
    setSelected(false);
    const QPointF start = mapToScene(rect_.center());
    QPointF end = event->scenePos();
    // The last target loses its highlight before the search, so passing from port to port leaves
    // none lit behind.
    if (dropTarget_)
        dropTarget_->showHighlight(false, TLObjProps::NormalHover);
    const TLObjProps::PortType wanted = inputPort() ? TLObjProps::OutputPort : TLObjProps::InputPort;
    const TLObjProps* info = objectInfo();
    dropTarget_ = delegate() && info
        ? qobject_cast<TLPortCanvasItem*>(delegate()->portAtPoint(event->scenePos(), wanted, info->objectType()))
        : nullptr;
    // Over a fitting port the free end snaps to the middle of that port instead of following the
    // pointer.
    if (dropTarget_) {
        dropTarget_->showHighlight(true, TLObjProps::PortConnect);
        end = dropTarget_->mapToScene(dropTarget_->portRectangle().center());
    }
    const bool output = portType() == TLObjProps::OutputPort;
    // The path runs in the direction of flow whichever end is dragged, so its curve bends like a
    // finished link. Dragging from an input at (100, 50) to (20, 50) draws from x 20 to x 100.
    const QPointF from = output ? start : end, to = output ? end : start;
    QPainterPath path(from);
    switch (TLLinkComponentGraphicsItem::connectionStyle()) {
    case 1: TLLinkGeometry::getCubicSegment(path, from, to); break;
    case 2: TLLinkGeometry::getManhattanSegment(path, TLLinkGeometry::ManhattanRight, from, to); break;
    default: TLLinkGeometry::getStraightSegment(path, to); break;
    }
    // One item serves the whole drag. It has no parent, so the scene coordinates computed above
    // can be used as its path directly.
    if (dragPath_) {
        dragPath_->setPath(path);
    } else {
        dragPath_ = new PortDragPath(path);
        dragPath_->setPen(QPen(portTheme(this)->featLinkPenColour()));
        dragPath_->setZValue(kRubberBandZ);
        scene()->addItem(dragPath_);
    }
}

void TLPortCanvasItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isEditable())
        return;
    TLComponentGraphicsItem::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The path goes whether or not a target was found; after a plain click it is null and the
    // delete does nothing.
    delete dragPath_;
    dragPath_ = nullptr;
    if (dropTarget_) {
        dropTarget_->showHighlight(false, TLObjProps::NormalHover);
        // The dragged port is passed first even when it is an input, so here the order tells who
        // started the connection, not the direction of flow.
        connectPorts(this, dropTarget_);
        // Cleared so that a later click without a drag does not connect to the same port again.
        dropTarget_ = nullptr;
    }
}

void TLPortCanvasItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    TLComponentGraphicsItem::hoverEnterEvent(event);
    // Follows the base handler, as does the cursor reset below, so a cursor set there does not
    // stay on the port.
    setImageFlag(TLObjProps::Hovered, true);
    unsetCursor();
}

void TLPortCanvasItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    TLComponentGraphicsItem::hoverLeaveEvent(event);
    setImageFlag(TLObjProps::Hovered, false);
}

#include "moc_tlportcanvasitem.cpp"
