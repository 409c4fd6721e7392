/*
 * Opens or closes a container, or folds a feature type, and rearranges the layout around a
 * container. Opening measures the box before and after the switch, works out in
 * moveNodesInBoundingBox() what must give way and carries that out as sub-steps. Closing fetches
 * the matching opening step from the operation stack and plays its old values back, unless
 * checkForConflictsOnCollapse() finds a clash. run() does a sub-step and keeps it in subSteps_,
 * which undo walks backwards and the opposite operation reads later. Steps are known to the stack
 * by pointer, so the destructor withdraws them.
 */
#include "operations/nodeexpandcollapseoperation.h"

#include "canvas/tlcanvaslayout.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "operations/bookmarkpickupdropoperation.h"
#include "operations/linkaddvertexoperation.h"
#include "operations/linkmovepointoperation.h"
#include "operations/linkremoveextrapointsoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "operations/rectgridindex.h"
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

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A document rectangle: the top-left corner, the width and the height taken negative (downwards).
QRectF expandDocRect(const QPointF& location, const QSizeF& size)
{
    // y grows upwards in the document, so the corner has the greatest y: a box at (0, 100) of 50
    // by 30 covers y 70 to 100. Once normalized, Qt's top() is the smaller y, 70, which is the
    // lower edge in the document; the push below relies on this.
    return QRectF(location, QSizeF(size.width(), -std::abs(size.height())));
}

bool isContainerKind(const TLObject* object)
{
    // The kinds are told apart by number ranges: 1 to 3 here, inside the 1 to 127 of isNodeKind().
    // Callers cast to TLContainerNode on this test alone. A negative value turns into a huge
    // unsigned one and fails.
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
    // The stack was given plain pointers to this step when it expanded or collapsed a container;
    // unless they are dropped here, a later collapse or expand could fetch a dead one.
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
    // The union comes back normalized and is turned into a document rectangle again: (0, 100) 50
    // by -30 and (60, 90) 10 by -40 give y 50 to 100 and so (0, 100) 70 by -50.
    const QRectF u = a | b;
    return QRectF(u.left(), u.bottom(), u.width(), -u.height());
}

QHash<unsigned long long, QList<TLContainerNode*>> NodeExpandCollapseOperation::containersHoldingObjects(const TLDoc* doc)
{
    QHash<unsigned long long, QList<TLContainerNode*>> result;
    // A bookmark that is not sticky holds what lies in its area: the nodes are filed by place once,
    // so that each such bookmark looks only at those near it.
    const QList<TLNode*> nodes = doc->getNodes();
    RectGridIndex nodeIndex;
    bool indexed = false;
    for (TLContainerNode* container : doc->containerNodes()) {
        auto* bookmark = dynamic_cast<TLBookmarkNode*>(container);
        if (!bookmark || bookmark->sticky()) {
            for (TLObject* o : container->TLContainerNode::containedObjects())
                result[o->id()].append(container);
            continue;
        }
        if (!indexed) {
            // The nodes are filed in list order without gaps, because the numbers meeting()
            // returns are used as positions in nodes. The index is built at the first bookmark
            // that needs it, so a document without one does not pay for it.
            for (TLNode* n : nodes)
                nodeIndex.insert(n->bounds());
            indexed = true;
        }
        QList<TLNode*> near;
        for (int number : nodeIndex.meeting(bookmark->holdingArea(), true))
            near.append(nodes[number]);
        for (TLObject* o : bookmark->objectsInArea(near))
            result[o->id()].append(container);
    }
    return result;
}

void NodeExpandCollapseOperation::run(std::unique_ptr<TLSuperDocOperation> step)
{
    // Done first, kept second: subSteps_ holds the steps in the order they ran, which the undo
    // walks backwards and a later collapse reads forwards.
    step->doOperation();
    subSteps_.push_back(std::move(step));
}

