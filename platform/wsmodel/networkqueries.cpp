/*
 * Collects parts of the network by walking its nodes and links: breadth-first along one direction,
 * at a single node, or recursively through nested sub-documents. The first walk uses its result
 * set as the record of visited nodes, while the recursive one relies on a set the caller passes
 * in.
 */
#include "networkqueries.h"

#include "tldoc.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlsubdoc.h"
#include "tltransformernode.h"

#include <QtCore/QQueue>

namespace tlnetwork {

QSet<TLObject*> getConnectedObjects(const QList<TLNetworkNode*>& nodes, TLNetworkNode::Direction direction,
                                    TLNetworkNode::ConnectionFlags flags)
{
    QSet<TLObject*> result;
    QQueue<TLNetworkNode*> queue;
    // Null and repeated start nodes are dropped here, so each node is queued once.
    for (TLNetworkNode* n : nodes)
        if (n && !result.contains(n)) {
            result.insert(n);
            queue.enqueue(n);
        }
    while (!queue.isEmpty()) {
        TLNetworkNode* n = queue.dequeue();
        for (TLFeatLink* link : n->connectedLinks(direction, flags)) {
            TLFeatPort* far = direction == TLNetworkNode::Upstream ? link->fromPort() : link->toPort();
            TLNetworkNode* m = far ? far->networkNode() : nullptr;
            // Without IncludeDisabled, a disabled node ends the walk on its branch, and the link
            // to it is left out as well.
            if (!m || (!(flags & TLNetworkNode::IncludeDisabled) && !m->isEnabled()))
                continue;
            // The link is added even when its far node is already known, so two links to one node
            // both appear.
            result.insert(link);
            if (!result.contains(m)) {
                result.insert(m);
                queue.enqueue(m);
            }
        }
    }
    return result;
}

QSet<TLObjectID> getConnectedLinks(const TLNetworkNode* node, TLNetworkNode::Direction direction,
                                   TLNetworkNode::ConnectionFlags flags)
{
    QSet<TLObjectID> result;
    if (node)
        for (TLFeatLink* link : node->connectedLinks(direction, flags))
            result.insert(link->id());
    return result;
}

QSet<TLObject*> getSubdocNodes(TLSubDoc* subDoc, TLNetworkNode::ConnectionFlags flags, QSet<TLSubDoc*>& visited)
{
    QSet<TLObject*> result;
    // A visited set shared between calls leaves out sub-documents that an earlier call entered; it
    // also ends the recursion when sub-documents use each other.
    if (!subDoc || visited.contains(subDoc))
        return result;
    visited.insert(subDoc);
    for (TLNetworkNode* n : subDoc->getAllNetworkNodes()) {
        if (!(flags & TLNetworkNode::IncludeDisabled) && !n->isEnabled())
            continue;
        result.insert(n);
        if (auto* t = dynamic_cast<TLTransformerNode*>(n))
            result.unite(getSubdocNodes(t->subDocument(), flags, visited));
    }
    for (TLFeatLink* link : subDoc->featureLinks())
        if ((flags & TLNetworkNode::IncludeDisabled) || link->isEnabled())
            result.insert(link);
    return result;
}

} // namespace tlnetwork
