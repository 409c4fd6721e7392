// What the feature-type properties dialog reports for each feature type it changed: the general
// properties by side, the user and format attribute changes, the definition-line parameter values,
// the user parameters the user created in the dialog and the schema of the feature type. The
// workspace turns each record into one undoable step. Lists of pointers own their records: whoever
// takes a record over deletes it.
#pragma once

#include "params/defform.h"
#include "prompter/zyvschema.h"
#include "wsmodel/dynamicschemainfo.h"
#include "wsmodel/zqwattributedef.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// An attribute to add: name, type, value and whether it is a format attribute.
class FeatureTypeAttrToAddInfo
{
public:
    FeatureTypeAttrToAddInfo() = default;
    FeatureTypeAttrToAddInfo(const QString& n, const QString& t, const QString& v, bool format)
        : name(n), type(t), value(v), formatAttribute(format)
    { }
    virtual ~FeatureTypeAttrToAddInfo() = default;

    QString name;
    QString type;
    QString value;
    bool formatAttribute = false;
};

// An attribute whose type or value changes.
class FeatureTypeAttrToChangeInfo
{
public:
    FeatureTypeAttrToChangeInfo() = default;
    FeatureTypeAttrToChangeInfo(const QString& n, const QString& ot, const QString& nt, const QString& ov,
                                const QString& nv)
        : name(n), oldType(ot), newType(nt), oldValue(ov), newValue(nv)
    { }
    virtual ~FeatureTypeAttrToChangeInfo() = default;

    QString name;
    QString oldType;
    QString newType;
    QString oldValue;
    QString newValue;
};

// The wanted type and value of one attribute, by name in FeatureTypeUserAttrInfo::attrInfos.
class FeatureTypeAttrInfo
{
public:
    FeatureTypeAttrInfo() = default;
    FeatureTypeAttrInfo(const QString& t, const QString& v) : type(t), value(v) { }
    virtual ~FeatureTypeAttrInfo() = default;

    QString type;
    QString value;
};

struct FeatureTypeUserAttrExposedInfo
{
    QString name;
    bool exposed = false;
};

// The user-attribute changes of one feature type. The records in attrInfos are owned here; the
// add, change and exposure records are owned by whoever consumes the lists (the attribute step).
class FeatureTypeUserAttrInfo
{
public:
    FeatureTypeUserAttrInfo() = default;
    FeatureTypeUserAttrInfo(const FeatureTypeUserAttrInfo&) = delete;
    FeatureTypeUserAttrInfo& operator=(const FeatureTypeUserAttrInfo&) = delete;
    virtual ~FeatureTypeUserAttrInfo() { qDeleteAll(attrInfos); }

    QList<FeatureTypeAttrToAddInfo*> attrsToAdd;
    QList<QString> attrsToRemove;
    QList<FeatureTypeAttrToChangeInfo*> attrsToChange;
    // Every user attribute's name in the new order.
    QList<QString> attrOrder;
    QHash<QString, FeatureTypeAttrInfo*> attrInfos;
    QList<FeatureTypeUserAttrExposedInfo*> exposedChanges;
    // Derive the add, change and remove lists from attrOrder and attrInfos.
    bool rebuildFromOrder = false;
    AttributeDefinition oldAttributeDefinition = AttributeDefinitionAutomatic;
    AttributeDefinition newAttributeDefinition = AttributeDefinitionAutomatic;
    bool oldReadSelectedAttributes = false;
    bool newReadSelectedAttributes = false;
    QList<zqw::GeometryDef> oldGeometries;
    QList<zqw::GeometryDef> newGeometries;
    std::optional<bool> oldUsesGeometryDefinition;
    std::optional<bool> newUsesGeometryDefinition;
    QHash<QString, QString> oldDeprecatedDefParameters;
    QHash<QString, QString> newDeprecatedDefParameters;
};

// Format attributes to add or remove.
class FeatureTypeFormatAttrInfo
{
public:
    FeatureTypeFormatAttrInfo() = default;
    FeatureTypeFormatAttrInfo(const FeatureTypeFormatAttrInfo&) = delete;
    FeatureTypeFormatAttrInfo& operator=(const FeatureTypeFormatAttrInfo&) = delete;
    virtual ~FeatureTypeFormatAttrInfo() = default;

    QList<FeatureTypeAttrToAddInfo*> attrsToAdd;
    QList<QString> attrsToRemove;
};

struct FeatureTypeDeflineParmValue
{
    QString name;
    QString oldValue;
    QString newValue;
};

// The general properties; `changed` holds the bits of the side's fields that were edited.
class FeatureTypeGeneralInfo
{
public:
    enum Changed : unsigned {
        FeatureTypeNameChanged = 0x01,
        GeometryTypeChanged = 0x02,
        MergeChanged = 0x10,
        DynamicSchemaChanged = 0x20,
        SchemaSourcesChanged = 0x40,
        AttributesToRemoveChanged = 0x80,
        DynamicSchemaDefinitionChanged = 0x100,
    };
    virtual ~FeatureTypeGeneralInfo() = default;

    QString oldKeyword;
    QString newKeyword;
    QString oldName;
    QString newName;
    QString oldNameQualifier;
    QString newNameQualifier;
    quint32 changed = 0;
};

class FeatureTypeGeneralSourceInfo : public FeatureTypeGeneralInfo
{
public:
    bool oldMerge = false;
    bool newMerge = false;
    QString oldMergeFilter;
    QString newMergeFilter;
    MergeFilterType oldMergeFilterType = MergeFilterWildcard;
    MergeFilterType newMergeFilterType = MergeFilterWildcard;
    bool oldMergeFilterCaseSensitive = true;
    bool newMergeFilterCaseSensitive = true;
};

class FeatureTypeGeneralDestInfo : public FeatureTypeGeneralInfo
{
public:
    QString oldGeometryType;
    QString newGeometryType;
    QString oldFeatureTypeName;
    QString newFeatureTypeName;
    bool oldDynamicSchema = false;
    bool newDynamicSchema = false;
    QList<QString> oldSchemaSources;
    QList<QString> newSchemaSources;
    QList<QString> oldAttributesToRemove;
    QList<QString> newAttributesToRemove;
    DynamicSchemaInfo oldDynamicSchemaDefinition;
    DynamicSchemaInfo newDynamicSchemaDefinition;
};

// The user parameters a prompt created; the feature-type dialog hands one per changed feature type.
class PromptReturn
{
public:
    explicit PromptReturn(const ui::param::def::Form& created) : createdParameters(created) { }
    ui::param::def::Form createdParameters;
};

// One changed feature type. The general, attribute and parameter records pass to the operation that
// applies them (the pointers here are then cleared); the record deletes what it still holds.
class FeatureTypePropsInfo
{
public:
    FeatureTypePropsInfo() = default;
    FeatureTypePropsInfo(const FeatureTypePropsInfo&) = delete;
    FeatureTypePropsInfo& operator=(const FeatureTypePropsInfo&) = delete;
    ~FeatureTypePropsInfo();

    FeatureTypeGeneralInfo* generalInfo = nullptr;
    FeatureTypeUserAttrInfo* userAttrInfo = nullptr;
    FeatureTypeFormatAttrInfo* formatAttrInfo = nullptr;
    QList<FeatureTypeDeflineParmValue*>* parmsInfo = nullptr;
    PromptReturn* createdParameters = nullptr;
    ZYVSchema* schema = nullptr; // not owned
};
