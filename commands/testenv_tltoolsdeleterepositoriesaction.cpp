#include "commands/testenv_tltoolsdeleterepositoriesaction.h"

#include "server/qzyvserverutil.h"

TESTENV_TLToolsDeleteRepositoriesAction::TESTENV_TLToolsDeleteRepositoriesAction(QObject* parent)
    : TESTENV_TLToolsServerDeleteAction(QStringLiteral("Delete Repositories..."), QStringLiteral("ToolsDeleteRepositories"),
                                        QStringLiteral("Delete specified repositories"),
                                        QStringLiteral("Delete Repositories"), parent)
{ }

std::optional<QStringList> TESTENV_TLToolsDeleteRepositoriesAction::listNames()
{
    // No answer from the server offers an empty list.
    return QZYVServerUtil::getRepositories(window()).value_or(QStringList());
}

void TESTENV_TLToolsDeleteRepositoriesAction::deleteNames(const QStringList& names)
{
    for (const QString& name : names)
        QZYVServerUtil::TESTENV_deleteRepository(name);
}

#include "moc_testenv_tltoolsdeleterepositoriesaction.cpp"
