// The invisible root of the summary cards: one group per component type, in the fixed order in
// which the groups are shown (readers first, loops last).
#pragma once

#include "compare/tldiffsummaryitem.h"

class TLDiffSummaryCardRootItem : public TLDiffSummaryItem
{
public:
    // Groups by component type (byChangeType false, the only grouping the views use).
    TLDiffSummaryCardRootItem(bool byChangeType, TLDiffSummaryItem* parent);
    QString displayName() const override { return QString(); }

    // The row of a component type's group, -1 for a type without a group.
    static int groupRow(ComponentType type);
    static const QList<ComponentType>& groupOrder();
};
