/*
 * Draws a connection between two ports and lets the user select, bend and reconnect it. The points
 * live in geometry_, in the item's own coordinates: a changed record queues a new reading of them,
 * while a moved port updates its own end at once. Both routes announce the geometry change before
 * touching the points, then run resize(), which drops what was measured from the old ones.
 * Painting combines the geometry with answers cached from theme and record, and takes a reduced
 * route when zoomed far out. Drags change the geometry live and hand the result to the delegate.
 */
#include "canvas/tllinkcomponentgraphicsitem.h"

#include "canvas/tlbreakpointitem.h"

#include "canvas/tlfeaturecountitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "compare/tldiffcanvas.h"
#include "document/tleditorcontext.h"
#include "log/qzyvlogmanager.h"
#include "uicore/linkstyle.h"
#include "widgets/tlsettingsmgr.h"

#include <QApplication>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {

TLGUITheme* linkTheme(const TLGraphicsItem* item)
{
    // The delegate's theme comes first; the shared instance serves a link that has no delegate yet
    // or whose delegate has no theme.
    TLGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

QColor linkDrawColour(const ui::core::Colour<int>& colour)
{
    return colour.toQColor();
}

} // namespace

TLLinkComponentGraphicsItem::TLLinkComponentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel,
                                                         TLObjProps* props)
    : TLComponentGraphicsItem(id, topLevel, props)
{
    ui::core::registerColourConversions();
    // The area being repainted comes with each paint: a long link crossing a small repainted area
    // is stroked only there.
    setFlags(flags() | ItemIsSelectable | ItemUsesExtendedStyleOption);
    setAcceptHoverEvents(true);
    // Most links never show a count: the label is made when one arrives.
    if (!getLabel().isEmpty())
        countLabel();
}

void TLLinkComponentGraphicsItem::infoRefreshed()
{
    // A label once made is kept when its text becomes empty and is only refreshed here; paint()
    // then hides it. Without a label one is made only if there is text to show.
    if (countLabel_)
        countLabel_->prepareForUpdate();
    else if (!getLabel().isEmpty())
        countLabel();
}

TLLinkFeatureCountItem* TLLinkComponentGraphicsItem::countLabel() const
{
    // The member is set before prepareForUpdate() runs, so a call that comes back here meanwhile
    // finds the label instead of making a second one. The const_cast lets const callers create it
    // on demand.
    if (!countLabel_) {
        auto* self = const_cast<TLLinkComponentGraphicsItem*>(this);
        self->countLabel_ = new TLLinkFeatureCountItem(self);
        self->countLabel_->prepareForUpdate();
    }
    return countLabel_;
}

const TLLinkComponentGraphicsItem::ThemeAnswers& TLLinkComponentGraphicsItem::themeAnswers() const
{
    // The returned reference points into theme_, so it holds only until the next refresh or theme
    // change. The pen answers depend on the record as well as the theme, which is why
    // prepareForRefresh() drops the copy too; without a record they keep their defaults.
    TLGUITheme* theme = linkTheme(this);
    // Answers read before the theme last changed are read again.
    if (theme_ && theme_->themeGeneration == theme->generation())
        return *theme_;
    ThemeAnswers answers;
    answers.themeGeneration = theme->generation();
    answers.stemLength = theme->linkStemLength();
    if (const TLObjProps* info = objectInfo()) {
        answers.penWidth = theme->penWidth(*info);
        answers.penColour = theme->penColour(*info);
    }
    answers.hiddenEllipseSize = theme->hiddenLinkEllipseSize();
    theme_ = answers;
    return *theme_;
}

namespace {

// The style a view holds over its paint; -1 while none does.
int heldConnectionStyle = -1;

int readConnectionStyle()
{
    TLEditorContext* context = TLEditorContext::main();
    const int style = context ? context->connectionStyle() : TLSettingsMgr::getConnectionStyle();
    // Every value but 1 and 2 counts as 0, so a stored 7 or -3 gives 0. The result is thus never
    // negative, which leaves -1 free to mean that no style is held.
    return style == 1 || style == 2 ? style : 0;
}

} // namespace

int TLLinkComponentGraphicsItem::connectionStyle()
{
    return heldConnectionStyle >= 0 ? heldConnectionStyle : readConnectionStyle();
}

TLLinkComponentGraphicsItem::ConnectionStyleHold::ConnectionStyleHold()
    : previous_(heldConnectionStyle)
{
    // Holds may nest, each putting back what it found: with -1 at the start, an outer hold of 1
    // and an inner one of 2, leaving the inner gives 1 and leaving the outer gives -1. They must
    // end in the reverse order of their making, as local variables do. The setting is read afresh
    // here, not taken from an outer hold.
    heldConnectionStyle = readConnectionStyle();
}

TLLinkComponentGraphicsItem::ConnectionStyleHold::~ConnectionStyleHold()
{
    heldConnectionStyle = previous_;
}

// --- Ports and state -----------------------------------------------------------------------------------

TLPortCanvasItem* TLLinkComponentGraphicsItem::fromPort() const
{
    const TLObjProps* info = objectInfo();
    // The port is looked up from the record at each call. During a drag the answer is therefore
    // the port the record names, while heldPort_ and stemPorts_ follow the pointer.
    if (!info || !delegate())
        return nullptr;
    return qobject_cast<TLPortCanvasItem*>(
        delegate()->graphicsItemForID(info->property(TLObjProps::FromPortProperty).toULongLong()));
}

TLPortCanvasItem* TLLinkComponentGraphicsItem::toPort() const
{
    const TLObjProps* info = objectInfo();
    if (!info || !delegate())
        return nullptr;
    return qobject_cast<TLPortCanvasItem*>(
        delegate()->graphicsItemForID(info->property(TLObjProps::ToPortProperty).toULongLong()));
}

namespace {

QString linkOwnerId(const TLPortCanvasItem* port)
{
    // A missing port and a port without a top-level item both give an empty string, not the text
    // "0".
    const TLGraphicsItem* top = port ? port->topLevelCanvasItem() : nullptr;
    return top ? QString::number(top->id()) : QString();
}

} // namespace

QString TLLinkComponentGraphicsItem::getFromNodeId() const
{
    return linkOwnerId(fromPort());
}

QString TLLinkComponentGraphicsItem::getToNodeId() const
{
    return linkOwnerId(toPort());
}

QString TLLinkComponentGraphicsItem::getFromObjectId() const
{
    const TLPortCanvasItem* port = fromPort();
    return port ? QString::number(port->id()) : QString();
}

