// One annotation in the navigator, shown by its plain text.
#pragma once

#include "tlworkspacedocumentleafitem.h"

class TLCommentNode;

class TLWorkspaceDocumentAnnotationItem : public TLWorkspaceDocumentLeafItem
{
public:
    TLWorkspaceDocumentAnnotationItem(TLCommentNode* node, TLWorkspaceDocumentItem* parent);
};
