/*
 * Keeps a node's feature types as components and answers graph questions through their ports. Both
 * sides share one component list, so an index within a side is first translated to a component
 * index. Graph questions build on each other: connectedLinks() filters the links at the node's
 * ports, neighbours() turns them into nodes, and isDownstream() and isUpstream() search breadth
 * first over neighbours(). Links are held by id and resolved through the document, so a node
 * without a document has no links or neighbours.
 */
#include "tlnetworknode.h"

#include "tldoc.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlobjpropssetter.h"

#include <QtCore/QQueue>

// Nodes of the network are as wide as their contents want; containers say otherwise.
TLNetworkNode::TLNetworkNode(TLObjProps::ObjectType type, TLObjectID id) : TLNode(type, id)
{
    setSizePolicy(TLObjProps::WidthResizable);
}

QList<TLFeatureType*> TLNetworkNode::featureTypes(TLObjProps::PortType side) const
{
    QList<TLFeatureType*> result;
    forEachComponentOfType<TLFeatureType>([&](TLFeatureType* ft) {
        if (ft->inputOutput() == side)
            result.append(ft);
    });
    return result;
}

// Both sides together, in component order, so inputs and outputs may be interleaved.
QList<TLFeatureType*> TLNetworkNode::featureTypes() const
{
    return componentsOfType<TLFeatureType>();
}

// The side is part of the lookup, since an input and an output may share a name. Among equal names
// on one side the first wins.
TLFeatureType* TLNetworkNode::featureType(const QString& name, TLObjProps::PortType side) const
{
    for (TLFeatureType* ft : featureTypes(side))
        if (ft->name() == name)
            return ft;
    return nullptr;
}

// With components input A, output X, input B, adding an input at index 1 finds B as the second
// input and passes its component index 2, not 1. An index at or past the end of the side, like a
// negative one, leaves -1 and appends.
TLFeatureType* TLNetworkNode::addFeatureType(const QString& name, TLObjProps::PortType side, int index, TLObjectID id,
                                             TLObjectID portId)
{
    int at = -1;
    if (index >= 0) {
        // `index` counts among the feature types of the same side.
        const QList<TLFeatureType*> same = featureTypes(side);
        if (index < same.size())
            at = indexOfComponent(same[index]);
    }
    auto ft = std::make_unique<TLFeatureType>(this, name, side, id, portId);
    return static_cast<TLFeatureType*>(addComponent(std::move(ft), at));
}

// Each link is deleted through the document while the port still exists. The ids are copied first,
// so the loop does not depend on the port's own list while deletions change it. Without a document
// only the component is removed.
void TLNetworkNode::removeFeatureType(TLFeatureType* featureType)
{
    if (!featureType)
        return;
    // Links at the feature type's port go first.
    if (TLDoc* doc = document())
        if (TLFeatPort* port = featureType->port())
            for (TLObjectID link : QList<TLObjectID>(port->linkIds()))
                doc->deleteObject(link);
    removeComponent(featureType);
}

bool TLNetworkNode::moveFeatureType(TLFeatureType* featureType, bool up)
{
    if (!featureType || featureType->node() != this)
        return false;
    // Neighbours are sought within the side only. With input A, output X, input B, moving B up
    // gives i = 1 and j = 0, so B goes to the component index of A, skipping X.
    const QList<TLFeatureType*> same = featureTypes(featureType->inputOutput());
    const int i = int(same.indexOf(featureType));
    const int j = up ? i - 1 : i + 1;
    // Moving the first one up gives j = -1 and moving the last one down gives j = size; both leave
    // the order alone.
    if (i < 0 || j < 0 || j >= same.size())
        return false;
    moveComponent(featureType, indexOfComponent(same[j]));
    return true;
}

void TLNetworkNode::moveFeatureTypeTo(TLFeatureType* featureType, int index)
{
    if (!featureType || featureType->parentObject() != this)
        return;
    const QList<TLFeatureType*> same = featureTypes(featureType->inputOutput());
    // An index outside the side is ignored rather than clamped, and a move to the present place
    // never reaches moveComponent().
    if (index < 0 || index >= same.size() || same[index] == featureType)
        return;
    moveComponent(featureType, indexOfComponent(same[index]));
}

