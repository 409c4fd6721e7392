#include "commands/testenv_tltoolsdeleterepositoryitemsaction.h"

#include "commands/testenv_tldeleterepositoryitemdialog.h"
#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "server/qzyvservermanager.h"
#include "server/qzyvserverutil.h"
#include "serverclient/qzyvbasicrepobrowserwidget.h"
#include "widgets/qzyvinteraction.h"

TESTENV_TLToolsDeleteRepositoryItemsAction::TESTENV_TLToolsDeleteRepositoryItemsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("Delete Repository Item..."), QStringLiteral("ToolsDeleteRepositoryItems"),
                                  parent)
{
    setToolTip(QStringLiteral("Delete specified repository item"));
    setStatusTip(toolTip());
    QWidget* window = tlcommand::mainWindowFor(this);
    dialog_ = new TESTENV_TLDeleteRepositoryItemDialog(window ? window : tlcommand::dialogParent());
}

TESTENV_TLToolsDeleteRepositoryItemsAction::~TESTENV_TLToolsDeleteRepositoryItemsAction()
{
    delete dialog_.data();
}

void TESTENV_TLToolsDeleteRepositoryItemsAction::onTriggered()
{
    if (!dialog_)
        return;
    if (QZYVServerManager::instance()->connectedState() != QZYVServerManager::Connected) {
        tlcommand::showError(tr("There is no connection to a ZYV Corvix server."));
        return;
    }
    QZYVBasicRepoBrowserWidget* browser = dialog_->browser();
    browser->setRepositories(QZYVServerUtil::getRepositories(dialog_).value_or(QStringList()));
    browser->clearCurrentItem();
    if (QZYVInteraction::exec(dialog_) != QDialog::Accepted)
        return;
    const QString repository = browser->currentRepository();
    const QString item = browser->currentItem();
    if (repository.isEmpty() || item.isEmpty())
        return;
    if (!QZYVServerUtil::TESTENV_deleteItem(repository, item))
        tlcommand::showError(QZYVServerUtil::lastError());
}

#include "moc_testenv_tltoolsdeleterepositoryitemsaction.cpp"
