// The navigator tree of one canvas: shows its document's item model, drives the canvas (selecting an
// entry selects and centres its object, double-clicking zooms to it), mirrors the canvas selection
// back when asked, keeps its expansion and selection across rebuilds, and handles Delete, Copy,
// Paste, Duplicate, Enter and Help on the selected entry.
#pragma once

#include <QTreeView>

#include <memory>

class GlobalParameterMgr;
class QZYVTreeViewStateRecorder;
class TLCanvas;
class TLSuperDocView;
class TLWorkspaceDocumentItem;
class TLWorkspaceDocumentModel;

class TLWorkspaceDocumentView : public QTreeView
{
    Q_OBJECT

public:
    TLWorkspaceDocumentView(TLCanvas& canvas, QWidget* parent);
    ~TLWorkspaceDocumentView() override;

    static const QString kNavigatorHelp; // "tl_navigator"

    TLCanvas& canvas() const { return canvas_; }
    void setSuperView(TLSuperDocView* view);
    void setReadOnly(bool readOnly);
    void refresh(bool alwaysShowParamRefs);
    // The same, once the event loop next turns.
    void scheduleRefresh(bool alwaysShowParamRefs);
    // The same, unless the tree already shows the document as it stands (see the model).
    void scheduleRefreshIfChanged(bool alwaysShowParamRefs);
    TLWorkspaceDocumentModel* documentModel() const { return model_; }
    GlobalParameterMgr* globalParameterManager() const;
    void expandIndices(const QList<QModelIndex>& indexes);
    unsigned long long objectId(const QModelIndex& index, bool forNavigation) const;
    QList<unsigned long long> objectIds(const QList<QModelIndex>& indexes, bool forNavigation) const;
    void navigateToIndex(const QModelIndex& index);
    void navigateToIndices(const QList<QModelIndex>& indexes);

public Q_SLOTS:
    void onEmbeddedSearch(const QString& text);
    void runSearchDialog();
    void onCopy();
    void onPaste();
    void onDuplicate();
    void selectObjectId(const unsigned long long& id);
    void onSyncExpanded(const TLWorkspaceDocumentItem* item);
    void onSyncCollapsed(const TLWorkspaceDocumentItem* item);
    void onDeleteKeyPressed();
    void onHelpKeyPressed();

Q_SIGNALS:
    void itemExpanded(const TLWorkspaceDocumentItem* item);
    void itemCollapsed(const TLWorkspaceDocumentItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;

private:
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onCustomContextMenuRequested(const QPoint& point);
    void onClicked(const QModelIndex& index);
    void onDoubleClicked(const QModelIndex& index);
    void onBeforeModelReset();
    void onAfterModelReset();
    void onExpanded(const QModelIndex& index);
    void onCollapsed(const QModelIndex& index);
    TLWorkspaceDocumentItem* itemAt(const QModelIndex& index) const;
    // Opens or closes the row with the identifier of another tree's item, without reporting it.
    void syncExpansion(const TLWorkspaceDocumentItem* item, bool expand);

    TLCanvas& canvas_;
    TLWorkspaceDocumentModel* model_;
    std::unique_ptr<QZYVTreeViewStateRecorder> recorder_;
    bool mirroring_ = false;
};
