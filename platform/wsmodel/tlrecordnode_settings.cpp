// The feature-type settings of TLRecordNode: qualifier, merge, definition-line, geometry
// definition and dynamic-schema settings. Each setter records and reports its change.
#include "tlrecordnode.h"

QString TLRecordNode::nameWithQualifier() const
{
    return nameQualifier_.isEmpty() ? name() : nameQualifier_ + QLatin1Char('.') + name();
}

void TLRecordNode::setNameQualifier(const QString& qualifier)
{
    changeField(&TLRecordNode::nameQualifier_, qualifier, TLObjProps::PropertiesModified);
}

void TLRecordNode::setMergeFeatureType(bool merge)
{
    changeField(&TLRecordNode::mergeFeatureType_, merge, TLObjProps::PropertiesModified);
}

void TLRecordNode::setMergeFilter(const QString& filter)
{
    changeField(&TLRecordNode::mergeFilter_, filter, TLObjProps::PropertiesModified);
}

void TLRecordNode::setMergeFilterType(int type)
{
    changeField(&TLRecordNode::mergeFilterType_, type, TLObjProps::PropertiesModified);
}

void TLRecordNode::setMergeFilterCaseSensitive(bool caseSensitive)
{
    changeField(&TLRecordNode::mergeFilterCaseSensitive_, caseSensitive, TLObjProps::PropertiesModified);
}

void TLRecordNode::setReaderHonorsDeflineAttributes(bool honors)
{
    changeField(&TLRecordNode::honorsDeflineAttributes_, honors, TLObjProps::PropertiesModified);
}

void TLRecordNode::setReadSelectedAttributes(bool selected)
{
    changeField(&TLRecordNode::readSelectedAttributes_, selected, TLObjProps::PropertiesModified);
}

void TLRecordNode::setUsesGeometryDefinition(std::optional<bool> uses)
{
    changeField(&TLRecordNode::usesGeometryDefinition_, uses, TLObjProps::PropertiesModified);
}

void TLRecordNode::setDynamicSchemaEnabled(bool dynamic)
{
    changeField(&TLRecordNode::dynamicSchema_, dynamic, TLObjProps::PropertiesModified);
}

void TLRecordNode::setSchemaSources(const QList<QString>& sources)
{
    changeField(&TLRecordNode::schemaSources_, sources, TLObjProps::PropertiesModified);
}

void TLRecordNode::setAttributeDefinition(int definition)
{
    changeField(&TLRecordNode::attributeDefinition_, definition, TLObjProps::PropertiesModified);
}

void TLRecordNode::setDynamicSchemaInfo(const DynamicSchemaInfo& info)
{
    changeField(&TLRecordNode::dynamicSchemaInfo_, info, TLObjProps::PropertiesModified);
}
