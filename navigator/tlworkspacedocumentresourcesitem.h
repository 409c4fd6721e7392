// The "Workspace Resources" group of the main document: its schema readers (readers added only as
// resources, whose feature-type definitions other parts of the workspace use), in the natural order of
// their descriptions.
#pragma once

#include "tlworkspacedocumentitem.h"

#include <QStringList>

class TLMainDoc;

class TLWorkspaceDocumentResourcesItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentResourcesItem(TLMainDoc& doc, TLWorkspaceDocumentItem* parent);

    // The schema readers as they were when the item was made: the count and the children agree.
    int childCount() const override { return int(schemaReaders_.size()); }
    void buildChildItems() override;
    QString displayText() const override { return title_; }
    QIcon decoration() const override { return icon_; }
    // "Add Reader as Re&source..."; none for a read-only workspace.
    std::unique_ptr<QMenu> contextMenu() override;

private:
    TLMainDoc& doc_;
    QString title_;
    QIcon icon_;
    QStringList schemaReaders_;
};
