// What a canvas offers the user through the editor's commands: the context menus and floating tool bars
// of its objects, and the edits its gestures ask for (a double-click's properties, a connection drawn, a
// bend point added, a collapsed feature type opened under a dragged attribute connection). The canvas
// builds none of those commands itself: its scene controller makes one handler for its canvas (create)
// and calls it. The editor's actions define the handler (actions/tlcanvasactions.h).
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QList>
#include <QPointF>

#include <memory>

class QAction;
class QMenu;
class QObject;
class TLCanvas;
class TLGraphicsItem;
class TLGraphicsToolbarProxy;

class TLCanvasActionHandler
{
public:
    virtual ~TLCanvasActionHandler();

    // The handler of one canvas (defined with the editor's actions, actions/tlcanvasactions.cpp).
    static std::unique_ptr<TLCanvasActionHandler> create(TLCanvas* canvas);

    // --- Menus: new and owned by the caller, possibly without a visible entry
    // A click on empty canvas at a scene position.
    virtual QMenu* canvasMenu(const QPointF& scenePos) = 0;
    // A click on items (the clicked one first) at a scene position.
    virtual QMenu* objectMenu(const QList<TLGraphicsItem*>& items, const QPointF& scenePos) = 0;
    virtual QMenu* dataCacheMenu(TLGraphicsItem* item) = 0;
    virtual QMenu* featureCountMenu(TLGraphicsItem* item) = 0;

    // --- Floating tool bars, not yet in a scene
    // The tool bar of the item's object; null when it gets none.
    virtual TLGraphicsToolbarProxy* createToolbar(TLGraphicsItem* item) = 0;
    // An empty tool bar for the item, for actions shown on it.
    virtual TLGraphicsToolbarProxy* makeToolbar(TLGraphicsItem* item) = 0;
    // The entries of an annotation being edited (word wrap, properties), parented to parent.
    virtual QList<QAction*> commentActions(const TLObjProps* props, QObject* parent) = 0;

    // --- Gestures
    // Opens the object's properties as its context menu would; false when that is not offered.
    virtual bool editObject(TLObjProps* object) = 0;
    virtual void connectObjects(TLObjProps* source, TLObjProps* target) = 0;
    virtual void addPointToLink(TLObjectID link, int index, const QPointF& point) = 0;
    // Opens a collapsed feature type.
    virtual void expand(TLObjProps* featureType) = 0;
};
