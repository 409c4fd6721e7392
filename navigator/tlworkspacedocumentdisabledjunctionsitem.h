// The group of the junctions that are not enabled.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLTransformerNode;

class TLWorkspaceDocumentDisabledJunctionsItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentDisabledJunctionsItem(const QList<TLTransformerNode*>& objects, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(objects_.size()); }
    void buildChildItems() override;
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }

private:
    QList<TLTransformerNode*> objects_;
    QIcon icon_;
};
