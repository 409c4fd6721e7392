// The group of the connections that are not enabled; its menu enables them all at once.
#pragma once

#include "tlworkspacedocumentlinkitem.h"
#include "tlworkspacedocumentobjectlistitem.h"

class TLWorkspaceDocumentDisabledLinksItem : public TLWorkspaceDocumentObjectListItem<TLFeatLink, TLWorkspaceDocumentLinkItem>
{
public:
    TLWorkspaceDocumentDisabledLinksItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent);

    // "Enable All Connections" (no shortcut of its own); none for a read-only document.
    std::unique_ptr<QMenu> contextMenu() override;
};
