/*
 * Mirrors the process's connection state in an action's text, tool tip and status tip. The
 * constructor subscribes follow to the state signal, and follow takes its wording from stateText.
 */
#include "server/qzyvcorvixconnectionaction.h"

#include "log/zyvnotbuilt.h"

#include <QtCore/QUrl>

QZYVCorvixConnectionAction::QZYVCorvixConnectionAction(bool showState, QObject* parent)
    : QAction(parent), showState_(showState)
{
    setObjectName(QStringLiteral("ZYVCorvixConnection"));
    QZYVServerManager* manager = QZYVServerManager::instance();
    connect(manager, &QZYVServerManager::connectedStateChanged, this, &QZYVCorvixConnectionAction::follow);
    connect(this, &QAction::triggered, this, [] { ZYV_NOT_BUILT("QZYVCorvixConnectionAction: the server connection dialog"); });
    // The signal reports only changes, so the state already in force has to be read once here.
    follow(manager->connectedState());
}

QZYVCorvixConnectionAction::~QZYVCorvixConnectionAction() = default;

QString QZYVCorvixConnectionAction::stateText(QZYVServerManager::ConnectedState state, const QString& server)
{
    switch (state) {
    case QZYVServerManager::Connected: {
        // The address without any user name or password it may carry.
        const QUrl url(server);
        // A text without a host, such as a bare word, cannot be shortened as an address and is
        // shown as it came.
        const QString shown = url.isValid() && !url.host().isEmpty()
            ? url.adjusted(QUrl::RemoveUserInfo).toString()
            : server;
        return tr("Connected to %1").arg(shown);
    }
    case QZYVServerManager::Connecting:
        return tr("Connecting...");
    case QZYVServerManager::Disconnected:
        break;
    }
    return tr("Not Connected");
}

void QZYVCorvixConnectionAction::follow(QZYVServerManager::ConnectedState state)
{
    const QString text = stateText(state, QZYVServerManager::instance()->getConnectedServerUrl());
    // With showState_ off the text stays fixed, yet the tool tip and status tip below still carry
    // the state.
    setText(showState_ ? text : tr("ZYV Corvix"));
    setToolTip(tr("ZYV Corvix: %1").arg(text));
    setStatusTip(toolTip());
}

#include "moc_qzyvcorvixconnectionaction.cpp"
