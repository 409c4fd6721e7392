// A feature type of a dataset drawn on the canvas: a reader's source feature type (output
// port) or a writer's destination feature type (input port), filed under the dataset keyword.
#pragma once

#include "dynamicschemainfo.h"
#include "tlnetworknode.h"
#include "tlparameterowner.h"
#include "tlrecordfieldinfo.h"
#include "zqwattributedef.h"

#include <QtCore/QHash>

#include <memory>
#include <optional>

class TLComponent;
class ZYVDataTypeMgr;

class TLRecordNode : public TLNetworkNode, public TLParameterOwner
{
public:
    TLRecordNode(const QString& keyword, const QString& name, bool source, TLObjectID id = TLObject::INVALID_ID);

    // The search group of this kind of node.
    static QString getContext();
    QString keyword() const { return keyword_; }
    void setKeyword(const QString& keyword);
    bool isSourceNode() const { return source_; }
    // Whether the data viewer can show this feature type's data: its dataset is in the workspace and
    // names something.
    bool canVisualize() const;
    // Whether the feature type is an API endpoint of a data-virtualization workspace: one of a dataset
    // in the data-virtualization format (TLMainDoc::kDataVirtualizationFormat). An endpoint refuses
    // every node operation but attribute editing.
    bool isDVNode() const;
    bool isOperationAllowed(Operation operation) const override;
    QString format() const { return format_; }
    void setFormat(const QString& format);
    // The node's single feature type.
    TLFeatureType* recordFeatureType() const;
    // Adds the attributes a reader gave, in their order, each name once (one the feature type has
    // already is left as it is); an attribute of the dataset's format is marked so.
    void addFieldsBulk(const QList<TLRecordFieldInfo>& fields);
    // The geometry definitions of the node's feature type (recorded when changed).
    QList<zqw::GeometryDef> geometries() const;
    void setGeometries(const QList<zqw::GeometryDef>& geometries);

    // --- feature-type settings (tlrecordnode_settings.cpp), each recorded when changed ---------
    // The name qualifier (a database owner or schema); the node's name is the name without it.
    QString nameQualifier() const { return nameQualifier_; }
    void setNameQualifier(const QString& qualifier);
    QString nameWithoutQualifier() const { return name(); }
    // "<qualifier>.<name>", or the name without a qualifier.
    QString nameWithQualifier() const;
    // Reader feature types: merge the feature types that the filter matches into this one.
    bool mergeFeatureType() const { return mergeFeatureType_; }
    void setMergeFeatureType(bool merge);
    QString mergeFilter() const { return mergeFilter_; }
    void setMergeFilter(const QString& filter);
    // 0 wildcard, 1 regular expression.
    int mergeFilterType() const { return mergeFilterType_; }
    void setMergeFilterType(int type);
    bool mergeFilterCaseSensitive() const { return mergeFilterCaseSensitive_; }
    void setMergeFilterCaseSensitive(bool caseSensitive);
    // Reader feature types: whether the reader honours the attributes of the definition line, and
    // whether it then reads only the selected ones.
    bool readerHonorsDeflineAttributes() const { return honorsDeflineAttributes_; }
    void setReaderHonorsDeflineAttributes(bool honors);
    bool readSelectedAttributes() const { return readSelectedAttributes_; }
    void setReadSelectedAttributes(bool selected);
    // Whether the feature type's geometry definition is used (unset: the format decides).
    std::optional<bool> usesGeometryDefinition() const { return usesGeometryDefinition_; }
    void setUsesGeometryDefinition(std::optional<bool> uses);
    // Writer feature types: the schema comes from the data (dynamic schema), from the schema
    // sources (reader keywords or "SCHEMA_FROM_FIRST_FEATURE"), as dynamicSchemaInfo says.
    bool dynamicSchemaEnabled() const { return dynamicSchema_; }
    void setDynamicSchemaEnabled(bool dynamic);
    QList<QString> schemaSources() const { return schemaSources_; }
    void setSchemaSources(const QList<QString>& sources);
    // 0 automatic, 1 user-defined, 2 dynamic from the schema sources.
    int attributeDefinition() const { return attributeDefinition_; }
    void setAttributeDefinition(int definition);
    DynamicSchemaInfo dynamicSchemaInfo() const { return dynamicSchemaInfo_; }
    void setDynamicSchemaInfo(const DynamicSchemaInfo& info);
    // Writer feature types: whether the dynamic-schema choices are all automatic.
    bool dynamicSchemaAuto() const { return dynamicSchemaAuto_; }
    void setDynamicSchemaAuto(bool automatic);

