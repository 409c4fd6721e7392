// A summary card's item: stands in the card tree for one item of the summary model and answers
// every question with the summary item's answer, so that check states and component data have one
// home. Its identifier is the summary item's cached one.
#pragma once

#include "compare/tldiffsummaryitem.h"

class TLDiffSummaryProxyItem : public TLDiffSummaryItem
{
public:
    TLDiffSummaryProxyItem(TLDiffSummaryItem* sourceItem, TLDiffSummaryItem* parent);

    TLDiffSummaryItem* sourceItem() const { return sourceItem_; }

    Qt::ItemFlags flags() const override;
    QVariant data(int column, int role) const override;
    QString displayName() const override;
    using TLDiffSummaryItem::displayName;
    bool nameMatches(const QString& name) const override;
    ChangeType changeType() const override;
    ComponentType componentType() const override;
    QWidget* propertyView() const override;
    void propertyComparisonView(QWidget*& before, QWidget*& after) const override;
    bool propertyViewSupported() const override;
    bool hasEditableProperties() const override;
    void configureDialog(QZYVDialog& dialog) const override;
    TLObject* componentObject() const override;
    DatasetMgr* datasetManager() const override;
    QString parameterName() const override;
    GlobalParameterMgr* globalParameterManager() const override;
    QString uniqueIdentifier() const override;
    bool hasRunTimeOrderDiff() const override;
    TLObjProps::PersistentID persistentObjectId(TLDoc*& doc) const override;

private:
    TLDiffSummaryItem* sourceItem_;
};
