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

    DynamicSchemaProperty featureType() const override { return m_featureType; }
    void setFeatureType(DynamicSchemaProperty value) override { m_featureType = value; }
    QString featureTypeName() const override { return m_featureTypeName; }
    void setFeatureTypeName(const QString& name) override { m_featureTypeName = name; }
    DynamicSchemaProperty schemaDefinition() const override { return m_schemaDefinition; }
    void setSchemaDefinition(DynamicSchemaProperty value) override { m_schemaDefinition = value; }
    QString schemaDefinitionName() const override { return m_schemaDefinitionName; }
    void setSchemaDefinitionName(const QString& name) override { m_schemaDefinitionName = name; }
    DynamicSchemaProperty geometry() const override { return m_geometry; }
    void setGeometry(DynamicSchemaProperty value) override { m_geometry = value; }
    QString geometryName() const override { return m_geometryName; }
    void setGeometryName(const QString& name) override { m_geometryName = name; }
    QList<QString> getAttributesToRemove() const override { return m_attributesToRemove; }
    void setAttributesToRemove(const QList<QString>& names) override { m_attributesToRemove = names; }
    // All three choices automatic; names do not count.
    bool isAuto() const override
    {
        return m_featureType == DynamicSchemaAuto && m_schemaDefinition == DynamicSchemaAuto && m_geometry == DynamicSchemaAuto;
    }

    unsigned long long sequenceNumber() const { return m_sequenceNumber; }
    void setSequenceNumber(unsigned long long number) { m_sequenceNumber = number; }

    // The sequence number a new dynamic feature type of a writer receives: one more than the
    // largest among the writer's other dynamic feature types (`others`, the writer's feature
    // types; those without a dynamic schema do not count), 0 when there is none.
    static unsigned long long nextSequenceNumber(const QList<TLRecordNode*>& others);

    bool operator==(const DynamicSchemaInfo& o) const
    {
        return m_featureType == o.m_featureType && m_featureTypeName == o.m_featureTypeName
            && m_schemaDefinition == o.m_schemaDefinition && m_schemaDefinitionName == o.m_schemaDefinitionName
            && m_geometry == o.m_geometry && m_geometryName == o.m_geometryName
            && m_attributesToRemove == o.m_attributesToRemove && m_sequenceNumber == o.m_sequenceNumber;
    }
    bool operator!=(const DynamicSchemaInfo& o) const { return !(*this == o); }

private:
    DynamicSchemaProperty m_featureType = DynamicSchemaAuto;
    QString m_featureTypeName;
    DynamicSchemaProperty m_schemaDefinition = DynamicSchemaAuto;
    QString m_schemaDefinitionName;
    DynamicSchemaProperty m_geometry = DynamicSchemaAuto;
    QString m_geometryName;
    QList<QString> m_attributesToRemove;
    unsigned long long m_sequenceNumber = 0;
};
