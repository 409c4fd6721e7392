// The main window's arrangements besides the normal one (full screen, maximised canvas, the start page;
// the comparison view is in tlmainwindow_compare.cpp), and its assistant and account wiring.
//
// Full screen and the maximised canvas exclude each other. The start page and a comparison lie over either:
// what they put away is kept in the state of the mode the window is in (maxCanvasState_, fullScreenState_),
// else in the hidden-docks state, and comes back from there.
#include "mainwindow/tlmainwindow.h"

#include "assistant/tlaichatmediator.h"
#include "assistant/tlresourcerequestcallback.h"
#include "assistant/trellanapi.h"
#include "assistantchat/qzyvaichatmanager.h"

#include "commands/tlviewtoolbaraction.h"
#include "compare/tldiffmanager.h"
#include "docking/cdockareawidget.h"
#include "docking/cdockmanager.h"
#include "docking/cdockwidget.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainview.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlsuperdocview.h"
#include "prompter/zyvaccountmanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvlayoutactionholder.h"
#include "widgets/qzyvtoolbar.h"

#include <QMenuBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolBar>

namespace {

const QString kModesAIChatDock = QStringLiteral("ai chat");
const QString kModesEnableAIAssistKey = QStringLiteral("Enable AI Assist");
const QString kModesLogDock = QStringLiteral("translation log");
const QString kModesPreviewDock = QStringLiteral("lq display view");

// A dock that floats is where the user put it on purpose: it is not put away for being empty.
bool dockIsDocked(const ads::CDockWidget* dock)
{
    // A null dock counts as not docked, so callers may pass a failed lookup straight in. A dock
    // that has no dock area yet counts as docked.
    return dock && !(dock->dockAreaWidget() && dock->dockAreaWidget()->isFloating());
}

} // namespace

// --- full screen and maximised canvas -------------------------------------------------------------

void TLMainWindow::setFullScreen(bool on)
{
    // Repeated calls with the same value end here. This keeps statusBarWasVisible_,
    // toolBarWasVisible_ and wasMaximized_ from being overwritten with the values of full screen
    // itself.
    if (on == isFullScreen())
        return;
    if (on) {
        // The big canvas is left first, so that what is remembered below is the normal
        // arrangement. Its pending return is cancelled too, because the user has moved on to
        // another mode.
        if (maxCanvas_) {
            setMaxCanvas(false, false);
            restoreMaxCanvasAfter_ = false;
        }
        statusBarWasVisible_ = statusBar()->isVisible();
        statusBar()->hide();
        hideDockWidgets(false, true);
        toolBarWasVisible_ = toolBarVisible();
        if (toolBarToggle_)
            toolBarToggle_->onToggled(false);
        // Has to be read before showFullScreen(), which changes the window state that
        // isMaximized() reports.
        wasMaximized_ = isMaximized();
        showFullScreen();
        // Saved last, when everything is put away: this is the reduced arrangement that
        // leaveStartPage returns to while the window is still full screen.
        fullScreenState_ = saveCompleteState();
    } else {
        if (wasMaximized_)
            showMaximized();
        else
            showNormal();
        // While the start page or a comparison shows, the docks stay away. Their hidden state is
        // kept, and leaveStartPage finds it later because the window is then no longer full
        // screen.
        if (!isStartPageActive() && !isDiffViewActive())
            restoreHiddenDockWidgets();
        if (toolBarToggle_)
            toolBarToggle_->onToggled(toolBarWasVisible_);
        statusBar()->setVisible(statusBarWasVisible_);
    }
    restoreFocus();
}

