#include "operations/nodeexpandcollapseoperation.h"

#include "canvas/tlcanvaslayout.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "operations/bookmarkpickupdropoperation.h"
#include "operations/linkaddvertexoperation.h"
#include "operations/linkmovepointoperation.h"
#include "operations/linkremoveextrapointsoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "operations/tlenabledisableobjectoperation.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <cmath>

namespace {

// A document rectangle: the top-left corner, the width and the height taken negative (downwards).
QRectF expandDocRect(const QPointF& location, const QSizeF& size)
{
    return QRectF(location, QSizeF(size.width(), -std::abs(size.height())));
}

bool isContainerKind(const TLObject* object)
{
    const unsigned type = unsigned(object->objectType());
    return type >= 1 && type <= 3;
}

bool isNodeKind(const TLObject* object)
{
    const unsigned type = unsigned(object->objectType());
    return type >= 1 && type <= 127;
}

// What a container holds for the push: a bookmark that is not sticky holds what lies in its area.
QList<TLObject*> expandContentsOf(const TLContainerNode* container)
{
    if (auto* bookmark = dynamic_cast<const TLBookmarkNode*>(container); bookmark && !bookmark->sticky())
        return bookmark->containedObjects();
    return container->TLContainerNode::containedObjects();
}

} // namespace

NodeExpandCollapseOperation::NodeExpandCollapseOperation(TLDoc* doc, unsigned long long id, bool collapse,
                                                         bool bringToFront)
    : TLMissingObjectNoOpOperation(doc, id),
      collapse_(collapse),
      bringToFront_(bringToFront)
{ }

NodeExpandCollapseOperation::~NodeExpandCollapseOperation()
{
    if (TLSuperDocOperationStack* stack = superDoc().getOperationStack())
        stack->forgetContainerOperation(this);
}

bool NodeExpandCollapseOperation::hasCollapsedState(const TLObject* object)
{
    return dynamic_cast<const TLFeatureType*>(object) || dynamic_cast<const TLContainerNode*>(object);
}

bool NodeExpandCollapseOperation::isCollapsed(const TLObject* object)
{
    if (auto* featureType = dynamic_cast<const TLFeatureType*>(object))
        return featureType->isCollapsed();
    if (auto* container = dynamic_cast<const TLContainerNode*>(object))
        return container->isCollapsed();
    return false;
}

void NodeExpandCollapseOperation::setCollapsed(TLObject* object, bool collapsed)
{
    if (auto* featureType = dynamic_cast<TLFeatureType*>(object))
        featureType->setCollapsed(collapsed);
    else if (auto* container = dynamic_cast<TLContainerNode*>(object))
        container->setCollapsed(collapsed);
}

QRectF NodeExpandCollapseOperation::uniteDocRectF(const QRectF& a, const QRectF& b)
{
    const QRectF u = a | b;
    return QRectF(u.left(), u.bottom(), u.width(), -u.height());
}

QHash<unsigned long long, QList<TLContainerNode*>> NodeExpandCollapseOperation::containersHoldingObjects(const TLDoc* doc)
{
    QHash<unsigned long long, QList<TLContainerNode*>> result;
    for (TLContainerNode* container : doc->containerNodes())
        for (TLObject* o : expandContentsOf(container))
            result[o->id()].append(container);
    return result;
}

void NodeExpandCollapseOperation::run(std::unique_ptr<TLSuperDocOperation> step)
{
    step->doOperation();
    subSteps_.push_back(std::move(step));
}

QSizeF NodeExpandCollapseOperation::shownSize(const TLDoc* doc, const TLNode* node, bool fallbackToModel) const
{
    TLCanvasLayout* layout = TLCanvasLayout::forDocument(doc);
    TLGraphicsItemDelegate* delegate = layout ? layout->delegate() : nullptr;
    if (!delegate)
        return node->size();
    if (TLTopLevelGraphicsItem* item = delegate->topLevelItemForID(node->id()))
        return item->boundingRect().size();
    return fallbackToModel ? node->size() : QSizeF(10, 10);
}

