/*
 * Turns the search hits of one context into navigator rows. The constructor asks the document for
 * the hits and keeps in ids_ the distinct ones that resolves accepts, which fixes the row count
 * early. When rows are wanted, addResults looks the kept ids up again, sorts the objects into one
 * list per kind and appends the kinds in a fixed order. Both passes must read an id the same way,
 * and the document must not change between them, or the announced count and the rows drift apart.
 */
#include "tlworkspacedocumentresultsearchitem.h"

#include "tlworkspacedocumentannotationitem.h"
#include "tlworkspacedocumentbookmarkitem.h"
#include "tlworkspacedocumentdatasetitem.h"
#include "tlworkspacedocumentglobalparameteritem.h"
#include "tlworkspacedocumentionodeitem.h"
#include "tlworkspacedocumentloopitem.h"
#include "tlworkspacedocumentparameteritem.h"
#include "tlworkspacedocumentrecorditem.h"
#include "tlworkspacedocumenttransformeritem.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/naturalsort.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/indexresultset.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tldocsearch.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QSet>

#include <algorithm>

// refs is held by reference and handed on to the global parameter rows, so the caller's object has
// to outlive this item; a temporary would leave refs_ dangling.
TLWorkspaceDocumentResultSearchItem::TLWorkspaceDocumentResultSearchItem(
    TLDoc& doc, const QString& context, const TLWorkspaceDocumentShowResourceRefsInfo& refs,
    TLWorkspaceDocumentItem* parent)
    : TLWorkspaceDocumentItem(parent),
      doc_(doc),
      refs_(refs),
      context_(context),
      icon_(contextIcon(context))
{
    zyv::pellox_rest_api::IndexResultSet results;
    doc.searchResultsForContext(results, context);
    QSet<unsigned long long> listed;
    listed.reserve(results.numObjects());
    // An object can be hit more than once, but gets one row at the place of its first hit. Hits 7,
    // 9, 7, 12 with 9 no longer resolving leave ids_ as 7, 12 and a count of 2.
    for (int i = 0; i < results.numObjects(); ++i) {
        const unsigned long long id = results.objectAtIndex(i).id();
        if (!listed.contains(id) && resolves(id)) {
            listed.insert(id);
            ids_.append(id);
        }
    }
}

// The context is the group's title text, so it is matched against the same title functions that
// the search groups use. A context that matches none of them keeps the resource folder icon.
QIcon TLWorkspaceDocumentResultSearchItem::contextIcon(const QString& context)
{
    using Icon = qzyvres::Icon;
    const char* path = Icon::kResourceFolder;
    if (context == TLSuperDoc::searchGroupParameterNamesTitle()
        || context == TLSuperDoc::searchGroupParameterValuesTitle())
        path = Icon::kParameter;
    else if (context == TLSuperDoc::searchGroupAttributeNamesTitle())
        path = Icon::kAttribute;
    else if (context == TLAnnotationNode::getContext())
        path = Icon::kGenericAnnotation;
    else if (context == TLBookmarkNode::getContext())
        path = Icon::kGenericBookmark;
    else if (context == TLLoopNode::getContext())
        path = Icon::kLoopNavigator;
    else if (context == TLTransformerNode::getContext() || context == TLSubDocIONode::getContext())
        path = Icon::kTransformer;
    else if (context == TLRecordNode::getContext())
        path = Icon::kFeatureTypeEnabled;
    return QZYVResourceManager::getResourceIcon(QString::fromLatin1(path));
}

// Decides whether an id will make a row. The object types accepted here have to be ones that
// addResults can cast to a list; a type added here alone would be counted but never shown.
bool TLWorkspaceDocumentResultSearchItem::resolves(unsigned long long id) const
{
    if (TLNode* node = doc_.nodeWithID(id)) {
        switch (unsigned(node->objectType())) {
        case TLObjProps::Transformer:
        case TLObjProps::RecordNode:
        case TLObjProps::SubDocumentIONode:
        case TLObjProps::Bookmark:
        case TLObjProps::Loop:
        case TLObjProps::Annotation:
        case TLObjProps::SummaryAnnotation:
            return true;
        default:
            return false;
        }
    }
    // Ids that are not nodes are told apart by range, and the first base that the id reaches
    // decides. The order of the tests therefore matters: with the workspace test first, any larger
    // id would also pass it and be read as a workspace parameter. addResults tests in the same
    // order.
    if (id >= unsigned(TLDocSearch::kGlobalParameterBase))
        return !doc_.globalParameterName(int(id)).isEmpty();
    if (id >= unsigned(TLDocSearch::kDatasetBase)) {
        // Datasets are looked up through the main document, so in any other kind of document a
        // dataset id makes no row.
        const auto* main = dynamic_cast<const TLMainDoc*>(&doc_);
        return main && main->datasetMgr(main->keywordFromId(int(id)));
    }
    if (id >= unsigned(TLDocSearch::kWorkspaceParameterBase))
        return !doc_.workspaceParameterName(int(id)).isEmpty();
    return false;
}

