/*
 * Records the links of an attribute's port at construction, then deletes or re-adds exactly that
 * set. An attribute without a port gives an empty list, and both directions then do nothing.
 */
#include "document/attributedisconnectoperation.h"

#include "operations/attributelinkinfo.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"

AttributeDisconnectOperation::AttributeDisconnectOperation(TLAttribute* attribute)
    : TLDocOperation<TLDoc>(attribute->document())
{
    if (TLAttPort* port = attribute->port()) {
        for (TLLink* link : port->links()) {
            // Links of another type are passed over and stay untouched by both directions.
            if (auto* attributeLink = dynamic_cast<TLAttributeLink*>(link))
                links_.push_back(std::make_unique<AttributeLinkInfo>(attributeLink));
        }
    }
}

AttributeDisconnectOperation::~AttributeDisconnectOperation() = default;

void AttributeDisconnectOperation::doOperation(TLDoc* doc)
{
    for (const auto& link : links_)
        link->deleteLink(doc);
}

void AttributeDisconnectOperation::undoOperation(TLDoc* doc)
{
    for (const auto& link : links_)
        link->addLink(doc);
}
