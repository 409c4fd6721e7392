// The feature-type settings of TLRecordNode: qualifier, merge, definition-line, geometry
// definition and dynamic-schema settings. Each setter records and reports its change.
#include "tlrecordnode.h"

#include "tlattribute.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "catalogue/zyvgeomtypemgr.h"

// With qualifier "A" and name "B" this gives "A.B"; an empty qualifier gives plain "B", without a
// leading dot.
QString TLRecordNode::nameWithQualifier() const
{
    return nameQualifier_.isEmpty() ? name() : nameQualifier_ + QLatin1Char('.') + name();
}

// The setters pass changeField a pointer to the member instead of assigning it themselves. A plain
// assignment would change the value without recording or reporting it.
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

// The setting has three states: yes, no, and empty for not stated. updateGeometryDefinition treats
// empty like no.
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

void TLRecordNode::setDynamicSchemaAuto(bool automatic)
{
    changeField(&TLRecordNode::dynamicSchemaAuto_, automatic, TLObjProps::PropertiesModified);
}

void TLRecordNode::setParamsEdited(bool edited)
{
    changeField(&TLRecordNode::paramsEdited_, edited, TLObjProps::PropertiesModified);
}

void TLRecordNode::setNonGUIDeflineParm(const QString& value)
{
    changeField(&TLRecordNode::nonGuiDeflineParm_, value, TLObjProps::PropertiesModified);
}

void TLRecordNode::setDeprecatedDeflineParms(const QHash<QString, QString>& parameters)
{
    changeField(&TLRecordNode::deprecatedDeflineParms_, parameters, TLObjProps::PropertiesModified);
}

// This takes no argument: it only switches the flag on, and removeConstantFeatureTypeIndicator
// switches it off.
void TLRecordNode::setConstantFeatureTypeIndicator()
{
    changeField(&TLRecordNode::constantFeatureType_, true, TLObjProps::PropertiesModified);
}

void TLRecordNode::removeConstantFeatureTypeIndicator()
{
    changeField(&TLRecordNode::constantFeatureType_, false, TLObjProps::PropertiesModified);
}

void TLRecordNode::setAutoFanout(bool fanout)
{
    changeField(&TLRecordNode::autoFanout_, fanout, TLObjProps::PropertiesModified);
}

// Gives the node the first geometry type its format lists, but only when it has no usable geometry
// yet.
void TLRecordNode::setFormatDefaultGeometry()
{
    // A geometry that is already set is kept, so calling this again does not overwrite a choice.
    if (hasValidGeometry())
        return;
    const std::unique_ptr<ZYVGeomTypeMgr> types = ZYVGeomTypeMgr::create(format_, source_);
    // A null type manager is treated like a format with no geometry types; in both cases the
    // geometries stay as they are.
    const QStringList names = types ? types->geomTypeNames() : QStringList();
    // The whole list is replaced by this one entry, so any blank entries that were in it go.
    if (!names.isEmpty())
        setGeometries({{QStringLiteral("zyv_geometry"), names.first()}});
}

// Only fills in a default. Switching the setting off, or leaving it unset, does not remove
// geometries that are already there.
void TLRecordNode::updateGeometryDefinition()
{
    if (usesGeometryDefinition_.value_or(false))
        setFormatDefaultGeometry();
}

// With formatName false the result is the name itself, so the call then only tells whether such a
// geometry exists. The first match wins, and an unknown name gives a null string.
QString TLRecordNode::geomString(const QString& name, bool formatName) const
{
    for (const zqw::GeometryDef& geometry : geometries())
        if (geometry.name == name)
            return formatName ? geometry.formatName : geometry.name;
    return QString();
}

void TLRecordNode::setGeomString(const QString& name, const QString& type, const QString& genericName)
{
    // The edits are made on a copy, and setGeometries then gets the complete list in one call.
    QList<zqw::GeometryDef> list = geometries();
    for (zqw::GeometryDef& geometry : list)
        if (geometry.name == name) {
            // An existing entry keeps its name and its place; genericName is ignored here.
            geometry.formatName = type;
            setGeometries(list);
            return;
        }
    // A new entry is stored under genericName when one is given. With name "A", genericName "G"
    // and type "t" the entry is {"G", "t"}, so later lookups must ask for "G".
    list.append({genericName.isEmpty() ? name : genericName, type});
    setGeometries(list);
}

// One non-empty name or format name is enough. An empty list, or one holding only blank entries,
// counts as no geometry.
bool TLRecordNode::hasValidGeometry() const
{
    for (const zqw::GeometryDef& geometry : geometries())
        if (!geometry.name.isEmpty() || !geometry.formatName.isEmpty())
            return true;
    return false;
}

// The result depends on the side: a reader offers its own attributes, a writer those of the
// feature types connected to its port. Without a feature type the list is empty.
QList<QString> TLRecordNode::inputFanoutAttributes() const
{
    QList<QString> names;
    const TLFeatureType* featureType = recordFeatureType();
    if (!featureType)
        return names;
    if (source_) {
        for (const TLAttribute* attribute : featureType->attributes())
            names.append(attribute->name());
        return names;
    }
    // A writer's: the attributes of the feature types linked into it.
    if (const TLFeatPort* port = featureType->port())
        for (const TLFeatPort* upstream : port->connectedPorts())
            if (const TLFeatureType* from = upstream->featureType())
                for (const TLAttribute* attribute : from->attributes())
                    if (!names.contains(attribute->name()))
                        names.append(attribute->name());
    // Names stand in the order they were first met, each once, compared case-sensitively. Upstream
    // types with (id, name) and (id, height) give id, name, height.
    return names;
}
