/*
 * Runs the base visitor's topological walk once, during construction, and answers afterwards from
 * the nodes it collected.
 */
#include "topologicalsorter.h"

#include "tlmodelerror.h"

TopologicalSorter::TopologicalSorter(int, int direction, TLNetworkNode::ConnectionFlags flags, Comparator comparator,
                                     const QList<TLNetworkNode*>& roots)
    : TLNetworkVisitor(Topological, direction, flags, std::move(comparator))
{
    // The walk runs inside the constructor, so virtual calls made during it stop at this class: a
    // subclass's visit() override would not run.
    traverseNetwork(roots);
}

QList<TLNetworkNode*> TopologicalSorter::sortedList() const
{
    if (hasCycle())
        throw TLModelError(QStringLiteral("The network has a cycle and cannot be put in order."));
    return visitedNodes();
}

TopologicalSorterByName::TopologicalSorterByName(int method, TLNetworkNode::ConnectionFlags flags,
                                                 const QList<TLNetworkNode*>& nodes)
    : TopologicalSorter(
        method, TLNetworkNode::Downstream, flags,
        [](const TLNetworkNode* a, const TLNetworkNode* b) { return a->name() < b->name(); }, nodes)
{ }
