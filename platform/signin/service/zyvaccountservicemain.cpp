// zyvaccountservice --users <json> --client-id <id> --port-file <file> [--code-lifetime <ms>]: the local
// account service. It listens on 127.0.0.1 at a port of the system's choosing and writes that port into
// the port file (mode 0600) once it answers; it runs until it is ended. An unreadable users file ends it
// with 1, naming the file and the reason.
#include "accountservice.h"

#include "toolkit/localservicefiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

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
    parser.process(application);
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
