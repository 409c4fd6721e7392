#include "commands/testenv_tltoolsserverdeleteaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "server/qzyvservermanager.h"
#include "widgets/qzyvselectiondialog.h"

TESTENV_TLToolsServerDeleteAction::TESTENV_TLToolsServerDeleteAction(const QString& text, const QString& id,
                                                                     const QString& tip, const QString& title,
                                                                     QObject* parent)
    : QZYVAbstractTriggeredAction(text, id, parent), title_(title)
{
    setToolTip(tip);
    setStatusTip(tip);
}

QWidget* TESTENV_TLToolsServerDeleteAction::window() const
{
    if (TLMainWindow* main = tlcommand::mainWindowFor(this))
        return main;
    return tlcommand::dialogParent();
}

void TESTENV_TLToolsServerDeleteAction::onTriggered()
{
    if (QZYVServerManager::instance()->connectedState() != QZYVServerManager::Connected) {
        tlcommand::showError(tr("There is no connection to a ZYV Corvix server."));
        return;
    }
    const std::optional<QStringList> names = listNames();
    if (!names)
        return;
    QStringList chosen;
    if (!QZYVSelectionDialog::select(*names, {}, title_, chosen, window(), QString()))
        return;
    deleteNames(chosen);
}

#include "moc_testenv_tltoolsserverdeleteaction.cpp"
