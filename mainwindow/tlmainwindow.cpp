#include "mainwindow/tlmainwindow.h"
#include "assistant/itrellanapi.h"
#include "assistant/tlaichatmediator.h"
#include "assistant/tlresourcerequestcallback.h"
#include "assistantchat/qzyvaichatmanager.h"
#include "app/tlsuperdocmanager.h"
#include "commands/tlviewbookmarknavigatoraction.h"
#include "commands/tlviewzoomlevelaction.h"
#include "commands/tlviewtoolbaraction.h"
#include "commands/tlviewwindowsstatusbaraction.h"
#include "mainwindow/tltoolbarmanager.h"
#include <QMenuBar>
#include <QToolBar>
#include "mainwindow/tlmainmenus.h"
#include "serverclient/qzyvcorvixconnectionaction.h"
#include "mainwindow/tloverview.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tledithistoryview.h"
#include "canvas/tlfirstframehold.h"
#include "commands/tlrunwithbreakpointsaction.h"
#include "commands/tleditbreakpointcommand.h"
#include "commands/tlenablebreakpointsaction.h"
#include "commands/tlclosetabaction.h"
#include "commands/tledithistoryaction.h"
#include "commands/tlcommandcontext.h"
#include "editors/tlnodedetailsdlg.h"
#include "editors/tlschemapreviewdlg.h"
#include "commands/tlfileopenaction.h"
#include "commands/iaddtotoolbaraction.h"
#include "commands/tlshowmenuaction.h"
#include "gallery/qzyvtgnotifier.h"
#include "gallery/qzyvtransformergallery.h"
#include "commands/tlswitchtonexttabaction.h"
#include "commands/tlswitchtoprevioustabaction.h"
#include "commands/tlswitchtotabaction.h"
#include "commands/tltoolsautolayoutaction.h"
#include "toolkit/tempfiles.h"
#include "commands/tltoolsrefreshaction.h"
#include "commands/qzyvzoomcontrolaction.h"
#include "navigator/qzyvbookmarknavigator.h"
#include "commands/tlviewcycleconnectionstyleaction.h"
#include "prompter/zyvaccountmanager.h"
#include "uicore/settingsnotifier.h"
#include "compare/tldiffmanager.h"
#include "docking/cdockareawidget.h"
#include "docking/cdockmanager.h"
#include "docking/cdockwidget.h"
#include "document/documentcontroller.h"
#include "log/qzyvlogmanager.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainview.h"
#include "mainwindow/tlstatusbar.h"
#include "mainwindow/tltranslationstatuswidget.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlsuperdocview.h"
#include "run/tlvisualizermanager.h"
#include "run/tlvisualizerwidget.h"
#include "run/qzyvbreakpointinsp.h"
#include "toolkit/zyvhome.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"
#include "uicore/version.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvdialog.h"
#include "widgets/qzyvhelpaction.h"
#include "widgets/qzyvlayoutactionholder.h"
#include "widgets/qzyvmacutils.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/recentfileaction.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSysInfo>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

QList<QString> droppedFiles(const QMimeData* data)
{
    QList<QString> files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = QZYVMacUtils::dereferenceFilename(QDir::toNativeSeparators(url.toLocalFile()));
        if (!path.isEmpty())
            files.append(path);
    }
    return files;
}

