// A navigator row for one workspace object without children of its own: its text, icon and id.
// The annotation, input/output node, link, junction and breakpoint rows are such leaves.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLWorkspaceDocumentLeafItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentLeafItem(const QString& text, const QIcon& icon, unsigned long long id,
                                TLWorkspaceDocumentItem* parent);

    int childCount() const override { return 0; }
    void buildChildItems() override { }
    QString displayText() const override { return text_; }
    QIcon decoration() const override { return icon_; }
    unsigned long long objectID() const override { return id_; }

private:
    QString text_;
    QIcon icon_;
    unsigned long long id_;
};
