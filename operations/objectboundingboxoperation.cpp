/*
 * Turns a table of new places and sizes into a pair of before and after tables, and applies either
 * one through the same static routine. The constructor does the planning in a fixed order: it
 * widens the table with carried objects, records the old value of each node, then works out which
 * loop chains have to be disconnected. Do and undo replay those results without planning again.
 * The one thing taken at do time is a snapshot of every container's contents, which undo compares
 * against at its end.
 */
#include "operations/objectboundingboxoperation.h"

#include "operations/linkmovepointoperation.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlobject.h"

#include <QRectF>
#include <QSet>

#include <cmath>

ObjectBoundingBoxOperation::ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes)
    : ObjectBoundingBoxOperation(doc, boxes, false)
{ }

ObjectBoundingBoxOperation::ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes,
                                                       bool carryAll)
    : TLDocOperation<TLDoc>(doc),
      boxes_(boxes)
{
    // Has to run before the old values are read: carried objects become entries of boxes_ here,
    // and only entries present in the loop below get a value in old_ for undo to return.
    carry(doc, carryAll);
    bool changes = false;
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        TLNode* node = doc->nodeWithID(it.key());
        if (!node)
            continue;
        const bool ioNode = node->objectType() == TLObjProps::SubDocumentIONode;
        // Undo returns what the workspace kept, not the bounds the canvas laid the node out at.
        QVariant old;
        QVariant now;
        switch (valueKind(it.value())) {
        case RectValue: {
            old = QRectF(node->storedLocation(), node->storedSize());
            const QRectF r = it.value().toRectF();
            // Used only for the comparison below; boxes_ keeps the value as given. With the height
            // made positive, a box of 100 by -50 at an unmoved corner equals a stored size of 100
            // by 50 and does not count as a change.
            now = QRectF(r.topLeft(), QSizeF(r.width(), std::abs(r.height())));
            networkAttributes_ |= ioNode;
            break;
        }
        case PointValue:
            old = node->storedLocation();
            now = it.value().toPointF();
            // A new location for a SubDocumentIONode makes the step report that it affects network
            // attributes; a bare size does not.
            networkAttributes_ |= ioNode;
            break;
        case SizeValue:
            old = node->storedSize();
            now = it.value().toSizeF();
            break;
        case NoValue:
            // Continues the for loop, not just the switch: a value of no usable kind gets no entry
            // in old_ and cannot count as a change.
            continue;
        }
        // The old value has the same kind as the new one, so undoing a pure move writes only the
        // location and leaves the size alone.
        old_.insert(it.key(), old);
        changes |= old != now;
    }
    // Bend points travel in link steps and not in the table, so they have to be counted as changes
    // separately.
    changes |= !linkSteps_.empty();
    detectLoopContainerChanges(doc);
    if (!changes && loopExitSteps_.empty() && loopResizeSteps_.empty())
        setNoOp(true);
}

