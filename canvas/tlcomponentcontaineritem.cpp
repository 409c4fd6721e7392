#include "canvas/tlcomponentcontaineritem.h"

#include "canvas/tlbannercomponentitem.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tldecorationbaritem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "widgets/tlsettingsmgr.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace {

TLGUITheme* containerTheme(const TLTopLevelGraphicsItem* owner)
{
    TLGraphicsItemDelegate* delegate = owner ? owner->delegate() : nullptr;
    TLGUITheme* theme = delegate ? delegate->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

// The largest scale at which a scene is shown (1 when no view shows it).
double layerViewScale(const QGraphicsScene* scene)
{
    double scale = 0;
    if (scene)
        for (const QGraphicsView* view : scene->views())
            scale = std::max(scale, std::abs(view->transform().m11()));
    return scale > 0 ? scale : 1.0;
}

// Whether a type is non-zero with no bit outside mask.
bool containerTypeWithin(unsigned type, unsigned mask)
{
    return type != 0 && (type & ~mask) == 0;
}

// The union of two outlines. Outlines that do not overlap are simply put side by side: the same
// area without the path clipper, which the scene would otherwise run for every object in each
// look-up of the items in a rectangle.
QPainterPath containerUniteShapes(const QPainterPath& a, const QPainterPath& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    if (a.controlPointRect().intersects(b.controlPointRect()))
        return a | b;
    QPainterPath both = a;
    both.setFillRule(Qt::WindingFill);
    both.addPath(b);
    return both;
}

// The union of an outline and a box. A box holding the whole outline is the union itself: a selected
// link's band box holds the link, and uniting a long link's outline costs a path clip of every curve.
QPainterPath containerUniteBox(const QPainterPath& path, const QRectF& box)
{
    QPainterPath boxPath;
    boxPath.addRect(box);
    if (path.isEmpty() || box.contains(path.boundingRect()))
        return boxPath;
    return containerUniteShapes(path, boxPath);
}

} // namespace

// --- layers --------------------------------------------------------------------------------------

GraphicsItemContainer::GraphicsItemContainer(QGraphicsItem* parent, TLTopLevelGraphicsItem* owner)
    : QGraphicsItem(parent),
      owner_(owner)
{
    // Behind the container's border and below the free parts, node bodies among them (which also
    // stack behind the container).
    setFlags(flags() | ItemHasNoContents | ItemClipsChildrenToShape | ItemStacksBehindParent);
    setZValue(std::numeric_limits<qreal>::lowest());
}

void GraphicsItemContainer::setSquareClip(bool square)
{
    if (square == squareClip_)
        return;
    prepareGeometryChange();
    squareClip_ = square;
}

void GraphicsItemContainer::setCornerRadius(double radius)
{
    prepareGeometryChange();
    radius_ = radius;
}

QRectF GraphicsItemContainer::boundingRect() const
{
    if (boundsValid_)
        return bounds_;
    QRectF rect;
    // A child without bounds yet may have them at its next asking, unannounced: nothing is kept then.
    bool steady = true;
    for (const QGraphicsItem* child : childItems())
        if (child->isVisible()) {
            const QRectF bounds = child->boundingRect();
            steady = steady && !bounds.isEmpty();
            rect |= mapRectFromItem(child, bounds);
        }
    const TLComponentContainerItem* container = owner_ ? owner_->container() : nullptr;
    if (const double grow = container ? container->borderAnswers().missingGrowth : 0.0; grow > 0)
        rect.adjust(-grow, -grow, grow, grow);
    bounds_ = rect;
    boundsValid_ = steady;
    return rect;
}

QVariant GraphicsItemContainer::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) {
        if (auto* container = TLComponentContainerItem::fromItem(parentItem()))
            container->forgetBounds();
        else
            forgetBounds();
    }
    return QGraphicsItem::itemChange(change, value);
}

QPainterPath GraphicsItemContainer::shape() const
{
    // The scene clips to this shape at every frame; a rounded clip costs many times a square one,
    // and where the corners shrink below two device pixels both give the same picture.
    const QRectF bounds = boundingRect();
    if (bounds.isEmpty())
        return {};
    const double radius = squareClip_ || radius_ * layerViewScale(scene()) < 2 ? 0.0 : radius_;
    if (shape_.isEmpty() || bounds != shapeBounds_ || radius != shapeRadius_) {
        QPainterPath path;
        if (radius > 0)
            path.addRoundedRect(bounds, radius, radius);
        else
            path.addRect(bounds);
        shape_ = path;
        shapeBounds_ = bounds;
        shapeRadius_ = radius;
    }
    return shape_;
}

