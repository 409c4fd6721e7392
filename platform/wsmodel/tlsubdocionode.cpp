#include "tlsubdocionode.h"

#include "tleditor.h"

#include "tlobjpropssetter.h"

TLSubDocIONode::TLSubDocIONode(const QString& name, IOType ioType, TLObjectID id)
    : TLNetworkNode(TLObjProps::SubDocumentIONode, id),
      ioType_(ioType)
{
    TLObject::setName(name);
    // An input node sends features on: its feature type is on the output side, and so on.
    addFeatureType(name, ioType == Input ? TLObjProps::OutputPort : TLObjProps::InputPort);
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
