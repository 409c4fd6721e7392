// The change summary of one document pair for one side: a checkable tree over the summary model.
// The two views of a pair share one selection model, so choosing a component is the same on both
// sides; selecting a row checks it for Copy to Left. The view turns its selection into persistent
// identifiers for the canvases, and identifiers selected on a canvas into its selection.
#pragma once

#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffviewtypes.h"

#include <QItemSelectionModel>
#include <QTreeView>

class TLDiffSummaryView : public QTreeView
{
    Q_OBJECT

public:
    TLDiffSummaryView(const QString& beforeTitle, const QString& afterTitle, TLDiffSummaryModel* model,
                      QItemSelectionModel* selectionModel, TLDiffSummaryModel::Type type, bool leftReadOnly,
                      QWidget* parent = nullptr);
    ~TLDiffSummaryView() override;

    bool hasSelection() const;
    bool hasLeafItemSelected() const;
    bool hasSelectedRunTimeOrderDiffs() const;
    TLDiffSummaryItem::DiffContext diffContext() const { return model_->diffContext(); }
    // Not checkable when the summary is of a custom transformer present on one side only.
    void setCheckable(bool checkable);
    bool isCheckable() const { return checkable_; }
    TLDiffSummaryModel* summaryModel() const { return model_; }
    TLDiffSummaryModel::Type type() const { return type_; }

public Q_SLOTS:
    void updateSelection(const TLObjPersistentIDSet& select, const TLObjPersistentIDSet& deselect, const TLDoc* doc,
                         bool clearAllSelection);
    void selectItem(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags);
    void customContextMenu(const QPoint& point);

Q_SIGNALS:
    void diffSelectionChanged(TLObjPersistentIDList selected, TLObjPersistentIDList deselected,
                              bool zoomToSelection = false);
    void selectedItemsChanged(bool hasSelection, bool isCheckable);
    void filteredObjectsChanged(TLObjPersistentIDList filtered, TLObjPersistentIDList unfiltered);
    void merge(QModelIndex modelIndex);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // Selected rows are checked, deselected ones unchecked.
    void updateCheckedItems(const QItemSelection& selected, const QItemSelection& deselected);
    TLObjPersistentIDList persistentIds(const QModelIndexList& indexes) const;
    // The item behind the index when it can be shown on a canvas; else the nearest such ancestor
    // (none for an item with children).
    const TLDiffSummaryItem* nearestNavigableItem(const QModelIndex& index) const;
    void hideEmptyRows();

    QString beforeTitle_;
    QString afterTitle_;
    TLDiffSummaryModel* model_;
    bool checkable_ = true;
    bool leftReadOnly_;
    bool emittingSelection_ = false;
    bool updatingFromCanvas_ = false;
    TLDiffSummaryModel::Type type_;
};
