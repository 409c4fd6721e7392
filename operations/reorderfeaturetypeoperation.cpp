/*
 * Do and undo share move(), which looks both objects up by id on each call; undo passes the
 * opposite direction.
 */
#include "reorderfeaturetypeoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"

ReorderFeatureTypeOperation::ReorderFeatureTypeOperation(TLDoc* doc, unsigned long long nodeId,
                                                         unsigned long long featureTypeId, bool up)
    : TLLocalDocOperation<TLDoc>(doc),
      nodeId_(nodeId),
      featureTypeId_(featureTypeId),
      up_(up)
{ }

bool ReorderFeatureTypeOperation::move(TLDoc* doc, bool up) const
{
    auto* node = dynamic_cast<TLNetworkNode*>(doc->objectWithID(nodeId_));
    TLObject* object = doc->objectWithID(featureTypeId_);
    constexpr unsigned int featureTypeBits = 0x40000 | 0x80000;
    const unsigned int kind = object ? unsigned(object->objectType()) : 0;
    // The kind must consist of the two feature type bits alone: 0x40000 passes, while 0x40001
    // leaves 1 after the mask and is refused, as is a missing object, whose kind is 0.
    if (!node || kind == 0 || (kind & ~featureTypeBits) != 0)
        return false;
    return node->moveFeatureType(dynamic_cast<TLFeatureType*>(object), up);
}

void ReorderFeatureTypeOperation::doOperation(TLDoc* doc)
{
    if (!move(doc, up_))
        setNoOp(true);
}

void ReorderFeatureTypeOperation::undoOperation(TLDoc* doc)
{
    move(doc, !up_);
}
