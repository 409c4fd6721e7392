// A PostgreSQL server of a test's own: a new cluster in a temporary folder (password authentication,
// one user), listening on 127.0.0.1 at a free port, stopped and removed when the fixture goes. Run as
// the "postgres" user of the system when the test runs as root (the server refuses root).
#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace zyvtest {

class PostgresServer
{
public:
    static constexpr const char* kUser = "zyv";
    static constexpr const char* kDatabase = "postgres";

    explicit PostgresServer(const QString& password);
    ~PostgresServer();

    // Makes the cluster and starts the server; false, with error(), when it cannot.
    bool start();
    int port() const { return port_; }
    // Runs SQL in the database as the user (psql); false, with error(), when it fails.
    bool execute(const QString& sql);
    QString error() const { return error_; }

private:
    // Runs a program of the server's, as its user; false (with error_) when it fails.
    bool runTool(const QString& tool, const QStringList& arguments);

    QString password_;
    QTemporaryDir dir_;
    QString binDir_;
    bool asPostgresUser_ = false;
    bool started_ = false;
    int port_ = 0;
    QString error_;
};

} // namespace zyvtest
