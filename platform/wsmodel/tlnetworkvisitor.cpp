#include "tlnetworkvisitor.h"

#include <QtCore/QHash>
#include <QtCore/QQueue>
#include <QtCore/QSet>

#include <algorithm>
#include <vector>

TLNetworkVisitor::TLNetworkVisitor(int method, int direction, TLNetworkNode::ConnectionFlags flags,
                                   Comparator comparator)
    : method_(method),
      direction_(direction == TLNetworkNode::Upstream ? TLNetworkNode::Upstream : TLNetworkNode::Downstream),
      flags_(flags),
      comparator_(std::move(comparator))
{ }

TLNetworkVisitor::~TLNetworkVisitor() = default;

QList<TLNetworkNode*> TLNetworkVisitor::next(const TLNetworkNode* node) const
{
    QList<TLNetworkNode*> result = node->neighbours(direction_, flags_);
    if (comparator_)
        std::stable_sort(result.begin(), result.end(), comparator_);
    return result;
}

void TLNetworkVisitor::traverseNetwork(const QList<TLNetworkNode*>& startNodes)
{
    visited_.clear();
    acyclic_ = true;
    QList<TLNetworkNode*> start;
    QSet<TLNetworkNode*> given;
    for (TLNetworkNode* n : startNodes)
        if (n && !given.contains(n)) {
            given.insert(n);
            start.append(n);
        }
    switch (method_) {
    case DepthFirst: walkDepthFirst(start); break;
    case Topological: walkTopological(start); break;
    default: walkBreadthFirst(start); break;
    }
    firstAnchor_ = nullptr;
    secondAnchor_ = nullptr;
}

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
    std::function<void(TLNetworkNode*, TLNetworkNode*, TLNetworkNode*)> walk =
        [&](TLNetworkNode* n, TLNetworkNode* pred, TLNetworkNode* sibling) {
            seen.insert(n);
            if (!doVisit(n, pred, sibling))
                return;
            TLNetworkNode* previous = nullptr;
            for (TLNetworkNode* m : next(n)) {
                if (seen.contains(m))
                    continue;
                walk(m, n, previous);
                previous = m;
            }
        };
    TLNetworkNode* previous = nullptr;
    for (TLNetworkNode* s : start) {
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
            seen.insert(m);
            queue.enqueue({m, item.node, prev});
            prev = m;
        }
    }
}

void TLNetworkVisitor::walkTopological(const QList<TLNetworkNode*>& start)
{
    // The closure of the start nodes, then Kahn's ordering within it.
    // Each node's successors are asked for once and kept for the ordering.
    QList<TLNetworkNode*> closure;
    QSet<TLNetworkNode*> inClosure;
    QHash<TLNetworkNode*, QList<TLNetworkNode*>> successors;
    QQueue<TLNetworkNode*> queue;
    for (TLNetworkNode* s : start) {
        inClosure.insert(s);
        closure.append(s);
        queue.enqueue(s);
    }
    while (!queue.isEmpty()) {
        TLNetworkNode* n = queue.dequeue();
        const QList<TLNetworkNode*>& after = successors[n] = next(n);
        for (TLNetworkNode* m : after)
            if (!inClosure.contains(m)) {
                inClosure.insert(m);
                closure.append(m);
                queue.enqueue(m);
            }
    }
    const TLNetworkNode::Direction back =
        direction_ == TLNetworkNode::Downstream ? TLNetworkNode::Upstream : TLNetworkNode::Downstream;
    QHash<TLNetworkNode*, int> pending;
    for (TLNetworkNode* n : closure) {
        int count = 0;
        for (TLNetworkNode* p : n->neighbours(back, flags_))
            if (inClosure.contains(p))
                ++count;
        pending.insert(n, count);
    }
    // Ready nodes leave in the order they became ready; with a comparator, the least one first and,
    // among equals, the one that became ready first (what sorting the ready list stably before each
    // step gives), taken from a heap instead of re-sorting the list at every step.
    struct Ready
    {
        TLNetworkNode* node;
        qsizetype sequence;
    };
    const auto later = [this](const Ready& x, const Ready& y) {
        if (comparator_(y.node, x.node))
            return true;
        return !comparator_(x.node, y.node) && y.sequence < x.sequence;
    };
    std::vector<Ready> ready;
    qsizetype readySequence = 0;
    qsizetype first = 0; // without a comparator `ready` is a queue from here
    auto makeReady = [&](TLNetworkNode* n) {
        ready.push_back({n, readySequence++});
        if (comparator_)
            std::push_heap(ready.begin(), ready.end(), later);
    };
    auto takeReady = [&]() -> TLNetworkNode* {
        if (!comparator_)
            return ready[std::size_t(first++)].node;
        std::pop_heap(ready.begin(), ready.end(), later);
        TLNetworkNode* n = ready.back().node;
        ready.pop_back();
        return n;
    };
    for (TLNetworkNode* n : closure)
        if (pending.value(n) == 0)
            makeReady(n);
    QSet<TLNetworkNode*> stopped;
    int done = 0;
    while (qsizetype(ready.size()) > first) {
        TLNetworkNode* n = takeReady();
        ++done;
        const bool goOn = doVisit(n, nullptr, nullptr);
        for (TLNetworkNode* m : successors.value(n)) {
            if (!inClosure.contains(m))
                continue;
            if (--pending[m] == 0 && !stopped.contains(m))
                makeReady(m);
        }
        if (!goOn)
            stopped.insert(n);
    }
    if (done < closure.size())
        acyclic_ = false;
}
