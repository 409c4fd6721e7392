// Developer command: deletes the ticked database types of the connected server.
#pragma once

#include "commands/testenv_tltoolsrestdeleteaction.h"

class TESTENV_TLToolsDeleteDatabaseTypesAction : public TESTENV_TLToolsRestDeleteAction
{
    Q_OBJECT

public:
    explicit TESTENV_TLToolsDeleteDatabaseTypesAction(QObject* parent);

protected:
    std::optional<QStringList> list(corvix_rest_api::RestClient& client) override;
    bool remove(corvix_rest_api::RestClient& client, const QString& name) override;
};
