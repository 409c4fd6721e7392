// The main workspace document: besides the network it holds the datasets (readers and writers,
// in order, by keyword) with their feature types.
#pragma once

#include "serverparametermgr.h"
#include "tldoc.h"
#include "zyvcorvixmetadata.h"

#include <QtCore/QHash>

#include <optional>

class DatasetMgr;
class RecordNodeMgr;

class TLMainDoc : public TLDoc
{
public:
    explicit TLMainDoc(TLSuperDoc* parent, const QString& title = QString());
    ~TLMainDoc() override;

    // --- datasets ------------------------------------------------------------------------
    // Adds a reader or writer (recorded); the keyword is made unique from the format name when
    // empty or taken. Returns its manager.
    DatasetMgr* addReader(const QString& format, const QString& dataset, const QString& keyword = QString());
    DatasetMgr* addWriter(const QString& format, const QString& dataset, const QString& keyword = QString());
    // Removes a dataset with its feature types (recorded); a missing keyword throws TLModelError.
    void removeDatasetWithKeyword(const QString& keyword);
    bool canRemoveDataset(const QString& keyword) const { return datasetMgr(keyword) != nullptr; }
    bool canRenameDataset(const QString& keyword) const { return datasetMgr(keyword) != nullptr; }
    // A reader or writer read again from its source (schema readers are only read once).
    bool canUpdateDataset(const QString& keyword) const
    {
        return datasetMgr(keyword) != nullptr && !isSchemaReader(keyword);
    }
    // Whether a feature type of the dataset lies in a collapsed bookmark.
    bool featureTypeInCollapsedContainer(const QString& keyword) const;
    void moveDataset(const QString& keyword, int index);

    DatasetMgr* datasetMgr(const QString& keyword) const;
    QStringList keywords() const;
    QStringList readers() const;
    QStringList writers() const;
    bool hasWriters() const { return !writers().isEmpty(); }
    bool isReader(const QString& keyword) const;
    // Whether the dataset's feature types carry their user attributes on their definition line, so
    // that the user orders and exposes them: true for the writers of the workspace.
    // A control file's NO_SOURCE_ATTRS/NO_TARGET_ATTRS rule (setDeflineAttrs) says otherwise.
    bool deflineAttrs(const QString& keyword) const;
    int keywordIdx(const QString& keyword) const { return int(keywords().indexOf(keyword)); }
    QString keywordFormat(const QString& keyword) const;
    // The readers added only as resources, in the document's order (their keywords).
    QStringList schemaReaders() const;
    bool isSchemaReader(const QString& keyword) const;
    // The build of the program that added the dataset: its own record, else the build that last saved
    // the workspace, else the running build; 0 for an unknown keyword.
    int generateBuildNum(const QString& keyword) const;
    QString keywordDataset(const QString& keyword) const;
    bool keywordDatasetExists(const QString& keyword) const { return datasetMgr(keyword) != nullptr; }
    // The paths or addresses a dataset's text names (fully unpacked, split at blanks, double quotes
    // grouping); a relative path is taken in the workspace's folder, as a run takes it.
    QStringList resolveDatasetList(const QString& keyword) const;
    // "<format> [<keyword>]", the text lists show for a dataset.
    QString keywordDescription(const QString& keyword) const;
    // --- comparison (tlmaindoc_compare.cpp) --------------------------------------------------
    // The format's long name with (withKeyword) " [<keyword>]", cut to maxLength characters with
    // an ellipsis (-1: whole); empty for an unknown keyword.
    QString keywordDescription(const QString& keyword, bool withKeyword, int maxLength) const;
    // From the format catalogue, unless a format rule of the dataset says otherwise: whether the
    // dataset's format writes one feature type per value of an attribute, and whether a feature type
    // may carry several geometry types.
    bool supportsFeatureTypeFanout(const QString& keyword) const;
    bool multiGeomTypesAllowed(const QString& keyword) const;
    // Comparison state of a dataset (TLObjProps::DiffType); 0 for an unknown keyword.
    int datasetDiffType(const QString& keyword) const;
    void setDatasetDiffType(const QString& keyword, int type);
    QString keywordType(const QString& keyword) const;
    bool datasetEnabled(const QString& keyword) const;
    void setDatasetEnabled(const QString& keyword, bool enabled);
    QString datasetName(const QString& keyword) const { return keywordDataset(keyword); }
    void setDatasetName(const QString& keyword, const QString& dataset);
    // Position of a reader (writer) among the readers (writers) in run order; -1 when unknown.
    int readerRunTimeOrder(const QString& keyword) const { return int(readers().indexOf(keyword)); }
    int writerRunTimeOrder(const QString& keyword) const { return int(writers().indexOf(keyword)); }
    QStringList getDatasets() const { return keywords(); }
    QString defaultReader() const { return primaryReader(); }
    // Keyword to keywordDescription of every dataset.
    QHash<QString, QString> keywordDescriptionDict() const;
    // keywordDescription to keyword of the readers and/or the writers (the texts a chooser shows, and
    // what each stands for).
    QHash<QString, QString> keywordDescriptionDict(bool readers, bool writers) const;
    // The keyword a search's dataset id stands for (empty when none).
    QString keywordFromId(int id) const;
    QString primaryReader() const;
    void setPrimaryReader(const QString& keyword);
    // The format of the datasets whose feature types are a data-virtualization workspace's API
    // endpoints, and the keyword of the first such reader (empty when there is none).
    static const QString kDataVirtualizationFormat;
    QString getDataVirtualizationReaderKeyword() const;
    // A dataset in that format of a data-virtualization workspace.
    bool isDataVirtualizationDataset(const QString& keyword) const override;