TLMainWindow::TLMainWindow(zyv::v1_1::ISession& session, QWidget* parent) : QZYVMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(1200, 800);

    // System notices (a run that ended while the window was in the background) go through the tray;
    // clicking one brings the window forward.
    trayIcon_ = new QSystemTrayIcon(windowIcon(), this);
    trayIcon_->setObjectName(QStringLiteral("TrayIcon"));
    trayIcon_->setToolTip(QCoreApplication::applicationName());
    connect(trayIcon_, &QSystemTrayIcon::messageClicked, this, &QZYVMainWindow::onSystemNotificationClicked);

    TLApp* app = TLApp::instance_;
    mainView_ = new TLMainView(app && app->isDocumentReady() ? app->activeDocument() : nullptr, this);
    currentView_ = superView();
    connectCurrentView();
    connect(mainView_->superDocView(), &TLSuperDocView::currentCanvasChanged, QZYVTgNotifier::instance(),
            &QZYVTgNotifier::currentDocumentChanged);
    connect(mainView_->superDocView(), &TLSuperDocView::startPageModeChanged, this, [this](bool active) {
        if (active)
            enterStartPage();
        else
            leaveStartPage();
    });
    diffManager_ = new TLDiffManager(*this);
    // The comparison's views come and go in front of the document tabs: the window follows them first,
    // so that the commands depending on compare mode then look at the view in front, never at a closed one.
    connect(diffManager_, &TLDiffManager::diffComplete, this, [this] { updateCurrentView(superView()); });
    connect(diffManager_, &TLDiffManager::diffClosed, this, [this] { updateCurrentView(superView()); });
    connect(diffManager_, &TLDiffManager::diffComplete, this, &TLMainWindow::updateActionStates);
    connect(diffManager_, &TLDiffManager::diffClosed, this, &TLMainWindow::updateActionStates);
    statusBar_ = new TLStatusBar(this);
    setStatusBar(statusBar_);
    statusRight_ = statusBar_->rightLabel();
    // The counts of the status bar lead to the log, showing only the lines they count.
    connect(statusBar_->statusWidget(), &TLTranslationStatusWidget::errorLinkClicked, this, [this] {
        bringDockWidgetToFront(TLDockRegistry::kLogDock);
        logView_->setFilters(true, false, false);
    });
    connect(statusBar_->statusWidget(), &TLTranslationStatusWidget::warningLinkClicked, this, [this] {
        bringDockWidgetToFront(TLDockRegistry::kLogDock);
        logView_->setFilters(false, true, false);
    });

    // The dock manager holds the central view as its "Canvas" dock; the window's central widget holds
    // the dock manager.
    dockManager_ = new ads::CDockManager(this);
    auto* canvasDock = new ads::CDockWidget(QStringLiteral("Canvas"), dockManager_);
    canvasDock->setObjectName(QStringLiteral("Canvas"));
    canvasDock->setWidget(mainView_, ads::CDockWidget::ForceNoScrollArea);
    dockManager_->setCentralWidget(canvasDock);
    dockRegistry_ = std::make_unique<TLDockRegistry>(*this, dockManager_);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dockManager_);
    setCentralWidget(central);
    createBanner();

    connect(this, &TLMainWindow::filesDropped, this, &TLMainWindow::onFilesDropped, Qt::QueuedConnection);
    setAcceptDrops(true);

    logView_ = new TLLogView(this);
    logView_->setWindowTitle(tr("Translation Log"));
    if (QZYVLogManager* manager = QZYVLogManager::instance())
        manager->attachLogWidget(QString(), logView_);
    connect(logView_, &TLLogView::countsChanged, this, &TLMainWindow::updateStatusBarCounts);
    // A line for a log that lies behind: the log comes forward, unless the data preview is in view.
    connect(logView_, &QZYVLogFileWidget::bringToFrontRequested, this, [this] {
        const ads::CDockWidget* preview = getDockWidget(TLDockRegistry::kVisualPreviewDock);
        if (!preview || preview->isClosed())
            showLogWindow(true);
    });

    idleTimer_ = new QTimer(this);
    idleTimer_->setInterval(200);
    connect(idleTimer_, &QTimer::timeout, this, &TLMainWindow::onIdle);

    initActions();
    createDocks();
    // Now that the navigator and the data preview exist, the view in front reaches them too.
    for (const QMetaObject::Connection& connection : std::as_const(currentViewConnections_))
        disconnect(connection);
    connectCurrentView();

    // The saved layouts and the window state of the last session; the toolbar's own layout.
    rememberDefaultLayout();
    layoutHolder_->loadLayoutsFromSettings();
    restoreWindowState();
    toolBarManager_->loadSettings();
    setupUndoRedoMenus();
    connect(toolBarManager_, &QZYVToolBarManager::toolBarLayoutChanged, this, &TLMainWindow::setupUndoRedoMenus);
    connect(this, &QZYVMainWindow::restoreLayoutActions, this, &TLMainWindow::syncActionsForLayout);
    // The layout opened or saved last is the window's current one: its bars come back when the window is
    // shown (the next session's first show among them).
    connect(layoutHolder_, &QZYVLayoutActionHolder::layoutOpened, this, [this](const QString& name) {
        syncActionsForLayout(name);
        setWindowLayoutName(name);
    });
    connect(layoutHolder_, &QZYVLayoutActionHolder::layoutSaved, this, [this](const QString& name) {
        ui::core::SettingsManager::setActionsForLayout(name, QZYVMainWindow::kPerspectiveDefault,
                                                       statusBarToggle_->isChecked(), toolBarToggle_->isChecked());
        setWindowLayoutName(name);
    });
    connect(layoutHolder_, &QZYVLayoutActionHolder::layoutRemoved, this, [this](const QString& name) {
        ui::core::SettingsManager::removeActionsForLayout(name);
        if (windowLayoutName() == name)
            setWindowLayoutName(QString());
    });

    mainView_->superDocView()->connectDelegate(true);
    if (app && app->isDocumentReady()) {
        connectOperationStack(&app->coreDoc()->operationStack(), true);
        editHistory_->setOperationStack(&app->coreDoc()->operationStack());
    }
    hideDockWidgets(true, false);
    showProductInfoInStatusBar();
    initNamedConnections();
    updateFrameTitle();
    setDocumentMode(true);
    setUnifiedTitleAndToolBarOnMac(false);
}

