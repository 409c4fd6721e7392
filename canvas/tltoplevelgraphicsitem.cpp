#include "canvas/tltoplevelgraphicsitem.h"

#include "canvas/tldragtargetitem.h"
#include "canvas/tlmovearrows.h"
#include "canvas/tlresizeitem.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcommentgraphicsitem.h"
#include "canvas/tlcontainergraphicsitem.h"
#include "canvas/tldecorationbaritem.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tltoplevelcomponentmanager.h"
#include "canvas/tltoplevelitemgrid.h"
#include "compare/tldiffcanvas.h"

#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>
#include <optional>
#include <tuple>

int TLTopLevelGraphicsItem::numTopLevelItemsInserted_ = 0;

namespace {

TLGUITheme* topLevelTheme(const TLGraphicsItem* item)
{
    TLGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

// A far-out part's transform: from the part to where `base` takes its top-level item.
template <class Part>
QTransform farPartTransform(const Part& part, const QGraphicsItem* top, const QTransform& base)
{
    return !part.translatedOnly ? part.component->itemTransform(top) * base
        : part.offset.isNull()  ? base
                                : QTransform::fromTranslate(part.offset.x(), part.offset.y()) * base;
}

// Puts back what a part's paint changed, touching the painter only where it differs.
void givePenBrushFontBack(QPainter* painter, const QPen& pen, const QBrush& brush, const QFont& font)
{
    if (painter->pen() != pen)
        painter->setPen(pen);
    if (painter->brush() != brush)
        painter->setBrush(brush);
    if (painter->font() != font)
        painter->setFont(font);
}

// Set while a refresh places the item, so that the move is not reported as a user edit.
bool topLevelPlacing = false;

} // namespace

TLTopLevelGraphicsItem::TLTopLevelGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id)
    : TLGraphicsItem(delegate, nullptr)
{
    container_ = new TLComponentContainerItem(this);
    setFlag(ItemHasNoContents);
    setAcceptHoverEvents(true);
    objectType_ = delegate ? delegate->objectType(id) : TLObjProps::NoType;
    container_->addPrimaryComponent(id);
    const unsigned type = static_cast<unsigned>(objectType_);
    if (type >= 1 && type <= 127) {
        // One change of the flags rather than one per flag (each tells the item twice).
        // The grips are made when first needed (see resizeItem()), the guide lines when asked for:
        // most nodes of a large workspace are never seen up close nor touched.
        setFlags(flags() | ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    }
    // Bookmarks, loops, custom-transformer inputs and outputs, feature types and transformers may be
    // dragged onto a link or a port to connect them.
    takesDragTarget_ = type != 0 && (type & ~unsigned(TLObjProps::NetworkNodes)) == 0;
}

int TLTopLevelGraphicsItem::sizePolicy() const
{
    const TLObjProps* info = isNodeKind() ? objectInfo() : nullptr;
    return info ? info->property(TLObjProps::SizePolicyProperty).toInt() : 1;
}

bool TLTopLevelGraphicsItem::wantsResizeItem() const
{
    return !resizeItem_ && isNodeKind() && sizePolicy() != 1;
}

TLResizeItem* TLTopLevelGraphicsItem::resizeItem()
{
    if (!wantsResizeItem())
        return resizeItem_;
    resizeItem_ = new TLResizeItem(this, sizePolicy());
    if (!editable_)
        resizeItem_->hide();
    if (simplified_)
        resizeItem_->setFlag(ItemHasNoContents, true);
    resizeItem_->resize();
    return resizeItem_;
}

QVarLengthArray<TLGuideLine, 4> TLTopLevelGraphicsItem::guideLines() const
{
    QVarLengthArray<TLGuideLine, 4> lines;
    if (isNodeKind())
        for (const Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge})
            lines.append(TLGuideLine(edge, this));
    return lines;
}

TLDragTargetItem* TLTopLevelGraphicsItem::dragTarget()
{
    if (!dragTarget_ && takesDragTarget_)
        dragTarget_ = new TLDragTargetItem(this);
    return dragTarget_;
}

TLTopLevelGraphicsItem::~TLTopLevelGraphicsItem()
{
    clearSnapHighlights();
    if (auto* s = qobject_cast<TLGraphicsScene*>(scene()))
        s->removeTopLevel(this);
    canvasScene_ = nullptr;
    // The components unregister from the delegate as they go: delete them while this item is whole.
    delete container_;
    container_ = nullptr;
    partsChanged();
}

