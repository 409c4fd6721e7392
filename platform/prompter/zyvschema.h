// How the feature-type dialogs and the feature-type operations see one feature type of a reader or
// writer: its general properties by side, its attributes (user and format ones), the attributes that
// arrive at its input, its definition-line parameters and its dynamic-schema settings. The workspace
// gives an implementation over its own feature types; the dialogs never see the workspace model.
#pragma once

#include "wsmodel/dynamicschemainfo.h"
#include "wsmodel/zqwattributedef.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class AttributeType;
class ZYVDataTypeMgr;

// How a reader's merge filter matches feature-type names.
enum MergeFilterType : int { MergeFilterWildcard = 0, MergeFilterRegularExpression = 1 };

// Where a feature type's attributes come from: 0 automatic, 1 user-defined, 2 dynamic (from the
// schema sources).
enum AttributeDefinition : int { AttributeDefinitionAutomatic = 0, AttributeDefinitionUser = 1,
                                 AttributeDefinitionDynamic = 2 };

class ZYVSchema
{
public:
    virtual ~ZYVSchema() = default;

    // --- names and side ------------------------------------------------------------------------
    virtual QString name() const = 0;
    virtual QString getName() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual QString getNameQualifier() const = 0;
    virtual void setNameQualifier(const QString& qualifier) = 0;
    virtual QString featureTypeName() const = 0;
    virtual void setFeatureTypeName(const QString& name) = 0;
    virtual QString portName() const = 0;
    virtual void setPortName(const QString& name) = 0;
    virtual QString getDescription() const = 0;
    virtual QString getKeyword() const = 0;
    virtual void setKeyword(const QString& keyword) = 0;

    // --- geometry ------------------------------------------------------------------------------
    virtual QString getGeometryType() const = 0;
    virtual void setGeometryType(const QString& type) = 0;
    virtual QList<zqw::GeometryDef> geometries() const = 0;
    virtual void setGeometries(const QList<zqw::GeometryDef>& geometries) = 0;
    virtual bool hasValidGeometry() const = 0;
    virtual QList<zqw::GeometryDef> inputGeometries() const = 0;
    virtual std::optional<bool> usesGeometryDefinition() const = 0;
    virtual void setUsesGeometryDefinition(std::optional<bool> uses) = 0;

    // --- merging (readers) ---------------------------------------------------------------------
    virtual void setMerge(bool merge) = 0;
    virtual bool getMerge() const = 0;
    virtual void setMergeFilter(const QString& filter, MergeFilterType type, bool caseSensitive) = 0;
    virtual QString getMergeFilter() const = 0;
    virtual MergeFilterType getMergeFilterType() const = 0;
    virtual bool getMergeFilterCaseSensitive() const = 0;

    virtual void beginOperation() = 0;
    virtual void endOperation() = 0;

    // --- attributes ----------------------------------------------------------------------------
    // Names in order: (true, false) user attributes only, (false, true) format attributes only, the
    // other two combinations all.
    virtual QList<QString> getAttrList(bool userAttributes, bool formatAttributes) const = 0;
    virtual QString getAttrType(const QString& name) const = 0;
    virtual void setAttrType(const QString& name, const QString& type) = 0;
    virtual QString attributeValue(const QString& name) const = 0;
    virtual void setAttributeValue(const QString& name, const QString& value) = 0;
    virtual void clearAttributeValue(const QString& name) = 0;
    // 0 not connected, 1 connected (exposed attributes with a port); 2 nothing arrives, 3 an attribute
    // of that name arrives at the input (with checkInput).
    virtual int attributeConnectionStatus(const QString& port, const QString& name, bool checkInput) const = 0;
    virtual bool attributeSelected(const QString& name) const = 0;
    virtual void setAttributeSelected(const QString& name) = 0;
    virtual QList<QString> getFanoutAttrList() const = 0;
    virtual void deleteAttr(const QString& name) = 0;
    // Adds an attribute unless one of that name exists; position -1 appends.
    virtual void addAttr(const QString& name, const QString& type, bool formatAttribute, int position) = 0;
    // Replaces the user attributes by the wanted (name, type) pairs, given alternately.
    virtual void setAttrs(const QList<QString>& pairs) = 0;
    virtual void setAttributeExposed(const QString& name, bool exposed) = 0;
    virtual bool attributeExposed(const QString& name) const = 0;

    // --- definition-line parameters ------------------------------------------------------------
    virtual void setDeflineParameters(const QList<QString>& names) = 0;
    virtual QString getDeflineParmValue(const QString& name) const = 0;
    virtual void setDeflineParmValue(const QString& name, const QString& value) = 0;
    virtual QHash<QString, QString> deprecatedDefParameters() const = 0;
    virtual void setDeprecatedDefParameters(const QHash<QString, QString>& parameters) = 0;
    virtual void setDeflineParmsEdited(bool edited) = 0;
    virtual bool deflineParmsEdited() const = 0;

    // --- dataset and schema --------------------------------------------------------------------
    virtual bool isDatasetEnabled() const = 0;
    virtual bool isEnabled() const = 0;
    virtual QList<QString> schemaSources() const = 0;
    virtual void setSchemaSources(const QList<QString>& sources) = 0;
    virtual bool getDynamicSchema() const = 0;
    virtual void setDynamicSchema(bool dynamic) = 0;
    virtual bool dynamicSchemaAuto() const = 0;
    virtual void setDynamicSchemaAuto(bool automatic) = 0;
    virtual DynamicSchemaInfo getDynamicSchemaDefinition() const = 0;
    virtual void setDynamicSchemaDefinition(const DynamicSchemaInfo& definition) = 0;
    virtual QList<QString> getAttributesToRemove() const = 0;
    virtual void setAttributesToRemove(const QList<QString>& names) = 0;
    virtual bool readSelectedAttributes() const = 0;
    virtual void setReadSelectedAttributes(bool selected) = 0;
    virtual bool readerHonorsDeflineAttributes() const = 0;
    virtual AttributeDefinition attributeDefinition() const = 0;
    virtual void setAttributeDefinition(AttributeDefinition definition) = 0;

    // --- what arrives at the input -------------------------------------------------------------
    virtual bool inputAttributeExists(const QString& name) const = 0;
    // The arriving attributes with their types spelt for the manager's format; the answer and the
    // types stay the schema's, valid until the next call.
    virtual QList<zqw::AttributeDef> inputAttributes(ZYVDataTypeMgr* manager) = 0;
    virtual QList<zqw::AttributeDef> inputAttributes(const QString& port, ZYVDataTypeMgr* manager) = 0;
    virtual AttributeType* inputAttributeType(const QString& name) const = 0;
    virtual AttributeType* inputAttributeType(const QString& port, const QString& name) const = 0;
    virtual bool isConnected() const = 0;
    virtual QString getNonGuiDeflineParm() const = 0;
    virtual void setNonGuiDeflineParm(const QString& value) = 0;
};
