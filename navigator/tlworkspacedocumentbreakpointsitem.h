// The group of the connections that carry a breakpoint.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLFeatLink;

class TLWorkspaceDocumentBreakpointsItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentBreakpointsItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(objects_.size()); }
    void buildChildItems() override;
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }

private:
    QList<TLFeatLink*> objects_;
    QIcon icon_;
};
