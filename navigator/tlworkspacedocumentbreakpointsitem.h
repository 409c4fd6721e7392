// The group of the connections that carry a breakpoint; its menu removes, enables or disables every
// breakpoint of the document.
#pragma once

#include "tlworkspacedocumentbreakpointitem.h"
#include "tlworkspacedocumentobjectlistitem.h"

class TLWorkspaceDocumentBreakpointsItem : public TLWorkspaceDocumentObjectListItem<TLFeatLink, TLWorkspaceDocumentBreakpointItem>
{
public:
    TLWorkspaceDocumentBreakpointsItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent);

    // Remove, Enable and Disable All Breakpoints; none for a read-only document.
    std::unique_ptr<QMenu> contextMenu() override;
};