void NodeExpandCollapseOperation::doOperation(TLObject* object)
{
    changed_ = hasCollapsedState(object) && isCollapsed(object) != collapse_;
    if (!changed_) {
        setNoOp(true);
        return;
    }
    subSteps_.clear();
    passes_ = 0;
    pushed_ = 0;
    restored_ = false;
    conflict_ = false;
    auto* container = dynamic_cast<TLContainerNode*>(object);
    bool front = bringToFront_;
    if (!container) {
        setCollapsed(object, collapse_);
    } else {
        startLocation_ = container->location();
        if (collapse_) {
            collapseContainer(container);
        } else {
            front = false; // an expanding container keeps its place in the drawing order
            expandContainer(container);
        }
    }
    if (front && isNodeKind(object) && object == object->topLevelObject() && object->document()) {
        oldZ_ = object->zValue();
        object->setZValue(object->document()->frontZValue());
    } else {
        oldZ_ = object->zValue();
    }
}

void NodeExpandCollapseOperation::undoOperation(TLObject* object)
{
    if (!changed_)
        return;
    if (object->zValue() != oldZ_ && isNodeKind(object))
        object->setZValue(oldZ_);
    // The sub-steps build on one another (a push, then the bend points of what it moved), and all
    // but a bookmark's pick-up came after the switch: last first, then the switch back.
    for (auto it = subSteps_.rbegin(); it != subSteps_.rend(); ++it)
        (*it)->undoOperation();
    setCollapsed(object, !collapse_);
    auto* container = dynamic_cast<TLContainerNode*>(object);
    if (container && !collapse_) {
        if (collapsedSize_.width() >= 0 && collapsedSize_.height() >= 0)
            container->setSize(collapsedSize_);
        if (!savedFeatureTypes_.savedFeatureTypes().isEmpty())
            savedFeatureTypes_.applyToContainerNode(container, {});
    }
    if (container && collapse_ && container->storedContents() != contentsBefore_) {
        container->clearContents();
        container->addToContents(QList<TLObjectID>(contentsBefore_.cbegin(), contentsBefore_.cend()));
    }
}

