// The widget that shows one document (the main workspace or a custom transformer) as an editable
// graph: its view, its scene controller (whose scene holds the items) and the binding to the
// document's change notifier. It carries the canvas-wide keys, opens the shared quick-add popup,
// accepts transformers dragged from the gallery, answers selection and lookup questions, zooms and
// navigates (one animation queue per canvas) and switches between editable and read-only.
#pragma once

#include "canvas/tlgraphicsscene.h"
#include "canvas/tlresizetype.h"
#include "wsmodel/tlobjprops.h"
#include <QFlags>

#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QTransform>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// The quick-add filter flags are the component index's (componentindex/tlquickaddfilter.h); the
// canvas only passes them on, so the declaration is enough here.
enum TLQuickAddFilter : int;
typedef QFlags<TLQuickAddFilter> TLQuickAddFilters;

class QAbstractAnimation;
class QGestureEvent;
class QMenu;
class QMimeData;
class QScrollBar;
class QZYVQuickSearch;
class SetLinkPropertiesAction;
class VisualizeAction;
class TLInsertBookmarkAction;
class TLCanvasLayout;
class TLCanvasSceneController;
class TLDoc;
class TLGraphicsItemDelegate;
class TLGraphicsView;
class TLNodeComponentGraphicsItem;

class TLCanvas : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int zoomLevel READ currentZoomLevel WRITE setCurrentZoomLevel)
    Q_PROPERTY(int dragMode READ dragModeValue)
    Q_PROPERTY(bool blankHintVisible READ blankHintVisible)