TLMainWindow::~TLMainWindow()
{
    closing_ = true;
    // The Parameter Editor settles its edits while the window is whole, as when it is hidden; after that
    // the history no longer reaches the window, whose members go before its child widgets do.
    if (nodeDetails_)
        nodeDetails_->endEdits(false);
    connectOperationStack(nullptr, false);
    // The assistant's mediator ends its subscriptions before the interface it borrows goes.
    delete std::exchange(aiChatMediator_, nullptr);
    if (aiChatManager_)
        aiChatManager_->setResourceRequestCallbacks(nullptr);
    // Compare mode ends while the window is whole: its teardown writes settings, whose listeners (the run
    // actions among them) still ask the window about its views and documents.
    delete std::exchange(diffManager_, nullptr);
    if (visualizerManager_)
        visualizerManager_->forgetMainWindow();
    // The docks go with the window's children, after the registry itself.
    dockRegistry_->release();
}

bool TLMainWindow::bookmarkNavigatorVisible() const
{
    const QWidget* navigator = bookmarkNavigatorAction_ ? bookmarkNavigatorAction_->defaultWidget() : nullptr;
    return navigator && navigator->isVisible();
}

TLSuperDocView* TLMainWindow::superView() const
{
    if (diffManager_ && diffManager_->isActive()) {
        if (TLSuperDocView* view = diffManager_->currentSuperDocView())
            return view;
    }
    return mainView_ ? mainView_->superDocView() : nullptr;
}

// --- menus ------------------------------------------------------------------------------------------

void TLMainWindow::initActions()
{
    for (int number = 1; number <= 9; ++number)
        addAction(new TLSwitchToTabAction(number, this));
    addAction(new TLCloseTabAction(this, -1));

    TLMainMenus(*this).buildMenuBar();

    addAction(new TLShowMenuAction(this, this));
    addAction(new TLSwitchToNextTabAction(this));
    addAction(new TLSwitchToPreviousTabAction(this));
    addAction(new TLViewCycleConnectionStyleAction(this));
    // Reload Transformers stands in no menu: its key reaches it anywhere in the program.
    auto* reload = new TLToolsRefreshAction(this);
    addAction(reload);
    shortcutActions_.insert(reload);

    TLMainMenus(*this).buildToolBar();

    // Zoom in and out by key, through the toolbar's zoom control.
    if (zoomLevelAction_) {
        for (const int level : {0, 1})
            addAction(new QZYVZoomControlAction(level, zoomLevelAction_->zoomControl(), this));
    }

    auto* startPage = new QAction(this);
    startPage->setObjectName(QStringLiteral("ShowStartPage"));
    startPage->setShortcut(QKeySequence(tr("Ctrl+H"), QKeySequence::NativeText));
    connect(startPage, &QAction::triggered, this, [this] {
        tlcommand::recordStartPageEvent("shown", 13, 3);
        if (TLSuperDocView* view = superView())
            view->showStartTab(true);
    });
    addAction(startPage);

    for (QAction* entry : menuBar()->actions()) {
        if (entry->menu())
            registerMenuActionsWithShortcuts(entry->menu());
        else if (auto* command = qobject_cast<QZYVAction*>(entry); command && !command->shortcut().isEmpty())
            shortcutActions_.insert(command);
    }
}

void TLMainWindow::registerMenuActionsWithShortcuts(QMenu* menu)
{
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            registerMenuActionsWithShortcuts(sub);
            continue;
        }
        auto* command = qobject_cast<QZYVAction*>(action);
        if (command && !command->shortcut().isEmpty())
            shortcutActions_.insert(command);
    }
}

void TLMainWindow::updateActionStates()
{
    // A re-comparison swaps the documents under the commands: they wait for it to end.
    if (diffManager_ && diffManager_->isRecomparing())
        return;
    // Many commands ask for the canvas's selection; the pass changes nothing, so it is read once.
    const TLCanvas::SelectionSnapshot selection(currentCanvas());
    QList<QZYVAction*> commands(shortcutActions_.cbegin(), shortcutActions_.cend());
    const auto collect = [&commands](QAction* action) {
        auto* command = qobject_cast<QZYVAction*>(action);
        if (command && !commands.contains(command))
            commands.append(command);
    };
    if (toolBar_) {
        for (QAction* action : toolBar_->actions())
            collect(action);
    }
    // Commands that live in the toolbar's popup menus only.
    static const char* const popupIds[] = {"ViewFeatureCounts",           "FileRunPerformanceProfiling",
                                           "FileRunPythonScriptsEnabled", "KeepIncompleteCache",
                                           "IncompleteCacheHandlingStale", "IncompleteCacheHandlingUpToDate"};
    if (toolBarManager_) {
        for (const char* id : popupIds)
            collect(toolBarManager_->action(QString::fromLatin1(id)));
    }
    for (QZYVAction* command : std::as_const(commands))
        command->updateState();
    updateRunSelectedTitle();
}

void TLMainWindow::addMenuItemsToToolBar(const QMenu* menu, const QString& category)
{
    if (!menu)
        return;
    QList<const QMenu*> later;
    const bool build = buildMenu_ && category == buildMenu_->title();
    for (QAction* entry : menu->actions()) {
        if (const QMenu* sub = entry->menu()) {
            if (build)
                later.append(sub);
            else
                addMenuItemsToToolBar(sub, category);
            continue;
        }
        auto* toolbarCommand = dynamic_cast<IAddToToolBarAction*>(entry);
        if (toolbarCommand && toolbarCommand->addToToolBar())
            addToToolBar(entry, category, toolbarCommand->addToDefaultToolBar(), -1);
    }
    for (const QMenu* sub : std::as_const(later))
        addMenuItemsToToolBar(sub, category);
}

