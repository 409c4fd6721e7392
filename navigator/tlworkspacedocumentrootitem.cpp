/*
 * Builds the top level of the navigator for one document: dataset rows followed by groups for
 * nodes, links, parameters, connections, packages and search. rebuildChildInfo first gathers what
 * the document holds into info_; childCount and buildChildItems then both read that snapshot
 * instead of the document. While building, pointers to some of the groups are kept so that
 * selectObject and the search calls can reach them directly. Signals from the bookmark, search and
 * reference proxies are passed on through rootProxy_, which gives listeners one object to connect
 * to. A new group needs matching changes in the gathering, the count and the build.
 */
#include "tlworkspacedocumentrootitem.h"
#include "tlworkspacedocumentdatabaseconnectionsitem.h"
#include "tlworkspacedocumentwebconnectionsitem.h"

#include "tlworkspacedocumentbookmarksitem.h"
#include "tlworkspacedocumentbreakpointsitem.h"
#include "tlworkspacedocumentdatasetitem.h"
#include "tlworkspacedocumentdisabledjunctionsitem.h"
#include "tlworkspacedocumentdisabledlinksitem.h"
#include "tlworkspacedocumentglobalparametersitem.h"
#include "tlworkspacedocumentionodeitems.h"
#include "tlworkspacedocumentloopsitem.h"
#include "tlworkspacedocumentmetaparametersitem.h"
#include "tlworkspacedocumentrecordsitem.h"
#include "tlworkspacedocumentresourcesitem.h"
#include "tlworkspacedocumentsearchitem.h"
#include "tlworkspacedocumenttransformerorder.h"
#include "tlworkspacedocumenttransformersitem.h"
#include "tlworkspacedocumentupgradeablepackagesitem.h"

#include "catalogue/transformercfg.h"
#include "server/qzyvservermanager.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

#include "params/modelform.h"
#include "params/qzyvpackagemanager.h"
#include "wsmodel/tlsuperdoc.h"

#include <algorithm>

// The temporary may die after the delegated call, because refs_ is the item's own copy and not a
// reference to it.
TLWorkspaceDocumentRootItem::TLWorkspaceDocumentRootItem(TLDoc& doc)
    : TLWorkspaceDocumentRootItem(doc, TLWorkspaceDocumentShowResourceRefsInfo())
{
}

TLWorkspaceDocumentRootItem::TLWorkspaceDocumentRootItem(TLDoc& doc, const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                                         TLWorkspaceDocumentTransformerOrder* order)
    : TLWorkspaceDocumentItem(nullptr),
      doc_(doc),
      refs_(refs)
{
    // childCount dereferences info_ without a test, so the snapshot has to exist before the item
    // can be asked anything.
    rebuildChildInfo(order);
    QObject::connect(&refsProxy_, &TLWorkspaceDocumentShowResourceRefsProxy::updateShowParamRef, &rootProxy_,
                     &TLWorkspaceDocumentRootProxy::showParameterReferences);
    QObject::connect(&refsProxy_, &TLWorkspaceDocumentShowResourceRefsProxy::updateShowConnRef, &rootProxy_,
                     &TLWorkspaceDocumentRootProxy::showConnectionReferences);
}

TLWorkspaceDocumentRootItem::~TLWorkspaceDocumentRootItem() = default;

// Records the choice in refs_ only; no row is added or removed here. The groups built below are
// given this same object. Showing twice or hiding an unknown name changes nothing, since the names
// form a set.
void TLWorkspaceDocumentRootItem::updateParamRefs(bool show, const QString& name, GlobalParameterKind kind)
{
    QSet<QString>& names = refs_.shownParamRefs[kind];
    if (show)
        names.insert(name);
    else
        names.remove(name);
}

void TLWorkspaceDocumentRootItem::updateConnRefs(bool show, const QString& name)
{
    if (show)
        refs_.shownConnRefs.insert(name);
    else
        refs_.shownConnRefs.remove(name);
}

