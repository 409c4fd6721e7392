// A node that takes part in the network: it has feature types with feature ports, and links join
// its output ports to the input ports of other network nodes. Graph questions (upstream,
// downstream, connected) follow enabled links and never cross a loop-back port, so a loop's
// iteration does not count as a cycle.
#pragma once

#include "tlnode.h"

#include <functional>

class TLFeatPort;
class TLFeatureType;
class TLFeatLink;

class TLNetworkNode : public TLNode
{
public:
    enum Direction : int { Upstream = 0, Downstream = 1 };
    enum ConnectionFlag : int {
        NoConnectionFlags = 0x0,
        IncludeDisabled = 0x1, // follow disabled links and pass disabled nodes
        ForDisplay = 0x2, // asked for display (highlighting); same graph
    };
    Q_DECLARE_FLAGS(ConnectionFlags, ConnectionFlag)

    // Feature types of one side (input or output), in order.
    QList<TLFeatureType*> featureTypes(TLObjProps::PortType side) const;
    QList<TLFeatureType*> featureTypes() const;
    TLFeatureType* featureType(const QString& name, TLObjProps::PortType side) const;
    // Adds a feature type with its port (recorded); index -1 appends.
    TLFeatureType* addFeatureType(const QString& name, TLObjProps::PortType side, int index = -1,
                                  TLObjectID id = TLObject::INVALID_ID, TLObjectID portId = TLObject::INVALID_ID);
    void removeFeatureType(TLFeatureType* featureType);
    // Moves a feature type one place up or down among those of its side (recorded); false when it
    // is not this node's or already first (last).
    bool moveFeatureType(TLFeatureType* featureType, bool up);
    // Moves a feature type to `index` among the feature types of its side (recorded).
    void moveFeatureTypeTo(TLFeatureType* featureType, int index);

    QList<TLFeatPort*> inputs() const;
    QList<TLFeatPort*> outputs() const;
    // Calls f for each port of one side, in the order inputs() and outputs() list them, without making a
    // list (graph walks over large workspaces).
    void forEachPort(TLObjProps::PortType side, const std::function<void(TLFeatPort*)>& f) const;
    QList<TLFeatPort*> ports(Direction side) const;
    // The id of the port of a feature type, or INVALID_ID.
    TLObjectID portId(const QString& featureTypeName, TLObjProps::PortType side) const;

    // Links at the node on one side.
    QList<TLFeatLink*> connectedLinks(Direction side, ConnectionFlags flags = NoConnectionFlags) const;
    // The nodes one link away on one side.
    QList<TLNetworkNode*> neighbours(Direction side, ConnectionFlags flags = NoConnectionFlags) const;
    bool isConnected(ConnectionFlags flags = NoConnectionFlags) const;
    // Whether this node lies downstream (upstream) of `other`: a path of links leads from
    // `other` to this node (from this node to `other`). A node is not downstream of itself
    // unless a cycle leads back to it.
    bool isDownstream(const TLNetworkNode* other, ConnectionFlags flags = NoConnectionFlags) const;
    bool isUpstream(const TLNetworkNode* other, ConnectionFlags flags = NoConnectionFlags) const;

    // Whether the node reads (writes) data: readers' feature types and input nodes.
    virtual bool isSourceDataProcessingType() const { return false; }
    virtual bool isDestinationDataProcessingType() const { return false; }

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    TLNetworkNode(TLObjProps::ObjectType type, TLObjectID id);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TLNetworkNode::ConnectionFlags)