QSizeF NodeExpandCollapseOperation::shownSize(const TLDoc* doc, const TLNode* node, bool fallbackToModel) const
{
    // The size as drawn can differ from the model's. Without a canvas the model's size serves;
    // with a canvas but no item for the node, the flag chooses between the model's size and 10 by
    // 10, which the push uses for its candidates.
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
    // changed_ also guards the undo: a step that found the object already in the wanted state must
    // not switch it over when undone.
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
    // Only a top-level node in a document is raised. The old z value is recorded either way,
    // because undo compares it with the present one whether or not the object was raised.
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
        // A negative width or height, as in a default QSizeF, means no size was stored. Size and
        // port order are put back after the switch, so they are applied to the closed box.
        if (collapsedSize_.width() >= 0 && collapsedSize_.height() >= 0)
            container->setSize(collapsedSize_);
        if (!savedFeatureTypes_.savedFeatureTypes().isEmpty())
            savedFeatureTypes_.applyToContainerNode(container, {});
    }
    // Collapsing refreshed the contents, which may have changed the stored list; the list from
    // before is put back only when it differs.
    if (container && collapse_ && container->storedContents() != contentsBefore_) {
        container->clearContents();
        container->addToContents(QList<TLObjectID>(contentsBefore_.cbegin(), contentsBefore_.cend()));
    }
}

void NodeExpandCollapseOperation::expandContainer(TLContainerNode* container)
{
    TLDoc* doc = container->document();
    TLSuperDocOperationStack& stack = superDoc().operationStack();
    // Registered so that the next collapse of this container can find this step and put back what
    // it pushed away.
    stack.addContainerExpandOperation(doc, container->id(), this);

    // The links at the container's ports run straight while it is expanded.
    const QList<TLFeatureType*> inputs = container->featureTypes(TLObjProps::InputPort);
    const QList<TLFeatureType*> featureTypes = inputs + container->featureTypes(TLObjProps::OutputPort);
    for (TLFeatureType* ft : featureTypes)
        if (TLFeatPort* port = ft->port())
            for (TLFeatLink* link : port->connectedFeatureLinks(false))
                run(std::make_unique<LinkRemoveExtraPointsOperation>(doc, link->id()));
    savedFeatureTypes_.setSavedFeatureTypes(featureTypes);

    // Sizes and rectangles up to the switch describe the closed box. storedSize() is kept for the
    // next collapse, while the push measures from the size as drawn.
    collapsedSize_ = container->storedSize();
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
    // How the document lay before the box opened, for the collapse's conflict test: an overlap that
    // was already there is not one the expansion made.
    rectsBefore_.clear();
    for (TLNode* node : doc->allNodes())
        if (node != container && node->isVisible() && !contents.contains(node->id()))
            rectsBefore_.insert(node->id(), expandDocRect(node->location(), node->size()).normalized());
    // The turning point: size() below is that of the open box, so nothing that needs the closed
    // one may move below this line.
    container->setCollapsed(false);
    const QList<TLContainerNode*> containersNow = doc->containerNodes();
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
            // If the source end belongs to the contents, the target end is the outside one;
            // otherwise the source end is taken. Points within the open box are kept in either
            // case, those beyond it only while the outside object is where it was when the points
            // were taken, as they led to that place.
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

    // How much wider and taller the box got, never less than 0: closed 100 by 50 and open 300 by
    // 200 gives gx 200 and gy 150.
    const double gx = std::max(0.0, std::abs(expandedSize.width()) - std::abs(shownCollapsed.width()));
    const double gy = std::max(0.0, std::abs(expandedSize.height()) - std::abs(shownCollapsed.height()));
    occupiedArea_ = expandedRect;
    if (gx == 0 && gy == 0) {
        // holders_ keeps plain container pointers that are meant for this do alone, so both ways
        // out clear it.
        holders_.clear();
        return;
    }

    // Candidates: what lies right of the collapsed box or below its top, takes room and is not inside.
    QList<TLNode*> nodes;
    QHash<unsigned long long, QRectF> rects;
    // With the closed box at (0, 100) and 100 wide, a node at (120, 300) is a candidate by its x
    // and one at (10, 100) by its y; one at (10, 150), above the box's top and not beyond its
    // right edge, is left alone.
    const double rightEdge = expandOrigin_.x() + shownCollapsed.width();
    for (TLNode* node : doc->allNodes()) {
        if (node == container || contents.contains(node->id()))
            continue;
        const QPointF at = node->location();
        if (!(at.x() >= rightEdge || at.y() <= expandOrigin_.y()) || node->isExcludedFromPush(containersNow))
            continue;
        nodes.append(node);
        const QSizeF s = shownSize(doc, node, false);
        rects.insert(node->id(), QRectF(at, QSizeF(s.width(), -std::abs(s.height()))));
    }
    QList<TLFeatLink*> links;
    for (TLFeatLink* link : doc->featureLinks())
        if (!contents.contains(link->id()) && !link->isExcludedFromPush(containersNow))
            links.append(link);

    QHash<unsigned long long, QVariant> locations;
    QHash<unsigned long long, QVariant> sizes;
    QHash<unsigned long long, QHash<int, QPointF>> linkPoints;
    // The growth goes in as a document vector, so its height is negative; the callee turns it back
    // into a positive gy. The call only calculates: the three tables it fills are carried out as
    // sub-steps below.
    occupiedArea_ = moveNodesInBoundingBox(nodes, links, rects, QPointF(gx, -gy), collapsedRect, expandedRect,
                                           locations, sizes, linkPoints);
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
        // A holder may have been enlarged by the push already, and that size is the one to start
        // from. Held (0, 100) at 80 by 60 and open box (50, 90) at 60 by 70 unite to x 0 to 110, y
        // 20 to 100, so the holder becomes 110 by 80; its corner is not moved.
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
    // The kept points return last, so that the push neither moves them nor finds its point indexes
    // shifted.
    for (const auto& entry : readd)
        run(std::make_unique<LinkAddVertexOperation>(doc, entry.first, entry.second));
    holders_.clear();
}

