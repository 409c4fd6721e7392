#include "propagatedattributeidentifier.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"

#include <QtCore/QList>

#include <vector>

namespace ui::wksp::diff {

namespace {

thread_local PropagatedAttributeIdentifier::Memo* g_paiMemo = nullptr;

bool paiProduces(const TLNetworkNode* node)
{
    const unsigned type = unsigned(node->objectType());
    return type == TLObjProps::Transformer || type == TLObjProps::SubDocumentIONode || type == TLObjProps::RecordNode;
}

// Whether the node puts an attribute of that name on one of its outputs.
bool paiProducesName(const TLNetworkNode* node, const QString& name)
{
    if (!paiProduces(node))
        return false;
    for (const TLFeatureType* ft : node->featureTypes(TLObjProps::OutputPort))
        if (ft->attribute(name))
            return true;
    return false;
}

} // namespace

PropagatedAttributeIdentifier::Memo::Memo() : previous_(g_paiMemo)
{
    g_paiMemo = this;
}

PropagatedAttributeIdentifier::Memo::~Memo()
{
    g_paiMemo = previous_;
}

bool PropagatedAttributeIdentifier::Memo::producedUpstream(TLNetworkNode* node, const QString& name)
{
    if (upstream_.isEmpty() && (clean_.size() < kNamesSearchedAlone || clean_.contains(name)))
        return searchUpstream(node, name);
    const NameBits& names = upstreamNames(node);
    // A name nobody upstream produces was never numbered.
    const auto number = numbers_.constFind(name);
    if (number == numbers_.constEnd())
        return false;
    const std::size_t word = std::size_t(*number) / 64;
    return word < names.size() && (names[word] >> (*number % 64)) & 1;
}

// The search of the Part (breadth first over the enabled links upstream, the node itself not
// counted), stopping at the first producer and skipping nodes already known to be clean of the name.
bool PropagatedAttributeIdentifier::Memo::searchUpstream(TLNetworkNode* start, const QString& name)
{
    QSet<const TLNetworkNode*>& clean = clean_[name];
    if (clean.contains(start))
        return false;
    QSet<const TLNetworkNode*> seen;
    seen.insert(start);
    std::vector<TLNetworkNode*> queue;
    for (TLNetworkNode* n : start->neighbours(TLNetworkNode::Upstream, TLNetworkNode::NoConnectionFlags))
        queue.push_back(n);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        TLNetworkNode* n = queue[head];
        if (!n || seen.contains(n))
            continue;
        seen.insert(n);
        if (clean.contains(n))
            continue;
        if (paiProducesName(n, name))
            return true;
        for (TLNetworkNode* m : n->neighbours(TLNetworkNode::Upstream, TLNetworkNode::NoConnectionFlags))
            queue.push_back(m);
    }
    // Nothing upstream produces it: every node met is clean, unless the start (met again through a
    // cycle) produces it itself.
    if (!paiProducesName(start, name))
        for (const TLNetworkNode* n : std::as_const(seen))
            clean.insert(n);
    return false;
}

int PropagatedAttributeIdentifier::Memo::nameNumber(const QString& name)
{
    if (auto it = numbers_.constFind(name); it != numbers_.constEnd())
        return *it;
    const int number = int(numbers_.size());
    numbers_.insert(name, number);
    return number;
}

// The names a node itself puts on its outputs (none unless it produces attributes).
const PropagatedAttributeIdentifier::Memo::NameBits&
PropagatedAttributeIdentifier::Memo::ownNames(const TLNetworkNode* node)
{
    if (auto it = own_.constFind(node); it != own_.constEnd())
        return *it;
    NameBits bits;
    if (paiProduces(node))
        for (const TLFeatureType* ft : node->featureTypes(TLObjProps::OutputPort))
            for (const QString& a : ft->attributeNames()) {
                const std::size_t n = std::size_t(nameNumber(a));
                if (bits.size() <= n / 64)
                    bits.resize(n / 64 + 1, 0);
                bits[n / 64] |= quint64(1) << (n % 64);
            }
    return *own_.insert(node, std::move(bits));
}

// The names that the nodes upstream of `node` put on their outputs, made once per node by a walk
// without recursion (a network can be a chain of thousands of nodes). A node met again while its
// own names are being gathered (a cycle) counts as producing nothing. Names are numbered and a
// node's set is a row of bits, so that joining the sets of a node's inputs costs a few words.
const PropagatedAttributeIdentifier::Memo::NameBits&
PropagatedAttributeIdentifier::Memo::upstreamNames(TLNetworkNode* start)
{
    if (auto it = upstream_.constFind(start); it != upstream_.constEnd())
        return *it;
    struct Frame
    {
        TLNetworkNode* node;
        QList<TLNetworkNode*> upstream;
        bool expanded;
    };
    QSet<const TLNetworkNode*> inProgress;
    std::vector<Frame> stack;
    stack.push_back({start, {}, false});
    inProgress.insert(start);
    auto join = [](NameBits& into, const NameBits& from) {
        if (into.size() < from.size())
            into.resize(from.size(), 0);
        for (std::size_t i = 0; i < from.size(); ++i)
            into[i] |= from[i];
    };
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (!top.expanded) {
            top.expanded = true;
            top.upstream = top.node->neighbours(TLNetworkNode::Upstream, TLNetworkNode::NoConnectionFlags);
            // Pushing may move the frames: walk a copy of the list, not the frame's own.
            const QList<TLNetworkNode*> upstream = top.upstream;
            for (TLNetworkNode* n : upstream)
                if (n && !upstream_.contains(n) && !inProgress.contains(n)) {
                    inProgress.insert(n);
                    stack.push_back({n, {}, false});
                }
            continue;
        }
        NameBits names;
        for (const TLNetworkNode* n : std::as_const(top.upstream)) {
            if (!n)
                continue;
            if (auto it = upstream_.constFind(n); it != upstream_.constEnd())
                join(names, *it);
            join(names, ownNames(n));
        }
        const TLNetworkNode* done = top.node;
        stack.pop_back();
        inProgress.remove(done);
        upstream_.insert(done, std::move(names));
    }
    return upstream_[start];
}

PropagatedAttributeIdentifier::PropagatedAttributeIdentifier(const TLAttribute* attribute)
    : TLNetworkVisitor(TLNetworkVisitor::BreadthFirst, TLNetworkNode::Upstream, TLNetworkNode::NoConnectionFlags,
                       nullptr)
{
    const TLFeatureType* featureType = attribute ? attribute->featureType() : nullptr;
    node_ = featureType ? featureType->node() : nullptr;
    if (!attribute || !node_)
        return;
    name_ = attribute->attributeDef().name;
    if (g_paiMemo) {
        propagated_ = g_paiMemo->producedUpstream(node_, name_);
        return;
    }
    traverseNetwork({node_});
}

PropagatedAttributeIdentifier::~PropagatedAttributeIdentifier() = default;

bool PropagatedAttributeIdentifier::visit(TLNetworkNode* node)
{
    if (!node || node == node_)
        return true;
    if (paiProduces(node)) {
        for (const TLFeatureType* ft : node->featureTypes(TLObjProps::OutputPort))
            if (ft->attribute(name_))
                propagated_ = true;
    }
    return true;
}

} // namespace ui::wksp::diff
