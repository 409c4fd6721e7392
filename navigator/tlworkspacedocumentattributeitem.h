// One attribute of a feature type: selecting it selects and opens its feature type on the canvas;
// Delete removes it where the feature type lets its attributes be edited.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLAttribute;

class TLWorkspaceDocumentAttributeItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentAttributeItem(TLAttribute* attribute, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return 0; }
    void buildChildItems() override { }
    QString displayText() const override { return text_; }
    QIcon decoration() const override { return icon_; }
    unsigned long long objectID() const override { return id_; }
    unsigned long long parentObjectID() const override { return parentId_; }
    bool navigateToParentObject() const override { return true; }
    bool expandObjectWhenSelected() const override { return true; }
    void expandObject() override;
    void onDeletePressed() override;

private:
    TLAttribute* attribute_;
    QString text_;
    QIcon icon_;
    unsigned long long id_;
    unsigned long long parentId_;
};