void TLMainWindow::addZYVServerActionToToolbar(const QString& category)
{
    serverConnectionAction_ = new QZYVCorvixConnectionAction(false, this);
    serverConnectionAction_->setObjectName(QStringLiteral("FileServerDeploymentAction"));
    addToToolBar(serverConnectionAction_, category, true, -1);
}

void TLMainWindow::addToToolBar(QAction* command, const QString& category, bool addNow, int index)
{
    if (!command || !toolBarManager_)
        return;
    toolBarManager_->addAction(QString(category).remove(QLatin1Char('&')), command, index);
    if (addNow && toolBar_)
        toolBar_->addAction(command);
}

void TLMainWindow::updateRecentFileList()
{
    QZYVRecentFileManager* manager = TLApp::instance_ ? TLApp::instance_->recentFileManager() : nullptr;
    if (!tlcommand::fullMenus() || !openRecentMenu_ || !manager)
        return;
    const int wanted = manager->numRecentMenuItems();
    while (recentFileActions_.size() > wanted) {
        RecentFileAction* last = recentFileActions_.takeLast();
        openRecentMenu_->removeAction(last);
        delete last;
    }
    while (recentFileActions_.size() < wanted) {
        RecentFileAction* entry = createNewRecentFileAction(int(recentFileActions_.size()) + 1);
        openRecentMenu_->addAction(entry);
        recentFileActions_.append(entry);
        entry->setEnabled(!(diffManager_ && diffManager_->isThreeWayMerge()));
    }
    for (RecentFileAction* entry : std::as_const(recentFileActions_))
        entry->refresh();
}

RecentFileAction* TLMainWindow::createNewRecentFileAction(int index)
{
    auto* entry =
        new RecentFileAction(index, TLApp::instance_ ? TLApp::instance_->recentFileManager() : nullptr, this);
    connect(entry, &RecentFileAction::executed, this, [this](const QString& path) { openFile(path); });
    return entry;
}

void TLMainWindow::openFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    if (diffManager_
        && !diffManager_->showExitDiffWarning(
            tr("Opening a file will result in exiting Compare mode. Do you want to continue?")))
        return;
    const QString refusal = TLFileOpenAction::openRefusal(fileName);
    if (!refusal.isEmpty()) {
        tlcommand::showError(refusal);
        return;
    }
    if (TLApp::instance_ && TLApp::instance_->superDocManager())
        TLApp::instance_->superDocManager()->openFile(fileName, -1);
}

void TLMainWindow::onCurrentCanvasChanged(TLCanvas* canvas)
{
    disconnect(statusConnection_);
    if (canvas) {
        statusConnection_ = connect(canvas->sceneController(), &TLCanvasSceneController::statusTextChanged, this,
                                    &TLMainWindow::showStatusText);
    }
    Q_EMIT currentCanvasChanged(canvas);
    if (TLSuperDocView* view = superView())
        Q_EMIT currentAIContextAvailabilityChanged(view->isAIContextAvailable());
}

void TLMainWindow::connectCurrentView()
{
    TLSuperDocView* view = currentView_.data();
    if (!view)
        return;
    currentViewConnections_ = {
        connect(view, &TLSuperDocView::currentCanvasChanged, this, &TLMainWindow::onCurrentCanvasChanged),
        connect(view, &TLSuperDocView::aiContextAvailabilityChanged, this,
                &TLMainWindow::currentAIContextAvailabilityChanged)};
    // Deployment parameters show in the navigator; the data preview's notice follows the caches.
    if (auto* navigator = findChild<TLNavigatorView*>())
        currentViewConnections_.append(connect(view, &TLSuperDocView::activeDeploymentParametersChanged, navigator,
                                               &TLNavigatorView::refresh));
    if (visualizerManager_)
        currentViewConnections_.append(connect(view, &TLSuperDocView::cacheStateChanged, visualizerManager_,
                                               &TLVisualizerManager::updateMessageForSelection));
}

void TLMainWindow::updateCurrentView(TLSuperDocView* view)
{
    // While the window goes, the views it loses on the way are no news to anyone.
    if (closing_ || view == currentView_.data())
        return;
    for (const QMetaObject::Connection& connection : std::as_const(currentViewConnections_))
        disconnect(connection);
    currentViewConnections_.clear();
    currentView_ = view;
    connectCurrentView();
    Q_EMIT superDocViewChanged(view);
    if (view)
        onCurrentCanvasChanged(view->currentCanvas());
}

