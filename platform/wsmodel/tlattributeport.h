// The port of an attribute, shown on demand, where attribute links start or end.
#pragma once

#include "tlport.h"

class TLAttribute;

class TLAttributePort : public TLPort
{
public:
    TLAttributePort(TLObject* parent, TLObjProps::PortType portType, TLObjectID id = TLObject::INVALID_ID);
    TLAttribute* attribute() const;
};
