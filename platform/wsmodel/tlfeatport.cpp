/*
 * Works out what a feature port stands for from the objects around it: the feature type that
 * carries it, the network node above that, and the settings of the primary document. Cache states
 * are run state, so they are compared and stored directly, then announced by notifyCacheChange to
 * the port and to the objects that cacheButtonOwners names. The loop-back and container flags pass
 * through changeField instead, and both flags keep a port out of the cache button logic.
 */
#include "tlfeatport.h"

#include "tldoc.h"
#include "tlfeatlink.h"
#include "tlfeaturetype.h"
#include "tlnetworknode.h"
#include "tlobjpropssetter.h"
#include "tlsuperdoc.h"

#include <QtCore/QDir>

TLFeatPort::TLFeatPort(TLObject* parent, TLObjProps::PortType portType, TLObjectID id)
    : TLPort(TLObjProps::FeaturePort, parent, portType, id)
{ }

TLFeatureType* TLFeatPort::featureType() const
{
    return dynamic_cast<TLFeatureType*>(parentObject());
}

bool TLFeatPort::isRejectionPort() const
{
    // The feature type's name alone marks an output as a rejection port, with or without the angle
    // brackets and in any letter case: "<Rejected>" and "rejected" both match, "REJECTED_1" does
    // not.
    const TLFeatureType* type = featureType();
    if (!isOutput() || !type)
        return false;
    const QString name = type->name();
    return name.compare(QLatin1String("<REJECTED>"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("REJECTED"), Qt::CaseInsensitive) == 0;
}

bool TLFeatPort::terminatesRejected() const
{
    // The tests on the port itself come first, so the document parameter is read only for an
    // unconnected rejection port.
    if (isConnected() || !isRejectionPort())
        return false;
    // The setting is taken from the primary document and not from the port's own, so ports in all
    // documents under one parent follow the same value. The comparison is exact: "yes" in small
    // letters does not count.
    const TLSuperDoc* super = document() ? document()->parent() : nullptr;
    const TLDoc* primary = super ? super->primaryDocument() : nullptr;
    return primary
        && primary->getParameterValue(QStringLiteral("TERMINATE_REJECTED"), TLParameterOwner::kUnpackDecoded)
               == QLatin1String("YES");
}

QString TLFeatPort::attachedTransformerName(const QString& transformerType) const
{
    const TLNetworkNode* node = networkNode();
    const TLFeatureType* type = featureType();
    QString base;
    if (node && node->objectType() == TLObjProps::RecordNode)
        base = node->name();
    else if (node) {
        base = node->name();
        if (type && node->featureTypes(portType()).size() > 1)
            base += QLatin1Char('_') + type->name();
    } else if (type) {
        base = type->name();
    }
    // With neither a node nor a feature type to name, the bare transformer type is returned,
    // without a leading underscore.
    return base.isEmpty() ? transformerType : base + QLatin1Char('_') + transformerType;
}

TLNetworkNode* TLFeatPort::networkNode() const
{
    // Graph walks ask this for every link they follow. A node's kind fixes its class, so a network-node
    // kind is told by its type field; only an unusual parent needs the run-time casts.
    for (TLObject* o = parentObject(); o; o = o->parentObject()) {
        const unsigned type = unsigned(o->objectType());
        // This is a bit test and not an equality, so a parent whose kind shares a bit with
        // FeatureTypeObject is stepped over and the walk goes on to that parent's own parent.
        if (type & TLObjProps::FeatureTypeObject)
            continue;
        // The static cast holds only while objects of these kinds are made from classes derived
        // from TLNetworkNode, which must also be true of a kind added here. A kind that is not
        // listed is left to the dynamic_cast at the end.
        if (type == TLObjProps::Transformer || type == TLObjProps::RecordNode || type == TLObjProps::SubDocumentIONode
            || type == TLObjProps::Loop || type == TLObjProps::Bookmark)
            return static_cast<TLNetworkNode*>(o);
        break;
    }
    return dynamic_cast<TLNetworkNode*>(parentNode());
}

void TLFeatPort::setLoopbackPort(bool loopback)
{
    changeField(&TLFeatPort::loopback_, loopback, TLObjProps::PropertiesModified);
}

void TLFeatPort::setContainerPort(bool container)
{
    changeField(&TLFeatPort::container_, container, TLObjProps::PropertiesModified);
}

QList<TLFeatLink*> TLFeatPort::connectedFeatureLinks(bool enabledOnly) const
{
    QList<TLFeatLink*> result;
    for (TLLink* l : links())
        if (auto* f = dynamic_cast<TLFeatLink*>(l))
            if (!enabledOnly || f->isEnabled())
                result.append(f);
    return result;
}

QList<TLFeatPort*> TLFeatPort::connectedPorts() const
{
    QList<TLFeatPort*> result;
    for (TLPort* p : connectedPortObjects())
        if (auto* f = dynamic_cast<TLFeatPort*>(p))
            result.append(f);
    return result;
}

QString TLFeatPort::uniqueIdentifier() const
{
    return persistentID().toString();
}

QString TLFeatPort::featureStoreFile(const QString& cacheDir) const
{
    QString base = uniqueIdentifier();
    // The '#' is replaced in the file name only, so whoever looks for the file must build its name
    // the same way. An identifier "12#3" would give "12_3.kdq" in the cache folder.
    base.replace(QLatin1Char('#'), QLatin1Char('_'));
    return QDir(cacheDir).filePath(base + QStringLiteral(".kdq"));
}

void TLFeatPort::setCacheStates(TLObjProps::CacheState recorded, TLObjProps::CacheState run, qint64 features)
{
    // Equal values send no notification. All three are compared, so a new feature count is
    // announced even when both states stay the same.
    if (recorded == recordedCache_ && run == runCache_ && features == cachedFeatures_)
        return;
    recordedCache_ = recorded;
    runCache_ = run;
    cachedFeatures_ = features;
    notifyCacheChange();
}

void TLFeatPort::setCacheViewed(bool viewed)
{
    if (viewed == cacheViewed_)
        return;
    cacheViewed_ = viewed;
    notifyCacheChange();
}

QList<const TLObject*> TLFeatPort::cacheButtonOwners(const TLFeatPort* port)
{
    QList<const TLObject*> owners;
    // Input, loop-back and container ports have no owners, and neither does a null port, so
    // callers need no test of their own.
    if (!port || !port->isOutput() || port->isLoopbackPort() || port->isContainerPort())
        return owners;
    if (const TLFeatureType* ft = port->featureType())
        owners.append(ft);
    if (const TLNetworkNode* node = port->networkNode(); node && node->objectType() == TLObjProps::RecordNode) {
        qsizetype cached = 0;
        // Counts the outputs that could have a cache button, whether or not they hold a cache now.
        // A reader with one such output gives the list {feature type, node}; with two outputs the
        // node could not tell whose cache to show, so each port lists its feature type alone.
        for (const TLFeatPort* out : node->outputs())
            if (!out->isLoopbackPort() && !out->isContainerPort())
                ++cached;
        if (cached == 1)
            owners.append(node);
    }
    return owners;
}

// Only the recorded state goes into the record; the state a run would take is left out of it.
void TLFeatPort::fillInCacheInfo(TLObjPropsSetter* setter) const
{
    // The state is always set, so that a display record filled again over an old one loses a cleared
    // cache; the mark and the count mean something only with a cache (most ports have none: their
    // records stay small).
    setter->setProperty(TLObjProps::CacheStateProperty, int(recordedCache_));
    if (recordedCache_ == TLObjProps::CacheMissing)
        return;
    setter->setProperty(TLObjProps::CacheViewingProperty, cacheViewed_);
    setter->setProperty(TLObjProps::CacheRecordCountProperty, QString::number(cachedFeatures_));
}

void TLFeatPort::notifyCacheChange() const
{
    // The owners are told as well because their records carry the same cache state, which would
    // otherwise stay as it was before the change.
    notifyOfChange(TLObjProps::CacheStateModified);
    for (const TLObject* owner : cacheButtonOwners(this))
        owner->notifyOfChange(TLObjProps::CacheStateModified);
}

void TLFeatPort::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLPort::fillInObjectInfo(setter);
    fillInCacheInfo(setter);
    setter->setProperty(TLObjProps::LoopbackPortProperty, loopback_);
    setter->setProperty(TLObjProps::ContainerPortProperty, container_);
    // Comes after the base class has filled the record, so the feature type's name is the one that
    // stays. A port without a feature type keeps whatever the base put there.
    if (TLFeatureType* ft = featureType())
        setter->setName(ft->name());
    if (terminatesRejected())
        setter->setProperty(TLObjProps::StatusProperty, QStringLiteral("terminated"));
    else
        setter->clearProperty(TLObjProps::StatusProperty); // a record refilled once the port is linked
    unsigned long long count = 0;
    if (document() && document()->parent() && document()->parent()->featureCount(id(), &count)) {
        setter->setProperty(TLObjProps::FeatureCountLabelProperty, QString::number(count));
        setter->setProperty(TLObjProps::FeatureCountModeProperty, int(TLObjProps::CountNormal));
    } else {
        // A record refilled once the count is forgotten shows none.
        setter->clearProperty(TLObjProps::FeatureCountLabelProperty);
        setter->clearProperty(TLObjProps::FeatureCountModeProperty);
    }
}
