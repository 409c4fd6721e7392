/*
 * Saves a transformer's two feature type orders and replaces them with empty lists; undo finds the
 * transformer by id again and writes the saved lists back.
 */
#include "clearfeaturetypeorderoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

ClearFeatureTypeOrderOperation::ClearFeatureTypeOrderOperation(TLDoc* doc, unsigned long long transformerId)
    : TLLocalDocOperation<TLDoc>(doc),
      transformerId_(transformerId)
{ }

void ClearFeatureTypeOrderOperation::doOperation(TLDoc* doc)
{
    auto* transformer = dynamic_cast<TLTransformerNode*>(doc->objectWithID(transformerId_));
    if (!transformer)
        return;
    // Both orders are read before the setters below empty them, as these copies are what undo
    // restores.
    inputOrder_ = transformer->inputFeatureTypeOrder();
    outputOrder_ = transformer->outputFeatureTypeOrder();
    // One order that is set is enough to go on; only two empty ones make a no-op.
    if (inputOrder_.isEmpty() && outputOrder_.isEmpty()) {
        setNoOp(true);
        return;
    }
    transformer->setInputFeatureTypeOrder({});
    transformer->setOutputFeatureTypeOrder({});
}

void ClearFeatureTypeOrderOperation::undoOperation(TLDoc* doc)
{
    if (auto* transformer = dynamic_cast<TLTransformerNode*>(doc->objectWithID(transformerId_))) {
        transformer->setInputFeatureTypeOrder(inputOrder_);
        transformer->setOutputFeatureTypeOrder(outputOrder_);
    }
}
