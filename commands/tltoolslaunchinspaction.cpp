#include "commands/tltoolslaunchinspaction.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "widgets/runzyvcommand.h"

TLToolsLaunchInspectorAction::TLToolsLaunchInspectorAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Open ZYV &Lumsight"), QStringLiteral("ToolsLaunchInspector"), parent)
{
    setIconText(tr("Inspector"));
    setToolTip(tr("Launch ZYV Lumsight"));
    setStatusTip(tr("Launch the ZYV Lumsight"));
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kLumsightOpen)));
}

void TLToolsLaunchInspectorAction::onTriggered()
{
    // A program that cannot be found or started is reported in the log by the runner.
    RunZYVCommand(kZYVLumsight, {});
}

#include "moc_tltoolslaunchinspaction.cpp"