TLObjectID TLTopLevelGraphicsItem::id() const
{
    if (idKnown_)
        return id_;
    TLGraphicsItem* primary = primaryItem();
    if (!primary)
        return 0;
    id_ = primary->id();
    idKnown_ = true;
    return id_;
}

TLObjProps* TLTopLevelGraphicsItem::objectInfo() const
{
    TLGraphicsItem* primary = primaryItem();
    return primary ? primary->objectInfo() : nullptr;
}

TLGraphicsItem* TLTopLevelGraphicsItem::primaryItem() const
{
    return container_ ? container_->primaryItem() : nullptr;
}

QList<TLComponentGraphicsItem*> TLTopLevelGraphicsItem::componentItems() const
{
    return container_ ? container_->components() : QList<TLComponentGraphicsItem*>();
}

TLComponentGraphicsItem* TLTopLevelGraphicsItem::makeComponent(TLObjectID id)
{
    if (!manager_ && delegate())
        manager_ = TLTopLevelComponentManager::forObjectType(delegate()->objectType(id));
    return manager_ ? manager_->makeComponent(id, this) : nullptr;
}

bool TLTopLevelGraphicsItem::isNodeKind() const
{
    const unsigned type = static_cast<unsigned>(objectType_);
    return type >= 1 && type <= 127;
}

bool TLTopLevelGraphicsItem::isContainerKind() const
{
    return static_cast<unsigned>(objectType_) <= 3;
}

QPointF TLTopLevelGraphicsItem::topLeftInDocument() const
{
    TLGraphicsItem* primary = primaryItem();
    return primary ? primary->topLeftInDocument() : QPointF();
}

QRectF TLTopLevelGraphicsItem::textRect() const
{
    TLGraphicsItem* primary = primaryItem();
    return primary ? primary->textRect() : QRectF();
}

QRectF TLTopLevelGraphicsItem::bannerRect() const
{
    QRectF rect;
    for (TLComponentGraphicsItem* component : componentItems())
        if (component->isVisible() && qobject_cast<TLNodeComponentGraphicsItem*>(component))
            rect |= mapRectFromItem(component, component->bannerRect());
    return rect;
}

bool TLTopLevelGraphicsItem::rename(bool forwardToPrimary, bool flag, TLSuperDocOperation* op)
{
    TLGraphicsItem* primary = primaryItem();
    return primary ? primary->rename(forwardToPrimary, flag, op) : false;
}

bool TLTopLevelGraphicsItem::edit()
{
    TLGraphicsItem* primary = primaryItem();
    return primary ? primary->edit() : false;
}

QRectF TLTopLevelGraphicsItem::calculatedBoundingRect() const
{
    return container_ ? mapRectFromItem(container_, container_->partsRect()) : QRectF();
}

QPainterPath TLTopLevelGraphicsItem::shape() const
{
    return container_ ? mapFromItem(container_, container_->partsShape()) : QPainterPath();
}

bool TLTopLevelGraphicsItem::contains(const QPointF& point) const
{
    return container_ && container_->partsContain(mapToItem(container_, point));
}

bool TLTopLevelGraphicsItem::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const
{
    if (mode != Qt::IntersectsItemShape)
        return TLGraphicsItem::collidesWithPath(path, mode);
    return container_ && container_->partsCollideWithPath(mapToItem(container_, path));
}

namespace {

// A rectangle stays one where an item is only placed, not turned or scaled (asked without making
// the scene transform, which a run of the layout would make anew for every obstacle at every place
// tried).
bool placedOnly(const QGraphicsItem* item)
{
    return item->rotation() == 0 && item->scale() == 1 && item->transform().isIdentity();
}

} // namespace

bool TLTopLevelGraphicsItem::shapeMeetsSceneRect(const QRectF& rect, ShapeProbe& probe) const
{
    if (!probe.made) {
        probe = ShapeProbe();
        probe.made = true;
        probe.placed = container_ && !parentItem() && placedOnly(this) && placedOnly(container_);
        if (probe.placed) {
            probe.shift = -(pos() + container_->pos());
            probe.parts = container_->partsRect();
            probe.core = container_->layerCore(&probe.across, &probe.along);
        }
    }
    if (!probe.placed)
        return shapeMeetsSceneRect(rect);
    // partsMeetRect()'s own first answers, from the boxes kept.
    const QRectF local = rect.translated(probe.shift);
    if (local.isEmpty() || !probe.parts.intersects(local))
        return false;
    if (probe.core && (local.intersects(probe.across) || local.intersects(probe.along)))
        return true;
    return container_->partsMeetRect(local);
}

