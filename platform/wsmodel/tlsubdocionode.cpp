#include "tlsubdocionode.h"

#include "tleditor.h"

#include "tlfeaturetype.h"
#include "tlobjpropssetter.h"
#include "tlsubdoc.h"
#include "tltransformernode.h"

TLSubDocIONode::TLSubDocIONode(const QString& name, IOType ioType, TLObjectID id)
    : TLNetworkNode(TLObjProps::SubDocumentIONode, id),
      ioType_(ioType)
{
    TLObject::setName(name);
    // An input node sends features on: its feature type is on the output side, and so on.
    addFeatureType(name, ioType == Input ? TLObjProps::OutputPort : TLObjProps::InputPort);
}

void TLSubDocIONode::nameChanged(const QString& oldName)
{
    // The port is its node: its feature type inside the definition and the port of that name on every
    // transformer that uses the definition take the new name, so that links and saved files follow.
    const TLObjProps::PortType ownSide = ioType_ == Input ? TLObjProps::OutputPort : TLObjProps::InputPort;
    if (TLFeatureType* own = featureType(oldName, ownSide))
        own->setName(name());
    auto* sub = dynamic_cast<TLSubDoc*>(document());
    if (!sub || ioType_ == LoopIO)
        return;
    const TLObjProps::PortType side = ioType_ == Input ? TLObjProps::InputPort : TLObjProps::OutputPort;
    for (TLTransformerNode* instance : sub->instances())
        if (TLFeatureType* port = instance->featureType(oldName, side); port && !instance->featureType(name(), side))
            port->setName(name());
}

void TLSubDocIONode::setAttributePropagationMode(int mode)
{
    changeField(&TLSubDocIONode::propagation_, mode, TLObjProps::PropertiesModified);
}

void TLSubDocIONode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLNetworkNode::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::SubDocumentIOTypeProperty, int(ioType_));
    setter->setProperty(TLObjProps::DataSourceProperty, ioType_ == Input);
}

bool TLSubDocIONode::edit(TLEditor& editor)
{
    return ioType_ == LoopIO ? editor.editSubDocLoop(this) : editor.editSubDocNode(this);
}
