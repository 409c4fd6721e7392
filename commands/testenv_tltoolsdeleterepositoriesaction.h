// Developer command: deletes the ticked repositories of the connected server, with everything they hold.
#pragma once

#include "commands/testenv_tltoolsserverdeleteaction.h"

class TESTENV_TLToolsDeleteRepositoriesAction : public TESTENV_TLToolsServerDeleteAction
{
    Q_OBJECT

public:
    explicit TESTENV_TLToolsDeleteRepositoriesAction(QObject* parent);

protected:
    std::optional<QStringList> listNames() override;
    void deleteNames(const QStringList& names) override;
};
