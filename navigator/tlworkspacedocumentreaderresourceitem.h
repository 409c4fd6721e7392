// One schema reader under "Workspace Resources": its description, the parameter holding its dataset
// path (when it has one) and its other parameters; Delete removes it as one undo step.
#pragma once

#include "tlworkspacedocumentitem.h"

class DatasetMgr;
class TLMainDoc;

class TLWorkspaceDocumentReaderResourceItem : public TLWorkspaceDocumentItem
{
public:
    struct ChildInfo
    {
        QString datasetPathParameter;
        int more = 1;
    };

    TLWorkspaceDocumentReaderResourceItem(TLMainDoc& doc, const QString& keyword, TLWorkspaceDocumentItem* parent);

    QString keyword() const override { return keyword_; }
    // The parameter of the dataset holding its path: the last whose name contains "DestDataset_" or
    // "SourceDataset_" (a later match replaces an earlier one); empty when none does.
    static QString datasetPathParameter(const QStringList& names);

    int childCount() const override { return (info_.datasetPathParameter.isEmpty() ? 0 : 1) + info_.more; }
    void buildChildItems() override;
    bool showDisplaySuffix() const override { return false; }
    QString displayText() const override { return description_; }
    QIcon decoration() const override { return icon_; }
    std::unique_ptr<QMenu> contextMenu() override;
    void onDeletePressed() override;
    QString helpContext() const override;

private:
    TLMainDoc& doc_;
    QString keyword_;
    QString description_;
    QIcon icon_;
    DatasetMgr* dataset_;
    ChildInfo info_;
};
