// "Referenced By": the places (parameter owners) that refer to a global parameter, listed under it.
#pragma once

#include "tlworkspacedocumentitem.h"

#include "params/guitype.h"

class TLDoc;
class TLParameterOwner;

class TLWorkspaceDocumentReferenceResourceItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentReferenceResourceItem(TLDoc& doc, const QString& name,
                                             ui::param::def::guitype::ParameterResourceType type,
                                             TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(owners_.size()); }
    void buildChildItems() override;
    bool showDisplaySuffix() const override { return !owners_.isEmpty(); }
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }

private:
    TLDoc& doc_;
    QList<TLParameterOwner*> owners_;
    QIcon icon_;
};
