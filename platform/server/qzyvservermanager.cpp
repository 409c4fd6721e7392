#include "qzyvservermanager.h"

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
    Q_EMIT connectedStateChanged(state);
}

#include "moc_qzyvservermanager.cpp"
