// The walk that lays out a document without positions: visiting the network downstream from its
// start nodes, it queues each node with the canvas layout: below the node placed before it from the
// same predecessor, else to the right of its predecessor, else (a first start node) at the top left of
// the visible area, below what is there.
#pragma once

#include "wsmodel/tlnetworkvisitor.h"

class TLLayout;

class TLLayoutVisitor : public TLNetworkVisitor
{
public:
    // A null layout queues nothing.
    explicit TLLayoutVisitor(TLLayout* layout);
    ~TLLayoutVisitor() override;

    bool visit(TLNetworkNode* node) override;

private:
    TLLayout* layout_;
};
