/*
 * Decides once, at construction, which attributes the form offers, and answers the list queries
 * from that copy. Attributes added to the feature type later do not appear in it.
 */
#include "parameters/attributeedituicontext.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"

AttributeEditUIContext::AttributeEditUIContext(TLFeatureType* featureType, const QList<zqw::AttributeDef>& definitions,
                                               GlobalParameterMgr* manager)
    : BasicTrellanUIContext(QString(), manager)
{
    // The kind must equal FeatureTypeObject exactly, and the owning node must be a transformer; a
    // null feature type also falls back to the given definitions.
    const bool transformerPort = featureType && unsigned(featureType->objectType()) == unsigned(TLObjProps::FeatureTypeObject)
        && featureType->node() && featureType->node()->objectType() == TLObjProps::Transformer;
    if (transformerPort || !featureType) {
        offered_ = definitions;
        return;
    }
    for (const TLAttribute* attribute : featureType->attributes())
        offered_.append(attribute->attributeDef());
}

AttributeEditUIContext::~AttributeEditUIContext() = default;

unsigned AttributeEditUIContext::getSupportedValueTypes(const QString& parameter) const
{
    // The comparison is case-sensitive, so "value" is treated like any other field.
    return parameter == QLatin1String("VALUE") ? 55u : 1u;
}

QStringList AttributeEditUIContext::getAttributeList() const
{
    QStringList names;
    for (const zqw::AttributeDef& definition : offered_)
        names.append(definition.name);
    return names;
}

QStringList AttributeEditUIContext::getAttributeListByPort(const QString&) const
{
    // The port is ignored: the same list is offered for each one.
    return getAttributeList();
}
