#include "commands/testenv_tltoolsdeletedeploymentparametersaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "server/qzyvservermanager.h"
#include "server/qzyvserverutil.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

#include <algorithm>

TESTENV_TLToolsDeleteDeploymentParametersAction::TESTENV_TLToolsDeleteDeploymentParametersAction(QObject* parent)
    : TESTENV_TLToolsServerDeleteAction(QStringLiteral("Delete Deployment Parameters..."),
                                        QStringLiteral("ToolsDeleteDeploymentParams"),
                                        QStringLiteral("Delete specified deployment parameters"),
                                        QStringLiteral("Delete Deployment Parameters"), parent)
{ }

std::optional<QStringList> TESTENV_TLToolsDeleteDeploymentParametersAction::listNames()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    const TLDoc* doc = canvas ? canvas->document() : nullptr;
    const GlobalParameterMgr* parameters = doc ? doc->globalParameterManager() : nullptr;
    if (!parameters)
        return std::nullopt;
    return parameters->getParameters(kDeploymentParameter);
}

void TESTENV_TLToolsDeleteDeploymentParametersAction::deleteNames(const QStringList& names)
{
    QZYVServerManager* server = QZYVServerManager::instance();
    QZYVServerManager::DeploymentParameters kept = server->deploymentParameters();
    const bool canCreate = server->canCreateDeploymentParams();
    for (const QString& name : names) {
        if (QZYVServerUtil::TESTENV_deleteDeploymentParameter(name)) {
            kept.erase(std::remove_if(kept.begin(), kept.end(), [&name](const auto& entry) { return entry.first == name; }),
                       kept.end());
            continue;
        }
        // The server's answer goes below the message.
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = QZYVServerUtil::lastError();
        QZYVMessageBox::showError(window(), QStringLiteral("Unable to delete deployment parameter ") + name, options);
    }
    server->setDeploymentParameters(kept, canCreate);
}

#include "moc_testenv_tltoolsdeletedeploymentparametersaction.cpp"