public:
    enum DragMode { Select = 0, Pan = 1, ZoomIn = 2, ZoomOut = 3 };
    Q_ENUM(DragMode)

    // One queued navigation step; rect in scene coordinates.
    struct AnimateRect
    {
        enum Type { EnsureVisible = 0, CenterOn = 1, ZoomToFit = 2, FitSceneRect = 3 };
        int type = EnsureVisible;
        QRectF rect;
        QList<QVariant> args;
    };

    // Quick-add kinds the canvas asks for: sources (readers) and transformers.
    static constexpr int kQuickAddSources = 0x200;
    static constexpr int kQuickAddTransformers = 0x100;
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 400;
    // The MIME format the gallery drags transformers in.
    static const QString kGalleryMimeType;

    explicit TLCanvas(TLDoc* doc = nullptr, QWidget* parent = nullptr);
    ~TLCanvas() override;

    // Binding: detaches first; null only detaches.
    void attachDocument(TLDoc* doc);
    void detachDocument();
    TLDoc* document() const { return document_; }

    TLCanvasSceneController* sceneController();
    TLGraphicsScene* scene();
    TLGraphicsItemDelegate* graphicsDelegate();
    TLGraphicsView* view() const { return view_; }

    // Selection and lookup.
    QList<TLObjProps*> selectedObjects() const;
    bool hasSelection() const;
    // While one lives, selectedObjects() and hasSelection() read the scene once and answer from that:
    // for a pass in which nothing changes the document or the selection (the idle refresh of many
    // commands, each asking for the selection). What was read is kept for the next snapshot as long as
    // the selection, the focus item and the document stay as they were, so that the idle refresh of a
    // large selection reads it once, not at every tick.
    // The number of the selection state the living snapshot answers from (the same from snapshot to
    // snapshot while that state lasts), 0 when none lives: lets a caller keep what it worked out from the
    // selection for as long as the number stays.
    quint64 selectionSnapshotId() const { return snapshotDepth_ > 0 ? snapshotId_ : 0; }
    class SelectionSnapshot
    {
    public:
        explicit SelectionSnapshot(const TLCanvas* canvas);
        ~SelectionSnapshot();
        SelectionSnapshot(const SelectionSnapshot&) = delete;
        SelectionSnapshot& operator=(const SelectionSnapshot&) = delete;

    private:
        QPointer<const TLCanvas> canvas_;
    };
    void selectObject(TLObjectID id);
    void selectObjects(const QList<TLObjectID>& ids);
    void updateSelectedObjects(const QList<TLObjectID>& select, const QList<TLObjectID>& deselect);
    void selectAll();
    TLObjectID findCanvasObject(TLObjectID id) const;
    bool objectInCollapsedContainer(const TLObjectID& id);
    TLObjProps* objectInfo(TLObjectID id);
    QSet<unsigned long long> containerContentIds(TLObjectID id, TLObjProps::ObjectTypes typeFilter);
    QList<TLObjectID> visibleObjects() const;
    int nodeCount() const;
    QMenu* createObjectMenu(TLObjectID id);
    // Shows a right-click menu of the canvas or its items at a screen position and returns the entry
    // chosen. Tests answer the menu through a hook instead of blocking in it: the hook gets the menu as
    // built and returns the entry to trigger (or null).
    static QAction* execContextMenu(QMenu& menu, const QPoint& screenPos);
    static void setMenuHookForTests(std::function<QAction*(QMenu&)> hook);
    // The feature links at the input and output ports of a network node (bookmark, loop, input or
    // output node, feature type, transformer); empty for any other object.
    QSet<unsigned long long> getConnectedLinks(const unsigned long long& id) const;

    // Arranging without dragging. layoutNodes queues placement and alignment rules for every node of a
    // document that has no positions yet (walking downstream from its sources); the layout moves the
    // items when it next runs. resizeNodes gives nodes, annotations and containers their preferred
    // widths at once (the change reaches the document as a canvas edit): the automatic type toggles
    // between fitting the text and the minimum width; with keepFarEdge each keeps its right edge.
    void layoutNodes();
    void resizeNodes(const QList<unsigned long long>& ids, bool keepFarEdge, TLResizeType type);

    // Adds a free annotation holding `text` at the top-right corner of the visible part of the canvas,
    // as one undoable step that also shows annotations when they are switched off.
    void addWorkspaceSummaryAnnotation(const QString& text);

    // Editing state and viewport.
    bool endEdits();
    bool isEditing() const;
    QPixmap grabViewport() const;
    void setBackgroundBrush(const QBrush& brush);
    QScrollBar* verticalScrollBar() const;
    QScrollBar* horizontalScrollBar() const;
    bool isBlankCanvasHintVisible() const;
    bool blankHintVisible();

    // Drag mode.
    DragMode dragMode() const;
    int dragModeValue() const { return int(dragMode()); }
    void setDragMode(DragMode mode);
    bool isDragging() const;

    // Read-only.
    bool isReadOnly() const { return readOnly_; }
    void toggleReadOnly();

    // Quick add.
    static bool shouldShowQuickAdd(const QKeyEvent* event);
    void restoreDefaultState();
    static QZYVQuickSearch* quickSearch();
    // Inserts the transformers of a gallery drag at a canvas point. The payload is checked whole
    // first (item count against the data, well-formed items, known transformers); anything wrong
    // is refused with a log line and nothing is inserted. False when refused.
    bool dropGalleryItems(const QMimeData* mime, const QPoint& pos);

    // Zoom.
    int currentZoomLevel() const;
    void setCurrentZoomLevel(int level) { setZoomLevel_helper(true, level, false); }
    QTransform calculateTransform(int level) const;
    static double defaultZoomScale();
    static QMarginsF minimumItemsInSceneMargin() { return QMarginsF(600, 200, 600, 200); }

    // Viewport geometry.
    QRectF visibleScene() const;
    QRect viewRect() const;
    QPoint viewCenter() const { return viewRect().center(); }
    QPointF visibleSceneCenter() const;
    QPointF visibleDocCenter() const;
    QPointF mousePos() const;
    QPointF mapToScene(const QPoint& point) const;
    QPoint mapFromScene(const QPointF& point) const;
    QPointF mapToDocument(const QPointF& scenePoint) const;

    // Navigation.
    void centerObject(unsigned long long id);
    QRectF zoomToObject(unsigned long long id, int maxZoom);
    void zoomToRect(const QRectF& rect, int maxZoom);
    bool isAnimating() const { return animating_; }
    int queuedAnimationCount() const { return int(animationQueue_.size()); }
    QAbstractAnimation* ensureVisibleRectAnimation(QRectF rect);
    QAbstractAnimation* centerOnAnimation(const QRectF& rect);
    QAbstractAnimation* zoomToRectAnimation(const QRectF& rect, int maxZoom, bool& ok);
    QAbstractAnimation* setScrollPositionsAnimation(int x, int y);