// Pushes in passes. What meets the area is moved down by gy, right by gx, or both; the places
// moved to join the area, and the next pass looks at what meets those, until a pass moves nothing
// or nothing is left. A node is moved at most once, and a pass that leads to another has moved at
// least one, so the passes end. The tables are filled rather than the document changed, and the
// return value is the box round the whole area.
QRectF NodeExpandCollapseOperation::moveNodesInBoundingBox(
    const QList<TLNode*>& nodes, const QList<TLFeatLink*>& links, const QHash<unsigned long long, QRectF>& rects,
    const QPointF& growth, const QRectF& previousArea, const QRectF& area,
    QHash<unsigned long long, QVariant>& locations, QHash<unsigned long long, QVariant>& sizes,
    QHash<unsigned long long, QHash<int, QPointF>>& linkPoints) const
{
    const double gx = growth.x();
    const double gy = -growth.y();
    // The nodes and the links' bend points are filed by place, numbered in list order, so that a
    // pass looks only at what lies near the area it added, in the order the list gives.
    RectGridIndex nodeIndex;
    QHash<unsigned long long, int> nodeNumber;
    for (TLNode* node : nodes) {
        nodeNumber.insert(node->id(), nodeIndex.insert(rects.value(node->id())));
    }
    std::vector<char> handled(std::size_t(nodes.size()), 0);
    qsizetype nodesLeft = nodes.size();
    RectGridIndex pointIndex;
    std::vector<std::pair<int, int>> pointOwner;
    QHash<unsigned long long, int> linkNumber;
    for (int l = 0; l < links.size(); ++l) {
        linkNumber.insert(links[l]->id(), l);
        const QList<QPointF>& points = links[l]->points();
        for (int i = 0; i < points.size(); ++i) {
            // A point is filed as a rectangle without size. pointOwner grows in step with the
            // index, so the number found gives back the link and the point's place in it.
            pointIndex.insert(QRectF(points[i], QSizeF(0, 0)));
            pointOwner.emplace_back(l, i);
        }
    }
    // Marks links held by a pushed container; their bend points are left to that container's move
    // and must not be pushed on their own.
    std::vector<char> linkGone(std::size_t(links.size()), 0);
    qsizetype linksLeft = links.size();

    // The area pushed out of so far: the open box, then what each pass moved into. Before the pass
    // that follows, the area stood at its first `previousEnd` rectangles.
    RectGridIndex areaIndex;
    areaIndex.insert(area);
    int previousEnd = 0;
    int areaEnd = 1;
    QRectF previousBox = previousArea.normalized();
    QRectF areaBox = area.normalized();
    for (bool firstRound = true;; firstRound = false) {
        ++passes_;
        if (nodesLeft == 0 && linksLeft == 0)
            return areaBox;
        // What meets the part of the area the last pass added (the whole box in the first).
        std::vector<int> near;
        for (int a = firstRound ? 0 : previousEnd; a < areaEnd; ++a) {
            const std::vector<int> hits = nodeIndex.meeting(areaIndex.rect(a), false);
            near.insert(near.end(), hits.begin(), hits.end());
        }
        // A node can meet several rectangles; it is kept once, and sorting restores list order, on
        // which the outcome depends where one push bears on the next.
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        std::vector<QRectF> added;
        for (int number : near) {
            if (handled[std::size_t(number)])
                continue;
            TLNode* node = nodes[number];
            const QRectF r = rects.value(node->id());
            const QRectF nr = r.normalized();
            if (!firstRound && areaIndex.meetsAny(nr, previousEnd))
                continue;
            // Down is tried first, then right; the diagonal is taken untested when both are
            // blocked. With gx 200, gy 150 and an open box over x 0 to 300, y -100 to 100, a 50 by
            // 40 node at (120, 80) would still be inside at (120, -70), so it goes to (320, 80).
            const QPointF candidates[2] = {QPointF(r.x(), r.y() - gy), QPointF(r.x() + gx, r.y())};
            QPointF chosen(r.x() + gx, r.y() - gy);
            for (const QPointF& c : candidates) {
                if (!areaIndex.meetsAny(QRectF(c, r.size()).normalized(), areaEnd)) {
                    chosen = c;
                    break;
                }
            }
            if (chosen == r.topLeft())
                continue;
            locations.insert(node->id(), chosen);
            const QRectF moved = QRectF(chosen, r.size()).normalized();
            added.push_back(moved);
            handled[std::size_t(number)] = 1;
            --nodesLeft;
            const bool vertical = chosen.y() != r.y();
            const bool horizontal = chosen.x() != r.x();
            // Containers holding the pushed node grow to reach it, unless closed or already pushed
            // themselves. Sizes add up over several nodes, and 20 is added in the direction of the
            // push: a holder at (0, 100) of 200 by 100 with a 50 by 40 node pushed right to (210,
            // 90) gets 260 + 20 by 100.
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
                    added.push_back(rects.value(attached->id()).normalized());
            }
            // Places and points already worked out for the contents of a pushed container are
            // withdrawn, or they would move twice. A counter must fall once per item, hence the
            // look at the marks first. The container's own growth is dropped as well.
            if (isContainerKind(node)) {
                auto* held = static_cast<TLContainerNode*>(node);
                for (TLObject* o : expandContentsOf(held)) {
                    const unsigned type = unsigned(o->objectType());
                    if (type != 0 && (type & ~0x7fu) == 0) {
                        locations.remove(o->id());
                        const int inner = nodeNumber.value(o->id(), -1);
                        if (inner >= 0 && !handled[std::size_t(inner)]) {
                            handled[std::size_t(inner)] = 1;
                            --nodesLeft;
                        }
                    } else if (type == TLObjProps::FeatureLink) {
                        const int inner = linkNumber.value(o->id(), -1);
                        if (inner >= 0 && !linkGone[std::size_t(inner)]) {
                            linkGone[std::size_t(inner)] = 1;
                            --linksLeft;
                        }
                        linkPoints.remove(o->id());
                    }
                }
                sizes.remove(node->id());
            }
        }
        // Added after the whole pass, so that its nodes were tested against the same area and did
        // not block one another.
        for (const QRectF& rect : added)
            areaIndex.insert(rect);
        const QRectF result = areaIndex.boundingRect();
        // The bend points in the part of the area the last pass added move with the push.
        std::vector<int> points;
        if (firstRound) {
            points = pointIndex.meeting(area, true);
        } else {
            for (int a = previousEnd; a < areaEnd; ++a) {
                const std::vector<int> hits = pointIndex.meeting(areaIndex.rect(a), true);
                points.insert(points.end(), hits.begin(), hits.end());
            }
            std::sort(points.begin(), points.end());
            points.erase(std::unique(points.begin(), points.end()), points.end());
        }
        for (int number : points) {
            const auto [l, i] = pointOwner[std::size_t(number)];
            if (linkGone[std::size_t(l)])
                continue;
            const unsigned long long linkId = links[l]->id();
            if (linkPoints.value(linkId).contains(i))
                continue;
            const QPointF p = pointIndex.rect(number).topLeft();
            // Points in the closed box, or in what earlier passes covered, stay.
            if (firstRound ? previousBox.contains(p) : areaIndex.holdsPoint(p, previousEnd))
                continue;
            QPointF q = p;
            // A point moves right only in the strip the area gained on the right, and down only in
            // the strip gained below. With a closed box over x 0 to 100, y 50 to 100 and an open
            // one over x 0 to 300, y -100 to 100, the point (150, 80) goes to (350, 80).
            if (previousBox.right() < p.x() && p.x() < areaBox.right())
                q.rx() += gx;
            if (areaBox.top() < p.y() && p.y() < previousBox.top())
                q.ry() -= gy;
            // A point that lands outside the area is drawn in to the bounding box: x 350 becomes
            // 320 when the box ends at 320.
            if (!areaIndex.holdsPoint(q)) {
                q.setX(std::clamp(q.x(), result.left(), result.right()));
                q.setY(std::clamp(q.y(), result.top(), result.bottom()));
            }
            linkPoints[linkId][i] = q;
        }
        if (added.empty() || (nodesLeft == 0 && linksLeft == 0))
            return result;
        previousEnd = areaEnd;
        areaEnd = areaIndex.size();
        previousBox = areaBox;
        areaBox = result;
    }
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
    // A bookmark that holds by area has to be picked up while still open, so this switch comes
    // after the pick-up.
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
    // Without a remembered expansion there is no layout to return to, and the collapse ends here.
    if (!expansion)
        return;
    expansion->savedFeatureTypes_.applyToContainerNode(container, {});
    if (expansion->collapsedSize_.width() >= 0 && expansion->collapsedSize_.height() >= 0)
        container->setSize(expansion->collapsedSize_);
    // The old places were measured round the box where it was opened; if it has been moved since,
    // they no longer fit and the layout is left.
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
    // Set just for this one test: it points into the expansion step, which this step does not own.
    conflictBaseline_ = &expansion->rectsBefore_;
    conflict_ = checkForConflictsOnCollapse(container, oldLocations, oldSizes);
    conflictBaseline_ = nullptr;
    QList<TLBookmarkNode*> dropped;
    for (const auto& step : expansion->subSteps_) {
        TLSuperDocOperation* done = step.get();
        if (auto* removal = dynamic_cast<LinkRemoveExtraPointsOperation*>(done)) {
            if (!removal->savedPoints().isEmpty())
                run(std::make_unique<LinkAddVertexOperation>(doc, removal->linkId(), removal->savedPoints()));
        } else if (conflict_) {
            // After a conflict the pushed nodes, the sizes and the moved points stay as they are;
            // the bend points taken from the links at the ports still come back.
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

// Tests the layout that would result before anything is moved: restored gets the boxes going back,
// staying the rest, both without the container, its contents and hidden nodes. A conflict is a
// restored box that sticks out of its holder, overlaps a staying box without one holding the
// other, or, as an open container, would enclose another restored object it does not hold.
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
    // Staying and restored boxes filed by place: each restored box looks only at those it may meet.
    RectGridIndex stayingIndex;
    std::vector<unsigned long long> stayingIds;
    for (auto u = staying.cbegin(); u != staying.cend(); ++u) {
        stayingIndex.insert(*u);
        stayingIds.push_back(u.key());
    }
    RectGridIndex restoredIndex;
    std::vector<unsigned long long> restoredIds;
    for (auto m = restored.cbegin(); m != restored.cend(); ++m) {
        restoredIndex.insert(*m);
        restoredIds.push_back(m.key());
    }
    // Only what the expansion made counts: two objects that both go back to (or stayed at) the boxes
    // they had before the expansion were placed like that by the user (stacked annotations ...).
    auto asBefore = [this](unsigned long long a, const QRectF& ra, unsigned long long b, const QRectF& rb) {
        if (!conflictBaseline_)
            return false;
        // Both sets are built from the model's sizes, not the drawn ones, which lets the boxes be
        // compared exactly. An object unknown to the baseline counts as changed.
        const auto ba = conflictBaseline_->constFind(a);
        const auto bb = conflictBaseline_->constFind(b);
        return ba != conflictBaseline_->cend() && bb != conflictBaseline_->cend() && *ba == ra && *bb == rb;
    };
    const QHash<unsigned long long, QList<TLContainerNode*>> holders = containersHoldingObjects(doc);
    for (auto m = restored.cbegin(); m != restored.cend(); ++m) {
        TLObject* moved = doc->objectWithID(m.key());
        if (!moved)
            continue;
        for (TLContainerNode* holder : holders.value(m.key())) {
            const auto r = restored.constFind(holder->id());
            const auto s = staying.constFind(holder->id());
            std::optional<QRectF> held;
            if (r != restored.cend())
                held = *r;
            else if (s != staying.cend())
                held = *s;
            // With a holder over x 0 to 200, a box going back to x 180 to 230 would stick out: a
            // conflict, unless both had these boxes before the expansion.
            if (held && !held->contains(*m) && !asBefore(holder->id(), *held, m.key(), *m))
                return true;
        }
        for (int number : stayingIndex.meeting(*m, false)) {
            const unsigned long long stayedId = stayingIds[std::size_t(number)];
            TLObject* stayed = doc->objectWithID(stayedId);
            if (isContainerKind(stayed) && expandContentsOf(static_cast<TLContainerNode*>(stayed)).contains(moved))
                continue;
            if (isContainerKind(moved) && static_cast<TLContainerNode*>(moved)->contains(stayed->id()))
                continue;
            if (asBefore(m.key(), *m, stayedId, staying.value(stayedId)))
                continue;
            return true;
        }
        if (isContainerKind(moved) && !static_cast<TLContainerNode*>(moved)->isCollapsed()) {
            auto* restoredContainer = static_cast<TLContainerNode*>(moved);
            for (int number : restoredIndex.meeting(*m, true)) {
                const unsigned long long other = restoredIds[std::size_t(number)];
                if (other != m.key() && m->contains(restored.value(other)) && !restoredContainer->contains(other)
                    && !asBefore(m.key(), *m, other, restored.value(other)))
                    return true;
            }
        }
    }
    return false;
}

#include "moc_nodeexpandcollapseoperation.cpp"
