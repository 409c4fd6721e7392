/*
 * Has the application create a blank workspace after the user agrees to leave compare mode,
 * passing along the component it was constructed with.
 */
#include "commands/tlfilenewaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "app/tlapp.h"
#include "commands/tlcommandcontext.h"
#include "resources/qzyvresicon.h"

TLFileNewAction::TLFileNewAction(ActionContextComponent component, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericNew), tr("&New"),
                                  QStringLiteral("FileNew"), parent),
      IAddToToolBarAction(true),
      component_(component)
{
    setShortcuts(QKeySequence::New);
    // The tooltip reads shortcut(), the first of the platform's New keys, so the shortcuts must be
    // set before it.
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Create Workspace (%0)"), shortcut()));
    setStatusTip(tr("Create a new workspace"));
}

void TLFileNewAction::updateState()
{
    setVisible(tlcommand::fullMenus());
    setEnabled(!tlcommand::threeWayMergeOpen(this));
}

void TLFileNewAction::onTriggered()
{
    // Relies on the flag left by the last updateState(), which covers the three-way merge.
    if (!isEnabled() || !TLApp::instance_)
        return;
    if (!tlcommand::confirmLeavingCompare(this, tr("Opening a file exits the Compare tool. Do you want to continue?")))
        return;
    TLApp::instance_->createBlankWorkspace(component_);
}

#include "moc_tlfilenewaction.cpp"
