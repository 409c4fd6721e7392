#include "actions/qzyvdeploymentparametercreatoraction.h"

#include "actions/navigatoritemactionsupport.h"
#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "operations/deploymentparameteraddoperation.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "server/corvixname.h"
#include "server/restclient.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

#include <QMenu>

#include <memory>

namespace {

constexpr auto kNameField = "DEPLOYMENT_PARAMETER_NAME";
constexpr auto kValueField = "DEPLOYMENT_PARAMETER_VALUE";

QString fieldValue(const QZYVQueryDialog& dialog, const char* field)
{
    const ui::param::model::Parameter* parameter = dialog.view()->form()->parameterByName(QLatin1String(field));
    return parameter ? parameter->value() : QString();
}

} // namespace

QZYVDeploymentParameterCreatorAction::QZYVDeploymentParameterCreatorAction(GlobalParameterMgr* manager, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("createDeploymentParameter"), parent), manager_(manager)
{
    setText(tr("&Create Deployment Parameter..."));
    setToolTip(tr("Create a deployment parameter on ZYV Corvix"));
    setStatusTip(toolTip());
    updateState();
}

QZYVDeploymentParameterCreatorAction::QZYVDeploymentParameterCreatorAction(GlobalParameterMgr* manager,
                                                                           const ui::param::model::Parameter* parameter,
                                                                           QObject* parent)
    : QZYVDeploymentParameterCreatorAction(manager, parent)
{
    if (!parameter)
        return;
    name_ = parameter->name();
    value_ = parameter->value();
    fromDeploymentParameter_ = manager_ && manager_->getParameters(kDeploymentParameter).contains(name_);
    setToolTip(tr("Create a deployment parameter on ZYV Corvix from \"%1\"").arg(name_));
    setStatusTip(toolTip());
}

QZYVDeploymentParameterCreatorAction* QZYVDeploymentParameterCreatorAction::forMenu(
    GlobalParameterMgr* manager, const ui::param::model::Parameter* parameter, QMenu* menu)
{
    QObject* owner = TLApp::instance_ && TLApp::instance_->mainWindow() ? static_cast<QObject*>(TLApp::instance_->mainWindow())
                                                                         : static_cast<QObject*>(menu);
    auto* action = parameter ? new QZYVDeploymentParameterCreatorAction(manager, parameter, owner)
                             : new QZYVDeploymentParameterCreatorAction(manager, owner);
    if (owner != menu)
        QObject::connect(menu, &QObject::destroyed, action, &QObject::deleteLater);
    return action;
}

QString QZYVDeploymentParameterCreatorAction::proposedName() const
{
    if (fromDeploymentParameter_ || name_.isEmpty())
        return name_;
    const QSet<QString> taken = manager_ ? manager_->getInvalidNames() : QSet<QString>();
    QString name = name_;
    for (int n = 2; taken.contains(name) || (manager_ && manager_->hasParameter(name)); ++n)
        name = QStringLiteral("%1_%2").arg(name_).arg(n);
    return name;
}

void QZYVDeploymentParameterCreatorAction::updateState()
{
    setEnabled(manager_ && QZYVServerManager::instance()->canCreateDeploymentParams() && !tlnav::currentCanvasReadOnly());
}

void QZYVDeploymentParameterCreatorAction::onTriggered()
{
    updateState();
    if (!isEnabled())
        return;
    const QStringList lines{
        QStringLiteral("GUI TITLE Create Deployment Parameter on ZYV Corvix"),
        QStringLiteral("GUI LITERAL TEXT %1 Name:").arg(QLatin1String(kNameField)),
        QStringLiteral("GUI LITERAL OPTIONAL TEXT %1 Value:").arg(QLatin1String(kValueField)),
    };
    auto* form = new ui::param::model::Form(lines, nullptr, nullptr);
    form->setValues({{QLatin1String(kNameField), proposedName()}, {QLatin1String(kValueField), value_}});
    auto* view = new QZYVQueryView(form, nullptr, true, false, false);
    // A deployment parameter the server is missing is created under its own name.
    if (fromDeploymentParameter_)
        if (QZYVParameter* field = view->parameterNamed(QLatin1String(kNameField)))
            field->setReadOnly(true);
    QZYVQueryDialog dialog(view, tlnav::mainParent());
    dialog.setObjectName(QStringLiteral("DeploymentParameterCreatorDialog"));
    dialog.setWindowTitle(tr("Create Deployment Parameter"));
    // Asked again until the name is one the server and the workspace can take, or the user cancels.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QString name = fromDeploymentParameter_ ? name_ : fieldValue(dialog, kNameField).trimmed();
        QString problem = corvix_rest_api::nameProblem(name);
        if (problem.isEmpty() && !fromDeploymentParameter_ && manager_->hasParameter(name))
            problem = tr("the workspace has a parameter of that name");
        if (problem.isEmpty()) {
            if (create(name, fieldValue(dialog, kValueField)))
                return;
            continue;
        }
        QZYVMessageBox::showError(tlnav::mainParent(), tr("The name \"%1\" cannot be used: %2.").arg(name, problem));
    }
}

bool QZYVDeploymentParameterCreatorAction::create(const QString& name, const QString& value)
{
    QZYVServerManager* server = QZYVServerManager::instance();
    const std::unique_ptr<corvix_rest_api::RestClient> client = corvix_rest_api::Manager::instance()->createRestClient();
    if (client)
        client->setProgressParent(tlnav::mainParent());
    if (!client || !client->createDeploymentParameter(name, value)) {
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = client ? client->lastError() : tr("There is no connection to a ZYV Corvix server.");
        QZYVMessageBox::showError(tlnav::mainParent(),
                                  tr("The deployment parameter \"%1\" could not be created on ZYV Corvix.").arg(name),
                                  options);
        // The dialog comes back: the user may change the name or cancel.
        return false;
    }
    QZYVServerManager::DeploymentParameters offered = server->deploymentParameters();
    offered.append({name, value});
    server->setDeploymentParameters(offered, server->canCreateDeploymentParams());
    if (public_ && !fromDeploymentParameter_) {
        Q_EMIT replaceRequested(name);
        return true;
    }
    TLDoc* doc = manager_->ownerDocument();
    if (doc && !manager_->hasParameter(name)) {
        auto* op = new DeploymentParameterAddOperation(doc, {name});
        op->setDescription(tr("Create Deployment Parameter \"%1\"").arg(name));
        op->execute(false);
    }
    return true;
}

#include "moc_qzyvdeploymentparametercreatoraction.cpp"
