#include "localservices.h"

#include "assistantchat/qzyvaichatmanager.h"
#include "prompter/zyvaccountmanager.h"
#include "serverclient/qzyvcorvixconnectionaction.h"
#include "signin/client.h"
#include "toolkit/atomicfile.h"
#include "toolkit/localservicefiles.h"
#include "toolkit/zyvhome.h"
#include "uicore/settingsmanager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>

#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 15000;
constexpr int kStopTimeoutMs = 5000;
const QString kUsersFile = QStringLiteral("users.json");
const QString kCorvixStore = QStringLiteral("corvix");

QString redirectDesktopFile()
{
    return QStringLiteral("zyvauthhandler.desktop");
}

// A desktop entry's Exec value: the program quoted when it holds characters the entry format reserves.
QString desktopExec(const QString& program)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (std::none_of(program.cbegin(), program.cend(), [](QChar c) { return reserved.contains(c); }))
        return program;
    QString quoted = program;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    quoted.replace(QLatin1Char('`'), QStringLiteral("\\`"));
    quoted.replace(QLatin1Char('$'), QStringLiteral("\\$"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Sets `key=value` in the group of an INI-like desktop file (mimeapps.list), keeping every other line.
QByteArray withDesktopKey(const QByteArray& text, const QByteArray& group, const QByteArray& key, const QByteArray& value)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QByteArray header = '[' + group + ']';
    const QByteArray entry = key + '=' + value;
    qsizetype groupAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.startsWith('[')) {
            if (groupAt >= 0) {
                lines.insert(i, entry);
                return lines.join('\n') + '\n';
            }
            if (line == header)
                groupAt = i;
        } else if (groupAt >= 0 && line.startsWith(key + '=')) {
            lines[i] = entry;
            return lines.join('\n') + '\n';
        }
    }
    if (groupAt < 0)
        lines << header;
    lines << entry;
    return lines.join('\n') + '\n';
}

} // namespace

QString LocalServices::defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/zyv/local-services"));
}

LocalServices::LocalServices(const QString& folder, QTextStream& out, QTextStream& err)
    : folder_(QDir(folder).absolutePath()), out_(out), err_(err)
{ }

const QList<LocalServices::Service>& LocalServices::services()
{
    static const QList<Service> list{
        {QStringLiteral("corvix"), QStringLiteral("zyvcorvix"), QStringLiteral("ZYV Corvix server")},
        {QStringLiteral("account"), QStringLiteral("zyvaccountservice"), QStringLiteral("Account service")},
        {QStringLiteral("assistant"), QStringLiteral("zyvassistantservice"), QStringLiteral("Assistant service")},
    };
    return list;
}

QString LocalServices::path(const QString& name) const
{
    return folder_ + QLatin1Char('/') + name;
}

QString LocalServices::programPath(const QString& program) const
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
}

