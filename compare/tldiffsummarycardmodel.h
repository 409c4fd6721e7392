// The summary of one document pair as cards: a group per component type and, under each, one card
// per changed component of the summary model. Cards answer from the summary rows they stand for
// (check states included), groups keep their own check state and counts. Identical components get
// no card; they are kept apart so that a property request can still reach them.
#pragma once

#include "compare/tldiffsummarycardrootitem.h"
#include "compare/tldiffsummarymodel.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>

#include <utility>

class TLDiffSummaryCardModel : public QAbstractItemModel
{
public:
    // Carried by DisplayCountRole: the cards of a group shown and in total.
    using DisplayCount = std::pair<int, int>;

    // The flag is not used (callers pass false).
    TLDiffSummaryCardModel(TLDiffSummaryModel& summaryModel, bool, QObject* parent);
    ~TLDiffSummaryCardModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The item of a valid index; the card root for an invalid one.
    TLDiffSummaryItem* getItem(const QModelIndex& index) const;
    QModelIndex getGroupIndex(int row) const;
    QModelIndex mapToSource(const QModelIndex& cardIndex) const;
    // The card of a summary row; invalid for identical components and rows without a component type.
    QModelIndex mapFromSource(const QModelIndex& summaryIndex) const;
    QModelIndex indexFromID(const TLObjProps::PersistentID& id, const TLDoc* doc) const;
    QModelIndex indexFromID(const QString& uniqueIdentifier, TLDiffSummaryItem::ComponentType type) const;
    // The identical component of that identifier (the document is not compared); null without a document.
    TLDiffSummaryItem* identicalItem(const TLObjProps::PersistentID& id, const TLDoc* doc) const;
    void setCheckable(bool checkable);
    void setItemsCheckable(const QModelIndex& parent, bool checkable) const;
    bool itemsCheckable() const { return itemsCheckable_; }

    TLDiffSummaryModel& summaryModel() const { return summaryModel_; }

private:
    bool isGroupRow(const QModelIndex& index) const;
    void appendComponentTypeItem(const QModelIndex& summaryIndex);

    TLDiffSummaryModel& summaryModel_;
    TLDiffSummaryItem* rootItem_ = nullptr;
    TLDiffSummaryCardRootItem cardRoot_;
    QHash<QModelIndex, QModelIndex> sourceIndexes_;
    // The other way: summary index to card index (canvas selections are mirrored one lookup each).
    QHash<QModelIndex, QModelIndex> cardIndexes_;
    bool itemsCheckable_ = false;
    QList<TLDiffSummaryItem*> identicalItems_;
};

Q_DECLARE_METATYPE(TLDiffSummaryCardModel::DisplayCount)