// The area each moved node will cover (the model's y grows upwards: a node hangs below its
// location), for the nodes given a new location or box.
void ObjectBoundingBoxOperation::detectLoopContainerChanges(TLDoc* doc)
{
    QHash<unsigned long long, QRectF> areas;
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        const TLNode* node = doc->nodeWithID(it.key());
        if (!node)
            continue;
        const QVariant& value = it.value();
        const ValueKind kind = valueKind(value);
        if (kind == RectValue) {
            const QRectF box = value.toRectF();
            // The height is negated before normalizing because the box hangs down from its corner:
            // a corner at (10, 100) with size 40 by 30 covers x 10 to 50 and y 70 to 100.
            areas.insert(it.key(), QRectF(box.topLeft(), QSizeF(std::abs(box.width()), -std::abs(box.height())))
                                       .normalized());
        } else if (kind == PointValue) {
            // A point brings no size, so the node's current size is used to find the area it will
            // cover.
            areas.insert(it.key(), QRectF(value.toPointF(), QSizeF(node->size().width(), -node->size().height()))
                                       .normalized());
        }
    }
    if (areas.isEmpty())
        return;
    for (TLContainerNode* container : doc->containerNodes()) {
        auto* loop = dynamic_cast<TLLoopNode*>(container);
        if (!loop || loop->isCollapsed() || loop->inCollapsedContainer())
            continue;
        std::unique_ptr<LoopContainerDisconnectOperation> step;
        bool resize = false;
        if (areas.contains(loop->id())) {
            const QRectF area = areas.value(loop->id());
            const QRectF now = loop->bounds().normalized();
            if (qFuzzyCompare(area.width(), now.width()) && qFuzzyCompare(area.height(), now.height()))
                continue; // only moved: its contents go with it
            step = std::make_unique<LoopContainerDisconnectOperation>(doc, loop, area);
            resize = true;
        } else {
            // This loop is not in the table, so its present bounds stay valid. A member counts as
            // moved out as soon as its new area is not wholly inside: in a loop spanning x 0 to
            // 200, a node going to x 180 to 220 is out.
            const QRectF bounds = loop->bounds().normalized();
            QSet<TLObject*> movedOut;
            for (auto it = areas.cbegin(); it != areas.cend(); ++it)
                if (loop->contains(it.key()) && !bounds.contains(it.value()))
                    movedOut.insert(doc->objectWithID(it.key()));
            if (movedOut.isEmpty())
                continue;
            step = std::make_unique<LoopContainerDisconnectOperation>(doc, loop, movedOut);
        }
        // An empty step is dropped, since merely keeping it would make affectsNetworkAttributes()
        // true and stop the operation from being a no-op.
        if (step->isEmpty())
            continue;
        (resize ? loopResizeSteps_ : loopExitSteps_).push_back(std::move(step));
    }
}

ObjectBoundingBoxOperation::~ObjectBoundingBoxOperation() = default;

ObjectBoundingBoxOperation::ValueKind ObjectBoundingBoxOperation::valueKind(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QRectF:
    case QMetaType::QRect:
        return RectValue;
    case QMetaType::QPointF:
    case QMetaType::QPoint:
        return PointValue;
    case QMetaType::QSizeF:
    case QMetaType::QSize:
        return SizeValue;
    default:
        break;
    }
    // Types other than the Qt ones above are tried by conversion. The order decides for a type
    // that converts to several: rectangle first, then point, then size.
    if (value.canConvert<QRectF>())
        return RectValue;
    if (value.canConvert<QPointF>())
        return PointValue;
    if (value.canConvert<QSizeF>())
        return SizeValue;
    return NoValue;
}

bool ObjectBoundingBoxOperation::isMove() const
{
    for (const QVariant& v : boxes_) {
        const ValueKind kind = valueKind(v);
        if (kind == RectValue || kind == PointValue)
            return true;
    }
    return false;
}

bool ObjectBoundingBoxOperation::isResize() const
{
    for (const QVariant& v : boxes_) {
        const ValueKind kind = valueKind(v);
        if (kind == RectValue || kind == SizeValue)
            return true;
    }
    return false;
}

void ObjectBoundingBoxOperation::carry(TLDoc* doc, bool carryAll)
{
    // A copy of the keys, because boxes_ grows inside the loop and an insertion can invalidate
    // iterators into the hash. Only the entries the caller gave are carried from.
    const QList<unsigned long long> given = boxes_.keys();
    for (unsigned long long id : given) {
        TLNode* node = doc->nodeWithID(id);
        if (!node)
            continue;
        auto* container = dynamic_cast<TLContainerNode*>(node);
        if (!carryAll && !(container && container->isCollapsed()))
            continue;
        const QVariant value = boxes_.value(id);
        const ValueKind kind = valueKind(value);
        if (kind != RectValue && kind != PointValue)
            continue;
        const QPointF target = kind == RectValue ? value.toRectF().topLeft() : value.toPointF();
        // Everything carried shifts by the same offset. A node going from (10, 20) to (15, 50)
        // gives (5, 30), so a contained node at (12, 0) is sent to (17, 30).
        const QPointF delta = target - node->location();
        // A rectangle that changes only the size keeps its corner, so there is nothing to carry.
        if (delta.isNull())
            continue;
        if (container) {
            for (TLObject* o : container->containedObjects()) {
                if (dynamic_cast<TLNode*>(o)) {
                    // An object that already has an entry keeps it: a value given by the caller
                    // wins, and a node reached by two routes is not entered twice.
                    if (!boxes_.contains(o->id()))
                        boxes_.insert(o->id(), o->location() + delta);
                } else if (auto* link = dynamic_cast<TLFeatLink*>(o)) {
                    QList<QPointF> points = link->points();
                    if (points.isEmpty())
                        continue;
                    for (QPointF& p : points)
                        p += delta;
                    linkSteps_.push_back(std::make_unique<LinkMovePointOperation>(doc, link->id(), points));
                }
            }
        }
        for (TLObject* a : node->attachedObjects())
            if (!boxes_.contains(a->id()))
                boxes_.insert(a->id(), a->location() + delta);
    }
}

