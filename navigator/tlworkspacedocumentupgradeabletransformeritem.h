// One group of upgradeable transformers: those of one definition and version (or of one package),
// labelled with what they upgrade to.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLDoc;
class TLTransformerNode;

class TLWorkspaceDocumentUpgradeableTransformerItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentUpgradeableTransformerItem(const QString& label, const QList<TLTransformerNode*>& nodes,
                                                  TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(nodes_.size()); }
    void buildChildItems() override;
    QString displayText() const override { return label_; }
    QIcon decoration() const override { return icon_; }
    std::unique_ptr<QMenu> contextMenu() override;
    QString helpContext() const override;

private:
    unsigned long long id_ = 0;
    TLDoc* doc_ = nullptr;
    QString label_;
    QIcon icon_;
    QList<TLTransformerNode*> nodes_;
};
