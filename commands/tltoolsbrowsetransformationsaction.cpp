/*
 * Opens the geographic transformation browser over the parent that the command context supplies,
 * with nothing kept between calls.
 */
#include "commands/tltoolsbrowsetransformationsaction.h"

#include "commands/tlcommandcontext.h"
#include "prompter/browsetransformationsaction.h"

TLToolsBrowseTransformationsAction::TLToolsBrowseTransformationsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Browse Geographic Trans&formations..."), QStringLiteral("ToolsBrowseTransformations"), parent)
{
    setToolTip(tr("Browse Geographic Transformations"));
    setStatusTip(tr("Browse all geographic transformations"));
}

void TLToolsBrowseTransformationsAction::updateState()
{
    // Set without any condition, so the command can also be used while the start page shows or no
    // canvas exists.
    setEnabled(true);
}

void TLToolsBrowseTransformationsAction::onTriggered()
{
    BrowseTransformationsAction::showBrowser(tlcommand::dialogParent());
}

#include "moc_tltoolsbrowsetransformationsaction.cpp"