    // Definition-line parameters: the feature type's own parameters (this owner's values).
    QString deflineParm(const QString& name) const { return getParameterValue(name); }
    void setDeflineParm(const QString& name, const QString& value) { setParameterValue(name, value); }
    // Whether the user edited the definition-line parameters.
    bool paramsEdited() const { return paramsEdited_; }
    void setParamsEdited(bool edited);
    // The definition-line parameter that no form shows, kept as text.
    QString nonGUIDeflineParm() const { return nonGuiDeflineParm_; }
    void setNonGUIDeflineParm(const QString& value);
    // Definition-line parameters the format no longer has, by name, kept so that they are not lost.
    QHash<QString, QString> deprecatedDeflineParms() const { return deprecatedDeflineParms_; }
    void setDeprecatedDeflineParms(const QHash<QString, QString>& parameters);
    // Writers: set when the feature type is written as it is defined (not from the data).
    bool hasConstantFeatureTypeIndicator() const { return constantFeatureType_; }
    void setConstantFeatureTypeIndicator();
    void removeConstantFeatureTypeIndicator();
    // Writers: each arriving feature is written to the feature type of its own type's name (fan-out
    // on the feature type) instead of this one's name.
    bool autoFanout() const { return autoFanout_; }
    void setAutoFanout(bool fanout);
    // When the node uses its geometry definition and names no geometry, gives it the format's
    // default geometry (setFormatDefaultGeometry); otherwise changes nothing.
    void updateGeometryDefinition();
    // A node naming no geometry gets "zyv_geometry" of the first geometry type the format's catalogue
    // lists for this side (recorded); nothing changes when it has one or the catalogue lists none.
    void setFormatDefaultGeometry();

    // The geometry definition named `name`: its format spelling (formatName) or its name; empty when
    // the feature type has none of that name.
    QString geomString(const QString& name, bool formatName) const;
    // Gives the geometry named `name` the format spelling `type` (added when missing; the third
    // argument, a generic name for a new one, is used as its name when not empty).
    void setGeomString(const QString& name, const QString& type, const QString& genericName);
    // Whether some geometry definition names a geometry.
    bool hasValidGeometry() const;
    // The attributes a writer can fan out on: those arriving at its input; for a reader its own.
    QList<QString> inputFanoutAttributes() const;

    bool isSourceDataProcessingType() const override { return source_; }
    bool isDestinationDataProcessingType() const override { return !source_; }

    TLDoc* ownerDocument() const override { return document(); }
    QString ownerKey() const override;
    QString ownerLabel() const override { return name(); }
    bool isOwnerEnabled() const override { return isEnabled(); }
    // A feature type's parameters are edited with the whole feature type, in its properties dialog.
    bool editsParameterItself(const QString&) const override { return false; }
    bool edit(TLEditor& editor) override;
    // Opens the form of one of the node's attributes through the editor (null: a new attribute).
    bool edit(TLEditor& editor, TLComponent* attribute);
    // Whether the user may add and edit attributes: not on a writer feature type whose schema comes
    // from the data (dynamic schema).
    bool canEditAttributes() const;
    // Opens the editor of the format attributes the feature type exposes (the feature-type dialog,
    // whose attribute table ticks them).
    bool editFormatAttribute(TLEditor& editor);
    // The data types of the node's dataset format on its side; null for a format the catalogue lacks.
    std::unique_ptr<ZYVDataTypeMgr> zyvDataTypeMgr() const;

    void setName(const QString& name) override;
    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    void parameterChanged(const QString& name) override;
    void changeNotified(TLObjProps::Modifications what) const override;

private:
    QString keyword_;
    bool source_;
    QString format_;
    QString nameQualifier_;
    bool mergeFeatureType_ = false;
    QString mergeFilter_;
    int mergeFilterType_ = 0;
    bool mergeFilterCaseSensitive_ = true;
    bool honorsDeflineAttributes_ = false;
    bool readSelectedAttributes_ = false;
    std::optional<bool> usesGeometryDefinition_;
    bool dynamicSchema_ = false;
    QList<QString> schemaSources_;
    int attributeDefinition_ = 0;
    DynamicSchemaInfo dynamicSchemaInfo_;
    bool dynamicSchemaAuto_ = true;
    bool paramsEdited_ = false;
    QString nonGuiDeflineParm_;
    QHash<QString, QString> deprecatedDeflineParms_;
    bool constantFeatureType_ = false;
    bool autoFanout_ = false;
};
