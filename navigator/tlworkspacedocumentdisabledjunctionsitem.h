// The group of the junctions that are not enabled.
#pragma once

#include "tlworkspacedocumentjunctionitem.h"
#include "tlworkspacedocumentobjectlistitem.h"

class TLWorkspaceDocumentDisabledJunctionsItem : public TLWorkspaceDocumentObjectListItem<TLTransformerNode, TLWorkspaceDocumentJunctionItem>
{
public:
    TLWorkspaceDocumentDisabledJunctionsItem(const QList<TLTransformerNode*>& objects, TLWorkspaceDocumentItem* parent);
};
