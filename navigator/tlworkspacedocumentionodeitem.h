// One input or output node of a custom transformer in the navigator.
#pragma once

#include "tlworkspacedocumentleafitem.h"

class TLSubDocIONode;

class TLWorkspaceDocumentIONodeItem : public TLWorkspaceDocumentLeafItem
{
public:
    TLWorkspaceDocumentIONodeItem(TLSubDocIONode* node, TLWorkspaceDocumentItem* parent);
};
