#include "translationrunner/workspacerunneraction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

WorkspaceRunnerAction::WorkspaceRunnerAction(QObject* parent)
    : WorkspaceChoiceAction(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTranslationRerun)),
                            tr("&Run using ZYV Objects..."), tr("Select Workspace to Run using ZYV Objects"), tr("ZYV Workspaces (*.zqw);;All files (*)"), parent)
{
    setIconText(tr("&Run"));
    setStatusTip(tr("Run a workspace using ZYV Objects"));
    setToolTip(statusTip());
}

WorkspaceRunnerAction::~WorkspaceRunnerAction() = default;

#include "moc_workspacerunneraction.cpp"
