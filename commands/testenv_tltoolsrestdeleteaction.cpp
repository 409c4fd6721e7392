#include "commands/testenv_tltoolsrestdeleteaction.h"

#include "commands/tlcommandcontext.h"
#include "server/manager.h"
#include "server/restclient.h"

namespace {

std::unique_ptr<corvix_rest_api::RestClient> restClient(QWidget* window)
{
    std::unique_ptr<corvix_rest_api::RestClient> client = corvix_rest_api::Manager::instance()->createRestClient();
    if (client)
        client->setProgressParent(window);
    return client;
}

} // namespace

std::optional<QStringList> TESTENV_TLToolsRestDeleteAction::listNames()
{
    const std::unique_ptr<corvix_rest_api::RestClient> client = restClient(window());
    if (!client)
        return std::nullopt;
    std::optional<QStringList> names = list(*client);
    if (!names)
        tlcommand::showError(client->lastError());
    return names;
}

void TESTENV_TLToolsRestDeleteAction::deleteNames(const QStringList& names)
{
    for (const QString& name : names) {
        const std::unique_ptr<corvix_rest_api::RestClient> client = restClient(window());
        if (client && !remove(*client, name))
            corvix_rest_api::Manager::instance()->log(client->lastError(), ui::core::LogLevel::kWarning);
    }
}

#include "moc_testenv_tltoolsrestdeleteaction.cpp"
