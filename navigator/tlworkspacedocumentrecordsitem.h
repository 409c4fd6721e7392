// The feature types of a dataset, in natural order of their names.
#pragma once

#include "tlworkspacedocumentitem.h"

class TLRecordNode;

class TLWorkspaceDocumentRecordsItem : public TLWorkspaceDocumentItem
{
public:
    TLWorkspaceDocumentRecordsItem(const QList<TLRecordNode*>& records, TLWorkspaceDocumentItem* parent);

    int childCount() const override { return int(records_.size()); }
    void buildChildItems() override;
    QString displayText() const override;
    QIcon decoration() const override { return icon_; }
    std::unique_ptr<QMenu> contextMenu() override;

private:
    QIcon icon_;
    QList<TLRecordNode*> records_;
};
