/*
 * Performs a prompted run of the workspace by driving short-lived instances of the mode commands
 * and of the run command. The order matters: the modes are written first, the run is triggered
 * next, and the prompt setting is put back last.
 */
#include "run/tlrunpromptshortcutaction.h"

#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlpromptbeforerunmode.h"
#include "run/tlrunbreakpointmode.h"
#include "run/tlrundatacachingmode.h"
#include "run/tlrunmodeparameters.h"
#include "run/tlrunstopworkspaceaction.h"

#include <QKeySequence>

TLRunPromptShortCutAction::TLRunPromptShortCutAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("InspectionRunTranslationWithInspection"), parent)
{
    setShortcuts(QList<QKeySequence>{QKeySequence(tr("Ctrl+R"), QKeySequence::NativeText)});
}

void TLRunPromptShortCutAction::onTriggered()
{
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    if (!window || window->translationState() != TLMainWindow::Idle)
        return;
    {
        // A temporary command on the stack leaves its parent when the block ends. updateState has
        // to come before onToggled, which ignores the call while the command is disabled.
        TLRunBreakpointMode breakpoints(window);
        breakpoints.updateState();
        breakpoints.onToggled(false);
    }
    {
        TLRunDataCachingMode caching(window);
        caching.updateState();
        caching.onToggled(false);
    }
    bool promptSwitchedOn = false;
    {
        TLPromptBeforeRunMode prompt(window);
        prompt.updateState();
        // Remembers only a switch made here: a workspace that already held Yes is left alone and
        // keeps Yes after the run.
        if (prompt.isEnabled() && !tlrunmode::getWorkspaceParamCheckedStatus(QStringLiteral("PROMPT_FOR_PARAMS"))) {
            tlrunmode::setMainDocParameterValue(QStringLiteral("PROMPT_FOR_PARAMS"), QStringLiteral("Yes"));
            promptSwitchedOn = true;
        }
    }
    {
        TLRunStopWorkspaceAction run(window, nullptr);
        run.updateState();
        run.onTriggered();
    }
    if (promptSwitchedOn)
        tlrunmode::setMainDocParameterValue(QStringLiteral("PROMPT_FOR_PARAMS"), QStringLiteral("No"));
}

#include "moc_tlrunpromptshortcutaction.cpp"
