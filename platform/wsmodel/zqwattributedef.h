// Definitions of a feature type's attributes and geometries as the workspace records them.
#pragma once

#include <QtCore/QString>

namespace zqw {

// Name, data type, format name and the data type in that format.
struct AttributeDef
{
    QString name;
    QString type;
    QString formatName;
    QString formatType;
    bool operator==(const AttributeDef& o) const
    {
        return name == o.name && type == o.type && formatName == o.formatName && formatType == o.formatType;
    }
    bool operator!=(const AttributeDef& o) const { return !(*this == o); }
};

// A geometry kind a feature type carries, with its name in the format.
struct GeometryDef
{
    QString name;
    QString formatName;
    bool operator==(const GeometryDef& o) const { return name == o.name && formatName == o.formatName; }
    bool operator!=(const GeometryDef& o) const { return !(*this == o); }
};

} // namespace zqw
