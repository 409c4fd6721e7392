// Compares the loops of two documents, matched by persistent identifier: a loop present on both
// sides is modified when it was enabled or disabled, when its iteration limit changed as a
// number, or when the attribute receiving the iteration number was renamed.
#pragma once

#include "diffcontainers.h"
#include "uniquepersistentidproperties.h"

#include <optional>
#include <utility>

#include "wsmodel/tlloopnode.h"

namespace ui::wksp::diff {

struct UniqueLoopNodeProperties : UniquePersistentIdProperties<TLLoopNode>
{
    static std::vector<std::reference_wrapper<const TLLoopNode>>
    getLoopNodes(const QList<TLLoopNode*>& list, const QSet<UniquePersistentIdProperties>& keys)
    {
        return collect(list, keys);
    }
};

struct ModifiedLoopNodeProperties
{
    struct IterationNumAttr
    {
        QString before;
        QString after;
        bool operator==(const IterationNumAttr&) const = default;
    };
    std::optional<std::pair<bool, bool>> enabled;
    std::optional<std::pair<int, int>> iterationLimit;
    std::optional<IterationNumAttr> iterationNumAttr;

    int count(TypeMask = {}) const { return (enabled ? 1 : 0) + (iterationLimit ? 1 : 0) + (iterationNumAttr ? 1 : 0); }
};

class LoopNodes
{
public:
    LoopNodes(const QList<TLLoopNode*>& before, const QList<TLLoopNode*>& after);
    static LoopNodes compare(const QList<TLLoopNode*>& before, const QList<TLLoopNode*>& after)
    {
        return LoopNodes(before, after);
    }

    // A loop's limit as a number: base 10, anything else (or out of range) counts as 0.
    static int iterationLimitValue(const QString& text);

    // Identical loops are kept but not counted.
    int count(TypeMask mask) const
    {
        return countLists(mask & kAllChanges, identical_, deleted_, added_, modified_.size());
    }
    QList<TLNetworkNode*> addedNodes() const { return nodesOf(added_); }
    QList<TLNetworkNode*> deletedNodes() const { return nodesOf(deleted_); }
    QList<TLNetworkNode*> modifiedNodes(bool before) const { return nodesOf(modified_, before); }

    const Identical<TLLoopNode>& identical() const { return identical_; }
    const Deleted<TLLoopNode>& deleted() const { return deleted_; }
    const Added<TLLoopNode>& added() const { return added_; }
    const Modified<TLLoopNode, ModifiedLoopNodeProperties>& modified() const { return modified_; }

private:
    Identical<TLLoopNode> identical_;
    Deleted<TLLoopNode> deleted_;
    Added<TLLoopNode> added_;
    Modified<TLLoopNode, ModifiedLoopNodeProperties> modified_;
};

} // namespace ui::wksp::diff
