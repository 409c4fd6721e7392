#include "translationrunner/runfileaction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/qzyvselectfile.h"

#include <QDir>

RunFileAction::RunFileAction(QObject* parent)
    : QZYVCommandBasedAction(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kWorkspaceOpenRun)),
                             tr("Open and &Run..."), parent)
{
    setIconText(tr("Open"));
    setStatusTip(tr("Open and Run..."));
    setToolTip(statusTip());
    setShortcut(QKeySequence(tr("Ctrl+R")));
    connect(this, &QAction::triggered, this, &RunFileAction::execute);
}

RunFileAction::~RunFileAction() = default;

bool RunFileAction::undoable() const
{
    return false;
}

void RunFileAction::execute()
{
    const QString file = QZYVSelectFileToOpen(parentWidgetOrNull(), tr("Select Workspace to Run"), QString(),
                                              tr("Workspace files (*.zqw);;All files (*)"));
    if (!file.isEmpty())
        Q_EMIT executed(QDir::toNativeSeparators(file));
}

#include "moc_runfileaction.cpp"
