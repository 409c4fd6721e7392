/*
 * Opens the coordinate system browser over the parent that the command context supplies, keeping
 * no state of its own.
 */
#include "commands/tltoolsbrowsecoordinatesystemsaction.h"

#include "commands/tlcommandcontext.h"
#include "prompter/browsecoordsysaction.h"

TLToolsBrowseCoordinateSystemsAction::TLToolsBrowseCoordinateSystemsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Browse Coordinate Systems..."), QStringLiteral("ToolsBrowseCoordinateSystems"), parent)
{
    setToolTip(tr("Browse Coordinate Systems"));
    setStatusTip(tr("Browse all coordinate systems"));
}

void TLToolsBrowseCoordinateSystemsAction::updateState()
{
    // No canvas, view or start page is consulted, so browsing does not depend on an open
    // workspace.
    setEnabled(true);
}

void TLToolsBrowseCoordinateSystemsAction::onTriggered()
{
    BrowseCoordSysAction::showBrowser(tlcommand::dialogParent());
}

#include "moc_tltoolsbrowsecoordinatesystemsaction.cpp"