bool TLTopLevelGraphicsItem::shapeMeetsSceneRect(const QRectF& rect) const
{
    if (!container_)
        return false;
    if (parentItem() || !placedOnly(this) || !placedOnly(container_)) {
        QPainterPath area;
        area.addRect(rect);
        return collidesWithPath(mapFromScene(area), Qt::IntersectsItemShape);
    }
    return container_->partsMeetRect(rect.translated(-(pos() + container_->pos())));
}

void TLTopLevelGraphicsItem::setSimplified(bool on)
{
    on = on && !isEditing();
    if (on == simplified_ || !container_)
        return;
    simplified_ = on;
    setFlag(ItemHasNoContents, !on);
    container_->setOpacity(on ? 0.0 : 1.0);
    // Far out the grips draw nothing: the far-out painting need not visit them.
    if (resizeItem_)
        resizeItem_->setFlag(ItemHasNoContents, on);
    update();
}

void TLTopLevelGraphicsItem::retire()
{
    if (retired_)
        return;
    hideToolbar();
    // Set first: the deselection that hiding brings is then the item's own (see itemChange).
    retired_ = true;
    // Out of the scene's lists first: the hide then files no area of it anew.
    if (canvasScene_)
        canvasScene_->retireTopLevel(this);
    // Only this item hides: Qt asks, paints and hit-tests nothing below a hidden item, and its
    // container keeps its own flag (see TLComponentContainerItem::itemChange), so that Qt does not
    // walk every part below, there now and again when the item shows. What Qt's walk would take
    // from a part, the selection (of a link, of a port), the focus and the mouse, is taken here.
    const QList<TLComponentGraphicsItem*> components = componentItems();
    for (TLComponentGraphicsItem* component : components)
        if (component->isSelected())
            component->setSelected(false);
    if (QGraphicsScene* s = scene()) {
        if (QGraphicsItem* focus = s->focusItem(); focus && isAncestorOf(focus))
            focus->clearFocus();
        if (QGraphicsItem* grabber = s->mouseGrabberItem(); grabber && isAncestorOf(grabber))
            grabber->ungrabMouse();
    }
    {
        const QScopedValueRollback<bool> alone(hidingAlone_, true);
        setVisible(false);
    }
    if (TLGraphicsItemDelegate* d = delegate())
        for (TLComponentGraphicsItem* component : components)
            d->unmapGraphicsItem(component);
    // The ports a retired link joins (those left in the document among them) list it no more.
    if (!isNodeKind())
        for (TLComponentGraphicsItem* component : components)
            if (auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(component))
                link->leavePorts();
}

void TLTopLevelGraphicsItem::restore()
{
    if (!retired_)
        return;
    retired_ = false;
    const QList<TLComponentGraphicsItem*> components = componentItems();
    if (TLGraphicsItemDelegate* d = delegate())
        for (TLComponentGraphicsItem* component : components)
            d->mapGraphicsItem(component);
    if (!isNodeKind())
        for (TLComponentGraphicsItem* component : components)
            if (auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(component))
                link->rejoinPorts();
    if (canvasScene_)
        canvasScene_->restoreTopLevel(this);
}

void TLTopLevelGraphicsItem::makeComponentDetail()
{
    resizeItem();
    if (!container_)
        return;
    const QList<TLComponentGraphicsItem*> components = container_->components();
    for (TLComponentGraphicsItem* component : components)
        if (auto* node = qobject_cast<TLNodeComponentGraphicsItem*>(component))
            node->makeDetail();
}

double TLTopLevelGraphicsItem::componentDetailReach() const
{
    // Grips not made yet stand out of the container by the theme's edge size.
    double reach = wantsResizeItem() ? topLevelTheme(this)->resizeEdgeSize() : 0.0;
    if (container_)
        for (TLComponentGraphicsItem* component : container_->components())
            if (auto* node = qobject_cast<TLNodeComponentGraphicsItem*>(component))
                reach = std::max(reach, node->detailReach());
    return reach;
}

bool TLTopLevelGraphicsItem::lacksComponentDetail() const
{
    if (wantsResizeItem())
        return true;
    if (!container_)
        return false;
    const QList<TLComponentGraphicsItem*> components = container_->components();
    return std::any_of(components.cbegin(), components.cend(), [](TLComponentGraphicsItem* component) {
        const auto* node = qobject_cast<TLNodeComponentGraphicsItem*>(component);
        return node && node->lacksDetail();
    });
}

void TLTopLevelGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (simplified_)
        paintFarOut(painter, option, widget);
}

void TLTopLevelGraphicsItem::paintFarOut(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!container_)
        return;
    // Boxes this small need no smoothing, which lets the paint engine fill them as plain device
    // rectangles. What the parts may change besides the hints, transform and opacity is set back at
    // the end, each only when it differs (see the declaration).
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const QFont font = painter->font();
    if (painter->testRenderHint(QPainter::Antialiasing))
        painter->setRenderHint(QPainter::Antialiasing, false);
    const QTransform base = painter->transform();
    const double opacity = painter->opacity();
    for (const FarPart& part : farParts()) {
        // Set only when it differs: each new transform makes the paint engine set up its pen and
        // brush again before the next stroke or fill (a part at the item's own origin needs none).
        const QTransform toPart = farPartTransform(part, this, base);
        if (painter->transform() != toPart)
            painter->setTransform(toPart);
        part.component->paintSimplified(painter, option, widget);
        if (painter->opacity() != opacity)
            painter->setOpacity(opacity);
    }
    givePenBrushFontBack(painter, pen, brush, font);
}

bool TLTopLevelGraphicsItem::paintFarOutIntoFrame(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                                  QWidget* widget, const QTransform& toWorld,
                                                  const QTransform& worldToDevice, double opacity)
{
    if (!container_)
        return false;
    // The painter is set up, as paintFarOut() has it, only for the first part that needs it.
    std::optional<std::tuple<QPen, QBrush, QFont>> given;
    for (const FarPart& part : farParts()) {
        const QTransform toPart = farPartTransform(part, this, toWorld);
        // As the painter works out its device transform: the world transform, then the rest.
        if (part.component->paintSimplifiedIntoFrame(toPart, toPart * worldToDevice, opacity))
            continue;
        if (!given) {
            given.emplace(painter->pen(), painter->brush(), painter->font());
            if (painter->testRenderHint(QPainter::Antialiasing))
                painter->setRenderHint(QPainter::Antialiasing, false);
        }
        if (painter->transform() != toPart)
            painter->setTransform(toPart);
        if (painter->opacity() != opacity)
            painter->setOpacity(opacity);
        part.component->paintSimplified(painter, option, widget);
    }
    if (!given)
        return false;
    const auto& [pen, brush, font] = *given;
    givePenBrushFontBack(painter, pen, brush, font);
    return true;
}

const QList<TLTopLevelGraphicsItem::FarPart>& TLTopLevelGraphicsItem::farParts() const
{
    // Kept between frames: asking every component of thousands of objects whether it draws far out,
    // whether it shows and where it lies cost more than drawing them.
    const QList<TLComponentGraphicsItem*> components = container_->components();
    if (!farParts_)
        farParts_ = std::make_unique<FarPartList>();
    if (farParts_->valid && components.constData() == farParts_->from.constData()
        && components.size() == farParts_->from.size())
        return farParts_->parts;
    // Listed to the size needed (a list grown part by part keeps room to spare in every object).
    QList<FarPart> parts;
    parts.reserve(components.size());
    for (TLComponentGraphicsItem* component : components)
        if (component->paintsSimplified() && component->isVisible()) {
            const QTransform toItem = component->itemTransform(this);
            const bool translatedOnly = toItem.type() <= QTransform::TxTranslate;
            parts.append({component, translatedOnly ? QPointF(toItem.dx(), toItem.dy()) : QPointF(), translatedOnly});
        }
    farParts_->parts = std::move(parts);
    farParts_->from = components;
    farParts_->valid = true;
    return farParts_->parts;
}

void TLTopLevelGraphicsItem::resize()
{
    if (manager_)
        manager_->repositionComponents(this);
    TLGraphicsItem::resize();
    if (container_)
        container_->resize();
    if (resizeItem_)
        resizeItem_->resize();
    laidOut_ = true;
    mayHaveMoved();
}

void TLTopLevelGraphicsItem::mayHaveMoved()
{
    if (canvasScene_)
        canvasScene_->topLevelMayHaveMoved(this);
}

