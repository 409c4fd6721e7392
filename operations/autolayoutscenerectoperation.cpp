/*
 * The constructor records the canvas's scene rectangle, visible area and zoom at the moment the
 * step is built, so a step that is to restore the view has to be built before the layout changes
 * it. The afterLayout flag splits the work: with it set only doOperation acts, without it only
 * undoOperation does. Both ask currentCanvas first and leave the view alone when it returns null.
 */
#include "operations/autolayoutscenerectoperation.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsscene.h"
#include "document/tleditorcontext.h"

#include <QCoreApplication>

AutoLayoutSceneRectOperation::AutoLayoutSceneRectOperation(TLCanvas* canvas, bool afterLayout)
    : TLLocalDocOperation<TLDoc>(canvas->document()),
      canvas_(canvas),
      sceneRect_(canvas->scene()->sceneRect()),
      visibleRect_(canvas->visibleScene()),
      zoomLevel_(canvas->currentZoomLevel()),
      afterLayout_(afterLayout)
{ }

AutoLayoutSceneRectOperation::~AutoLayoutSceneRectOperation() = default;

TLCanvas* AutoLayoutSceneRectOperation::currentCanvas(const TLDoc* doc) const
{
    // The QPointer reads as null once the canvas has been deleted, so it is tested before
    // document() is called on it.
    if (!canvas_ || canvas_->document() != doc)
        return nullptr;
    // With a main window, only the canvas of the current tab.
    if (TLEditorContext* context = TLEditorContext::of(doc))
        if (context->currentCanvas() != canvas_)
            return nullptr;
    return canvas_;
}

void AutoLayoutSceneRectOperation::doOperation(TLDoc* doc)
{
    if (!afterLayout_)
        return;
    if (TLCanvas* canvas = currentCanvas(doc)) {
        QCoreApplication::processEvents();
        canvas->zoomToExtents();
    }
}

void AutoLayoutSceneRectOperation::undoOperation(TLDoc* doc)
{
    if (afterLayout_)
        return;
    if (TLCanvas* canvas = currentCanvas(doc)) {
        QCoreApplication::processEvents();
        canvas->scene()->setSceneRect(sceneRect_);
        canvas->setCurrentZoomLevel(zoomLevel_);
        canvas->moveViewport(visibleRect_);
        // A null rectangle with AllLayers marks the whole scene for redrawing, the cached
        // background included.
        canvas->scene()->invalidate(QRectF(), QGraphicsScene::AllLayers);
    }
}

#include "moc_autolayoutscenerectoperation.cpp"
