// A feature type of a network node: a named stream of features on the node's input or output
// side, with its port, its attributes in order and its geometry definitions.
#pragma once

#include "serviceattrinfo.h"
#include "tlcomponent.h"
#include "zqwattributedef.h"

#include <QHash>

#include <memory>

class TLAttribute;
class TLFeatPort;
class TLNetworkNode;
class ZYVDataTypeMgr;

class TLFeatureType : public TLComponent
{
public:
    // `portId`: the id of the feature type's port (INVALID_ID: a new one).
    TLFeatureType(TLNetworkNode* node, const QString& name, TLObjProps::PortType side,
                  TLObjectID id = TLObject::INVALID_ID, TLObjectID portId = TLObject::INVALID_ID);

    TLNetworkNode* node() const;
    TLObjProps::PortType inputOutput() const { return side_; }
    TLFeatPort* port() const;
    // Whether a link into this feature type makes its transformer grow a new input for the incoming
    // feature type instead (an input of a transformer with dynamic inputs that its dynamic-input
    // parameter does not describe; see TLTransformerNode::dynamicInputParameter).
    bool takesDynamicConnections() const;
    // Whether this is the output where a transformer sends the features it rejects ("<Rejected>").
    bool isRejectedFeaturesOutput() const;

    QList<TLAttribute*> attributes() const;
    QList<TLAttribute*> inputAttributes() const;
    QStringList attributeNames() const;
    TLAttribute* attribute(const QString& name) const;
    // The name an attribute asked for as `requested` gets here: the name itself when no attribute has
    // it, else the first free of "<requested>_1", "<requested>_2", ….
    QString attributeNameFor(const QString& requested) const;
    int indexOfAttribute(const TLAttribute* attribute) const;
    // The attributes a copy takes from this feature type: the user's and the format attributes it
    // exposes, in order.
    QList<TLAttribute*> exposedAttributes() const;
    // The names the given attribute names take on this feature type: each keeps its name, except that
    // a writer's feature type drops blanks at either end (its format cannot hold them).
    QHash<QString, QString> mapAttributeNames(const QList<QString>& names) const;
    // The data types of this feature type: those of its dataset's format for a workspace feature type,
    // the generic types (the feature store's) for a transformer's port. Null when unknown.
    std::unique_ptr<ZYVDataTypeMgr> zyvDataTypeMgr() const;
    // Adds an attribute at `position` (-1: at the end); `flag` marks one the user created.
    TLAttribute* addAttribute(const zqw::AttributeDef& definition, bool flag = false, int position = -1,
                              TLObjectID id = TLObject::INVALID_ID);
    // Adds the named attributes in their order, of the generic text type, each name once (one the
    // feature type has already is left as it is).
    void addBulkAttributes(const QList<ServiceAttrInfo>& attributes);
    // Removes an attribute with its port and links; null changes nothing.
    void removeAttribute(TLAttribute* attribute);
    // Gives `current` the definition `captured`.
    void updateAttribute(const zqw::AttributeDef& captured, TLAttribute* current);
    // Replaces the attributes by the definitions, keeping the ones whose names stay, and puts them in
    // the order of the definitions.
    void updateAttributes(const QList<zqw::AttributeDef>& definitions);
    bool moveAttributeUp(TLAttribute* attribute);
    bool moveAttributeDown(TLAttribute* attribute);

    // Whether the attributes are folded away on the canvas (the default) or shown; recorded.
    bool isCollapsed() const { return collapsed_; }
    void setCollapsed(bool collapsed);

    const QList<zqw::GeometryDef>& inputGeometries() const { return geometries_; }
    void setGeometries(const QList<zqw::GeometryDef>& geometries);

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

private:
    TLObjProps::PortType side_;
    QList<zqw::GeometryDef> geometries_;
    bool collapsed_ = true;
};