QString TLLinkComponentGraphicsItem::getToObjectId() const
{
    const TLPortCanvasItem* port = toPort();
    return port ? QString::number(port->id()) : QString();
}

bool TLLinkComponentGraphicsItem::isHidden() const
{
    const TLObjProps* info = objectInfo();
    return info && info->hasProperty(TLObjProps::HiddenProperty) && info->property(TLObjProps::HiddenProperty).toBool();
}

bool TLLinkComponentGraphicsItem::paintPathHidden() const
{
    if (!isHidden())
        return false;
    // isHidden() is true only when there is a record, so info needs no null check from here on. A
    // hit breakpoint, a selection of the link or its top-level item, or the delegate's wish each
    // bring a hidden path back into view.
    const TLObjProps* info = objectInfo();
    if (info->property(TLObjProps::BreakpointHitProperty).toBool())
        return false;
    const bool selected = isSelected() || (topLevelCanvasItem() && topLevelCanvasItem()->isSelected());
    if (selected)
        return false;
    return !(delegate() && delegate()->revealHiddenLink(this));
}

bool TLLinkComponentGraphicsItem::isRevealedHiddenPath() const
{
    return isHidden() && !paintPathHidden();
}

// --- Points --------------------------------------------------------------------------------------------

void TLLinkComponentGraphicsItem::setGeometry(const QPointF& start, const QPointF& end, const QList<QPointF>& bends)
{
    geometry_.place(start, end, bends);
    TLComponentGraphicsItem::resize();
}

double TLLinkComponentGraphicsItem::stemLength() const
{
    // A hidden link has a fixed stem whatever the theme says. For the others a negative theme
    // length counts as none: -5 gives 0.
    return isHidden() ? kHiddenStemLength : std::max(0.0, themeAnswers().stemLength);
}

bool TLLinkComponentGraphicsItem::readGeometry()
{
    const TLObjProps* info = objectInfo();
    TLPortCanvasItem* from = fromPort();
    TLPortCanvasItem* to = toPort();
    // On failure geometry_ is left as it was and false is returned; refreshGeometry() then marks
    // the link as not placed, and paint() draws nothing for it.
    if (!info || !from || !to) {
        if (info && !missingPortLogged_) {
            // The flag keeps the log to one warning per link, however often the geometry is read
            // again without the port.
            missingPortLogged_ = true;
            QZYVLogManager::instance()->logWarning(
                tr("Connection %1 is not drawn: one of its ports has no item on the canvas").arg(id()),
                QStringLiteral("canvas"));
        }
        return false;
    }
    // The ports tell the link of their moves (see portMoved).
    from->connectLink(this);
    to->connectLink(this);
    const QPointF fromAttach = from->linkAttachPoint();
    const QPointF toAttach = to->linkAttachPoint();
    // Each port's transform to this item is worked out once for its end and its stem (what
    // mapFromItem would work out for every point).
    const QTransform fromToLink = from->itemTransform(this);
    const QTransform toToLink = to->itemTransform(this);
    placePortStem(true, from, fromAttach, fromToLink);
    placePortStem(false, to, toAttach, toToLink);
    updateStemsZOrder();
    QList<QPointF> bends;
    // The record holds the bends in document coordinates, so each goes through the scene into this
    // item's coordinates. The delegate is known to exist here, because fromPort() and toPort()
    // give no port without one.
    const QList<QPointF> docPoints = info->property(TLObjProps::LinkPointsProperty).value<QList<QPointF>>();
    bends.reserve(docPoints.size());
    for (const QPointF& p : docPoints)
        bends.append(mapFromScene(delegate()->mapFromDoc(p)));
    geometry_.place(fromToLink.map(fromAttach), toToLink.map(toAttach), bends);
    return true;
}

namespace {

// Links waiting to read their geometry again, in the order they asked. A scene being built asks for
// every link at once: one queued pass reads them all instead of one queued call per link. A link
// deleted while it waits leaves a null entry.
QList<QPointer<TLLinkComponentGraphicsItem>>& linksAwaitingGeometry()
{
    static QList<QPointer<TLLinkComponentGraphicsItem>> links;
    return links;
}

} // namespace

void TLLinkComponentGraphicsItem::scheduleResize()
{
    if (resizePending_)
        return;
    // Set until refreshGeometry() clears it, so a link that asks several times before the pass
    // runs stands in the list once.
    resizePending_ = true;
    QList<QPointer<TLLinkComponentGraphicsItem>>& waiting = linksAwaitingGeometry();
    // Only the link that finds the list empty posts the queued call: three links asking in a row
    // make sizes 1, 2 and 3, and one call is posted. The pass empties the list, so the next
    // request starts at 1 again and posts a new one.
    waiting.append(this);
    if (waiting.size() == 1)
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { refreshAwaitingGeometry(); },
                                  Qt::QueuedConnection);
}

bool TLLinkComponentGraphicsItem::geometryRefreshPending()
{
    return !linksAwaitingGeometry().isEmpty();
}

void TLLinkComponentGraphicsItem::refreshAwaitingGeometry()
{
    // Links that ask while this pass runs wait for the next one. The connection style cannot change
    // within the pass: read once.
    const QList<QPointer<TLLinkComponentGraphicsItem>> waiting = std::exchange(linksAwaitingGeometry(), {});
    const ConnectionStyleHold style;
    // A link deleted meanwhile is null here, and one already refreshed by another route has its
    // flag cleared; both are passed over. When the pass is run early, the call still queued finds
    // only what was added since, often nothing.
    for (const QPointer<TLLinkComponentGraphicsItem>& link : waiting)
        if (link && link->resizePending_)
            link->refreshGeometry();
}

void TLLinkComponentGraphicsItem::refreshGeometry()
{
    resizePending_ = false;
    // The order matters. The old painted area has to be measured while the old points stand, and
    // the scene must hear of the change before the bounds move, or its index and repaints would
    // work from the wrong rectangle. The signal comes last, so that listeners see the finished
    // geometry.
    const PaintedArea before = paintedArea();
    prepareGeometryChange();
    if (!readGeometry())
        geometry_.setPlaced(false);
    // The record may have brought another pen width. The band gets it before resize() tells the
    // band that the link's geometry changed.
    if (auto* band = dynamic_cast<TLLinkHighlightItem*>(storedHighlightItem()))
        band->updatePenWidth(getPenWidth());
    resize();
    reportPathChange(before);
    Q_EMIT positionChanged();
}

