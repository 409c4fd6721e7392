#include "propagatedattributeidentifier.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"

namespace ui::wksp::diff {

namespace {

thread_local PropagatedAttributeIdentifier::Memo* g_paiMemo = nullptr;

bool paiProduces(const TLNetworkNode* node)
{
    const unsigned type = unsigned(node->objectType());
    return type == TLObjProps::Transformer || type == TLObjProps::SubDocumentIONode || type == TLObjProps::RecordNode;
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
    return upstreamNames(node).contains(name);
}

// The names that the nodes upstream of `node` put on their outputs, made once per node by a walk
// without recursion (a network can be a chain of thousands of nodes). A node met again while its
// own names are being gathered (a cycle) counts as producing nothing.
const QSet<QString>& PropagatedAttributeIdentifier::Memo::upstreamNames(TLNetworkNode* start)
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
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (!top.expanded) {
            top.expanded = true;
            top.upstream = top.node->neighbours(TLNetworkNode::Upstream, TLNetworkNode::NoConnectionFlags);
            for (TLNetworkNode* n : std::as_const(top.upstream))
                if (n && !upstream_.contains(n) && !inProgress.contains(n)) {
                    inProgress.insert(n);
                    stack.push_back({n, {}, false});
                }
            continue;
        }
        QSet<QString> names;
        for (const TLNetworkNode* n : std::as_const(top.upstream)) {
            if (!n)
                continue;
            if (auto it = upstream_.constFind(n); it != upstream_.constEnd())
                names.unite(*it);
            if (paiProduces(n))
                for (const TLFeatureType* ft : n->featureTypes(TLObjProps::OutputPort))
                    for (const QString& a : ft->attributeNames())
                        names.insert(a);
        }
        inProgress.remove(top.node);
        upstream_.insert(top.node, std::move(names));
        stack.pop_back();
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
