// Keeps the scene of one canvas in step with the document the canvas shows: one top-level item per
// visible top-level object, built, refreshed and removed as the change notifier delivers its
// batches; applies selection requests; shows the blank-canvas hint while there is nothing to show.
// It is also the item delegate through which every item reaches the rest of the editor.
#pragma once

#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsitemdelegate.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointer>

#include <memory>

class TLBlankCanvasHintGraphicsItem;
class TLGraphicsScene;
class TLCanvasActionHandler;

class TLCanvasSceneController : public QObject, public TLGraphicsItemDelegate
{
    Q_OBJECT

public:
    explicit TLCanvasSceneController(TLCanvas* canvas);
    ~TLCanvasSceneController() override;

    void setNotifier(TLDocCanvasNotifier* notifier);
    TLDocCanvasNotifier* notifier() const { return notifier_; }
    // The scene, made with the hint on first use.
    TLGraphicsScene* scene();
    void addObjectToScene(TLObjectID id);
    void setSceneReadOnly(bool readOnly);
    bool isSceneReadOnly() const { return sceneReadOnly_; }
    bool isBlankCanvasHintVisible() const;
    void updateBlankCanvasVisibility();
    // Sets the z-follows-model flag, raises or restores, and clears the flag again after raising.
    void moveTopLevelToForeground(TLTopLevelGraphicsItem* item, bool front);
    int itemCount() const { return int(items_.size()); }

    // TLGraphicsItemDelegate
    bool makeGraphicInfo(TLObjectID id, TLObjProps*& info) override;
    QList<TLObjectID> objectComponents(TLObjectID id) override;
    TLObjProps::ObjectType objectType(TLObjectID id) override;
    TLGraphicsItem* graphicsItemForID(TLObjectID id) override;
    TLGraphicsItem* selectableGraphicsItemFromID(TLObjectID id) override;
    void mapGraphicsItem(TLGraphicsItem* item) override;
    void unmapGraphicsItem(TLGraphicsItem* item) override;
    QMenu* createContextMenu(TLGraphicsItem* item, const QPointF& scenePos) override;
    TLGraphicsToolbarProxy* getToolbar(TLGraphicsItem* item) override;
    TLGraphicsToolbarProxy* createToolbar(TLGraphicsItem* item) override;
    void destroyToolbar(TLGraphicsItem* item) override;
    std::unique_ptr<QMenu> createFeatureCountContextMenu(TLGraphicsItem* item) override;
    std::unique_ptr<QMenu> createDataCacheContextMenu(TLGraphicsItem* item) override;
    void objectSelectionChanged(TLGraphicsItem* item, bool selected) override;
    void beginSelectionChange() override;
    void endSelectionChange() override;
    bool isChangingSelection() const override { return selectionChangeDepth_ > 0; }
    bool repaintsWholeScene() const override
    {
        return selectionChangeDepth_ > 0 && selectionChangesSeen_ >= kManySelectionChanges;
    }
    void setStatusText(const QString& text, bool right) override { Q_EMIT statusTextChanged(text, right); }
    QList<TLObjectID> linksForPort(TLObjectID port) override;
    void updateConnectedLinks(TLGraphicsItem* item) override;
    bool revealHiddenLink(const TLGraphicsItem* item) override;
    void moveConnectedObjectsToForeground(TLGraphicsItem* item, bool front) override;
    void changeItem(TLGraphicsItem* item, TLObjProps::Modification type, const QVariant& value) override;
    void applyChanges() override;
    void startChanges() override;
    TLGUITheme* theme() const override { return theme_; }
    TLCanvas* canvas() const override { return canvas_; }
    bool isUserEditingScene() const override;
    bool showHelp(TLObjectID id) const override;
    QString nodeToolTip(TLObjectID id) const override;
    TLGraphicsItem* portAtPoint(const QPointF& point, TLObjProps::PortType portType,
                                TLObjProps::ObjectType objectType) override;
    bool isDragging() const override;
    bool editObject(TLGraphicsItem* item) override;
    void connectObjects(TLGraphicsItem* source, TLGraphicsItem* target) override;
    void visualizeObject(TLObjectID id) override;
    void visualizeObjectCaches(TLObjectID id, bool exclusive) override;
    void removeObjectCaches(TLObjectID id) override;
    void addPointToLink(TLGraphicsItem* link, int index, const QPointF& point) override;
    void reconnectLink(TLGraphicsItem* link, TLObjectID portId) override;

public Q_SLOTS:
    void clearScene();

    // The right-click menus, the floating tool bars and the actions of the gestures, as the editor
    // builds them (canvas/tlcanvasactionhandler.h).
    TLCanvasActionHandler* actionHandler() const { return actions_.get(); }

Q_SIGNALS:
    void objectUpdated(TLObjectID id, TLObjProps::Modification type, QVariant value);
    void updatesDone();
    void updatesStarted();
    void selectionChanged();
    // A node (object type 1 to 127) became selected on the canvas; the navigator panel follows it.
    void nodeSelected(TLObjectID id);
    // A text for the main window's status bar (see TLGraphicsItemDelegate::setStatusText).
    void statusTextChanged(const QString& text, bool right);

protected Q_SLOTS:
    void detachNotifier();
    void addItemsToScene(const QList<TLObjectID>& ids);
    void modifySceneItems(const TLDocAppNotifier::ModificationSet& modifications);
    void removeItemsFromScene(const QList<TLObjectID>& ids);
    void updateSelection(const TLDocCanvasNotifier::SelectionSet& selection);
    void showPopupActions(const QList<QAction*>& actions);
    void onThemeChanged();

private:
    // Hands a feature link selected on the canvas to the attribute connections panel.
    void showSelectedLink(TLObjectID id);
    TLDoc* document() const;
    void removeTopLevelItem(TLTopLevelGraphicsItem* item);
    // The feature links at a port, or at every port of a network node, as the model lists them.
    QList<TLObjectID> connectedFeatureLinks(TLObjectID id) const;

