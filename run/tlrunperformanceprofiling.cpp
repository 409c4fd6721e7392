/*
 * Mirrors the ENABLE_PERFORMANCE_PROFILING parameter of the active workspace's main document in a
 * checkable command, reading it in updateState and writing it in onToggled.
 */
#include "run/tlrunperformanceprofiling.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlrunmodeparameters.h"
#include <QKeySequence>

TLRunPerformanceProfiling::TLRunPerformanceProfiling(QObject* parent)
    : QZYVAbstractToggledAction(tr("Enable &Performance Profiling"), QStringLiteral("FileRunPerformanceProfiling"),
                                parent),
      IAddToToolBarAction(true)
{
    setToolTip(tr("Set Trellan To Output A Performance Profile When Running a Workspace"));
    setStatusTip(tr("Set Trellan to output a performance profile when running a workspace"));
}

void TLRunPerformanceProfiling::updateState()
{
    // Only the check mark is refreshed here, not the enabled state; without a main document it is
    // cleared.
    setCheckedSilently(tlrunmode::getWorkspaceParamCheckedStatus(QStringLiteral("ENABLE_PERFORMANCE_PROFILING")));
}

void TLRunPerformanceProfiling::onToggled(bool checked)
{
    // Without a main document nothing is written, and the next updateState clears the check mark
    // again.
    tlrunmode::setMainDocParameterValue(QStringLiteral("ENABLE_PERFORMANCE_PROFILING"),
                                        checked ? QStringLiteral("Yes") : QStringLiteral("No"));
}

#include "moc_tlrunperformanceprofiling.cpp"
