// Between the card model and the summary views: hides the cards whose component type or name the
// filter rejects (a checked card stays, so that a chosen change cannot vanish from a merge), keeps
// the groups in their fixed order and the cards of a group in natural name order, and keeps the
// counts in the group titles and the change counter up to date.
#pragma once

#include "compare/tldiffsummaryitem.h"
#include "widgets/qzyvnaturalsortproxymodel.h"

#include <vector>

class TLDiffSummaryCardModel;

class TLDiffSummaryCardProxyModel : public QZYVNaturalSortProxyModel
{
    Q_OBJECT

public:
    TLDiffSummaryCardProxyModel(TLDiffSummaryCardModel& cardModel, QObject* parent);
    ~TLDiffSummaryCardProxyModel() override;

    void updateAcceptedComponents(const std::vector<TLDiffSummaryItem::ComponentType>& components);
    void updateAcceptedComponentName(const QString& name);
    // Recounts the cards shown per group and in total; ends in updateTotalCount.
    void updateChangeCounts();

    const std::vector<TLDiffSummaryItem::ComponentType>& acceptedComponents() const { return acceptedComponents_; }
    const QString& acceptedComponentName() const { return acceptedComponentName_; }
    TLDiffSummaryCardModel& cardModel() const { return cardModel_; }

Q_SIGNALS:
    void updateTotalCount(int totalCount, int filteredCount) const;
    void restoreExpandedGroups() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    TLDiffSummaryCardModel& cardModel_;
    std::vector<TLDiffSummaryItem::ComponentType> acceptedComponents_;
    QString acceptedComponentName_;
};