void TLWorkspaceDocumentResultSearchItem::buildChildItems()
{
    addResults(ids_);
}

void TLWorkspaceDocumentResultSearchItem::addResults(const QList<unsigned long long>& ids)
{
    // One list per kind, so each kind can be sorted by itself and the rows come out grouped
    // whatever the order of the hits. The pointers belong to the document and are only borrowed.
    QList<DatasetMgr*> datasets;
    QList<TLRecordNode*> records;
    QList<TLSubDocIONode*> ioNodes;
    QList<TLTransformerNode*> transformers;
    QList<TLBookmarkNode*> bookmarks;
    QList<TLLoopNode*> loops;
    QList<TLCommentNode*> annotations;
    QStringList globals;
    QStringList workspace;
    auto* main = dynamic_cast<TLMainDoc*>(&doc_);
    for (unsigned long long id : ids) {
        if (TLNode* node = doc_.nodeWithID(id)) {
            if (auto* t = dynamic_cast<TLTransformerNode*>(node))
                transformers.append(t);
            else if (auto* r = dynamic_cast<TLRecordNode*>(node))
                records.append(r);
            else if (auto* io = dynamic_cast<TLSubDocIONode*>(node))
                ioNodes.append(io);
            else if (auto* b = dynamic_cast<TLBookmarkNode*>(node))
                bookmarks.append(b);
            else if (auto* l = dynamic_cast<TLLoopNode*>(node))
                loops.append(l);
            else if (auto* c = dynamic_cast<TLCommentNode*>(node))
                annotations.append(c);
        } else if (id >= unsigned(TLDocSearch::kGlobalParameterBase)) {
            globals.append(doc_.globalParameterName(int(id)));
        } else if (id >= unsigned(TLDocSearch::kDatasetBase)) {
            if (main)
                if (DatasetMgr* d = main->datasetMgr(main->keywordFromId(int(id))))
                    datasets.append(d);
        } else if (id >= unsigned(TLDocSearch::kWorkspaceParameterBase)) {
            workspace.append(doc_.workspaceParameterName(int(id)));
        }
    }
    auto byName = [](const auto* a, const auto* b) { return ui::core::naturalCompare(a->name(), b->name()) < 0; };
    if (main) {
        // Readers come before writers, and the description decides only within each half. Reader
        // "Roads 10", writer "Areas" and reader "Roads 2" are listed as "Roads 2", "Roads 10",
        // "Areas".
        std::sort(datasets.begin(), datasets.end(), [main](const DatasetMgr* a, const DatasetMgr* b) {
            if (a->isReader() != b->isReader())
                return a->isReader();
            return ui::core::naturalStringCompare(main->keywordDescription(a->keyword(), true, -1),
                                                  main->keywordDescription(b->keyword(), true, -1));
        });
        for (DatasetMgr* d : std::as_const(datasets))
            appendChild(std::make_unique<TLWorkspaceDocumentDatasetItem>(d, false, this));
    }
    std::sort(records.begin(), records.end(), byName);
    for (TLRecordNode* r : std::as_const(records))
        appendChild(std::make_unique<TLWorkspaceDocumentRecordItem>(r, this));
    std::sort(ioNodes.begin(), ioNodes.end(), byName);
    for (TLSubDocIONode* n : std::as_const(ioNodes))
        appendChild(std::make_unique<TLWorkspaceDocumentIONodeItem>(n, this));
    std::sort(transformers.begin(), transformers.end(), byName);
    for (TLTransformerNode* t : std::as_const(transformers))
        appendChild(std::make_unique<TLWorkspaceDocumentTransformerItem>(t, this));
    std::sort(bookmarks.begin(), bookmarks.end(), byName);
    for (TLBookmarkNode* b : std::as_const(bookmarks))
        appendChild(std::make_unique<TLWorkspaceDocumentBookmarkItem>(doc_, b, this));
    std::sort(loops.begin(), loops.end(), byName);
    for (TLLoopNode* l : std::as_const(loops))
        appendChild(std::make_unique<TLWorkspaceDocumentLoopItem>(doc_, l, this));
    std::sort(annotations.begin(), annotations.end(), byName);
    for (TLCommentNode* c : std::as_const(annotations))
        appendChild(std::make_unique<TLWorkspaceDocumentAnnotationItem>(c, this));
    // Without a manager the kind cannot be asked for, so the row is made as a user parameter. Both
    // parameter lists skip sorting and keep the order of the hits.
    GlobalParameterMgr* mgr = doc_.globalParameterManager();
    for (const QString& name : std::as_const(globals))
        appendChild(std::make_unique<TLWorkspaceDocumentGlobalParameterItem>(
            doc_, mgr ? mgr->getParameterKind(name) : kUserParameter, name, refs_, this));
    for (const QString& name : std::as_const(workspace))
        appendChild(std::make_unique<TLWorkspaceDocumentParameterItem>(
            &doc_, name, QString::fromLatin1(qzyvres::Icon::kWorkspaceDefaults), this));
}