    // After a selection change of many items: the floating toolbar on the one selected node, on no other.
    void placeToolbarsForSelection();
    // After a selection change of many items: the connected objects its items asked to raise or restore,
    // and the links they asked to repaint, each once (see settleConnectedObjects).
    void settleConnectedObjects();
    // The connected items of an object that the foreground rule applies to: the top-level items of the
    // links of a network node, or of the nodes at the ends of a feature link.
    // links, when given, keeps each node's links once looked up.
    QList<TLTopLevelGraphicsItem*> connectedTopLevelItems(TLObjectID id, QHash<TLObjectID, QList<TLObjectID>>* links) const;
    QList<TLObjectID> linksOf(TLObjectID id, QHash<TLObjectID, QList<TLObjectID>>* links) const;
    // connectedTopLevelItems() of the object of id, kept on its top-level item when id is the item's
    // primary object (see connectedTops).
    QList<TLTopLevelGraphicsItem*> connectedTopsOf(TLObjectID id);
    // The connected items of top's primary object, kept on top until the connections may have changed.
    const QList<TLTopLevelGraphicsItem*>& connectedTops(TLTopLevelGraphicsItem* top);
    // Works out and keeps the connected items of every top-level item of the scene at once, walking the
    // link items once.
    void connectAllTops();
    // Items were mapped, unmapped or removed, or links or ports changed: the connected items kept on
    // the top-level items are worked out again when next asked.
    void connectionsMayHaveChanged() { ++connectionsVersion_; }
    // Raises each of tops that is selected or connected to a selected object, sends the others back.
    void restackAsSelected(const QList<TLTopLevelGraphicsItem*>& tops);
    static bool isSelectedTop(const TLTopLevelGraphicsItem* top);

    TLDocCanvasNotifier* notifier_ = nullptr;
    QPointer<TLGraphicsScene> scene_;
    QHash<unsigned long long, TLGraphicsItem*> items_;
    // The mapped items of feature links (counted when the document could not say, to be safe): while
    // there are none, a moved node has no link items to repaint and the model need not be asked.
    QSet<const TLGraphicsItem*> linkItems_;
    QHash<unsigned long long, TLGraphicsToolbarProxy*> toolbars_;
    // The top-level items of the objects the last deletion of many took away, kept hidden in the
    // scene by their primary object's id (see TLTopLevelGraphicsItem::retire): an undone deletion
    // gets them back instead of new ones. Qt takes an item out of its scene in time that grows with
    // the scene's item count, and a deletion of many objects takes thousands of items.
    QHash<TLObjectID, TLTopLevelGraphicsItem*> retired_;
    // Deletes the retired items.
    void dropRetiredItems();
    // The retired item of the object, taken from the retired and restored (see
    // TLTopLevelGraphicsItem::restore); null when there is none.
    TLTopLevelGraphicsItem* takeRetiredItem(TLObjectID id);
    TLGUITheme* theme_;
    TLCanvas* canvas_;
    // The editor's menus, tool bars and gesture actions for this canvas (see actionHandler).
    std::unique_ptr<TLCanvasActionHandler> actions_;
    QPointer<TLBlankCanvasHintGraphicsItem> blankHint_;
    bool sceneReadOnly_ = false;
    // An open selection change (beginSelectionChange): its depth, whether an item reported a change,
    // and the last node it selected.
    int selectionChangeDepth_ = 0;
    bool selectionChangePending_ = false;
    TLObjectID lastSelectedNode_ = 0;
    TLObjectID lastSelectedLink_ = 0;
    // Within an open selection change: the objects whose connected objects go to the foreground (raise)
    // or back once it settles, in the order asked, and those whose links are repainted then. Each
    // asking item's top-level item, and whether the item is its primary, are taken while the item is
    // at hand; they hold while no item has been mapped or unmapped since (the connections' version).
    struct ForegroundAsk
    {
        TLObjectID id;
        TLTopLevelGraphicsItem* top;
        bool primary;
        bool raise;
    };
    QList<ForegroundAsk> foregroundPending_;
    quint64 foregroundPendingVersion_ = 0;
    QList<TLObjectID> linkRepaintPending_;
    // The items whose selection the open change has changed so far. From kManySelectionChanges on, the
    // scene is repainted whole (see moveConnectedObjectsToForeground()).
    int selectionChangesSeen_ = 0;
    // The connections' version (see connectionsMayHaveChanged), the one at which connectAllTops() last
    // ran and the count of settlings (see settleConnectedObjects).
    quint64 connectionsVersion_ = 1;
    quint64 allTopsConnected_ = 0;
    quint64 settlings_ = 0;
    // The last settling found two objects that the change selected still selected.
    bool manySelected_ = false;
    static constexpr int kManySelectionChanges = 500;
};
