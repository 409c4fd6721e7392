// Compares the input and output nodes of two custom-transformer definitions, matched by
// persistent identifier: a node present on both sides is modified when it was published or
// unpublished, or when the attributes of its feature type changed.
#pragma once

#include "attributes.h"
#include "diffcontainers.h"
#include "uniquepersistentidproperties.h"

#include <optional>
#include <utility>

#include "wsmodel/tlsubdocionode.h"

namespace ui::wksp::diff {

struct UniqueIONodeProperties : UniquePersistentIdProperties<TLSubDocIONode>
{
    static std::vector<std::reference_wrapper<const TLSubDocIONode>>
    getIONodes(const QList<TLSubDocIONode*>& list, const QSet<UniquePersistentIdProperties>& keys)
    {
        return collect(list, keys);
    }
};

struct ModifiedIONodeProperties
{
    std::optional<std::pair<bool, bool>> published;
    std::optional<Attributes> attributes;

    bool hasChanges() const { return published || attributes; }
    int count(TypeMask mask) const { return (published ? 1 : 0) + (attributes ? attributes->count(mask) : 0); }
};

class IONodes
{
public:
    // Throws ComparisonError when a matched node has no feature type.
    IONodes(const QList<TLSubDocIONode*>& before, const QList<TLSubDocIONode*>& after);
    static IONodes compare(const QList<TLSubDocIONode*>& before, const QList<TLSubDocIONode*>& after)
    {
        return IONodes(before, after);
    }

    // Identical nodes are kept but not counted.
    int count(TypeMask mask) const
    {
        return countLists(mask & kAllChanges, identical_, deleted_, added_, modified_.size());
    }
    QList<TLNetworkNode*> addedNodes() const { return nodesOf(added_); }
    QList<TLNetworkNode*> deletedNodes() const { return nodesOf(deleted_); }
    QList<TLNetworkNode*> modifiedNodes(bool before) const { return nodesOf(modified_, before); }

    const Identical<TLSubDocIONode>& identical() const { return identical_; }
    const Deleted<TLSubDocIONode>& deleted() const { return deleted_; }
    const Added<TLSubDocIONode>& added() const { return added_; }
    const Modified<TLSubDocIONode, ModifiedIONodeProperties>& modified() const { return modified_; }

private:
    Identical<TLSubDocIONode> identical_;
    Deleted<TLSubDocIONode> deleted_;
    Added<TLSubDocIONode> added_;
    Modified<TLSubDocIONode, ModifiedIONodeProperties> modified_;
};

} // namespace ui::wksp::diff
