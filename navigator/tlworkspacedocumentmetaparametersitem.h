// The folder of the document's own workspace parameters, below the navigator root.
#pragma once

#include "tlworkspacedocumentcategorizedparametersitem.h"

class TLDoc;

class TLWorkspaceDocumentMetaParametersItem : public TLWorkspaceDocumentCategorizedParametersItem
{
public:
    TLWorkspaceDocumentMetaParametersItem(TLDoc& doc, TLWorkspaceDocumentItem* parent);

    bool defaultExpanded() const override { return false; }
    // "&Edit...": the document's descriptive properties, opened on its title.
    std::unique_ptr<QMenu> contextMenu() override;

private:
    TLDoc& doc_;
};