void TLLinkComponentGraphicsItem::prepareForRefresh(TLObjProps::Modifications bits)
{
    // Both caches hold answers drawn from the record as well as the theme, and a new record does
    // not change the theme's generation, so themeAnswers() could not tell by itself that its copy
    // is out of date.
    theme_.reset();
    farLook_.reset();
    // The stem length may change with the record (a hidden link's is its own).
    geometry_.invalidate();
    TLComponentGraphicsItem::prepareForRefresh(bits);
    // The points are read by the queued pass, not here, so several refreshes in a row cost one
    // reading.
    scheduleResize();
}

TLLinkComponentGraphicsItem::~TLLinkComponentGraphicsItem()
{
    if (TLPortCanvasItem* from = fromPort())
        from->disconnectLink(this);
    if (TLPortCanvasItem* to = toPort())
        to->disconnectLink(this);
}

TLHighlightItem* TLLinkComponentGraphicsItem::highlightItem(bool)
{
    // The band is made at the first request and the same one is returned from then on; the
    // argument makes no difference.
    if (!storedHighlightItem())
        storeHighlightItem(new TLLinkHighlightItem(this, getPenWidth()));
    return storedHighlightItem();
}

bool TLLinkComponentGraphicsItem::followPort(bool fromEnd)
{
    // Moves one end only and leaves the bends and the other end alone. Callers announce the
    // geometry change before and run resize() after. Without a port the end stays where it was and
    // the answer is false.
    TLPortCanvasItem* port = fromEnd ? fromPort() : toPort();
    if (!port)
        return false;
    const QPointF attach = port->linkAttachPoint();
    const QTransform portToLink = port->itemTransform(this);
    if (fromEnd)
        geometry_.setStart(portToLink.map(attach));
    else
        geometry_.setEnd(portToLink.map(attach));
    placePortStem(fromEnd, port, attach, portToLink);
    return true;
}

void TLLinkComponentGraphicsItem::placePortStem(bool fromEnd, TLPortCanvasItem* port, const QPointF& attach,
                                                const QTransform& portToLink)
{
    // Index 0 is the start and 1 the end, in stemPorts_, in the geometry's port stems and in the
    // bits of shownStems_ alike. A null port gives that end a null stem line, which stands for no
    // stem.
    const int end = fromEnd ? 0 : 1;
    stemPorts_[end] = port;
    if (port) {
        // The port tells the links it lists when it shows, hides or goes.
        port->connectLink(this);
        const QLineF line = port->stemLine(attach);
        geometry_.setPortStem(end, QLineF(portToLink.map(line.p1()), portToLink.map(line.p2())));
    } else {
        geometry_.setPortStem(end, QLineF());
    }
    // Has to come after the port and its line are stored, since the bit is worked out from both.
    noteStemShown(end);
}

void TLLinkComponentGraphicsItem::noteStemShown(int i)
{
    const TLPortCanvasItem* port = stemPorts_[i];
    // Bit 0 stands for the start and bit 1 for the end: with both stems shown the mask is 3, and
    // when the start's port hides it becomes 2. The far-out line is built from this kept mask.
    const unsigned bit = 1u << i;
    if (port && port->isVisible() && !geometry_.portStem(i).isNull())
        shownStems_ |= bit;
    else
        shownStems_ &= ~bit;
}

unsigned TLLinkComponentGraphicsItem::portStemsShownNow() const
{
    // Asks the ports now instead of relying on the kept mask, and changes nothing, so paint() can
    // use it at any time.
    unsigned shown = 0;
    for (int i = 0; i < 2; ++i)
        if (stemPorts_[i] && stemPorts_[i]->isVisible() && !geometry_.portStem(i).isNull())
            shown |= 1u << i;
    return shown;
}

void TLLinkComponentGraphicsItem::portShownChanged(const TLPortCanvasItem* port)
{
    // Both ends are checked, as one port may serve both. The repaint is asked for only if the mask
    // really changed; a port without a stem line can show or hide at no cost.
    const unsigned before = shownStems_;
    for (int i = 0; i < 2; ++i)
        if (port && stemPorts_[i] == port)
            noteStemShown(i);
    if (shownStems_ != before)
        update();
}

void TLLinkComponentGraphicsItem::portGone(const TLPortCanvasItem* port)
{
    // The port is only compared here, never called, and its entry is cleared before
    // noteStemShown() looks at it, so this may run while the port is being destroyed. The end
    // point of the path stays where it was; only the stem goes.
    const unsigned before = shownStems_;
    for (int i = 0; i < 2; ++i) {
        if (port && stemPorts_[i] == port) {
            stemPorts_[i] = nullptr;
            geometry_.setPortStem(i, QLineF());
            noteStemShown(i);
        }
    }
    if (shownStems_ != before)
        update();
}

void TLLinkComponentGraphicsItem::leavePorts()
{
    // stemPorts_ keeps its entries, which is how rejoinPorts() can sign up with the same ports
    // again without looking them up or reading the geometry.
    for (TLPortCanvasItem* port : stemPorts_)
        if (port)
            port->disconnectLink(this);
}

void TLLinkComponentGraphicsItem::rejoinPorts()
{
    for (TLPortCanvasItem* port : stemPorts_)
        if (port)
            port->connectLink(this);
}

void TLLinkComponentGraphicsItem::followPortsRestored()
{
    // The ends are compared where they are kept, in this item's coordinates, as readGeometry() put them.
    constexpr double kSame = 1e-6;
    // An end has stayed if the record still names the port its stem was placed for and the attach
    // point maps to the stored end within 1e-6 on both axes. Another port at the very same place
    // still counts as a change.
    const auto stayed = [this](const TLPortCanvasItem* stemPort, TLPortCanvasItem* port, const QPointF& end) {
        if (!port || stemPort != port)
            return false;
        const QPointF now = port->itemTransform(this).map(port->linkAttachPoint());
        return std::abs(now.x() - end.x()) < kSame && std::abs(now.y() - end.y()) < kSame;
    };
    // With both ends in place the reading is saved altogether. A link never placed, or with one
    // end off by as little as 0.5, goes through the queue.
    if (geometry_.isPlaced() && stayed(stemPorts_[0], fromPort(), geometry_.start())
        && stayed(stemPorts_[1], toPort(), geometry_.end()))
        return;
    scheduleResize();
}

void TLLinkComponentGraphicsItem::portMoved(const TLPortCanvasItem* port)
{
    if (!port)
        return;
    // A port connected to both ends (a loop back to its own node) moves both.
    if (stemPorts_[0] == port)
        fromNodeMoved();
    if (stemPorts_[1] == port)
        toNodeMoved();
}

