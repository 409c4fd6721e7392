#include "tlnetworkvisitor.h"

#include <QtCore/QHash>
#include <QtCore/QQueue>

TLNetworkVisitor::TLNetworkVisitor(int method, int direction, TLNetworkNode::ConnectionFlags flags,
                                   Comparator comparator)
    : m_method(method),
      m_direction(direction == TLNetworkNode::Upstream ? TLNetworkNode::Upstream : TLNetworkNode::Downstream),
      m_flags(flags),
      m_comparator(std::move(comparator))
{
}

TLNetworkVisitor::~TLNetworkVisitor() = default;

QList<TLNetworkNode*> TLNetworkVisitor::next(const TLNetworkNode* node) const
{
    QList<TLNetworkNode*> result = node->neighbours(m_direction, m_flags);
    if (m_comparator)
        std::stable_sort(result.begin(), result.end(), m_comparator);
    return result;
}

void TLNetworkVisitor::traverseNetwork(const QList<TLNetworkNode*>& startNodes)
{
    m_visited.clear();
    m_acyclic = true;
    QList<TLNetworkNode*> start;
    for (TLNetworkNode* n : startNodes)
        if (n && !start.contains(n))
            start.append(n);
    switch (m_method) {
    case DepthFirst: walkDepthFirst(start); break;
    case Topological: walkTopological(start); break;
    default: walkBreadthFirst(start); break;
    }
    m_firstAnchor = nullptr;
    m_secondAnchor = nullptr;
}

bool TLNetworkVisitor::doVisit(TLNetworkNode* node, TLNetworkNode* predecessor, TLNetworkNode* sibling)
{
    m_firstAnchor = sibling;
    m_secondAnchor = predecessor;
    m_visited.append(node);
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
    QList<TLNetworkNode*> closure;
    QSet<TLNetworkNode*> inClosure;
    QQueue<TLNetworkNode*> queue;
    for (TLNetworkNode* s : start) {
        inClosure.insert(s);
        closure.append(s);
        queue.enqueue(s);
    }
    while (!queue.isEmpty()) {
        TLNetworkNode* n = queue.dequeue();
        for (TLNetworkNode* m : next(n))
            if (!inClosure.contains(m)) {
                inClosure.insert(m);
                closure.append(m);
                queue.enqueue(m);
            }
    }
    const TLNetworkNode::Direction back =
        m_direction == TLNetworkNode::Downstream ? TLNetworkNode::Upstream : TLNetworkNode::Downstream;
    QHash<TLNetworkNode*, int> pending;
    for (TLNetworkNode* n : closure) {
        int count = 0;
        for (TLNetworkNode* p : n->neighbours(back, m_flags))
            if (inClosure.contains(p))
                ++count;
        pending.insert(n, count);
    }
    QList<TLNetworkNode*> ready;
    for (TLNetworkNode* n : closure)
        if (pending.value(n) == 0)
            ready.append(n);
    QSet<TLNetworkNode*> stopped;
    int done = 0;
    while (!ready.isEmpty()) {
        if (m_comparator)
            std::stable_sort(ready.begin(), ready.end(), m_comparator);
        TLNetworkNode* n = ready.takeFirst();
        ++done;
        const bool goOn = doVisit(n, nullptr, nullptr);
        for (TLNetworkNode* m : next(n)) {
            if (!inClosure.contains(m))
                continue;
            if (--pending[m] == 0 && !stopped.contains(m))
                ready.append(m);
        }
        if (!goOn)
            stopped.insert(n);
    }
    if (done < closure.size())
        m_acyclic = false;
}
