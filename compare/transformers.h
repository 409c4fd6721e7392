// Compares the transformers of two documents, and separately their junctions, matched by
// persistent identifier. A transformer present on both sides is modified when its definition
// version, its parameters, its enabled state or its run-time order differ; a junction when its
// enabled state differs. Position on the canvas is never compared.
#pragma once

#include "diffcontainers.h"
#include "parameters.h"
#include "uniquepersistentidproperties.h"

#include <functional>
#include <optional>
#include <utility>

#include "wsmodel/tltransformernode.h"

namespace ui::wksp::diff {

struct UniqueTransformerProperties : UniquePersistentIdProperties<TLTransformerNode>
{
    static std::vector<std::reference_wrapper<const TLTransformerNode>>
    getTransformerNodes(const QList<TLTransformerNode*>& list, const QSet<UniquePersistentIdProperties>& keys)
    {
        return collect(list, keys);
    }
};

struct ModifiedTransformerProperties
{
    std::optional<std::pair<int, int>> version;
    std::optional<Parameters<ModifiedParameterProperties>> parameters;
    std::optional<std::pair<bool, bool>> enabled;
    std::optional<RunTimeOrder> runTimeOrder;

    bool hasChanges() const { return version || parameters || enabled || runTimeOrder; }
    int count(TypeMask mask) const
    {
        return (parameters ? parameters->count(mask) : 0) + (version ? 1 : 0) + (enabled ? 1 : 0)
            + (runTimeOrder ? 1 : 0);
    }
};

struct ModifiedJunctionProperties
{
    std::optional<std::pair<bool, bool>> enabled;

    bool hasChanges() const { return enabled.has_value(); }
    int count(TypeMask) const { return enabled ? 1 : 0; }
};

template <class P>
class TransformersT
{
public:
    // `ordersReady` is called before the first run-order position is read (a comparison that makes
    // the run orders in the background waits for them there).
    TransformersT(const QList<TLTransformerNode*>& before, const QList<TLTransformerNode*>& after,
                  const std::function<void()>& ordersReady = {});

    // Compares one pair and appends it to the identical or the modified list.
    void compareTransformerProperties(const TLTransformerNode& before, const TLTransformerNode& after);
    void compareJunctionProperties(const TLTransformerNode& before, const TLTransformerNode& after);

    int count(TypeMask mask) const { return countLists(mask, identical_, deleted_, added_, modified_.size()); }
    QList<TLNetworkNode*> addedNodes() const { return nodesOf(added_); }
    QList<TLNetworkNode*> deletedNodes() const { return nodesOf(deleted_); }
    QList<TLNetworkNode*> modifiedNodes(bool before) const { return nodesOf(modified_, before); }

    const Identical<TLTransformerNode>& identical() const { return identical_; }
    const Deleted<TLTransformerNode>& deleted() const { return deleted_; }
    const Added<TLTransformerNode>& added() const { return added_; }
    const Modified<TLTransformerNode, P>& modified() const { return modified_; }

private:
    Identical<TLTransformerNode> identical_;
    Deleted<TLTransformerNode> deleted_;
    Added<TLTransformerNode> added_;
    Modified<TLTransformerNode, P> modified_;
    // Pairs whose place in the run order changed (see runTimeOrderMoved).
    QHash<const TLTransformerNode*, bool> orderMoved_;
};

extern template class TransformersT<ModifiedTransformerProperties>;
extern template class TransformersT<ModifiedJunctionProperties>;

} // namespace ui::wksp::diff
