// A feature type of a dataset drawn on the canvas: a reader's source feature type (output
// port) or a writer's destination feature type (input port), filed under the dataset keyword.
#pragma once

#include "dynamicschemainfo.h"
#include "tlnetworknode.h"
#include "tlparameterowner.h"
#include "zqwattributedef.h"

#include <optional>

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
    // The geometry definitions of the node's feature type (recorded when changed).
    QList<zqw::GeometryDef> geometries() const;
    void setGeometries(const QList<zqw::GeometryDef>& geometries);

    // --- feature-type settings (tlrecordnode_settings.cpp), each recorded when changed ---------
    // The name qualifier (a database owner or schema); the node's name is the name without it.
    QString nameQualifier() const { return m_nameQualifier; }
    void setNameQualifier(const QString& qualifier);
    QString nameWithoutQualifier() const { return name(); }
    // "<qualifier>.<name>", or the name without a qualifier.
    QString nameWithQualifier() const;
    // Reader feature types: merge the feature types that the filter matches into this one.
    bool mergeFeatureType() const { return m_mergeFeatureType; }
    void setMergeFeatureType(bool merge);
    QString mergeFilter() const { return m_mergeFilter; }
    void setMergeFilter(const QString& filter);
    // 0 wildcard, 1 regular expression.
    int mergeFilterType() const { return m_mergeFilterType; }
    void setMergeFilterType(int type);
    bool mergeFilterCaseSensitive() const { return m_mergeFilterCaseSensitive; }
    void setMergeFilterCaseSensitive(bool caseSensitive);
    // Reader feature types: whether the reader honours the attributes of the definition line, and
    // whether it then reads only the selected ones.
    bool readerHonorsDeflineAttributes() const { return m_honorsDeflineAttributes; }
    void setReaderHonorsDeflineAttributes(bool honors);
    bool readSelectedAttributes() const { return m_readSelectedAttributes; }
    void setReadSelectedAttributes(bool selected);
    // Whether the feature type's geometry definition is used (unset: the format decides).
    std::optional<bool> usesGeometryDefinition() const { return m_usesGeometryDefinition; }
    void setUsesGeometryDefinition(std::optional<bool> uses);
    // Writer feature types: the schema comes from the data (dynamic schema), from the schema
    // sources (reader keywords or "SCHEMA_FROM_FIRST_FEATURE"), as dynamicSchemaInfo says.
    bool dynamicSchemaEnabled() const { return m_dynamicSchema; }
    void setDynamicSchemaEnabled(bool dynamic);
    QList<QString> schemaSources() const { return m_schemaSources; }
    void setSchemaSources(const QList<QString>& sources);
    // 0 automatic, 1 user-defined, 2 dynamic from the schema sources.
    int attributeDefinition() const { return m_attributeDefinition; }
    void setAttributeDefinition(int definition);
    DynamicSchemaInfo dynamicSchemaInfo() const { return m_dynamicSchemaInfo; }
    void setDynamicSchemaInfo(const DynamicSchemaInfo& info);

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
    QString m_nameQualifier;
    bool m_mergeFeatureType = false;
    QString m_mergeFilter;
    int m_mergeFilterType = 0;
    bool m_mergeFilterCaseSensitive = true;
    bool m_honorsDeflineAttributes = false;
    bool m_readSelectedAttributes = false;
    std::optional<bool> m_usesGeometryDefinition;
    bool m_dynamicSchema = false;
    QList<QString> m_schemaSources;
    int m_attributeDefinition = 0;
    DynamicSchemaInfo m_dynamicSchemaInfo;
};
