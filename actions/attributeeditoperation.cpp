/*
 * Captures the attribute's old definition and value on construction, then applies or reverts the
 * edit together with two helper operations, one for the links and one for the user parameters.
 * Undo runs the four parts of the edit in exact reverse order.
 */
#include "actions/attributeeditoperation.h"

#include "document/attributedisconnectoperation.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"

AttributeEditOperation::AttributeEditOperation(TLDoc* doc, unsigned long long attributeId,
                                               const zqw::AttributeDef& newDefinition, const QString& newValue)
    : TLObjectOperation(doc, attributeId), newDefinition_(newDefinition), newValue_(newValue),
      cleanup_(std::make_unique<DeleteUnreferencedUserParametersOperation>(doc))
{
    if (auto* attribute = dynamic_cast<TLAttribute*>(doc->objectWithID(attributeId))) {
        oldDefinition_ = attribute->attributeDef();
        oldValue_ = attribute->value(TLParameterOwner::kUnpackRaw);
        // Made only if the port is connected at construction; a null disconnect_ means there are
        // no links to remove or bring back.
        if (attribute->port() && attribute->port()->isConnected())
            disconnect_ = std::make_unique<AttributeDisconnectOperation>(attribute);
    }
}

AttributeEditOperation::~AttributeEditOperation() = default;

void AttributeEditOperation::doOperation(TLObject* object)
{
    auto* attribute = dynamic_cast<TLAttribute*>(object);
    if (!attribute)
        return;
    TLDoc* doc = attribute->document();
    if (disconnect_)
        disconnect_->doOperation(doc);
    attribute->setAttributeDef(newDefinition_);
    attribute->setValue(newValue_);
    // Must follow setValue: until then the old value still refers to its parameters.
    cleanup_->doOperation(doc);
}

void AttributeEditOperation::undoOperation(TLObject* object)
{
    auto* attribute = dynamic_cast<TLAttribute*>(object);
    if (!attribute)
        return;
    TLDoc* doc = attribute->document();
    // The parameters come back first, so that the old value has them to refer to again.
    cleanup_->undoOperation(doc);
    attribute->setValue(oldValue_);
    attribute->setAttributeDef(oldDefinition_);
    if (disconnect_)
        disconnect_->undoOperation(doc);
}
