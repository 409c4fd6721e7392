/*
 * Keeps the connection record and its token, and builds REST clients from the two. setConnection
 * stores the token and then hands the record to setConnectionInfo, which compares, replaces and
 * logs it.
 */
#include "manager.h"

#include "log/qzyvlogmanager.h"
#include "server/restclient.h"
#include "server/serveraddress.h"

#include <QtCore/QPointer>

namespace corvix_rest_api {

namespace {

QPointer<Manager>& current()
{
    // The QPointer turns null when the manager is destroyed, which is how instance() knows to make
    // another.
    static QPointer<Manager> manager;
    return manager;
}

} // namespace

Manager* Manager::instance()
{
    QPointer<Manager>& manager = current();
    if (!manager)
        manager = new Manager;
    return manager;
}

Manager::Manager()
{
    setObjectName(QStringLiteral("corvix_rest_api::Manager"));
}

Manager::~Manager() = default;

void Manager::setConnection(const ConnectionInfo& connection, const QByteArray& token)
{
    // Set before the records are compared, so signing in again to the same server as the same user
    // still takes the new token.
    token_ = connection.isValid() ? token : QByteArray();
    setConnectionInfo(connection);
}

std::unique_ptr<RestClient> Manager::createRestClient() const
{
    if (!connection_.isValid())
        return nullptr;
    return std::make_unique<RestClient>(ServerAddress::parse(connection_.serverUrl), token_);
}

void Manager::setConnectionInfo(const ConnectionInfo& connection)
{
    if (!connection.isValid())
        token_.clear();
    if (connection == connection_)
        return;
    const ConnectionInfo before = connection_;
    connection_ = connection;
    // Moving from server A to server B logs two lines, the disconnect from A and then the connect
    // to B; a first connection logs only the latter.
    if (before.isValid())
        log(tr("Disconnected from ZYV Corvix server '%1'.").arg(before.serverUrl), ui::core::LogLevel::kInformation);
    if (connection_.isValid())
        log(tr("Connected to ZYV Corvix server '%1' as '%2'.").arg(connection_.serverUrl, connection_.userName),
            ui::core::LogLevel::kInformation);
}

void Manager::log(const QString& text, const ui::core::LogLevel& level) const
{
    if (logger_)
        logger_->logServerMessage(text, level);
    else if (QZYVLogManager* manager = QZYVLogManager::instance())
        manager->logMessage(text, level.level(), QStringLiteral("Corvix"));
}

} // namespace corvix_rest_api

#include "moc_manager.cpp"