void TLMainWindow::showStatusText(const QString& text, bool right)
{
    if (right)
        statusBar_->setDefaultRightMessage(text);
    else if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

void TLMainWindow::connectUpdateStateSlots(QMenu* menu)
{
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            connectUpdateStateSlots(sub);
            continue;
        }
        if (auto* command = qobject_cast<QZYVAction*>(action)) {
            connect(menu, &QMenu::aboutToShow, command, &QZYVAction::updateState, Qt::UniqueConnection);
        } else if (auto* updatable = qobject_cast<IZYVUpdatableAction*>(action)) {
            // A widget action of the suite: refreshed the same way.
            connect(menu, &QMenu::aboutToShow, action, [updatable] { updatable->updateState(); });
        }
    }
}

// --- docks ------------------------------------------------------------------------------------------

void TLMainWindow::createDocks()
{
    // Every dock the window offers, in this order.
    // The assistant chat's dock exists only for an account allowed to use the assistant; without an
    // account service nobody is, so it is not made.
    // The edit history follows the stack of the super document in view.
    editHistory_ = new TLEditHistoryView(this);
    setDockWidgetVisible(addDockingWindow(editHistory_, QStringLiteral("undo view"), ads::BottomDockWidgetArea, true,
                                          NoDockMenu),
                         false, false);
    connect(this, &TLMainWindow::superDocViewChanged, editHistory_, [this](TLSuperDocView* view) {
        if (TLSuperDoc* doc = view ? view->GetDocument() : nullptr)
            editHistory_->setOperationStack(&doc->operationStack());
    });
    addDockingWindow(new TLNavigatorView(superView(), this), QStringLiteral("navigator"), ads::LeftDockWidgetArea,
                     true, BuildDockMenu);
    addDockingWindow(new QZYVTransformerGallery(this), QStringLiteral("transformer gallery"), ads::LeftDockWidgetArea,
                     true, BuildDockMenu);
    nodeDetails_ = new TLNodeDetailsDlg(superView(), this);
    setDockWidgetVisible(addDockingWindow(nodeDetails_, QStringLiteral("parameter editor"), ads::RightDockWidgetArea,
                                          true, BuildDockMenu),
                         false, false);
    createConnectionDocks();
    ads::CDockWidget* preview = addDockingWindow(visualizerManager_->visualPreviewWidget(), TLDockRegistry::kVisualPreviewDock,
                                                 ads::BottomDockWidgetArea, true, RunDockMenu);
    if (preview) {
        connect(preview, &ads::CDockWidget::viewToggled, visualizerManager_, &TLVisualizerManager::onVisualPreviewToggled);
        connect(preview, &QDockWidget::visibilityChanged, visualizerManager_, &TLVisualizerManager::onVisualPreviewVisisbleChanged);
    }
    setDockWidgetVisible(preview, false, false);
    // The schema preview follows the same tab view as the Parameter Editor and works only while its dock is open.
    schemaPreview_ = new TLSchemaPreviewDlg(superView(), this);
    schemaPreview_->setDockOpenQuery([this] { return isSchemaPreviewOpen(); });
    setDockWidgetVisible(addDockingWindow(schemaPreview_, kTLDockWidgetSchemaPreview, ads::RightDockWidgetArea,
                                          true, RunDockMenu),
                         false, false);
    ads::CDockWidget* log = addDockingWindow(logView_, TLDockRegistry::kLogDock, ads::BottomDockWidgetArea, true, RunDockMenu);
    setDockWidgetVisible(log, false, false);
    breakpointInspector_ = new QZYVBreakpointInspector(&session_, this);
    // Continue with no engine connected starts a run with breakpoints through the command.
    auto* runWithBreakpoints = new TLInspectionRunTranslationWithInspectionAction(this);
    breakpointInspector_->setRunWithBreakpoints([runWithBreakpoints] { runWithBreakpoints->onTriggered(); });
    // The breakpoint commands of the current canvas's selection; no menu or toolbar places them.
    new TLInspectionEnableAction(true, this);
    new TLInspectionEnableAction(false, this);
    new TLInspectionEditInspectionPointAction(this);
    ads::CDockWidget* inspectorDock = addDockingWindow(breakpointInspector_, QStringLiteral("feature inspector"),
                                                       ads::RightDockWidgetArea, true, RunDockMenu);
    // The inspector's record view lives while its dock is shown.
    if (inspectorDock)
        connect(inspectorDock, &ads::CDockWidget::viewToggled, breakpointInspector_,
                &QZYVBreakpointInspector::onFeatureInspectorToggled);
    setDockWidgetVisible(inspectorDock, false, false);
    // The edit history's entry of the Edit menu comes right after Redo.
    if (ads::CDockWidget* history = getDockWidget(QStringLiteral("undo view"))) {
        auto* show = new TLEditHistoryAction(history, editMenu_, this, std::nullopt, false, false);
        const QList<QAction*> entries = editMenu_->actions();
        editMenu_->insertAction(entries.value(2, nullptr), show);
        connectUpdateStateSlots(editMenu_);
    }
    // The overview follows the current canvas of whichever workspace is in front.
    auto* overview = new TLOverview(superView(), this);
    overview->setObjectName(QStringLiteral("Overview"));
    connect(this, &TLMainWindow::currentCanvasChanged, overview, &TLOverview::changeCanvas);
    setDockWidgetVisible(addDockingWindow(overview, QStringLiteral("overview"), ads::BottomDockWidgetArea, true, NoDockMenu),
                         false, false);
    // The gallery opens beside the navigator (as a tab of the left area); the navigator is in front
    // once the window shows.
    setDockWidgetVisible(getDockWidget(QStringLiteral("transformer gallery")), true, false);
}

