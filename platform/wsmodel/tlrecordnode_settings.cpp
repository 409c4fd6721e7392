// The feature-type settings of TLRecordNode: qualifier, merge, definition-line, geometry
// definition and dynamic-schema settings. Each setter records and reports its change.
#include "tlrecordnode.h"

QString TLRecordNode::nameWithQualifier() const
{
    return m_nameQualifier.isEmpty() ? name() : m_nameQualifier + QLatin1Char('.') + name();
}

void TLRecordNode::setNameQualifier(const QString& qualifier)
{
    changeField(&TLRecordNode::m_nameQualifier, qualifier, TLObjProps::PropertiesModified);
}

void TLRecordNode::setMergeFeatureType(bool merge)
{
    changeField(&TLRecordNode::m_mergeFeatureType, merge, TLObjProps::PropertiesModified);
}

void TLRecordNode::setMergeFilter(const QString& filter)
{
    changeField(&TLRecordNode::m_mergeFilter, filter, TLObjProps::PropertiesModified);
}

void TLRecordNode::setMergeFilterType(int type)
{
    changeField(&TLRecordNode::m_mergeFilterType, type, TLObjProps::PropertiesModified);
}

void TLRecordNode::setMergeFilterCaseSensitive(bool caseSensitive)
{
    changeField(&TLRecordNode::m_mergeFilterCaseSensitive, caseSensitive, TLObjProps::PropertiesModified);
}

void TLRecordNode::setReaderHonorsDeflineAttributes(bool honors)
{
    changeField(&TLRecordNode::m_honorsDeflineAttributes, honors, TLObjProps::PropertiesModified);
}

void TLRecordNode::setReadSelectedAttributes(bool selected)
{
    changeField(&TLRecordNode::m_readSelectedAttributes, selected, TLObjProps::PropertiesModified);
}

void TLRecordNode::setUsesGeometryDefinition(std::optional<bool> uses)
{
    changeField(&TLRecordNode::m_usesGeometryDefinition, uses, TLObjProps::PropertiesModified);
}

void TLRecordNode::setDynamicSchemaEnabled(bool dynamic)
{
    changeField(&TLRecordNode::m_dynamicSchema, dynamic, TLObjProps::PropertiesModified);
}

void TLRecordNode::setSchemaSources(const QList<QString>& sources)
{
    changeField(&TLRecordNode::m_schemaSources, sources, TLObjProps::PropertiesModified);
}

void TLRecordNode::setAttributeDefinition(int definition)
{
    changeField(&TLRecordNode::m_attributeDefinition, definition, TLObjProps::PropertiesModified);
}

void TLRecordNode::setDynamicSchemaInfo(const DynamicSchemaInfo& info)
{
    changeField(&TLRecordNode::m_dynamicSchemaInfo, info, TLObjProps::PropertiesModified);
}
