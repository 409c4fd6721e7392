/*
 * Builds the window and leads user input to the runs. init makes the log widget and the translator
 * first, then the start page, actions, menus and toolbar, because later steps use pointers set by
 * earlier ones. Menu entries, recent entries and dropped files end in run slots such as startFile
 * and translating, and the translator's signals come back to slots of the same object.
 * updateMenuToolbarState switches the actions between idle and running, while showStartPage and
 * hideStartPage swap the two pages of the stack and keep the log's state in step.
 */
#include "translationrunner/mainwindow.h"

#include "log/qzyvlogfilewidget.h"
#include "log/qzyvlogmanager.h"
#include "log/zyvnotbuilt.h"
#include "prompter/browsecoordsysaction.h"
#include "prompter/browseformatsaction.h"
#include "prompter/browsetransformationsaction.h"
#include "prompter/qzyvstartpage.h"
#include "prompter/zyvaccountmanager.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "serverclient/qzyvcorvixconnectionaction.h"
#include "toolkit/tempfiles.h"
#include "translationrunner/batchaction.h"
#include "translationrunner/filelistquoting.h"
#include "translationrunner/optionsaction.h"
#include "translationrunner/runfileaction.h"
#include "translationrunner/runstopaction.h"
#include "translationrunner/savetempfilesaction.h"
#include "translationrunner/translateaction.h"
#include "translationrunner/workspacerunneraction.h"
#include "uicore/itemdatarolesmapper.h"
#include "uicore/settingsmanager.h"
#include "widgets/purgetempfilesaction.h"
#include "widgets/qzyvaccounttoolbutton.h"
#include "widgets/qzyvaboutaction.h"
#include "widgets/qzyvcheckforupdatesaction.h"
#include "widgets/qzyvcontactvornixsupportaction.h"
#include "widgets/qzyvexitaction.h"
#include "widgets/qzyvgototrainingresourcesaction.h"
#include "widgets/qzyvgotozyvpediaaction.h"
#include "widgets/qzyvhelpaction.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvhelpengine.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvmacutils.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/qzyvselectfile.h"
#include "widgets/qzyvstatusbar.h"
#include "widgets/recentfileaction.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QToolBar>

// Makes no child widgets: the pointers behind the accessors stay null until init has run. The help
// signal is connected this early so that a report arriving before init is also handled.
MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kWorkspaceGenerateRun)));
    connect(&QZYVHelpEngine::instance(), &QZYVHelpEngine::helpInitialized, this, &MainWindow::logHelpStatusMessage);
}

MainWindow::~MainWindow()
{
    // Undoes the two attachments made in init, so that the log manager is not left with a widget
    // that dies with the window. The manager itself may be gone by now, hence the test.
    if (QZYVLogManager* log = QZYVLogManager::instance()) {
        log->detachLogWidget(QString(), logWidget_);
        log->detachLogWidget(QStringLiteral("zyvobj"), logWidget_);
    }
    delete recentFileManager_;
}