// --- container -----------------------------------------------------------------------------------

TLComponentContainerItem::TLComponentContainerItem(TLTopLevelGraphicsItem* owner)
    : QGraphicsItem(owner),
      owner_(owner)
{
    // Its components draw within its shape: the scene skips the parts of an object out of view, and
    // finds none of them where the object is not.
    setFlag(ItemContainsChildrenInShape);
}

GraphicsItemContainer* TLComponentContainerItem::ensureClippingLayer()
{
    if (!clipLayer_) {
        clipLayer_ = new GraphicsItemContainer(this, owner_);
        clipLayer_->setCornerRadius(containerTheme(owner_)->borderRadius(primaryType()));
        forgetBounds();
    }
    return clipLayer_;
}

void TLComponentContainerItem::dropEmptyClippingLayer()
{
    if (!clipLayer_ || !clipLayer_->childItems().isEmpty())
        return;
    prepareGeometryChange();
    // Forgotten before it goes: its removal tells this container, which must not reach it then.
    GraphicsItemContainer* layer = clipLayer_;
    clipLayer_ = nullptr;
    delete layer;
    forgetBounds();
}

const TLComponentContainerItem::BorderAnswers& TLComponentContainerItem::borderAnswers() const
{
    const TLGUITheme* theme = containerTheme(owner_);
    // Answers read before the theme last changed are read again.
    if (border_ && border_->themeGeneration == theme->generation())
        return *border_;
    BorderAnswers answers;
    answers.themeGeneration = theme->generation();
    const TLObjProps* info = primaryInfo();
    if (info) {
        answers.width = theme->borderWidth(*info);
        answers.colour = theme->borderColour(*info);
        answers.radius = theme->borderRadius(info->objectType());
        answers.missing = info->isMissing();
        if (answers.missing) {
            const double buffer = theme->penWidthBufferMissing(*info);
            answers.missingGrowth = answers.width * buffer * 0.5;
            answers.missingWidth = int(answers.width * buffer);
            answers.missingColour = theme->borderMissingColour(info->objectType());
            answers.missingDashes = {theme->penPatternDashWidthMissing(*info),
                                     theme->penPatternSpaceWidthMissing(*info)};
        }
    }
    border_ = answers;
    return *border_;
}

TLComponentContainerItem::~TLComponentContainerItem()
{
    // Components unregister from the delegate as they go; delete them while the owner is whole.
    qDeleteAll(components_);
    components_.clear();
}

TLObjProps* TLComponentContainerItem::primaryInfo() const
{
    TLComponentGraphicsItem* primary = primaryItem();
    return primary ? primary->objectInfo() : nullptr;
}

TLObjProps::ObjectType TLComponentContainerItem::primaryType() const
{
    const TLObjProps* info = primaryInfo();
    return info ? info->objectType() : TLObjProps::NoType;
}

void TLComponentContainerItem::addPrimaryComponent(TLObjectID id)
{
    TLComponentGraphicsItem* component = makeComponent(id);
    if (!component)
        return;
    components_.append(component);
    if (owner_)
        owner_->partsChanged();
    border_.reset();
    forgetBounds();
    const TLObjProps* info = component->objectInfo();
    if (info && !info->property(TLObjProps::DecorationImageProperty).toString().isEmpty())
        decoration_ = new TLDecorationBarItem(this, ensureClippingLayer());
    if (clipLayer_)
        clipLayer_->setCornerRadius(containerTheme(owner_)->borderRadius(primaryType()));
}

TLComponentGraphicsItem* TLComponentContainerItem::makeComponent(TLObjectID id)
{
    TLComponentGraphicsItem* component = owner_ ? owner_->makeComponent(id) : nullptr;
    if (!component)
        return nullptr;
    // A component of an owner whose container this is was made in its place already (its
    // constructor asks parentFor, whose answer follows only the object types): only another one
    // is placed here.
    if (owner_->container() != this || !component->parentItem())
        component->setParentItem(parentFor(id));
    return component;
}