void NodeExpandCollapseOperation::expandContainer(TLContainerNode* container)
{
    TLDoc* doc = container->document();
    TLSuperDocOperationStack& stack = superDoc().operationStack();
    stack.addContainerExpandOperation(doc, container->id(), this);

    // The links at the container's ports run straight while it is expanded.
    const QList<TLFeatureType*> inputs = container->featureTypes(TLObjProps::InputPort);
    const QList<TLFeatureType*> featureTypes = inputs + container->featureTypes(TLObjProps::OutputPort);
    for (TLFeatureType* ft : featureTypes)
        if (TLFeatPort* port = ft->port())
            for (TLFeatLink* link : port->connectedFeatureLinks(false))
                run(std::make_unique<LinkRemoveExtraPointsOperation>(doc, link->id()));
    savedFeatureTypes_.setSavedFeatureTypes(featureTypes);

    collapsedSize_ = container->size();
    const QSizeF shownCollapsed = shownSize(doc, container, true);
    expandOrigin_ = container->location();
    const QRectF collapsedRect = expandDocRect(expandOrigin_, shownCollapsed);

    QSet<unsigned long long> contents;
    for (TLObject* o : expandContentsOf(container))
        contents.insert(o->id());
    // Who holds what, as the document stands before the box opens; the box itself holds nothing
    // that it pushes away.
    holders_ = containersHoldingObjects(doc);
    for (auto& list : holders_)
        list.removeAll(container);
    container->setCollapsed(false);
    const QSizeF expandedSize = container->size();
    const QRectF expandedRect = expandDocRect(expandOrigin_, expandedSize);

    // The bend points the last collapse took from the links at the ports, where they still fit.
    QList<QPair<unsigned long long, QList<QPointF>>> readd;
    auto* lastCollapse = dynamic_cast<NodeExpandCollapseOperation*>(
        stack.takeContainerCollapseOperation(doc, container->id()));
    if (lastCollapse) {
        const QPointF offset = container->location() - startLocation_;
        const QRectF area = expandDocRect(startLocation_, container->size()).normalized();
        for (const auto& step : lastCollapse->subSteps_) {
            auto* removal = dynamic_cast<LinkRemoveExtraPointsOperation*>(step.get());
            if (!removal)
                continue;
            auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(removal->linkId()));
            if (!link || !link->fromPort() || !link->toPort())
                continue;
            const TLObject* fromTop = link->fromPort()->topLevelObject();
            const bool fromInside = contents.contains(fromTop->id());
            const TLObject* outside = fromInside ? link->toPort()->topLevelObject() : fromTop;
            const QPointF recorded = fromInside ? removal->toLocation() : removal->fromLocation();
            const bool outsideStill = offset.isNull() && outside->location() == recorded;
            QList<QPointF> kept;
            for (const QPointF& p : removal->savedPoints()) {
                if (area.contains(p))
                    kept.append(p + offset);
                else if (outsideStill)
                    kept.append(p);
            }
            if (!kept.isEmpty())
                readd.append({link->id(), kept});
        }
    }

    const double gx = std::max(0.0, std::abs(expandedSize.width()) - std::abs(shownCollapsed.width()));
    const double gy = std::max(0.0, std::abs(expandedSize.height()) - std::abs(shownCollapsed.height()));
    occupiedArea_ = expandedRect;
    if (gx == 0 && gy == 0) {
        holders_.clear();
        return;
    }

    // Candidates: what lies right of the collapsed box or below its top, takes room and is not inside.
    QList<TLNode*> nodes;
    QHash<unsigned long long, QRectF> rects;
    const double rightEdge = expandOrigin_.x() + shownCollapsed.width();
    for (TLNode* node : doc->allNodes()) {
        if (node == container || contents.contains(node->id()))
            continue;
        const QPointF at = node->location();
        if (!(at.x() >= rightEdge || at.y() <= expandOrigin_.y()) || node->isExcludedFromPush())
            continue;
        nodes.append(node);
        const QSizeF s = shownSize(doc, node, false);
        rects.insert(node->id(), QRectF(at, QSizeF(s.width(), -std::abs(s.height()))));
    }
    QList<TLFeatLink*> links;
    for (TLFeatLink* link : doc->featureLinks())
        if (!contents.contains(link->id()) && !link->isExcludedFromPush())
            links.append(link);

    QPainterPath previousArea;
    previousArea.addRect(collapsedRect.normalized());
    QPainterPath area;
    area.addRect(expandedRect.normalized());
    QHash<unsigned long long, QVariant> locations;
    QHash<unsigned long long, QVariant> sizes;
    QHash<unsigned long long, QHash<int, QPointF>> linkPoints;
    occupiedArea_ = moveNodesInBoundingBox(nodes, links, rects, QPointF(gx, -gy), previousArea, true, area, locations,
                                           sizes, linkPoints);
    pushed_ = int(locations.size());

    // A bookmark that is pushed picks up what lies inside it, so that its contents travel with it.
    if (container->objectType() == TLObjProps::Bookmark)
        for (auto it = locations.cbegin(); it != locations.cend(); ++it)
            if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(doc->objectWithID(it.key())); bookmark && !bookmark->sticky())
                run(std::make_unique<BookmarkPickupDropOperation>(doc, bookmark, true));
    if (!locations.isEmpty())
        run(std::make_unique<ObjectBoundingBoxOperation>(doc, locations, true));
    for (auto it = linkPoints.cbegin(); it != linkPoints.cend(); ++it) {
        TLLink* link = doc->linkWithID(it.key());
        if (!link)
            continue;
        QList<QPointF> points = link->points();
        for (auto p = it.value().cbegin(); p != it.value().cend(); ++p)
            if (p.key() >= 0 && p.key() < points.size())
                points[p.key()] = p.value();
        run(std::make_unique<LinkMovePointOperation>(doc, it.key(), points));
    }
    // The containers that hold the expanded one grow to keep enclosing it.
    for (TLContainerNode* holder : holders_.value(container->id())) {
        const QSizeF size = sizes.contains(holder->id()) ? sizes.value(holder->id()).toSizeF() : holder->size();
        const QRectF held = expandDocRect(holder->location(), size);
        if (!held.normalized().contains(expandedRect.normalized())) {
            const QRectF u = held.normalized() | expandedRect.normalized();
            sizes.insert(holder->id(), QSizeF(u.width(), u.height()));
        }
    }
    if (!sizes.isEmpty())
        run(std::make_unique<ObjectBoundingBoxOperation>(doc, sizes));
    savedFeatureTypes_.determineWhetherFeatureTypesAreInDefaultOrder(container->incomingOutgoingLinks(),
                                                                     int(inputs.size()));
    for (const auto& entry : readd)
        run(std::make_unique<LinkAddVertexOperation>(doc, entry.first, entry.second));
    holders_.clear();
}