// A temporary change neither stores nor reopens the regular perspective and relies on the
// hidden-docks state alone. Entering and leaving are paired through maxCanvas_, so a repeated call
// does nothing.
void TLMainWindow::setMaxCanvas(bool on, bool temporary)
{
    if (on == maxCanvas_)
        return;
    if (on) {
        if (isFullScreen()) {
            setFullScreen(false);
            restoreFullScreenAfter_ = false;
        }
        hideToolBarIconText();
        // The perspective has to be stored before the docks are hidden, or it would hold the
        // emptied arrangement.
        if (!temporary)
            dockManager_->addPerspective(QZYVMainWindow::kPerspectiveRegular);
        hideDockWidgets(false, true);
        restoreButtonAdded_ = false;
        // The toolbar gets the action as a way back unless it is there already.
        // restoreButtonAdded_ records who put it there, so that leaving does not remove a button
        // the user placed.
        if (toolBar_ && maxCanvasAction_ && !toolBar_->actions().contains(maxCanvasAction_)) {
            toolBar_->addAction(maxCanvasAction_);
            restoreButtonAdded_ = true;
        }
        maxCanvas_ = true;
        // Taken after the docks are hidden. leaveStartPage uses it to come back to the big canvas
        // and not to the normal arrangement.
        maxCanvasState_ = saveCompleteState();
    } else {
        if (!isStartPageActive()) {
            // A counter and not a flag, because restoreHiddenDockWidgets below raises it again: it
            // goes 1, 2, 1, 0. The scope guard lowers it on every way out of the block.
            ++arrangingDocks_;
            const auto arranged = qScopeGuard([this] { --arrangingDocks_; });
            if (!temporary && dockManager_->perspectiveNames().contains(QZYVMainWindow::kPerspectiveRegular)
                && dockManager_->openPerspective(QZYVMainWindow::kPerspectiveRegular)) {
                // The regular arrangement is back: what was put away for the big canvas is in it.
                dockRegistry_->forgetHiddenState();
            } else {
                // Reached for a temporary change, and also when the regular perspective is missing
                // or cannot be opened, so the docks come back in those cases as well.
                restoreHiddenDockWidgets();
            }
        }
        if (restoreButtonAdded_ && toolBar_)
            toolBar_->removeAction(maxCanvasAction_);
        restoreButtonAdded_ = false;
        restoreToolBarIconText();
        maxCanvas_ = false;
    }
    restoreFocus();
}

// The wish to return is written only if the window really was in full screen. A second call in a
// row therefore does not overwrite what the first one recorded for restoreFullScreen.
void TLMainWindow::exitFullScreen(bool restoreLater)
{
    if (!isFullScreen())
        return;
    setFullScreen(false);
    restoreFullScreenAfter_ = restoreLater;
}

// Works like exitFullScreen. restoreMaxCanvas should be given the same value of temporary, since
// that decides whether the regular perspective is stored again.
void TLMainWindow::exitMaxCanvas(bool restoreLater, bool temporary)
{
    if (!maxCanvas_)
        return;
    setMaxCanvas(false, temporary);
    restoreMaxCanvasAfter_ = restoreLater;
}

// The wish is used up by one call, even when the window is in full screen already, so a later call
// cannot bring the mode back unexpectedly.
void TLMainWindow::restoreFullScreen()
{
    if (!isFullScreen() && restoreFullScreenAfter_)
        setFullScreen(true);
    restoreFullScreenAfter_ = false;
}

void TLMainWindow::restoreMaxCanvas(bool temporary)
{
    if (!maxCanvas_ && restoreMaxCanvasAfter_)
        setMaxCanvas(true, temporary);
    restoreMaxCanvasAfter_ = false;
}

void TLMainWindow::restoreNormalView()
{
    setFullScreen(false);
    setMaxCanvas(false, false);
}

void TLMainWindow::restoreHiddenDockWidgets()
{
    // Before the window is first shown nothing is restored, and the hidden state stays in the
    // registry for a later call.
    if (notYetShown_)
        return;
    // While the window closes, docks may come back only inside the block of closeEvent that sets
    // closeRestoring_. Other calls made during closing skip this and just set the focus.
    if ((!closing_ || closeRestoring_) && !dockRegistry_->hiddenState().isEmpty()) {
        ++arrangingDocks_;
        const auto arranged = qScopeGuard([this] { --arrangingDocks_; });
        // The docks remembered open (the assistant's chat) are as the user left them; the map stays, so
        // that the next hideDockWidgets keeps them too.
        const QMap<QString, bool> remembered = dockRegistry_->rememberedOpen();
        const QByteArray state = dockRegistry_->takeHiddenState();
        restoreCompleteState(state);
        // The docks are back: a start page shown again puts them away again.
        startPageEntered_ = false;
        // Has to follow restoreCompleteState, whose saved arrangement would otherwise overrule the
        // remembered open or closed state of these docks.
        for (auto it = remembered.cbegin(); it != remembered.cend(); ++it)
            setDockWidgetVisible(getDockWidget(it.key()), it.value(), false);
    }
    activateWindow();
    restoreFocus();
}

void TLMainWindow::restoreFocus()
{
    if (TLSuperDocView* view = currentView_.data())
        view->setFocus(Qt::OtherFocusReason);
}

// --- toolbar ----------------------------------------------------------------------------------------

void TLMainWindow::hideToolBar()
{
    // Shares toolBarWasVisible_ with setFullScreen and leaveStartPage. A second call while the
    // toolbar is hidden records it as hidden, and restoreHiddenToolBar then leaves it so.
    toolBarWasVisible_ = toolBarVisible();
    if (toolBarToggle_)
        toolBarToggle_->onToggled(false);
}

void TLMainWindow::restoreHiddenToolBar()
{
    if (toolBarToggle_)
        toolBarToggle_->onToggled(toolBarWasVisible_);
}

