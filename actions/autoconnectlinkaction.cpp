/*
 * Examines the identifiers once, on construction, to settle whether the entry is visible and
 * available, and joins attributes on trigger. updateState only applies the stored result, so later
 * changes in the document do not alter it.
 */
#include "actions/autoconnectlinkaction.h"

#include "actions/linkactionsupport.h"
#include "canvas/tlcanvas.h"
#include "document/tlsuperdocscopedoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

AutoConnectLinkAction::AutoConnectLinkAction(TLCanvas* canvas, const QList<unsigned long long>& ids, QObject* parent)
    : TLCanvasAction(tr("&Auto Connect Attributes"), QStringLiteral("AutoConnectLink"), parent)
{
    editTargets().setCanvas(canvas);
    editTargets().setIds(ids);
    setRequirements(0);
    bool visible = true;
    const TLDoc* doc = targets().document();
    for (unsigned long long id : ids) {
        const TLFeatLink* link = linkactions::featureLink(doc, id);
        if (!link) {
            visible = false; // later identifiers are not examined
            break;
        }
        available_ = available_ || linkactions::leadsIntoFeatureType(link);
    }
    // Comes after the loop, which settles both flags. With no identifiers visible stays true and
    // available_ stays false.
    finishSetup(visible);
}

void AutoConnectLinkAction::updateState()
{
    setEnabled(available_);
}

void AutoConnectLinkAction::onTriggered()
{
    TLDoc* doc = targets().document();
    TLSuperDoc* workspace = targets().superDocument();
    if (!doc || !workspace)
        return;
    // Every attribute link made here is one step; a call that matches nothing leaves no step.
    TLSuperDocScopedOperation scope(tr("Auto-Connect Attributes"), doc, workspace);
    // Each link is looked up and tested again, since it may have changed since construction; one
    // that does not lead into a feature type is passed over.
    for (unsigned long long id : targets().ids())
        if (TLFeatLink* link = linkactions::featureLink(doc, id); link && linkactions::leadsIntoFeatureType(link))
            doc->connectMatchingAttributes(link, {});
}

#include "moc_autoconnectlinkaction.cpp"
