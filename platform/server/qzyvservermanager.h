// The state of the process's connection to a server, as the sign-in moves it: not connected, connecting,
// connected. Whoever shows or uses server values follows connectedStateChanged. While connected it also
// holds what the server said about deployment parameters: the ones it offers (names and values, in the
// server's order) and whether the signed-in user may create new ones; the sign-in fills them after it
// asked the server, and both are forgotten when the connection ends. One per process, made on first use;
// GUI thread only.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>

class QZYVServerManager : public QObject
{
    Q_OBJECT

public:
    enum ConnectedState : int { Disconnected = 0, Connecting = 1, Connected = 2 };
    Q_ENUM(ConnectedState)

    using DeploymentParameters = QList<QPair<QString, QString>>;

    // The one manager; never null.
    static QZYVServerManager* instance();

    ConnectedState connectedState() const { return state_; }
    // Emits connectedStateChanged when the state changes; leaving the connected state forgets the
    // server's deployment parameters (deploymentParametersChanged when there were any).
    void setConnectedState(ConnectedState state);

    // The web address of the connected server; empty while not connected.
    QString getConnectedServerUrl() const;
    // The same address as a name for the server (what a run reports as the server asked).
    QString connectedServer() const { return getConnectedServerUrl(); }

    // The deployment parameters the connected server offers; empty while not connected.
    DeploymentParameters deploymentParameters() const { return deploymentParameters_; }
    bool offersDeploymentParameter(const QString& name) const;
    // Whether the signed-in user may create deployment parameters on the server.
    bool canCreateDeploymentParams() const { return state_ == Connected && canCreate_; }
    // What the server answered; ignored while not connected. Emits deploymentParametersChanged on a change.
    void setDeploymentParameters(const DeploymentParameters& parameters, bool canCreate);

Q_SIGNALS:
    void connectedStateChanged(QZYVServerManager::ConnectedState state);
    void deploymentParametersChanged();

private:
    QZYVServerManager() = default;

    ConnectedState state_ = Disconnected;
    DeploymentParameters deploymentParameters_;
    bool canCreate_ = false;
};