// Must run once, before the window is shown or any run slot is called. On a return of 1 the window
// is only partly built, without menus or toolbar, and main deletes it.
int MainWindow::init(zyv::v1_1::ISession* session)
{
    session_ = session;
    stack_ = new QStackedWidget(this);
    setWindowTitle(QGuiApplication::applicationDisplayName());

    logWidget_ = new QZYVLogFileWidget(this);
    // The log starts hidden behind the start page; showStartPage and hideStartPage keep this flag
    // current afterwards.
    logWidget_->behindOtherPage = true;
    connect(logWidget_, &QZYVLogFileWidget::findRequested, this, &MainWindow::askAndFindInLog);
    connect(logWidget_, &QZYVLogFileWidget::saveRequested, this, &MainWindow::askAndSaveLog);

    translator_ = new QZYVTranslator(this);
    translator_->logEngineOutput = true;
    // The run is driven by these signals: the window starts the translator and then learns from
    // them about the accepted prompt, the start and end of each stage, and file errors.
    connect(translator_, &QZYVTranslator::promptAccepted, this, &MainWindow::translatorPromptAccepted);
    connect(translator_, &QZYVTranslator::generationAboutToStart, this, &MainWindow::onGenerationAboutToStart);
    connect(translator_, &QZYVTranslator::generationDone, this, &MainWindow::onGenerationDone);
    connect(translator_, &QZYVTranslator::translationAboutToStart, this, &MainWindow::onTranslationAboutToStart);
    connect(translator_, &QZYVTranslator::translationDone, this, &MainWindow::onTranslationDone);
    connect(translator_, &QZYVTranslator::fileError, this, &MainWindow::onFileError);
    connect(translator_, &QZYVTranslator::batchFileCreationDone, this, &MainWindow::onBatchFileCreationDone);

    logWidget_->setObjectName(QStringLiteral("ZYV Hastrel Log Widget"));
    QZYVLogManager* log = QZYVLogManager::instance();
    // One widget listens to two sources: the unnamed one and zyvobj, the source under which main
    // forwards the session's messages. The destructor has to detach the same two.
    log->attachLogWidget(QString(), logWidget_);
    log->attachLogWidget(QStringLiteral("zyvobj"), logWidget_);

    // The recent file manager comes before the start page and the menus, since the page lists its
    // entries and the Run Recent menu asks it for the number of items.
    setupRecentFileManager();
    createStartPage();
    if (startPage_)
        stack_->addWidget(startPage_);
    // QStackedWidget shows the first widget added to it, so adding the log second leaves the start
    // page in front.
    stack_->addWidget(logWidget_);
    setCentralWidget(stack_);

    auto* statusBar = new QZYVStatusBar(this);
    statusBar->setObjectName(QStringLiteral("ZYV Hastrel Status Bar"));
    setStatusBar(statusBar);
    log->attachStatusBar(QStringLiteral("status"), statusBar);

    if (setupDragAndDrop() != 0)
        return 1;
    // Needs the log widget, whose own actions it takes over, and the finished stack, because it
    // calls showStartPage.
    if (setupActions() != 0)
        return 1;
    setupMenuBar();
    setupToolBars();
    // Puts the actions into the idle state. This has to follow setupMenuBar, which creates the
    // recent file actions that are switched as well.
    updateMenuToolbarState(false);

    if (ui::core::SettingsManager::instance()->itemDataRolesEnabled())
        new ui::core::ItemDataRolesMapper(this);

    statusBar->show();

    trayIcon_ = new QSystemTrayIcon(windowIcon(), this);
    trayIcon_->setToolTip(QCoreApplication::applicationName());
    connect(trayIcon_, &QSystemTrayIcon::messageClicked, this, &QZYVMainWindow::onSystemNotificationClicked);
    return 0;
}

