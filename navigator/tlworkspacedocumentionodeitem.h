// One input or output node of a custom transformer in the navigator, with the attributes of its
// feature types as children (never counted in its text).
#pragma once

#include "tlworkspacedocumentitem.h"

class TLAttribute;
class TLSubDocIONode;

class TLWorkspaceDocumentIONodeItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentIONodeItem(TLSubDocIONode* node, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(attributes_.size()); }
    void buildChildItems() override;
    bool showDisplaySuffix() const override { return false; }
    QString displayText() const override { return name_; }
    QIcon decoration() const override { return icon_; }
    unsigned long long objectID() const override { return id_; }

private:
    QString name_;
    QIcon icon_;
    unsigned long long id_;
    QList<TLAttribute*> attributes_;
};
