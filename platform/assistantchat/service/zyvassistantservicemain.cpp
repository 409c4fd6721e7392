// zyvassistantservice --rules <json> --account <url> --port-file <file> [--record <folder>]: the local
// assistant service. It listens on 127.0.0.1 at a port of the system's choosing, writes it into the port
// file (mode 0600) and runs until it is ended. Tokens are checked at <url>/userinfo. An unreadable rules
// file ends it with 1, naming the file and the reason.
#include "assistantservice.h"

#include "toolkit/localservicefiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyvassistantservice"));
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("rules"), QStringLiteral("The rules file (JSON)."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("account"), QStringLiteral("The account service."), QStringLiteral("url")});
    parser.addOption({QStringLiteral("port-file"), QStringLiteral("Where the port is written."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("record"), QStringLiteral("Keeps what it receives there."), QStringLiteral("folder")});
    parser.process(application);
    const QString rulesPath = parser.value(QStringLiteral("rules"));
    const QUrl account(parser.value(QStringLiteral("account")));
    const QString portFile = parser.value(QStringLiteral("port-file"));
    if (rulesPath.isEmpty() || !account.isValid() || account.isEmpty() || portFile.isEmpty()) {
        std::fprintf(stderr, "zyvassistantservice: --rules, --account and --port-file are needed\n");
        return 1;
    }
    QList<AssistantService::Rule> rules;
    QString fallback;
    QString error;
    if (!AssistantService::readRules(rulesPath, &rules, &fallback, &error)) {
        std::fprintf(stderr, "zyvassistantservice: cannot use the rules file %s: %s\n", qPrintable(rulesPath),
                     qPrintable(error));
        return 1;
    }
    const QString record = parser.value(QStringLiteral("record"));
    if (!record.isEmpty() && !QDir().mkpath(record)) {
        std::fprintf(stderr, "zyvassistantservice: cannot make the record folder %s\n", qPrintable(record));
        return 1;
    }
    AssistantService service(rules, fallback, account, record);
    if (!service.listen()) {
        std::fprintf(stderr, "zyvassistantservice: cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (!vxk::localservice::writePortFile(portFile, service.port())) {
        std::fprintf(stderr, "zyvassistantservice: cannot write the port file %s\n", qPrintable(portFile));
        return 1;
    }
    return QCoreApplication::exec();
}
