/*
 * Marks itself as a container port and looks its inner port up by id on each call, so it holds no
 * pointer to it.
 */
#include "tlcontainerport.h"

#include "tldoc.h"

TLContainerPort::TLContainerPort(TLObject* parent, TLObjProps::PortType portType, TLObjectID innerPortId, TLObjectID id)
    : TLFeatPort(parent, portType, id),
      innerPortId_(innerPortId)
{
    setContainerPort(true);
}

TLFeatPort* TLContainerPort::innerPort() const
{
    TLDoc* doc = document();
    return doc ? dynamic_cast<TLFeatPort*>(doc->objectWithID(innerPortId_)) : nullptr;
}
