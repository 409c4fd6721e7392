// The item model over the gallery tree: owns the root and the search, answers the views (texts, icons,
// tooltips without product links, flags), serves the drag payload the canvas accepts, forwards
// activation, selection and context-menu requests to the items, and refills single folders with the row
// signals that keep views in step. An index's internal pointer is the container that holds its item.
#pragma once

#include "gallery/qzyvtgitem.h"

#include <QAbstractItemModel>

class QZYVTgFolderItem;
class QZYVTgRootItem;
class QZYVTgSearch;

class QZYVTgItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static const QString kMimeType;
    // The item's place in the tree as the names of its folders and its own (folder counts left out), so
    // that a rebuilt tree can find the same rows again.
    static constexpr int PathRole = Qt::UserRole + 3;

    explicit QZYVTgItemModel(const QZYVTgItem::OptCatAddFunc& addToCategory = std::nullopt, QObject* parent = nullptr);
    ~QZYVTgItemModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QZYVTgItem* item(const QModelIndex& index) const;
    QZYVTgItem* parentItem(const QModelIndex& index) const;
    QModelIndex index(const QZYVTgItem* item) const;
    // New actions owned by the caller; none for a disabled item.
    QList<QAction*> actions(const QModelIndex& index) const;
    QModelIndex searchIndex() const;
    QZYVTgRootItem* rootItem() const { return root; }

    // Keeps at most eleven paragraphs or lines of a tooltip.
    static QString shortenTooltip(const QString& html);

Q_SIGNALS:
    void searchUpdated();

public Q_SLOTS:
    void rebuild(const QZYVTgItem::OptCatAddFunc& addToCategory);
    void rebuild();
    void search(const QString& query);
    void onActionTriggered(const QModelIndex& index, QZYVTgItem::Action action) const;
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous) const;
    void rebuildEmbeddedFolder();
    void rebuildRecentFolder();
    void rebuildSearchFolder();
    void rebuildZyvPelloxFolder();
    void beginResetChildren(const QModelIndex& parent);
    void endResetChildren(const QModelIndex& parent);

private Q_SLOTS:
    void onSearchResultsAvailable();

private:
    void replaceChildren(QZYVTgFolderItem* folder, const QList<QZYVTgItem*>& items);

    QZYVTgSearch* searchObject;
    QZYVTgRootItem* root = nullptr;
};
