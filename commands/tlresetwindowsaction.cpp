/*
 * Asks before it resets the main window's layout, and offers the command only when the current
 * state allows it. updateState() and onTriggered() each look the window up through mainWindow(),
 * so no pointer to it is kept between calls.
 */
#include "commands/tlresetwindowsaction.h"

#include "app/tlapp.h"
#include "commands/tlcommandcontext.h"
#include "compare/tldiffmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"

TLResetWindowsAction::TLResetWindowsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Reset Windows"), QStringLiteral("ResetWindows"), parent)
{
    setToolTipAndStatusTip(tr("Reset the windows to their default layout"));
}

TLMainWindow* TLResetWindowsAction::mainWindow() const
{
    // The window is found from this action only when there is no application instance.
    return TLApp::instance_ ? TLApp::instance_->mainWindow() : tlcommand::mainWindowFor(this);
}

void TLResetWindowsAction::updateState()
{
    const TLMainWindow* window = mainWindow();
    const bool comparing = window && window->diffManager() && window->diffManager()->isActive();
    const bool testing = ui::core::SettingsManager::instance()->testMode();
    // The test setting lifts only the start page condition; an active comparison disables the
    // command even then.
    setEnabled(!comparing && (testing || !tlcommand::startPageShowing(this)));
}

void TLResetWindowsAction::onTriggered()
{
    TLMainWindow* window = mainWindow();
    // Checked before the question, so the user is not asked about a reset that cannot happen.
    if (!window)
        return;
    qzyvmessagebox_optargs::ShowQuestion options;
    options.title = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QString();
    if (!QZYVMessageBox::showQuestion(tlcommand::dialogParent(),
                                      tr("Reset all windows to their default layout?"), options))
        return;
    window->resetWindowState();
}

#include "moc_tlresetwindowsaction.cpp"