void TLTopLevelGraphicsItem::prepareForRefresh(TLObjProps::Modifications bits)
{
    forgetOwnZValue();
    if (TLGraphicsItem* primary = primaryItem())
        primary->prepareForRefresh(bits);
    TLGraphicsItem::prepareForRefresh(bits);
    container_->prepareForRefresh(bits);
    const TLObjProps* info = objectInfo();
    if ((bits & TLObjProps::SizeModified) && resizeItem_ && info) {
        const int policy = info->property(TLObjProps::SizePolicyProperty).toInt();
        if (policy != resizeItem_->sizePolicy())
            resizeItem_->setSizePolicy(policy);
    }
    if (bits & TLObjProps::ZOrderModified)
        applyZRule(isSelected());
    if ((bits & TLObjProps::PositionModified) && isNodeKind()) {
        QScopedValueRollback<bool> placing(topLevelPlacing, true);
        setPos(topLeftInDocument());
    }
    if ((bits & TLObjProps::ComponentsModified) && info) {
        setVisible(info->isVisible());
        if (delegate())
            container_->setComponents(delegate()->objectComponents(id()));
        info = objectInfo();
    }
    if ((bits & (TLObjProps::SizeModified | TLObjProps::ComponentsModified)) && info && info->isVisible()) {
        // Sizing the primary component lays this item out already (see TLNodeComponentGraphicsItem::resize):
        // again only when it did not, or a component's size changed after it did.
        laidOut_ = false;
        container_->setSize(info->size());
        if (!laidOut_)
            resize();
    }
    if ((bits & TLObjProps::ComponentsModified) && scene())
        growSceneRect();
    if ((bits & TLObjProps::ToolbarModified) && scene() && info) {
        if (info->property(TLObjProps::ToolbarActiveProperty).toBool()) {
            const QList<QGraphicsItem*> selected = scene()->selectedItems();
            if (isSelected() && selected.size() == 1)
                updateToolbar();
        } else {
            hideToolbar();
        }
    }
    if (!isNodeKind())
        updateLinkStems();
    if (auto* s = qobject_cast<TLGraphicsScene*>(scene()))
        s->detailMayBeNeeded(this, (bits & TLObjProps::ComponentsModified)
                                         || ((bits & TLObjProps::SizeModified) && wantsResizeItem()));
    mayHaveMoved();
}

void TLTopLevelGraphicsItem::showRestored()
{
    const TLObjProps* info = objectInfo();
    setVisible(!info || info->isVisible());
    applyZRule(isSelected());
    if (scene())
        growSceneRect();
    if (!isNodeKind())
        for (TLComponentGraphicsItem* component : componentItems())
            if (auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(component))
                link->followPortsRestored();
    mayHaveMoved();
}

void TLTopLevelGraphicsItem::applyZRule(bool raised)
{
    if (!zOrderFree_)
        return;
    setZValue(isContainerKind() || !raised ? ownZValue() : kForegroundZ);
    updateLinkStems();
}

double TLTopLevelGraphicsItem::ownZValue() const
{
    if (ownZKnown_)
        return ownZ_;
    const TLObjProps* info = objectInfo();
    if (!info)
        return 0.0;
    ownZ_ = info->zValue();
    ownZKnown_ = true;
    return ownZ_;
}

void TLTopLevelGraphicsItem::updateLinkStems()
{
    // Link stems follow the link's z value: the link item repaints its ends when it is re-measured.
    if (auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(primaryItem()))
        link->update();
}

void TLTopLevelGraphicsItem::moveToForeground(bool on, bool repaintStems)
{
    if (!zOrderFree_)
        return;
    const double z = on ? kForegroundZ : ownZValue();
    // Where it stands already there is nothing to re-sort or repaint: a selection change of thousands
    // settles most raised objects where their own selection put them.
    if (z == zValue())
        return;
    setZValue(z);
    if (repaintStems)
        updateLinkStems();
}

void TLTopLevelGraphicsItem::repaintArea(const QPointF& moving)
{
    QGraphicsScene* s = scene();
    if (!s || !isVisible())
        return;
    QRectF area = TLTopLevelItemGrid::coveredArea(this) | (container_ ? container_->sceneBoundingRect() : QRectF());
    // The grips stand outside the container.
    if (resizeItem_ && resizeItem_->isVisible())
        area |= resizeItem_->sceneBoundingRect();
    s->update(moving.isNull() ? area : area | area.translated(moving));
}

void TLTopLevelGraphicsItem::growSceneRect()
{
    QGraphicsScene* s = scene();
    if (!s)
        return;
    const QRectF wanted = sceneBoundingRect().marginsAdded(TLCanvas::minimumItemsInSceneMargin());
    if (!s->sceneRect().contains(wanted))
        s->setSceneRect(s->sceneRect() | wanted);
}

