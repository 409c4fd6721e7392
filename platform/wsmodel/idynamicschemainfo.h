// The interface of the dynamic-schema settings of a writer feature type (see DynamicSchemaInfo).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// Where a dynamic writer feature type takes one part of its schema from. 0 is the automatic
// choice; the named choices carry a name (geometry: 1; schema definition: 1 and 2).
enum DynamicSchemaProperty : int {
    DynamicSchemaAuto = 0,
    DynamicSchemaNamed = 1, // a name given with the setting (feature type, geometry, schema)
    DynamicSchemaFromReader = 2, // schema definition: a reader's feature type of that name
    DynamicSchemaFromAttribute = 3 // taken from an attribute of each feature
};

class IDynamicSchemaInfo
{
public:
    virtual ~IDynamicSchemaInfo() = default;

    virtual DynamicSchemaProperty featureType() const = 0;
    virtual void setFeatureType(DynamicSchemaProperty value) = 0;
    virtual QString featureTypeName() const = 0;
    virtual void setFeatureTypeName(const QString& name) = 0;
    virtual DynamicSchemaProperty schemaDefinition() const = 0;
    virtual void setSchemaDefinition(DynamicSchemaProperty value) = 0;
    virtual QString schemaDefinitionName() const = 0;
    virtual void setSchemaDefinitionName(const QString& name) = 0;
    virtual DynamicSchemaProperty geometry() const = 0;
    virtual void setGeometry(DynamicSchemaProperty value) = 0;
    virtual QString geometryName() const = 0;
    virtual void setGeometryName(const QString& name) = 0;
    virtual QList<QString> getAttributesToRemove() const = 0;
    virtual void setAttributesToRemove(const QList<QString>& names) = 0;
    virtual bool isAuto() const = 0;
};