QRectF NodeExpandCollapseOperation::moveNodesInBoundingBox(
    QList<TLNode*>& nodes, QList<TLFeatLink*>& links, const QHash<unsigned long long, QRectF>& rects,
    const QPointF& growth, const QPainterPath& previousArea, bool firstRound, const QPainterPath& area,
    QHash<unsigned long long, QVariant>& locations, QHash<unsigned long long, QVariant>& sizes,
    QHash<unsigned long long, QHash<int, QPointF>>& linkPoints) const
{
    ++passes_;
    if (nodes.isEmpty() && links.isEmpty())
        return area.boundingRect().normalized();
    const double gx = growth.x();
    const double gy = -growth.y();
    QPainterPath grown = area;
    QSet<TLNode*> handled;
    // The bounding boxes only spare the exact path tests for nodes far away: results are the same.
    const QRectF areaBox = area.boundingRect();
    const QRectF previousBox = previousArea.boundingRect();
    for (TLNode* node : nodes) {
        if (handled.contains(node))
            continue;
        const QRectF r = rects.value(node->id());
        const QRectF nr = r.normalized();
        if (!areaBox.intersects(nr) || !area.intersects(nr))
            continue;
        if (!firstRound && previousBox.intersects(nr) && previousArea.intersects(nr))
            continue;
        const QPointF candidates[2] = {QPointF(r.x(), r.y() - gy), QPointF(r.x() + gx, r.y())};
        QPointF chosen(r.x() + gx, r.y() - gy);
        for (const QPointF& c : candidates) {
            const QRectF moved = QRectF(c, r.size()).normalized();
            if (!areaBox.intersects(moved) || !area.intersects(moved)) {
                chosen = c;
                break;
            }
        }
        if (chosen == r.topLeft())
            continue;
        locations.insert(node->id(), chosen);
        const QRectF moved = QRectF(chosen, r.size()).normalized();
        grown.addRect(moved);
        handled.insert(node);
        const bool vertical = chosen.y() != r.y();
        const bool horizontal = chosen.x() != r.x();
        for (TLContainerNode* holder : holders_.value(node->id())) {
            if (holder->isCollapsed() || locations.contains(holder->id()))
                continue;
            if (rects.value(holder->id()).contains(chosen))
                continue;
            const QSizeF size = sizes.contains(holder->id()) ? sizes.value(holder->id()).toSizeF() : holder->size();
            QRectF u = expandDocRect(holder->location(), size).normalized() | moved;
            sizes.insert(holder->id(), QSizeF(u.width() + (horizontal ? 20 : 0), u.height() + (vertical ? 20 : 0)));
        }
        for (TLObject* attached : node->attachedObjects()) {
            auto* annotation = dynamic_cast<TLAnnotationNode*>(attached);
            if (annotation && annotation->followAnchor() && rects.contains(attached->id()))
                grown.addRect(rects.value(attached->id()).normalized());
        }
        if (isContainerKind(node)) {
            auto* held = static_cast<TLContainerNode*>(node);
            for (TLObject* o : expandContentsOf(held)) {
                const unsigned type = unsigned(o->objectType());
                if (type != 0 && (type & ~0x7fu) == 0) {
                    locations.remove(o->id());
                    if (auto* n = dynamic_cast<TLNode*>(o))
                        handled.insert(n);
                } else if (type == TLObjProps::FeatureLink) {
                    links.removeAll(static_cast<TLFeatLink*>(o));
                    linkPoints.remove(o->id());
                }
            }
            sizes.remove(node->id());
        }
    }
    const QRectF areaRect = areaBox.normalized();
    const QRectF previousRect = previousBox.normalized();
    const QRectF result = grown.boundingRect().normalized();
    for (TLFeatLink* link : links) {
        const QList<QPointF>& points = link->points();
        for (int i = 0; i < points.size(); ++i) {
            if (linkPoints.value(link->id()).contains(i))
                continue;
            const QPointF p = points[i];
            if (!area.contains(p) || previousArea.contains(p))
                continue;
            QPointF q = p;
            if (previousRect.right() < p.x() && p.x() < areaRect.right())
                q.rx() += gx;
            if (areaRect.top() < p.y() && p.y() < previousRect.top())
                q.ry() -= gy;
            if (!grown.contains(q)) {
                q.setX(std::clamp(q.x(), result.left(), result.right()));
                q.setY(std::clamp(q.y(), result.top(), result.bottom()));
            }
            linkPoints[link->id()][i] = q;
        }
    }
    nodes.removeIf([&handled](TLNode* n) { return handled.contains(n); });
    if (grown != area && (!nodes.isEmpty() || !links.isEmpty()))
        return moveNodesInBoundingBox(nodes, links, rects, growth, area, false, grown.simplified(), locations, sizes,
                                      linkPoints);
    return result;
}

