/*
 * The constructor runs the whole walk, and visit collects reader records and says whether to go on
 * past a node.
 */
#include "tlsourcefeaturetypes.h"

#include "tlrecordnode.h"

TLSourceFeatureTypes::TLSourceFeatureTypes(TLNetworkNode* node)
    : TLNetworkVisitor(BreadthFirst, TLNetworkNode::Upstream), start_(node)
{
    if (node)
        traverseNetwork({node});
}

bool TLSourceFeatureTypes::visit(TLNetworkNode* node)
{
    // The start node is never collected, even when it is a reader itself.
    if (node == start_)
        return true;
    auto* record = dynamic_cast<TLRecordNode*>(node);
    if (record && record->isSourceNode()) {
        sources_.append(record);
        return false;
    }
    return true;
}
