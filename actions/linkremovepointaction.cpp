/*
 * Removes one bend point, picked by index, from one connection. The index is checked against the
 * record at construction, and the trigger hands it on with the stored connection identifier.
 */
#include "actions/linkremovepointaction.h"

#include "actions/linkactionsupport.h"
#include "operations/linkremovevertexoperation.h"

LinkRemovePointAction::LinkRemovePointAction(TLCanvas* canvas, TLObjProps* connection, int vertexIndex,
                                             QObject* parent)
    : TLCanvasAction(tr("Remo&ve Vertex"), QStringLiteral("LinkRemovePoint"), parent),
      connectionId_(connection ? connection->objectID() : 0),
      vertexIndex_(vertexIndex)
{
    editTargets().setCanvas(canvas);
    // The record is the caller's: only its identifier is kept.
    if (connection)
        editTargets().setIds({connection->objectID()});
    setRequirements(0);
    // With three bend points, indexes 0 to 2 pass while -1 and 3 do not. A null record counts as 0
    // points, so no index passes.
    finishSetup(vertexIndex >= 0 && vertexIndex < linkactions::bendPointCount(connection));
}

void LinkRemovePointAction::onTriggered()
{
    if (!targets().document() || !connectionId_)
        return;
    TLCanvasActionTargets::execute(
        new LinkRemoveVertexOperation(targets().document(), connectionId_, vertexIndex_),
        tr("Remove Vertex from Connection"));
}

#include "moc_linkremovepointaction.cpp"
