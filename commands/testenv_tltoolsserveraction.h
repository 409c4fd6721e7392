// The developer commands that act on the connected server or the server-side account: the usage and
// telemetry sessions, deleting repositories, repository items, deployment parameters, web connections,
// web services, database connections and database types, and simulating the organisation's assistant
// permissions. This build has no server connection, so each one says so and changes nothing (as the
// Deploy commands do). One class, one row of its table per command.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TESTENV_TLToolsServerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    enum Command : int {
        StatsSession = 0, // TESTENV_QZYVToolsStatsSessionAction
        TelemetrySession, // TESTENV_QZYVToolsTelmeterySessionAction
        DeleteRepositories, // TESTENV_TLToolsDeleteRepositoriesAction
        DeleteRepositoryItems, // TESTENV_TLToolsDeleteRepositoryItemsAction
        DeleteDeploymentParameters, // TESTENV_TLToolsDeleteDeploymentParametersAction
        DeleteWebConnections, // TESTENV_TLToolsDeleteWebConnectionsAction
        DeleteWebServices, // TESTENV_TLToolsDeleteWebServicesAction
        DeleteDatabaseConnections, // TESTENV_TLToolsDeleteDatabaseConnectionsAction
        DeleteDatabaseTypes, // TESTENV_TLToolsDeleteDatabaseTypesAction
        SwitchOrgPermissions // TESTENV_TLToolsSwitchOrgPermissionsAction
    };

    TESTENV_TLToolsServerAction(Command command, QObject* parent);

    Command command() const { return command_; }
    // The message the command shows.
    QString refusal() const;

public Q_SLOTS:
    void onTriggered() override;

private:
    Command command_;
};
