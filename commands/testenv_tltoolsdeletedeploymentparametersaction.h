// Developer command: deletes on the connected server the ticked ones of the current document's deployment
// parameters. One the server refuses is named in an error box and stays in the server manager's list; the
// others are still deleted and leave the list.
#pragma once

#include "commands/testenv_tltoolsserverdeleteaction.h"

class TESTENV_TLToolsDeleteDeploymentParametersAction : public TESTENV_TLToolsServerDeleteAction
{
    Q_OBJECT

public:
    explicit TESTENV_TLToolsDeleteDeploymentParametersAction(QObject* parent);

protected:
    std::optional<QStringList> listNames() override;
    void deleteNames(const QStringList& names) override;
};
