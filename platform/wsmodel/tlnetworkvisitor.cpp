/*
 * Walks the network from a set of start nodes and hands each node reached to visit(). The entry
 * point is traverseNetwork(), which resets the results, cleans the start list and picks one of
 * three walks. Each walk gets successors from next() and reports nodes through doVisit(), which
 * records them and sets the anchors. The depth first and breadth first walks do not go on from a
 * node whose visit() returns false. Only the topological walk detects cycles.
 */
#include "tlnetworkvisitor.h"

#include <QtCore/QHash>
#include <QtCore/QQueue>
#include <QtCore/QSet>

#include <algorithm>
#include <vector>

// Any direction value other than Upstream is taken as Downstream.
TLNetworkVisitor::TLNetworkVisitor(int method, int direction, TLNetworkNode::ConnectionFlags flags,
                                   Comparator comparator)
    : method_(method),
      direction_(direction == TLNetworkNode::Upstream ? TLNetworkNode::Upstream : TLNetworkNode::Downstream),
      flags_(flags),
      comparator_(std::move(comparator))
{ }

TLNetworkVisitor::~TLNetworkVisitor() = default;

// The sort is stable, so nodes the comparator holds equal keep the order of their links. Without a
// comparator link order is used as it is.
QList<TLNetworkNode*> TLNetworkVisitor::next(const TLNetworkNode* node) const
{
    QList<TLNetworkNode*> result = node->neighbours(direction_, flags_);
    if (comparator_)
        std::stable_sort(result.begin(), result.end(), comparator_);
    return result;
}

void TLNetworkVisitor::traverseNetwork(const QList<TLNetworkNode*>& startNodes)
{
    // Results of an earlier traversal are dropped, so one visitor can be used repeatedly.
    visited_.clear();
    acyclic_ = true;
    QList<TLNetworkNode*> start;
    QSet<TLNetworkNode*> given;
    // Null and repeated start nodes are removed while the order is kept. The breadth first and
    // topological walks depend on this, as they queue start nodes without checking for repeats.
    for (TLNetworkNode* n : startNodes)
        if (n && !given.contains(n)) {
            given.insert(n);
            start.append(n);
        }
    switch (method_) {
    case DepthFirst: walkDepthFirst(start); break;
    case Topological: walkTopological(start); break;
    // Any method value that is not depth first or topological walks breadth first.
    default: walkBreadthFirst(start); break;
    }
    // The anchors describe the node being visited and have no meaning after the walk.
    firstAnchor_ = nullptr;
    secondAnchor_ = nullptr;
}

// Anchors and the visited list are updated before visit() runs, so the list already ends with the
// current node, and a node whose visit() returns false is still in it.
bool TLNetworkVisitor::doVisit(TLNetworkNode* node, TLNetworkNode* predecessor, TLNetworkNode* sibling)
{
    firstAnchor_ = sibling;
    secondAnchor_ = predecessor;
    visited_.append(node);
    return visit(node);
}

void TLNetworkVisitor::walkDepthFirst(const QList<TLNetworkNode*>& start)
{
    QSet<TLNetworkNode*> seen;
    // A std::function because the lambda calls itself. The recursion is as deep as the longest
    // path followed.
    std::function<void(TLNetworkNode*, TLNetworkNode*, TLNetworkNode*)> walk =
        [&](TLNetworkNode* n, TLNetworkNode* pred, TLNetworkNode* sibling) {
            // Marked before its successors are followed, so a cycle leading back here ends.
            seen.insert(n);
            if (!doVisit(n, pred, sibling))
                return;
            TLNetworkNode* previous = nullptr;
            for (TLNetworkNode* m : next(n)) {
                if (seen.contains(m))
                    continue;
                walk(m, n, previous);
                // The sibling is the last one walked from this node, not the last one listed: with
                // successors A, B, C and B already seen, C gets A.
                previous = m;
            }
        };
    TLNetworkNode* previous = nullptr;
    for (TLNetworkNode* s : start) {
        // A start node already reached from an earlier one is not visited again.
        if (seen.contains(s))
            continue;
        walk(s, nullptr, previous);
        previous = s;
    }
}

void TLNetworkVisitor::walkBreadthFirst(const QList<TLNetworkNode*>& start)
{
    struct Item
    {
        TLNetworkNode* node;
        TLNetworkNode* pred;
        TLNetworkNode* sibling;
    };
    QSet<TLNetworkNode*> seen;
    QQueue<Item> queue;
    TLNetworkNode* previous = nullptr;
    for (TLNetworkNode* s : start) {
        // All start nodes are marked before the walk begins, so one that is also a successor of
        // another is still visited as a start, with no predecessor.
        seen.insert(s);
        queue.enqueue({s, nullptr, previous});
        previous = s;
    }
    while (!queue.isEmpty()) {
        const Item item = queue.dequeue();
        if (!doVisit(item.node, item.pred, item.sibling))
            continue;
        TLNetworkNode* prev = nullptr;
        for (TLNetworkNode* m : next(item.node)) {
            if (seen.contains(m))
                continue;
            // Marked when queued rather than when visited; otherwise a node with two predecessors
            // on the same level would be queued twice.
            seen.insert(m);
            queue.enqueue({m, item.node, prev});
            prev = m;
        }
    }
}