namespace {

// Whether an item shows its window's activation: a widget (its palette, its frame) or a text being
// edited (its cursor). The other parts of an object draw the same either way.
bool showsActivation(const QGraphicsItem* item)
{
    if (item->isWidget())
        return true;
    return item->type() == QGraphicsTextItem::Type
        && static_cast<const QGraphicsTextItem*>(item)->textInteractionFlags() != Qt::NoTextInteraction;
}

// Hands an activation event to the parts below `item` that show it, as Qt's own handing on would
// (visible parts that are not panels, each with what lies below it); the others are passed over
// without an event each.
void sendActivationBelow(QGraphicsScene* scene, const QGraphicsItem* item, QEvent* event)
{
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children) {
        if (!child->isVisible() || child->isPanel())
            continue;
        if (showsActivation(child))
            scene->sendEvent(child, event);
        else
            sendActivationBelow(scene, child, event);
    }
}

} // namespace

bool TLTopLevelGraphicsItem::sceneEvent(QEvent* event)
{
    // The scene tells every top-level item when its window is activated or deactivated, and Qt hands
    // the event on to every part below, tens of thousands of them on a large canvas, at each window
    // switch. Only the parts that look different get it.
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) && scene() && isVisible()) {
        sendActivationBelow(scene(), this, event);
        return true;
    }
    return TLGraphicsItem::sceneEvent(event);
}

QVariant TLTopLevelGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Nothing follows a z change (clearing a large selection sends thousands back, each told twice).
    if (change == ItemZValueChange || change == ItemZValueHasChanged)
        return value;
    switch (change) {
    case ItemVisibleChange:
        // Far out Qt paints nothing again where the object stood when it hides (its parts are
        // transparent there, and the item's own drawing is not what Qt repaints on a hide).
        // (Whoever retires items repaints the views whole.)
        if (simplified_ && !retired_ && scene() && isVisible() && !value.toBool())
            scene()->update(TLTopLevelItemGrid::coveredArea(this));
        break;
    case ItemPositionChange:
        // Qt repaints what the parts last painted only within the container's new area: the area the
        // object leaves is repainted here, with the one it takes as one rectangle (the view paints one
        // rectangle at much less cost than two apart).
        repaintArea(value.toPointF() - pos());
        break;
    case ItemSceneChange:
        if (auto* s = qobject_cast<TLGraphicsScene*>(scene()))
            s->removeTopLevel(this);
        // The same for the area a deleted or hidden-away object leaves.
        repaintArea();
        canvasScene_ = nullptr;
        break;
    case ItemSceneHasChanged:
        if (scene())
            insertionIndex_ = numTopLevelItemsInserted_++;
        canvasScene_ = qobject_cast<TLGraphicsScene*>(scene());
        if (canvasScene_)
            canvasScene_->addTopLevel(this);
        if (scene()) {
            growSceneRect();
            updateLinkStems();
        }
        break;
    case ItemChildAddedChange:
    case ItemChildRemovedChange:
    case ItemTransformHasChanged:
        mayHaveMoved();
        break;
    case ItemSelectedHasChanged: {
        const bool selected = selectionReported(value);
        if (retired_) {
            // Leaving with its object, as a deleted item leaves the selection: nothing around it is
            // told (its links go with it), only its own highlight goes.
            showSelection(false);
            for (TLComponentGraphicsItem* component : componentItems())
                component->selectedChanged(false);
            break;
        }
        mayHaveMoved(); // its selection highlight shows or hides
        if (static_cast<unsigned>(objectType_) >= 4)
            applyZRule(selected);
        showSelection(selected);
        const QList<TLComponentGraphicsItem*> components = componentItems();
        if (!selected)
            for (TLComponentGraphicsItem* component : components)
                if (component->isEditing())
                    component->endEdit();
        for (TLComponentGraphicsItem* component : components)
            component->selectedChanged(selected);
        if (TLGraphicsItemDelegate* d = delegate()) {
            d->updateConnectedLinks(this);
            d->moveConnectedObjectsToForeground(this, selected);
            if (!d->isDragging())
                onSelectionDone();
        }
        break;
    }
    case ItemPositionHasChanged:
        mayHaveMoved();
        if (TLGraphicsItemDelegate* d = delegate()) {
            if (!topLevelPlacing && primaryItem())
                d->changeItem(primaryItem(), TLObjProps::PositionModified, d->mapToDoc(pos()));
            if (scene())
                growSceneRect();
            if (TLGraphicsToolbarProxy* toolbar = d->getToolbar(this))
                toolbar->updatePos();
        }
        // One notice per component: the links on its ports follow, each once per end.
        for (TLComponentGraphicsItem* component : componentItems())
            component->ownerMoved();
        if (TLGraphicsItemDelegate* d = delegate())
            d->updateConnectedLinks(this);
        Q_EMIT positionChanged();
        if (auto* s = qobject_cast<TLGraphicsScene*>(scene()))
            s->detailMayBeNeeded(this, false);
        break;
    case ItemVisibleHasChanged:
        mayHaveMoved();
        if (auto* s = qobject_cast<TLGraphicsScene*>(scene()))
            s->detailMayBeNeeded(this, false);
        break;
    default: break;
    }
    return TLGraphicsItem::itemChange(change, value);
}

