/*
 * Offers connecting, changing server and disconnecting as one action. Triggering it runs
 * askToConnect, which repeats the dialog and hands what was typed to connectTo; that drops the old
 * connection, tries the new one and records the result in two shared objects, QZYVServerManager
 * for the state and Manager for the address and token. The labels are not set along this path:
 * follow() rewrites them whenever the state changes.
 */
#include "serverclient/qzyvcorvixconnectionaction.h"

#include "serverclient/qzyvcorvixconnectiondialog.h"

#include "server/manager.h"
#include "server/restclient.h"
#include "server/serveraddress.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"

#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

QZYVCorvixConnectionAction::QZYVCorvixConnectionAction(bool showState, QObject* parent)
    : QAction(parent), showState_(showState)
{
    setObjectName(QStringLiteral("ZYVCorvixConnection"));
    QZYVServerManager* manager = QZYVServerManager::instance();
    connect(manager, &QZYVServerManager::connectedStateChanged, this, &QZYVCorvixConnectionAction::follow);
    connect(this, &QAction::triggered, this, [this] {
        QWidget* parentWidget = qobject_cast<QWidget*>(this->parent());
        askToConnect(parentWidget ? parentWidget : QApplication::activeWindow());
    });
    // The signal tells only of changes, so the present state is taken over once by hand.
    follow(manager->connectedState());
}

QZYVCorvixConnectionAction::~QZYVCorvixConnectionAction() = default;

QString QZYVCorvixConnectionAction::stateText(QZYVServerManager::ConnectedState state, const QString& server)
{
    switch (state) {
    case QZYVServerManager::Connected: {
        // The address without any user name or password it may carry.
        const QUrl url(server);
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

bool QZYVCorvixConnectionAction::askToConnect(QWidget* parent)
{
    QZYVServerManager* manager = QZYVServerManager::instance();
    bool connected = manager->connectedState() == QZYVServerManager::Connected;
    const QString proposed = connected
        ? manager->getConnectedServerUrl()
        : ui::core::SettingsManager::getSettingString(QLatin1String(kLastAddressKey), QString());
    // A refused address or token brings the dialog back with the address as typed, until the user
    // connects or gives up.
    QString address = proposed;
    for (;;) {
        QZYVCorvixConnectionDialog dialog(address, connected, parent);
        const int answer = dialog.exec();
        if (answer == QZYVCorvixConnectionDialog::kDisconnect) {
            disconnectFromServer();
            return false;
        }
        // Giving up keeps a connection that was never touched, so the answer is the state and not
        // plainly false.
        if (answer != QDialog::Accepted)
            return manager->connectedState() == QZYVServerManager::Connected;
        if (connectTo(dialog.address(), dialog.token(), parent))
            return true;
        address = dialog.address();
        // Read again because connectTo may have dropped the connection, or left it when it refused
        // the address; the next dialog must match.
        connected = manager->connectedState() == QZYVServerManager::Connected;
    }
}

bool QZYVCorvixConnectionAction::connectTo(const QString& address, const QByteArray& token, QWidget* parent)
{
    qzyvmessagebox_optargs::ShowError options;
    options.title = QGuiApplication::applicationDisplayName();
    const QUrl url = corvix_rest_api::ServerAddress::parse(address);
    const QString problem = corvix_rest_api::ServerAddress::problem(url);
    if (!problem.isEmpty()) {
        QZYVMessageBox::showError(parent, problem, options);
        return false;
    }
    // Comes after the address check, so a mistyped address does not cost the user the present
    // connection.
    disconnectFromServer();
    QZYVServerManager* manager = QZYVServerManager::instance();
    manager->setConnectedState(QZYVServerManager::Connecting);
    corvix_rest_api::RestClient client(url, token);
    client.setProgressParent(parent);
    const std::optional<corvix_rest_api::ServerInfo> info = client.serverInfo();
    if (!info) {
        // Set before the error box, which would otherwise keep "Connecting..." showing while it
        // waits.
        manager->setConnectedState(QZYVServerManager::Disconnected);
        QZYVMessageBox::showError(parent, client.lastError(), options);
        return false;
    }
    bool canCreate = false;
    const auto parameters = client.deploymentParameters(&canCreate);
    corvix_rest_api::Manager* rest = corvix_rest_api::Manager::instance();
    // The connection is stored before the state turns Connected, so whoever reacts to that state
    // finds address and token in place.
    rest->setConnection({url.toString(), info->user, 0}, token);
    manager->setConnectedState(QZYVServerManager::Connected);
    // The parameters are optional: failing to read them is only logged and the connection stands.
    if (parameters)
        manager->setDeploymentParameters(*parameters, canCreate);
    else
        rest->log(client.lastError(), ui::core::LogLevel::kWarning);
    ui::core::SettingsManager::instance()->setValue(QLatin1String(kLastAddressKey), url.toString());
    return true;
}

void QZYVCorvixConnectionAction::disconnectFromServer()
{
    // The state goes first, the reverse of connectTo, so Connected never stands over an emptied
    // connection.
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
    corvix_rest_api::Manager::instance()->setConnectionInfo({});
}

void QZYVCorvixConnectionAction::follow(QZYVServerManager::ConnectedState state)
{
    const QString text = stateText(state, QZYVServerManager::instance()->getConnectedServerUrl());
    // Without showState_ the label is fixed, and the state shows only in the tool tip and status
    // tip.
    setText(showState_ ? text : tr("ZYV Corvix"));
    setToolTip(tr("ZYV Corvix: %1").arg(text));
    setStatusTip(toolTip());
}

#include "moc_qzyvcorvixconnectionaction.cpp"