void TLLinkComponentGraphicsItem::fromNodeMoved()
{
    // Runs at once instead of through the queue, so the link keeps up with a node being dragged.
    // The steps keep the order used in refreshGeometry(), and the bends stay put in the item's
    // coordinates.
    const PaintedArea before = paintedArea();
    prepareGeometryChange();
    followPort(true);
    resize();
    reportPathChange(before);
    Q_EMIT positionChanged();
}

void TLLinkComponentGraphicsItem::toNodeMoved()
{
    const PaintedArea before = paintedArea();
    prepareGeometryChange();
    followPort(false);
    resize();
    reportPathChange(before);
    Q_EMIT positionChanged();
}

TLLinkComponentGraphicsItem::PaintedArea TLLinkComponentGraphicsItem::paintedArea() const
{
    // The result has up to two parts: the bounds, and strips along the path where these are worth
    // using. Each early return leaves the strips unset, which makes reportPathChange() do nothing.
    PaintedArea area;
    auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene());
    if (!canvasScene || !geometry_.isPlaced() || !isVisible())
        return area;
    area.bounds = sceneBoundingRect();
    // What the views show, and the largest scale they show it at.
    QRectF shown;
    // The hypotenuse measures how long a horizontal unit becomes, so rotation does not matter: a
    // view turned by 90 degrees at double size has m11 = 0 and m12 = 2 and gives 2. The largest
    // scale of the views is kept, as it yields the shortest pieces in scene units.
    double scale = 0;
    for (const QGraphicsView* view : canvasScene->views()) {
        shown |= view->mapToScene(view->viewport()->rect()).boundingRect();
        const QTransform t = view->transform();
        scale = std::max(scale, std::hypot(t.m11(), t.m12()));
    }
    const QRectF visibleBounds = area.bounds & shown;
    if (scale <= 0 || visibleBounds.isEmpty())
        return area;
    // The strips are as wide as the bounding rectangle reaches past the path (the hit area's half
    // width: the pen, the band, the bend markers and the hover glow stay within it), in pieces of the
    // size on screen the painter cuts long links into.
    const double margin = TLLinkGeometry::kHitWidth / 2.0 + 0.5;
    // Port stems and the count label are not part of the path, so they are passed as boxes of
    // their own; otherwise their old places would not be covered by the strips.
    QList<QRectF> boxes;
    for (int i = 0; i < 2; ++i)
        if (const QLineF& line = geometry_.portStem(i); stemPorts_[i] && !line.isNull())
            boxes.append(QRectF(line.p1(), line.p2()).normalized());
    if (countLabel_ && countLabel_->isVisible())
        boxes.append(countLabel_->mapRectToParent(countLabel_->boundingRect()));
    const std::optional<QList<QRectF>> strips = TLLinkGeometry::strips(
        path(TLLinkGeometry::kHitWidth), boxes, mapRectFromScene(shown),
        TLLinkGeometry::kClippedPiecePixels / scale, margin, TLLinkGeometry::kMaxStrips);
    if (!strips)
        return area;
    QList<QRectF> inScene;
    inScene.reserve(strips->size());
    // Overlapping strips are counted twice, so the sum can only err towards keeping the plain
    // rectangle. For 400 by 300 in view, 120000 in all, strips summing to 50000 are used and
    // strips summing to 70000 are not.
    double stripArea = 0;
    for (const QRectF& strip : *strips) {
        inScene.append(mapRectToScene(strip));
        stripArea += inScene.back().width() * inScene.back().height();
    }
    // Worth it where the strips cover less than half of what the rectangle covers in view.
    if (2 * stripArea < visibleBounds.width() * visibleBounds.height())
        area.strips = std::move(inScene);
    return area;
}

void TLLinkComponentGraphicsItem::reportPathChange(const PaintedArea& before) const
{
    // Called after the geometry has changed, with the area measured before. Strips stand in for
    // the two bounding rectangles only if both the old and the new area have them; otherwise the
    // scene's own repaint of the rectangles stands.
    if (!before.strips)
        return;
    const PaintedArea now = paintedArea();
    if (!now.strips)
        return;
    if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene()))
        canvasScene->replaceChangedAreas({before.bounds, now.bounds}, *before.strips + *now.strips);
}

void TLLinkComponentGraphicsItem::updateStemsZOrder()
{
    if (TLPortCanvasItem* to = toPort())
        to->updateStemsZOrder();
    if (TLPortCanvasItem* from = fromPort())
        from->updateStemsZOrder();
}

void TLLinkComponentGraphicsItem::movePoints(const QPointF& delta)
{
    // Only the bends move, since the ends belong to the ports. The whole list then goes to the
    // delegate in document coordinates as a single change.
    geometry_.moveBends(delta);
    QList<QPointF> doc;
    for (const QPointF& p : geometry_.bends())
        doc.append(delegate() ? delegate()->mapToDoc(mapToScene(p)) : p);
    if (delegate())
        delegate()->changeItem(this, TLObjProps::LinkPointsModified, QVariant::fromValue(doc));
}

QVariant TLLinkComponentGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged) {
        // Leaving a scene may drop the selection without a selection change.
        selected_ = isSelected();
        if (scene())
            scheduleResize();
    }
    if (change == ItemSelectedHasChanged) {
        const bool selected = selectionReported(value);
        // This copy is what plainFarOut() tests when painting far out, so it has to follow each
        // selection change, and is set before the highlight work below.
        selected_ = selected;
        showHighlight(selected, TLObjProps::NormalSelect);
        // While the delegate is dragging it is not told of the selection from here;
        // onSelectionDone() can be called on its own to report it with the state of that moment.
        if (!(delegate() && delegate()->isDragging()))
            onSelectionDone();
        selectedChanged(selected);
        if (TLTopLevelGraphicsItem* top = topLevelCanvasItem())
            top->moveToForeground(selected);
        if (delegate())
            delegate()->moveConnectedObjectsToForeground(this, selected);
    }
    return TLComponentGraphicsItem::itemChange(change, value);
}

void TLLinkComponentGraphicsItem::onSelectionDone()
{
    if (delegate())
        delegate()->objectSelectionChanged(this, isSelected());
}

