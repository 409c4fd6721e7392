// The Loops folder: every loop of the document, in natural order of their names.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLDoc;
class TLLoopNode;

class TLWorkspaceDocumentLoopsItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentLoopsItem(TLDoc& doc, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(loops_.size()); }
    void buildChildItems() override;
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }
    // "Collapse All" and "Expand All" of the loops; none for a read-only document.
    std::unique_ptr<QMenu> contextMenu() override;

private:
    TLDoc& doc_;
    QIcon icon_;
    QList<TLLoopNode*> loops_;
};
