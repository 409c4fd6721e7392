/*
 * Holds the connection state and the deployment parameters that belong to it, and emits its
 * signals only for real changes. The state must be Connected before parameters are set, and
 * leaving that state drops them.
 */
#include "qzyvservermanager.h"

#include "manager.h"

QZYVServerManager* QZYVServerManager::instance()
{
    static QZYVServerManager* manager = new QZYVServerManager;
    return manager;
}

void QZYVServerManager::setConnectedState(ConnectedState state)
{
    if (state == state_)
        return;
    state_ = state;
    // Worked out before the clearing below, which would erase the evidence that there was anything
    // to forget.
    const bool forget = state != Connected && (!deploymentParameters_.isEmpty() || canCreate_);
    if (state != Connected) {
        deploymentParameters_.clear();
        canCreate_ = false;
    }
    // Emitted after the fields are settled, so a slot that reads the manager finds the new state
    // and no leftover parameters.
    Q_EMIT connectedStateChanged(state);
    if (forget)
        Q_EMIT deploymentParametersChanged();
}

QString QZYVServerManager::getConnectedServerUrl() const
{
    if (state_ != Connected)
        return QString();
    return corvix_rest_api::Manager::instance()->connectionInfo().serverUrl;
}

bool QZYVServerManager::offersDeploymentParameter(const QString& name) const
{
    for (const auto& p : deploymentParameters_)
        if (p.first == name)
            return true;
    return false;
}

void QZYVServerManager::setDeploymentParameters(const DeploymentParameters& parameters, bool canCreate)
{
    if (state_ != Connected || (parameters == deploymentParameters_ && canCreate == canCreate_))
        return;
    deploymentParameters_ = parameters;
    canCreate_ = canCreate;
    Q_EMIT deploymentParametersChanged();
}

#include "moc_qzyvservermanager.cpp"
