// Base of the connection points of nodes: feature ports and attribute ports. A port knows its
// direction and, in order, the links that end at it.
#pragma once

#include "tlcomponent.h"

class TLNode;
class TLLink;

class TLPort : public TLComponent
{
public:
    TLObjProps::PortType portType() const { return portType_; }
    bool isInput() const { return portType_ == TLObjProps::InputPort; }
    bool isOutput() const { return portType_ == TLObjProps::OutputPort; }
    // The node the port belongs to.
    TLNode* parentNode() const;

    // Links at this port, in their order.
    const QList<TLObjectID>& linkIds() const { return links_; }
    QList<TLLink*> links() const;
    bool isConnected() const { return !links_.isEmpty(); }
    // The ports at the far end of this port's links.
    QList<TLPort*> connectedPortObjects() const;
    int linkIndex(TLObjectID linkId) const { return int(links_.indexOf(linkId)); }
    // Moves a link to another place in the port's order (recorded).
    void setLinkIndex(TLObjectID linkId, int index);

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    TLPort(TLObjProps::ObjectType type, TLObject* parent, TLObjProps::PortType portType, TLObjectID id);

private:
    friend class TLLink;
    void insertLink(TLObjectID linkId, int index);
    int removeLink(TLObjectID linkId);

    TLObjProps::PortType portType_;
    QList<TLObjectID> links_;
};
