#include "commands/testenv_tltoolsloadworkspacefromjsonaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "widgets/qzyvselectfile.h"

TESTENV_TLToolsLoadWorkspaceFromJsonAction::TESTENV_TLToolsLoadWorkspaceFromJsonAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Import Workspace from JSON"), QStringLiteral("tooolsImportJson"), parent)
{ }

void TESTENV_TLToolsLoadWorkspaceFromJsonAction::onTriggered()
{
    const QString path = QZYVSelectFileToOpen(tlcommand::dialogParent(), tr("Open"), QString(),
                                              tr("JSON Files") + QStringLiteral(" (*.json)"));
    if (path.isEmpty())
        return;
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->openFile(path);
}

#include "moc_testenv_tltoolsloadworkspacefromjsonaction.cpp"
