#include "zyvsigninservices.h"

#include "zyvtest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>

#include <argon2.h>


namespace zyvtest {

namespace {

QString clientIdFor(const QString& serviceName)
{
    return serviceName == QLatin1String("ZYV Account") ? QStringLiteral("Hq7Wn2RcTe5YbLm8JxVa3NdZs6GuPk1E")
                                                       : QStringLiteral("Xt3Bq9LrMw6CeJh2Ya8VnDs5Gk4RzPf7");
}

} // namespace

SignInServices::SignInServices() = default;

SignInServices::~SignInServices()
{
    for (QProcess* process : {&assistant_, &account_}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
}

QString SignInServices::hashPassword(const QString& password)
{
    const QByteArray clear = password.toUtf8();
    QByteArray salt(16, Qt::Uninitialized);
    for (char& c : salt)
        c = char(QRandomGenerator::global()->bounded(256));
    const uint32_t time = 1, memory = 1024, lanes = 1;
    QByteArray encoded(int(argon2_encodedlen(time, memory, lanes, uint32_t(salt.size()), 32, Argon2_id)), '\0');
    if (argon2id_hash_encoded(time, memory, lanes, clear.constData(), size_t(clear.size()), salt.constData(),
                              size_t(salt.size()), 32, encoded.data(), size_t(encoded.size()))
        != ARGON2_OK)
        return QString();
    return QString::fromLatin1(encoded.constData());
}

bool SignInServices::start(QProcess& process, const QString& program, const QStringList& arguments,
                           const QString& portFile, int* port)
{
    process.setProgram(QDir(binDir()).filePath(program));
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(10000)) {
        error_ = program + QStringLiteral(" did not start");
        return false;
    }
    // Waits for the port file, which the service writes once it listens.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly)) {
            bool ok = false;
            *port = file.readAll().trimmed().toInt(&ok);
            if (ok && *port > 0)
                return true;
        }
        if (process.state() == QProcess::NotRunning) {
            error_ = program + QStringLiteral(" ended with %1").arg(process.exitCode());
            return false;
        }
        process.waitForFinished(20);
    }
    error_ = program + QStringLiteral(" wrote no port in time");
    return false;
}

bool SignInServices::startAccountService(const QList<TestAccount>& accounts, const QString& serviceName,
                                         const QStringList& extraArguments)
{
    serviceName_ = serviceName;
    QJsonArray users;
    for (const TestAccount& account : accounts)
        users.append(QJsonObject{{QStringLiteral("login"), account.login},
                                 {QStringLiteral("passwordHash"), hashPassword(account.password)},
                                 {QStringLiteral("name"), account.name},
                                 {QStringLiteral("organisation"), account.organisation},
                                 {QStringLiteral("assistant"), account.assistant},
                                 {QStringLiteral("assistantContext"), account.assistantContext}});
    const QString usersFile = dir_.filePath(QStringLiteral("users.json"));
    QFile file(usersFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(users).toJson()) < 0)
        return false;
    file.close();
    const QString portFile = dir_.filePath(QStringLiteral("account.port"));
    int port = 0;
    if (!start(account_, QStringLiteral("zyvaccountservice"),
               QStringList{QStringLiteral("--users"), usersFile, QStringLiteral("--client-id"), clientIdFor(serviceName),
                           QStringLiteral("--port-file"), portFile}
                   + extraArguments,
               portFile, &port))
        return false;
    accountUrl_ = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    return true;
}

bool SignInServices::startAssistantService(const QString& rulesFile)
{
    const QString rules = rulesFile.isEmpty() ? sourceDir() + QStringLiteral("/data/assistant/rules.json") : rulesFile;
    const QString portFile = dir_.filePath(QStringLiteral("assistant.port"));
    int port = 0;
    if (!start(assistant_, QStringLiteral("zyvassistantservice"),
               {QStringLiteral("--rules"), rules, QStringLiteral("--account"), accountUrl_.toString(),
                QStringLiteral("--port-file"), portFile, QStringLiteral("--record"), recordFolder()},
               portFile, &port))
        return false;
    assistantUrl_ = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    return true;
}

QList<QPair<QString, QString>> SignInServices::clientSettings() const
{
    QList<QPair<QString, QString>> settings{{QStringLiteral("SignIn/ServiceUrl"), accountUrl_.toString()},
                                            {QStringLiteral("SignIn/ServiceName"), serviceName_}};
    if (!assistantUrl_.isEmpty())
        settings.append({QStringLiteral("AIAssist/ServiceUrl"), assistantUrl_.toString()});
    return settings;
}

bool SignInServices::writeClientSettings(const QString& iniFile) const
{
    QDir().mkpath(QFileInfo(iniFile).absolutePath());
    QSettings settings(iniFile, QSettings::IniFormat);
    for (const auto& [key, value] : clientSettings())
        settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void SignInServices::useInThisProcess(const TestAccount& account) const
{
    const QProcessEnvironment env = environmentFor(account);
    for (const QString& name : env.keys())
        qputenv(name.toLocal8Bit(), env.value(name).toLocal8Bit());
}

QProcessEnvironment SignInServices::environmentFor(const TestAccount& account) const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("ZYV_TEST_BROWSER"), QDir(binDir()).filePath(QStringLiteral("zyvtestbrowser")));
    env.insert(QStringLiteral("ZYV_TEST_BROWSER_LOGIN"), account.login);
    env.insert(QStringLiteral("ZYV_TEST_BROWSER_PASSWORD"), account.password);
    env.insert(QStringLiteral("ZYV_TEST_BROWSER_LOG"), dir_.filePath(QStringLiteral("browser.log")));
    return env;
}

} // namespace zyvtest
