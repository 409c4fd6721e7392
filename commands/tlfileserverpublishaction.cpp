/*
 * Hands publishing over to the main window found for this action. The same window decides in
 * updateState whether the command is enabled, so the conditions for publishing are kept there and
 * not here.
 */
#include "commands/tlfileserverpublishaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"

TLFileServerPublishAction::TLFileServerPublishAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/corvix_publish.svg"), tr("Publish to &ZYV Corvix..."), QStringLiteral("FileServerPublish"), parent),
      IAddToToolBarAction(true)
{
    setToolTip(tr("Publish to ZYV Corvix"));
    setStatusTip(tr("Publish content to ZYV Corvix"));
    setIconText(tr("Publish"));
}

void TLFileServerPublishAction::updateState()
{
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    // Without a window the command is disabled.
    setEnabled(window && window->canPublishToServer());
}

void TLFileServerPublishAction::onTriggered()
{
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->publishToServer();
}

#include "moc_tlfileserverpublishaction.cpp"
