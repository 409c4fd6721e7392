// The process's link to a server of the suite: which server the user is connected to, as whom and with
// which token; it makes the REST clients that speak to that server. One
// per process, made on first use; start-up hands it to the Qt application object, and after that object
// is gone the next call makes a new one. Without a connection (as when no server was ever chosen) the
// connection information is empty. GUI thread only.
#pragma once

#include "server/restclient.h"
#include "uicore/loglevel.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace corvix_rest_api {

// Where the server client's own log lines go: the program that uses the client sets one (the editor: its
// log window); without one they go to the log manager under the source "Corvix".
class Logger
{
public:
    virtual ~Logger() = default;
    virtual void logServerMessage(const QString& text, const ui::core::LogLevel& level) = 0;
};

class Manager : public QObject
{
    Q_OBJECT

public:
    struct ConnectionInfo
    {
        QString serverUrl; // the server's web address
        QString userName;
        int authenticationKind = 0; // how the user signed in; 3: as a named user whose runs carry the name

        bool isValid() const { return !serverUrl.isEmpty(); }
        friend bool operator==(const ConnectionInfo&, const ConnectionInfo&) = default;
    };

    // The one manager; never null.
    static Manager* instance();

    ~Manager() override;

    bool isConnected() const { return connection_.isValid(); }
    // The current connection; empty while not connected.
    ConnectionInfo connectionInfo() const { return connection_; }
    // Made by the sign-in once the server accepted the user; an empty record forgets the connection.
    // A change of server or user is logged.
    void setConnectionInfo(const ConnectionInfo& connection);
    // The same with the token the server gave (kept in memory only, sent only to that server, never
    // logged); an empty record forgets both.
    void setConnection(const ConnectionInfo& connection, const QByteArray& token);

    // A client of the connected server, with its token; null while not connected.
    std::unique_ptr<RestClient> createRestClient() const;

    // Not owned; the one who sets it sets it back to null before the logger goes.
    void setLogger(Logger* logger) { logger_ = logger; }
    Logger* logger() const { return logger_; }
    // One line of the server client's own, through the logger when one is set.
    void log(const QString& text, const ui::core::LogLevel& level) const;

private:
    Manager();

    ConnectionInfo connection_;
    QByteArray token_;
    Logger* logger_ = nullptr;
};

} // namespace corvix_rest_api
