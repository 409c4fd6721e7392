// The context of the attribute form (name and value of one attribute): the attributes it offers to
// pick from and the value kinds of its fields (the value may be a literal, an attribute value or a
// user parameter; the name only a literal).
#pragma once

#include "document/basictrellanuicontext.h"
#include "wsmodel/zqwattributedef.h"

#include <QList>

class TLFeatureType;

class AttributeEditUIContext : public BasicTrellanUIContext
{
public:
    // A transformer port's feature type offers the given definitions; any other feature type offers
    // its own attributes.
    AttributeEditUIContext(TLFeatureType* featureType, const QList<zqw::AttributeDef>& definitions,
                           GlobalParameterMgr* manager);
    ~AttributeEditUIContext() override;

    const QList<zqw::AttributeDef>& offeredAttributes() const { return offered_; }

    unsigned getSupportedValueTypes(const QString& parameter) const override;
    QStringList getAttributeList() const override;
    QStringList getAttributeListByPort(const QString& port) const override;

private:
    QList<zqw::AttributeDef> offered_;
};
