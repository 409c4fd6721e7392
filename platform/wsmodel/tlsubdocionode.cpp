#include "tlsubdocionode.h"

#include "tlobjpropssetter.h"

TLSubDocIONode::TLSubDocIONode(const QString& name, IOType ioType, TLObjectID id)
    : TLNetworkNode(TLObjProps::SubDocumentIONode, id), m_ioType(ioType)
{
    TLObject::setName(name);
    // An input node sends features on: its feature type is on the output side, and so on.
    addFeatureType(name, ioType == Input ? TLObjProps::OutputPort : TLObjProps::InputPort);
}

void TLSubDocIONode::setAttributePropagationMode(int mode)
{
    changeField(&TLSubDocIONode::m_propagation, mode, TLObjProps::PropertiesModified);
}

void TLSubDocIONode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLNetworkNode::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::SubDocumentIOTypeProperty, int(m_ioType));
    setter->setProperty(TLObjProps::DataSourceProperty, m_ioType == Input);
}
