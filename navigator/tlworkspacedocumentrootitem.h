// The invisible top of a navigator tree over one document: decides which groups the navigator
// shows and in which order, creates them, keeps the state that survives a rebuild (tab view,
// read-only flag, search option, references shown), and finds the item of a canvas object.
#pragma once

#include "tlworkspacedocumentitem.h"
#include "tlworkspacedocumentnamedconnectionuses.h"
#include "tlworkspacedocumentrootproxy.h"
#include "tlworkspacedocumentshowresourcerefsinfo.h"
#include "tlworkspacedocumentshowresourcerefsproxy.h"

#include "params/packageinfo.h"

#include <QSet>

#include <memory>

class DatasetMgr;
class TLDoc;
class TLFeatLink;
class TLObject;
class TLSubDocIONode;
class TLTransformerNode;
class TLWorkspaceDocumentBookmarksItem;
class TLWorkspaceDocumentDatasetItem;
class TLWorkspaceDocumentIONodeItems;
class TLWorkspaceDocumentLoopsItem;
class TLWorkspaceDocumentSearchItem;
class TLWorkspaceDocumentItem;
class TLWorkspaceDocumentTransformerOrder;

class TLWorkspaceDocumentRootItem : public TLWorkspaceDocumentItem
{
public:
    // What the groups will hold, gathered from the document.
    struct ChildInfo
    {
        QList<DatasetMgr*> readerDatasets;
        QList<DatasetMgr*> writerDatasets;
        QList<TLSubDocIONode*> inputNodes;
        QList<TLSubDocIONode*> outputNodes;
        int transformersCount = 1;
        QList<TLTransformerNode*> allTransformers;
        QList<TLTransformerNode*> disabledTransformers;
        QList<TLTransformerNode*> incompleteTransformers;
        QList<TLTransformerNode*> upgradeableTransformers;
        QList<TLTransformerNode*> unavailableTransformers;
        QList<TLFeatLink*> disabledLinks;
        QList<TLFeatLink*> breakpointLinks;
        QList<TLTransformerNode*> disabledJunctions;
        int bookmarksCount = 1;
        int loopsCount = 0;
        int userParametersCount = 1;
        int serverParametersCount = 0;
        int deploymentParametersCount = 0;
        int webConnectionsCount = 0;
        int databaseConnectionsCount = 0;
        int resourcesCount = 0;
        QList<zyv::internal::_v0::pkg::PackageInfo> upgradeablePackages;
        int metaParametersCount = 1;
        int searchCount = 1;
    };

    explicit TLWorkspaceDocumentRootItem(TLDoc& doc);
    // `order`, when given, is the transformers' order kept from the tree before (its owner keeps it
    // for the next tree); without one the transformers are sorted afresh.
    TLWorkspaceDocumentRootItem(TLDoc& doc, const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                TLWorkspaceDocumentTransformerOrder* order = nullptr);
    ~TLWorkspaceDocumentRootItem() override;

    TLDoc& document() const { return doc_; }
    TLWorkspaceDocumentRootProxy* rootProxy() { return &rootProxy_; }
    TLWorkspaceDocumentShowResourceRefsProxy* showResourceRefsProxy() { return &refsProxy_; }
    TLWorkspaceDocumentShowResourceRefsInfo showResourceRefsInfo() const { return refs_; }
    const TLWorkspaceDocumentShowResourceRefsInfo& refsInfo() const { return refs_; }
    void setAlwaysShowParamRefs(bool always) { refs_.alwaysShowParamRefs = always; }
    void updateParamRefs(bool show, const QString& name, GlobalParameterKind kind);
    void updateConnRefs(bool show, const QString& name);
    void setSuperView(TLSuperDocView* view) { superView_ = view; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    QList<TLWorkspaceDocumentItem*> defaultExpandedItems() const;
    void setEmbeddedSearch(const QString& text);
    void runSearchDialog();
    TLWorkspaceDocumentItem* selectObject(const unsigned long long& id, TLObject& object,
                                          const QSet<TLWorkspaceDocumentItem*>& heldItems) const;

    const QList<TLWorkspaceDocumentDatasetItem*>& datasetItems() const { return datasetItems_; }
    TLWorkspaceDocumentItem* transformersItem() const { return transformersItem_; }
    TLWorkspaceDocumentBookmarksItem* bookmarksItem() const { return bookmarksItem_; }
    TLWorkspaceDocumentSearchItem* searchItem() const { return searchItem_; }
    const ChildInfo& childInfo() const { return *info_; }
    // The document's named-connection uses, read when the child information was gathered.
    const TLWorkspaceDocumentNamedConnectionUses& namedConnectionUses() const { return *connectionUses_; }

    int childCount() const override;
    void buildChildItems() override;
    bool readOnly() const override { return readOnly_; }
    Qt::ItemFlags flags() const override { return Qt::ItemIsDropEnabled; }
    TLSuperDocView* superView() const override { return superView_; }
    int searchOption() const override { return searchOption_; }
    void setSearchOption(int option) override { searchOption_ = option; }

    // Whether a transformer's parameters are incomplete (a required parameter without a value).
    static bool transformerIncomplete(const TLTransformerNode* node);

private:
    void rebuildChildInfo(TLWorkspaceDocumentTransformerOrder* order);

    TLDoc& doc_;
    TLSuperDocView* superView_ = nullptr;
    TLWorkspaceDocumentRootProxy rootProxy_;
    TLWorkspaceDocumentShowResourceRefsInfo refs_;
    TLWorkspaceDocumentShowResourceRefsProxy refsProxy_;
    TLWorkspaceDocumentIONodeItems* inputsItem_ = nullptr;
    TLWorkspaceDocumentIONodeItems* outputsItem_ = nullptr;
    TLWorkspaceDocumentItem* transformersItem_ = nullptr;
    TLWorkspaceDocumentBookmarksItem* bookmarksItem_ = nullptr;
    TLWorkspaceDocumentLoopsItem* loopsItem_ = nullptr;
    QList<TLWorkspaceDocumentDatasetItem*> datasetItems_;
    TLWorkspaceDocumentSearchItem* searchItem_ = nullptr;
    int searchOption_ = 0;
    bool readOnly_ = false;
    std::unique_ptr<ChildInfo> info_;
    std::unique_ptr<TLWorkspaceDocumentNamedConnectionUses> connectionUses_;
};