std::optional<qint64> LocalServices::runningPid(const Service& service) const
{
    QFile file(path(service.key + QStringLiteral(".pid")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 pid = file.read(32).trimmed().toLongLong(&ok);
    if (!ok || pid <= 1)
        return std::nullopt;
    // The id names the service only while its process runs the program recorded (a rebuilt program shows
    // as deleted); any other process of that id is left alone.
    const QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    const QString expected = QFileInfo(programPath(service.program)).canonicalFilePath();
    if (running.isEmpty() || expected.isEmpty()
        || (running != expected && running != expected + QStringLiteral(" (deleted)")))
        return std::nullopt;
    return pid;
}

int LocalServices::portOf(const Service& service) const
{
    if (service.key == QLatin1String("corvix")) {
        QJsonDocument doc;
        QString error;
        if (!vxk::localservice::readJsonFile(path(kCorvixStore + QStringLiteral("/corvix.json")), 4096, &doc, &error))
            return 0;
        return doc.object().value(QStringLiteral("port")).toInt();
    }
    QFile file(path(service.key + QStringLiteral(".port")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const int port = file.read(16).trimmed().toInt();
    return port > 0 && port < 65536 ? port : 0;
}

bool LocalServices::launch(const Service& service, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(programPath(service.program));
    process.setArguments(arguments);
    process.setWorkingDirectory(folder_);
    process.setStandardInputFile(QProcess::nullDevice());
    const QString log = path(service.key + QStringLiteral(".log"));
    process.setStandardOutputFile(log, QIODevice::Append);
    process.setStandardErrorFile(log, QIODevice::Append);
    // A session of its own: the service outlives the terminal it was started from.
    process.setChildProcessModifier([] { ::setsid(); });
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0) {
        err_ << service.label << ": " << service.program << " cannot be started from "
             << QCoreApplication::applicationDirPath() << Qt::endl;
        return false;
    }
    QFile::setPermissions(log, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!vxk::localservice::writePrivateFile(path(service.key + QStringLiteral(".pid")), QByteArray::number(pid) + '\n')) {
        ::kill(pid_t(pid), SIGTERM);
        err_ << service.label << ": the process id cannot be written into " << folder_ << Qt::endl;
        return false;
    }
    return waitUntilListening(service);
}

bool LocalServices::waitUntilListening(const Service& service)
{
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Started detached, the program may take a moment to run as itself: its process id is trusted from the
    // start, and the program it runs is checked once it answers.
    while (!deadline.hasExpired()) {
        if (const int port = portOf(service)) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(port));
            if (probe.waitForConnected(1000)) {
                probe.abort();
                if (runningPid(service))
                    return true;
            }
        }
        QThread::msleep(50);
    }
    err_ << service.label << " did not start: " << logTail(service) << Qt::endl;
    end(service);
    return false;
}

QString LocalServices::logTail(const Service& service) const
{
    QFile file(path(service.key + QStringLiteral(".log")));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no answer");
    if (file.size() > 2000)
        file.seek(file.size() - 2000);
    const QString tail = QString::fromUtf8(file.readAll()).trimmed();
    return tail.isEmpty() ? QStringLiteral("no answer") : tail.section(QLatin1Char('\n'), -1);
}

void LocalServices::end(const Service& service)
{
    if (const std::optional<qint64> pid = runningPid(service)) {
        ::kill(pid_t(*pid), SIGTERM);
        const QDeadlineTimer deadline(kStopTimeoutMs);
        while (runningPid(service) && !deadline.hasExpired())
            QThread::msleep(20);
        if (runningPid(service))
            ::kill(pid_t(*pid), SIGKILL);
    }
    QFile::remove(path(service.key + QStringLiteral(".pid")));
    if (service.key == QLatin1String("corvix"))
        QFile::remove(path(kCorvixStore + QStringLiteral("/corvix.json")));
    else
        QFile::remove(path(service.key + QStringLiteral(".port")));
}

QByteArray LocalServices::readPassword(const QString& prompt) const
{
    std::string line;
    if (::isatty(STDIN_FILENO)) {
        err_ << prompt << Qt::flush;
        termios saved{};
        const bool quiet = ::tcgetattr(STDIN_FILENO, &saved) == 0;
        if (quiet) {
            termios silent = saved;
            silent.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
        }
        std::getline(std::cin, line);
        if (quiet)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        err_ << Qt::endl;
    } else {
        std::getline(std::cin, line);
    }
    QByteArray password = QByteArray::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    if (password.endsWith('\r'))
        password.chop(1);
    return password;
}

bool LocalServices::runAddUser(const QString& login, const QStringList& accountArguments, const QByteArray& password)
{
    if (password.isEmpty()) {
        err_ << "No password was given for " << login << "." << Qt::endl;
        return false;
    }
    QProcess process;
    process.setProgram(programPath(QStringLiteral("zyvaccountservice")));
    process.setArguments(QStringList{QStringLiteral("--users"), path(kUsersFile), QStringLiteral("--add-user"), login}
                         + accountArguments);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(10000)) {
        err_ << "zyvaccountservice cannot be started from " << QCoreApplication::applicationDirPath() << Qt::endl;
        return false;
    }
    process.write(password + '\n');
    process.closeWriteChannel();
    // Hashing takes a moment (Argon2id, 19 MiB).
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        err_ << "zyvaccountservice did not finish adding " << login << "." << Qt::endl;
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool LocalServices::makeFirstUser()
{
    if (QFileInfo::exists(path(kUsersFile)))
        return true;
    QString login = qEnvironmentVariable("USER").trimmed();
    if (login.isEmpty() || login.contains(QLatin1Char(' ')))
        login = QStringLiteral("user");
    out_ << "The first user of the account service is \"" << login << "\"." << Qt::endl;
    return runAddUser(login, {QStringLiteral("--name"), login},
                      readPassword(QStringLiteral("Password for %1: ").arg(login)));
}

bool LocalServices::writeEditorSettings(int corvixPort, int accountPort, int assistantPort)
{
    const QString file = ui::core::SettingsManager::instance()->settingsFilePathForApplication(
        ui::core::SettingsManager::kTrellanApplicationName);
    QSettings settings(file, QSettings::IniFormat);
    const auto local = [](int port) { return QStringLiteral("http://127.0.0.1:%1").arg(port); };
    settings.setValue(ui::prompter::ZYVAccountManager::kServiceUrlKey, local(accountPort));
    settings.setValue(QZYVAIChatManager::kServiceUrlKey, local(assistantPort));
    settings.setValue(QString::fromLatin1(QZYVCorvixConnectionAction::kLastAddressKey), local(corvixPort));
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        err_ << "The editor's settings cannot be written: " << file << Qt::endl;
        return false;
    }
    out_ << "The editor's settings (" << file << ") point at them." << Qt::endl;
    return true;
}

