// The change summary of one compared document pair as an item model: a tree of summary items
// (combined root, one root per change type, kind containers, leaves). It is also the index from
// persistent identifiers and unique identifiers back to rows, which the summary views use to
// mirror canvas selections and the merge uses to reach the chosen items.
#pragma once

#include "compare/tldiffsummaryitem.h"
#include "compare/workspace.h"

#include <QAbstractItemModel>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TLCanvas;
class TLFeatLink;
class TLDiffSummaryCombinedRootItem;

class TLDiffSummaryModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    using DocumentDiff = ui::wksp::diff::DocumentDiff;

    // Which side a summary view presents.
    enum Type { Before = 1, After = 2 };
    enum Role {
        ComponentTypeRole = Qt::UserRole + 49,
        DisplayCountRole = Qt::UserRole + 50,
        ChangeTypeRole = Qt::UserRole + 51,
        NumChangesRole = Qt::UserRole + 52,
        DiffHighlightRole = Qt::UserRole + 53,
        PropertyViewSupportedRole = Qt::UserRole + 67,
    };

    TLDiffSummaryModel(DocumentDiff documentDiff, const std::function<TLCanvas*(TLFeatLink*)>& canvasForLink,
                       QObject* parent);
    ~TLDiffSummaryModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only the check state is stored; no change is notified (the views over the model repaint).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The item of a valid index; the root item for an invalid one.
    TLDiffSummaryItem* getItem(const QModelIndex& index) const;
    QModelIndex indexFromID(const QString& uniqueIdentifier, TLDiffSummaryItem::ComponentType componentType) const;
    QModelIndex indexFromID(const TLObjProps::PersistentID& id, const TLDoc* doc) const;
    TLDiffSummaryItem::DiffContext diffContext() const;
    const DocumentDiff& documentDiff() const { return documentDiff_; }
    // The number of changed (deleted, modified, added) leaves.
    int changeCount() const;

private:
    DocumentDiff documentDiff_;
    std::unique_ptr<TLDiffSummaryCombinedRootItem> rootItem_;
    // Keyed by the document's title and the identifier: the items of the two sides carry the same
    // identifiers, and documents are told apart by title.
    using PersistentKey = std::pair<QString, TLObjProps::PersistentID>;
    mutable std::optional<QHash<PersistentKey, QModelIndex>> persistentIndexCache_;
    // The cache holds every navigable item (a walk went to its end): a miss needs no new walk.
    mutable bool persistentIndexComplete_ = false;
};
