#include "commands/testenv_tltoolsdeletedatabaseconnectionsaction.h"

#include "server/restclient.h"

TESTENV_TLToolsDeleteDatabaseConnectionsAction::TESTENV_TLToolsDeleteDatabaseConnectionsAction(QObject* parent)
    : TESTENV_TLToolsRestDeleteAction(QStringLiteral("Delete Database Connections from Corvix..."), QStringLiteral("ToolsDeleteDatabaseConnections"),
                                      QStringLiteral("Delete specified database connections from the connected ZYV Corvix"),
                                      QStringLiteral("Delete Database Connections from Corvix"), parent)
{ }

std::optional<QStringList> TESTENV_TLToolsDeleteDatabaseConnectionsAction::list(corvix_rest_api::RestClient& client)
{
    return client.listNamedConnections(corvix_rest_api::kDatabaseConnectionKind);
}

bool TESTENV_TLToolsDeleteDatabaseConnectionsAction::remove(corvix_rest_api::RestClient& client, const QString& name)
{
    return client.deleteNamedConnection(name);
}

#include "moc_testenv_tltoolsdeletedatabaseconnectionsaction.cpp"
