// The attributes of a feature type.
#pragma once

#include "tlworkspacedocumentitem.h"

// A folder row over attribute pointers it does not own; childCount answers from the list, so
// buildChildItems has to append exactly one row per entry.
class TLAttribute;

class TLWorkspaceDocumentAttributesItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentAttributesItem(const QList<TLAttribute*>& attributes, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(attributes_.size()); }
    void buildChildItems() override;
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }

private:
    QIcon icon_;
    QList<TLAttribute*> attributes_;
};
