// The "Workspace Resources" group of the main document. What it lists (files, formats, custom
// transformers and schema readers the workspace uses) comes with the resource items.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLMainDoc;

class TLWorkspaceDocumentResourcesItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentResourcesItem(TLMainDoc& doc, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return 0; }
    void buildChildItems() override { }
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }

private:
    QIcon icon_;
};
