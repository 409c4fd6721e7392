#include "commands/testenv_tltoolsserveraction.h"

#include "commands/tlcommandcontext.h"

#include <QCoreApplication>

namespace {

struct ServerCommandTexts
{
    const char* id;
    const char* text;
    const char* tip;
};

const ServerCommandTexts& serverCommandTexts(TESTENV_TLToolsServerAction::Command command)
{
    // Developer texts, not translated.
    static const ServerCommandTexts table[] = {
        {"ToolsStatsSession", "Stats Session...", "Start a usage statistics session with the server"},
        {"ToolsTelemetrySession", "Telemetry Session...", "Start a telemetry session with the server"},
        {"ToolsDeleteRepositories", "Delete Repositories...", "Delete specified repositories"},
        {"ToolsDeleteRepositoryItems", "Delete Repository Item...", "Delete specified repository item"},
        {"ToolsDeleteDeploymentParams", "Delete Deployment Parameters...", "Delete specified deployment parameters"},
        {"ToolsDeleteWebConnections", "Delete Web Connections from Corvix...",
         "Delete specified web connections from the connected ZYV Corvix"},
        {"ToolsDeleteDeploymentParams", "Delete Web Services from Corvix...",
         "Delete specified web services from the connected ZYV Corvix"},
        {"ToolsDeleteDatabaseConnections", "Delete Database Connections from Corvix...",
         "Delete specified database connections from the connected ZYV Corvix"},
        {"ToolsDeleteDatabaseTypes", "Delete Database Types from Corvix...",
         "Delete specified database types from the connected ZYV Corvix"},
        {"ToolsSwitchOrgPermissions", "Switch Org Permissions...", "Simulate switching organization AI permissions"},
    };
    const int index = int(command);
    return table[index >= 0 && index <= int(TESTENV_TLToolsServerAction::SwitchOrgPermissions) ? index : 0];
}

} // namespace

TESTENV_TLToolsServerAction::TESTENV_TLToolsServerAction(Command command, QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(serverCommandTexts(command).text),
                                  QString::fromLatin1(serverCommandTexts(command).id), parent),
      command_(command)
{
    setToolTip(QString::fromLatin1(serverCommandTexts(command).tip));
    setStatusTip(toolTip());
}

QString TESTENV_TLToolsServerAction::refusal() const
{
    QString what = text();
    what.remove(QLatin1Char('&'));
    if (what.endsWith(QStringLiteral("...")))
        what.chop(3);
    return tr("%1: there is no server connection.").arg(what);
}

void TESTENV_TLToolsServerAction::onTriggered()
{
    tlcommand::showError(refusal());
}

#include "moc_testenv_tltoolsserveraction.cpp"
