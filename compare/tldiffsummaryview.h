// The change summary of one document pair for one side, as a column of cards: the card proxy over the
// card model over the summary model, drawn by the card delegate. The two views of a pair share the
// three models and one selection model, so choosing a component is the same on both sides; selecting a
// card checks it for Copy to Left. The view turns its selection into persistent identifiers for the
// canvases and identifiers selected on a canvas into its selection, applies the filter's kinds and
// name, remembers which groups are open, and opens a component's property comparison on request.
#pragma once

#include "compare/tldiffsummaryfilterwidget.h"
#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffviewtypes.h"

#include <QItemSelectionModel>
#include <QSet>
#include <QTreeView>

class TLDiffSummaryCardDelegate;
class TLDiffSummaryCardModel;
class TLDiffSummaryCardProxyModel;

class TLDiffSummaryView : public QTreeView
{
    Q_OBJECT

public:
    TLDiffSummaryView(const QString& beforeTitle, const QString& afterTitle, TLDiffSummaryModel* model,
                      TLDiffSummaryCardModel* cardModel, TLDiffSummaryCardProxyModel* proxyModel,
                      QItemSelectionModel* selectionModel, TLDiffSummaryModel::Type type, bool leftReadOnly,
                      QWidget* parent = nullptr);
    ~TLDiffSummaryView() override;

    bool hasSelection() const;
    bool hasLeafItemSelected() const;
    bool hasSelectedRunTimeOrderDiffs() const;
    // The identifiers of the cards the filters hide (and, when asked, of those they show).
    void filteredObjects(TLObjPersistentIDList& filtered, TLObjPersistentIDList* unfiltered) const;
    TLDiffSummaryItem::DiffContext diffContext() const { return model_->diffContext(); }
    // Not checkable when the summary is of a custom transformer present on one side only.
    void setCheckable(bool checkable);
    bool isCheckable() const { return checkable_; }

    TLDiffSummaryModel* summaryModel() const { return model_; }
    TLDiffSummaryCardModel* cardModel() const { return cardModel_; }
    TLDiffSummaryCardProxyModel* proxyModel() const { return proxyModel_; }
    TLDiffSummaryCardDelegate* cardDelegate() const { return cardDelegate_; }
    TLDiffSummaryModel::Type type() const { return type_; }
    const QSet<TLDiffSummaryItem::ComponentType>& expandedGroups() const { return expandedGroups_; }
    QModelIndex hoverIndex() const { return hoverIndex_; }
    // The summary item behind a row of the view (a card's is its summary row's item); null for none.
    TLDiffSummaryItem* itemAt(const QModelIndex& proxyIndex) const;

public Q_SLOTS:
    void updateSelection(const TLObjPersistentIDSet& select, const TLObjPersistentIDSet& deselect, const TLDoc* doc,
                         bool clearAllSelection);
    void clearFilteredOutComponentsSelection(const TLDiffComponentTypes& acceptedComponentTypes);
    void setComponentTypeFilter(const TLDiffComponentTypes& acceptedComponentTypes);
    void clearFilteredOutComponentsWithName(const QString& acceptedComponentName);
    void setComponentNameFilter(const QString& acceptedComponentName);
    void setFilters(const TLDiffComponentTypes& acceptedComponentTypes, const QString& acceptedComponentName);
    void openPropertyView(TLObjPersistentID id, const TLDoc* doc);
    void openPropertyView(const QModelIndex& index);
    void openPropertyView(const QString& uniqueIdentifier, TLDiffSummaryItem::ComponentType componentType);
    void openPropertyView(const TLDiffSummaryItem& item);
    void selectItem(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags);
    void onToggleExpandState(const QModelIndex& index);
    void resetFilteredObjects();
    void onIndexHovered(int row, int parentRow);
    void onRestoreExpandedGroups();
    void customContextMenu(const QPoint& point);

Q_SIGNALS:
    void diffSelectionChanged(TLObjPersistentIDList selected, TLObjPersistentIDList deselected,
                              bool zoomToSelection = false);
    void selectedItemsChanged(bool hasSelection, bool isCheckable);
    void filteredObjectsChanged(TLObjPersistentIDList filtered, TLObjPersistentIDList unfiltered);
    void indexHovered(int row, int parentRow) const;
    void expandGroup(QModelIndex hoverIndex) const;
    void collapseGroup(QModelIndex hoverIndex) const;
    void merge(QModelIndex modelIndex);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The edit step of a property dialog: the component's ordinary editor on the left document, as one
    // undo step. True when the edit was applied.
    bool editProperties(const TLDiffSummaryItem& item, QWidget& dialog);
    // Selected rows are checked, deselected ones unchecked; then the groups follow their cards.
    void updateCheckedItems(const QItemSelection& selected, const QItemSelection& deselected);
    TLObjPersistentIDList persistentIds(const QModelIndexList& indexes) const;
    // The item behind the index when it can be shown on a canvas; else the nearest such ancestor
    // (none for an item with children).
    const TLDiffSummaryItem* nearestNavigableItem(const QModelIndex& index) const;
    void updateFilteredObjects(const TLObjPersistentIDList& before, const TLObjPersistentIDList& after);
    void onDelegateUpdate(const QModelIndex& index);
    void onCardClicked(const QModelIndex& index);
    // Rows whose item no filter lets through any more, and which are selected, are deselected.
    void deselectRows(const std::function<bool(const QModelIndex&)>& excluded);
    void repaintRow(const QModelIndex& index);

    QString beforeTitle_;
    QString afterTitle_;
    TLDiffSummaryModel* model_;
    TLDiffSummaryCardModel* cardModel_;
    TLDiffSummaryCardProxyModel* proxyModel_;
    QSet<QModelIndex> suppressedUpdates_;
    TLDiffSummaryCardDelegate* cardDelegate_ = nullptr;
    bool checkable_ = true;
    bool leftReadOnly_;
    bool emittingSelection_ = false;
    bool updatingFromCanvas_ = false;
    QPersistentModelIndex hoverIndex_;
    TLDiffSummaryModel::Type type_;
    QSet<TLDiffSummaryItem::ComponentType> expandedGroups_;
};
