/*
 * Changes the exposed flag and, when given a disconnect step, runs it as part of the same
 * operation. The two parts are nested: do unlinks and then sets the flag, undo restores the flag
 * and then the links.
 */
#include "operations/attributehideexposeoperation.h"

#include "document/attributedisconnectoperation.h"
#include "wsmodel/tlattribute.h"

namespace {

// Ports, attributes, geometry and feature types: the kinds an attribute may be.
bool isAttributeKind(const TLObject* object)
{
    // A kind passes when it has no bit outside the mask: 0x400 passes, 0x600 fails because of its
    // 0x200 bit. A null object counts as 0 and fails.
    const unsigned kind = object ? unsigned(object->objectType()) : 0;
    return kind != 0 && (kind & ~0xCFC00u) == 0;
}

} // namespace

AttributeHideExposeOperation::AttributeHideExposeOperation(TLAttribute* attribute, bool exposed,
                                                           AttributeDisconnectOperation* disconnect)
    : TLObjectOperation(attribute->document(), attribute->id()), exposed_(exposed), disconnect_(disconnect)
{ }

AttributeHideExposeOperation::~AttributeHideExposeOperation() = default;

void AttributeHideExposeOperation::doOperation(TLObject* object)
{
    auto* attribute = dynamic_cast<TLAttribute*>(object);
    if (!isAttributeKind(object) || !attribute)
        return;
    if (disconnect_)
        disconnect_->doOperation(attribute->document());
    attribute->setExposed(exposed_);
}

void AttributeHideExposeOperation::undoOperation(TLObject* object)
{
    auto* attribute = dynamic_cast<TLAttribute*>(object);
    if (!isAttributeKind(object) || !attribute)
        return;
    // Undo sets the opposite of exposed_, not a remembered state, so the step has to be built for
    // an attribute whose state really changes.
    attribute->setExposed(!exposed_);
    if (disconnect_)
        disconnect_->undoOperation(attribute->document());
}
