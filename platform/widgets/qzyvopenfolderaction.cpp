/*
 * Reduces the action's targets to distinct existing folders when triggered and opens each one.
 * folders() looks at the disk on every call, so its result can change while the targets stay the
 * same.
 */
#include "widgets/qzyvopenfolderaction.h"

#include "uicore/textutil.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvopenurl.h"

#include <QDir>
#include <QFileInfo>

QZYVOpenFolderAction::QZYVOpenFolderAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Open Containing &Folder"), QStringLiteral("OpenWorkspaceFolder"), parent)
{
}

void QZYVOpenFolderAction::setTargetsFromDatasetString(const QString& datasets)
{
    targets_ = datasets.trimmed().isEmpty() ? QList<QString>()
                                            : ui::core::pathSplitter(datasets, QLatin1Char(' '), QLatin1Char('"'));
}

QStringList QZYVOpenFolderAction::folders() const
{
    QStringList result;
    for (const QString& target : targets_) {
        if (target.isEmpty() || target.contains(QLatin1String("://")))
            continue;
        const QFileInfo info(target);
        // A target that is no folder yields its parent, whether or not the file itself exists:
        // "/data/roads.txt" gives "/data". Relative targets resolve against the current directory.
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        if (QDir(folder).exists() && !result.contains(folder))
            result.append(folder);
    }
    return result;
}

void QZYVOpenFolderAction::onTriggered()
{
    const QStringList found = folders();
    if (found.isEmpty()) {
        qzyvmessagebox_optargs::ShowInformation options;
        // text() returns a copy, so dropping the mnemonic mark for the title leaves the action's
        // own text alone.
        options.title = text().remove(QLatin1Char('&'));
        QZYVMessageBox::showInformation(dialogParent_, tr("The folder does not exist."), options);
        return;
    }
    // Folders of datasets the workspace names: only shown, never run.
    for (const QString& folder : found)
        QZYVOpenLocalFolder(folder);
}

#include "moc_qzyvopenfolderaction.cpp"
