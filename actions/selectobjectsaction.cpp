/*
 * Stores a canvas and a list of object ids as the action's targets at construction and passes
 * those ids to the canvas as its selection when triggered; without a canvas nothing happens.
 */
#include "actions/selectobjectsaction.h"

#include "canvas/tlcanvas.h"

SelectObjectsAction::SelectObjectsAction(TLCanvas* canvas, const QList<unsigned long long>& ids,
                                         const QString& containerWord, QObject* parent)
    : TLCanvasAction(tr("&Select All Objects in %1").arg(containerWord), QStringLiteral("SelectAllObjectsInBookmark"),
                     parent)
{
    editTargets().setCanvas(canvas);
    editTargets().setIds(ids);
}

void SelectObjectsAction::onTriggered()
{
    if (TLCanvas* c = canvas())
        c->selectObjects(targets().ids());
}

#include "moc_selectobjectsaction.cpp"
