// The port of a feature type, where feature links start or end. Loops add loop-back ports and
// collapsed containers container ports, which stand for ports inside them.
#pragma once

#include "tlport.h"

class TLFeatLink;
class TLFeatureType;
class TLNetworkNode;

class TLFeatPort : public TLPort
{
public:
    TLFeatPort(TLObject* parent, TLObjProps::PortType portType, TLObjectID id = TLObject::INVALID_ID);

    TLFeatureType* featureType() const;
    TLNetworkNode* networkNode() const;

    bool isLoopbackPort() const { return loopback_; }
    void setLoopbackPort(bool loopback);
    bool isContainerPort() const { return container_; }
    void setContainerPort(bool container);

    // Feature links at this port; with `enabledOnly` the disabled ones are left out.
    QList<TLFeatLink*> connectedFeatureLinks(bool enabledOnly = false) const;
    QList<TLFeatPort*> connectedPorts() const;
    // The text identifying the port to the engine (feature counts, caches): stable across
    // save and load.
    QString uniqueIdentifier() const;
    // The feature-store file caching the port's features in a cache folder.
    QString featureStoreFile(const QString& cacheDir) const;

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

private:
    bool loopback_ = false;
    bool container_ = false;
};
