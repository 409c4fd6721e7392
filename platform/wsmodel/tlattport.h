// The port of an attribute, shown on demand, where attribute links start or end.
#pragma once

#include "tlport.h"

class TLAttribute;

class TLAttPort : public TLPort
{
public:
    TLAttPort(TLObject* parent, TLObjProps::PortType portType, TLObjectID id = TLObject::INVALID_ID);
    TLAttribute* attribute() const;
    // The attribute ports at the far ends of this port's attribute links.
    QList<TLAttPort*> connectedPorts() const;
    // 1 when an attribute link ends at the port, 0 when none does.
    int portConnectionStatus() const { return isConnected() ? 1 : 0; }
};