void LocalServices::registerRedirectHandler()
{
    const QString scheme = auth::Client::registeredScheme();
    const QString applications =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
    const QString entry = applications + QLatin1Char('/') + redirectDesktopFile();
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=ZYV Sign-In Handler\n"
                                        "Comment=Completes a browser sign-in of the ZYV programs\nExec=%1 %u\n"
                                        "NoDisplay=true\nTerminal=false\nMimeType=x-scheme-handler/%2;\n")
                             .arg(desktopExec(programPath(QStringLiteral("zyvauthhandler"))), scheme);
    if (!QDir().mkpath(applications) || !vxk::localservice::writePrivateFile(entry, text.toUtf8())) {
        err_ << "The sign-in redirect cannot be registered: " << entry << " cannot be written." << Qt::endl;
        return;
    }
    QFile::setPermissions(entry, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther);
    const QString mime = QStringLiteral("x-scheme-handler/") + scheme;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()
        && QProcess::execute(xdgMime, {QStringLiteral("default"), redirectDesktopFile(), mime}) == 0)
        return;
    // Without xdg-utils the user's default applications list is written as they would write it.
    const QString list =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
    QFile current(list);
    QByteArray before;
    if (current.open(QIODevice::ReadOnly)) {
        if (current.size() > 1024 * 1024) {
            err_ << "The sign-in redirect is not registered: " << list << " is too large." << Qt::endl;
            return;
        }
        before = current.readAll();
        current.close();
    }
    QDir().mkpath(QFileInfo(list).path());
    const QByteArray after = withDesktopKey(before, "Default Applications", mime.toUtf8(), redirectDesktopFile().toUtf8());
    if (QString reason; !vxk::AtomicFile::writeFile(list, after, &reason))
        err_ << "The sign-in redirect cannot be registered: " << list << " cannot be written (" << reason << ")." << Qt::endl;
}

