// A link from an attribute's output port to an attribute's input port.
#pragma once

#include "tllink.h"

class TLAttPort;

class TLAttributeLink : public TLLink
{
public:
    TLAttributeLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id = TLObject::INVALID_ID);
    TLAttPort* fromPort() const;
    TLAttPort* toPort() const;
};
