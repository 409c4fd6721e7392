// One connection in the navigator, named by the objects it joins.
#pragma once

#include "tlworkspacedocumentleafitem.h"

class TLFeatLink;

class TLWorkspaceDocumentLinkItem : public TLWorkspaceDocumentLeafItem
{
public:
    TLWorkspaceDocumentLinkItem(TLFeatLink* link, TLWorkspaceDocumentItem* parent);

    // "<from> -> <to>" with the names of the objects the link joins.
    static QString linkText(const TLFeatLink* link);
};
