// One loop in the navigator: its parameters first, then its members.
#pragma once

#include "tlworkspacedocumentcontaineritem.h"

class TLWorkspaceDocumentLoopItem : public TLWorkspaceDocumentContainerItem
{
public:
    TLWorkspaceDocumentLoopItem(TLDoc& doc, TLLoopNode* node, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return TLWorkspaceDocumentContainerItem::childCount() + 1; }
    void buildChildItems() override;
    QString displaySuffix() const override;
    bool onEnterPressed() override;

private:
    TLLoopNode* node_;
};
