// One breakpoint in the navigator: its name, shown under the connection that carries it. A double click
// opens the breakpoint's editor (after the view zoomed to it); Delete removes it as one undo step.
#pragma once

#include "tlworkspacedocumentleafitem.h"

class TLFeatLink;

class TLWorkspaceDocumentBreakpointItem : public TLWorkspaceDocumentLeafItem
{
public:
    // The breakpoint the connection carries.
    TLWorkspaceDocumentBreakpointItem(TLFeatLink* link, TLWorkspaceDocumentItem* parent);

    // The connection that holds the breakpoint; invalid when its top-level object is no connection.
    unsigned long long connectionId() const { return connectionId_; }

    void onDoubleClicked() override;
    void onDeletePressed() override;

    // "<from> -> <to>" with the names of the objects the link joins.
    static QString linkText(const TLFeatLink* link);

private:
    unsigned long long connectionId_;
};
