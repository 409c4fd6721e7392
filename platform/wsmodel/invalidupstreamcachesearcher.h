// Finds where a run that needs some nodes must begin: walking upstream from the nodes, every node whose
// features reach them through an output port without an up-to-date cache (run cache state) has to run
// as well; a port whose cache is up to date ends the walk along that link, since the run can read it.
#pragma once

#include "tlnetworknode.h"

#include <QtCore/QList>

class InvalidUpstreamCacheSearcher
{
public:
    explicit InvalidUpstreamCacheSearcher(const QList<TLNetworkNode*>& nodes,
                                          TLNetworkNode::ConnectionFlags flags = TLNetworkNode::NoConnectionFlags);

    // The upstream nodes without a valid cache towards the start nodes, in the order found (the start
    // nodes themselves are not listed unless one feeds another through an invalid cache).
    const QList<TLNetworkNode*>& resultList() const { return result_; }

private:
    QList<TLNetworkNode*> result_;
};