bool TLWorkspaceDocumentRootItem::transformerIncomplete(const TLTransformerNode* node)
{
    return node && node->validityState() == TLTransformerNode::Incomplete;
}

// Gathers into a new ChildInfo and leaves rows that are already built untouched, so they match
// childCount again only once they are rebuilt too. The lists hold borrowed pointers to the
// document's objects and go stale when those are deleted.
void TLWorkspaceDocumentRootItem::rebuildChildInfo(TLWorkspaceDocumentTransformerOrder* order)
{
    auto info = std::make_unique<ChildInfo>();
    if (auto* main = dynamic_cast<TLMainDoc*>(&doc_)) {
        // Schema readers are listed under the workspace's resources, not with the readers.
        const QStringList schemaReaders = main->schemaReaders();
        // A keyword without a dataset manager is skipped, which keeps null out of the lists;
        // buildChildItems makes a row for each entry without checking.
        for (const QString& keyword : main->readers())
            if (DatasetMgr* d = main->datasetMgr(keyword); d && !schemaReaders.contains(keyword))
                info->readerDatasets.append(d);
        for (const QString& keyword : main->writers())
            if (DatasetMgr* d = main->datasetMgr(keyword))
                info->writerDatasets.append(d);
        info->resourcesCount = 1;
    }
    if (auto* sub = dynamic_cast<TLSubDoc*>(&doc_)) {
        for (TLSubDocIONode* n : sub->subDocNodes())
            (n->isSourceNode() ? info->inputNodes : info->outputNodes).append(n);
    }

    QList<TLTransformerNode*> nodes = doc_.transformerNodes();
    // Runs backwards so that removeAt does not shift entries still to be visited. From A, J1, J2,
    // B it removes J2 and then J1, leaving A, B; if both are disabled, disabledJunctions receives
    // J2 before J1. Junctions are taken out before the sort and so never appear among the
    // transformers.
    for (qsizetype i = nodes.size() - 1; i >= 0; --i) {
        TLTransformerNode* n = nodes[i];
        if (n->isJunction()) {
            nodes.removeAt(i);
            if (!n->isEnabled())
                info->disabledJunctions.append(n);
        }
    }
    // Sorted once here: the problem lists below take their nodes in this order, so no folder sorts again.
    TLWorkspaceDocumentTransformerOrder fresh;
    // A caller's order object is used when given; otherwise a local one serves this call alone.
    info->allTransformers = (order ? order : &fresh)->sorted(nodes);
    for (TLTransformerNode* n : std::as_const(info->allTransformers)) {
        // Disabled wins over incomplete, so those two lists never share a node. The tests after
        // them are independent: a disabled, incomplete and deprecated transformer is listed under
        // all, disabled and upgradeable, but not under incomplete.
        if (!n->isEnabled())
            info->disabledTransformers.append(n);
        else if (transformerIncomplete(n))
            info->incompleteTransformers.append(n);
        // The configuration may be null; the node's own deprecated flag is then enough to list it.
        const TransformerCfg* cfg = n->transformerCfg();
        if (n->deprecated() || (cfg && cfg->needsUpgrade()))
            info->upgradeableTransformers.append(n);
        if (!n->isAvailable())
            info->unavailableTransformers.append(n);
    }
    // The two tests are separate, so a disabled link with a breakpoint appears in both groups.
    for (TLFeatLink* l : doc_.featureLinks()) {
        if (!l->isEnabled())
            info->disabledLinks.append(l);
        if (l->hasBreakpoint())
            info->breakpointLinks.append(l);
    }
    // From here on the counts say whether a group exists, 0 or 1, and not how many entries it has:
    // five loops still give 1.
    info->loopsCount = doc_.loopNodes().isEmpty() ? 0 : 1;
    if (GlobalParameterMgr* mgr = doc_.globalParameterManager()) {
        info->serverParametersCount = mgr->getParameters(kServerParameter).isEmpty() ? 0 : 1;
        // This group also appears while it is empty if the server manager allows deployment
        // parameters to be created; the server group needs at least one parameter.
        info->deploymentParametersCount =
            QZYVServerManager::instance()->canCreateDeploymentParams() || !mgr->getParameters(kDeploymentParameter).isEmpty()
            ? 1
            : 0;
    }
    connectionUses_ = std::make_unique<TLWorkspaceDocumentNamedConnectionUses>(doc_);
    info->webConnectionsCount = connectionUses_->hasUses(kWebConnectionType) ? 1 : 0;
    info->databaseConnectionsCount = connectionUses_->hasUses(kDatabaseConnectionType) ? 1 : 0;
    // Packages are looked up through the parent document, so without one the list stays empty and
    // the group is left out.
    if (const TLSuperDoc* super = doc_.parent()) {
        const QZYVPackageManager* packages = QZYVPackageManager::instance();
        for (const zyv::internal::_v0::pkg::PackageInfo& package : super->referencedPackages())
            if (packages->updateAvailable(package.packageName()))
                info->upgradeablePackages.append(package);
    }
    // Replaced in one step at the end, so the previous snapshot stays whole while the new one is
    // being gathered.
    info_ = std::move(info);
}

