// A feature type of a dataset drawn on the canvas: a reader's source feature type (output
// port) or a writer's destination feature type (input port), filed under the dataset keyword.
#pragma once

#include "tlnetworknode.h"
#include "tlparameterowner.h"

class TLRecordNode : public TLNetworkNode, public TLParameterOwner
{
public:
    TLRecordNode(const QString& keyword, const QString& name, bool source, TLObjectID id = TLObject::INVALID_ID);

    // The search group of this kind of node.
    static QString getContext();
    QString keyword() const { return m_keyword; }
    void setKeyword(const QString& keyword);
    bool isSourceNode() const { return m_source; }
    QString format() const { return m_format; }
    void setFormat(const QString& format);
    // The node's single feature type.
    TLFeatureType* recordFeatureType() const;

    bool isSourceDataProcessingType() const override { return m_source; }
    bool isDestinationDataProcessingType() const override { return !m_source; }

    TLDoc* ownerDocument() const override { return document(); }
    QString ownerKey() const override;
    QString ownerLabel() const override { return name(); }
    bool isOwnerEnabled() const override { return isEnabled(); }

    void setName(const QString& name) override;
    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    void parameterChanged(const QString& name) override;

private:
    QString m_keyword;
    bool m_source;
    QString m_format;
};
