// The transformer groups of the navigator: all transformers shown, and the problem lists
// (unavailable, incomplete, disabled, upgradeable). One class template for the five kinds.
#pragma once

#include "tlworkspacedocumentitem.h"

#include <QHash>
#include <QIcon>
#include <QList>

class TLDoc;
class TLTransformerNode;

enum TLWorkspaceDocumentTransformerType {
    AllTransformers = 0,
    IncompleteTransformers = 1,
    DisabledTransformers = 2,
    UpgradeableTransformers = 3,
    UnavailableTransformers = 4
};

// Says that the nodes handed to a folder are in natural order of their names already.
struct TLNodesInNaturalOrder
{
};

template <TLWorkspaceDocumentTransformerType kind>
class TLWorkspaceDocumentTransformersItem : public TLWorkspaceDocumentItem
{
public:
    struct ChildInfo
    {
        QHash<QString, QList<TLTransformerNode*>> upgradeGroups;
        QList<TLTransformerNode*> nodes;
        int upgradeGroupCount() const { return int(upgradeGroups.size()); }
        int upgradeNodeCount() const;
    };

    TLWorkspaceDocumentTransformersItem(const QList<TLTransformerNode*>& nodes, TLWorkspaceDocumentItem* parent);
    // The nodes as given: the root item sorts every transformer once for all its folders.
    TLWorkspaceDocumentTransformersItem(TLNodesInNaturalOrder, const QList<TLTransformerNode*>& nodes,
                                        TLWorkspaceDocumentItem* parent);

    // The upgrade label of each node (definition, version and what it upgrades to) with its nodes.
    static QHash<QString, QList<TLTransformerNode*>> upgradeGroups(const QList<TLTransformerNode*>& nodes);
    static QString upgradeLabel(const TLTransformerNode* node);

    const QList<unsigned long long>& ids() const { return ids_; }
    const ChildInfo& childInfo() const { return info_; }

    int childCount() const override;
    void buildChildItems() override;
    QString displaySuffix() const override;
    QString displayText() const override { return title_; }
    QIcon decoration() const override { return icon_; }
    std::unique_ptr<QMenu> contextMenu() override;

private:
    void setNodes(const QList<TLTransformerNode*>& nodes, bool sorted);

    TLDoc* doc_ = nullptr;
    QList<unsigned long long> ids_;
    QString title_;
    QIcon icon_;
    ChildInfo info_;
};

extern template class TLWorkspaceDocumentTransformersItem<AllTransformers>;
extern template class TLWorkspaceDocumentTransformersItem<IncompleteTransformers>;
extern template class TLWorkspaceDocumentTransformersItem<DisabledTransformers>;
extern template class TLWorkspaceDocumentTransformersItem<UpgradeableTransformers>;
extern template class TLWorkspaceDocumentTransformersItem<UnavailableTransformers>;
