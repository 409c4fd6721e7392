// How a writer feature type with a dynamic schema obtains its schema: where its feature-type
// name, schema definition and geometry come from, the names that go with those choices, the
// attributes to remove, and the sequence number that numbers the dynamic feature types of one
// writer. Held by value by every feature-type node; setters store and do nothing else.
#pragma once

#include "idynamicschemainfo.h"

class TLRecordNode;

class DynamicSchemaInfo : public IDynamicSchemaInfo
{
public:
    DynamicSchemaInfo() = default;
    DynamicSchemaInfo(const DynamicSchemaInfo&) = default;
    DynamicSchemaInfo& operator=(const DynamicSchemaInfo&) = default;
    ~DynamicSchemaInfo() override = default;

    DynamicSchemaProperty featureType() const override { return featureType_; }
    void setFeatureType(DynamicSchemaProperty value) override { featureType_ = value; }
    QString featureTypeName() const override { return featureTypeName_; }
    void setFeatureTypeName(const QString& name) override { featureTypeName_ = name; }
    DynamicSchemaProperty schemaDefinition() const override { return schemaDefinition_; }
    void setSchemaDefinition(DynamicSchemaProperty value) override { schemaDefinition_ = value; }
    QString schemaDefinitionName() const override { return schemaDefinitionName_; }
    void setSchemaDefinitionName(const QString& name) override { schemaDefinitionName_ = name; }
    DynamicSchemaProperty geometry() const override { return geometry_; }
    void setGeometry(DynamicSchemaProperty value) override { geometry_ = value; }
    QString geometryName() const override { return geometryName_; }
    void setGeometryName(const QString& name) override { geometryName_ = name; }
    QList<QString> getAttributesToRemove() const override { return attributesToRemove_; }
    void setAttributesToRemove(const QList<QString>& names) override { attributesToRemove_ = names; }
    // All three choices automatic; names do not count.
    bool isAuto() const override
    {
        return featureType_ == DynamicSchemaAuto && schemaDefinition_ == DynamicSchemaAuto
            && geometry_ == DynamicSchemaAuto;
    }

    unsigned long long sequenceNumber() const { return sequenceNumber_; }
    void setSequenceNumber(unsigned long long number) { sequenceNumber_ = number; }

    // The sequence number a new dynamic feature type of a writer receives: one more than the
    // largest among the writer's other dynamic feature types (`others`, the writer's feature
    // types; those without a dynamic schema do not count), 0 when there is none.
    static unsigned long long nextSequenceNumber(const QList<TLRecordNode*>& others);

    bool operator==(const DynamicSchemaInfo& o) const
    {
        return featureType_ == o.featureType_ && featureTypeName_ == o.featureTypeName_
            && schemaDefinition_ == o.schemaDefinition_ && schemaDefinitionName_ == o.schemaDefinitionName_
            && geometry_ == o.geometry_ && geometryName_ == o.geometryName_
            && attributesToRemove_ == o.attributesToRemove_ && sequenceNumber_ == o.sequenceNumber_;
    }
    bool operator!=(const DynamicSchemaInfo& o) const { return !(*this == o); }

private:
    DynamicSchemaProperty featureType_ = DynamicSchemaAuto;
    QString featureTypeName_;
    DynamicSchemaProperty schemaDefinition_ = DynamicSchemaAuto;
    QString schemaDefinitionName_;
    DynamicSchemaProperty geometry_ = DynamicSchemaAuto;
    QString geometryName_;
    QList<QString> attributesToRemove_;
    unsigned long long sequenceNumber_ = 0;
};