void TLTopLevelGraphicsItem::onSelectionDone()
{
    TLGraphicsItemDelegate* d = delegate();
    if (!d)
        return;
    const bool selected = isSelected();
    if (d->isChangingSelection()) {
        // Many items at once: the delegate places the toolbars once, when the change ends.
        d->objectSelectionChanged(this, selected);
        return;
    }
    const QList<QGraphicsItem*> items = scene() ? scene()->selectedItems() : QList<QGraphicsItem*>();
    if (items.size() == 1 && items.first()->type() == Type) {
        auto* only = static_cast<TLTopLevelGraphicsItem*>(items.first());
        if (only != this)
            d->objectSelectionChanged(only, selected);
        if (TLGraphicsToolbarProxy* toolbar = only->delegate()->createToolbar(only))
            toolbar->setVisible(toolbar->isValid());
    } else {
        for (QGraphicsItem* item : items)
            if (item->type() == Type)
                d->destroyToolbar(static_cast<TLTopLevelGraphicsItem*>(item));
    }
    if (!selected)
        d->destroyToolbar(this);
    d->objectSelectionChanged(this, selected);
}

void TLTopLevelGraphicsItem::setEditable(bool editable)
{
    editable_ = editable;
    if (!editable && resizeItem_)
        resizeItem_->hide();
    if (isNodeKind())
        setFlag(ItemIsMovable, editable);
}

bool TLTopLevelGraphicsItem::isEditing() const
{
    const QList<TLComponentGraphicsItem*> components = componentItems();
    return std::any_of(components.cbegin(), components.cend(), [](const TLComponentGraphicsItem* component) {
        return qobject_cast<const TLNodeComponentGraphicsItem*>(component) && component->isEditing();
    });
}

void TLTopLevelGraphicsItem::endEdit()
{
    for (TLComponentGraphicsItem* component : componentItems())
        if (qobject_cast<TLNodeComponentGraphicsItem*>(component) && component->isEditing())
            component->endEdit();
}


// --- highlights ----------------------------------------------------------------------------------

void TLTopLevelGraphicsItem::pushHighlight(TLObjProps::HighlightType type)
{
    highlights_.push(type);
    updateHighlight();
}

void TLTopLevelGraphicsItem::popHighlight()
{
    if (highlights_.pop())
        updateHighlight();
}

void TLTopLevelGraphicsItem::setDiffHighlight(TLObjProps::HighlightType type)
{
    highlights_.setDiff(type);
    updateHighlight();
}

void TLTopLevelGraphicsItem::clearDiffHighlight()
{
    if (highlights_.clearDiff())
        updateHighlight();
}

void TLTopLevelGraphicsItem::showSelection(bool show)
{
    highlights_.show(show, TLObjProps::NormalSelect);
    updateHighlight();
}

std::optional<TLObjProps::HighlightType> TLTopLevelGraphicsItem::currentHighlight() const
{
    return highlights_.top();
}

QString TLTopLevelGraphicsItem::highlightType() const
{
    return highlights_.topName();
}

QGraphicsItem* TLTopLevelGraphicsItem::highlightItem()
{
    TLGUITheme* theme = topLevelTheme(this);
    if (!theme->useSelectionHighlight()) {
        const TLObjProps* info = objectInfo();
        if (info
            && theme->themeHasImage(info->image(), QZYVThemeSettings::FileTypes(QZYVThemeSettings::Png),
                                    TLObjProps::ImageFlags(TLObjProps::Selected))) {
            if (selectionBand_)
                selectionBand_->setShown(false);
            else if (selectionItem_)
                selectionItem_->hide();
            return nullptr;
        }
    }
    if (!selectionItem_ && manager_) {
        selectionItem_ = manager_->makeSelectionItem(this);
        selectionBand_ = dynamic_cast<TLHighlightItem*>(selectionItem_);
    }
    return selectionItem_;
}