void TLLinkComponentGraphicsItem::resize()
{
    // Both values were found on the old points and may no longer fit them. Painting treats 0 and
    // up as a hovered place, so -2 turns the glow off.
    hoverIndex_ = -2;
    hoverPosition_ = QPointF();
    // Measured again: the theme's stem length or the style may have changed without the points.
    geometry_.invalidate();
    TLComponentGraphicsItem::resize();
    // The band is told only after the base class has run, so that it works from the link's new
    // geometry.
    if (auto* band = dynamic_cast<TLLinkHighlightItem*>(storedHighlightItem()))
        band->linkGeometryChanged();
    // The breakpoint follows the link as it changes, not only when the link is painted up close (far
    // out, or with the link out of the painted area, it would stay where the link was).
    if (const TLObjProps* info = objectInfo(); info && info->property(TLObjProps::HasBreakpointProperty).toBool())
        placeBreakpointMarkers(linkDrawColour(getPathPenColour()).alpha() > 0);
}

bool TLLinkComponentGraphicsItem::overPort(const QPointF& scenePos) const
{
    // The hit shape's round ends reach past the attach points over the ports, and a link may pass
    // over a port of another node: a press there belongs to the port (a drag from it starts a new
    // connection), not to the link's end.
    if (!scene())
        return false;
    // Every item under the point is looked at, not just the topmost, because the link itself or
    // another one may lie above the port.
    for (QGraphicsItem* item : scene()->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (auto* port = qobject_cast<TLPortCanvasItem*>(item->toGraphicsObject()); port && port->isVisible())
            return true;
    return false;
}

bool TLLinkComponentGraphicsItem::labelHit(const QPointF& pos) const
{
    return countLabel_ && countLabel_->isVisible() && countLabel_->boundingRect().contains(pos);
}

// --- Editing -------------------------------------------------------------------------------------------

void TLLinkComponentGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isEditable())
        return;
    // An ignored press goes on to the next item below, so a path that is not drawn does not
    // swallow clicks, and a stem or port leaves the press to what lies under the link.
    if (paintPathHidden() || pointInStem(event->pos()) || overPort(event->scenePos())) {
        event->ignore();
        return;
    }
    TLComponentGraphicsItem::mousePressEvent(event);
    // Accepted after the base class, whose handler may have left the event ignored: without it Qt
    // would not send the moves and the release of this drag here.
    event->accept();
    if (event->button() != Qt::LeftButton || labelHit(event->pos()))
        return;
    // With two bends, -1 is the start, 0 and 1 are the bends and 2 is the end; a result outside
    // that range starts no drag. Without bends, 0 is already the end.
    const int k = nearPoint(event->lastPos());
    const int bends = int(geometry_.bends().size());
    if (k < -1 || k > bends)
        return;
    // For an end, the port it now sits on is held as well, so a press released without a move
    // hands the delegate the id of that same port.
    dragIndex_ = k;
    if (k == -1)
        heldPort_ = fromPort();
    else if (k == bends)
        heldPort_ = toPort();
}

void TLLinkComponentGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isEditable())
        return;
    QGraphicsItem::mouseMoveEvent(event);
    // The distance is taken from the place of the press, not from the last move, so slow drags add
    // up. With a drag distance of 10, an offset of (6, 3) makes 9 and does nothing, while (6, 4)
    // makes 10 and starts the drag.
    const QPoint moved = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    if (moved.manhattanLength() < QApplication::startDragDistance())
        return;
    hoverIndex_ = -2;
    const int bends = int(geometry_.bends().size());
    if (dragIndex_ < -1 || dragIndex_ > bends)
        return;
    event->accept();
    prepareGeometryChange();
    const QPointF pos = event->pos();
    if (dragIndex_ >= 0 && dragIndex_ < bends) {
        // The bend follows the pointer at each move, and each move also reports the bend's index
        // with its document position to the delegate.
        geometry_.setBend(dragIndex_, pos);
        if (delegate())
            delegate()->changeItem(this, TLObjProps::LinkVertexModified,
                                   QVariant::fromValue(qMakePair(dragIndex_, delegate()->mapToDoc(mapToScene(pos)))));
    } else {
        // The pointer holds the stem's inner end; the moved end is the port end.
        const double stem = linkTheme(this)->linkStemLength();
        const bool startStem = dragIndex_ == -1;
        // Stems run horizontally, so only x is shifted: with a stem of 10 and the pointer at x =
        // 100, a dragged start lies at 90 and a dragged end at 110.
        QPointF moving = startStem ? QPointF(pos.x() - stem, pos.y()) : QPointF(pos.x() + stem, pos.y());
        const TLObjProps* info = objectInfo();
        // The start may land only on an output port and the end only on an input port, and a
        // feature link takes feature ports, any other link attribute ports.
        const TLObjProps::PortType wanted = startStem ? TLObjProps::OutputPort : TLObjProps::InputPort;
        const TLObjProps::ObjectType kind =
            info && info->objectType() == TLObjProps::FeatureLink ? TLObjProps::FeaturePort : TLObjProps::AttributePort;
        // Each move lets go of the port held so far and looks for one afresh, even if it turns out
        // to be the same. Otherwise ports passed on the way would keep their highlight and go on
        // listing this link.
        if (heldPort_) {
            heldPort_->showHighlight(false, TLObjProps::NormalHover);
            heldPort_->disconnectLink(this);
            heldPort_ = nullptr;
        }
        if (startStem)
            geometry_.setStart(moving);
        else
            geometry_.setEnd(moving);
        placePortStem(startStem, nullptr);
        TLGraphicsItem* target = delegate() ? delegate()->portAtPoint(mapToScene(moving), wanted, kind) : nullptr;
        // Over a fitting port the end leaves the pointer and snaps to the port's attach point,
        // which replaces the position set just above. The link also signs up with the port, a tie
        // that the next move or the release undoes if it does not last.
        if (auto* port = qobject_cast<TLPortCanvasItem*>(target)) {
            heldPort_ = port;
            port->showHighlight(true, TLObjProps::PortConnect);
            port->connectLink(this);
            const QPointF attach = port->linkAttachPoint();
            const QTransform portToLink = port->itemTransform(this);
            moving = portToLink.map(attach);
            if (startStem)
                geometry_.setStart(moving);
            else
                geometry_.setEnd(moving);
            placePortStem(startStem, port, attach, portToLink);
            port->updateStemsZOrder();
            showHighlight(isSelected(), TLObjProps::NormalSelect);
        } else {
            // With no port under the end, the link shows the disconnect highlight even if it is
            // not selected; finding a port brings back the highlight that fits its selection.
            showHighlight(true, TLObjProps::Disconnect);
        }
    }
    resize();
}

void TLLinkComponentGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    TLComponentGraphicsItem::mouseReleaseEvent(event);
    const int bends = int(geometry_.bends().size());
    if (dragIndex_ == -1 || dragIndex_ == bends) {
        event->accept();
        // Stays 0 when the end is let go over no port, and that 0 is what the delegate then
        // receives.
        TLObjectID portId = 0;
        if (heldPort_) {
            heldPort_->showHighlight(false, TLObjProps::NormalHover);
            portId = heldPort_->id();
            // A tie made only for the drag is undone before the delegate is asked. A port that the
            // record already names keeps the link, since it is connected whatever the delegate
            // decides.
            if (heldPort_ != toPort() && heldPort_ != fromPort())
                heldPort_->disconnectLink(this);
            heldPort_ = nullptr;
        }
        if (delegate())
            delegate()->reconnectLink(this, portId);
    }
    // -2 lies below both the start (-1) and the bends, so later moves find nothing to drag. It is
    // reset after bend drags too, which need no further step since their moves were reported as
    // they happened.
    dragIndex_ = -2;
}

void TLLinkComponentGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (paintPathHidden() || pointInStem(event->pos()) || overPort(event->scenePos())) {
        event->ignore();
        return;
    }
    QGraphicsItem::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The first match wins and returns: the comparison's property view, then the count label, then
    // a new bend. A double click on a label lying over the path therefore never adds a bend.
    if (auto* diff = delegate() ? qobject_cast<TLDiffCanvas*>(delegate()->canvas()) : nullptr;
        diff && diff->hasPropertyView(id())) {
        diff->showPropertyView(id());
        event->accept();
        return;
    }
    if (labelHit(event->pos())) {
        if (delegate())
            delegate()->visualizeObject(id());
        event->accept();
        return;
    }
    // A negative result means that the click met no segment; the event is then not accepted here.
    const int s = segment(event->pos());
    if (s >= 0) {
        event->accept();
        if (delegate())
            delegate()->addPointToLink(this, s, delegate()->mapToDoc(mapToScene(event->pos())));
    }
}

void TLLinkComponentGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    // The base class still hears of the pointer, but a path that is not drawn does not pull its
    // top-level item to the front.
    if (paintPathHidden()) {
        TLComponentGraphicsItem::hoverEnterEvent(event);
        return;
    }
    if (TLTopLevelGraphicsItem* top = topLevelCanvasItem())
        top->moveToForeground(true);
    TLComponentGraphicsItem::hoverEnterEvent(event);
    if (isEditable() && pointInStem(event->pos()))
        unsetCursor();
}

void TLLinkComponentGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    QGraphicsItem::hoverMoveEvent(event);
    if (!isEditable() || paintPathHidden())
        return;
    // A press on a stem is ignored by mousePressEvent(), so no move cursor is offered there.
    if (pointInStem(event->pos()))
        unsetCursor();
    else if (isSelected())
        setCursor(Qt::SizeAllCursor);
    // Stored one higher than the point's index: near the start (-1) it is 0, near the first bend
    // (0) it is 1. For that bend the intercept is tried with index 0 first and, if this gives (0,
    // 0), the value for no hit, with index 1.
    hoverIndex_ = nearPoint(event->pos()) + 1;
    hoverPosition_ = findIntercept(event->pos(), hoverIndex_ - 1);
    if (hoverPosition_ == QPointF(0, 0))
        hoverPosition_ = findIntercept(event->pos(), hoverIndex_);
    update();
}

void TLLinkComponentGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    TLComponentGraphicsItem::hoverLeaveEvent(event);
    if (paintPathHidden())
        return;
    // A selected link stays in front when the pointer leaves; for any other the raise made by
    // hoverEnterEvent() is taken back.
    if (TLTopLevelGraphicsItem* top = topLevelCanvasItem())
        top->moveToForeground(isSelected());
    hoverIndex_ = -2;
    hoverPosition_ = QPointF();
}

void TLLinkComponentGraphicsItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (paintPathHidden())
        return;
    TLComponentGraphicsItem::contextMenuEvent(event);
}

// --- Pens and colours ----------------------------------------------------------------------------------

int TLLinkComponentGraphicsItem::getPenStyle() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return Qt::SolidLine;
    const bool breakpointHit = info->property(TLObjProps::BreakpointHitProperty).toBool();
    // The hidden state is not looked up when a breakpoint was hit, as penStyleFor() settles on a
    // solid line before it looks at that argument.
    return penStyleFor(*info, breakpointHit, !breakpointHit && isHidden());
}

int TLLinkComponentGraphicsItem::penStyleFor(const TLObjProps& info, bool breakpointHit, bool hidden) const
{
    // The order sets the precedence: a hit breakpoint is solid, a hidden link that is being shown
    // is dashed, and only then does the record's own style count. The two states are passed in so
    // that farOutLook() need not ask the record again.
    if (breakpointHit)
        return Qt::SolidLine;
    if (hidden && !paintPathHidden())
        return Qt::CustomDashLine;
    if (info.hasProperty(TLObjProps::PenStyleProperty))
        return info.property(TLObjProps::PenStyleProperty).toInt();
    return Qt::SolidLine;
}

int TLLinkComponentGraphicsItem::getPenWidth() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return 1;
    return penWidthFor(*info, info->property(TLObjProps::BreakpointHitProperty).toBool());
}

int TLLinkComponentGraphicsItem::penWidthFor(const TLObjProps& info, bool breakpointHit) const
{
    // A hit breakpoint sets the record's own width aside in favour of the theme's. The theme's
    // width is cut to a whole number, so 1.8 becomes 1.
    if (!breakpointHit && info.hasProperty(TLObjProps::PenWidthProperty))
        return info.property(TLObjProps::PenWidthProperty).toInt();
    return int(themeAnswers().penWidth);
}

int TLLinkComponentGraphicsItem::getStemWidth() const
{
    // A hidden link's stems keep this width whatever the record or theme says. Painting and
    // calculatedBoundingRect() both read it here, so that what is drawn stays within the bounds.
    return isHidden() ? 4 : getPenWidth();
}

ui::core::Colour<int> TLLinkComponentGraphicsItem::ownOrThemeColour() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return {};
    return colourFor(*info, info->property(TLObjProps::BreakpointHitProperty).toBool());
}

