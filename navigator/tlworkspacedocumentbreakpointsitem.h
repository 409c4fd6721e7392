// The group of the connections that carry a breakpoint.
#pragma once

#include "tlworkspacedocumentbreakpointitem.h"
#include "tlworkspacedocumentobjectlistitem.h"

class TLWorkspaceDocumentBreakpointsItem : public TLWorkspaceDocumentObjectListItem<TLFeatLink, TLWorkspaceDocumentBreakpointItem>
{
public:
    TLWorkspaceDocumentBreakpointsItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent);
};