void TLMainWindow::hideDockWidgets(bool includeFloating, bool saveState)
{
    if (notYetShown_)
        return;
    ++arrangingDocks_;
    const auto arranged = qScopeGuard([this] { --arrangingDocks_; });
    dockRegistry_->hideOpen(includeFloating, saveState, saveCompleteState());
}

void TLMainWindow::bringDockWidgetToFront(const QString& name)
{
    setDockWidgetVisible(getDockWidget(name), true, true);
}

void TLMainWindow::bringVisualPreviewToFront()
{
    setDockWidgetVisible(getDockWidget(TLDockRegistry::kVisualPreviewDock), true, true);
    if (!isVisualPreviewAndRecordInfoInSameDockArea() && visualizerManager_ && visualizerManager_->isRecordInfoDockShown())
        setDockWidgetVisible(getDockWidget(TLDockRegistry::kRecordInfoDock), true, true);
}

void TLMainWindow::showHistory()
{
    ads::CDockWidget* history = getDockWidget(QStringLiteral("undo view"));
    if (history && !history->isClosed())
        setDockWidgetVisible(history, false, false);
    else
        setDockWidgetVisible(history, true, true);
}

void TLMainWindow::resetWindowState()
{
    if (ui::core::SettingsManager::instance()->testMode()) {
        logView_->clear();
        if (auto* navigator = findChild<TLNavigatorView*>())
            navigator->setAlwaysShowParamRefs(false);
        if (TLCanvas* canvas = currentCanvas())
            canvas->restoreDefaultState();
    } else {
        resetWindowLayout();
        // The default arrangement is no saved layout.
        setWindowLayoutName(QString());
    }
    restoreWindowState();
    toolBarManager_->loadSettings();
    setupUndoRedoMenus();
    dockManager_->addPerspective(QZYVMainWindow::kPerspectiveDefault);
}

void TLMainWindow::syncActionsForLayout(const QString& layoutName)
{
    if (layoutName.isEmpty())
        return;
    statusBarToggle_->setChecked(ui::core::SettingsManager::getShowStatusBarForLayout(layoutName));
    // The toolbar's mark follows the bar only when refreshed: it does so first, so that setting it reaches
    // a bar shown or hidden meanwhile.
    toolBarToggle_->updateState();
    toolBarToggle_->setChecked(ui::core::SettingsManager::getShowToolBarForLayout(layoutName));
}

// --- operation stack --------------------------------------------------------------------------------

void TLMainWindow::connectOperationStack(TLSuperDocOperationStack* stack, bool connectIt)
{
    for (const QMetaObject::Connection& connection : std::as_const(stackConnections_))
        disconnect(connection);
    stackConnections_.clear();
    if (!connectIt || !stack)
        return;
    // The title's modified mark follows the stack's clean state at every change of it: a save moves
    // the clean point without moving the history.
    stackConnections_.append(
        connect(stack, &TLSuperDocOperationStack::currentItemChanged, this, &TLMainWindow::updateFrameTitle));
    stackConnections_.append(
        connect(stack, &TLSuperDocOperationStack::modifiedChanged, this, &TLMainWindow::updateFrameTitle));
    stackConnections_.append(
        connect(stack, &TLSuperDocOperationStack::currentItemChanged, this, &TLMainWindow::refreshDockWidgets));
    // Save, Undo and Redo follow the history at once, not at the next idle moment: a shortcut pressed
    // right after an edit would otherwise meet its command still disabled and do nothing.
    stackConnections_.append(
        connect(stack, &TLSuperDocOperationStack::modifiedChanged, this, &TLMainWindow::updateActionStates));
    stackConnections_.append(
        connect(stack, &TLSuperDocOperationStack::currentItemChanged, this, &TLMainWindow::updateActionStates));
    if (TLSuperDocOperationModel* model = stack->model()) {
        stackConnections_.append(
            connect(model, &TLSuperDocOperationModel::itemAdded, this, [this](TLSuperDocOperationItem* item) {
                if (item && superView())
                    superView()->generateScreenshot(item);
            }));
    }
}

// --- window -----------------------------------------------------------------------------------------

QSize TLMainWindow::sizeHint() const
{
    QSize size = QZYVDialog::maximumZyvDialogSize(pos(), false);
    const ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    if (settings && settings->testMode())
        size = size.boundedTo(QSize(1632, 918));
    return size;
}

void TLMainWindow::onFilesDropped(const QList<QString>& fileNames)
{
    QList<QString> accepted;
    QStringList refusals;
    for (const QString& name : fileNames) {
        const QString refusal = TLFileOpenAction::openRefusal(name);
        if (refusal.isEmpty())
            accepted.append(name);
        else
            refusals.append(refusal);
    }
    if (!refusals.isEmpty())
        tlcommand::showError(refusals.join(QLatin1Char('\n')));
    if (!accepted.isEmpty() && TLApp::instance_)
        TLApp::instance_->openSelectedFiles(accepted);
}