QGraphicsItem* TLComponentContainerItem::parentFor(TLObjectID id)
{
    TLGraphicsItemDelegate* delegate = owner_ ? owner_->delegate() : nullptr;
    const unsigned ownerType = delegate ? static_cast<unsigned>(delegate->objectType(owner_->id())) : 0;
    const unsigned type = delegate ? static_cast<unsigned>(delegate->objectType(id)) : 0;
    // For a new top-level item the owner has no primary yet: the primary's own type decides.
    const unsigned containerType = ownerType ? ownerType : type;
    const unsigned mask = (containerType >= 1 && containerType <= 3) ? 0xf070u : 0xcf070u;
    return (type & mask) ? static_cast<QGraphicsItem*>(ensureClippingLayer()) : this;
}

void TLComponentContainerItem::setComponents(const QList<TLObjectID>& ids)
{
    QHash<TLObjectID, TLComponentGraphicsItem*> pool;
    QList<TLComponentGraphicsItem*> result;
    int cursor = 0;
    for (TLObjectID id : ids) {
        bool found = false;
        while (cursor < components_.size()) {
            TLComponentGraphicsItem* component = components_.at(cursor++);
            if (component->id() == id) {
                result.append(component);
                found = true;
                break;
            }
            pool.insert(component->id(), component);
        }
        if (found)
            continue;
        TLComponentGraphicsItem* component = pool.take(id);
        if (!component) {
            component = makeComponent(id);
            if (!component)
                continue;
            component->prepareForRefresh(TLObjProps::Modifications(0x143f));
        }
        result.append(component);
    }
    QList<TLComponentGraphicsItem*> doomed = components_.mid(cursor);
    doomed += pool.values();
    components_ = result;
    if (owner_)
        owner_->partsChanged();
    qDeleteAll(doomed);
    if (!doomed.isEmpty())
        dropEmptyClippingLayer();
}

void TLComponentContainerItem::setSize(const QSizeF& requested)
{
    TLComponentGraphicsItem* primary = primaryItem();
    if (!primary || !qobject_cast<TLNodeComponentGraphicsItem*>(primary))
        return;
    QSizeF size = requested;
    const bool reset = size.width() < 0 && size.height() < 0;
    if (reset)
        size = minimumSize();
    if (decoration_)
        size.setWidth(size.width() - containerTheme(owner_)->decorationBarWidth(primaryType()));
    primary->setSize(size);
    setComponentSizes(reset);
}

QSizeF TLComponentContainerItem::minimumSize() const
{
    TLComponentGraphicsItem* primary = primaryItem();
    if (!primary)
        return QSizeF(-1, -1);
    QSizeF size = primary->minimumSize();
    const TLObjProps* info = primary->objectInfo();
    const TLGUITheme* theme = containerTheme(owner_);
    double widen = info ? 2 * theme->borderWidth(*info) : 0.0;
    if (decoration_)
        widen += theme->decorationBarWidth(primaryType());
    return QSizeF(size.width() + widen, size.height());
}

void TLComponentContainerItem::setComponentSizes(bool reset)
{
    const TLObjProps* primary = primaryInfo();
    const double border = primary ? 2 * containerTheme(owner_)->borderWidth(*primary) : 0.0;
    for (TLComponentGraphicsItem* component : std::as_const(components_)) {
        if (!qobject_cast<TLNodeComponentGraphicsItem*>(component))
            continue;
        const TLObjProps* info = component->objectInfo();
        if (!info)
            continue;
        const int policy = info->property(TLObjProps::SizePolicyProperty).toInt();
        const QSizeF stored = info->size();
        const unsigned type = info->objectType();
        if (policy == TLObjProps::PreferredSize
            || (containerTypeWithin(type, 0xcfc00) && (stored.width() <= 0 || stored.height() <= 0))) {
            component->setSize(component->preferredBannerRect(true, false).size());
        } else if (reset) {
            if (!TLSettingsMgr::defaultNodeSizeToTextSize() && !containerTypeWithin(type, 0xb))
                continue;
            const QSizeF preferred = component->preferredBannerRect(false, false).size();
            component->setSize(QSizeF(preferred.width() + border, preferred.height()));
        }
    }
}

