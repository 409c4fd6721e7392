/*
 * Builds the whole comparison of two main documents in one constructor and then answers totals and
 * node lists from the stored results. The constructor fills each optional member, so the accessors
 * and sums dereference them without a test. Its order matters: the run-order work starts first,
 * the parameter maps come before the user parameters that are matched through them, and
 * transformers and links receive a callback that waits for the run orders.
 */
#include "maindocument.h"

#include "propagatedattributeidentifier.h"
#include "runtimeordercache.h"

#include "params/modelform.h"
#include "uicore/validobjectname.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

#include <functional>

namespace ui::wksp::diff {

namespace {

// Splits the datasets of a document into readers and writers, each in the order of the document's
// keywords. A keyword without a dataset manager is skipped.
void mdDatasets(const TLMainDoc& doc, QList<DatasetMgr*>& readers, QList<DatasetMgr*>& writers)
{
    for (const QString& keyword : doc.keywords()) {
        DatasetMgr* d = doc.datasetMgr(keyword);
        if (!d)
            continue;
        (d->isReader() ? readers : writers).append(d);
    }
}

} // namespace

MainDocument::MainDocument(TLMainDoc& before, const TLMainDoc& after) : before_(&before), after_(&after)
{
    // The run orders are made in the background while the members that need none are compared;
    // transformers and links wait for them.
    RunTimeOrderCache caches(before, after, RunTimeOrderCache::InBackground);
    // Named so that it lives until the constructor ends; an unnamed temporary would be gone before
    // the first comparison.
    const PropagatedAttributeIdentifier::Memo propagation;
    mdDatasets(before, beforeReaders_, beforeWriters_);
    mdDatasets(after, afterReaders_, afterWriters_);
    readerDatasets_.emplace(beforeReaders_, afterReaders_, true);
    writerDatasets_.emplace(beforeWriters_, afterWriters_, false);
    getRecords(before, beforeReaderRecords_, beforeWriterRecords_);
    getRecords(after, afterReaderRecords_, afterWriterRecords_);
    readerRecords_.emplace(beforeReaderRecords_, afterReaderRecords_);
    writerRecords_.emplace(beforeWriterRecords_, afterWriterRecords_);
    metaParameters_.emplace(Parameters<ModifiedParameterProperties>::compare(before.diffForm(), after.diffForm(), true,
                                                                             false, QString(), QString(), {}, {}));
    // Must run before the next step, which takes both maps. The server parameters further down get
    // empty maps instead, as the maps are made from user parameters alone.
    initializeDatasetParameterMaps();
    userGlobalParameters_.emplace(*before.globalParameterManager(), *after.globalParameterManager(), kUserParameter,
                                  beforeParameterMap_, afterParameterMap_);
    serverGlobalParameters_.emplace(*before.globalParameterManager(), *after.globalParameterManager(), kServerParameter,
                                    QHash<QString, QString>(), QHash<QString, QString>());
    loopNodes_.emplace(before.loopNodes(), after.loopNodes());
    // Captures the local cache by reference, so the callback must not be kept beyond this
    // constructor.
    const std::function<void()> ordersReady = [&caches] { caches.wait(); };
    transformers_.emplace(before.nonJunctionTransformerNodes(), after.nonJunctionTransformerNodes(), ordersReady);
    junctions_.emplace(before.junctionNodes(), after.junctionNodes());
    links_.emplace(before.featureLinks(), after.featureLinks(), ordersReady);
    // Waits here as well, so that the end of the background work does not depend on whether a
    // comparison above called ordersReady.
    caches.wait();
}

QString MainDocument::docTitle() const
{
    return before_->title();
}

// Goes through the user parameters in the manager's order and gives each a matching name. With the
// value lying at data/in.csv relative to the workspace, a name starting with "SourceDataset_"
// becomes the candidate "SourceDataset_data/in.csv", whatever followed the prefix before. Two
// differently named parameters for the same dataset can thus meet under one name.
QHash<QString, QString> MainDocument::datasetParameterMap(const TLMainDoc& document)
{
    static const QString writerParamPrefix = QStringLiteral("DestDataset_");
    static const QString readerParamPrefix = QStringLiteral("SourceDataset_");
    QHash<QString, QString> map;
    const GlobalParameterMgr* mgr = document.globalParameterManager();
    QSet<QString> used;
    for (const QString& name : mgr->getParameters(kUserParameter)) {
        const QString value = mgr->getParameterValue(name, TLParameterOwner::kUnpackDecoded);
        QString candidate = name;
        if (name.startsWith(writerParamPrefix))
            candidate = writerParamPrefix + DatasetMgr::relativePathFromAbsolutePath(value, &document);
        else if (name.startsWith(readerParamPrefix))
            candidate = readerParamPrefix + DatasetMgr::relativePathFromAbsolutePath(value, &document);
        // The names given out so far are passed along in `used`, which also holds the names that
        // stayed unchanged. The outcome can therefore depend on the order of the parameters.
        const QString valid = ui::core::validObjectName(candidate, QString(), QString(), {}, used, 10000, false, u'_');
        used.insert(valid);
        // A name missing from the map stands for itself.
        if (valid != name)
            map.insert(name, valid);
    }
    return map;
}

// Needs before_ and after_ set. A later call replaces both maps but leaves the user parameter
// comparison as it was built.
void MainDocument::initializeDatasetParameterMaps()
{
    beforeParameterMap_ = datasetParameterMap(*before_);
    afterParameterMap_ = datasetParameterMap(*after_);
}

// Adds up all eleven comparison sets. A new set has to be added here too, or hasChanges() will
// overlook its changes.
int MainDocument::count(TypeMask mask) const
{
    return transformers_->count(mask) + junctions_->count(mask) + readerDatasets_->count(mask)
        + writerDatasets_->count(mask) + readerRecords_->count(mask) + writerRecords_->count(mask) + links_->count(mask)
        + metaParameters_->count(mask) + userGlobalParameters_->count(mask) + serverGlobalParameters_->count(mask)
        + loopNodes_->count(mask);
}

// Takes the five sets that hold network nodes; datasets, links and parameters contribute none. The
// deleted and modified lists below follow the same order.
QList<TLNetworkNode*> MainDocument::addedNodes() const
{
    return transformers_->addedNodes() + junctions_->addedNodes() + readerRecords_->addedNodes()
        + writerRecords_->addedNodes() + loopNodes_->addedNodes();
}

QList<TLNetworkNode*> MainDocument::deletedNodes() const
{
    return transformers_->deletedNodes() + junctions_->deletedNodes() + readerRecords_->deletedNodes()
        + writerRecords_->deletedNodes() + loopNodes_->deletedNodes();
}

QList<TLNetworkNode*> MainDocument::modifiedNodes(bool before) const
{
    return transformers_->modifiedNodes(before) + junctions_->modifiedNodes(before)
        + readerRecords_->modifiedNodes(before) + writerRecords_->modifiedNodes(before)
        + loopNodes_->modifiedNodes(before);
}

QList<TLFeatLink*> MainDocument::deletedLinks() const
{
    return links_->deletedLinks();
}

Type datasetChangeType(const QString& key, const std::reference_wrapper<const MainDocument>& doc)
{
    const Type reader = doc.get().readerDatasets().changeType(key);
    // A key changed in both sets gets the reader's answer, and the writer set is not asked.
    if (reader != Type::Identical)
        return reader;
    return doc.get().writerDatasets().changeType(key);
}

} // namespace ui::wksp::diff