int MainWindow::setupActions()
{
    translateAction_ = new TranslateAction(this);
    // The action reports only the mode. The two empty texts stand for no file and no extra, so the
    // same slot also serves callers that do have them.
    connect(translateAction_, &TranslateAction::executed, this,
            [this](TranslationPromptMode mode) { translating(mode, QString(), QString()); });
    batchAction_ = new BatchAction(this);
    connect(batchAction_, &BatchAction::executed, this,
            [this](TranslationPromptMode mode) { translating(mode, QString(), QString()); });
    runFileAction_ = new RunFileAction(this);
    // runningFile has two overloads, so the one-argument form has to be picked explicitly for the
    // connection.
    connect(runFileAction_, &RunFileAction::executed, this, qOverload<const QString&>(&MainWindow::runningFile));
    workspaceRunnerAction_ = new WorkspaceRunnerAction(this);
    connect(workspaceRunnerAction_, &WorkspaceRunnerAction::executed, this, &MainWindow::runningWorkspaceRunnerFile);
    runStopAction_ = new RunStopAction(this);
    // One action sends two requests: run repeats through reRunFile, and stop goes to abort. Its
    // updateState, called from updateMenuToolbarState, tells it whether a run is going on.
    connect(runStopAction_, &RunStopAction::runRequested, this, &MainWindow::reRunFile);
    connect(runStopAction_, &RunStopAction::stopRequested, this, &MainWindow::abort);

    homeAction_ = new QAction(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericHome)), tr("Home"), this);
    logAction_ = new QAction(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kTranslationLogView)), tr("Log"), this);
    connect(homeAction_, &QAction::triggered, this, &MainWindow::showStartPage);
    connect(logAction_, &QAction::triggered, this, &MainWindow::hideStartPage);
    // Both actions carry Ctrl+Tab. This works because showStartPage and hideStartPage leave just
    // one of them enabled, and a disabled action does not take its shortcut: on the start page
    // Ctrl+Tab opens the log, on the log it leads back.
    homeAction_->setShortcuts({QKeySequence(tr("Ctrl+H")), QKeySequence(tr("Ctrl+Tab"))});
    logAction_->setShortcuts({QKeySequence(tr("Ctrl+L")), QKeySequence(tr("Ctrl+Tab"))});
    // Adding the actions to the window itself makes their shortcuts work without depending on a
    // menu or the toolbar.
    addAction(homeAction_);
    addAction(logAction_);
    // Possible only now that homeAction_ and logAction_ exist, because showStartPage switches
    // both.
    if (startPage_)
        showStartPage();

    if (setupExitAction() != 0)
        return 1;
    aboutAction_ = new QZYVAboutAction(this);

    QSettings user(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vornix Software Inc."), QStringLiteral("Morvantine"));
    // The comparison ignores case, so True and TRUE also suppress the action; a missing key or
    // another value such as 1 lets it be created. When suppressed, checkForUpdatesAction_ stays
    // null, and setupMenuBar leaves the entry out.
    if (user.value(QStringLiteral("DisableUpdates")).toString().toLower() != QLatin1String("true"))
        checkForUpdatesAction_ = new QZYVCheckForUpdatesAction(this);

    saveTempFilesAction_ = new SaveTempFilesAction(this);
    connect(saveTempFilesAction_, &QAction::toggled, this, &MainWindow::setSaveTempFiles);

    // These actions are made by the log widget; the window keeps pointers to them so that it can
    // give them icons and place them on the toolbar.
    logCopyAction_ = logWidget_->copyAction();
    logFindAction_ = logWidget_->findAction();
    logFindNextAction_ = logWidget_->findNextAction();
    logWordWrapAction_ = logWidget_->wordWrapAction();
    logSaveAction_ = logWidget_->saveAction();
    logCopyAction_->setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericCopy)));
    logFindAction_->setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kFind)));
    logFindNextAction_->setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kFindAgain)));
    logWordWrapAction_->setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kWordwrap)));
    logSaveAction_->setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kGenericSave)));

    serverConnectionAction_ = new QZYVCorvixConnectionAction(true, this);

    browseCoordSysAction_ = new BrowseCoordSysAction(this);
    browseTransformationsAction_ = new BrowseTransformationsAction(this);
    browseFormatsAction_ = new BrowseFormatsAction(this);
    purgeTempFilesAction_ = new PurgeTempFilesAction(this);
    connect(purgeTempFilesAction_, &PurgeTempFilesAction::executed, this, &MainWindow::tempFilesPurged);
    optionsAction_ = new OptionsAction(this, ZYVOptions::General);

    helpAction_ = new QZYVHelpAction(1, this);
    helpAction_->setShortcuts(QKeySequence::HelpContents);
    // With the application context the help shortcut also works while another window of the
    // program, such as a dialog, is active.
    helpAction_->setShortcutContext(Qt::ApplicationShortcut);
    trainingAction_ = new QZYVGoToTrainingResourcesAction(this);
    knowledgeBaseAction_ = new QZYVGoToZyvPediaAction(this);
    supportAction_ = new QZYVContactVornixSupportAction(this);
    return 0;
}

