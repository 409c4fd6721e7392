// Puts the closure of root nodes (downstream or upstream) in topological order: every node after
// the nodes it depends on. A cycle cannot be ordered: the sorter then reports it and its sorted
// list refuses to answer.
#pragma once

#include "tlnetworkvisitor.h"

class TopologicalSorter : public TLNetworkVisitor
{
public:
    TopologicalSorter(int method, int direction, TLNetworkNode::ConnectionFlags flags, Comparator comparator,
                      const QList<TLNetworkNode*>& roots);

    bool hasCycle() const { return !isAcyclic(); }
    // The ordered nodes; TLModelError when the closure has a cycle.
    QList<TLNetworkNode*> sortedList() const;
    QList<TLNetworkNode*> resultList() const { return sortedList(); }

    bool visit(TLNetworkNode*) override { return true; }
};

// The same ordering with ties broken by node name.
class TopologicalSorterByName : public TopologicalSorter
{
public:
    TopologicalSorterByName(int method, TLNetworkNode::ConnectionFlags flags, const QList<TLNetworkNode*>& nodes);
};
