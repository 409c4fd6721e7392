// The group of the connections that are not enabled.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLFeatLink;

class TLWorkspaceDocumentDisabledLinksItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentDisabledLinksItem(const QList<TLFeatLink*>& objects, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(objects_.size()); }
    void buildChildItems() override;
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }

private:
    QList<TLFeatLink*> objects_;
    QIcon icon_;
};
