// The navigator's "Web Connections" folder.
#pragma once

#include "tlworkspacedocumentnamedconnectionsitem.h"

// Fixes the connection type to kWebConnectionType and passes everything else to the named
// connections base class, which does all the work.
class TLWorkspaceDocumentWebConnectionsItem : public TLWorkspaceDocumentNamedConnectionsItem
{
public:
    TLWorkspaceDocumentWebConnectionsItem(TLDoc& doc, const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                          TLWorkspaceDocumentItem* parent)
        : TLWorkspaceDocumentNamedConnectionsItem(doc, kWebConnectionType, refs, parent)
    { }
};
