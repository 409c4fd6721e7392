// "Referenced By": the places (parameter owners) that use a resource, a global parameter or a named
// connection, listed under its item; "No References Found" when nothing uses it.
#pragma once

#include "tlworkspacedocumentitem.h"

#include "params/guitype.h"
#include "wsmodel/tlparameterownerentry.h"

class TLDoc;

class TLWorkspaceDocumentReferenceResourceItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentReferenceResourceItem(TLDoc& doc, const QString& name,
                                             ui::param::def::guitype::ParameterResourceType type,
                                             TLWorkspaceDocumentItem* parent);
    ~TLWorkspaceDocumentReferenceResourceItem() override;

    // The uses, one per owner, in the document's order (computed at construction).
    QList<TLParameterOwnerEntry> owners() const { return owners_; }
    // The uses of a resource in a document, one per owner (see owners()).
    static QList<TLParameterOwnerEntry> resourceOwners(TLDoc& doc, const QString& name,
                                                       ui::param::def::guitype::ParameterResourceType type);

    int childCount() const override { return itemCount_; }
    void buildChildItems() override;
    bool showDisplaySuffix() const override { return !owners_.isEmpty(); }
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }

private:
    // The item that stands for a use, or null when the owner's kind has none.
    std::unique_ptr<TLWorkspaceDocumentItem> itemFor(const TLParameterOwnerEntry& use);
    static bool producesItem(const TLDoc& doc, const TLParameterOwner* owner);

    TLDoc& doc_;
    QString name_;
    ui::param::def::guitype::ParameterResourceType type_;
    QIcon icon_;
    QList<TLParameterOwnerEntry> owners_;
    int itemCount_ = 0;
};
