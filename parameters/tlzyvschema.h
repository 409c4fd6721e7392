// The schema interface of the feature-type dialogs and operations over one feature type of the
// workspace (a record node): almost everything forwards to the node, its feature type or the main
// document's record-node manager. Of its own it keeps a list of attributes to remove, compares a
// wanted attribute list with the feature type (determineAttrs), applies it (setAttrs) and caches the
// types of the attributes that arrive at the input. Made for one dialog or one operation step.
#pragma once

#include "prompter/zyvschema.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class FeatureTypeUserAttrInfo;
class TLAttribute;
class TLFeatureType;
class TLMainDoc;
class TLRecordNode;

class TLZYVSchema : public ZYVSchema
{
public:
    explicit TLZYVSchema(TLRecordNode* node);
    ~TLZYVSchema() override;
    TLZYVSchema(const TLZYVSchema&) = delete;
    TLZYVSchema& operator=(const TLZYVSchema&) = delete;

    TLRecordNode* node() const { return node_; }
    TLMainDoc* mainDoc() const { return mainDoc_; }
    // Compares the wanted (name, type) pairs (given alternately; an unpaired last name is ignored)
    // with the feature type and appends to info's lists: attributes to add (wanted, not there), to
    // change (type differs, or value differs from info's wanted value) and to remove (user attributes
    // not wanted). Format attributes are never added, changed or removed. positions receives each
    // wanted name's pair index. Changes nothing.
    void determineAttrs(const QList<QString>& pairs, FeatureTypeUserAttrInfo* info, QHash<QString, int>* positions);

    QString name() const override;
    QString getName() const override;
    void setName(const QString& name) override;
    QString getNameQualifier() const override;
    void setNameQualifier(const QString& qualifier) override;
    QString featureTypeName() const override;
    void setFeatureTypeName(const QString& name) override;
    QString portName() const override { return getName(); }
    void setPortName(const QString& name) override { setName(name); }
    QString getDescription() const override;
    QString getKeyword() const override;
    void setKeyword(const QString& keyword) override;

    QString getGeometryType() const override;
    void setGeometryType(const QString& type) override;
    QList<zqw::GeometryDef> geometries() const override;
    void setGeometries(const QList<zqw::GeometryDef>& geometries) override;
    bool hasValidGeometry() const override;
    QList<zqw::GeometryDef> inputGeometries() const override;
    std::optional<bool> usesGeometryDefinition() const override;
    void setUsesGeometryDefinition(std::optional<bool> uses) override;

    void setMerge(bool merge) override;
    bool getMerge() const override;
    void setMergeFilter(const QString& filter, MergeFilterType type, bool caseSensitive) override;
    QString getMergeFilter() const override;
    MergeFilterType getMergeFilterType() const override;
    bool getMergeFilterCaseSensitive() const override;

    void beginOperation() override { }
    void endOperation() override { }

    QList<QString> getAttrList(bool userAttributes, bool formatAttributes) const override;
    QString getAttrType(const QString& name) const override;
    void setAttrType(const QString& name, const QString& type) override;
    QString attributeValue(const QString& name) const override;
    void setAttributeValue(const QString& name, const QString& value) override;
    void clearAttributeValue(const QString& name) override;
    int attributeConnectionStatus(const QString& port, const QString& name, bool checkInput) const override;
    bool attributeSelected(const QString&) const override { return true; }
    void setAttributeSelected(const QString&) override { }
    QList<QString> getFanoutAttrList() const override;
    void deleteAttr(const QString& name) override;
    void addAttr(const QString& name, const QString& type, bool formatAttribute, int position) override;
    void setAttrs(const QList<QString>& pairs) override;
    void setAttributeExposed(const QString& name, bool exposed) override;
    bool attributeExposed(const QString& name) const override;

    void setDeflineParameters(const QList<QString>&) override { }
    QString getDeflineParmValue(const QString& name) const override;
    void setDeflineParmValue(const QString& name, const QString& value) override;
    QHash<QString, QString> deprecatedDefParameters() const override;
    void setDeprecatedDefParameters(const QHash<QString, QString>& parameters) override;
    void setDeflineParmsEdited(bool edited) override;
    bool deflineParmsEdited() const override;

    bool isDatasetEnabled() const override;
    bool isEnabled() const override;
    QList<QString> schemaSources() const override;
    void setSchemaSources(const QList<QString>& sources) override;
    bool getDynamicSchema() const override;
    void setDynamicSchema(bool dynamic) override;
    bool dynamicSchemaAuto() const override;
    void setDynamicSchemaAuto(bool automatic) override;
    DynamicSchemaInfo getDynamicSchemaDefinition() const override;
    void setDynamicSchemaDefinition(const DynamicSchemaInfo& definition) override;
    QList<QString> getAttributesToRemove() const override { return attributesToRemove_; }
    void setAttributesToRemove(const QList<QString>& names) override { attributesToRemove_ = names; }
    bool readSelectedAttributes() const override;
    void setReadSelectedAttributes(bool selected) override;
    bool readerHonorsDeflineAttributes() const override;
    AttributeDefinition attributeDefinition() const override;
    void setAttributeDefinition(AttributeDefinition definition) override;

    bool inputAttributeExists(const QString& name) const override;
    QList<zqw::AttributeDef> inputAttributes(ZYVDataTypeMgr* manager) override;
    QList<zqw::AttributeDef> inputAttributes(const QString&, ZYVDataTypeMgr* manager) override
    {
        return inputAttributes(manager);
    }
    AttributeType* inputAttributeType(const QString& name) const override;
    AttributeType* inputAttributeType(const QString&, const QString& name) const override
    {
        return inputAttributeType(name);
    }
    bool isConnected() const override;
    QString getNonGuiDeflineParm() const override;
    void setNonGuiDeflineParm(const QString& value) override;

private:
    TLFeatureType* featureType() const;
    TLAttribute* attribute(const QString& name) const;
    QString firstGeometryName() const;
    void clearInputTypes();

    TLRecordNode* node_ = nullptr;
    TLMainDoc* mainDoc_ = nullptr;
    QList<QString> attributesToRemove_;
    QList<zqw::AttributeDef> inputAttributes_;
    QHash<QString, AttributeType*> inputTypes_;
    mutable QSet<QString> inputNames_;
};
