// The examples browser's tree: the catalogue's examples under three trust groups ("Featured Examples",
// "Verified", "Community"), rebuilt from the remote template manager whenever a fetch ends, with the
// expanded or collapsed state of each group. A rebuild records the new groups as collapsed and forgets
// the states of earlier groups.
#pragma once

#include <QAbstractItemModel>
#include <QMap>

#include <memory>

class TLTemplateGroupItem;
class TLTemplateInfoItem;
class TLTemplateItem;
class TLTemplateRootItem;

class TLTemplateBrowserTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Data roles: the completion text of an example, and its group's trust (3 featured, 2 verified, 1
    // community; 0 for groups).
    static constexpr int kCompletionRole = Qt::UserRole + 6;
    static constexpr int kTrustRole = Qt::UserRole + 63;

    explicit TLTemplateBrowserTreeModel(QObject* parent = nullptr);
    ~TLTemplateBrowserTreeModel() override;

    void reset();
    void makeGroups(int& featuredRow, int& verifiedRow, int& communityRow);
    // Inverts the state of a group (a group without one becomes expanded).
    void toggleGroupExpanded(const QModelIndex& index);
    QMap<QModelIndex, bool>& getGroupExpansionStates() { return expansion_; }
    const QMap<QModelIndex, bool>& getGroupExpansionStates() const { return expansion_; }

    TLTemplateInfoItem* getItemLeaf(const QModelIndex& index) const;
    TLTemplateGroupItem* getItemGroup(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

public Q_SLOTS:
    // Rebuilds from the remote template manager's list, when its fetch has ended.
    void updateModel();

private:
    TLTemplateItem* item(const QModelIndex& index) const;

    std::unique_ptr<TLTemplateRootItem> root_;
    QMap<QModelIndex, bool> expansion_;
};
