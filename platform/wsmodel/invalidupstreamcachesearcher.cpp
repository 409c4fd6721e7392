/*
 * Collects the upstream nodes that must run too, by a breadth-first walk done entirely in the
 * constructor.
 */
#include "invalidupstreamcachesearcher.h"

#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlobjprops.h"

#include <QtCore/QSet>

InvalidUpstreamCacheSearcher::InvalidUpstreamCacheSearcher(const QList<TLNetworkNode*>& nodes,
                                                           TLNetworkNode::ConnectionFlags flags)
{
    QList<TLNetworkNode*> queue = nodes;
    QSet<TLNetworkNode*> listed;
    QSet<TLNetworkNode*> walked;
    // The queue grows while it is read, hence the index instead of iterators.
    for (qsizetype i = 0; i < queue.size(); ++i) {
        TLNetworkNode* node = queue.at(i);
        if (!node || walked.contains(node))
            continue;
        // walked stops loops and repeats; listed is separate so that a start node already walked
        // can still enter the result when it feeds another one.
        walked.insert(node);
        for (TLFeatLink* link : node->connectedLinks(TLNetworkNode::Upstream, flags)) {
            TLFeatPort* from = link->fromPort();
            TLNetworkNode* upstream = from ? from->networkNode() : nullptr;
            if (!upstream || from->runCacheState() == TLObjProps::CacheUpToDate)
                continue;
            if (!listed.contains(upstream)) {
                listed.insert(upstream);
                result_.append(upstream);
            }
            queue.append(upstream);
        }
    }
}
