/*
 * One helper makes both moves: do passes the stored direction and undo its negation.
 */
#include "actions/attributemoveupdownoperation.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"

AttributeMoveUpDownOperation::AttributeMoveUpDownOperation(TLDoc* doc, unsigned long long featureTypeId,
                                                           unsigned long long attributeId, bool up)
    : TLObjectOperation(doc, featureTypeId), attributeId_(attributeId), up_(up)
{
}

// In the order A, B, C, moving B up gives B, A, C, and moving it down again restores A, B, C. An
// identifier that is not in the list changes nothing.
void AttributeMoveUpDownOperation::move(TLObject* object, bool up) const
{
    auto* featureType = dynamic_cast<TLFeatureType*>(object);
    if (!featureType)
        return;
    for (TLAttribute* attribute : featureType->attributes()) {
        if (attribute->id() != attributeId_)
            continue;
        if (up)
            featureType->moveAttributeUp(attribute);
        else
            featureType->moveAttributeDown(attribute);
        // The loop ends here because the order it walks has just changed.
        return;
    }
}

void AttributeMoveUpDownOperation::doOperation(TLObject* object)
{
    move(object, up_);
}

void AttributeMoveUpDownOperation::undoOperation(TLObject* object)
{
    move(object, !up_);
}