ui::core::Colour<int> TLLinkComponentGraphicsItem::colourFor(const TLObjProps& info, bool breakpointHit) const
{
    // The record's own colour counts only for an enabled link without a hit breakpoint; a disabled
    // link takes the theme's colour even if it has one of its own.
    if (!breakpointHit && info.hasProperty(TLObjProps::ColourProperty)
        && info.property(TLObjProps::EnabledProperty).toBool()) {
        const QVariant stored = info.property(TLObjProps::ColourProperty);
        if (stored.metaType() == QMetaType::fromType<ui::core::Colour<int>>())
            return stored.value<ui::core::Colour<int>>();
        // A stored value of another type goes through Qt's registered conversions. If none fits,
        // the result is a default colour and not the theme's.
        ui::core::Colour<int> converted;
        if (QMetaType::convert(stored.metaType(), stored.constData(), QMetaType::fromType<ui::core::Colour<int>>(),
                               &converted))
            return converted;
        return {};
    }
    return ui::core::Colour<int>::fromQColorI(themeAnswers().penColour);
}

ui::core::Colour<int> TLLinkComponentGraphicsItem::getPathPenColour() const
{
    // This transparent colour doubles as a signal: paint() and resize() test its alpha to decide
    // whether the label and the breakpoint marker are shown.
    if (paintPathHidden())
        return ui::core::Colour<int>(0, 0, 0, 0, 0);
    return ownOrThemeColour();
}

ui::core::Colour<int> TLLinkComponentGraphicsItem::getStemPenColour() const
{
    // Unlike the path's colour this ignores hiding, which is why the stems of a hidden link can
    // still be seen.
    return ownOrThemeColour();
}

QString TLLinkComponentGraphicsItem::getPenStyleStr() const
{
    return ui::core::LinkStyle::penStyle(getPenStyle());
}

QString TLLinkComponentGraphicsItem::getPenWidthStr() const
{
    return ui::core::LinkStyle::widthName(getPenWidth());
}

// --- Geometry ------------------------------------------------------------------------------------------

QString TLLinkComponentGraphicsItem::getLabel() const
{
    const TLObjProps* info = objectInfo();
    return info ? info->property(TLObjProps::FeatureCountLabelProperty).toString() : QString();
}

QRectF TLLinkComponentGraphicsItem::textRect() const
{
    // Without a label (no count yet) there is no text box.
    return countLabel_ ? countLabel_->boundingRect() : QRectF();
}

QPointF TLLinkComponentGraphicsItem::getSelectionPoint() const
{
    // The point is relative to the top left of the bounds. Bounds of 100 by 40 without bends give
    // (50, 20). With bends it is the middle of the first visible segment: points (10, 10) and (30,
    // 10) under bounds starting at (5, 5) give (20, 10) - (5, 5) = (15, 5).
    const QRectF b = boundingRect();
    if (geometry_.bends().isEmpty())
        return QPointF(b.width() / 2, b.height() / 2);
    const QList<QPointF> v = visiblePoints();
    return (v[0] + v[1]) / 2 - b.topLeft();
}

QPainterPath TLLinkComponentGraphicsItem::shape() const
{
    return geometry_.hitShape();
}

// The control point rectangle encloses the whole path and is cheap to get, so a link beyond its
// reach can be refused without an exact test. The shortcut applies to the intersecting-shape mode
// alone; the other modes go to the base class.
bool TLLinkComponentGraphicsItem::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const
{
    // A press far out meets the bounds of hundreds of links that pass by: most are far from it.
    if (mode == Qt::IntersectsItemShape && !path.isEmpty() && geometry_.beyondHitShape(path.controlPointRect()))
        return false;
    return TLComponentGraphicsItem::collidesWithPath(path, mode);
}

QRectF TLLinkComponentGraphicsItem::calculatedBoundingRect() const
{
    // Bounds without stroking the path, which the scene would otherwise do for every link each time
    // one is measured again. It is what the link draws, so that the extents of a workspace are those
    // of its contents.
    QRectF r = geometry_.bounds();
    r = r.united(textRect());
    for (int i = 0; i < 2; ++i)
        if (const QLineF& line = geometry_.portStem(i); stemPorts_[i] && !line.isNull()) {
            // The extra 1 leaves room around the pen: a width of 4 gives 3 on each side, and a
            // width of 0 counts as 1 and gives 1.5. It also gives height to a level stem, whose
            // own rectangle has none.
            const double half = std::max(getStemWidth(), 1) / 2.0 + 1;
            r |= QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
        }
    // An unplaced or empty link still gets a small rectangle, so its bounds are never empty.
    return r.isEmpty() ? QRectF(0, 0, 1, 1) : r;
}

const TLLinkComponentGraphicsItem::FarOutLook& TLLinkComponentGraphicsItem::farOutLook(const TLObjProps& info) const
{
    const unsigned generation = linkTheme(this)->generation();
    // The look depends on record and theme together, so both numbers must match; a change of
    // either one alone has to build it again.
    if (farLook_ && farLook_->infoRevision == infoRevision() && farLook_->themeGeneration == generation)
        return *farLook_;
    FarOutLook look;
    look.infoRevision = infoRevision();
    look.themeGeneration = generation;
    // The record is asked once whether a breakpoint was hit; a hidden link is not plain, whatever
    // its style.
    const bool breakpointHit = info.property(TLObjProps::BreakpointHitProperty).toBool();
    look.penWidth = penWidthFor(info, breakpointHit);
    // The hidden argument can be false in this call, because && stops at isHidden() before a
    // hidden link gets that far. The width and colour are filled in even for a link that is not
    // plain, but plainFarOut() does not hand those out.
    look.plain = !isHidden() && !info.property(TLObjProps::HasBreakpointProperty).toBool()
        && TLLinkPainter::dashPattern(penStyleFor(info, breakpointHit, false)).isEmpty()
        && info.property(TLObjProps::FeatureCountLabelProperty).toString().isEmpty();
    look.colour = linkDrawColour(colourFor(info, breakpointHit));
    farLook_ = look;
    return *farLook_;
}

const TLLinkComponentGraphicsItem::FarOutLook* TLLinkComponentGraphicsItem::plainFarOut(const TLObjProps& info,
                                                                                         double scale) const
{
    const FarOutLook& look = farOutLook(info);
    // The pen may cover at most one pixel: a width of 2 at scale 0.5 makes 1 and qualifies, a
    // width of 3 makes 1.5 and is painted in full. Hovered links are refused too, since they show
    // marks the thin line lacks.
    if (!look.plain || look.penWidth * scale > 1 || isHovering() || hoverIndex_ >= 0)
        return nullptr;
    if (selected_ || (topLevelCanvasItem() && topLevelCanvasItem()->isSelected()))
        return nullptr;
    // The full paint, which otherwise sets the label's visibility, is skipped on this route. A
    // plain link has no count text, so a label left over from an earlier count is hidden here.
    if (countLabel_ && countLabel_->isVisible())
        countLabel_->setVisible(false);
    return &look;
}

