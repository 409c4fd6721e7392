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
    IOType ioType() const { return ioType_; }
    bool isSourceNode() const { return ioType_ == Input; }
    int attributePropagationMode() const { return propagation_; }
    void setAttributePropagationMode(int mode);
    // Whether the port is published: shown on the transformers that use the definition.
    bool isPublished() const { return published_; }
    void setPublished(bool published)
    {
        changeField(&TLSubDocIONode::published_, published, TLObjProps::PropertiesModified);
    }

    bool isSourceDataProcessingType() const override { return ioType_ == Input; }
    bool isDestinationDataProcessingType() const override { return ioType_ == Output; }

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;
    // A loop port chooses the input it returns to (the editor's editSubDocLoop); an input or output
    // port opens its own dialog (editSubDocNode).
    bool edit(TLEditor& editor) override;

protected:
    void nameChanged(const QString& oldName) override;

private:
    IOType ioType_;
    int propagation_ = 0;
    bool published_ = false;
};
