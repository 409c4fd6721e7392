#include "translationrunner/workspacerunneraction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvselectfile.h"

#include <QDir>

WorkspaceRunnerAction::WorkspaceRunnerAction(QObject* parent)
    : QZYVCommandBasedAction(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTranslationRerun)),
                             tr("&Run using ZYV Objects..."), parent)
{
    setIconText(tr("&Run"));
    setStatusTip(tr("Run a workspace using ZYV Objects"));
    setToolTip(statusTip());
    setShortcut(QKeySequence(tr("Ctrl+R")));
    connect(this, &QAction::triggered, this, &WorkspaceRunnerAction::execute);
}

WorkspaceRunnerAction::~WorkspaceRunnerAction() = default;

bool WorkspaceRunnerAction::undoable() const
{
    return false;
}

void WorkspaceRunnerAction::execute()
{
    const QString file = QZYVSelectFileToOpen(parentWidgetOrNull(), tr("Select Workspace to Run using ZYV Objects"), QString(),
                                              tr("ZYV Workspaces (*.zqw);;All files (*)"));
    if (!file.isEmpty())
        Q_EMIT executed(QDir::toNativeSeparators(file));
}

#include "moc_workspacerunneraction.cpp"
