#include "commands/testenv_tltoolsdeletedatabasetypesaction.h"

#include "server/restclient.h"

TESTENV_TLToolsDeleteDatabaseTypesAction::TESTENV_TLToolsDeleteDatabaseTypesAction(QObject* parent)
    : TESTENV_TLToolsRestDeleteAction(QStringLiteral("Delete Database Types from Corvix..."), QStringLiteral("ToolsDeleteDatabaseTypes"),
                                      QStringLiteral("Delete specified database types from the connected ZYV Corvix"),
                                      QStringLiteral("Delete Database Types from Corvix"), parent)
{ }

std::optional<QStringList> TESTENV_TLToolsDeleteDatabaseTypesAction::list(corvix_rest_api::RestClient& client)
{
    return client.listDatabaseTypes();
}

bool TESTENV_TLToolsDeleteDatabaseTypesAction::remove(corvix_rest_api::RestClient& client, const QString& name)
{
    return client.deleteDatabaseType(name);
}

#include "moc_testenv_tltoolsdeletedatabasetypesaction.cpp"
