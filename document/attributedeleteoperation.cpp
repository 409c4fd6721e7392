/*
 * Captures one attribute's state in the constructor, removes the attribute in doOperation and
 * rebuilds it from the captured state in undoOperation. The two helper operations made alongside
 * cover what lies outside the attribute itself: its links and the user parameters its value
 * referred to. Undo runs the removal backwards, parameters first, then the attribute, then its
 * port, then the links, since each step relies on the one before.
 */
#include "document/attributedeleteoperation.h"

#include "document/attributedisconnectoperation.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"

namespace {

constexpr unsigned kAttributeFamilyMask = 0xcfc00;
constexpr unsigned kFeatureTypeMask = 0xc0000;

// True when the type is nonzero and has no bit outside the mask: 0x400 passes kAttributeFamilyMask
// but not kFeatureTypeMask, and 0x401 fails both. The attribute mask contains the feature type
// mask, so 0x40000 passes both and callers still need their dynamic_cast.
bool attributeDeleteIsOfKind(const TLObject* object, unsigned mask)
{
    if (!object)
        return false;
    const unsigned type = static_cast<unsigned>(object->objectType());
    return type != 0 && (type & ~mask) == 0;
}

} // namespace

AttributeDeleteOperation::AttributeDeleteOperation(TLFeatureType* featureType, unsigned long long attributeId)
    : TLObjectOperation(featureType->document(), featureType->id()),
      attributeId_(attributeId)
{
    TLDoc* doc = featureType->document();
    TLObject* object = doc->objectWithID(attributeId);
    // Returning early leaves cleanup_ null, which undoOperation takes as the sign that there is no
    // state to restore.
    if (!attributeDeleteIsOfKind(object, kAttributeFamilyMask))
        return;
    auto* attribute = dynamic_cast<TLAttribute*>(object);
    if (!attribute)
        return;
    exposed_ = attribute->isExposed();
    creationFlag_ = attribute->creationFlag();
    definition_ = attribute->attributeDef();
    name_ = attribute->name();
    position_ = featureType->indexOfAttribute(attribute);
    portShown_ = attribute->hasPort();
    portId_ = portShown_ ? attribute->port()->id() : 0;
    enabled_ = attribute->isEnabled();
    value_ = attribute->value(TLParameterOwner::kUnpackRaw);
    sourceType_ = attribute->sourceType();
    location_ = attribute->storedLocation();
    size_ = attribute->storedSize();
    zValue_ = attribute->zValue();
    sizePolicy_ = attribute->sizePolicy();
    description_ = attribute->description();
    storedProperties_ = attribute->storedProperties();
    // The links have to be recorded now, because removing the attribute takes them away.
    if (portShown_)
        disconnect_ = std::make_unique<AttributeDisconnectOperation>(attribute);
    // Only what the attribute's value referred to may go with it: the user's own unreferenced
    // parameters stay.
    cleanup_ = std::make_unique<DeleteUnreferencedUserParametersOperation>(
        doc, DeleteUnreferencedUserParametersOperation::candidatesReferencedBy(doc->globalParameterManager(), {value_}));
}

AttributeDeleteOperation::~AttributeDeleteOperation() = default;

// Looks the attribute up by id each time instead of keeping a pointer, since undo may create a new
// object.
TLAttribute* AttributeDeleteOperation::capturedAttribute(TLDoc* doc) const
{
    TLObject* object = doc->objectWithID(attributeId_);
    return attributeDeleteIsOfKind(object, kAttributeFamilyMask) ? dynamic_cast<TLAttribute*>(object) : nullptr;
}

void AttributeDeleteOperation::doOperation(TLObject* object)
{
    if (!attributeDeleteIsOfKind(object, kFeatureTypeMask))
        return;
    auto* featureType = dynamic_cast<TLFeatureType*>(object);
    if (!featureType)
        return;
    TLDoc* doc = featureType->document();
    // Removing the attribute removes its links too; the disconnect step is only needed for undo.
    featureType->removeAttribute(capturedAttribute(doc));
    // Runs after the removal, because until then the attribute's value still refers to the
    // candidate parameters.
    if (cleanup_)
        cleanup_->doOperation(doc);
}

void AttributeDeleteOperation::undoOperation(TLObject* object)
{
    if (!attributeDeleteIsOfKind(object, kFeatureTypeMask))
        return;
    auto* featureType = dynamic_cast<TLFeatureType*>(object);
    if (!featureType || !cleanup_)
        return; // nothing was captured
    TLDoc* doc = featureType->document();
    // The parameters must exist again before setValue puts back a value that refers to them.
    cleanup_->undoOperation(doc);
    // If the name is already present, that attribute gets the captured definition and its id is
    // adopted, so a later redo removes it.
    if (TLAttribute* existing = featureType->attribute(name_)) {
        featureType->updateAttribute(definition_, existing);
        attributeId_ = existing->id();
    } else {
        // The old id is requested, but the id actually given is stored, so redo finds the restored
        // attribute.
        TLAttribute* restored = featureType->addAttribute(definition_, creationFlag_, position_, attributeId_);
        attributeId_ = restored->id();
        restored->setExposed(exposed_);
        restored->setEnabled(enabled_);
        restored->setSourceType(sourceType_);
        restored->setValue(value_);
        restored->setLocation(location_);
        restored->setSize(size_);
        restored->setZValue(zValue_);
        restored->setSizePolicy(sizePolicy_);
        restored->setDescription(description_);
        for (auto it = storedProperties_.cbegin(); it != storedProperties_.cend(); ++it)
            restored->setStoredProperty(it.key(), it.value());
        if (portShown_)
            restored->showPort(portId_);
    }
    // Last, because links attach to a port and showPort has only just brought it back.
    if (disconnect_)
        disconnect_->undoOperation(doc);
}
