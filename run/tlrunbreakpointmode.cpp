/*
 * Ties a checkable command to the STOP_AT_BREAKPOINTS parameter of the active workspace's main
 * document: updateState reads the parameter into the check mark and onToggled writes it back as
 * Yes or No.
 */
#include "run/tlrunbreakpointmode.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "run/tlrunmodeparameters.h"
#include <QKeySequence>

TLRunBreakpointMode::TLRunBreakpointMode(QObject* parent)
    : QZYVAbstractToggledAction(tr("Stop at Breakpoi&nts"), QStringLiteral("InspectionRunTranslationWithInspection"),
                                parent),
      IAddToToolBarAction(true)
{
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kBreakpoint)));
    setIconText(tr("Breakpoints"));
    setToolTip(tr("Set Trellan To Stop At Breakpoints When Running a Workspace"));
    setStatusTip(tr("Set Trellan to stop at breakpoints when running a workspace"));
    setShortcut(QKeySequence(tr("Ctrl+Shift+F5"), QKeySequence::NativeText));
}

void TLRunBreakpointMode::updateState()
{
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    // Without a main window the command is disabled, which also makes onToggled do nothing.
    setEnabled(window && window->canRunTranslation());
    setCheckedSilently(tlrunmode::getWorkspaceParamCheckedStatus(QStringLiteral("STOP_AT_BREAKPOINTS")));
}

void TLRunBreakpointMode::onToggled(bool checked)
{
    // A disabled command writes nothing, so code that calls onToggled directly has to call
    // updateState first for isEnabled to match the window.
    if (isEnabled())
        tlrunmode::setMainDocParameterValue(QStringLiteral("STOP_AT_BREAKPOINTS"),
                                            checked ? QStringLiteral("Yes") : QStringLiteral("No"));
}

#include "moc_tlrunbreakpointmode.cpp"
