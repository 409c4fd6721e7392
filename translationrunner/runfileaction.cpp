#include "translationrunner/runfileaction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

RunFileAction::RunFileAction(QObject* parent)
    : WorkspaceChoiceAction(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kWorkspaceOpenRun)),
                            tr("Open and &Run..."), tr("Select Workspace to Run"), tr("Workspace files (*.zqw);;All files (*)"), parent)
{
    setIconText(tr("Open"));
    setStatusTip(tr("Open and Run..."));
    setToolTip(statusTip());
}

RunFileAction::~RunFileAction() = default;

#include "moc_runfileaction.cpp"
