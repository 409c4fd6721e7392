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
    // The name for a transformer of `transformerType` attached to this port (an inspector or logger of
    // its features): the node's name, with the feature type's when the node has several on this side,
    // then the transformer type: "Rank_Inspector", "Tester_FAILED_Logger"; a feature type of a reader or
    // writer gives its own name.
    QString attachedTransformerName(const QString& transformerType) const;
    // An output port for rejected features ("<REJECTED>") that nothing is connected to, in a workspace
    // whose runs terminate on rejected features (TERMINATE_REJECTED "YES" on the primary document): its
    // display record's StatusProperty reads "terminated".
    bool isRejectionPort() const;
    bool terminatesRejected() const;
    // The text identifying the port to the engine (feature counts, caches): stable across
    // save and load.
    QString uniqueIdentifier() const;
    // The feature-store file caching the port's features in a cache folder.
    QString featureStoreFile(const QString& cacheDir) const;

    // The state of the port's cache (TLObjProps::CacheState): as recorded on disk, and as a run takes
    // it (TLDataCacheManager::updateStateAll sets both), with the number of features the cache holds.
    TLObjProps::CacheState recordedCacheState() const { return recordedCache_; }
    TLObjProps::CacheState runCacheState() const { return runCache_; }
    qint64 cachedFeatureCount() const { return cachedFeatures_; }
    // Reports CacheStateModified when a state changes. Run state, never undone.
    void setCacheStates(TLObjProps::CacheState recorded, TLObjProps::CacheState run, qint64 features);
    // Whether the data viewer shows the port's cache: the mark its cache button draws. Run state, never
    // undone; reported as CacheStateModified like the states.
    bool isCacheViewed() const { return cacheViewed_; }
    void setCacheViewed(bool viewed);
    // The object whose banner shows this port's cache button besides the port: the feature type that
    // carries it, and a reader or writer node of a single cached port.
    static QList<const TLObject*> cacheButtonOwners(const TLFeatPort* port);
    // Puts the cache state and the viewed mark into an owner's display record.
    void fillInCacheInfo(TLObjPropsSetter* setter) const;

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

private:
    bool loopback_ = false;
    bool container_ = false;
    TLObjProps::CacheState recordedCache_ = TLObjProps::CacheMissing;
    TLObjProps::CacheState runCache_ = TLObjProps::CacheMissing;
    qint64 cachedFeatures_ = 0;
    bool cacheViewed_ = false;
    void notifyCacheChange() const;
};
