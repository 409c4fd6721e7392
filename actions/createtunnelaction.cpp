/*
 * Binds the action to one feature connection by its identifier, which is resolved to a link once
 * for the setup and again on the trigger.
 */
#include "actions/createtunnelaction.h"

#include "actions/linkactionsupport.h"
#include "operations/createtunneloperation.h"
#include "wsmodel/tlfeatlink.h"

// Only the identifier is kept, not the link pointer, so a connection deleted in the meantime shows
// up as a failed lookup instead of a dangling pointer.
CreateTunnelAction::CreateTunnelAction(TLCanvas* canvas, unsigned long long connectionId, QObject* parent)
    : TLCanvasAction(tr("Create Tunnel"), QStringLiteral("CreateTunnel"), parent),
      connectionId_(connectionId)
{
    editTargets().setCanvas(canvas);
    editTargets().setIds({connectionId});
    setRequirements(0);
    finishSetup(linkactions::featureLink(targets().document(), connectionId) != nullptr);
}

void CreateTunnelAction::onTriggered()
{
    // Looked up again: the connection may have gone since the menu was made.
    TLFeatLink* link = linkactions::featureLink(targets().document(), connectionId_);
    if (!link)
        return;
    TLCanvasActionTargets::execute(new CreateTunnelOperation(targets().document(), link), tr("Create Tunnel"));
}

#include "moc_createtunnelaction.cpp"
