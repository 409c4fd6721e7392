/*
 * Filters and sorts the card model for the views and writes the resulting counts back into it. A
 * filter change runs in a fixed order: store the criterion, invalidate the filter, recount, then
 * emit restoreExpandedGroups, so receivers find rows and counts already up to date. Filtering also
 * has a side effect on the items, which remember whether they were filtered out.
 */
#include "compare/tldiffsummarycardproxymodel.h"

#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardrootitem.h"

#include <algorithm>

TLDiffSummaryCardProxyModel::TLDiffSummaryCardProxyModel(TLDiffSummaryCardModel& cardModel, QObject* parent)
    : QZYVNaturalSortProxyModel(parent), cardModel_(cardModel)
{
    // The card model is not set as source yet, so this finds no groups; counts per group need a
    // later call, after setSourceModel.
    updateChangeCounts();
}

TLDiffSummaryCardProxyModel::~TLDiffSummaryCardProxyModel() = default;

void TLDiffSummaryCardProxyModel::updateAcceptedComponents(
    const std::vector<TLDiffSummaryItem::ComponentType>& components)
{
    acceptedComponents_ = components;
    // Has to precede the recount, which reads rowCount() of the filtered rows. An empty list
    // rejects every row that has a component type, unless it is checked.
    invalidateFilter();
    updateChangeCounts();
    emit restoreExpandedGroups();
}

void TLDiffSummaryCardProxyModel::updateAcceptedComponentName(const QString& name)
{
    acceptedComponentName_ = name;
    invalidateFilter();
    updateChangeCounts();
    emit restoreExpandedGroups();
}

void TLDiffSummaryCardProxyModel::updateChangeCounts()
{
    // The total comes straight from the card model and ignores the filter. Groups of 5 and 3
    // cards, with 2 and 3 left by the filter, give a total of 8 and a filtered count of 5.
    int totalCount = 0;
    for (int row = 0; row < cardModel_.rowCount(); ++row)
        totalCount += cardModel_.rowCount(cardModel_.index(row, 0));
    int filteredCount = 0;
    const bool attached = sourceModel() == &cardModel_;
    const int groups = attached ? rowCount() : 0;
    for (int row = 0; row < groups; ++row) {
        const QModelIndex group = index(row, 0);
        const QModelIndex source = mapToSource(group);
        const int shown = rowCount(group);
        const int total = cardModel_.rowCount(source);
        // The count is stored in the source group, whose row differs from the proxy row as soon as
        // an earlier group is hidden.
        cardModel_.setData(source, QVariant::fromValue(TLDiffSummaryCardModel::DisplayCount(shown, total)),
                           TLDiffSummaryModel::DisplayCountRole);
        filteredCount += shown;
    }
    emit updateTotalCount(totalCount, filteredCount);
    // Views repaint the group titles (each group's row has announced its own change as well).
    if (groups > 0)
        emit dataChanged(index(0, 0), index(groups - 1, 0), {TLDiffSummaryModel::DisplayCountRole});
}

bool TLDiffSummaryCardProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex row = cardModel_.index(sourceRow, 0, sourceParent);
    const auto type = cardModel_.data(row, TLDiffSummaryModel::ComponentTypeRole)
                          .value<TLDiffSummaryItem::ComponentType>();
    const bool typeAccepted =
        std::find(acceptedComponents_.begin(), acceptedComponents_.end(), type) != acceptedComponents_.end();
    TLDiffSummaryItem* item = row.isValid() ? cardModel_.getItem(row) : cardModel_.getItem(QModelIndex());
    Q_ASSERT_X(item != nullptr, "TLDiffSummaryCardProxyModel::filterAcceptsRow", "item != nullptr");
    if (!item)
        qFatal("Expression: item != nullptr");
    const bool nameFails = !acceptedComponentName_.isEmpty() && !item->nameMatches(acceptedComponentName_);
    // A row without a check state yields an invalid value, which toInt turns into 0, the same as
    // Unchecked.
    const int state = cardModel_.data(row, Qt::CheckStateRole).toInt();
    if ((type != TLDiffSummaryItem::NoComponent && !typeAccepted) || nameFails) {
        // With only Readers accepted, an unchecked Transformers card is hidden, but a checked one
        // stays and is not marked as filtered out. Groups pass through here too: a partly checked
        // group has to stay, since a card cannot show without its parent.
        const bool chosen = state == Qt::PartiallyChecked || state == Qt::Checked;
        item->setFilteredOut(!chosen);
        if (!chosen)
            return false;
    } else {
        item->setFilteredOut(false);
    }
    return QZYVNaturalSortProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool TLDiffSummaryCardProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto isGroup = [](const QModelIndex& index) {
        // Exactly one of the two types set marks a group; rows with both or neither are left to
        // the natural order of the base class.
        const bool change = index.data(TLDiffSummaryModel::ChangeTypeRole).toInt() != 0;
        const bool component = index.data(TLDiffSummaryModel::ComponentTypeRole).toInt() != 0;
        return change != component;
    };
    if (isGroup(left) && isGroup(right)) {
        const auto a = TLDiffSummaryItem::ComponentType(left.data(TLDiffSummaryModel::ComponentTypeRole).toInt());
        const auto b = TLDiffSummaryItem::ComponentType(right.data(TLDiffSummaryModel::ComponentTypeRole).toInt());
        // Compares positions in the fixed group order, not enum values.
        if (a <= TLDiffSummaryItem::Loops && b <= TLDiffSummaryItem::Loops)
            return TLDiffSummaryCardRootItem::groupRow(a) < TLDiffSummaryCardRootItem::groupRow(b);
    }
    return QZYVNaturalSortProxyModel::lessThan(left, right);
}
