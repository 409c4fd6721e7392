/*
 * Opens the browser of readers and writers over the parent from the command context; with no state
 * update of its own, the action leaves its enabled state to the base class.
 */
#include "commands/tltoolsbrowsereadersandwritersaction.h"

#include "commands/tlcommandcontext.h"
#include "prompter/browseformatsaction.h"

TLToolsBrowseReadersAndWritersAction::TLToolsBrowseReadersAndWritersAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Browse R&eaders and Writers..."), QStringLiteral("ToolsBrowseReadersAndWriters"), parent)
{
    setToolTip(tr("Browse Readers and Writers"));
    setStatusTip(tr("Browse all readers and writers"));
}

void TLToolsBrowseReadersAndWritersAction::onTriggered()
{
    BrowseFormatsAction::showBrowser(tlcommand::dialogParent());
}

#include "moc_tltoolsbrowsereadersandwritersaction.cpp"