int TLWorkspaceDocumentRootItem::childCount() const
{
    const ChildInfo& i = *info_;
    // Datasets are rows of their own, while each non-empty list below becomes a single group. Two
    // readers, one writer and three disabled transformers add 3 + 1 = 4, not 6.
    int count = int(i.readerDatasets.size() + i.writerDatasets.size());
    for (bool present : {!i.inputNodes.isEmpty(), !i.outputNodes.isEmpty(), !i.incompleteTransformers.isEmpty(),
                         !i.disabledTransformers.isEmpty(), !i.upgradeableTransformers.isEmpty(),
                         !i.unavailableTransformers.isEmpty(), !i.disabledLinks.isEmpty(),
                         !i.breakpointLinks.isEmpty(), !i.disabledJunctions.isEmpty(),
                         !i.upgradeablePackages.isEmpty()})
        count += present ? 1 : 0;
    // rebuildChildInfo does not set the transformers, bookmarks, user parameters, meta parameters
    // and search counts, so they keep their ChildInfo defaults. buildChildItems appends those five
    // groups without a condition, so each has to count as 1.
    count += i.transformersCount + i.bookmarksCount + i.loopsCount + i.userParametersCount
        + i.serverParametersCount + i.deploymentParametersCount + i.webConnectionsCount
        + i.databaseConnectionsCount + i.resourcesCount + i.metaParametersCount + i.searchCount;
    return count;
}

