// What every canvas item reaches the rest of the editor through: object information, the item
// registry, floating toolbars, edits that become undo steps, port hit-testing for link drags,
// z-order services. The scene controller is its one implementation. Items never change the model
// themselves; they report changes through changeItem() between startChanges() and applyChanges().
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class QMenu;
class TLCanvas;
class TLGraphicsItem;
class TLGraphicsToolbarProxy;
class TLGUITheme;
class TLTopLevelGraphicsItem;

class TLGraphicsItemDelegate
{
public:
    virtual ~TLGraphicsItemDelegate() = default;

    // Fills info with the object's display record, allocating a TLObjPropsRecord when info is null
    // (the caller owns it). False, with info deleted and set to null, when the object is unknown.
    virtual bool makeGraphicInfo(TLObjectID id, TLObjProps*& info) = 0;
    // The object itself, then its visible descendants.
    virtual QList<TLObjectID> objectComponents(TLObjectID id) = 0;
    virtual TLObjProps::ObjectType objectType(TLObjectID id) = 0;

    // The item registry: components register themselves when built and unregister when destroyed.
    virtual TLGraphicsItem* graphicsItemForID(TLObjectID id) = 0;
    // The registered item when it is selectable, else its top-level item.
    virtual TLGraphicsItem* selectableGraphicsItemFromID(TLObjectID id) = 0;
    virtual void mapGraphicsItem(TLGraphicsItem* item) = 0;
    virtual void unmapGraphicsItem(TLGraphicsItem* item) = 0;

    // Context menu for an item, or for the background when item is null; the caller owns it.
    virtual QMenu* createContextMenu(TLGraphicsItem* item, const QPointF& scenePos) = 0;
    virtual TLGraphicsToolbarProxy* getToolbar(TLGraphicsItem* item) = 0;
    virtual TLGraphicsToolbarProxy* createToolbar(TLGraphicsItem* item) = 0;
    virtual void destroyToolbar(TLGraphicsItem* item) = 0;
    // The menus of a feature-count label and of a data-cache button: the cached data of the port the
    // item stands for and the workspace's rejected-feature handling; null when the item has none.
    virtual std::unique_ptr<QMenu> createFeatureCountContextMenu(TLGraphicsItem* item) = 0;
    virtual std::unique_ptr<QMenu> createDataCacheContextMenu(TLGraphicsItem* item) = 0;

    virtual void objectSelectionChanged(TLGraphicsItem* item, bool selected) = 0;
    // A change of many items' selection at once (select all, clearing it, a press or a rubber band):
    // between the two calls the items' selection notices are gathered, and the change is announced
    // once when the outermost one ends, whatever the number of items. Use TLSelectionChange.
    virtual void beginSelectionChange() { }
    virtual void endSelectionChange() { }
    virtual bool isChangingSelection() const { return false; }
    // Whether the open selection change has the scene repainted whole: its items need not ask for
    // their own areas to be repainted.
    virtual bool repaintsWholeScene() const { return false; }
    // Shows a text in the main window's status bar: its right-hand default message when right is
    // set, else its left-hand message. Hovered components show their object's status tip.
    virtual void setStatusText(const QString& text, bool right) = 0;
    // The links attached to a port, in the model's order.
    virtual QList<TLObjectID> linksForPort(TLObjectID port) = 0;
    // Repaints the links attached to a port or to the ports of a node.
    virtual void updateConnectedLinks(TLGraphicsItem* item) = 0;
    // Whether a hidden link is drawn because one of its ends is selected.
    virtual bool revealHiddenLink(const TLGraphicsItem* item) = 0;
    virtual void moveConnectedObjectsToForeground(TLGraphicsItem* item, bool front) = 0;

    // Edit groups: everything reported between startChanges() and applyChanges() becomes one step.
    virtual void changeItem(TLGraphicsItem* item, TLObjProps::Modification type, const QVariant& value) = 0;
    virtual void applyChanges() = 0;
    virtual void startChanges() = 0;

    virtual TLGUITheme* theme() const = 0;
    virtual TLCanvas* canvas() const = 0;
    virtual bool isUserEditingScene() const = 0;
    virtual bool showHelp(TLObjectID id) const = 0;
    // The tooltip of a node, made when it is about to show (never ahead): a transformer's, with the
    // banner of its error first, or a loop's. Empty for other objects and where no document answers.
    virtual QString nodeToolTip(TLObjectID id) const { return QString(); }
    // The port item under a point for a dragged link end (see the controller).
    virtual TLGraphicsItem* portAtPoint(const QPointF& point, TLObjProps::PortType portType,
                                        TLObjProps::ObjectType objectType) = 0;
    virtual bool isDragging() const = 0;
    // Runs the edit-properties action of the item's object when it is visible; whether it ran.
    virtual bool editObject(TLGraphicsItem* item) = 0;
    // Connects two objects (two ports, or a node into a link) as one undoable step; a hidden feature
    // link as target is left alone.
    virtual void connectObjects(TLGraphicsItem* source, TLGraphicsItem* target) = 0;
    // Opens the data that passed the object (its data caches) in the data viewer.
    virtual void visualizeObject(TLObjectID id) = 0;
    // The same from the object's data-cache button: exclusive replaces what the viewer shows, else the
    // object's caches are added.
    virtual void visualizeObjectCaches(TLObjectID id, bool exclusive) = 0;
    // Takes the object's data caches out of the data viewer.
    virtual void removeObjectCaches(TLObjectID id) = 0;
    // Adds a vertex to a link on segment index at a document point, as one undoable step.
    virtual void addPointToLink(TLGraphicsItem* link, int index, const QPointF& point) = 0;
    // Moves the link's dragged end to a port as one undoable step; 0 (no port) deletes the link.
    virtual void reconnectLink(TLGraphicsItem* link, TLObjectID portId) = 0;

    // Document coordinates grow upwards, scene coordinates downwards.
    virtual QPointF mapToDoc(const QPointF& point) const { return QPointF(point.x(), -point.y()); }
    virtual QPointF mapFromDoc(const QPointF& point) const { return QPointF(point.x(), -point.y()); }

    // The top-level item of graphicsItemForID(id), or null.
    TLTopLevelGraphicsItem* topLevelItemForID(TLObjectID id);
};

// Keeps a selection change of the delegate open for its lifetime (see beginSelectionChange()).
class TLSelectionChange
{
public:
    explicit TLSelectionChange(TLGraphicsItemDelegate* delegate) : delegate_(delegate)
    {
        if (delegate_)
            delegate_->beginSelectionChange();
    }
    ~TLSelectionChange()
    {
        if (delegate_)
            delegate_->endSelectionChange();
    }
    TLSelectionChange(const TLSelectionChange&) = delete;
    TLSelectionChange& operator=(const TLSelectionChange&) = delete;

private:
    TLGraphicsItemDelegate* delegate_;
};