    // --- feature types -------------------------------------------------------------------
    RecordNodeMgr* recordNodeMgr() const { return recordNodes_.get(); }
    // Adds a feature type of a dataset to the canvas (recorded).
    TLRecordNode* addFeatureType(const QString& keyword, const QString& name, const QPointF& location = QPointF(),
                                 TLObjectID id = TLObject::INVALID_ID);
    // Settings of a writer's new feature type (tlmaindoc_featuretypes.cpp); reader feature types and
    // null are left alone. setAutoFanout: fan-out on the feature type when the writer's format supports
    // it. setAutoExpose: the format attributes the writer's "<KEYWORD>_EXPOSE_FORMAT_ATTRS" setting
    // lists become exposed attributes of the node (names it has already are kept as they are).
    // setDefaultGeometry: a node naming no geometry gets the format's default geometry type.
    void setAutoFanout(TLRecordNode* node);
    void setAutoExpose(TLRecordNode* node);
    void setDefaultGeometry(TLRecordNode* node);

    // Feature types to read of a reader (tlmaindoc_featuretypes.cpp): the list last saved through
    // DatasetMgr::saveModifiedFeatureTypesList, the names of the dataset's feature types in the workspace
    // (each once, in list order), whether one of them merges feature types (a merge filter), and whether
    // the reader's list follows the workspace on its own (a dynamic list).
    QList<QString> modifiedFeatureTypesList(const QString& keyword) const;
    QList<QString> workspaceFeatureTypesList(const QString& keyword) const;
    bool hasFeatureTypeMerge(const QString& keyword) const;
    void setAutoDynamicListOn(const QString& keyword) { autoDynamicLists_.insert(keyword); }
    void setAutoDynamicListOff(const QString& keyword) { autoDynamicLists_.remove(keyword); }
    bool autoDynamicList(const QString& keyword) const { return autoDynamicLists_.contains(keyword); }

    TLParameterOwner* parameterOwner(const QString& key) const override;
    QList<TLParameterOwner*> parameterOwners() const override;
    // The workspace header is edited as the pseudo-parameter kHeaderParameterName of the main document.
    static const QString kHeaderParameterName;
    bool editsParameterItself(const QString& name) const override;
    void clear() override;
    void recordNodeChanged(TLRecordNode* node) override;