void TLWorkspaceDocumentRootItem::buildChildItems()
{
    // The groups are built from the information that answered childCount, so that the count and
    // the rows always agree (the document only changes between rebuilds of the whole tree).
    const ChildInfo& i = *info_;
    // These pointers refer to rows of an earlier build, and selectObject walks the list, so it is
    // emptied before new rows are added.
    datasetItems_.clear();
    for (const QList<DatasetMgr*>* list : {&i.readerDatasets, &i.writerDatasets})
        for (DatasetMgr* d : *list) {
            auto item = std::make_unique<TLWorkspaceDocumentDatasetItem>(d, this);
            // The raw pointer is taken before the move, since item is empty afterwards. The row
            // belongs to the tree and datasetItems_ only observes it; the other kept group
            // pointers work the same way.
            datasetItems_.append(item.get());
            appendChild(std::move(item));
        }
    if (!i.inputNodes.isEmpty()) {
        auto item = std::make_unique<TLWorkspaceDocumentInputIONodeItems>(doc_, i.inputNodes, this);
        inputsItem_ = item.get();
        appendChild(std::move(item));
    }
    if (!i.outputNodes.isEmpty()) {
        auto item = std::make_unique<TLWorkspaceDocumentOutputIONodeItems>(i.outputNodes, this);
        outputsItem_ = item.get();
        appendChild(std::move(item));
    }
    {
        // Made even when there are no transformers. The tag marks the list as already in natural
        // order, which holds because rebuildChildInfo sorted it and filled the problem lists from
        // it in sequence.
        auto item = std::make_unique<TLWorkspaceDocumentTransformersItem<AllTransformers>>(
            TLNodesInNaturalOrder{}, i.allTransformers, this);
        transformersItem_ = item.get();
        appendChild(std::move(item));
    }
    if (!i.unavailableTransformers.isEmpty())
        appendChild(std::make_unique<TLWorkspaceDocumentTransformersItem<UnavailableTransformers>>(
            TLNodesInNaturalOrder{}, i.unavailableTransformers, this));
    if (!i.incompleteTransformers.isEmpty())
        appendChild(std::make_unique<TLWorkspaceDocumentTransformersItem<IncompleteTransformers>>(
            TLNodesInNaturalOrder{}, i.incompleteTransformers, this));
    if (!i.disabledTransformers.isEmpty())
        appendChild(std::make_unique<TLWorkspaceDocumentTransformersItem<DisabledTransformers>>(
            TLNodesInNaturalOrder{}, i.disabledTransformers, this));
    if (!i.upgradeableTransformers.isEmpty())
        appendChild(std::make_unique<TLWorkspaceDocumentTransformersItem<UpgradeableTransformers>>(
            i.upgradeableTransformers, this));
    if (!i.disabledJunctions.isEmpty())
        appendChild(std::make_unique<TLWorkspaceDocumentDisabledJunctionsItem>(i.disabledJunctions, this));
    if (!i.disabledLinks.isEmpty())
        appendChild(std::make_unique<TLWorkspaceDocumentDisabledLinksItem>(i.disabledLinks, this));
    if (!i.breakpointLinks.isEmpty())
        appendChild(std::make_unique<TLWorkspaceDocumentBreakpointsItem>(i.breakpointLinks, this));
    {
        auto item = std::make_unique<TLWorkspaceDocumentBookmarksItem>(doc_, this);
        bookmarksItem_ = item.get();
        // The lambda drops the signal's bool, as the forwarded signal has no argument. With
        // rootProxy_ as context, the connection ends together with that member.
        QObject::connect(item->sortProxy(), &TLWorkspaceDocumentBookmarkSortProxy::sortToggled, &rootProxy_,
                         [this](bool) { Q_EMIT rootProxy_.bookmarkSortToggled(); });
        appendChild(std::move(item));
    }
    if (i.loopsCount > 0) {
        auto item = std::make_unique<TLWorkspaceDocumentLoopsItem>(doc_, this);
        loopsItem_ = item.get();
        appendChild(std::move(item));
    }
    appendChild(std::make_unique<TLWorkspaceDocumentGlobalParametersItem>(doc_, kUserParameter, refs_, false, this));
    if (i.serverParametersCount > 0)
        appendChild(
            std::make_unique<TLWorkspaceDocumentGlobalParametersItem>(doc_, kServerParameter, refs_, true, this));
    if (i.deploymentParametersCount > 0)
        appendChild(
            std::make_unique<TLWorkspaceDocumentGlobalParametersItem>(doc_, kDeploymentParameter, refs_, true, this));
    if (i.webConnectionsCount > 0)
        appendChild(std::make_unique<TLWorkspaceDocumentWebConnectionsItem>(doc_, refs_, this));
    if (i.databaseConnectionsCount > 0)
        appendChild(std::make_unique<TLWorkspaceDocumentDatabaseConnectionsItem>(doc_, refs_, this));
    // The count is set only for a main document, so the cast succeeds whenever it is 1; it is
    // needed to get the type that the resources group takes.
    if (i.resourcesCount > 0)
        if (auto* main = dynamic_cast<TLMainDoc*>(&doc_))
            appendChild(std::make_unique<TLWorkspaceDocumentResourcesItem>(*main, this));
    if (!i.upgradeablePackages.isEmpty())
        appendChild(std::make_unique<TLWorkspaceDocumentUpgradeablePackagesItem>(doc_, i.upgradeablePackages, this));
    appendChild(std::make_unique<TLWorkspaceDocumentMetaParametersItem>(doc_, this));
    {
        auto item = std::make_unique<TLWorkspaceDocumentSearchItem>(doc_, refs_, this);
        searchItem_ = item.get();
        QObject::connect(item->searchProxy(), &TLWorkspaceDocumentSearchProxy::searched, &rootProxy_,
                         &TLWorkspaceDocumentRootProxy::searchRequested);
        appendChild(std::move(item));
    }
}

