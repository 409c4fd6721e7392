/*
 * Starts a download from the server by asking the main window found for this action. The class
 * adds no rule of its own for when the command is enabled, and triggering it without a window does
 * nothing.
 */
#include "commands/tlfileserverdownloadaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"

TLFileServerDownloadAction::TLFileServerDownloadAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/corvix_download.svg"), tr("Do&wnload from ZYV Corvix..."), QStringLiteral("FileServerDownload"), parent),
      IAddToToolBarAction(true)
{
    setToolTip(tr("Download from ZYV Corvix"));
    setStatusTip(tr("Download content from ZYV Corvix"));
    setIconText(tr("Download"));
}

void TLFileServerDownloadAction::onTriggered()
{
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->fetchFromServer(0);
}

#include "moc_tlfileserverdownloadaction.cpp"
