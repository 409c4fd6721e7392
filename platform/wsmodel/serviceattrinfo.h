// One attribute that a transformer's output port carries as a control file or a service names it:
// only its name; its type is the generic text type (TLFeatureType::addBulkAttributes).
#pragma once

#include <QtCore/QString>

struct ServiceAttrInfo
{
    QString name;
};
