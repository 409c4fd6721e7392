// One transformer in the navigator (in the transformer groups, inside bookmarks and loops, and in
// search results); its child is the folder of its parameters.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLDoc;
class TLTransformerNode;

class TLWorkspaceDocumentTransformerItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentTransformerItem(TLTransformerNode* node, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return available_ ? 1 : 0; }
    void buildChildItems() override;
    bool showDisplaySuffix() const override { return false; }
    QString displayText() const override { return text_; }
    QIcon decoration() const override { return icon_; }
    unsigned long long objectID() const override { return id_; }
    std::unique_ptr<QMenu> contextMenu() override;
    bool onEnterPressed() override;

private:
    TLDoc* doc_;
    TLTransformerNode* node_;
    QString text_;
    QIcon icon_;
    unsigned long long id_;
    bool available_;
};