bool TLLinkComponentGraphicsItem::paintSimplifiedIntoFrame(const QTransform& toWorld, const QTransform& toDevice,
                                                           double opacity)
{
    // False asks the caller for the ordinary paint; true means that nothing is left to draw. A
    // link without a record or a place thus answers true, as paint() would draw nothing for it
    // either.
    if (!painter_.farLineInFrame() || opacity != 1.0)
        return false;
    const TLObjProps* info = objectInfo();
    if (!info || !geometry_.isPlaced())
        return true;
    // The scale paint() reads from the painter's transform.
    const double scale = TLGraphicsTextItem::scaleOf(toWorld);
    if (TLGraphicsTextItem::isLegibleScale(scale))
        return false;
    const FarOutLook* look = plainFarOut(*info, scale);
    if (!look)
        return false;
    const QList<QPolygonF>& lines = painter_.farLine(geometry_, connectionStyle(), look->penWidth, scale, shownStems_);
    // A fully transparent link is finished without being drawn; false here would send it through
    // the ordinary paint for nothing.
    if (look->colour.alpha() == 0)
        return true;
    return painter_.paintFarLineIntoFrame(lines, look->colour, toDevice);
}

bool TLLinkComponentGraphicsItem::paintFarOut(QPainter* painter, const TLObjProps& info, double scale) const
{
    const FarOutLook* look = plainFarOut(info, scale);
    if (!look)
        return false;
    const QList<QPolygonF>& lines = painter_.farLine(geometry_, connectionStyle(), look->penWidth, scale, shownStems_);
    if (look->colour.alpha() != 0)
        painter_.paintFarLine(painter, lines, look->colour);
    return true;
}

void TLLinkComponentGraphicsItem::placeBreakpointMarkers(bool show) const
{
    QGraphicsItem* parent = parentItem();
    if (!parent)
        return;
    // The marker sits where the count label is (centred on the middle of the link), at least as wide. The
    // middle is asked of the path itself: the label follows the link only after this.
    const QRectF r = textRect();
    const QPointF centre = anchorPoint(-1);
    const QList<QGraphicsItem*> siblings = parent->childItems(); // (a loop over the returned list would copy it)
    for (QGraphicsItem* child : siblings) {
        auto* marker = dynamic_cast<TLBreakpointItem*>(child);
        if (!marker)
            continue;
        // The markers are siblings of the link, so the point is mapped into the parent's
        // coordinates. Position and visibility are written only when they differ, because paint()
        // comes here as well and a real change makes the scene repaint again.
        const QPointF at = parent->mapFromItem(this, centre);
        if (marker->pos() != at)
            marker->setPos(at);
        marker->setSize(r.width());
        if (marker->isVisible() != show)
            marker->setVisible(show);
    }
}


void TLLinkComponentGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const TLObjProps* info = objectInfo();
    if (!info || !geometry_.isPlaced())
        return;
    // Called without an option, the link is painted as at full size. Below the legible scale the
    // thin line is tried first, and a link it does not suit goes on to the full paint.
    const double lod = option ? TLGraphicsTextItem::scaleOf(painter->worldTransform()) : 1.0;
    if (!TLGraphicsTextItem::isLegibleScale(lod) && paintFarOut(painter, *info, lod))
        return;
    // The stems below take their pen from the one the link is given, before the port stems set theirs.
    const QPen givenPen = painter->pen();
    // A hidden port hides its stem.
    TLLinkPainter::paintPortStems(painter, option, geometry_, portStemsShownNow(), linkDrawColour(getStemPenColour()),
                                  getStemWidth());
    const bool hidden = isHidden();
    // A hidden attribute link ends with its stems even when selected; other hidden links go on,
    // and their look carries the hidden flag.
    if (hidden && info->objectType() == TLObjProps::AttributeLink)
        return;

    TLLinkPainter::Look look;
    look.hidden = hidden;
    look.pathColour = linkDrawColour(getPathPenColour());
    // Zero for a path that is not to be drawn. The label and the breakpoint marker then go as
    // well, and the pen style is not looked up.
    const int alpha = look.pathColour.alpha();
    const QString label = getLabel();
    const bool hasBreakpoint = info->property(TLObjProps::HasBreakpointProperty).toBool();
    // A breakpoint marker takes the label's place in the middle of the link, so the two are never
    // shown together.
    const bool showLabel = alpha > 0 && !hasBreakpoint && !label.isEmpty();
    // Only a link with a breakpoint has a marker among its siblings: the others skip the search.
    if (hasBreakpoint)
        placeBreakpointMarkers(alpha > 0);
    // A label is made as soon as the link carries a count (never while painting).
    if (countLabel_ && countLabel_->isVisible() != showLabel)
        countLabel_->setVisible(showLabel);
    look.stemColour = linkDrawColour(getStemPenColour());
    look.style = connectionStyle();
    look.penWidth = getPenWidth();
    const ThemeAnswers& theme = themeAnswers();
    look.themeColour = linkDrawColour(ui::core::Colour<int>::fromQColorI(theme.penColour));
    look.themePenWidth = theme.penWidth;
    look.hiddenEllipseSize = theme.hiddenEllipseSize;
    if (alpha > 0)
        look.penStyle = getPenStyle();
    if (hidden)
        look.enabled = info->property(TLObjProps::EnabledProperty).toBool();
    // Depends on the text alone, not on showLabel: the gap is cut also where a breakpoint marker
    // stands in for the label.
    look.cutLabel = !label.isEmpty();
    if (look.cutLabel)
        look.labelRect = textRect();
    look.markBends = isSelected() || (topLevelCanvasItem() && topLevelCanvasItem()->isSelected()) || isHovering();
    look.hoverIndex = hoverIndex_;
    look.hoverPosition = hoverPosition_;
    if (hoverIndex_ >= 0)
        look.hoveredSegment = getHoveredSegment();
    look.exposedOnly = flags() & ItemUsesExtendedStyleOption;
    painter_.paint(painter, option, geometry_, look, givenPen, lod);
}

#include "moc_tllinkcomponentgraphicsitem.cpp"
