/*
 * Builds a throwaway PostgreSQL cluster with initdb, starts and stops it with pg_ctl and sends it
 * SQL with psql, waiting for each of these child processes. start() has to come first, since it
 * finds the program folder, decides which user the tools run as and picks the port that execute()
 * connects to. A tool that fails leaves the end of its output in error_. The destructor stops the
 * server only if start() got it running.
 */
#include "zyvpostgresserver.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

namespace zyvtest {

namespace {

// The newest server programs the system has.
QString serverBinDir()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compares as numbers, so "16" comes before "9", which text order would reverse; a folder name
    // that is no number counts as 0 and sorts behind the real versions.
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : std::as_const(versions))
        if (QFile::exists(root.filePath(version + QStringLiteral("/bin/initdb"))))
            return root.filePath(version + QStringLiteral("/bin"));
    return QString();
}

int freePort()
{
    // Port 0 lets the system pick. The probe gives the port up again on return, so the server can
    // bind it, but nothing reserves it until then.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

PostgresServer::PostgresServer(const QString& password) : password_(password) { }

PostgresServer::~PostgresServer()
{
    // This body runs before dir_ is destroyed, and -w waits for the shutdown, so the server is
    // gone before its folder is. An immediate stop skips the clean shutdown, which costs nothing
    // for data about to be deleted.
    if (started_)
        runTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                                           QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

bool PostgresServer::runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QDir(binDir_).filePath(tool);
    // The "--" ends runuser's own options, so that arguments such as -D reach the tool.
    if (asPostgresUser_)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + arguments);
    else
        process.start(program, arguments);
    // waitForFinished() is also false when the program could not be started, so that case ends
    // here too.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error_ = QStringLiteral("%1 failed: %2").arg(tool, QString::fromUtf8(process.readAll()).right(2000));
        return false;
    }
    return true;
}

bool PostgresServer::execute(const QString& sql)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // psql takes the password from here instead of prompting for it, which would stall a test.
    env.insert(QStringLiteral("PGPASSWORD"), password_);
    process.setProcessEnvironment(env);
    // -X keeps a personal psqlrc from changing how the SQL runs. This connects over TCP with a
    // password, so it needs no change of user, even under root.
    process.start(QDir(binDir_).filePath(QStringLiteral("psql")),
                  {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(port_), QStringLiteral("-U"),
                   QString::fromLatin1(kUser), QStringLiteral("-d"), QString::fromLatin1(kDatabase), QStringLiteral("-X"), QStringLiteral("-q"),
                   QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"), sql});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error_ = QStringLiteral("psql failed: %1").arg(QString::fromUtf8(process.readAll()).right(2000));
        return false;
    }
    return true;
}

bool PostgresServer::start()
{
    binDir_ = serverBinDir();
    if (binDir_.isEmpty() || !dir_.isValid()) {
        error_ = QStringLiteral("no PostgreSQL server programs under /usr/lib/postgresql (tools/install-deps.sh installs them)");
        return false;
    }
    const QString passwordFile = dir_.filePath(QStringLiteral("password"));
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(password_.toUtf8() + '\n') < 0)
        return false;
    // Closing flushes the buffered password to disk, where initdb, a separate process, reads it.
    file.close();
    asPostgresUser_ = geteuid() == 0;
    if (asPostgresUser_) {
        const passwd* user = getpwnam("postgres");
        if (!user) {
            error_ = QStringLiteral("running as root, and there is no postgres user to run the server as");
            return false;
        }
        // QTemporaryDir makes a folder only its owner can enter, so the postgres user must own it
        // to read the password file and create the data folder inside.
        for (const QString& path : {dir_.path(), passwordFile})
            if (chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0) {
                error_ = QStringLiteral("cannot hand %1 to the postgres user").arg(path);
                return false;
            }
    }
    const QString data = dir_.filePath(QStringLiteral("data"));
    if (!runTool(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), QString::fromLatin1(kUser),
                                            QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("-A"),
                                            QStringLiteral("scram-sha-256"), QStringLiteral("--no-sync"), QStringLiteral("-E"),
                                            QStringLiteral("UTF8"), QStringLiteral("--no-instructions")}))
        return false;
    QFile::remove(passwordFile);
    // A port another test took between the probe and the start: tried again with another.
    for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
        port_ = freePort();
        // -w makes pg_ctl wait until the server accepts connections, so execute() can follow at
        // once. -k puts the Unix socket into the temporary folder, away from the system's default
        // place, and fsync=off trades crash durability for speed.
        started_ = runTool(QStringLiteral("pg_ctl"),
                           {QStringLiteral("-D"), data, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-l"),
                            dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-o"),
                            QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off").arg(port_).arg(dir_.path()),
                            QStringLiteral("start")});
    }
    return started_;
}

} // namespace zyvtest
