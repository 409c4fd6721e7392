#include "commands/testenv_tltoolsdumpworkspaceinjsonaction.h"

#include "commands/tlcommandcontext.h"
#include "commands/tltoolsexportworkspaceasjsonaction.h"
#include "mainwindow/tlmainwindow.h"
#include "widgets/qzyvselectfile.h"
#include "wsmodel/workspacesavemode.h"

#include <QDir>
#include <QFileInfo>

TESTENV_TLToolsDumpWorkspaceInJsonAction::TESTENV_TLToolsDumpWorkspaceInJsonAction(DumpMode mode, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("ToolsLoadWorkspaceFromJSON"), parent),
      mode_(mode)
{
    switch (mode) {
    case Plain:
        setText(tr("Dump Workspace In JSON"));
        setToolTip(tr("Dump Workspace In JSON"));
        setStatusTip(tr("Dump workspace In JSON"));
        break;
    case ForDiff:
        setText(tr("Dump Workspace In JSON (for Diff)"));
        setToolTip(tr("Dump workspace with diff type information in JSON"));
        setStatusTip(toolTip());
        break;
    case ForAIContext:
        setText(tr("Dump Workspace In JSON (for AI Context)"));
        setToolTip(tr("Dump workspace with AI context information in JSON"));
        setStatusTip(toolTip());
        break;
    }
}

QString TESTENV_TLToolsDumpWorkspaceInJsonAction::uniqueFilePath(const QString& folder, const QString& base,
                                                                 const QString& suffix)
{
    const QDir dir(folder);
    QString path = dir.filePath(base + suffix);
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QString::number(n) + suffix);
    return path;
}

void TESTENV_TLToolsDumpWorkspaceInJsonAction::onTriggered()
{
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    const QString chosen =
        QZYVSelectDirectory(tlcommand::dialogParent(), tr("Select Workspace JSON Dump Location"), dumpFolder_);
    // The folder ends with the platform's own separator (cancelling keeps the one chosen before).
    if (!chosen.isEmpty())
        dumpFolder_ = QDir::toNativeSeparators(QDir(chosen).absolutePath() + QLatin1Char('/'));
    if (dumpFolder_.isEmpty())
        return;
    static const int modes[] = {Default, WithDiffInfo, AIContext};
    TLToolsExportWorkspaceAsJsonAction::exportWorkspaceToJson(
        window, uniqueFilePath(dumpFolder_, QStringLiteral("workspace_dump_squish"), QStringLiteral(".json")),
        modes[mode_]);
}

#include "moc_testenv_tltoolsdumpworkspaceinjsonaction.cpp"
