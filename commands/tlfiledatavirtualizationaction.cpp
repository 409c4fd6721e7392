/*
 * Sets up the download entry and, on trigger, has the main window found for this action fetch from
 * the server; without a window the trigger does nothing.
 */
#include "commands/tlfiledatavirtualizationaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"

TLFileDataVirtualizationAction::TLFileDataVirtualizationAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/data_virtualization.svg"), tr("&Download from ZYV Corvix Data Virtualization..."), QStringLiteral("FileDVDownload"), parent),
      IAddToToolBarAction(true)
{
    setToolTip(tr("Download from ZYV Corvix"));
    setStatusTip(tr("Download content from ZYV Corvix"));
    // Tool buttons show the icon text, so this short form replaces the long menu text there.
    setIconText(tr("Download DV"));
}

void TLFileDataVirtualizationAction::onTriggered()
{
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->fetchDVFromServer(0);
}

#include "moc_tlfiledatavirtualizationaction.cpp"
