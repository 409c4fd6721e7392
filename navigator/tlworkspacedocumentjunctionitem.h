// One junction in the navigator.
#pragma once

#include "tlworkspacedocumentleafitem.h"

class TLTransformerNode;

class TLWorkspaceDocumentJunctionItem : public TLWorkspaceDocumentLeafItem
{
public:
    // The node must not be null; it is read here and no pointer is kept.
    TLWorkspaceDocumentJunctionItem(TLTransformerNode* node, TLWorkspaceDocumentItem* parent);
};