    // --- reading datasets in (tlmaindoc_datasets.cpp) ---------------------------------------
    // Moves a dataset one place up or down (index -1) or to index; `up` only says the direction of a
    // one-place move. Recorded; nothing happens for an unknown keyword or a move past either end.
    void moveDataset(const QString& keyword, bool up, int index, bool notify);
    // The format the format dialog is to insist on: the "FORCE_FORMAT" directive's value, else empty.
    QString initializeForceFormat(QString& forceFormat, const QList<QString>& directives, bool isReader) const;
    // The dialog's starting settings from the directives: "RUNTIME_MACROS" (with a "TABLELIST" pair
    // appended when the directives carry one) and "COORDSYS".
    void initializeRuntimeMacros(QString& runtimeMacros, QString& coordsys, const QList<QString>& directives) const;
    // The settings a dataset was read with, as the merge stored them (parsable-text pairs joined by
    // commas); kept in the dataset's own "GEN_DIRECTIVES" parameter, so they are saved with it.
    QString readerGenDirectives(const QString& keyword) const;
    QString writerGenDirectives(const QString& keyword) const;
    void setReaderGenDirectives(const QString& keyword, const QString& directives);
    void setWriterGenDirectives(const QString& keyword, const QString& directives);
    // The name of the dataset's dataset parameter (its "_DATASET" parameter).
    QString keywordDatasetMacro(const QString& keyword) const;
    // A dataset just read in: it counts as added by this build; a writer whose feature types are always
    // created, and a reader whose geometry attribute is not exposed, say so in their parameters.
    void setNewDatasetProperties(const QString& keyword, bool alwaysCreate, bool geometryAttributeRemoved);
    // The enabled state of each feature type of a dataset, by feature-type name.
    QHash<QString, bool> recordNodeState(const QString& keyword) const;
    // The feature types of a disabled dataset are disabled too (recorded).
    void updateRecordNodeState(const QString& keyword);
    // Readers stop listing feature types they no longer have among those to read (recorded).
    void updateFeatureTypesToRead();
    // The feature types a schema reader was asked to read: kept with the dataset
    // (DatasetMgr::saveModifiedFeatureTypesList), read back by modifiedFeatureTypesList.
    void setModifiedFeatureTypesList(const QString& keyword, const QList<QString>& names);
    // Whether the next dataset read asks which feature types to keep; cleared when the format dialog
    // named the feature types itself, set again after every merge.
    bool featureTypePromptPending() const { return featureTypePromptPending_; }
    void setFeatureTypePromptPending(bool pending) { featureTypePromptPending_ = pending; }
    // Whether the writer writes its feature types as they are defined in the workspace, given its
    // generation directives: a writer does unless they ask for a dynamic workflow; readers and unknown
    // keywords do not.
    bool supportsStaticFeatureTypeWriting(const QString& keyword, const QString& writerGenDirectives) const;

    // The data-virtualization record of a workspace fetched from the server (none for others); saved
    // in the workspace file, not recorded.
    const std::optional<ZYVCorvixMetadata::DataVirtualization>& dataVirtualizationMetadata() const
    {
        return serverParameters_.dvParameters();
    }
    void setDataVirtualizationMetadata(const std::optional<ZYVCorvixMetadata::DataVirtualization>& metadata)
    {
        serverParameters_.setDVParameters(metadata);
    }

    // What the workspace remembers of being published (saved in the workspace file, not recorded).
    ServerParameterMgr* serverParameterMgr() { return &serverParameters_; }
    const ServerParameterMgr* serverParameterMgr() const { return &serverParameters_; }

    // Whether the destination redirect ("DESTINATION_ROUTING_FILE") names a single file rather than a
    // folder; the parameter editor sets it when the redirect path must be a file.
    bool destinationRedirectIsFile() const { return destinationRedirectIsFile_; }
    void setDestinationRedirectIsFile(bool isFile) { destinationRedirectIsFile_ = isFile; }

