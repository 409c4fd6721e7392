/*
 * Adds a vertex to one connection at a segment and point fixed at construction. The constructor
 * decides from these two values whether the command is offered, and the trigger passes them
 * unchanged to an undoable operation.
 */
#include "actions/linkaddpointaction.h"

#include "operations/linkaddvertexoperation.h"

LinkAddPointAction::LinkAddPointAction(TLCanvas* canvas, unsigned long long connectionId, int segmentIndex,
                                       const QPointF& point, QObject* parent)
    : TLCanvasAction(tr("&Insert Vertex on Connection"), QStringLiteral("LinkAddPoint"), parent),
      connectionId_(connectionId),
      segmentIndex_(segmentIndex),
      point_(point)
{
    editTargets().setCanvas(canvas);
    editTargets().setIds({connectionId});
    setRequirements(0);
    // The exact origin is what a menu opened away from a connection passes.
    finishSetup(segmentIndex >= 0 && point != QPointF(0, 0));
}

void LinkAddPointAction::onTriggered()
{
    // Segment 0 is a valid first segment, so only negative values such as -1 stop here.
    if (!targets().document() || segmentIndex_ < 0)
        return;
    TLCanvasActionTargets::execute(new LinkAddVertexOperation(targets().document(), connectionId_, segmentIndex_, point_),
                                   tr("Insert Vertex on Connection"));
}

#include "moc_linkaddpointaction.cpp"
