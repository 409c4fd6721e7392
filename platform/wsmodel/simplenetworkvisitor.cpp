/*
 * The constructor hands the walk's settings to the base class and keeps only the callable; the
 * static form builds such a visitor for one walk over the start nodes.
 */
#include "simplenetworkvisitor.h"

SimpleNetworkVisitor::SimpleNetworkVisitor(Visit visit, int method, int direction, TLNetworkNode::ConnectionFlags flags,
                                           Comparator comparator)
    : TLNetworkVisitor(method, direction, flags, std::move(comparator)),
      visit_(std::move(visit))
{ }

void SimpleNetworkVisitor::traverse(const QList<TLNetworkNode*>& nodes, Visit visit, int method, int direction,
                                    TLNetworkNode::ConnectionFlags flags, Comparator comparator)
{
    // The visitor lives only for this call.
    SimpleNetworkVisitor visitor(std::move(visit), method, direction, flags, std::move(comparator));
    visitor.traverseNetwork(nodes);
}
