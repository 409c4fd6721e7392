#include "commands/testenv_tltoolsdeletewebconnectionsaction.h"

#include "server/restclient.h"

TESTENV_TLToolsDeleteWebConnectionsAction::TESTENV_TLToolsDeleteWebConnectionsAction(QObject* parent)
    : TESTENV_TLToolsRestDeleteAction(QStringLiteral("Delete Web Connections from Corvix..."), QStringLiteral("ToolsDeleteWebConnections"),
                                      QStringLiteral("Delete specified web connections from the connected ZYV Corvix"),
                                      QStringLiteral("Delete Web Connections from Corvix"), parent)
{ }

std::optional<QStringList> TESTENV_TLToolsDeleteWebConnectionsAction::list(corvix_rest_api::RestClient& client)
{
    return client.listNamedConnections(corvix_rest_api::kWebConnectionKind);
}

bool TESTENV_TLToolsDeleteWebConnectionsAction::remove(corvix_rest_api::RestClient& client, const QString& name)
{
    return client.deleteNamedConnection(name);
}

#include "moc_testenv_tltoolsdeletewebconnectionsaction.cpp"