void NodeExpandCollapseOperation::collapseContainer(TLContainerNode* container)
{
    TLDoc* doc = container->document();
    TLSuperDocOperationStack& stack = superDoc().operationStack();
    contentsBefore_ = container->storedContents();
    container->refreshContents();
    stack.addContainerCollapseOperation(doc, container->id(), this);
    if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(container); bookmark && !bookmark->sticky())
        run(std::make_unique<BookmarkPickupDropOperation>(doc, bookmark, true));
    container->setCollapsed(true);
    // Breakpoints hidden inside the collapsed box are disabled.
    for (TLObject* o : container->containedObjects())
        if (auto* link = dynamic_cast<TLFeatLink*>(o))
            if (Breakpoint* breakpoint = link->breakpoint(); breakpoint && breakpoint->isEnabled())
                run(std::make_unique<TLEnableDisableObjectOperation>(doc, breakpoint->id(), false));
    // The links into and out of the box run straight.
    const TLContainerNode::ExternalLinks crossing = container->incomingOutgoingLinks();
    for (const QList<TLFeatLink*>* list : {&crossing.entering, &crossing.leaving})
        for (TLFeatLink* link : *list)
            run(std::make_unique<LinkRemoveExtraPointsOperation>(doc, link->id()));

    auto* expansion = dynamic_cast<NodeExpandCollapseOperation*>(
        stack.takeContainerExpandOperation(doc, container->id()));
    if (!expansion)
        return;
    expansion->savedFeatureTypes_.applyToContainerNode(container, {});
    if (expansion->collapsedSize_.width() >= 0 && expansion->collapsedSize_.height() >= 0)
        container->setSize(expansion->collapsedSize_);
    if (container->location() == expansion->expandOrigin_ && restoreOnCollapse_)
        restoreLayout(doc, container, expansion);
}

