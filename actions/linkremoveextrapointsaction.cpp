/*
 * Removes the bend points of one connection through a single operation. The constructor counts the
 * points in the passed record to decide whether to offer the command; the trigger works from the
 * stored identifier alone.
 */
#include "actions/linkremoveextrapointsaction.h"

#include "actions/linkactionsupport.h"
#include "operations/linkremoveextrapointsoperation.h"

LinkRemoveExtraPointsAction::LinkRemoveExtraPointsAction(TLCanvas* canvas, TLObjProps* connection, QObject* parent)
    : TLCanvasAction(tr("&Remove Extra Vertices"), QStringLiteral("LinkRemoveExtraPoints"), parent),
      connectionId_(connection ? connection->objectID() : 0)
{
    editTargets().setCanvas(canvas);
    // The record is the caller's: only its identifier is kept.
    if (connection)
        editTargets().setIds({connection->objectID()});
    setRequirements(0);
    finishSetup(linkactions::bendPointCount(connection) > 0);
}

void LinkRemoveExtraPointsAction::onTriggered()
{
    // An identifier of 0 means that the constructor was given no record, so there is no connection
    // to change.
    if (!targets().document() || !connectionId_)
        return;
    TLCanvasActionTargets::execute(new LinkRemoveExtraPointsOperation(targets().document(), connectionId_),
                                   tr("Remove Extra Vertices on Connection"));
}

#include "moc_linkremoveextrapointsaction.cpp"
