// The server connection entry of a program's toolbar: its text and tip follow the process's server
// connection (QZYVServerManager): "Not Connected", "Connecting..." or the connected server's address.
// Triggering it asks to connect or disconnect; the connection dialog comes with the sign-in.
#pragma once

#include "server/qzyvservermanager.h"

#include <QtGui/QAction>

class QZYVCorvixConnectionAction : public QAction
{
    Q_OBJECT

public:
    // `showState`: the text names the connection's state (for a toolbar); otherwise it stays "ZYV Corvix".
    QZYVCorvixConnectionAction(bool showState, QObject* parent);
    ~QZYVCorvixConnectionAction() override;

    // The text shown for a state and server address.
    static QString stateText(QZYVServerManager::ConnectedState state, const QString& server);

private:
    void follow(QZYVServerManager::ConnectedState state);

    bool showState_;
};
