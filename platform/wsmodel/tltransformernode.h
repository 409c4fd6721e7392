// A transformer on the canvas: its transformer type and version, its parameters, its feature
// types on both sides; a custom transformer refers to the sub-document that defines it.
#pragma once

#include "tlnetworknode.h"
#include "tlparameterowner.h"

class TLSubDoc;

class TLTransformerNode : public TLNetworkNode, public TLParameterOwner
{
public:
    enum TransformerType : int { CustomTransformer = 0, LinkedCustomTransformer = 1, OrdinaryTransformer = 2 };

    TLTransformerNode(const QString& transformerType, const QString& name, TLObjectID id = TLObject::INVALID_ID);

    // The search group of this kind of node.
    static QString getContext();
    QString transformerTypeName() const { return transformerType_; }
    int version() const { return version_; }
    void setVersion(int version);
    TransformerType transformerKind() const { return kind_; }
    void setTransformerKind(TransformerType kind);
    bool isJunction() const { return transformerType_ == QLatin1String("Junction"); }
    bool isCreator() const { return transformerType_ == QLatin1String("Creator"); }
    bool deprecated() const { return deprecated_; }
    void setDeprecated(bool deprecated);
    int lastEditBuild() const { return lastEditBuild_; }
    void setLastEditBuild(int build);
    bool parmsEdited() const { return parmsEdited_; }
    void setParmsEdited(bool edited);
    // The sub-document of a custom transformer, or null.
    TLSubDoc* subDocument() const;
    TLFeatureType* featureType(const QString& name, TLObjProps::PortType side) const
    {
        return TLNetworkNode::featureType(name, side);
    }

    TLDoc* ownerDocument() const override { return document(); }
    QString ownerKey() const override;
    QString ownerLabel() const override { return name(); }
    bool isOwnerEnabled() const override { return isEnabled(); }

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    void parameterChanged(const QString& name) override;
    void onAttached() override;
    void onDetaching() override;
    void nameChanged(const QString& oldName) override;

private:
    QString transformerType_;
    int version_ = 1;
    TransformerType kind_ = OrdinaryTransformer;
    bool deprecated_ = false;
    int lastEditBuild_ = 0;
    bool parmsEdited_ = false;
};
