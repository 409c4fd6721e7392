// The server connection entry of a program's toolbar: its text and tip follow the process's server
// connection (QZYVServerManager): "Not Connected", "Connecting..." or the connected server's address.
// Triggering it opens the connection dialog (address and token); connecting asks the server who the
// token stands for, then marks the process connected (corvix_rest_api::Manager, QZYVServerManager) and
// fills in the server's deployment parameters. While connected the dialog also disconnects.
#pragma once

#include "server/qzyvservermanager.h"

#include <QtGui/QAction>

class QWidget;

class QZYVCorvixConnectionAction : public QAction
{
    Q_OBJECT

public:
    // `showState`: the text names the connection's state (for a toolbar); otherwise it stays "ZYV Corvix".
    QZYVCorvixConnectionAction(bool showState, QObject* parent);
    ~QZYVCorvixConnectionAction() override;

    // The text shown for a state and server address.
    static QString stateText(QZYVServerManager::ConnectedState state, const QString& server);

    // Opens the connection dialog over `parent` and connects or disconnects as the user asks; true when
    // a server is connected afterwards. Anything that needs a server and finds none asks through this.
    static bool askToConnect(QWidget* parent);
    // Connects to the server at `address` with its token: refused addresses, an unreachable server and a
    // refused token are told in an error box over `parent`, and leave the process not connected.
    static bool connectTo(const QString& address, const QByteArray& token, QWidget* parent);
    // Forgets the connection and the server's values.
    static void disconnectFromServer();

    // The settings key of the last address connected to (never the token).
    static constexpr char kLastAddressKey[] = "Corvix/ServerAddress";

private:
    void follow(QZYVServerManager::ConnectedState state);

    bool showState_;
};
