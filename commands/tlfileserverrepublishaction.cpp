/*
 * Publishes an already published workspace again through the main window. Two sources are
 * involved: updateState reads the published state of the active document, while onTriggered only
 * needs the window and leaves the work to it.
 */
#include "commands/tlfileserverrepublishaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "document/tlsuperdocstate.h"

TLFileServerRepublishAction::TLFileServerRepublishAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/corvix_republish.svg"), tr("Republ&ish to ZYV Corvix"), QStringLiteral("FileServerRepublish"), parent),
      IAddToToolBarAction(true)
{
    setToolTip(tr("Republish to ZYV Corvix"));
    setStatusTip(tr("Publish this workspace to ZYV Corvix (without prompting)"));
    setIconText(tr("Republish"));
}

void TLFileServerRepublishAction::updateState()
{
    const TLSuperDoc* doc = tlcommand::activeDocument();
    // The null test comes first because published() takes the document by reference.
    setEnabled(doc && TLSuperDocState::published(*doc));
}

void TLFileServerRepublishAction::onTriggered()
{
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->republishToServer();
}

#include "moc_tlfileserverrepublishaction.cpp"
