// zyvlocalservices start|stop|status|token|add-user <login> [--folder <folder>]: runs the suite's local
// stand-ins for its remote services (the ZYV Corvix server, the account service and the assistant service)
// on 127.0.0.1 for the user on this computer, and points the editor's settings at them. README.md, "Local
// services", says how a user starts with them; tools/local-services.sh builds the programs and runs this.
#include "localservices.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyvlocalservices"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs the local stand-ins of the suite's remote services on 127.0.0.1.\n\n"
        "  start             ends what runs, starts the three services afresh (a new server token), makes the\n"
        "                    first user when there is none and points the editor's settings at them\n"
        "  stop              ends them\n"
        "  status            says which run and where\n"
        "  token             prints the ZYV Corvix server's token\n"
        "  add-user <login>  adds a user, or gives one a new password (read from standard input)"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("start, stop, status, token or add-user"));
    parser.addOption({QStringLiteral("folder"),
                      QStringLiteral("Where the services keep their files (default %1).").arg(LocalServices::defaultFolder()),
                      QStringLiteral("folder")});
    parser.addOption({QStringLiteral("no-settings"), QStringLiteral("start: leave the editor's settings alone.")});
    parser.addOption({QStringLiteral("no-desktop"),
                      QStringLiteral("start: do not register the sign-in redirect handler with the desktop.")});
    parser.addOption({QStringLiteral("name"), QStringLiteral("add-user: the user's full name."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("organisation"), QStringLiteral("add-user: the user's organisation."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("no-assistant"), QStringLiteral("add-user: the organisation forbids the assistant.")});
    parser.addOption({QStringLiteral("no-assistant-context"),
                      QStringLiteral("add-user: the organisation keeps workspaces from the assistant.")});
    parser.process(application);

    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);
    LocalServices services(parser.isSet(QStringLiteral("folder")) ? parser.value(QStringLiteral("folder"))
                                                                  : LocalServices::defaultFolder(),
                           out, err);
    if (command == QLatin1String("start") && arguments.size() == 1) {
        LocalServices::StartOptions options;
        options.writeSettings = !parser.isSet(QStringLiteral("no-settings"));
        options.registerRedirect = !parser.isSet(QStringLiteral("no-desktop"));
        return services.start(options);
    }
    if (command == QLatin1String("stop") && arguments.size() == 1)
        return services.stop();
    if (command == QLatin1String("status") && arguments.size() == 1)
        return services.status();
    if (command == QLatin1String("token") && arguments.size() == 1)
        return services.token();
    if (command == QLatin1String("add-user") && arguments.size() == 2) {
        QStringList account;
        for (const char* option : {"name", "organisation"})
            if (parser.isSet(QString::fromLatin1(option)))
                account << QStringLiteral("--") + QString::fromLatin1(option) << parser.value(QString::fromLatin1(option));
        for (const char* flag : {"no-assistant", "no-assistant-context"})
            if (parser.isSet(QString::fromLatin1(flag)))
                account << QStringLiteral("--") + QString::fromLatin1(flag);
        return services.addUser(arguments.at(1), account);
    }
    err << parser.helpText() << Qt::flush;
    return 2;
}
