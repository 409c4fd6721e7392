// The port that a collapsed container shows on its border in place of a port inside it. It names
// the inner port it stands for, so that a link drawn to it can be made to the inner port instead.
#pragma once

#include "tlfeatport.h"

class TLContainerPort : public TLFeatPort
{
public:
    TLContainerPort(TLObject* parent, TLObjProps::PortType portType, TLObjectID innerPortId,
                    TLObjectID id = TLObject::INVALID_ID);

    TLObjectID innerPortId() const { return innerPortId_; }
    // The inner port as it is now in the document; null when it is gone.
    TLFeatPort* innerPort() const;

private:
    TLObjectID innerPortId_;
};
