// The account service and the assistant service of a test, as the real local programs: started with a
// users file (passwords hashed here with Argon2id) and a rules file, found through their port files,
// and ended by their process when the fixture goes. It also sets the client settings and the browser
// stand-in (tests' zyvtestbrowser) up for a sign-in inside the test process or for a program it starts.
#pragma once

#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace zyvtest {

struct TestAccount
{
    QString login;
    QString password;
    QString name;
    QString organisation;
    bool assistant = true;
    bool assistantContext = true;
};

class SignInServices
{
public:
    SignInServices();
    ~SignInServices();

    // Starts the account service for these users with the client id of the service name; false (with
    // error()) when it does not answer.
    bool startAccountService(const QList<TestAccount>& accounts, const QString& serviceName = QStringLiteral("ZYV Account"),
                             const QStringList& extraArguments = {});
    // Starts the assistant service with the rules (the sample rules when empty), checking tokens at the
    // account service, keeping what it receives in recordFolder().
    bool startAssistantService(const QString& rulesFile = QString());

    QUrl accountUrl() const { return accountUrl_; }
    QUrl assistantUrl() const { return assistantUrl_; }
    QString recordFolder() const { return dir_.filePath(QStringLiteral("assistant-record")); }
    QString folder() const { return dir_.path(); }
    QString error() const { return error_; }

    // The client settings a program needs to use the services: SignIn/ServiceUrl, SignIn/ServiceName and
    // AIAssist/ServiceUrl (when the assistant service runs).
    QList<QPair<QString, QString>> clientSettings() const;
    // Writes them into a program's settings file (an INI file).
    bool writeClientSettings(const QString& iniFile) const;
    // The browser stand-in's variables for a sign-in as `account`; useInThisProcess puts them into this
    // process's environment.
    QProcessEnvironment environmentFor(const TestAccount& account) const;
    void useInThisProcess(const TestAccount& account) const;

    // An Argon2id hash of the password (cheap parameters, for tests).
    static QString hashPassword(const QString& password);

private:
    bool start(QProcess& process, const QString& program, const QStringList& arguments, const QString& portFile,
               int* port);

    QTemporaryDir dir_;
    QProcess account_;
    QProcess assistant_;
    QUrl accountUrl_;
    QUrl assistantUrl_;
    QString serviceName_;
    QString error_;
};

} // namespace zyvtest