QRectF TLComponentContainerItem::preferredPrimaryBannerRect(bool minimumSize, bool option) const
{
    TLComponentGraphicsItem* primary = primaryItem();
    if (!primary || !qobject_cast<TLNodeComponentGraphicsItem*>(primary))
        return QRectF();
    QRectF rect = primary->preferredBannerRect(minimumSize, option);
    const TLObjProps* info = primary->objectInfo();
    double widen = info ? 2 * containerTheme(owner_)->borderWidth(*info) : 0.0;
    widen += decorationWidth();
    rect.setWidth(rect.width() + widen);
    return rect;
}

double TLComponentContainerItem::baseWidth() const
{
    TLComponentGraphicsItem* primary = primaryItem();
    return (primary ? primary->bannerRect().width() : 0.0) + decorationWidth();
}

QSizeF TLComponentContainerItem::size() const
{
    TLComponentGraphicsItem* primary = primaryItem();
    return QSizeF(baseWidth(), primary ? primary->bannerRect().height() : 0.0);
}

double TLComponentContainerItem::decorationWidth() const
{
    return decoration_ ? containerTheme(owner_)->decorationBarWidth(primaryType()) : 0.0;
}

void TLComponentContainerItem::updateClip()
{
    if (!clipLayer_)
        return;
    const auto* banner = qobject_cast<const TLBannerComponentItem*>(primaryItem());
    const QList<QGraphicsItem*> clipped = clipLayer_->childItems();
    clipLayer_->setSquareClip(banner && banner->drawsShape() && clipped.size() == 1 && clipped.first() == banner);
}

void TLComponentContainerItem::resize()
{
    prepareGeometryChange();
    updateClip();
    TLComponentGraphicsItem* primary = primaryItem();
    if (!decoration_ || !primary)
        return;
    decoration_->resize();
    const QRectF body = decoration_->parentItem()->mapRectFromItem(primary, primary->boundingRect());
    const TLObjProps* info = primaryInfo();
    const bool onLeft = info && info->property(TLObjProps::DecorationOnLeftProperty).toBool();
    decoration_->setPos(onLeft ? body.topLeft() : body.topRight());
}

void TLComponentContainerItem::prepareForRefresh(TLObjProps::Modifications bits)
{
    border_.reset();
    forgetBounds();
    if (bits & TLObjProps::DecorationModified) {
        const TLObjProps* info = primaryInfo();
        const bool wanted = info && !info->property(TLObjProps::DecorationImageProperty).toString().isEmpty();
        if (!wanted) {
            delete decoration_;
            decoration_ = nullptr;
            dropEmptyClippingLayer();
            return;
        }
        if (!decoration_)
            decoration_ = new TLDecorationBarItem(this, ensureClippingLayer());
    }
    if (decoration_)
        decoration_->prepareForRefresh(bits);
}

QRectF TLComponentContainerItem::componentsRect() const
{
    QRectF rect;
    for (const TLComponentGraphicsItem* component : components_)
        if (component->isVisible())
            rect |= mapRectFromItem(component, component->boundingRect());
    return rect;
}

bool TLComponentContainerItem::isComponentHovered() const
{
    return std::any_of(components_.cbegin(), components_.cend(),
                       [](const TLComponentGraphicsItem* component) { return component->isHovering(); });
}

QPainterPath TLComponentContainerItem::outlineShape() const
{
    QPainterPath path;
    const TLObjProps* info = primaryInfo();
    TLComponentGraphicsItem* primary = primaryItem();
    if (info && primary && info->property(TLObjProps::JunctionProperty).toBool()) {
        path.addEllipse(mapRectFromItem(primary, primary->boundingRect()));
        return path;
    }
    const BorderAnswers& border = borderAnswers();
    const double half = info ? border.width / 2 : 0.0;
    const QRectF rect = partsRect().adjusted(half, half, -half, -half);
    if (!drawn_)
        drawn_ = std::make_unique<DrawnBorder>();
    if (rect == drawn_->outlineRect && !drawn_->outline.isEmpty())
        return drawn_->outline;
    path.addRoundedRect(rect, border.radius, border.radius);
    drawn_->outline = path;
    drawn_->outlineRect = rect;
    return path;
}

