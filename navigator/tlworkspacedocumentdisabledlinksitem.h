// The group of the connections that are not enabled.
#pragma once

#include "tlworkspacedocumentlinkitem.h"
#include "tlworkspacedocumentobjectlistitem.h"

class TLWorkspaceDocumentDisabledLinksItem : public TLWorkspaceDocumentObjectListItem<TLFeatLink, TLWorkspaceDocumentLinkItem>
{
public:
    TLWorkspaceDocumentDisabledLinksItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent);
};
