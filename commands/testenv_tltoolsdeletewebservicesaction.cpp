#include "commands/testenv_tltoolsdeletewebservicesaction.h"

#include "server/restclient.h"

TESTENV_TLToolsDeleteWebServicesAction::TESTENV_TLToolsDeleteWebServicesAction(QObject* parent)
    : TESTENV_TLToolsRestDeleteAction(QStringLiteral("Delete Web Services from Corvix..."), QStringLiteral("ToolsDeleteWebServices"),
                                      tr("Delete specified web services from the connected ZYV Corvix"),
                                      QStringLiteral("Delete Web Services from Corvix"), parent)
{ }

std::optional<QStringList> TESTENV_TLToolsDeleteWebServicesAction::list(corvix_rest_api::RestClient& client)
{
    return client.listWebServices();
}

bool TESTENV_TLToolsDeleteWebServicesAction::remove(corvix_rest_api::RestClient& client, const QString& name)
{
    return client.deleteWebService(name);
}

#include "moc_testenv_tltoolsdeletewebservicesaction.cpp"