namespace {

// Calls visit with each shown descendant of item (item's own parts, theirs, ...).
template<typename Visit>
bool containerAnyShownDescendant(const QGraphicsItem* item, const Visit& visit)
{
    const QList<QGraphicsItem*> children = item->childItems(); // (a loop over the returned list would copy it)
    for (const QGraphicsItem* child : children)
        if (child->isVisible() && (visit(child) || containerAnyShownDescendant(child, visit)))
            return true;
    return false;
}

// The rounded outline of a clipping layer whose box is `layer` holds the box less the corners' width
// at both sides, and less their height at top and bottom, whatever radius the clip uses at this scale.
std::pair<QRectF, QRectF> layerCoreBoxes(const QRectF& layer, double radius)
{
    const double r = std::clamp(radius, 0.0, std::min(layer.width(), layer.height()) / 2);
    return {layer.adjusted(r, 0, -r, 0), layer.adjusted(0, r, 0, -r)};
}

} // namespace

QRectF TLComponentContainerItem::partsRect() const
{
    // Bounds measured before the theme last changed are measured again: border widths follow it.
    const unsigned generation = containerTheme(owner_)->generation();
    if (partsValid_ && boundsGeneration_ == generation)
        return parts_;
    boundsValid_ = false;
    freeShapeValid_ = false;
    if (boundsGeneration_ != generation) {
        boundsGeneration_ = generation;
        if (clipLayer_)
            clipLayer_->forgetBounds();
    }
    // A part without bounds yet (or a clipping layer holding one) may have them at its next asking,
    // unannounced: nothing is kept then.
    QRectF free;
    bool steady = true;
    for (const QGraphicsItem* child : childItems())
        if (child != clipLayer_ && child->isVisible()) {
            const QRectF bounds = child->boundingRect();
            steady = steady && !bounds.isEmpty();
            free |= mapRectFromItem(child, bounds);
        }
    if (const double grow = borderAnswers().missingGrowth; grow > 0 && !free.isNull())
        free.adjust(-grow, -grow, grow, grow);
    parts_ = free;
    partsValid_ = steady;
    ++partsEpoch_;
    if (clipLayer_) {
        layer_ = mapRectFromItem(clipLayer_, clipLayer_->boundingRect());
        parts_ |= layer_;
        partsValid_ = partsValid_ && clipLayer_->hasSteadyBounds();
    }
    return parts_;
}

QRectF TLComponentContainerItem::boundingRect() const
{
    const QRectF parts = partsRect();
    if (boundsValid_ && partsValid_)
        return bounds_;
    // The free parts' own parts stand out of them: count labels, highlights, marks. Clipped parts
    // show nothing outside the clipping layer.
    bounds_ = parts;
    for (const QGraphicsItem* child : childItems())
        if (child != clipLayer_ && child->isVisible())
            containerAnyShownDescendant(child, [this](const QGraphicsItem* part) {
                bounds_ |= mapRectFromItem(part, part->boundingRect());
                return false;
            });
    boundsValid_ = partsValid_;
    ++boundsEpoch_;
    return bounds_;
}

void TLComponentContainerItem::forgetBounds()
{
    boundsValid_ = false;
    partsValid_ = false;
    freeShapeValid_ = false;
    if (clipLayer_)
        clipLayer_->forgetBounds();
    if (owner_)
        owner_->forgetBounds();
}

void TLComponentContainerItem::layerChildChanged(const QGraphicsItem* child)
{
    // The nearest container above: a component, a part of one or the clipping layer changed.
    for (QGraphicsItem* up = child ? child->parentItem() : nullptr; up; up = up->parentItem())
        if (auto* container = fromItem(up)) {
            container->forgetBounds();
            return;
        }
}

void TLComponentContainerItem::bandChanged(const QGraphicsItem* band)
{
    const QGraphicsItem* parent = band ? band->parentItem() : nullptr;
    for (const QGraphicsItem* up = parent; up; up = up->parentItem())
        if (const TLComponentContainerItem* found = fromItem(up)) {
            auto* container = const_cast<TLComponentContainerItem*>(found);
            if (parent == container || (container->clipLayer_ && parent == container->clipLayer_))
                container->forgetBounds();
            else
                container->boundsValid_ = false;
            return;
        }
}

