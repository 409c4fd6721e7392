/*
 * Zooms to an object by its id and then selects it. The id is copied in the constructor, so
 * triggering does not go back to the object pointer. A null object leaves INVALID_ID, a hidden
 * entry and an onTriggered that returns early.
 */
#include "actions/zoomtoobjectaction.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "wsmodel/tlobject.h"

ZoomToObjectAction::ZoomToObjectAction(TLCanvas* canvas, TLObjProps* object, QObject* parent)
    : TLCanvasAction(QStringLiteral("ZoomToObjectAction"), parent),
      id_(object ? object->objectID() : TLObject::INVALID_ID)
{
    editTargets().setCanvas(canvas);
    if (!object) {
        setVisible(false);
        return;
    }
    editTargets().setObjects({object});
    setText(tr("&Zoom %1").arg(object->objectTypeDescription(TLObjProps::PrepositionTo)));
    if (canvas) {
        const unsigned long long shownAs = canvas->findCanvasObject(id_);
        // A different id means that the canvas shows the object through another item, so the text
        // names that container instead.
        if (shownAs != id_)
            if (TLGraphicsItem* item = canvas->sceneController()->graphicsItemForID(shownAs); item && item->objectInfo())
                setText(tr("&Zoom to containing %1")
                            .arg(item->objectInfo()->objectTypeDescription(TLObjProps::NoPreposition)));
    }
    finishSetup();
}

void ZoomToObjectAction::onTriggered()
{
    TLCanvas* c = canvas();
    if (!c || id_ == TLObject::INVALID_ID)
        return;
    c->zoomToObject(id_, 100);
    c->selectObject(id_);
}

#include "moc_zoomtoobjectaction.cpp"
