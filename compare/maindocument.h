// The comparison of the main documents of two workspaces: every component kind of a main
// document compared into a comparison set, with the totals and node lists the comparison views
// read. Complete when constructed; references the two documents, which must outlive it.
#pragma once

#include "datasets.h"
#include "links.h"
#include "loopnodes.h"
#include "parameters.h"
#include "records.h"
#include "transformers.h"

#include <QtCore/QHash>

#include <functional>
#include <optional>

class DatasetMgr;
class TLFeatLink;
class TLMainDoc;
class TLRecordNode;

namespace ui::wksp::diff {

class MainDocument
{
public:
    MainDocument(TLMainDoc& before, const TLMainDoc& after);
    static MainDocument compare(TLMainDoc& before, const TLMainDoc& after) { return MainDocument(before, after); }

    const TransformersT<ModifiedTransformerProperties>& transformers() const { return *transformers_; }
    const TransformersT<ModifiedJunctionProperties>& junctions() const { return *junctions_; }
    const Datasets& readerDatasets() const { return *readerDatasets_; }
    const Datasets& writerDatasets() const { return *writerDatasets_; }
    const Records& readerRecords() const { return *readerRecords_; }
    const Records& writerRecords() const { return *writerRecords_; }
    const Links& links() const { return *links_; }
    const Parameters<ModifiedParameterProperties>& metaParameters() const { return *metaParameters_; }
    const Parameters<ModifiedUserParameterProperties>& userGlobalParameters() const { return *userGlobalParameters_; }
    const Parameters<ModifiedParameterProperties>& serverGlobalParameters() const { return *serverGlobalParameters_; }
    const LoopNodes& loopNodes() const { return *loopNodes_; }

    const TLMainDoc& beforeDocument() const { return *before_; }
    const TLMainDoc& afterDocument() const { return *after_; }
    // The title of the before main document.
    QString docTitle() const;

    int count(TypeMask mask) const;
    bool hasChanges() const { return count(kAllChanges) > 0; }
    // Transformers, junctions, reader and writer feature types, then loops, each in list order.
    QList<TLNetworkNode*> addedNodes() const;
    QList<TLNetworkNode*> deletedNodes() const;
    QList<TLNetworkNode*> modifiedNodes(bool before) const;
    QList<TLFeatLink*> deletedLinks() const;

    // User-parameter name to the name it is matched under, per side.
    const QHash<QString, QString>& beforeDatasetParameterMap() const { return beforeParameterMap_; }
    const QHash<QString, QString>& afterDatasetParameterMap() const { return afterParameterMap_; }
    void initializeDatasetParameterMaps();
    // The map of one document: user parameters named after a dataset ("SourceDataset_",
    // "DestDataset_") match by their value relative to the workspace's folder.
    static QHash<QString, QString> datasetParameterMap(const TLMainDoc& document);

private:
    std::optional<TransformersT<ModifiedTransformerProperties>> transformers_;
    std::optional<TransformersT<ModifiedJunctionProperties>> junctions_;
    std::optional<Datasets> readerDatasets_;
    QList<DatasetMgr*> beforeReaders_, afterReaders_;
    std::optional<Datasets> writerDatasets_;
    QList<DatasetMgr*> beforeWriters_, afterWriters_;
    QHash<QString, QString> beforeParameterMap_, afterParameterMap_;
    std::optional<Records> readerRecords_;
    QList<TLRecordNode*> beforeReaderRecords_, afterReaderRecords_;
    std::optional<Records> writerRecords_;
    QList<TLRecordNode*> beforeWriterRecords_, afterWriterRecords_;
    std::optional<Links> links_;
    std::optional<Parameters<ModifiedParameterProperties>> metaParameters_;
    std::optional<Parameters<ModifiedUserParameterProperties>> userGlobalParameters_;
    std::optional<Parameters<ModifiedParameterProperties>> serverGlobalParameters_;
    std::optional<LoopNodes> loopNodes_;
    TLMainDoc* before_;
    const TLMainDoc* after_;
};

// The change of the dataset with a comparison key: the reader set first, then the writer set;
// Identical when neither changed it (also for a key no dataset has).
Type datasetChangeType(const QString& key, const std::reference_wrapper<const MainDocument>& doc);

} // namespace ui::wksp::diff
