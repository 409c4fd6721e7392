#include "openworkspacefolderaction.h"

#include "widgets/qzyvopenurl.h"

#include <QDir>
#include <QFileInfo>

OpenWorkspaceFolderAction::OpenWorkspaceFolderAction(const QString& path, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Open Containing &Folder"), QStringLiteral("OpenWorkspaceFolder"), parent),
      folder_(path.isEmpty() ? QString() : QFileInfo(path).absolutePath())
{
    setEnabled(!folder_.isEmpty() && QDir(folder_).exists());
}

void OpenWorkspaceFolderAction::onTriggered()
{
    // The folder of a definition file the catalogue read from this machine: only shown, never run.
    if (isEnabled())
        QZYVOpenLocalFolder(folder_);
}

#include "moc_openworkspacefolderaction.cpp"