void TLMainWindow::hideToolBarIconText()
{
    auto* bar = qobject_cast<QZYVToolBar*>(toolBar_);
    if (!bar)
        return;
    // Tracking is off while the text is switched off here, so that this change is not taken for
    // the user's choice. It is turned on again afterwards, so that a change the user makes in the
    // big canvas is what restoreToolBarIconText applies.
    trackWasToolBarTextVisible(false);
    wasToolBarTextVisible_ = bar->isTextVisible();
    bar->toggleTextOff();
    trackWasToolBarTextVisible(true);
}

void TLMainWindow::restoreToolBarIconText()
{
    // Tracking stops first, or putting the text back would itself be reported as a change. At the
    // end the remembered value returns to its default, true.
    trackWasToolBarTextVisible(false);
    if (auto* bar = qobject_cast<QZYVToolBar*>(toolBar_))
        bar->setTextVisible(wasToolBarTextVisible_);
    wasToolBarTextVisible_ = true;
}

void TLMainWindow::trackWasToolBarTextVisible(bool on)
{
    // The old connection is always cut first, so calling this twice with true does not leave two.
    // Disconnecting a connection that was never made does no harm.
    disconnect(toolBarTextConnection_);
    auto* bar = qobject_cast<QZYVToolBar*>(toolBar_);
    if (on && bar)
        toolBarTextConnection_ =
            connect(bar, &QZYVToolBar::textVisibilityModified, this, &TLMainWindow::setWasToolBarTextVisible);
}

void TLMainWindow::showToolBar(bool show)
{
    QZYVMainWindow::showToolBar(show);
}

bool TLMainWindow::toolBarVisible() const
{
    return QZYVMainWindow::toolBarVisible();
}

void TLMainWindow::showMenuBar(bool show)
{
    menuBar()->setVisible(show);
}

void TLMainWindow::enableFileMenu(bool enable)
{
    if (fileMenu_)
        fileMenu_->setEnabled(enable);
}

// Asks through mainView_, which may still be null while the window is being built; the answer is
// then false.
bool TLMainWindow::isStartPageActive() const
{
    const TLSuperDocView* view = mainView_ ? mainView_->superDocView() : nullptr;
    return view && view->isStartPageActive();
}

bool TLMainWindow::isDiffViewActive() const
{
    return diffManager_ && diffManager_->isActive();
}

// --- the start page ---------------------------------------------------------------------------------

void TLMainWindow::enterStartPage()
{
    // The tab view reports its mode on every change of tab: only the first report puts the docks away.
    if (std::exchange(startPageEntered_, true))
        return;
    // The mode's state is taken again before the docks go, because the user may have opened or
    // moved docks since the mode was entered.
    if (maxCanvas_)
        maxCanvasState_ = saveCompleteState();
    else if (isFullScreen())
        fullScreenState_ = saveCompleteState();
    // The second argument is true in the normal arrangement only. In either mode the state saved
    // just above is what leaveStartPage restores.
    hideDockWidgets(true, !isFullScreen() && !maxCanvas_);
    // The mode actions stay disabled until leaveStartPage, so that the arrangement is not switched
    // from them under the start page.
    for (QAction* action : {maxCanvasAction_, fullScreenAction_})
        if (action)
            action->setEnabled(false);
    // These two banners speak of a run of the open workspace and go with it. The one about AI
    // Assist may stay.
    if (bannerType_ == FinalizeProgressBanner || bannerType_ == IncompleteCachesBanner)
        hideBanner();
}

void TLMainWindow::leaveStartPage()
{
    if (!std::exchange(startPageEntered_, false))
        return;
    // The state is moved out of the member, so it is used once. If the mode was left while the
    // start page showed, neither branch applies and the hidden docks come back through the last
    // one.
    if (maxCanvas_) {
        restoreCompleteState(std::exchange(maxCanvasState_, {}));
    } else if (isFullScreen()) {
        restoreCompleteState(std::exchange(fullScreenState_, {}));
    } else {
        restoreHiddenDockWidgets();
    }
    // An empty log (and the data preview with it) is not worth its room.
    if (logView_->numLogLines(false) == 0 && canHideLogWindow()) {
        if (canHideDataPreviewWindow())
            setDockWidgetVisible(getDockWidget(kModesPreviewDock), false, false);
        // Reached when the log is empty and docked. The preview goes with it only if it is docked
        // too; a floating preview stays open.
        setDockWidgetVisible(getDockWidget(kModesLogDock), false, false);
    }
    for (QAction* action : {maxCanvasAction_, fullScreenAction_})
        if (action)
            action->setEnabled(true);
    // Full screen hides the toolbar on purpose, so it is left hidden there. Elsewhere it returns
    // only if it was visible when last recorded.
    if (!isFullScreen() && toolBarWasVisible_ && !toolBarVisible() && toolBarToggle_)
        toolBarToggle_->onToggled(true);
    if (!notYetShown_)
        syncLayouts();
}

