// The schema of one feature type as the engine reads it from a dataset: its name, its attributes in
// order with their types in the format's own spelling, and its geometry. A plain value record.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace ui::cmd {

struct SchemaResult
{
    QString featureTypeName;
    // The format that read it, the dataset it came from, and its geometry kind as a generic type
    // ("zyv_point", "zyv_no_geom", ...; several blank-separated when the sample held several).
    QString format;
    QString dataset;
    QString geometryKind;
    QStringList attributeNames;
    // Attributes kept even though their names start with "zyv_".
    QStringList listedAttributeNames;
    // Type texts by attribute name, or by "*" + name for a type to take as it is.
    QHash<QString, QString> attributeTypes;
    // Other facts of the read: "sampledFeatures" (how many features the types were inferred from),
    // "complete" (whether the sample was the whole dataset).
    QHash<QString, QVariant> properties;
    // The format settings the dataset was read with.
    QHash<QString, QString> settings;
    // Fallback type texts by attribute name (format attributes).
    QHash<QString, QString> formatAttributeTypes;

    friend bool operator==(const SchemaResult&, const SchemaResult&) = default;
};

// The geometry of a feature type read: its name, its spatial kind, the generic geometry types found
// and the format's names for them.
struct GeometryInfo
{
    QString geometryName;
    QString spatialType;
    QStringList genericTypes;
    QStringList formatGeometryNames;
};

// The geometry facts of a schema result: the generic types it holds and the reading format's own
// names of them (the property "formatGeometryNames").
GeometryInfo geometryFromFeature(const SchemaResult& result);

} // namespace ui::cmd