// The result of connect is checked because without this connection the exit entry would do
// nothing; the 1 passes through setupActions and makes init fail.
int MainWindow::setupExitAction()
{
    exitAction_ = new QZYVExitAction(tr("E&xit ZYV Hastrel"), this);
    return connect(exitAction_, &QAction::triggered, this, &MainWindow::cleanup) ? 0 : 1;
}

// Expects setupActions to have created the actions. The order of the calls is the order of the
// entries on screen.
void MainWindow::setupMenuBar()
{
    translationMenu_ = menuBar()->addMenu(tr("&Translation"));
    translationMenu_->addAction(translateAction_);
    translationMenu_->addAction(runFileAction_);
    translationMenu_->addAction(workspaceRunnerAction_);
    // Hidden at first: it takes the place of the run entry while Ctrl and Shift are held in the
    // open menu, see eventFilter.
    workspaceRunnerAction_->setVisible(false);
    translationMenu_->addAction(runStopAction_);
    translationMenu_->addSeparator();
    // Called in the middle of the menu's construction so that the Run Recent submenu lands between
    // the two separators.
    setupRecentFileAction();
    translationMenu_->addSeparator();
    translationMenu_->addAction(batchAction_);
    exitSeparator_ = translationMenu_->addSeparator();
    exitAction_->setText(tr("Exit ZYV Hastrel"));
    translationMenu_->addAction(exitAction_);
    // Key presses go to the open menu and not to the window, so the window has to watch the menu
    // to see Ctrl and Shift.
    translationMenu_->installEventFilter(this);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(homeAction_);
    view->addAction(logAction_);

    logMenu_ = menuBar()->addMenu(tr("&Log"));
    logMenu_->addActions(logWidget_->logActions());

    utilitiesMenu_ = menuBar()->addMenu(tr("&Utilities"));
    utilitiesMenu_->addAction(optionsAction_);
    utilitiesMenu_->addSeparator();
    utilitiesMenu_->addAction(browseFormatsAction_);
    utilitiesMenu_->addAction(browseCoordSysAction_);
    utilitiesMenu_->addAction(browseTransformationsAction_);
    utilitiesMenu_->addSeparator();
    utilitiesMenu_->addAction(saveTempFilesAction_);
    utilitiesMenu_->addAction(purgeTempFilesAction_);

    helpMenu_ = menuBar()->addMenu(tr("&Help"));
    helpMenu_->addAction(helpAction_);
    helpMenu_->addSeparator();
    helpMenu_->addAction(knowledgeBaseAction_);
    helpMenu_->addAction(trainingAction_);
    helpMenu_->addAction(supportAction_);
    // Null when the user settings turn updates off.
    if (checkForUpdatesAction_)
        helpMenu_->addAction(checkForUpdatesAction_);
    helpMenu_->addAction(aboutAction_);
    // The help action is brought up to date each time the menu opens, so its state need not be
    // tracked in between.
    connect(helpMenu_, &QMenu::aboutToShow, helpAction_, &QZYVHelpAction::updateState);
}

// Fills the submenu with as many actions as the manager allows, numbered from 1. It stops at the
// first one that cannot be created, so the list has no gaps.
void MainWindow::setupRecentFileAction()
{
    recentMenu_ = translationMenu_->addMenu(tr("Run Recent"));
    const int count = recentFileManager_->numRecentMenuItems();
    for (int i = 1; i <= count; ++i) {
        QAction* action = createNewRecentFileAction(i);
        if (!action)
            break;
        recentMenu_->addAction(action);
        recentFileActions_.append(static_cast<RecentFileAction*>(action));
    }
}

