// Base of the connection points of nodes: feature ports and attribute ports. A port knows its
// direction and, in order, the links that end at it.
#pragma once

#include "tlcomponent.h"

class TLNode;
class TLLink;

class TLPort : public TLComponent
{
public:
    TLObjProps::PortType portType() const { return m_portType; }
    bool isInput() const { return m_portType == TLObjProps::InputPort; }
    bool isOutput() const { return m_portType == TLObjProps::OutputPort; }
    // The node the port belongs to.
    TLNode* parentNode() const;

    // Links at this port, in their order.
    const QList<TLObjectID>& linkIds() const { return m_links; }
    QList<TLLink*> links() const;
    bool isConnected() const { return !m_links.isEmpty(); }
    // The ports at the far end of this port's links.
    QList<TLPort*> connectedPortObjects() const;
    int linkIndex(TLObjectID linkId) const { return int(m_links.indexOf(linkId)); }
    // Moves a link to another place in the port's order (recorded).
    void setLinkIndex(TLObjectID linkId, int index);

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    TLPort(TLObjProps::ObjectType type, TLObject* parent, TLObjProps::PortType portType, TLObjectID id);

private:
    friend class TLLink;
    void insertLink(TLObjectID linkId, int index);
    int removeLink(TLObjectID linkId);

    TLObjProps::PortType m_portType;
    QList<TLObjectID> m_links;
};
