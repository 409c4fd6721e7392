// The Bookmarks folder: every bookmark of the document, by name or in the document's own order.
#pragma once

#include "tlworkspacedocumentbookmarksortproxy.h"
#include "tlworkspacedocumentitem.h"

#include "wsmodel/tlobjprops.h"

class TLBookmarkNode;
class TLDoc;

class TLWorkspaceDocumentBookmarksItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentBookmarksItem(TLDoc& doc, TLWorkspaceDocumentItem* parent);

    TLWorkspaceDocumentBookmarkSortProxy* sortProxy() { return &sortProxy_; }
    bool documentOrder() const { return documentOrder_; }

    int childCount() const override { return int(bookmarks_.size()); }
    void buildChildItems() override;
    Qt::ItemFlags flags() const override { return TLWorkspaceDocumentItem::flags() | Qt::ItemIsDropEnabled; }
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }
    std::unique_ptr<QMenu> contextMenu() override;

    // "Collapse All" and "Expand All" of the bookmarks or loops, added to a folder's menu.
    static void addExpandCollapseAll(QMenu& menu, TLObjProps::ObjectType type);

private:
    TLDoc& doc_;
    TLWorkspaceDocumentBookmarkSortProxy sortProxy_;
    bool documentOrder_ = false;
    QIcon icon_;
    QList<TLBookmarkNode*> bookmarks_;
};
