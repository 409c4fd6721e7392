// The navigator's item model over one document: answers Qt's item views from the item tree, lets its
// owner colour rows through callbacks, rebuilds the whole tree on request and after every step of the
// undo history (executed, undone or redone: items keep raw pointers into the document), and carries
// the navigator's drag and drop: user parameters into or within groups, readers and writers, and
// bookmarks to a new place, each drop one undo step.
#pragma once

#include "tlworkspacedocumentrootitem.h"
#include "tlworkspacedocumenttransformerorder.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPair>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>


class TLDoc;
class TLDocAppNotifier;
class TLSuperDocView;
class TLWorkspaceDocumentItem;

class TLWorkspaceDocumentModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Roles {
        DefaultExpandedRole = Qt::UserRole + 58,
        UniqueIdentifierRole = Qt::UserRole + 59,
        ChildrenBuiltRole = Qt::UserRole + 60
    };
    static const QString kDatasetType; // "navbar/datasettreeitem"
    static const QString kBookmarkType; // "navbar/bookmarktreeitem"
    static const QString kDatasetIdxType; // "navbar/datasettreeitemIdx"
    static const QString kBookmarkIdxType; // "navbar/bookmarkIdx"

    using Index = QPair<int, int>;
    using BrushCallback = std::function<QBrush(const TLWorkspaceDocumentItem&)>;
    using FontCallback = std::function<QFont(const TLWorkspaceDocumentItem&)>;

    TLWorkspaceDocumentModel(TLDoc& doc, QObject* parent);
    ~TLWorkspaceDocumentModel() override;

    TLDoc& doc() const { return doc_; }
    TLWorkspaceDocumentRootItem* rootItem() const { return root_.get(); }
    void setBackgroundCallback(BrushCallback fn) { background_ = std::move(fn); }
    void setForegroundCallback(BrushCallback fn) { foreground_ = std::move(fn); }
    void setFontCallback(FontCallback fn) { font_ = std::move(fn); }
    void setSuperView(TLSuperDocView* view) { root_->setSuperView(view); }
    void setAlwaysShowParamRefs(bool always) { root_->setAlwaysShowParamRefs(always); }
    // Rebuilds the tree once the event loop next turns (several requests meanwhile make one rebuild).
    void scheduleReset();
    // The same, unless the tree already shows the document as it stands: nothing was reported by the
    // document, the undo history has not moved and the references shown are the same since the tree was
    // built. What opening a workspace asks for once the tree was made from the workspace just loaded; a
    // caller that changed something the document does not report (options, connections) resets.
    void scheduleResetIfChanged();
    bool documentChangedSinceBuilt() const;
    void setReadOnly(bool readOnly) { root_->setReadOnly(readOnly); }
    void setEmbeddedSearch(const QString& text) { root_->setEmbeddedSearch(text); }
    void runSearchDialog() { root_->runSearchDialog(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    TLWorkspaceDocumentItem* getItem(const QModelIndex& index) const;
    QModelIndex indexOfItem(const TLWorkspaceDocumentItem* item) const;
    QList<QModelIndex> defaultExpandedIndices() const;
    QList<QModelIndex> autoExpandedIndices() const;
    QList<QModelIndex> navigableChildren(const QModelIndex& index) const;
    bool allowMultipleSelection(const QModelIndex& index) const;
    QList<QString> parameterNames(const QList<QModelIndex>& indexes) const;
    bool isSingleUserParameter(const QList<QModelIndex>& indexes) const;
    std::unique_ptr<QMenu> multipleSelectionContextMenu(const QList<QModelIndex>& indexes) const;
    void deleteIndices(const QList<QModelIndex>& indexes);
    void copyIndices(const QList<QModelIndex>& indexes);
    bool duplicateIndex(const QModelIndex& index);
    QModelIndex selectObjectId(const unsigned long long& id, const QList<QModelIndex>& currentSelection) const;
    bool acceptDragMove(const QMimeData* data, const QModelIndex& index) const;
    QString pasteParameterGroup(const QMimeData* data, const QList<QModelIndex>& selection) const;
    QModelIndex indexFromUniqueIdentifier(const QString& identifier);

    // Whether a name is one of the server's own macros (not a parameter the user made).
    static bool isBuiltInMacro(const QString& name);

public Q_SLOTS:
    void reset();

private:
    // What the tree was built from, to tell whether the document changed since.
    struct BuiltFrom
    {
        QPointer<TLDocAppNotifier> notifier;
        quint64 reports = 0;
        int stackIndex = -1;
        int stackCount = -1;
        bool alwaysShowParamRefs = false;
    };

    void noteBuilt();
    void configureRootProxies();
    // A reset once the current event has been handled (several requests make one).
    void visitRootItem(const QString& wanted);
    QModelIndex walkPath(const QList<Index>& path) const;

    TLDoc& doc_;
    // Kept across rebuilds (declared before the root item, which reads it when it is made).
    TLWorkspaceDocumentTransformerOrder transformerOrder_;
    std::unique_ptr<TLWorkspaceDocumentRootItem> root_;
    BrushCallback background_;
    BrushCallback foreground_;
    FontCallback font_;
    std::optional<QHash<QString, QList<Index>>> identifiers_;
    bool resetPending_ = false;
    BuiltFrom builtFrom_;
};