std::optional<TLMainWindow::LogLinkTarget> TLMainWindow::parseLogLink(const QString& text)
{
    QString rest = text;
    const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        rest = rest.mid(semicolon + 1);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    bool ok = false;
    const int id = rest.left(colon).toInt(&ok, 10);
    LogLinkTarget target;
    target.objectId = ok ? id : 0;
    target.documentName = rest.mid(colon + 1);
    return target;
}

void TLMainWindow::onXformerIdRequested(const QString& text)
{
    const std::optional<LogLinkTarget> target = parseLogLink(text);
    if (!target)
        return;
    TLSuperDocView* view = mainView_->superDocView();
    TLSuperDoc* super = view->GetDocument();
    TLDoc* doc = super ? super->document(target->documentName) : nullptr;
    if (!doc)
        return;
    view->setActiveDocument(doc);
    if (TLCanvas* canvas = view->currentCanvas()) {
        canvas->zoomToObject(static_cast<unsigned long long>(target->objectId), 100);
        canvas->selectObject(static_cast<TLObjectID>(target->objectId));
    }
}

void TLMainWindow::refreshXformListing()
{
    Q_EMIT QZYVTgNotifier::instance()->transformerReloadRequested();
    Q_EMIT QZYVTgNotifier::instance()->rebuildEmbeddedFolder(false);
}

bool TLMainWindow::pelloxCatalogDownloaded() const
{
    return TLApp::instance_ && TLApp::instance_->pelloxCatalogDownloaded();
}

void TLMainWindow::refreshDockWidgets()
{
    // The navigator rebuilds its tree once the event loop turns: a caller may be one of its items.
    if (auto* navigator = findChild<TLNavigatorView*>())
        navigator->scheduleRefresh();
    refreshDocksButNavigator();
}

void TLMainWindow::refreshDockWidgetsAfterOpening()
{
    if (auto* navigator = findChild<TLNavigatorView*>())
        navigator->scheduleRefreshIfChanged();
    refreshDocksButNavigator();
}

void TLMainWindow::refreshDocksButNavigator()
{
    if (visualizerManager_)
        visualizerManager_->refreshSelection();
    if (TLSuperDocView* view = mainView_ ? mainView_->superDocView() : nullptr)
        view->refreshStartView();
    refreshConnectionPanels();
    if (schemaPreview_)
        schemaPreview_->refresh();
    if (nodeDetails_)
        nodeDetails_->selectionChanged();
    // The bookmark bar reads the bookmarks again while it is in sight.
    if (bookmarkNavigatorVisible())
        if (QZYVBookmarkNavigator* bar = bookmarkNavigatorAction_->navigator())
            bar->refresh();
}

void TLMainWindow::toggleReadOnly()
{
    TLSuperDocView* view = superView();
    if (!view)
        return;
    // The view's own toggle only brings its canvases to the view's state: the state itself is switched.
    view->setReadOnly(!view->isReadOnly());
    updateConnectionPanelButtons();
    if (nodeDetails_) {
        nodeDetails_->endEdits(false);
        nodeDetails_->setReadOnly(view->currentCanvasReadOnly());
    }
    for (QMenu* menu : {readersMenu_, writersMenu_, transformersMenu_, removeMenu_}) {
        if (!menu)
            continue;
        for (QAction* action : menu->actions())
            if (auto* updatable = qobject_cast<IZYVUpdatableAction*>(action))
                updatable->updateState();
    }
}

QString TLMainWindow::fileName() const
{
    TLApp* app = TLApp::instance_;
    const TLSuperDoc* doc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    const QString path = doc ? doc->pathName() : QString();
    return path.isEmpty() ? tr("Untitled") : path;
}

QString TLMainWindow::appTitle() const
{
    TLApp* app = TLApp::instance_;
    const QString override = app ? app->titleOverride() : QString();
    if (!override.isEmpty())
        return override;
    const TLSuperDoc* doc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    const QString path = doc ? doc->pathName() : QString();
    const QString separator = QStringLiteral(" - ");
    QString title = (path.isEmpty() ? tr("Untitled") : QFileInfo(path).fileName()) + separator;
    title += (doc ? doc->workspaceTitle() : QString()) + separator;
    if (doc && doc->documentType() == TLSuperDoc::TransformerDefinition) {
        // The version being edited, and how many versions of the transformer the catalogue holds.
        const TLDoc* primary = doc->primaryDocument();
        title += tr("Version ")
            + (primary ? primary->getParameterValue(QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION"),
                                                    TLParameterOwner::kUnpackDecoded)
                       : QString());
        const qsizetype versions = TransformerMgr::instance().getTransformerVersions(doc->customTransformerName()).size();
        if (versions > 1)
            title += tr(" of ") + QString::number(versions);
        title += separator;
    }
    return title + (app ? app->appDisplayName() : QCoreApplication::applicationName());
}

