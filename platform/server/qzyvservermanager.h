// The state of the process's connection to a server, as the sign-in moves it: not connected, connecting,
// connected. Whoever shows or uses server values follows connectedStateChanged. One per process, made on
// first use; GUI thread only.
#pragma once

#include <QtCore/QObject>

class QZYVServerManager : public QObject
{
    Q_OBJECT

public:
    enum ConnectedState : int { Disconnected = 0, Connecting = 1, Connected = 2 };
    Q_ENUM(ConnectedState)

    // The one manager; never null.
    static QZYVServerManager* instance();

    ConnectedState connectedState() const { return state_; }
    // Emits connectedStateChanged when the state changes.
    void setConnectedState(ConnectedState state);

Q_SIGNALS:
    void connectedStateChanged(QZYVServerManager::ConnectedState state);

private:
    QZYVServerManager() = default;

    ConnectedState state_ = Disconnected;
};
