/*
 * Opens the examples dialog of the application object. Two conditions govern the command, full
 * menus and no open three-way merge; updateState shows them as visibility and enablement.
 */
#include "commands/tlfiletemplateaction.h"

#include "app/tlapp.h"
#include "commands/tlcommandcontext.h"

TLFileTemplateAction::TLFileTemplateAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/workspace_from_template.svg"), tr("&Examples"), QStringLiteral("FileTemplate"), parent),
      IAddToToolBarAction(false)
{
    setToolTip(tr("Creates a workspace from a template file or ZYV Pellox template"));
    setStatusTip(tr("Workspace from template"));
    setIconText(tr("Template"));
}

void TLFileTemplateAction::updateState()
{
    setVisible(tlcommand::fullMenus());
    setEnabled(!tlcommand::threeWayMergeOpen(this));
}

void TLFileTemplateAction::onTriggered()
{
    // Both conditions are read again here, since a public slot can be called directly, without
    // regard to whether the action is visible or enabled.
    if (!tlcommand::fullMenus() || tlcommand::threeWayMergeOpen(this) || !TLApp::instance_)
        return;
    TLApp::instance_->showExamplesDialog(zyv::internal::_v0::telemetry::ActionContextComponent::FileExamples);
}

#include "moc_tlfiletemplateaction.cpp"
