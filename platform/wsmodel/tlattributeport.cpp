/*
 * Builds a port of type AttributePort and finds its attribute by casting the parent, null for any
 * other parent.
 */
#include "tlattributeport.h"

#include "tlattribute.h"

TLAttributePort::TLAttributePort(TLObject* parent, TLObjProps::PortType portType, TLObjectID id)
    : TLPort(TLObjProps::AttributePort, parent, portType, id)
{
}

TLAttribute* TLAttributePort::attribute() const
{
    return dynamic_cast<TLAttribute*>(parentObject());
}
