/*
 * Adds an attribute to a feature type found by id, and finds it again by id for undo. Objects are
 * looked up on each call instead of being kept as pointers, since they may be gone by then. The id
 * of the first do is kept after undo for a redo to use.
 */
#include "parameters/attributeaddoperation.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlfeaturetype.h"

AttributeAddOperation::AttributeAddOperation(TLDoc* doc) : TLDocOperation<TLDoc>(doc), addedId_(TLObject::INVALID_ID) { }

AttributeAddOperation::~AttributeAddOperation() = default;

TLAttribute* AttributeAddOperation::getAddedAttr(TLDoc* doc) const
{
    TLObject* object = doc && addedId_ != TLObject::INVALID_ID ? doc->objectWithID(addedId_) : nullptr;
    const unsigned kind = object ? unsigned(object->objectType()) : 0;
    // Every bit of the kind must lie within the family mask: with a mask of 6, kind 2 passes,
    // while kind 10 leaves 8 over and is refused.
    if (kind == 0 || (kind & ~unsigned(TLObjProps::AttributeFamily)) != 0)
        return nullptr;
    return dynamic_cast<TLAttribute*>(object);
}

void AttributeAddOperation::doOperation(TLDoc* doc)
{
    TLObject* object = doc->objectWithID(featureTypeId_);
    const unsigned kind = object ? unsigned(object->objectType()) : 0;
    auto* featureType = dynamic_cast<TLFeatureType*>(object);
    if (kind == 0 || (kind & ~unsigned(TLObjProps::FeatureTypes)) != 0 || !featureType) {
        setNoOp(true);
        return;
    }
    const zqw::AttributeDef definition{featureType->attributeNameFor(name_), type_, QString(), QString()};
    // A redo gives the attribute the id it got first, so that later steps still find it.
    TLAttribute* attribute = featureType->addAttribute(definition, false, -1, addedId_);
    attribute->setSourceType(TLAttribute::SourceUser);
    // Read before the feature type is unfolded below, or undo would restore the unfolded state.
    savedCollapsed_ = featureType->isCollapsed();
    attribute->setValue(value_);
    if (addedId_ == TLObject::INVALID_ID) {
        addedId_ = attribute->id();
        if (TLDocAppNotifier* notifier = doc->appNotifier())
            notifier->scrollToObject(addedId_);
    }
    featureType->setCollapsed(false);
}

void AttributeAddOperation::undoOperation(TLDoc* doc)
{
    TLAttribute* attribute = getAddedAttr(doc);
    if (!attribute)
        return;
    // Fetched before the removal, because the attribute is not to be used after it.
    TLFeatureType* featureType = attribute->featureType();
    featureType->removeAttribute(attribute);
    featureType->setCollapsed(savedCollapsed_);
}