bool TLComponentContainerItem::visibilityChanged(const QGraphicsItem* item, QGraphicsItem::GraphicsItemChange change,
                                                 const QVariant& value)
{
    // A real change announces the other visibility (Qt sends nothing when it stays); the scene's
    // polish announces the current one and sends the two reports back to back.
    static const QGraphicsItem* unchanged = nullptr;
    if (change == ItemVisibleChange) {
        unchanged = value.toBool() == item->isVisible() ? item : nullptr;
        return false;
    }
    if (change != ItemVisibleHasChanged)
        return false;
    if (unchanged == item) {
        unchanged = nullptr;
        return false;
    }
    return true;
}

QVariant TLComponentContainerItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        forgetBounds();
    // A retiring owner hides alone: this container and every part below keep their flags. Shown
    // again, the owner finds them shown and Qt walks no further.
    if (change == ItemVisibleChange && !value.toBool() && owner_ && owner_->isHidingAlone())
        return true;
    return QGraphicsItem::itemChange(change, value);
}

QList<QGraphicsItem*> TLComponentContainerItem::freeItems() const
{
    QList<QGraphicsItem*> items = childItems();
    items.removeOne(clipLayer_);
    return items;
}

QPainterPath TLComponentContainerItem::freeShape() const
{
    // Kept until the bounds are forgotten, as shape() is, while the parts' bounds are steady. Not
    // through boundingRect(): a node's hover band, below a free part, asks this for its bounds.
    partsRect();
    if (freeShapeValid_)
        return freeShape_;
    QPainterPath path;
    for (const QGraphicsItem* child : childItems())
        if (child != clipLayer_ && child->isVisible())
            path = containerUniteShapes(path, mapFromItem(child, child->shape()));
    freeShape_ = path;
    freeShapeValid_ = partsValid_;
    return path;
}

QPainterPath TLComponentContainerItem::partsShape() const
{
    const QPainterPath free = freeShape();
    return clipLayer_ ? containerUniteShapes(mapFromItem(clipLayer_, clipLayer_->shape()), free) : free;
}

bool TLComponentContainerItem::partsContain(const QPointF& point) const
{
    if (!partsRect().contains(point))
        return false;
    if (clipLayer_ && clipLayer_->isVisible() && clipLayer_->contains(mapToItem(clipLayer_, point)))
        return true;
    const QList<QGraphicsItem*> children = childItems();
    return std::any_of(children.cbegin(), children.cend(), [&point, this](const QGraphicsItem* child) {
        return child != clipLayer_ && child->isVisible() && child->contains(child->mapFromItem(this, point));
    });
}

bool TLComponentContainerItem::partsCollideWithPath(const QPainterPath& path) const
{
    if (path.isEmpty() || !partsRect().intersects(path.controlPointRect()))
        return false;
    if (clipLayer_ && clipLayer_->isVisible()
        && clipLayer_->collidesWithPath(mapToItem(clipLayer_, path), Qt::IntersectsItemShape))
        return true;
    const QList<QGraphicsItem*> children = childItems();
    return std::any_of(children.cbegin(), children.cend(), [&path, this](const QGraphicsItem* child) {
        return child != clipLayer_ && child->isVisible()
            && child->collidesWithPath(mapToItem(child, path), Qt::IntersectsItemShape);
    });
}

bool TLComponentContainerItem::layerCore(QRectF* across, QRectF* along) const
{
    if (!clipLayer_ || !clipLayer_->isVisible())
        return false;
    partsRect();
    const QRectF layer = partsValid_ ? layer_ : mapRectFromItem(clipLayer_, clipLayer_->boundingRect());
    if (!(layer.width() > 0 && layer.height() > 0))
        return false;
    std::tie(*across, *along) = layerCoreBoxes(layer, clipLayer_->cornerRadius());
    return true;
}

