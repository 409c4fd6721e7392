// A bookmark or loop in the navigator: its direct members, grouped by kind and sorted by name
// (nested bookmarks first, nested loops last; members of nested containers only under those).
#pragma once

#include "tlworkspacedocumentitem.h"

#include <QSet>

class TLAnnotationNode;
class TLBookmarkNode;
class TLCommentNode;
class TLContainerNode;
class TLDoc;
class TLLoopNode;
class TLObject;
class TLRecordNode;
class TLSubDocIONode;
class TLTransformerNode;

struct TLWorkspaceDocumentContainerChildInfo
{
    QList<TLCommentNode*> annotations;
    QList<TLRecordNode*> featureTypes;
    QList<TLSubDocIONode*> ioNodes;
    QList<TLTransformerNode*> transformers;
    QList<TLBookmarkNode*> bookmarks;
    QList<TLLoopNode*> loops;
    int count() const
    {
        return int(annotations.size() + featureTypes.size() + ioNodes.size() + transformers.size()
                   + bookmarks.size() + loops.size());
    }
};

class TLWorkspaceDocumentContainerItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentContainerItem(TLDoc& doc, TLContainerNode* node, TLWorkspaceDocumentItem* parent);

    // The container's direct members that the navigator lists.
    static QSet<TLObject*> filterContainerObjects(TLContainerNode* container);
    void collectAndCategorizeObjects(TLContainerNode* container);
    const TLWorkspaceDocumentContainerChildInfo& childInfo() const { return info_; }

    int childCount() const override { return info_.count(); }
    void buildChildItems() override;
    QString displayText() const override { return text_; }
    QIcon decoration() const override { return icon_; }
    unsigned long long objectID() const override { return id_; }
    std::unique_ptr<QMenu> contextMenu() override;

protected:
    TLDoc* doc_;
    QString text_;
    QIcon icon_;
    unsigned long long id_;
    TLWorkspaceDocumentContainerChildInfo info_;
};