void TLMainWindow::updateFrameTitle()
{
    TLApp* app = TLApp::instance_;
    const TLSuperDoc* doc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    QString title = appTitle();
    // The modified mark goes after the file name.
    if (app && app->titleOverride().isEmpty()) {
        const QString path = doc ? doc->pathName() : QString();
        title.insert((path.isEmpty() ? tr("Untitled") : QFileInfo(path).fileName()).size(), QStringLiteral("[*]"));
    }
    if (translationState_ == Translating)
        title = tr("(Running)") + QLatin1Char(' ') + title;
    setWindowTitle(title);
    setWindowFilePath(doc ? doc->pathName() : QString());
    setWindowModified(doc && doc->operationStack().isModified());
    updateZoomActionState();
}

void TLMainWindow::updateZoomActionState()
{
    if (zoomLevelAction_)
        zoomLevelAction_->updateState();
}

void TLMainWindow::showLogWindow(bool show)
{
    if (show)
        logView_->behindOtherPage = false;
    setDockWidgetVisible(getDockWidget(TLDockRegistry::kLogDock), show, show);
}

void TLMainWindow::logViewMessage(const QString& text, int level)
{
    logView_->logMessage(text, level);
}

void TLMainWindow::logHelpStatusMessage(bool available)
{
    // The first "available" says nothing: help being there is the normal case. A change is logged once.
    const auto log = [](const QString& text) {
        if (TLApp::instance_)
            TLApp::instance_->logInfo(text);
    };
    if (available) {
        if (helpAvailableLogged_)
            return;
        if (helpUnavailableLogged_)
            log(QZYVHelpStatusMessage(true));
        helpAvailableLogged_ = true;
        helpUnavailableLogged_ = false;
    } else {
        if (helpUnavailableLogged_)
            return;
        log(QZYVHelpStatusMessage(false));
        helpAvailableLogged_ = false;
        helpUnavailableLogged_ = true;
    }
}

void TLMainWindow::showProductInfoInStatusBar()
{
    const QString name = TLApp::instance_ ? TLApp::instance_->appDisplayName() : QCoreApplication::applicationName();
    const QString build = tr("%1 - Build %2 - %3")
                              .arg(QString::fromLatin1(ui::core::kBuildDate))
                              .arg(ui::core::kBuildNumber)
                              .arg(QSysInfo::prettyProductName());
    statusBar_->setDefaultRightMessage(
        QStringLiteral("%1 %2 - %3 - %4")
            .arg(name, QString::fromLatin1(ui::core::kReleaseName), build, QDir::toNativeSeparators(vxk::zyvHome())));
}

void TLMainWindow::clearStatusBar()
{
    statusBar()->clearMessage();
    statusBar_->statusWidget()->reset();
    statusBar_->setDefaultRightMessage(QString());
}

void TLMainWindow::setStatusBarTranslating(bool translating, int type)
{
    statusBar_->setTranslating(translating, type);
}

void TLMainWindow::updateStatusBarCounts(int errorCount, int warningCount)
{
    statusBar_->statusWidget()->updateCounts(errorCount, warningCount);
}

void TLMainWindow::setImmediateShutdown(bool on)
{
    immediateShutdown_ = on;
    if (on)
        QTimer::singleShot(0, this, &TLMainWindow::onIdle);
}

void TLMainWindow::onIdle()
{
    if (!immediateShutdown_) {
        // The commands' states wait for the first frame of a start-up, and are refreshed right after it.
        if (idleHeld_)
            return;
        idleHeld_ = TLFirstFrameHold::defer(this, [this] {
            idleHeld_ = false;
            onIdle();
        });
        if (idleHeld_)
            return;
        updateActionStates();
        if (TLApp::instance_ && TLApp::instance_->isDocumentReady())
            if (DocumentController* controller = TLApp::instance_->activeController())
                controller->onIdle();
        return;
    }
    // The loop ends once the events already posted are served; idle moments among them change
    // nothing (the exit code stays the one asked for).
    if (shutdownRequested_)
        return;
    // A comparison asked for on the command line ends first (shown or failed); its loader serves
    // events in a loop of its own meanwhile.
    if (diffManager_ && diffManager_->isComparing()) {
        QTimer::singleShot(50, this, &TLMainWindow::onIdle);
        return;
    }
    // Start-up may still be serving events itself; wait for the event loop proper.
    if (QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(0, this, &TLMainWindow::onIdle);
        return;
    }
    shutdownRequested_ = true;
    // A three-way merge ends as closing it does: the merge question decides, and the exit code says
    // whether the result was saved. A merge that stays open (Cancel, a failed save) ends unsaved.
    if (diffManager_ && diffManager_->isActive() && diffManager_->isThreeWayMerge()) {
        if (!diffManager_->exitThreeWayMerge())
            QCoreApplication::exit(1);
        return;
    }
    QCoreApplication::quit();
}

bool TLMainWindow::isDebugging() const
{
    return debugging_;
}

#include "moc_tlmainwindow.cpp"