void TLTopLevelGraphicsItem::updateHighlight()
{
    mayHaveMoved(); // the highlight around it may show, hide or change
    QGraphicsItem* item = highlightItem();
    if (!item)
        return;
    if (highlights_.isEmpty()) {
        if (selectionBand_)
            selectionBand_->setShown(false);
        else
            item->hide();
        return;
    }
    TLGUITheme* theme = topLevelTheme(this);
    QColor colour;
    std::optional<QColor> second;
    const QList<TLObjProps::HighlightType>& stack = highlights_.entries();
    if (stack.size() == 2 && TLHighlightStack::isDiffHighlight(stack.first())) {
        colour = theme->outlinedSelectionColour();
        second = theme->outlineColour(stack.first());
    } else {
        const TLObjProps::HighlightType top = stack.last();
        colour = theme->selectionColour(top);
        if (TLHighlightStack::isDiffHighlight(top) && highlights_.size() != 2)
            second = theme->outlineColour(top);
    }
    if (selectionBand_) {
        selectionBand_->setHighlightColour(colour, second);
        selectionBand_->setShown(true);
    } else {
        item->show();
    }
}

// --- toolbar -------------------------------------------------------------------------------------

void TLTopLevelGraphicsItem::showToolbar()
{
    TLGraphicsToolbarProxy* toolbar = delegate() ? delegate()->createToolbar(this) : nullptr;
    if (toolbar)
        toolbar->setVisible(toolbar->isValid());
}

void TLTopLevelGraphicsItem::updateToolbar()
{
    if (TLGraphicsToolbarProxy* toolbar = delegate() ? delegate()->getToolbar(this) : nullptr)
        toolbar->updateActionState();
}

void TLTopLevelGraphicsItem::hideToolbar()
{
    if (delegate())
        delegate()->destroyToolbar(this);
}

// --- mouse and hover -----------------------------------------------------------------------------

void TLTopLevelGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The inside of an expanded bookmark or loop lets the press through to what lies behind it.
    if (auto* frame = qobject_cast<TLContainerGraphicsItem*>(primaryItem()); frame && !frame->isCollapsed()
        && frame->innerShape(false).contains(frame->mapFromScene(event->scenePos()))) {
        event->ignore();
        return;
    }
    TLGraphicsItem::mousePressEvent(event);
    pressPos_ = pos();
    if (event->button() == Qt::LeftButton) {
        dragSnapSettings_.reset();
        dragSnapSettings_ = std::make_unique<SnapSettings>(snapSettings());
    }
    if (auto* annotation = qobject_cast<TLCommentGraphicsItem*>(primaryItem());
        annotation && event->button() == Qt::LeftButton)
        annotation->dragStarted();
}


void TLTopLevelGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        TLGraphicsItem::mouseDoubleClickEvent(event);
        return;
    }
    QScopedValueRollback<bool> guard(doubleClickGuard_, true);
    for (TLComponentGraphicsItem* component : componentItems()) {
        if (!component->boundingRect().contains(component->mapFromScene(event->scenePos())))
            continue;
        // A read-only comparison canvas shows how the object differs instead of editing it.
        auto* diff = delegate() ? qobject_cast<TLDiffCanvas*>(delegate()->canvas()) : nullptr;
        if (diff && !component->isEditable()) {
            diff->showPropertyView(component->id());
            event->accept();
        } else if (component->edit()) {
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    if (container_ && container_->decoration()) {
        const QGraphicsItem* bar = container_->decoration();
        if (bar->boundingRect().contains(bar->mapFromScene(event->scenePos())) && edit())
            event->accept();
    }
}

void TLTopLevelGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    hovering_ = true;
    if ((flags() & ItemIsSelectable) && !isContainerKind() && zOrderFree_) {
        setZValue(kForegroundZ);
        updateLinkStems();
    }
    if (resizeItem_)
        resizeItem_->update();
    TLGraphicsItem::hoverEnterEvent(event);
}

void TLTopLevelGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    hovering_ = false;
    if ((flags() & ItemIsSelectable) && !isContainerKind() && zOrderFree_) {
        setZValue(isSelected() ? kForegroundZ : ownZValue());
        updateLinkStems();
    }
    if (resizeItem_)
        resizeItem_->update();
    TLGraphicsItem::hoverLeaveEvent(event);
}

#include "moc_tltoplevelgraphicsitem.cpp"
