// The suite's local stand-ins for its remote services, run together for one user on this computer: the
// ZYV Corvix server (zyvcorvix), the account service (zyvaccountservice) and the assistant service
// (zyvassistantservice). They keep their files in one private folder (0700): the users file (Argon2id
// hashes only), the Corvix store, their port files, process ids and logs. Started, they listen on
// 127.0.0.1 only; the editor's settings are pointed at them and the browser's sign-in redirect is
// registered with the desktop. Processes are ended only by the ids recorded here, and only while each
// id still belongs to the program it was recorded for.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

class LocalServices
{
public:
    // The folder of the services' files: $XDG_STATE_HOME/zyv/local-services (~/.local/state/...).
    static QString defaultFolder();

    LocalServices(const QString& folder, QTextStream& out, QTextStream& err);

    struct StartOptions
    {
        // Point the editor's settings at the services.
        bool writeSettings = true;
        // Register zyvauthhandler as the desktop's handler of the sign-in redirect.
        bool registerRedirect = true;
    };
    // Ends what runs and starts the three afresh (a fresh Corvix token), making the first user when the
    // users file is new (password asked for on the terminal, else read from standard input). 0 when all
    // three answer.
    int start(const StartOptions& options);
    // Ends the services that run; 0.
    int stop();
    // Says which services run and where; 0 when all three run, 3 otherwise.
    int status();
    // Adds a user (password asked for on the terminal, else read from standard input), or gives a user a
    // new password; the running account service takes it at once. 0 when the users file was written.
    int addUser(const QString& login, const QStringList& accountArguments);
    // Prints the Corvix server's token (what "Connect to ZYV Corvix" asks for); 0 while it runs.
    int token();

private:
    struct Service
    {
        QString key;     // file names: <key>.pid, <key>.log
        QString program; // beside this program
        QString label;
    };
    static const QList<Service>& services();

    QString path(const QString& name) const;
    QString programPath(const QString& program) const;
    // The id of the service's process while it runs as the program recorded, else nothing.
    std::optional<qint64> runningPid(const Service& service) const;
    // The port the service answers at, read from its port file; 0 when none.
    int portOf(const Service& service) const;
    bool launch(const Service& service, const QStringList& arguments);
    bool waitUntilListening(const Service& service);
    void end(const Service& service);
    bool makeFirstUser();
    bool runAddUser(const QString& login, const QStringList& accountArguments, const QByteArray& password);
    bool writeEditorSettings(int corvixPort, int accountPort, int assistantPort);
    void registerRedirectHandler();
    QByteArray readPassword(const QString& prompt) const;
    QString logTail(const Service& service) const;

    QString folder_;
    QTextStream& out_;
    QTextStream& err_;
};