void MainWindow::setupToolBars()
{
    toolBar_ = new QToolBar(tr("ZYV Hastrel Toolbar"), this);
    toolBar_->setObjectName(QStringLiteral("ZYV Hastrel Toolbar"));
    toolBar_->addAction(translateAction_);
    toolBar_->addAction(runFileAction_);
    toolBar_->addSeparator();
    toolBar_->addAction(runStopAction_);
    toolBar_->addSeparator();
    toolBar_->addAction(homeAction_);
    toolBar_->addAction(logAction_);
    toolBar_->addSeparator();
    toolBar_->addAction(logSaveAction_);
    toolBar_->addSeparator();
    toolBar_->addAction(logCopyAction_);
    toolBar_->addAction(logFindAction_);
    toolBar_->addAction(logFindNextAction_);
    toolBar_->addAction(logWordWrapAction_);
    if (serverConnectionAction_) {
        toolBar_->addSeparator();
        toolBar_->addAction(serverConnectionAction_);
    }
    addToolBar(toolBar_);
    setUnifiedTitleAndToolBarOnMac(false);
    QZYVAccountToolButton* accountButton = setupZYVAccountToolbutton();
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    connect(accountButton, &QZYVAccountToolButton::logOutRequested, this, [] { ui::prompter::ZYVAccountManager::logout(); });
    connect(accountButton, &QZYVAccountToolButton::logInRequested, this, [accounts] { accounts->login(); });
    // The pointers are captured by value, since this lambda is stored in the connection and runs
    // long after setupToolBars has returned.
    const auto followAccount = [this, accounts, accountButton] {
        accountButton->setSignedIn(accounts->isLoggedIn(), accounts->userName());
        accountToolBar()->setVisible(accounts->isLoggedIn());
    };
    connect(accounts, &ui::prompter::ZYVAccountManager::loginStatusChanged, this, followAccount);
    // The signal tells of later changes only, so the state at start-up is applied by a direct
    // call.
    followAccount();
}

void MainWindow::setupRecentFileManager()
{
    recentFileManager_ = new QZYVRecentFileManager(0, QStringLiteral("ZYV Hastrel"), QStringLiteral("RecentFiles/Records/"),
                                                   QStringLiteral("RecentFiles/MaxRecentFiles"));
}

// Returns an action whose trigger starts its recent entry, or null if the connection fails, in
// which case the action is deleted first. The caller adds it to the menu and the list. The index
// counts from 1.
QAction* MainWindow::createNewRecentFileAction(int index)
{
    auto* action = new RecentFileAction(index, recentFileManager_, this);
    // A workspace entry comes back as its text alone, a translation entry with its source format.
    const bool connected = connect(action, &RecentFileAction::executed, this, [this, action](const QString& text, const QString&) {
        // The format is looked up when the entry is triggered, not when the action is made, so it
        // belongs to whatever the slot with this number holds at that time.
        startFile(text, recentFileManager_->getRecentFormat(action->index()));
    });
    if (!connected) {
        delete action;
        return nullptr;
    }
    return action;
}

// Fits the menu to the current limit and then refreshes the entries. Items are removed and added
// at the end only, which keeps the numbering unbroken: going from 8 to 5 drops 8, 7 and 6, and
// going from 5 to 7 creates 6 and 7.
void MainWindow::updateRecentFileList()
{
    const int n = recentFileManager_->numRecentMenuItems();
    while (recentFileActions_.size() > n) {
        RecentFileAction* last = recentFileActions_.takeLast();
        // Taken out of the list and the menu before deletion, so neither holds a dangling pointer.
        recentMenu_->removeAction(last);
        delete last;
    }
    while (recentFileActions_.size() < n) {
        QAction* action = createNewRecentFileAction(int(recentFileActions_.size()) + 1);
        if (!action)
            break;
        recentMenu_->addAction(action);
        recentFileActions_.append(static_cast<RecentFileAction*>(action));
    }
    // Entries that were kept may now stand for other files, so the old ones are refreshed together
    // with the new.
    for (RecentFileAction* action : std::as_const(recentFileActions_))
        action->refresh();
}

// The index is a position in the list, from 0: position 0 triggers the action numbered 1.
// Positions outside the list are ignored. As trigger does nothing on a disabled action, an entry
// cannot be started this way during a run.
void MainWindow::openRecentFile(int index)
{
    if (index >= 0 && index < recentFileActions_.size())
        recentFileActions_.at(index)->trigger();
}

