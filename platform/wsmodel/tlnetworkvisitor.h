// A walk over the network from start nodes along links. Method 0 walks depth first, method 1
// breadth first, method 2 in topological order (each node after all nodes upstream of it within
// the walk). Subclasses say what happens at each node; `visit` returning false stops the walk
// past that node. Each node is visited at most once, so cycles end the walk instead of hanging.
#pragma once

#include "tlnetworknode.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>

class TLNetworkVisitor
{
public:
    enum Method : int { DepthFirst = 0, BreadthFirst = 1, Topological = 2 };
    // Orders the neighbours of a node before they are queued; null keeps link order.
    using Comparator = std::function<bool(const TLNetworkNode*, const TLNetworkNode*)>;

    TLNetworkVisitor(int method = BreadthFirst, int direction = TLNetworkNode::Downstream,
                     TLNetworkNode::ConnectionFlags flags = TLNetworkNode::NoConnectionFlags,
                     Comparator comparator = nullptr);
    virtual ~TLNetworkVisitor();

    void traverseNetwork(const QList<TLNetworkNode*>& startNodes);
    virtual bool visit(TLNetworkNode* node) = 0;

    // During a visit: the node placed just before this one from the same predecessor (the
    // first anchor), and the predecessor through which this node was reached (the second).
    TLNetworkNode* firstAnchor() const { return firstAnchor_; }
    TLNetworkNode* secondAnchor() const { return secondAnchor_; }
    const QList<TLNetworkNode*>& visitedNodes() const { return visited_; }
    // False after a topological walk that met a cycle (its nodes were then not visited).
    bool isAcyclic() const { return acyclic_; }

protected:
    int method() const { return method_; }
    TLNetworkNode::Direction direction() const { return direction_; }
    TLNetworkNode::ConnectionFlags flags() const { return flags_; }
    QList<TLNetworkNode*> next(const TLNetworkNode* node) const;

private:
    void walkDepthFirst(const QList<TLNetworkNode*>& start);
    void walkBreadthFirst(const QList<TLNetworkNode*>& start);
    void walkTopological(const QList<TLNetworkNode*>& start);
    bool doVisit(TLNetworkNode* node, TLNetworkNode* predecessor, TLNetworkNode* sibling);

    int method_;
    TLNetworkNode::Direction direction_;
    TLNetworkNode::ConnectionFlags flags_;
    Comparator comparator_;
    QList<TLNetworkNode*> visited_;
    TLNetworkNode* firstAnchor_ = nullptr;
    TLNetworkNode* secondAnchor_ = nullptr;
    bool acyclic_ = true;
};