int LocalServices::start(const StartOptions& options)
{
    if (!QDir().mkpath(folder_)) {
        err_ << "The folder " << folder_ << " cannot be made." << Qt::endl;
        return 1;
    }
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const Service& service : services())
        end(service);
    if (!makeFirstUser())
        return 1;

    const QList<Service>& list = services();
    const Service& corvix = list.at(0);
    const Service& account = list.at(1);
    const Service& assistant = list.at(2);
    if (!launch(corvix, {QStringLiteral("--store"), path(kCorvixStore)}))
        return 1;
    // The client id follows the service's name in the editor's settings, as the editor's sign-in does.
    const QSettings editor(ui::core::SettingsManager::instance()->settingsFilePathForApplication(
                               ui::core::SettingsManager::kTrellanApplicationName),
                           QSettings::IniFormat);
    const QString serviceName =
        editor.value(ui::prompter::ZYVAccountManager::kServiceNameKey, QStringLiteral("ZYV Account")).toString();
    if (!launch(account, {QStringLiteral("--users"), path(kUsersFile), QStringLiteral("--client-id"),
                          ui::prompter::ZYVAccountManager::clientIdFor(serviceName), QStringLiteral("--port-file"),
                          path(QStringLiteral("account.port"))})) {
        end(corvix);
        return 1;
    }
    if (!launch(assistant, {QStringLiteral("--rules"), vxk::zyvHome() + QStringLiteral("assistant/rules.json"),
                            QStringLiteral("--account"), QStringLiteral("http://127.0.0.1:%1").arg(portOf(account)),
                            QStringLiteral("--port-file"), path(QStringLiteral("assistant.port"))})) {
        end(account);
        end(corvix);
        return 1;
    }

    out_ << "Started the local services (their files are in " << folder_ << "):" << Qt::endl;
    status();
    if (options.writeSettings && !writeEditorSettings(portOf(corvix), portOf(account), portOf(assistant)))
        return 1;
    if (options.registerRedirect)
        registerRedirectHandler();
    QStringList logins;
    QJsonDocument users;
    QString error;
    if (vxk::localservice::readJsonFile(path(kUsersFile), 16 * 1024 * 1024, &users, &error))
        for (const QJsonValue& user : users.array())
            if (logins.size() < 5)
                logins << QLatin1Char('"') + user.toObject().value(QStringLiteral("login")).toString() + QLatin1Char('"');
    out_ << "Start the editor and choose \"Log in with browser\"; sign in as " << logins.join(QStringLiteral(" or "))
         << " with its password. To publish, connect to ZYV Corvix at the address above with the token that "
            "\"token\" prints."
         << Qt::endl;
    return 0;
}

int LocalServices::stop()
{
    bool any = false;
    for (const Service& service : services()) {
        any = any || runningPid(service).has_value();
        end(service);
    }
    out_ << (any ? "Stopped the local services." : "The local services were not running.") << Qt::endl;
    return 0;
}

int LocalServices::status()
{
    int running = 0;
    for (const Service& service : services()) {
        const int port = portOf(service);
        if (runningPid(service) && port > 0) {
            ++running;
            out_ << "  " << service.label.leftJustified(20) << "http://127.0.0.1:" << port << Qt::endl;
        } else {
            out_ << "  " << service.label.leftJustified(20) << "not running" << Qt::endl;
        }
    }
    return running == services().size() ? 0 : 3;
}

int LocalServices::addUser(const QString& login, const QStringList& accountArguments)
{
    if (!QDir().mkpath(folder_)) {
        err_ << "The folder " << folder_ << " cannot be made." << Qt::endl;
        return 1;
    }
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!runAddUser(login, accountArguments, readPassword(QStringLiteral("Password for %1: ").arg(login))))
        return 1;
    out_ << "\"" << login << "\" can sign in." << Qt::endl;
    return 0;
}

int LocalServices::token()
{
    const Service& corvix = services().at(0);
    QJsonDocument doc;
    QString error;
    if (!runningPid(corvix)
        || !vxk::localservice::readJsonFile(path(kCorvixStore + QStringLiteral("/corvix.json")), 4096, &doc, &error)) {
        err_ << "The ZYV Corvix server is not running." << Qt::endl;
        return 3;
    }
    out_ << doc.object().value(QStringLiteral("token")).toString() << Qt::endl;
    return 0;
}
