// Base of the developer deletes that go through the connected server's REST client: each listing and
// each deletion is one request of a client made for it. A listing that fails says why and stops; a
// deletion the server refuses only leaves a line in the log, and the next name is still deleted.
#pragma once

#include "commands/testenv_tltoolsserverdeleteaction.h"

namespace corvix_rest_api {
class RestClient;
}

class TESTENV_TLToolsRestDeleteAction : public TESTENV_TLToolsServerDeleteAction
{
    Q_OBJECT

public:
    using TESTENV_TLToolsServerDeleteAction::TESTENV_TLToolsServerDeleteAction;

protected:
    virtual std::optional<QStringList> list(corvix_rest_api::RestClient& client) = 0;
    virtual bool remove(corvix_rest_api::RestClient& client, const QString& name) = 0;

    std::optional<QStringList> listNames() final;
    void deleteNames(const QStringList& names) final;
};
