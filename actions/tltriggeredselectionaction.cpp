/*
 * Supplies the shared parts of actions that work on selected node objects: counting them for the
 * enabled state, choosing the object list on a trigger, and applying new boxes as one step. The
 * tracker gives the current canvas and document at each call, so neither is stored here. A
 * subclass computes the boxes in its onTriggered(objects) and can pass them to
 * executeBoundingBoxes().
 */
#include "actions/tltriggeredselectionaction.h"

#include "app/tldoctracker.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "operations/objectboundingboxoperation.h"
#include "wsmodel/tldoc.h"

TLTriggeredSelectionAction::TLTriggeredSelectionAction(const QString& text, QObject* trackerSource, int minimumCount,
                                                       QObject* parent, const QList<TLObjProps*>& objects)
    : QZYVAbstractTriggeredAction(text, QString(), parent),
      tracker_(new TLDocTracker(trackerSource, this)),
      objects_(objects),
      minimumCount_(minimumCount)
{
    connect(tracker_, &TLCanvasTracker::currentCanvasChanged, this, &TLTriggeredSelectionAction::updateState);
}

TLTriggeredSelectionAction::~TLTriggeredSelectionAction() = default;

bool TLTriggeredSelectionAction::isNodeObject(const TLObjProps* object)
{
    // A null object becomes 0, just outside the accepted range.
    const int type = object ? int(object->objectType()) : 0;
    return type >= 1 && type <= 127;
}

TLTopLevelGraphicsItem* TLTriggeredSelectionAction::topLevelItem(TLCanvas* canvas, const TLObjProps* object)
{
    if (!canvas || !object || !canvas->sceneController())
        return nullptr;
    // The item found for the id need not be the top-level one, so the search climbs its parents
    // until one is.
    for (QGraphicsItem* item = canvas->sceneController()->graphicsItemForID(object->objectID()); item;
         item = item->parentItem()) {
        if (auto* top = dynamic_cast<TLTopLevelGraphicsItem*>(item))
            return top;
    }
    return nullptr;
}

void TLTriggeredSelectionAction::executeBoundingBoxes(const QHash<unsigned long long, QVariant>& boxes)
{
    TLDoc* doc = tracker_->currentDoc();
    if (!doc)
        return;
    if (TLCanvas* canvas = tracker_->currentCanvas())
        canvas->endEdits();
    auto* step = new ObjectBoundingBoxOperation(doc, boxes, true);
    step->setDescription(toolTip());
    step->execute(false);
}

void TLTriggeredSelectionAction::updateState()
{
    int count = 0;
    if (TLCanvas* canvas = tracker_->currentCanvas()) {
        for (const TLObjProps* object : canvas->selectedObjects()) {
            // Other selected objects are not counted, as the increment runs only after the node
            // test. With a minimum of 2 and three nodes selected, the loop stops at the second.
            if (isNodeObject(object) && ++count >= minimumCount_)
                break;
        }
    }
    setEnabled(count >= minimumCount_);
}

void TLTriggeredSelectionAction::onTriggered()
{
    // Objects given at construction take precedence over the selection. They are held as plain
    // pointers, so they must still exist when the action is triggered.
    if (!objects_.isEmpty())
        onTriggered(objects_);
    else if (TLCanvas* canvas = tracker_->currentCanvas())
        onTriggered(canvas->selectedObjects());
}

#include "moc_tltriggeredselectionaction.cpp"
