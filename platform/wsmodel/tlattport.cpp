/*
 * Narrows the general port to attributes: attribute() is null when the parent is something else,
 * and connectedPorts() leaves out far ends that are not attribute ports.
 */
#include "tlattport.h"

#include "tlattribute.h"

TLAttPort::TLAttPort(TLObject* parent, TLObjProps::PortType portType, TLObjectID id)
    : TLPort(TLObjProps::AttributePort, parent, portType, id)
{ }

TLAttribute* TLAttPort::attribute() const
{
    return dynamic_cast<TLAttribute*>(parentObject());
}

QList<TLAttPort*> TLAttPort::connectedPorts() const
{
    QList<TLAttPort*> result;
    for (TLPort* p : connectedPortObjects())
        if (auto* a = dynamic_cast<TLAttPort*>(p))
            result.append(a);
    return result;
}
