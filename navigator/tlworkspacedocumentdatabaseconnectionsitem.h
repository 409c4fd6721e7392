// The navigator's "Database Connections" folder.
#pragma once

#include "tlworkspacedocumentnamedconnectionsitem.h"

// The base class does the work. This class fixes the connection type to kDatabaseConnectionType
// and passes the document, the reference settings and the parent through unchanged.
class TLWorkspaceDocumentDatabaseConnectionsItem : public TLWorkspaceDocumentNamedConnectionsItem
{
public:
    TLWorkspaceDocumentDatabaseConnectionsItem(TLDoc& doc, const TLWorkspaceDocumentShowResourceRefsInfo& refs,
                                               TLWorkspaceDocumentItem* parent)
        : TLWorkspaceDocumentNamedConnectionsItem(doc, kDatabaseConnectionType, refs, parent)
    { }
};