    // --- format rules and lookup tables of legacy control files (tlmaindoc_formatrules.cpp) -------
    // Each setter stores one rule on the dataset of the keyword (DatasetMgr::formatRules, under the
    // name in the comment); nothing for a keyword without a dataset. Lists are kept as parsable-text
    // words joined by blanks (formatRuleList reads them back).
    void setDeflineParms(const QString& keyword, const QStringList& tokens);        // DEF_LINE_PARMS
    void setAttributeIndexTypes(const QString& keyword, const QStringList& types);  // ATTR_INDEX_TYPES
    void setDeflineTemplate(const QString& keyword, const QString& text);           // DEFLINE_TEMPLATE
    void setDeflineAttrs(const QString& keyword, bool on);                          // DEFLINE_ATTRS
    void setFormatNeedsDefs(const QString& keyword, bool on);                       // NEEDS_DEFS
    void setAllowedFeatureTypes(const QString& keyword, const QStringList& names);  // ALLOWED_FEATURE_TYPES
    void setAttrCase(const QString& keyword, const QString& text);                  // ATTR_CASE
    void setAttrMaxLength(const QString& keyword, int length);                      // ATTR_MAX_LENGTH
    void setFeatureTypeCase(const QString& keyword, const QString& text);           // FEATURE_TYPE_CASE
    void setFeatureTypeInvalidChars(const QString& keyword, const QString& text);   // FEATURE_TYPE_INVALID_CHARS
    void setFeatureTypeMaxLength(const QString& keyword, int length);               // FEATURE_TYPE_LENGTH
    void setAttrNameInvalidChars(const QString& keyword, const QString& text);      // ATTR_NAMES_INVALID_CHARS
    void setFeatTypeValidationScript(const QString& keyword, const QString& text);  // FEATURE_TYPE_VALIDATION_SCRIPT
    void setMultiGeomTypesAllowed(const QString& keyword, bool on);                 // MULTI_GEOM_ALLOWED
    void setSupportsFeatureTypeFanout(const QString& keyword, bool on);             // FEATURE_TYPE_FANOUT
    // A rule's text (empty when the dataset has none), and a list rule's words.
    QString formatRule(const QString& keyword, const QString& rule) const;
    QStringList formatRuleList(const QString& keyword, const QString& rule) const;
    // Whether the format needs definitions of its feature types (a NO_..._DEFS rule says no).
    bool formatNeedsDefs(const QString& keyword) const;

    // Lookup tables (LOOKUP_TABLE lines): named tables of key and value pairs in the order added.
    // Saved with the workspace; not recorded. Creating a table that exists keeps it; an entry for a
    // table not created yet creates it.
    void createLookupTable(const QString& name);
    void addLookupTableEntry(const QString& name, const QString& key, const QString& value);
    QStringList lookupTableNames() const;
    QList<QPair<QString, QString>> lookupTable(const QString& name) const;

protected:
    void topLevelAttached(TLObject* object) override;
    void topLevelDetached(TLObject* object) override;
    void topLevelsCleared() override;

private:
    friend class DatasetMgr;
    DatasetMgr* addDataset(bool reader, const QString& format, const QString& dataset, const QString& keyword);
    void attachDataset(std::shared_ptr<DatasetMgr> mgr, int index);
    std::shared_ptr<DatasetMgr> detachDataset(const QString& keyword);

    std::vector<std::shared_ptr<DatasetMgr>> datasets_;
    QSet<QString> autoDynamicLists_;
    // The same datasets by keyword (a keyword never changes while its dataset is in the document).
    QHash<QString, DatasetMgr*> datasetsByKeyword_;
    QString primaryReader_;
    std::unique_ptr<RecordNodeMgr> recordNodes_;
    bool destinationRedirectIsFile_ = false;
    bool featureTypePromptPending_ = true;
    ServerParameterMgr serverParameters_;
    QList<QPair<QString, QList<QPair<QString, QString>>>> lookupTables_;
};