void NodeExpandCollapseOperation::restoreLayout(TLDoc* doc, TLContainerNode* container,
                                                NodeExpandCollapseOperation* expansion)
{
    QHash<unsigned long long, QVariant> oldLocations;
    QHash<unsigned long long, QVariant> oldSizes;
    for (const auto& step : expansion->subSteps_)
        if (auto* box = dynamic_cast<ObjectBoundingBoxOperation*>(step.get()))
            (box->isMove() ? oldLocations : oldSizes) = box->oldValues();
    conflict_ = checkForConflictsOnCollapse(container, oldLocations, oldSizes);
    QList<TLBookmarkNode*> dropped;
    for (const auto& step : expansion->subSteps_) {
        TLSuperDocOperation* done = step.get();
        if (auto* removal = dynamic_cast<LinkRemoveExtraPointsOperation*>(done)) {
            if (!removal->savedPoints().isEmpty())
                run(std::make_unique<LinkAddVertexOperation>(doc, removal->linkId(), removal->savedPoints()));
        } else if (conflict_) {
            continue;
        } else if (auto* box = dynamic_cast<ObjectBoundingBoxOperation*>(done)) {
            run(std::make_unique<ObjectBoundingBoxOperation>(doc, box->oldValues(), true));
        } else if (auto* move = dynamic_cast<LinkMovePointOperation*>(done)) {
            run(std::make_unique<LinkMovePointOperation>(doc, move->linkId(), move->oldPoints()));
        } else if (auto* pickup = dynamic_cast<BookmarkPickupDropOperation*>(done)) {
            if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(doc->objectWithID(pickup->nodeId())))
                dropped.append(bookmark);
        }
    }
    // The bookmarks the expansion picked up hold by area again, once back in place.
    for (TLBookmarkNode* bookmark : dropped)
        if (bookmark->sticky())
            run(std::make_unique<BookmarkPickupDropOperation>(doc, bookmark, false));
    restored_ = !conflict_;
}

bool NodeExpandCollapseOperation::checkForConflictsOnCollapse(TLContainerNode* container,
                                                              const QHash<unsigned long long, QVariant>& oldLocations,
                                                              const QHash<unsigned long long, QVariant>& oldSizes) const
{
    if (oldLocations.isEmpty())
        return false;
    TLDoc* doc = container->document();
    QSet<unsigned long long> inside;
    for (TLObject* o : container->containedObjects())
        inside.insert(o->id());
    QHash<unsigned long long, QRectF> restored;
    QHash<unsigned long long, QRectF> staying;
    for (TLNode* node : doc->allNodes()) {
        if (node == container || !node->isVisible() || inside.contains(node->id()))
            continue;
        const QSizeF size = oldSizes.contains(node->id()) ? oldSizes.value(node->id()).toSizeF() : node->size();
        if (oldLocations.contains(node->id()))
            restored.insert(node->id(), expandDocRect(oldLocations.value(node->id()).toPointF(), size).normalized());
        else
            staying.insert(node->id(), expandDocRect(node->location(), size).normalized());
    }
    const QHash<unsigned long long, QList<TLContainerNode*>> holders = containersHoldingObjects(doc);
    for (auto m = restored.cbegin(); m != restored.cend(); ++m) {
        TLObject* moved = doc->objectWithID(m.key());
        if (!moved)
            continue;
        for (TLContainerNode* holder : holders.value(m.key())) {
            const auto r = restored.constFind(holder->id());
            const auto s = staying.constFind(holder->id());
            if ((r != restored.cend() && !r->contains(*m)) || (s != staying.cend() && !s->contains(*m)))
                return true;
        }
        for (auto u = staying.cbegin(); u != staying.cend(); ++u) {
            if (!u->intersects(*m))
                continue;
            TLObject* stayed = doc->objectWithID(u.key());
            if (isContainerKind(stayed) && expandContentsOf(static_cast<TLContainerNode*>(stayed)).contains(moved))
                continue;
            if (isContainerKind(moved) && static_cast<TLContainerNode*>(moved)->contains(u.key()))
                continue;
            return true;
        }
        if (isContainerKind(moved) && !static_cast<TLContainerNode*>(moved)->isCollapsed()) {
            auto* restoredContainer = static_cast<TLContainerNode*>(moved);
            for (auto o = restored.cbegin(); o != restored.cend(); ++o)
                if (o.key() != m.key() && m->contains(*o) && !restoredContainer->contains(o.key()))
                    return true;
        }
    }
    return false;
}

#include "moc_nodeexpandcollapseoperation.cpp"