// Goes over the components twice, so ports of feature types come before ports held directly
// whatever their component order. connectedLinks() repeats this order and must be kept in step.
void TLNetworkNode::forEachPort(TLObjProps::PortType side, const std::function<void(TLFeatPort*)>& f) const
{
    forEachComponentOfType<TLFeatureType>([&](TLFeatureType* ft) {
        if (ft->inputOutput() == side)
            if (TLFeatPort* p = ft->port())
                f(p);
    });
    // Ports held directly (loop-back and container ports).
    forEachComponentOfType<TLFeatPort>([&](TLFeatPort* p) {
        if (p->portType() == side)
            f(p);
    });
}

QList<TLFeatPort*> TLNetworkNode::inputs() const
{
    QList<TLFeatPort*> result;
    forEachPort(TLObjProps::InputPort, [&result](TLFeatPort* p) { result.append(p); });
    return result;
}

QList<TLFeatPort*> TLNetworkNode::outputs() const
{
    QList<TLFeatPort*> result;
    forEachPort(TLObjProps::OutputPort, [&result](TLFeatPort* p) { result.append(p); });
    return result;
}

// Maps the graph direction to a port side: links from upstream end at inputs, links to downstream
// start at outputs.
QList<TLFeatPort*> TLNetworkNode::ports(Direction side) const
{
    return side == Upstream ? inputs() : outputs();
}

TLObjectID TLNetworkNode::portId(const QString& featureTypeName, TLObjProps::PortType side) const
{
    TLFeatureType* ft = featureType(featureTypeName, side);
    return ft && ft->port() ? ft->port()->id() : TLObject::INVALID_ID;
}

QList<TLFeatLink*> TLNetworkNode::connectedLinks(Direction side, ConnectionFlags flags) const
{
    // The ports in the order ports(side) gives, walked in place: graph walks call this for every
    // node. An object's kind fixes its class (a feature link is a TLFeatLink, a feature port a
    // TLFeatPort, a feature type a TLFeatureType), so kinds are told apart by their type field
    // rather than by run-time casts.
    QList<TLFeatLink*> result;
    // Concerns the links only. The state of the node at the far end is tested in neighbours().
    const bool enabledOnly = !(flags & IncludeDisabled);
    TLDoc* doc = document();
    auto featurePort = [doc](TLObjectID id) -> const TLFeatPort* {
        const TLObject* o = doc->objectWithID(id);
        return o && o->objectType() == TLObjProps::FeaturePort ? static_cast<const TLFeatPort*>(o) : nullptr;
    };
    auto take = [&](const TLFeatPort* p) {
        // The document test also protects featurePort below, which uses the document without a
        // check of its own.
        if (!doc || p->isLoopbackPort())
            return; // a loop's iteration is not an edge of the network
        for (TLObjectID id : p->linkIds()) {
            TLObject* o = doc->objectWithID(id);
            // Ids that no longer resolve, and objects of other kinds, are passed over.
            if (!o || o->objectType() != TLObjProps::FeatureLink)
                continue;
            auto* l = static_cast<TLFeatLink*>(o);
            if (enabledOnly && !l->isEnabled())
                continue;
            // The far end is the port on the other node: the link's start when looking upstream,
            // its end when looking downstream. If it cannot be resolved the link is still listed,
            // and neighbours() then finds no node for it.
            const TLFeatPort* far = featurePort(side == Upstream ? l->fromPortId() : l->toPortId());
            if (far && far->isLoopbackPort())
                continue;
            result.append(l);
        }
    };
    const TLObjProps::PortType wanted = side == Upstream ? TLObjProps::InputPort : TLObjProps::OutputPort;
    forEachComponentOfType<TLObject>([&](const TLObject* c) {
        // A bit test, so any type value carrying this bit counts, whereas ports and links are
        // compared for equality.
        if (c->objectType() & TLObjProps::FeatureTypeObject) {
            const auto* ft = static_cast<const TLFeatureType*>(c);
            if (ft->inputOutput() == wanted)
                if (const TLFeatPort* p = ft->port())
                    take(p);
        }
    });
    forEachComponentOfType<TLObject>([&](const TLObject* c) { // loop-back and container ports
        if (c->objectType() == TLObjProps::FeaturePort) {
            const auto* p = static_cast<const TLFeatPort*>(c);
            if (side == Upstream ? p->isInput() : p->isOutput())
                take(p);
        }
    });
    return result;
}

