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

private:
    TLDoc& doc_;
    QIcon icon_;
    QList<TLLoopNode*> loops_;
};
