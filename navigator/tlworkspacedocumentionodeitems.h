// The "Inputs" and "Outputs" groups of a custom transformer's document: one row per input or
// output node. The two groups differ only in their title.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLDoc;
class TLSubDocIONode;

class TLWorkspaceDocumentIONodeItems : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentIONodeItems(const QString& title, const QList<TLSubDocIONode*>& nodes,
                                   TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(nodes_.size()); }
    void buildChildItems() override;
    QString displayText() const override { return title_; }
    QIcon decoration() const override { return icon_; }

private:
    QString title_;
    QList<TLSubDocIONode*> nodes_;
    QIcon icon_;
};

class TLWorkspaceDocumentInputIONodeItems : public TLWorkspaceDocumentIONodeItems
{
public:
    TLWorkspaceDocumentInputIONodeItems(TLDoc& doc, const QList<TLSubDocIONode*>& nodes,
                                        TLWorkspaceDocumentItem* parent);
};

class TLWorkspaceDocumentOutputIONodeItems : public TLWorkspaceDocumentIONodeItems
{
public:
    TLWorkspaceDocumentOutputIONodeItems(const QList<TLSubDocIONode*>& nodes, TLWorkspaceDocumentItem* parent);
};
