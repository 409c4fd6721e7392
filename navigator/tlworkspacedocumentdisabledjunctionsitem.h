// The group of the junctions that are not enabled; its menu enables them all at once.
#pragma once

#include "tlworkspacedocumentjunctionitem.h"
#include "tlworkspacedocumentobjectlistitem.h"

class TLWorkspaceDocumentDisabledJunctionsItem : public TLWorkspaceDocumentObjectListItem<TLTransformerNode, TLWorkspaceDocumentJunctionItem>
{
public:
    TLWorkspaceDocumentDisabledJunctionsItem(const QList<TLTransformerNode*>& objects, TLWorkspaceDocumentItem* parent);

    // "Enable All Junctions" (no shortcut of its own); none for a read-only document.
    std::unique_ptr<QMenu> contextMenu() override;
};