bool TLComponentContainerItem::partsMeetRect(const QRectF& rect) const
{
    if (rect.isEmpty() || !partsRect().intersects(rect))
        return false;
    QPainterPath area;
    const auto meetsShape = [&](const QGraphicsItem* part) {
        if (area.isEmpty())
            area.addRect(rect);
        return part->collidesWithPath(mapToItem(part, area), Qt::IntersectsItemShape);
    };
    // A part's shape lies in its box. A box without width or height is one Qt widens a little before
    // comparing: such a part is always asked.
    const auto boxMisses = [&rect](const QRectF& box) { return box.width() > 0 && box.height() > 0 && !box.intersects(rect); };
    if (clipLayer_ && clipLayer_->isVisible()) {
        // The layer's box is kept with the parts' bounds (the layout asks this at every place it tries).
        const QRectF layer = partsValid_ ? layer_ : mapRectFromItem(clipLayer_, clipLayer_->boundingRect());
        if (!boxMisses(layer)) {
            const auto [across, along] = layerCoreBoxes(layer, clipLayer_->cornerRadius());
            if (rect.intersects(across) || rect.intersects(along))
                return true;
            if (meetsShape(clipLayer_))
                return true;
        }
    }
    const QList<QGraphicsItem*> children = childItems();
    return std::any_of(children.cbegin(), children.cend(), [&](const QGraphicsItem* child) {
        return child != clipLayer_ && child->isVisible() && !boxMisses(mapRectFromItem(child, child->boundingRect()))
            && meetsShape(child);
    });
}

QPainterPath TLComponentContainerItem::shape() const
{
    // After a selection change every container near a press has new bounds (the selection band shows
    // or hides), and the scene asks each for its shape: a box, never the united outlines.
    const QRectF bounds = boundingRect();
    if (shape_.isEmpty() || bounds != shapeBounds_) {
        QPainterPath path;
        if (!bounds.isEmpty())
            path.addRect(bounds);
        shape_ = path;
        shapeBounds_ = bounds;
    }
    return shape_;
}

QPainterPath TLComponentContainerItem::outline() const
{
    // Kept while the bounds are: whatever changes a part's outline reports as a change of bounds.
    boundingRect();
    if (boundsValid_ && outlineEpoch_ == boundsEpoch_)
        return outline_;
    QList<QRectF> boxes;
    for (const QGraphicsItem* child : childItems())
        if (child != clipLayer_ && child->isVisible())
            containerAnyShownDescendant(child, [&boxes, this](const QGraphicsItem* part) {
                boxes.append(mapRectFromItem(part, part->boundingRect()));
                return false;
            });
    // The largest box first: a selected link's band box holds the link and what stands along it.
    std::stable_sort(boxes.begin(), boxes.end(), [](const QRectF& a, const QRectF& b) {
        return a.width() * a.height() > b.width() * b.height();
    });
    QPainterPath path = partsShape();
    QList<QRectF> united;
    for (const QRectF& box : std::as_const(boxes)) {
        if (std::any_of(united.cbegin(), united.cend(), [&box](const QRectF& in) { return in.contains(box); }))
            continue;
        path = containerUniteBox(path, box);
        united.append(box);
    }
    outline_ = path;
    outlineEpoch_ = boundsEpoch_;
    return path;
}

bool TLComponentContainerItem::contains(const QPointF& point) const
{
    if (!boundingRect().contains(point))
        return false;
    if (partsContain(point))
        return true;
    const QList<QGraphicsItem*> children = childItems();
    return std::any_of(children.cbegin(), children.cend(), [&point, this](const QGraphicsItem* child) {
        return child != clipLayer_ && child->isVisible()
            && containerAnyShownDescendant(child, [&point, this](const QGraphicsItem* part) {
                   return part->contains(part->mapFromItem(this, point));
               });
    });
}

bool TLComponentContainerItem::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const
{
    // Containing the whole outline is no question of any one part.
    if (mode == Qt::ContainsItemShape) {
        if (path.isEmpty() || !path.controlPointRect().intersects(boundingRect()))
            return false;
        const QPainterPath parts = outline();
        return !parts.isEmpty() && path.contains(parts);
    }
    if (mode != Qt::IntersectsItemShape)
        return QGraphicsItem::collidesWithPath(path, mode);
    if (path.isEmpty() || !boundingRect().intersects(path.controlPointRect()))
        return false;
    if (clipLayer_ && clipLayer_->isVisible() && clipLayer_->collidesWithPath(mapToItem(clipLayer_, path), mode))
        return true;
    const QList<QGraphicsItem*> children = childItems();
    return std::any_of(children.cbegin(), children.cend(), [&path, this](const QGraphicsItem* child) {
        if (child == clipLayer_ || !child->isVisible())
            return false;
        // The boxes of what the free parts hold, as shape() adds them, before the part's own outline
        // (a long link's is costly to meet, and the box of its highlight band holds it).
        return containerAnyShownDescendant(child,
                                           [&path, this](const QGraphicsItem* part) {
                                               return path.intersects(mapRectFromItem(part, part->boundingRect()));
                                           })
            || child->collidesWithPath(mapToItem(child, path), Qt::IntersectsItemShape);
    });
}

void TLComponentContainerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const TLObjProps* info = primaryInfo();
    if (!info || !containerTypeWithin(info->objectType(), 0x70))
        return;
    const BorderAnswers& border = borderAnswers();
    double width = border.width;
    QColor colour = border.colour;
    if (width <= 0 || colour.alpha() < 1)
        return;
    QPen pen;
    if (border.missing) {
        width = border.missingWidth;
        colour = border.missingColour;
        pen.setDashPattern(border.missingDashes);
    } else {
        pen.setStyle(Qt::SolidLine);
    }
    if (width <= 0 || colour.alpha() < 1)
        return;
    pen.setWidthF(width);
    pen.setColor(colour);
    // A border thinner than a device pixel is drawn one pixel wide by the cosmetic stroker.
    if (option && width * option->levelOfDetailFromTransform(painter->worldTransform()) < 1) {
        pen.setCosmetic(true);
        pen.setWidth(0);
    }
    painter->save();
    const QPainterPath outline = outlineShape();
    if (border.missing && !pen.isCosmetic()) {
        if (!drawn_)
            drawn_ = std::make_unique<DrawnBorder>();
        if (width != drawn_->dashedWidth || outline != drawn_->dashedSource) {
            QPainterPathStroker stroker(pen);
            drawn_->dashed = stroker.createStroke(outline);
            drawn_->dashedSource = outline;
            drawn_->dashedWidth = width;
            drawn_->dashedMask.reset();
        }
        // Filled once into a mask and laid from it while the dashes stay.
        TLCoverageMask::Target target;
        if (painter->testRenderHint(QPainter::Antialiasing) && TLCoverageMask::target(painter, &target)) {
            const QPainterPath& dashed = drawn_->dashed;
            const QRectF bounds = dashed.controlPointRect();
            if (!drawn_->dashedMask.fits(target, bounds))
                drawn_->dashedMask.make(target, bounds, QImage::Format_Alpha8,
                                        [&](QImage& image, const QTransform& toImage) {
                                            QPainter mask(&image);
                                            mask.setRenderHint(QPainter::Antialiasing);
                                            mask.setTransform(toImage);
                                            mask.fillPath(dashed, Qt::white);
                                        },
                                        &dashed, width * std::max(target.device.m11(), target.device.m22()));
            drawn_->dashedMask.lay(target, TLCoverageMask::solidSource(colour, target.opacity));
            painter->restore();
            return;
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawPath(drawn_->dashed);
    } else if (!laySolidBorder(painter, outline, pen)) {
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(outline);
    }
    painter->restore();
}

bool TLComponentContainerItem::laySolidBorder(QPainter* painter, const QPainterPath& outline, const QPen& pen) const
{
    // (A border at most a device pixel wide is the cosmetic stroker's, which lays the pixels where its
    // pieces meet twice: left to it.)
    TLCoverageMask::Target target;
    if (pen.isCosmetic() || !painter->testRenderHint(QPainter::Antialiasing) || !TLCoverageMask::target(painter, &target))
        return false;
    const double width = pen.widthF();
    if (width * std::min(target.device.m11(), target.device.m22()) <= 1)
        return false;
    if (!drawn_)
        drawn_ = std::make_unique<DrawnBorder>();
    if (!drawn_->solid)
        drawn_->solid = std::make_unique<DrawnBorder::SolidBorder>();
    DrawnBorder::SolidBorder& drawn = *drawn_->solid;
    if (width != drawn.width || outline != drawn.source) {
        drawn.mask.reset();
        drawn.source = outline;
        drawn.width = width;
    }
    // Square caps and bevelled joins reach at most the pen's width past the outline.
    const QRectF bounds = outline.controlPointRect().adjusted(-width, -width, width, width);
    if (!drawn.mask.fits(target, bounds))
        drawn.mask.make(target, bounds, QImage::Format_Alpha8, TLCoverageMask::stroke(outline, pen), &outline,
                        width * std::max(target.device.m11(), target.device.m22()));
    drawn.mask.lay(target, TLCoverageMask::solidSource(pen.color(), target.opacity));
    return true;
}
