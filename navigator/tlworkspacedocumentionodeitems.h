// The "Inputs" and "Outputs" groups of a custom transformer's document: one row per input or output
// node, in the natural order of their names. The Inputs group's menu exposes an external attribute on
// an input.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLDoc;
class TLSubDocIONode;

class TLWorkspaceDocumentIONodeItems : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentIONodeItems(QList<TLSubDocIONode*> nodes, const QString& title, const QString& iconKey,
                                   TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(nodes_.size()); }
    void buildChildItems() override;
    QString displayText() const override { return title_; }
    QIcon decoration() const override { return icon_; }

private:
    QString title_;
    QIcon icon_;
    QList<TLSubDocIONode*> nodes_;
};

class TLWorkspaceDocumentInputIONodeItems : public TLWorkspaceDocumentIONodeItems
{
public:
    TLWorkspaceDocumentInputIONodeItems(TLDoc& doc, QList<TLSubDocIONode*> nodes, TLWorkspaceDocumentItem* parent);

    // "&Expose External Attribute..." while the document offers an input to work on; also read-only.
    std::unique_ptr<QMenu> contextMenu() override;

private:
    TLDoc& doc_;
};

class TLWorkspaceDocumentOutputIONodeItems : public TLWorkspaceDocumentIONodeItems
{
public:
    TLWorkspaceDocumentOutputIONodeItems(QList<TLSubDocIONode*> nodes, TLWorkspaceDocumentItem* parent);
};
