// The transformer gallery dock: the gallery tree (folders of transformers), a search box that keeps the
// recent queries and a reload button. Activating or dragging a transformer places it; Delete or Backspace
// deletes a custom transformer's definition; the help key opens help; the context menu offers the item's
// actions. Keeps the recent queries and the recently used transformers in the settings, and the tree's
// expansion across rebuilds.
#pragma once

#include <QList>
#include <QWidget>

class QMenu;
class QModelIndex;
class QToolButton;
class QTreeView;
class QZYVComboBox;
class QZYVTgItemModel;

class QZYVTransformerGallery : public QWidget
{
    Q_OBJECT

public:
    static const QString kSearchListGroup;
    static const QString kSearchListItem;
    static const QString kRecentListGroup;
    static const QString kRecentListItem;

    explicit QZYVTransformerGallery(QWidget* parent = nullptr);
    ~QZYVTransformerGallery() override;

    static QList<QString> recentItemHelper(const QString& group, const QString& itemFormat);
    static void updateRecentItemHelper(const QString& value, const QString& group, const QString& itemFormat);
    static QList<QString> recentQueries();
    static void updateRecentQueries(const QString& query);
    static QList<QString> recentTransformers();
    static void updateRecentTransformers(const QString& name);

    QTreeView* tree() const { return treeView; }
    QZYVTgItemModel* model() const { return itemModel; }
    QZYVComboBox* searchBox() const { return searchCombo; }
    bool isSearchRequested() const { return searchRequested; }

    // The category help of a folder's text without its count ("Data/Quality: Checks (3)" asks for
    // "Data/Quality: Checks").
    static QString categoryOfFolderText(const QString& text);
    // Builds the context menu for a point of the tree's viewport (owned by the caller); null when the item
    // there offers no actions.
    QMenu* contextMenu(const QPoint& pos) const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private Q_SLOTS:
    void onTextChanged();
    void onRefreshClicked();
    void onContextMenuRequested(const QPoint& pos, const QPoint& globalPos) const;
    void onActivated(const QModelIndex& index) const;
    void onDeleteKeyPressed() const;
    void onTransformerDefinitionDeleted(const QString&) const;
    void onTransformerUsed(const QString& name) const;
    void onTransformerReloadRequested() const;
    void onTransformersReloaded();
    void onReloadZyvPelloxTransformers();
    void onSearchUpdated();

private:
    void setupUi();
    void onHelpKeyPressed() const;

    QTreeView* treeView = nullptr;
    QZYVTgItemModel* itemModel = nullptr;
    QZYVComboBox* searchCombo = nullptr;
    QToolButton* refreshButton = nullptr;
    bool searchRequested = false;
};
