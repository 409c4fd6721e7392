/*
 * Finds a loop's chain by walking the feature links twice, forward from the nodes fed by its
 * loop-back ports and backward from the nodes feeding them, and keeping the nodes that both walks
 * meet. The links are then picked in two passes, first those at the ports and then those between
 * kept nodes. Given such a set of links, collectLinksToDelete() selects the ones that lose an end
 * when objects leave.
 */
#include "loopchainhelper.h"

#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlloopnode.h"
#include "tlnetworknode.h"

#include <algorithm>

namespace {

// Every node reachable from `start` along feature links in one direction, never through a loop-back
// port (that is where the chain ends).
QSet<TLNetworkNode*> loopChainReach(const QList<TLNetworkNode*>& start, bool forward)
{
    // The starts count as reached, so a single node between the loop-back ports is in both walks
    // and forms the chain alone. Nodes are marked when queued, which also ends the walk on a
    // cycle.
    QSet<TLNetworkNode*> seen(start.cbegin(), start.cend());
    QList<TLNetworkNode*> pending = start;
    while (!pending.isEmpty()) {
        TLNetworkNode* node = pending.takeLast();
        const QList<TLFeatPort*> ports = forward ? node->outputs() : node->inputs();
        for (TLFeatPort* port : ports) {
            if (port->isLoopbackPort())
                continue;
            for (TLFeatLink* link : port->connectedFeatureLinks(false)) {
                TLFeatPort* other = forward ? link->toPort() : link->fromPort();
                if (!other || other->isLoopbackPort())
                    continue;
                TLNetworkNode* next = other->networkNode();
                if (next && !seen.contains(next)) {
                    seen.insert(next);
                    pending.append(next);
                }
            }
        }
    }
    return seen;
}

} // namespace

LoopChainHelper::ChainInfo LoopChainHelper::findLoopbackChain(const TLLoopNode* loop)
{
    ChainInfo info;
    if (!loop)
        return info;
    QList<TLNetworkNode*> starts;
    QList<TLNetworkNode*> ends;
    QList<TLFeatLink*> portLinks;
    for (TLFeatPort* port : loop->loopbackPorts()) {
        info.ports.insert(port);
        for (TLFeatLink* link : port->connectedFeatureLinks(false)) {
            portLinks.append(link);
            if (link->fromPort() == port && link->toPort() && link->toPort()->networkNode())
                starts.append(link->toPort()->networkNode());
            else if (link->toPort() == port && link->fromPort() && link->fromPort()->networkNode())
                ends.append(link->fromPort()->networkNode());
        }
    }
    const QSet<TLNetworkNode*> downstream = loopChainReach(starts, true);
    const QSet<TLNetworkNode*> upstream = loopChainReach(ends, false);
    // The walks can reach the loop through its ordinary ports, but it is not an object of its own
    // chain.
    for (TLNetworkNode* node : downstream)
        if (upstream.contains(node) && node != loop)
            info.objects.insert(node);
    for (TLFeatLink* link : std::as_const(portLinks)) {
        TLFeatPort* from = link->fromPort();
        TLFeatPort* to = link->toPort();
        // The inner end is the one away from the loop-back port; a link whose inner node lies on a
        // branch that never returns is left out.
        TLObject* inner = from && from->isLoopbackPort() ? (to ? to->networkNode() : nullptr)
                                                         : (from ? from->networkNode() : nullptr);
        if (inner && info.objects.contains(inner))
            info.links.insert(link);
    }
    // Looking at outputs is enough, since a link between two chain nodes leaves one of them. The
    // cast holds because only network nodes were inserted.
    for (TLObject* object : std::as_const(info.objects)) {
        for (TLFeatPort* port : static_cast<TLNetworkNode*>(object)->outputs())
            for (TLFeatLink* link : port->connectedFeatureLinks(false))
                if (link->toPort() && info.objects.contains(link->toPort()->networkNode()))
                    info.links.insert(link);
    }
    return info;
}

QList<TLObject*> LoopChainHelper::collectLinksToDelete(const QSet<TLObject*>& leaving, const QSet<TLObject*>& chainLinks)
{
    QList<TLObject*> result;
    for (TLObject* object : chainLinks) {
        auto* link = dynamic_cast<TLFeatLink*>(object);
        if (!link)
            continue;
        // One leaving end is enough; a missing end counts as staying.
        TLObject* from = link->fromPort() ? link->fromPort()->networkNode() : nullptr;
        TLObject* to = link->toPort() ? link->toPort()->networkNode() : nullptr;
        if ((from && leaving.contains(from)) || (to && leaving.contains(to)))
            result.append(link);
    }
    // A QSet has no fixed order, so sorting by id makes the result repeatable.
    std::sort(result.begin(), result.end(), [](TLObject* a, TLObject* b) { return a->id() < b->id(); });
    return result;
}
