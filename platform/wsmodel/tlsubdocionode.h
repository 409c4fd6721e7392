// The input, output or loop node of a custom transformer's definition: where features enter and
// leave the sub-document.
#pragma once

#include "tlnetworknode.h"

class TLSubDocIONode : public TLNetworkNode
{
public:
    enum IOType : int { Input = 0, Output = 1, LoopIO = 2 };

    TLSubDocIONode(const QString& name, IOType ioType, TLObjectID id = TLObject::INVALID_ID);

    // The search group of this kind of node.
    static QString getContext();
    IOType ioType() const { return m_ioType; }
    bool isSourceNode() const { return m_ioType == Input; }
    int attributePropagationMode() const { return m_propagation; }
    void setAttributePropagationMode(int mode);
    // Whether the port is published: shown on the transformers that use the definition.
    bool isPublished() const { return m_published; }
    void setPublished(bool published) { changeField(&TLSubDocIONode::m_published, published, TLObjProps::PropertiesModified); }

    bool isSourceDataProcessingType() const override { return m_ioType == Input; }
    bool isDestinationDataProcessingType() const override { return m_ioType == Output; }

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

private:
    IOType m_ioType;
    int m_propagation = 0;
    bool m_published = false;
};
