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
    // Whether two definitions of one name say the same for a comparison. The name always counts.
    // The format name counts for a writer's feature type (it is what gets written) and, for a
    // reader's, only when the format carries several geometry types (otherwise the format implies it).
    bool compare(const GeometryDef& other, bool writer, bool multipleGeometryTypes) const
    {
        if (name != other.name)
            return false;
        if (writer || multipleGeometryTypes)
            return formatName == other.formatName;
        return true;
    }
    bool operator!=(const GeometryDef& o) const { return !(*this == o); }
};

} // namespace zqw
