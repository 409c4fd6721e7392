// A network walk that calls a function at each node.
#pragma once

#include "tlnetworkvisitor.h"

// Adapts a callable to the visitor interface: the base class takes the method, direction, flags
// and comparator of the walk, and this class adds just the function.
class SimpleNetworkVisitor : public TLNetworkVisitor
{
public:
    using Visit = std::function<bool(TLNetworkNode*)>;

    SimpleNetworkVisitor(Visit visit, int method = BreadthFirst, int direction = TLNetworkNode::Downstream,
                         TLNetworkNode::ConnectionFlags flags = TLNetworkNode::NoConnectionFlags,
                         Comparator comparator = nullptr);

    static void traverse(const QList<TLNetworkNode*>& nodes, Visit visit, int method = BreadthFirst,
                         int direction = TLNetworkNode::Downstream,
                         TLNetworkNode::ConnectionFlags flags = TLNetworkNode::NoConnectionFlags,
                         Comparator comparator = nullptr);

    // The function's answer goes back to the base class unchanged. An empty function throws
    // std::bad_function_call here.
    bool visit(TLNetworkNode* node) override { return visit_(node); }

private:
    Visit visit_;
};