// Runs before setupActions, when translateAction_ and runFileAction_ are still null. The button
// handlers capture the window and read those members on a click, by which time they are set.
void MainWindow::createStartPage()
{
    startPage_ = new QZYVStartPage([this] { return recentFileManager_->recentFiles(); }, this);
    startPage_->setObjectName(QStringLiteral("StartPage"));
    connect(startPage_, &QZYVStartPage::showSecurityOptions, this, [this] {
        // A temporary action made for this one call, opening the options at Security, whereas the
        // menu's own action uses General. Its destructor takes it off the window's list of
        // children.
        OptionsAction options(this, ZYVOptions::Security);
        options.execute();
    });
    startPage_->addButton(tr("Set Up"), QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kWorkspaceGenerateRun)),
                          [this] { translateAction_->execute(); });
    startPage_->addButton(tr("Open"), QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kWorkspaceOpenRun)),
                          [this] { runFileAction_->execute(); });
    connect(startPage_, &QZYVStartPage::recentFileSelected, this, &MainWindow::openRecentFile);
    connect(startPage_, &QZYVStartPage::showHelpContent, this,
            [] { QZYVHelpAssistant::instance()->showHelp(QStringLiteral("qt_welcome")); });
}

// Reloads the page at each showing, so its recent files are current, and gives it the keyboard
// focus. The log's display actions are switched off because the log is out of sight.
void MainWindow::showStartPage()
{
    if (!startPage_)
        return;
    startPage_->load();
    stack_->setCurrentWidget(startPage_);
    startPage_->setFocus(Qt::OtherFocusReason);
    homeAction_->setEnabled(false);
    logAction_->setEnabled(true);
    logWidget_->behindOtherPage = true;
    logWidget_->enableDisplayWidgetActions(false);
}

// The mirror image of showStartPage; the two must change the same state, or Ctrl+Tab and the log's
// actions no longer match the visible page.
void MainWindow::hideStartPage()
{
    if (!startPage_)
        return;
    logWidget_->behindOtherPage = false;
    stack_->setCurrentWidget(logWidget_);
    homeAction_->setEnabled(true);
    logAction_->setEnabled(false);
    logWidget_->enableDisplayWidgetActions(true);
}

bool MainWindow::isStartPageActive() const
{
    return startPage_ && stack_->currentWidget() == startPage_;
}

void MainWindow::loadStartPage()
{
    if (startPage_)
        startPage_->load();
}

bool MainWindow::squishZYVAccountLoggedIn() const
{
    return ui::prompter::ZYVAccountManager::instance()->squishIsLoggedIn();
}

QSize MainWindow::sizeHint() const
{
    return {1100, 725};
}

// Swaps the run entry for the workspace runner entry while Ctrl and Shift are held in the
// Translation menu. The keys used for this are consumed; other events go on to the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == translationMenu_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The key being pressed counts as held (Qt leaves a modifier key out of its own press).
            Qt::KeyboardModifiers held = key->modifiers();
            if (key->key() == Qt::Key_Shift)
                held |= Qt::ShiftModifier;
            if (key->key() == Qt::Key_Control)
                held |= Qt::ControlModifier;
            // Either key may come first. With Ctrl down and Shift pressed next, the event reports
            // Ctrl alone, and the Shift added above completes the pair.
            if ((held & Qt::ControlModifier) && (held & Qt::ShiftModifier)) {
                runFileAction_->setVisible(false);
                workspaceRunnerAction_->setVisible(true);
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Releasing one of the two keys is enough to bring the normal run entry back.
            if (key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control) {
                workspaceRunnerAction_->setVisible(false);
                runFileAction_->setVisible(true);
                return true;
            }
        }
    }
    return QZYVMainWindow::eventFilter(watched, event);
}

