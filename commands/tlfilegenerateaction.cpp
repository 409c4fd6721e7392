/*
 * Asks the application's document manager to generate a workspace, once the menu mode, the merge
 * state and the user's consent to leave compare mode allow it.
 */
#include "commands/tlfilegenerateaction.h"

#include "app/tlapp.h"
#include "app/tlsuperdocmanager.h"
#include "commands/tlcommandcontext.h"
#include "resources/qzyvresicon.h"

#include <QKeySequence>

TLFileGenerateAction::TLFileGenerateAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kWorkspaceGenerate), tr("&Generate Workspace..."),
                                  QStringLiteral("FileGenerate"), parent),
      IAddToToolBarAction(true)
{
    setShortcut(QKeySequence(tr("Ctrl+Shift+N"), QKeySequence::NativeText));
    setToolTip(tr("Automatically generates a new workspace based on the selected reader and writer dataset"));
    setStatusTip(tr("Generate Workspace"));
    setIconText(tr("Generate"));
}

void TLFileGenerateAction::updateState()
{
    setVisible(tlcommand::fullMenus());
    setEnabled(!tlcommand::threeWayMergeOpen(this));
}

void TLFileGenerateAction::onTriggered()
{
    // Menu mode and merge state are read afresh instead of trusting the enabled flag, so a change
    // since the last updateState() still stops the command. The application instance is needed for
    // the manager below.
    if (!tlcommand::fullMenus() || tlcommand::threeWayMergeOpen(this) || !TLApp::instance_)
        return;
    // Has to stay ahead of the generation: a refusal returns before the manager is asked for
    // anything.
    if (!tlcommand::confirmLeavingCompare(
            this, QObject::tr("Generating a workspace will result in exiting Compare mode. Do you want to continue?")))
        return;
    if (TLSuperDocManager* manager = TLApp::instance_->superDocManager())
        manager->generateDocument(QString());
}

#include "moc_tlfilegenerateaction.cpp"