// Looks at the top-level rows only and skips null ones. The returned pointers are borrowed and
// last no longer than the rows.
QList<TLWorkspaceDocumentItem*> TLWorkspaceDocumentRootItem::defaultExpandedItems() const
{
    QList<TLWorkspaceDocumentItem*> items;
    const int count = childCount();
    for (int i = 0; i < count; ++i)
        if (TLWorkspaceDocumentItem* child = childItem(i); child && child->defaultExpanded())
            items.append(child);
    return items;
}

// With no search row the text is dropped and not kept for later, so the rows have to be built
// before this has an effect.
void TLWorkspaceDocumentRootItem::setEmbeddedSearch(const QString& text)
{
    if (searchItem_)
        searchItem_->search(text);
}

void TLWorkspaceDocumentRootItem::runSearchDialog()
{
    if (searchItem_)
        searchItem_->execSearch();
}

// Finds the row for an object without expanding anything. The object's type picks the group, and
// the id is then compared with the group's children. The result is null when the type has no group
// here, the group is missing or collapsed, or no child matches; only feature types have the
// dataset row to fall back on.
TLWorkspaceDocumentItem* TLWorkspaceDocumentRootItem::selectObject(const unsigned long long& id, TLObject& object,
                                                                   const QSet<TLWorkspaceDocumentItem*>& heldItems) const
{
    TLWorkspaceDocumentItem* group = nullptr;
    TLWorkspaceDocumentItem* fallback = nullptr;
    switch (unsigned(object.objectType())) {
    case TLObjProps::Bookmark:
        group = bookmarksItem_;
        break;
    case TLObjProps::Loop:
        group = loopsItem_;
        break;
    case TLObjProps::SubDocumentIONode: {
        auto* io = dynamic_cast<TLSubDocIONode*>(&object);
        group = io && io->isSourceNode() ? inputsItem_ : outputsItem_;
        break;
    }
    case TLObjProps::Transformer:
        group = transformersItem_;
        break;
    case TLObjProps::RecordNode: {
        auto* record = dynamic_cast<TLRecordNode*>(&object);
        if (!record || !dynamic_cast<TLMainDoc*>(&doc_))
            return nullptr;
        TLWorkspaceDocumentDatasetItem* dataset = nullptr;
        // Records are tied to their dataset by keyword. Readers were added before writers, so a
        // reader would win if both had the same one.
        for (TLWorkspaceDocumentDatasetItem* d : datasetItems_)
            if (d->keyword() == record->keyword()) {
                dataset = d;
                break;
            }
        if (!dataset)
            return nullptr;
        // If the dataset or its feature-type list is among the held items, the search ends with
        // null and not with the dataset as fallback.
        if (!heldItems.isEmpty()
            && (heldItems.contains(dataset) || heldItems.contains(dataset->recordsItem())))
            return nullptr;
        dataset->childItem(0); // the feature-type list exists once the dataset's children do
        // A collapsed dataset leaves group null, so the dataset row itself is returned. With the
        // dataset open but its list collapsed the result is the same; with both open, the record's
        // own row is returned if its id is found.
        group = dataset->expanded() ? dataset->recordsItem() : nullptr;
        fallback = dataset;
        break;
    }
    default:
        return nullptr;
    }
    // Children of a collapsed group are not searched, so a transformer in a closed group gives
    // null even though it has an entry there.
    if (group && group->expanded() && group->childCount() > 0) {
        const int count = group->childCount();
        for (int i = 0; i < count; ++i)
            if (TLWorkspaceDocumentItem* child = group->childItem(i); child && child->objectID() == id)
                return child;
    }
    return fallback;
}
