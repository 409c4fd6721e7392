#include "commands/testenv_tltoolsswitchorgpermissionsaction.h"

#include "commands/testenv_tlswitchorgpermissionsdialog.h"
#include "commands/tlcommandcontext.h"
#include "prompter/zyvaccountmanager.h"
#include "widgets/qzyvinteraction.h"

TESTENV_TLToolsSwitchOrgPermissionsAction::TESTENV_TLToolsSwitchOrgPermissionsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("Switch Org Permissions..."), QStringLiteral("ToolsSwitchOrgPermissions"),
                                  parent)
{
    setToolTip(QStringLiteral("Simulate switching organization AI permissions"));
    setStatusTip(toolTip());
}

void TESTENV_TLToolsSwitchOrgPermissionsAction::onTriggered()
{
    ui::prompter::ZYVAccountManager* accounts = ui::prompter::ZYVAccountManager::instance();
    if (!accounts->isLoggedIn())
        return;
    TESTENV_TLSwitchOrgPermissionsDialog::Values current;
    current.aiEnabled = accounts->isOrgAIAllowed();
    current.aiContextEnabled = accounts->isOrgAIContextAllowed();
    current.organisationName = accounts->organisationName();
    current.httpStatusCode = accounts->squishGetSimulatedOrgHttpErrorCode();
    current.errorMessage = accounts->squishGetSimulatedOrgHttpErrorMessage();
    TESTENV_TLSwitchOrgPermissionsDialog dialog(accounts->userName(), current, tlcommand::dialogParent());
    if (QZYVInteraction::exec(&dialog) != QDialog::Accepted)
        return;
    const TESTENV_TLSwitchOrgPermissionsDialog::Values chosen = dialog.values();
    accounts->squishSimulateOrgPermissions(chosen.aiEnabled, chosen.aiContextEnabled, chosen.organisationName,
                                           chosen.httpStatusCode, chosen.errorMessage, chosen.backgroundCheck);
}

#include "moc_testenv_tltoolsswitchorgpermissionsaction.cpp"
