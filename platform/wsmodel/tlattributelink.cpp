#include "tlattributelink.h"

#include "tlattributeport.h"

TLAttributeLink::TLAttributeLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id)
    : TLLink(TLObjProps::AttributeLink, fromPort, toPort, id)
{
}

TLAttributePort* TLAttributeLink::fromPort() const
{
    return dynamic_cast<TLAttributePort*>(fromPortObject());
}

TLAttributePort* TLAttributeLink::toPort() const
{
    return dynamic_cast<TLAttributePort*>(toPortObject());
}
