// Compares the reader or writer feature types of two main documents (their feature-type nodes),
// matched by persistent identifier. A pair is modified when its format parameters, attributes,
// geometry definitions, enabled state or one of its general properties differ.
#pragma once

#include "attributes.h"
#include "diffcontainers.h"
#include "geometries.h"
#include "parameters.h"
#include "uniquepersistentidproperties.h"

#include <optional>
#include <utility>

class TLMainDoc;
#include "wsmodel/tlrecordnode.h"

namespace ui::wksp::diff {

// The schema-source entry that stands for the schema of the first feature read.
inline const QString kFTPSchemaFromFirstFeature = QStringLiteral("SCHEMA_FROM_FIRST_FEATURE");

// The attribute-definition choice of a writer feature type, as compared: 0 automatic,
// 1 user-defined, 2 dynamic from schema sources.
enum class AttributeDefinition : int { Automatic = 0, UserDefined = 1, Dynamic = 2 };
// Whether a reader reads only the selected attributes (1) or all (0).
enum class UserAttributesToRead : int { All = 0, Selected = 1 };

enum class ReaderGeneralProperty : int {
    FeatureTypeName = 0,
    Reader = 1,
    MergeFeatureType = 2,
    MergeFilter = 3,
    MergeFilterType = 4,
    MergeFilterCaseSensitive = 5,
    DatabaseUserName = 6
};
enum class WriterGeneralProperty : int {
    FeatureTypeName = 0,
    NameQualifier = 1,
    Writer = 2,
    Geometry = 3,
    EnableDynamic = 4,
    SchemaSources = 5,
    SchemaDefName = 6,
    AttributesToRemove = 7
};

struct UniqueRecordProperties : UniquePersistentIdProperties<TLRecordNode>
{
    static std::vector<std::reference_wrapper<const TLRecordNode>>
    getRecordNodes(const QList<TLRecordNode*>& list, const QSet<UniquePersistentIdProperties>& keys)
    {
        return collect(list, keys);
    }
};

struct ModifiedRecordProperties
{
    struct GeneralProperties
    {
        int kind = 0; // 1 readers, 2 writers
        std::optional<QList<AttributeDefinition>> attributeDefinition;
        std::optional<QList<UserAttributesToRead>> userAttributesToRead;
        std::optional<QList<std::optional<bool>>> usesGeometryDefinition;
        QList<int> changed;

        bool hasChanges() const
        {
            return !changed.isEmpty() || attributeDefinition || userAttributesToRead || usesGeometryDefinition;
        }
    };

    std::optional<Parameters<ModifiedParameterProperties>> formatParameters;
    std::optional<Attributes> attributes;
    std::optional<Geometries> geometries;
    std::optional<std::pair<bool, bool>> enabled;
    std::optional<GeneralProperties> generalProperties;

    bool hasChanges() const { return formatParameters || attributes || geometries || enabled || generalProperties; }
    int count(TypeMask mask) const;
};

class Records
{
public:
    Records(const QList<TLRecordNode*>& before, const QList<TLRecordNode*>& after);
    static Records compare(const QList<TLRecordNode*>& before, const QList<TLRecordNode*>& after)
    {
        return Records(before, after);
    }

    // The schema-sources text of a writer feature type, as compared.
    static QString schemaSourcesText(const TLRecordNode& node);

    int count(TypeMask mask) const { return countLists(mask, identical_, deleted_, added_, modified_.size()); }
    QList<TLNetworkNode*> addedNodes() const { return nodesOf(added_); }
    QList<TLNetworkNode*> deletedNodes() const { return nodesOf(deleted_); }
    QList<TLNetworkNode*> modifiedNodes(bool before) const { return nodesOf(modified_, before); }

    const Identical<TLRecordNode>& identical() const { return identical_; }
    const Deleted<TLRecordNode>& deleted() const { return deleted_; }
    const Added<TLRecordNode>& added() const { return added_; }
    const Modified<TLRecordNode, ModifiedRecordProperties>& modified() const { return modified_; }

private:
    void compareProperties(const TLRecordNode& before, const TLRecordNode& after);

    Identical<TLRecordNode> identical_;
    Deleted<TLRecordNode> deleted_;
    Added<TLRecordNode> added_;
    Modified<TLRecordNode, ModifiedRecordProperties> modified_;
};

// Splits a main document's feature-type nodes into reader (source) and writer ones, in the
// document's order.
void getRecords(const TLMainDoc& document, QList<TLRecordNode*>& readers, QList<TLRecordNode*>& writers);

} // namespace ui::wksp::diff