// Two parallel links to the same node give it once, at the place of the first link.
// TLNetworkVisitor relies on this when it counts predecessors.
QList<TLNetworkNode*> TLNetworkNode::neighbours(Direction side, ConnectionFlags flags) const
{
    QList<TLNetworkNode*> result;
    // Needs no null test: without a document connectedLinks() is empty and the loop body does not
    // run.
    const TLDoc* doc = document();
    for (TLFeatLink* l : connectedLinks(side, flags)) {
        // The far port by its id and kind, as connectedLinks() reads it.
        const TLObject* o = doc->objectWithID(side == Upstream ? l->fromPortId() : l->toPortId());
        const TLFeatPort* far =
            o && o->objectType() == TLObjProps::FeaturePort ? static_cast<const TLFeatPort*>(o) : nullptr;
        TLNetworkNode* n = far ? far->networkNode() : nullptr;
        if (!n || result.contains(n))
            continue;
        // An enabled link to a disabled node is dropped here, so walks do not pass through
        // disabled nodes unless the flag asks for it.
        if (!(flags & IncludeDisabled) && !n->isEnabled())
            continue;
        result.append(n);
    }
    return result;
}

// Looks at links, not nodes: an enabled link to a disabled node makes this true although
// neighbours() leaves that node out.
bool TLNetworkNode::isConnected(ConnectionFlags flags) const
{
    return !connectedLinks(Upstream, flags).isEmpty() || !connectedLinks(Downstream, flags).isEmpty();
}

namespace {
// Breadth first search; the seen set makes it end on cyclic networks. The target is tested when a
// link leads to it, not when the walk starts, so a node reaches itself only through a cycle: with
// A to B and B to A, the search from A for A succeeds while B is handled.
bool reaches(const TLNetworkNode* from, const TLNetworkNode* target, TLNetworkNode::Direction dir,
             TLNetworkNode::ConnectionFlags flags)
{
    QSet<const TLNetworkNode*> seen;
    QQueue<const TLNetworkNode*> queue;
    queue.enqueue(from);
    while (!queue.isEmpty()) {
        const TLNetworkNode* n = queue.dequeue();
        for (TLNetworkNode* next : n->neighbours(dir, flags)) {
            if (next == target)
                return true;
            if (!seen.contains(next)) {
                seen.insert(next);
                queue.enqueue(next);
            }
        }
    }
    return false;
}
} // namespace

// Walks downstream from the other node until it meets this one; null gives false.
bool TLNetworkNode::isDownstream(const TLNetworkNode* other, ConnectionFlags flags) const
{
    return other && reaches(other, this, Downstream, flags);
}

// The same downstream walk with the ends swapped, so a.isUpstream(&b) equals b.isDownstream(&a)
// for the same flags.
bool TLNetworkNode::isUpstream(const TLNetworkNode* other, ConnectionFlags flags) const
{
    return other && reaches(this, other, Downstream, flags);
}

// The base class fills in its properties first. Only feature types count here; a port held
// directly by the node sets neither property.
void TLNetworkNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLNode::fillInObjectInfo(setter);
    // Both answers from one look at the components, no lists made.
    bool hasInputs = false;
    bool hasOutputs = false;
    forEachComponentOfType<TLFeatureType>([&](const TLFeatureType* ft) {
        const TLObjProps::PortType side = ft->inputOutput();
        hasInputs = hasInputs || side == TLObjProps::InputPort;
        hasOutputs = hasOutputs || side == TLObjProps::OutputPort;
    });
    setter->setProperty(TLObjProps::HasInputsProperty, hasInputs);
    setter->setProperty(TLObjProps::HasOutputsProperty, hasOutputs);
}