bool TLMainWindow::canHideLogWindow() const
{
    return dockIsDocked(getDockWidget(kModesLogDock));
}

bool TLMainWindow::canHideDataPreviewWindow() const
{
    return dockIsDocked(getDockWidget(kModesPreviewDock));
}

void TLMainWindow::syncLayouts()
{
    if (layoutHolder_)
        layoutHolder_->loadLayoutsFromSettings();
}

void TLMainWindow::refreshIcons()
{
    for (QZYVAction* command : findChildren<QZYVAction*>())
        command->refreshIcon();
}

bool TLMainWindow::isAIChatOpen() const
{
    const ads::CDockWidget* dock = getDockWidget(kModesAIChatDock);
    return dock && !dock->isClosed();
}

// A null dock means that initAIChat has not built the chat, and nothing happens. A request to show
// the chat while AI is not allowed closes it instead.
void TLMainWindow::showAIChat(bool show)
{
    ads::CDockWidget* dock = getDockWidget(kModesAIChatDock);
    if (!dock)
        return;
    if (show && ui::prompter::ZYVAccountManager::instance()->isAIAllowed())
        bringDockWidgetToFront(kModesAIChatDock);
    else
        setDockWidgetVisible(dock, false, false);
}

// May be called repeatedly: it does nothing once the manager exists or as long as AI is not
// allowed. onAIPermissionChanged relies on this and calls it after each change, so the chat
// appears when permission is first given.
void TLMainWindow::initAIChat()
{
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    if (aiChatManager_ || !accounts->isAIAllowed())
        return;
    aiChatManager_ = new QZYVAIChatManager(this);
    aiChatManager_->setDummyAuth(dummyAuth_);
    aiChatManager_->setAccessTokenProvider([accounts] { return accounts->accessToken(); });
    trellanAPI_ = std::make_unique<TrellanAPI>(this);
    aiChatMediator_ = new TLAIChatMediator(aiChatManager_, trellanAPI_.get(), this);
    resourceCallback_ = std::make_unique<TLResourceRequestCallback>(this);
    // The manager gets a plain pointer here; the window keeps the ownership in resourceCallback_.
    aiChatManager_->setResourceRequestCallbacks(resourceCallback_.get());
    ads::CDockWidget* dock =
        addDockingWindow(aiChatManager_->topLevelWidget(), kModesAIChatDock, ads::RightDockWidgetArea, true, HelpDockMenu);
    setDockWidgetVisible(dock, false, false);
    connect(this, &TLMainWindow::currentCanvasChanged, aiChatManager_,
            &QZYVAIChatManager::notifyWorkspaceResourceChanged);
    // The chat talks to the assistant service as the signed-in user, and stops when nobody is.
    connect(accounts, &ui::prompter::ZYVAccountManager::loginStatusChanged, aiChatManager_, [this, accounts] {
        if (accounts->isLoggedIn())
            aiChatManager_->reconnect();
        else
            aiChatManager_->disconnectFromService(tr("Sign in to use AI Assist."));
    });
    aiChatManager_->reconnect();
}

void TLMainWindow::setDummyAuth(bool dummy)
{
    // Kept in the member as well, because the chat may be built later; initAIChat then passes the
    // value on.
    dummyAuth_ = dummy;
    if (aiChatManager_)
        aiChatManager_->setDummyAuth(dummy);
}

// The setting counts as on when it was never stored.
bool TLMainWindow::isAIAssistLocallyEnabled()
{
    return ui::core::SettingsManager::getSettingBool(kModesEnableAIAssistKey, true);
}

void TLMainWindow::onAIPermissionChanged()
{
    const bool allowed = ui::prompter::ZYVAccountManager::instance()->isOrgAIAllowed();
    if (allowed != orgAIAllowed_) {
        // Has to be set before showBanner, which refuses the AI banner while orgAIAllowed_ is
        // still true.
        orgAIAllowed_ = allowed;
        if (!allowed && isAIAssistLocallyEnabled())
            showBanner(AIUnavailableBanner, ui::ExitStatus::Success);
        else if (bannerType_ == AIUnavailableBanner)
            hideBanner();
    }
    // Outside the check above because the local switch can be turned off while the organisation's
    // permission stays the same. The banner then no longer concerns the user.
    if (bannerType_ == AIUnavailableBanner && !isAIAssistLocallyEnabled())
        hideBanner();
    initAIChat();
    if (auto* navigator = findChild<TLNavigatorView*>())
        navigator->refresh();
}
