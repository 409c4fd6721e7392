#include "commands/testenv_tltoolsdeleterepositoriesaction.h"

#include "server/manager.h"
#include "server/restclient.h"

TESTENV_TLToolsDeleteRepositoriesAction::TESTENV_TLToolsDeleteRepositoriesAction(QObject* parent)
    : TESTENV_TLToolsServerDeleteAction(QStringLiteral("Delete Repositories..."), QStringLiteral("ToolsDeleteRepositories"),
                                        QStringLiteral("Delete specified repositories"),
                                        QStringLiteral("Delete Repositories"), parent)
{ }

std::optional<QStringList> TESTENV_TLToolsDeleteRepositoriesAction::listNames()
{
    // No answer from the server offers an empty list.
    QStringList names;
    if (const std::unique_ptr<corvix_rest_api::RestClient> client = corvix_rest_api::Manager::instance()->createRestClient()) {
        client->setProgressParent(window());
        for (const corvix_rest_api::Repository& repository : client->listRepositories().value_or(QList<corvix_rest_api::Repository>()))
            names.append(repository.name);
    }
    return names;
}

void TESTENV_TLToolsDeleteRepositoriesAction::deleteNames(const QStringList& names)
{
    for (const QString& name : names)
        if (const std::unique_ptr<corvix_rest_api::RestClient> client = corvix_rest_api::Manager::instance()->createRestClient()) {
            client->setProgressParent(window());
            client->deleteRepository(name);
        }
}

#include "moc_testenv_tltoolsdeleterepositoriesaction.cpp"
