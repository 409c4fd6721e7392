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
    static std::vector<std::reference_wrapper<const TLSubDocIONode>> getIONodes(const QList<TLSubDocIONode*>& list,
                                                                                const QSet<UniquePersistentIdProperties>& keys)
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
    int count(TypeMask mask) const { return countLists(mask & kAllChanges, m_identical, m_deleted, m_added, m_modified.size()); }
    QList<TLNetworkNode*> addedNodes() const { return nodesOf(m_added); }
    QList<TLNetworkNode*> deletedNodes() const { return nodesOf(m_deleted); }
    QList<TLNetworkNode*> modifiedNodes(bool before) const { return nodesOf(m_modified, before); }

    const Identical<TLSubDocIONode>& identical() const { return m_identical; }
    const Deleted<TLSubDocIONode>& deleted() const { return m_deleted; }
    const Added<TLSubDocIONode>& added() const { return m_added; }
    const Modified<TLSubDocIONode, ModifiedIONodeProperties>& modified() const { return m_modified; }

private:
    Identical<TLSubDocIONode> m_identical;
    Deleted<TLSubDocIONode> m_deleted;
    Added<TLSubDocIONode> m_added;
    Modified<TLSubDocIONode, ModifiedIONodeProperties> m_modified;
};

} // namespace ui::wksp::diff
