// A reader or writer in the navigator: its description, format and build in the tooltip, an icon by
// kind, zip and fan-out state, and its children: the dataset or connection parameters, the fan-out
// and coordinate-system parameters, the other parameters and its feature types.
#pragma once

#include "tlworkspacedocumentitem.h"

class DatasetMgr;
class TLMainDoc;
class TLRecordNode;
class TLWorkspaceDocumentRecordsItem;

class TLWorkspaceDocumentDatasetItem : public TLWorkspaceDocumentItem
{
public:
    struct ChildInfo
    {
        int connectionParameters = 0;
        int datasetParameter = 0;
        int fanoutExpression = 0;
        int fanoutGroup = 0;
        int coordinateSystem = 0;
        int parameters = 1;
        int featureTypes = 1;
        QList<TLRecordNode*> records;
        int count() const
        {
            return connectionParameters + datasetParameter + fanoutExpression + fanoutGroup + coordinateSystem
                + parameters + featureTypes;
        }
    };

    TLWorkspaceDocumentDatasetItem(DatasetMgr* dataset, TLWorkspaceDocumentItem* parent);
    TLWorkspaceDocumentDatasetItem(DatasetMgr* dataset, bool withFeatureTypes, TLWorkspaceDocumentItem* parent);

    DatasetMgr* dataset() const { return dataset_; }
    bool isReader() const;
    TLWorkspaceDocumentRecordsItem* recordsItem() const { return recordsItem_; }
    QList<TLWorkspaceDocumentItem*> recordItems() const;
    static QString datasetHelpContext(const TLMainDoc* doc, const QString& keyword);
    // The icon by kind: a writer's fan-out and zip forms, a custom format's primary reader, a zip reader.
    QString iconPath() const;

    int childCount() const override { return info_.count(); }
    void buildChildItems() override;
    Qt::ItemFlags flags() const override { return TLWorkspaceDocumentItem::flags() | Qt::ItemIsDragEnabled; }
    bool showDisplaySuffix() const override { return false; }
    QString displayText() const override;
    QString tooltip() const override;
    QIcon decoration() const override { return icon_; }
    QString keyword() const override { return keyword_; }
    std::unique_ptr<QMenu> contextMenu() override;
    void onDeletePressed() override;
    QString helpContext() const override { return help_; }
    bool inCollapsedContainer() const override;

private:
    DatasetMgr* dataset_;
    TLMainDoc* doc_;
    QString keyword_;
    QString description_;
    QString tooltip_;
    QIcon icon_;
    bool customFormatOutput_ = false;
    QString help_;
    ChildInfo info_;
    TLWorkspaceDocumentRecordsItem* recordsItem_ = nullptr;
};
