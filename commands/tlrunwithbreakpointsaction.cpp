/*
 * Serves two uses with one command: continuing a debugged run and starting a new one.
 * onTriggered() tries the inspector first and turns to a new run only when that is not ready, and
 * both methods look the window up afresh through the command context.
 */
#include "commands/tlrunwithbreakpointsaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "run/qzyvbreakpointinsp.h"

TLInspectionRunTranslationWithInspectionAction::TLInspectionRunTranslationWithInspectionAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/translation_run-continue.svg"), tr("&Run with Breakpoints"),
                                  QStringLiteral("inspectionrun"), parent)
{
    setToolTip(tr("Continue to next breakpoint"));
    setStatusTip(tr("Continue to next breakpoint"));
}

TLInspectionRunTranslationWithInspectionAction::~TLInspectionRunTranslationWithInspectionAction() = default;

void TLInspectionRunTranslationWithInspectionAction::updateState()
{
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    const QZYVBreakpointInspector* inspector = window ? window->featureInspector() : nullptr;
    // Either ground is enough once there is a window. A run in progress that has not stopped at a
    // breakpoint meets neither, so the command is disabled meanwhile.
    setEnabled(window
               && ((inspector && inspector->stoppedAtBreakpoint())
                   || (window->translationState() == TLMainWindow::Idle && window->canRunTranslation())));
}

void TLInspectionRunTranslationWithInspectionAction::onTriggered()
{
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    if (!window)
        return;
    QZYVBreakpointInspector* inspector = window->featureInspector();
    // A ready inspector takes the request and the method ends here, which keeps one trigger from
    // both continuing a run and starting another.
    if (inspector && inspector->isReady()) {
        inspector->setContinue();
        return;
    }
    // No engine is connected: start a run, which stops at the workspace's breakpoints when its
    // "Stop at Breakpoints" mode is on. A run already going on (not debugged) is left alone.
    if (window->translationState() == TLMainWindow::Idle && window->canRunTranslation())
        window->runWorkspaceTranslation(Run, {});
}

#include "moc_tlrunwithbreakpointsaction.cpp"
