// Graph questions over the network that many callers share.
#pragma once

#include "tlnetworknode.h"

#include <QtCore/QSet>

class TLObject;
class TLSubDoc;

namespace tlnetwork {

// The nodes and links reachable from `nodes` in one direction, the nodes themselves included.
QSet<TLObject*> getConnectedObjects(const QList<TLNetworkNode*>& nodes, TLNetworkNode::Direction direction,
                                    TLNetworkNode::ConnectionFlags flags = TLNetworkNode::NoConnectionFlags);
// The ids of the links at one node on one side.
QSet<TLObjectID> getConnectedLinks(const TLNetworkNode* node, TLNetworkNode::Direction direction,
                                   TLNetworkNode::ConnectionFlags flags = TLNetworkNode::NoConnectionFlags);
// Every network node and link of a sub-document and of the sub-documents its custom transformers
// use; each sub-document is entered once (recorded in `visited`).
QSet<TLObject*> getSubdocNodes(TLSubDoc* subDoc, TLNetworkNode::ConnectionFlags flags, QSet<TLSubDoc*>& visited);

} // namespace tlnetwork

using tlnetwork::getConnectedLinks;
using tlnetwork::getConnectedObjects;
using tlnetwork::getSubdocNodes;
