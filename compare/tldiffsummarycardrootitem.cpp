/*
 * Creates one child per entry of groupOrder(), in that order, so that the position groupRow()
 * finds in the list is also the child's row under this root.
 */
#include "compare/tldiffsummarycardrootitem.h"

#include "compare/tldiffsummaryrootitems.h"

TLDiffSummaryCardRootItem::TLDiffSummaryCardRootItem(bool byChangeType, TLDiffSummaryItem* parent)
    : TLDiffSummaryItem(parent)
{
    Q_UNUSED(byChangeType);
    for (ComponentType type : groupOrder())
        appendChild(std::make_unique<TLDiffSummaryComponentTypeGroupItem>(type, this));
}

const QList<TLDiffSummaryItem::ComponentType>& TLDiffSummaryCardRootItem::groupOrder()
{
    // Reordering this list moves the groups and their rows together: Readers is row 0, Writers 2,
    // Loops 12.
    static const QList<ComponentType> order{Readers,         ReaderFeatureTypes, Writers,    WriterFeatureTypes,
                                            Inputs,          Outputs,            Transformers, UserParameters,
                                            ServerParameters, DocumentParameters, Junctions,  ConnectionPaths,
                                            Loops};
    return order;
}

int TLDiffSummaryCardRootItem::groupRow(ComponentType type)
{
    return int(groupOrder().indexOf(type));
}
