// The main window's arrangements besides the normal one (full screen, maximised canvas) and its
// assistant and account wiring.
#include "mainwindow/tlmainwindow.h"

#include "assistant/tlaichatmediator.h"
#include "assistant/tlresourcerequestcallback.h"
#include "assistant/trellanapi.h"
#include "assistantchat/qzyvaichatmanager.h"

#include "docking/cdockmanager.h"
#include "docking/cdockwidget.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlsuperdocview.h"
#include "prompter/zyvaccountmanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"

#include <QStatusBar>
#include <QToolBar>

namespace {

const QString kAIChatDock = QStringLiteral("ai chat");
const QString kEnableAIAssistKey = QStringLiteral("Enable AI Assist");

} // namespace

void TLMainWindow::setFullScreen(bool on)
{
    if (on == isFullScreen())
        return;
    if (on) {
        if (maxCanvas_)
            setMaxCanvas(false, false);
        statusBarWasVisible_ = statusBar()->isVisible();
        statusBar()->hide();
        hideDockWidgets(false, true);
        toolBarWasVisible_ = toolBarVisible();
        showToolBar(false);
        wasMaximized_ = isMaximized();
        showFullScreen();
        fullScreenState_ = saveFullState();
    } else {
        if (wasMaximized_)
            showMaximized();
        else
            showNormal();
        if (!(superView() && superView()->isStartPageActive()))
            restoreHiddenDockWidgets();
        showToolBar(toolBarWasVisible_);
        statusBar()->setVisible(statusBarWasVisible_);
    }
    restoreFocus();
}

void TLMainWindow::setMaxCanvas(bool on, bool temporary)
{
    if (on == maxCanvas_)
        return;
    if (on) {
        if (isFullScreen())
            setFullScreen(false);
        if (!temporary)
            dockManager_->addPerspective(QZYVMainWindow::kPerspectiveRegular);
        hideDockWidgets(false, true);
        restoreButtonAdded_ = false;
        if (toolBar_ && maxCanvasAction_ && !toolBar_->actions().contains(maxCanvasAction_)) {
            toolBar_->addAction(maxCanvasAction_);
            restoreButtonAdded_ = true;
        }
        maxCanvas_ = true;
        maxCanvasState_ = saveFullState();
    } else {
        if (!(superView() && superView()->isStartPageActive())) {
            // The docks put away come back; the regular perspective keeps their places.
            restoreHiddenDockWidgets();
        }
        if (restoreButtonAdded_ && toolBar_)
            toolBar_->removeAction(maxCanvasAction_);
        restoreButtonAdded_ = false;
        maxCanvas_ = false;
    }
    restoreFocus();
}

void TLMainWindow::restoreHiddenDockWidgets()
{
    if (notYetShown_)
        return;
    if (!closing_ && !hiddenDocksState_.isEmpty()) {
        hiddenDocksState_.clear();
        const QStringList names = std::exchange(hiddenDockNames_, {});
        for (const QString& name : names)
            setDockWidgetVisible(getDockWidget(name), true, false);
    }
    restoreFocus();
}

void TLMainWindow::refreshIcons()
{
    for (QZYVAction* command : findChildren<QZYVAction*>())
        command->refreshIcon();
}

bool TLMainWindow::isAIChatOpen() const
{
    const ads::CDockWidget* dock = getDockWidget(kAIChatDock);
    return dock && !dock->isClosed();
}

void TLMainWindow::showAIChat(bool show)
{
    ads::CDockWidget* dock = getDockWidget(kAIChatDock);
    if (!dock)
        return;
    if (show && ui::prompter::ZYVAccountManager::instance()->isAIAllowed())
        bringDockWidgetToFront(kAIChatDock);
    else
        setDockWidgetVisible(dock, false, false);
}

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
    aiChatManager_->setResourceRequestCallbacks(resourceCallback_.get());
    ads::CDockWidget* dock =
        addDockingWindow(aiChatManager_->topLevelWidget(), kAIChatDock, ads::RightDockWidgetArea, true, HelpDockMenu);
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
    dummyAuth_ = dummy;
    if (aiChatManager_)
        aiChatManager_->setDummyAuth(dummy);
}

bool TLMainWindow::isAIAssistLocallyEnabled()
{
    return ui::core::SettingsManager::getSettingBool(kEnableAIAssistKey, true);
}

void TLMainWindow::onAIPermissionChanged()
{
    const bool allowed = ui::prompter::ZYVAccountManager::instance()->isOrgAIAllowed();
    if (allowed != orgAIAllowed_) {
        orgAIAllowed_ = allowed;
        if (!allowed && isAIAssistLocallyEnabled())
            showBanner(AIUnavailableBanner, ui::ExitStatus::Success);
        else if (bannerType_ == AIUnavailableBanner)
            hideBanner();
    }
    if (bannerType_ == AIUnavailableBanner && !isAIAssistLocallyEnabled())
        hideBanner();
    initAIChat();
    if (auto* navigator = findChild<TLNavigatorView*>())
        navigator->refresh();
}
