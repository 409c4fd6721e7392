// One breakpoint in the navigator, named by the connection that carries it.
#pragma once

#include "tlworkspacedocumentleafitem.h"

class TLFeatLink;

class TLWorkspaceDocumentBreakpointItem : public TLWorkspaceDocumentLeafItem
{
public:
    TLWorkspaceDocumentBreakpointItem(TLFeatLink* link, TLWorkspaceDocumentItem* parent);

    // "<from> -> <to>" with the names of the objects the link joins.
    static QString linkText(const TLFeatLink* link);
};