// The queued connection lets dropEvent return before the run starts, so the program the files were
// dragged from is not kept waiting for the run.
int MainWindow::setupDragAndDrop()
{
    setAcceptDrops(true);
    const bool connected = connect(this, &MainWindow::fileDropped, this, qOverload<const QString&>(&MainWindow::startFile),
                                   Qt::QueuedConnection);
    return connected ? 0 : 1;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // While a modal dialog is open the drag is not accepted, and so no drop follows that could
    // start a run behind the dialog.
    if (QApplication::activeModalWidget())
        return;
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    QStringList paths;
    for (const QUrl& url : urls) {
        const QString local = QDir::toNativeSeparators(url.toLocalFile());
        // A URL that is not a local file, such as a web address, gives an empty path and is
        // skipped; the remaining files are still used.
        if (local.isEmpty())
            continue;
        paths.append(QZYVMacUtils::dereferenceFilename(local));
    }
    // Several files travel as one text. Because of the queued connection, startFile sees it after
    // the window has been activated and raised.
    Q_EMIT fileDropped(translationrunner::quoteAndJoinFileNames(paths));
    activateWindow();
    raise();
}

// Called with true for a running translation and with false for idle. Entries that would start
// another run, and the exit entry, are disabled meanwhile. Needs the actions to exist, so it
// cannot be called before setupActions.
void MainWindow::updateMenuToolbarState(bool running)
{
    translateAction_->setEnabled(!running);
    exitAction_->setEnabled(!running);
    runFileAction_->setEnabled(!running);
    batchAction_->setEnabled(!running);
    for (RecentFileAction* action : std::as_const(recentFileActions_))
        action->setEnabled(!running);
    runStopAction_->updateState(running);
    setCursor(running ? Qt::WaitCursor : Qt::ArrowCursor);
}

void MainWindow::setStatusBarMessage(const QString& text)
{
    // The message disappears after 5000 ms.
    statusBar()->showMessage(text, 5000);
}

// Records the choice and reports it; no file is touched here.
void MainWindow::setSaveTempFiles(bool on)
{
    saveTempFiles_ = on;
    setStatusBarMessage(on ? tr("Saving Temporary Files") : tr("Not Saving Temporary Files"));
}

void MainWindow::tempFilesPurged()
{
    logWidget_->updateFont();
    QZYVLogManager::instance()->logInformation(tr("Cleared undeleted temporary ZYV files from ") + vxk::zyvTempDir());
}

// Logs a change once, and availability only if its absence was logged before. The reports true,
// true, false, false, true log nothing, nothing, unavailable, nothing, available. The flags are
// static and therefore shared by all windows of the process.
void MainWindow::logHelpStatusMessage(bool available)
{
    static bool helpAvailableLogged = false;
    static bool helpUnavailableLogged = false;
    if (available) {
        if (helpAvailableLogged)
            return;
        if (helpUnavailableLogged)
            QZYVLogManager::instance()->logInformation(QZYVHelpStatusMessage(true));
        helpAvailableLogged = true;
        helpUnavailableLogged = false;
    } else {
        if (helpUnavailableLogged)
            return;
        QZYVLogManager::instance()->logInformation(QZYVHelpStatusMessage(false));
        helpAvailableLogged = false;
        helpUnavailableLogged = true;
    }
}

// Goes through close, so the window receives a close event just as when the user closes it.
void MainWindow::cleanup()
{
    close();
}

void MainWindow::askAndFindInLog()
{
    QString text;
    // In test mode the question goes through QZYVInteraction, since a modal input dialog would
    // wait for a person.
    if (QZYVInteraction::isTestMode())
        text = QZYVInteraction::ask({QStringLiteral("input"), tr("Find"), tr("Find what:")});
    else
        text = QInputDialog::getText(this, tr("Find"), tr("Find what:"));
    logWidget_->findText(text);
}

void MainWindow::askAndSaveLog()
{
    const QString path = QZYVSelectFileToSave(this, tr("Save Log As"), QString(), tr("Log files (*.log *.txt);;All files (*)"));
    // An empty path means that no file was chosen and is not an error. A failed save is reported
    // by the same message as a file that cannot be opened.
    if (!path.isEmpty() && !logWidget_->saveTo(path))
        showFileOpenError(path);
}

#include "moc_mainwindow.cpp"