void TLNetworkVisitor::walkTopological(const QList<TLNetworkNode*>& start)
{
    // The closure of the start nodes (breadth first), then Kahn's ordering within it. Each node's
    // successors are asked for once and kept for the ordering; nodes are numbered by their place in
    // the closure, so that the ordering works on arrays rather than on tables keyed by node.
    QHash<const TLNetworkNode*, int> index;
    std::vector<TLNetworkNode*> closure;
    std::vector<QList<TLNetworkNode*>> successors;
    index.reserve(start.size());
    for (TLNetworkNode* s : start) {
        index.insert(s, int(closure.size()));
        closure.push_back(s);
    }
    // The closure grows inside the loop, so it is indexed and its size read anew each time.
    // successors[k] belongs to closure[k] throughout.
    for (std::size_t k = 0; k < closure.size(); ++k) {
        QList<TLNetworkNode*> after = next(closure[k]);
        for (TLNetworkNode* m : std::as_const(after))
            if (!index.contains(m)) {
                index.insert(m, int(closure.size()));
                closure.push_back(m);
            }
        successors.push_back(std::move(after));
    }
    const TLNetworkNode::Direction back =
        direction_ == TLNetworkNode::Downstream ? TLNetworkNode::Upstream : TLNetworkNode::Downstream;
    std::vector<int> pending(closure.size(), 0);
    // Counts the predecessors inside the closure only. One outside it is never visited and could
    // never bring the count down, so its successors would wait forever.
    for (std::size_t k = 0; k < closure.size(); ++k)
        for (TLNetworkNode* p : closure[k]->neighbours(back, flags_))
            if (index.contains(p))
                ++pending[k];
    // Ready nodes leave in the order they became ready; with a comparator, the least one first and,
    // among equals, the one that became ready first (what sorting the ready list stably before each
    // step gives), taken from a heap instead of re-sorting the list at every step.
    struct Ready
    {
        TLNetworkNode* node;
        int at; // place in the closure
        qsizetype sequence;
    };
    // The standard heap keeps its greatest element on top, so the order is reversed: "later" ranks
    // as greater. Of two equal nodes with sequence 3 and 5, the one with 3 leaves first.
    const auto later = [this](const Ready& x, const Ready& y) {
        if (comparator_(y.node, x.node))
            return true;
        return !comparator_(x.node, y.node) && y.sequence < x.sequence;
    };
    std::vector<Ready> ready;
    qsizetype readySequence = 0;
    qsizetype first = 0; // without a comparator `ready` is a queue from here
    auto makeReady = [&](int k) {
        ready.push_back({closure[std::size_t(k)], k, readySequence++});
        if (comparator_)
            std::push_heap(ready.begin(), ready.end(), later);
    };
    auto takeReady = [&]() -> Ready {
        // Taken entries stay in the vector and only the start index moves. With a comparator the
        // start stays 0 and entries are removed, so the same loop condition serves both cases.
        if (!comparator_)
            return ready[std::size_t(first++)];
        std::pop_heap(ready.begin(), ready.end(), later);
        const Ready r = ready.back();
        ready.pop_back();
        return r;
    };
    // Nodes without predecessors in the closure start the ordering; in a pure cycle there are none
    // and nothing is visited.
    for (std::size_t k = 0; k < closure.size(); ++k)
        if (pending[k] == 0)
            makeReady(int(k));
    std::vector<char> stopped(closure.size(), 0);
    std::size_t done = 0;
    while (qsizetype(ready.size()) > first) {
        const Ready r = takeReady();
        ++done;
        // No anchors here, since a node may have several predecessors and no single one led to it.
        const bool goOn = doVisit(r.node, nullptr, nullptr);
        for (TLNetworkNode* m : std::as_const(successors[std::size_t(r.at)])) {
            const auto it = index.constFind(m);
            if (it == index.constEnd())
                continue;
            // For A to B, A to C, B to D and C to D, the count of D starts at 2, falls to 1 after
            // B and to 0 after C, and only then is D ready.
            if (--pending[std::size_t(*it)] == 0 && !stopped[std::size_t(*it)])
                makeReady(*it);
        }
        if (!goOn)
            stopped[std::size_t(r.at)] = 1;
    }
    // Nodes on a cycle, and those that depend on them, keep a count above zero and are never
    // taken. They are missing from the visited list as well.
    if (done < closure.size())
        acyclic_ = false;
}
