// The main window's two connection panels: their docks, their refresh after every step and on read-only
// changes, and the canvas's selected connection handed to the attribute panel.
#include "mainwindow/tlmainwindow.h"

#include "dialogs/qzyvattributeconnectionsdialog.h"
#include "dialogs/qzyvfeaturetypeconnectionsdialog.h"

// Both panels are built on the view that superView() returns at this moment. Each dock is added
// and then closed at once, so neither shows until it is opened.
void TLMainWindow::createConnectionDocks()
{
    featureConnections_ = new QZYVFeatureTypeConnectionsDialog(this, superView());
    setDockWidgetVisible(addDockingWindow(featureConnections_, QStringLiteral("feature type connections"),
                                          ads::BottomDockWidgetArea, true, BuildDockMenu),
                         false, false);
    attributeConnections_ = new QZYVAttributeConnectionsDialog(this, superView());
    setDockWidgetVisible(addDockingWindow(attributeConnections_, QStringLiteral("attribute connections"),
                                          ads::BottomDockWidgetArea, true, BuildDockMenu),
                         false, false);
}

// The null checks let this be called before createConnectionDocks has run. A panel that does not
// exist yet is passed over.
void TLMainWindow::refreshConnectionPanels()
{
    if (featureConnections_)
        featureConnections_->refresh();
    if (attributeConnections_)
        attributeConnections_->refresh();
}

// Updates just the buttons of both panels, without the refresh that refreshConnectionPanels asks
// for.
void TLMainWindow::updateConnectionPanelButtons()
{
    if (featureConnections_)
        featureConnections_->updateButtonStatuses();
    if (attributeConnections_)
        attributeConnections_->updateButtonStatuses();
}

// Hands over the link pointer as it came, null included. The feature type panel does not follow
// the selection.
void TLMainWindow::onFeatureLinkSelected(TLFeatLink* link)
{
    if (attributeConnections_)
        attributeConnections_->onLinkSelected(link);
}
