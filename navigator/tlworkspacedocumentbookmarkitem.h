// One bookmark in the navigator; in document order it can be dragged to a new place.
#pragma once

#include "tlworkspacedocumentcontaineritem.h"

class TLWorkspaceDocumentBookmarkItem : public TLWorkspaceDocumentContainerItem
{
public:
    TLWorkspaceDocumentBookmarkItem(TLDoc& doc, TLBookmarkNode* node, TLWorkspaceDocumentItem* parent);
    TLWorkspaceDocumentBookmarkItem(TLDoc& doc, bool movable, TLBookmarkNode* node, TLWorkspaceDocumentItem* parent);

    bool movable() const { return movable_; }

    Qt::ItemFlags flags() const override;
    std::unique_ptr<QMenu> contextMenu() override;
    bool onEnterPressed() override;

private:
    bool movable_ = false;
};