public Q_SLOTS:
    void showQuickAdd(TLQuickAddFilters typeFilters) const;
    void setZoomLevel(int zoomLevel);
    void setZoomLevel(bool emitChange, int zoomLevel);
    void zoomToExtents();
    void zoomToSelections();
    void moveViewport(const QRectF& rect);
    void scrollToObject(TLObjectID id, bool animate);

Q_SIGNALS:
    void zoomChanged(int zoomLevel);
    void viewportChanged(const QRectF& rect);
    void selectionDone();
    void nonDistinctSelection();
    // The data caches of objects asked for in the data viewer (the data preview follows these), or
    // asked out of it.
    void cachesViewRequested(const QList<TLObjectID>& ids, bool exclusive);
    void cachesRemovalRequested(const QList<TLObjectID>& ids);
    void dragModeChanged(TLCanvas::DragMode dragMode);
    void shown();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    virtual bool gestureEvent(QGestureEvent* event);

private Q_SLOTS:
    void onViewportChanged(const QRectF& rect);
    void synchZoom();
    void incrementalZoom(int zoomIncrement);
    void scrollToObjectNoAnimate(TLObjectID id);
    void animationActionFinished();
    void onSceneSelectionChanged();

private:
    void setup();
    void setZoomLevel_helper(bool emitChange, int level, bool anchorUnderMouse);
    // The stored view position (scene coordinates) moved into the area the canvas can show.
    QPointF validViewPosition(const QPointF& scenePoint);
    void startAnimations();
    void selectShown(TLObjectID id, bool select);
    // Fits the items to their preferred rectangles, the same size for all with match; whether any
    // size changed.
    bool doResize(const QList<TLNodeComponentGraphicsItem*>& items, bool minimum, bool keepFarEdge, bool match);
    // Applies one rectangle to an item's container and position; whether the size changed.
    bool updateBounds(TLNodeComponentGraphicsItem* item, bool keepFarEdge, bool heightToo, const QRectF& rect);

    QList<AnimateRect> animationQueue_;
    bool animating_ = false;
    // The selection read once while a SelectionSnapshot lives.
    mutable int snapshotDepth_ = 0;
    mutable std::optional<QList<TLObjProps*>> selectionSnapshot_;
    mutable std::optional<bool> hasSelectionSnapshot_;
    mutable std::optional<bool> editingSnapshot_;
    mutable std::optional<QList<QGraphicsItem*>> selectedItemsSnapshot_;
    // The scene's selected items; read once while a snapshot lives (reading them walks each item's parents).
    QList<QGraphicsItem*> sceneSelectedItems() const;
    mutable quint64 snapshotId_ = 0; // of the selection state read; 0 when nothing is kept
    static inline quint64 lastSnapshotId_ = 0;
    // The document's history as the kept state was read: a change recorded or a step undone or redone
    // since (even one whose notice is still to come) has it read anew.
    struct DocumentState
    {
        quint64 changes = 0;
        int index = 0;
        int count = 0;
        bool operator==(const DocumentState&) const = default;
    };
    DocumentState documentState() const;
    mutable DocumentState snapshotDocumentState_;
    mutable bool snapshotStale_ = false;
    // The selection, the focus item or the document changed: what was read is read anew by the next
    // snapshot.
    void forgetSelectionSnapshot() const;
    void clearSnapshotValues() const;
    TLDoc* document_ = nullptr;
    TLCanvasSceneController* sceneController_ = nullptr;
    std::unique_ptr<TLCanvasLayout> layout_;
    TLGraphicsView* view_ = nullptr;
    bool readOnly_ = false;
    QMetaObject::Connection viewportConnection_;
    // Ctrl+B (a bookmark around the selection) and Enter/Return (the style dialog of the selected
    // connections). Not added to the widget: the key handling tries their shortcuts itself.
    TLInsertBookmarkAction* insertBookmark_ = nullptr;
    SetLinkPropertiesAction* linkProperties_ = nullptr;
    VisualizeAction* visualize_ = nullptr; // the caches of the selection (Ctrl+I)

    static QPointer<QZYVQuickSearch> quickSearch_;
};
