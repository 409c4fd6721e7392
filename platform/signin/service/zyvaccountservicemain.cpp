// zyvaccountservice --users <json> --client-id <id> --port-file <file> [--code-lifetime <ms>]: the local
// account service. It listens on 127.0.0.1 at a port of the system's choosing and writes that port into
// the port file (mode 0600) once it answers; it runs until it is ended. An unreadable users file ends it
// with 1, naming the file and the reason. Users added to the file while it runs can sign in at once.
//
// zyvaccountservice --users <json> --add-user <login> [--name <name>] [--organisation <name>]
// [--no-assistant] [--no-assistant-context]: adds the user to the users file (made when missing), or
// gives the user of that login a new password, read from the first line of standard input and stored
// only as its Argon2id hash; then ends, with 0 when the file was written.
#include "accountservice.h"

#include "toolkit/localservicefiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int addUser(const QCommandLineParser& parser)
{
    const QString usersPath = parser.value(QStringLiteral("users"));
    if (usersPath.isEmpty()) {
        std::fprintf(stderr, "zyvaccountservice: --add-user needs --users\n");
        return 1;
    }
    AccountService::User user;
    user.login = parser.value(QStringLiteral("add-user"));
    user.name = parser.isSet(QStringLiteral("name")) ? parser.value(QStringLiteral("name")) : user.login;
    user.organisation = parser.value(QStringLiteral("organisation"));
    user.assistant = !parser.isSet(QStringLiteral("no-assistant"));
    user.assistantContext = user.assistant && !parser.isSet(QStringLiteral("no-assistant-context"));
    std::string line;
    std::getline(std::cin, line);
    QByteArray password = QByteArray::fromStdString(line);
    if (password.endsWith('\r'))
        password.chop(1);
    QString error;
    const bool added = AccountService::addUser(usersPath, user, password, &error);
    password.fill('\0');
    std::fill(line.begin(), line.end(), '\0');
    if (!added) {
        std::fprintf(stderr, "zyvaccountservice: cannot add the user %s to %s: %s\n", qPrintable(user.login),
                     qPrintable(usersPath), qPrintable(error));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyvaccountservice"));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("users"), QStringLiteral("The users file (JSON)."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("client-id"), QStringLiteral("The one client id served."), QStringLiteral("id")});
    parser.addOption({QStringLiteral("port-file"), QStringLiteral("Where the port is written."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("code-lifetime"), QStringLiteral("How long a code is good, in ms."),
                      QStringLiteral("ms")});
    parser.addOption({QStringLiteral("add-user"), QStringLiteral("Adds a user (password on standard input) and ends."),
                      QStringLiteral("login")});
    parser.addOption({QStringLiteral("name"), QStringLiteral("The added user's full name."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("organisation"), QStringLiteral("The added user's organisation."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("no-assistant"), QStringLiteral("The added user's organisation forbids the assistant.")});
    parser.addOption({QStringLiteral("no-assistant-context"),
                      QStringLiteral("The added user's organisation keeps workspaces from the assistant.")});
    parser.process(application);
    if (parser.isSet(QStringLiteral("add-user")))
        return addUser(parser);
    const QString usersPath = parser.value(QStringLiteral("users"));
    const QString clientId = parser.value(QStringLiteral("client-id"));
    const QString portFile = parser.value(QStringLiteral("port-file"));
    if (usersPath.isEmpty() || clientId.isEmpty() || portFile.isEmpty()) {
        std::fprintf(stderr, "zyvaccountservice: --users, --client-id and --port-file are needed\n");
        return 1;
    }
    QList<AccountService::User> users;
    QString error;
    if (!AccountService::readUsers(usersPath, &users, &error)) {
        std::fprintf(stderr, "zyvaccountservice: cannot use the users file %s: %s\n", qPrintable(usersPath),
                     qPrintable(error));
        return 1;
    }
    AccountService service(users, clientId);
    service.setUsersFile(usersPath);
    if (parser.isSet(QStringLiteral("code-lifetime")))
        service.setCodeLifetime(parser.value(QStringLiteral("code-lifetime")).toInt());
    if (!service.listen()) {
        std::fprintf(stderr, "zyvaccountservice: cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (!vxk::localservice::writePortFile(portFile, service.port())) {
        std::fprintf(stderr, "zyvaccountservice: cannot write the port file %s\n", qPrintable(portFile));
        return 1;
    }
    return QCoreApplication::exec();
}