// Writes all the geometry first and settles membership afterwards, so that each node is tested
// against the final boxes of the containers and the result does not depend on the hash's order.
void ObjectBoundingBoxOperation::setBoundingBox(TLDoc* doc, const QHash<unsigned long long, QVariant>& values)
{
    QList<TLNode*> changed;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        TLNode* node = doc->nodeWithID(it.key());
        if (!node)
            continue;
        const QVariant& value = it.value();
        if (valueKind(value) != NoValue)
            changed.append(node);
        switch (valueKind(value)) {
        case RectValue: {
            const QRectF box = value.toRectF();
            node->setLocation(box.topLeft());
            node->setSize(QSizeF(std::abs(box.width()), std::abs(box.height())));
            break;
        }
        case PointValue:
            node->setLocation(value.toPointF());
            break;
        case SizeValue:
            node->setSize(value.toSizeF());
            break;
        case NoValue:
            break;
        }
    }
    if (changed.isEmpty())
        return;
    // A node belongs to the open containers whose boxes hold it; one hidden in a collapsed container
    // keeps what it has, and such containers are left as they are.
    const QList<TLContainerNode*> containers = doc->containerNodes();
    QList<TLContainerNode*> open;
    for (TLContainerNode* container : containers)
        if (!container->isCollapsed() && !container->inCollapsedContainer(containers))
            open.append(container);
    for (TLNode* node : std::as_const(changed)) {
        if (node->inCollapsedContainer(containers))
            continue;
        const QRectF box = node->bounds().normalized();
        for (TLContainerNode* container : std::as_const(open)) {
            if (container == node)
                continue;
            // The whole box must fit; a node that merely overlaps the edge is not held. Contents
            // are touched only when they disagree with this test.
            const bool holds = container->bounds().normalized().contains(box);
            if (holds && !container->contains(node->id()))
                container->addToContents({node->id()});
            else if (!holds && container->contains(node->id()))
                container->removeFromContents({node->id()});
        }
    }
    // Comes last, when the membership of all changed nodes is settled.
    for (TLNode* node : std::as_const(changed))
        if (auto* container = dynamic_cast<TLContainerNode*>(node))
            container->refreshContents();
}

void ObjectBoundingBoxOperation::doOperation(TLDoc* doc)
{
    // Taken afresh on each do, redo included, and before any step runs, because the steps and
    // setBoundingBox() may alter the contents.
    contentsBefore_.clear();
    for (TLContainerNode* container : doc->containerNodes())
        contentsBefore_.insert(container->id(), container->storedContents());
    for (auto& step : linkSteps_)
        step->doOperation(doc);
    for (const auto& step : loopExitSteps_)
        step->doOperation(doc);
    for (const auto& step : loopResizeSteps_)
        step->doOperation(doc);
    setBoundingBox(doc, boxes_);
}

void ObjectBoundingBoxOperation::undoOperation(TLDoc* doc)
{
    for (auto& step : linkSteps_)
        step->undoOperation(doc);
    setBoundingBox(doc, old_);
    for (const auto& step : loopExitSteps_)
        step->undoOperation(doc);
    for (const auto& step : loopResizeSteps_)
        step->undoOperation(doc);
    // setBoundingBox() has just worked out membership from the old geometry, which need not match
    // what was stored before the do, for example when a member's box stuck out of its container.
    // The snapshot therefore has the last word. Containers without an entry in it are left alone.
    for (TLContainerNode* container : doc->containerNodes()) {
        const auto before = contentsBefore_.constFind(container->id());
        if (before == contentsBefore_.cend() || container->storedContents() == *before)
            continue;
        // Cleared first, so that the snapshot replaces the contents and is not merged with them.
        container->clearContents();
        container->addToContents(QList<unsigned long long>(before->cbegin(), before->cend()));
    }
}
