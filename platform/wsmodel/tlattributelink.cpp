/*
 * Ties two ports into a link of type AttributeLink; the casts give null for an end that is no
 * TLAttPort.
 */
#include "tlattributelink.h"

#include "tlattport.h"

TLAttributeLink::TLAttributeLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id)
    : TLLink(TLObjProps::AttributeLink, fromPort, toPort, id)
{ }

TLAttPort* TLAttributeLink::fromPort() const
{
    return dynamic_cast<TLAttPort*>(fromPortObject());
}

TLAttPort* TLAttributeLink::toPort() const
{
    return dynamic_cast<TLAttPort*>(toPortObject());
}
