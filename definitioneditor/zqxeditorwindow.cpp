/*
 * Builds the transformer editor's main window and routes events between the port list, the
 * parameter preview and the docks. The central stack shows either the start page or the editing
 * splitter, and many methods ask isStartPageActive first. An edit in a dock can stay pending until
 * endOperation is called on its editor; the application-wide event filter does that when the user
 * moves elsewhere. Signals from the panes, the clipboard and the undo stack lead to
 * updateActionStates, which asks the registered actions for their state. Closing the window or
 * dropping a file on it first goes through showUnsavedChangesDialog.
 */
#include "zqxeditorwindow.h"

#include "izqxoperationwidget.h"
#include "zqxeditorfilecloseaction.h"
#include "zqxeditorfilenewaction.h"
#include "zqxeditorfileopenaction.h"
#include "zqxeditorfilesaveaction.h"
#include "zqxeditorfilesaveasaction.h"
#include "helppackagesaction.h"
#include "helpzqxjsyntaxaction.h"
#include "zqxeditoraboutaction.h"
#include "zqxeditoraddparameteraction.h"
#include "zqxeditorcopyaction.h"
#include "zqxeditorcutaction.h"
#include "zqxeditordeleteaction.h"
#include "zqxeditorinsertportaction.h"
#include "zqxeditorinsertportmenuaction.h"
#include "zqxeditormoveaction.h"
#include "zqxeditornewversionaction.h"
#include "zqxeditorpasteaction.h"
#include "zqxeditorredoaction.h"
#include "zqxeditorrejectedportaction.h"
#include "zqxeditorresetwindowaction.h"
#include "zqxeditorstartpageaction.h"
#include "zqxeditorjsonconversionaction.h"
#include "zqxeditorpreviewaction.h"
#include "zqxeditortoolsoptionsaction.h"
#include "zqxeditorvalidateaction.h"
#include "zqxeditorundoaction.h"
#include "zqxeditorviewdockwidgetaction.h"
#include "zqxeditorversionselector.h"
#include "zqxexecutionparameters.h"
#include "zqxguibuildercallback.h"
#include "zqxguibuildercontext.h"
#include "qzyvportconfigurationoperation.h"
#include "zqxinputportconfigurationwidget.h"
#include "zqxoutputportconfigurationwidget.h"
#include "zqxportmgrwidget.h"
#include "zqxtransformerproperties.h"
#include "zqxupgradepropertieswidget.h"
#include "zqxversioninfowidget.h"

#include <log/qzyvlogfilewidget.h>
#include <log/qzyvlogmanager.h>
#include <widgets/qzyvlogtoolbar.h>
#include <prompter/qzyvguibuildercontroller.h>
#include <prompter/qzyvstartpage.h>
#include <prompter/zyvaccountmanager.h>
#include <resources/qzyvresourcemanager.h>
#include <serverclient/qzyvcorvixconnectionaction.h>
#include <uicore/itemdatarolesmapper.h>
#include <uicore/settingsmanager.h>
#include <uicore/textutil.h>
#include <uicore/version.h>
#include <widgets/qzyvaccounttoolbutton.h>
#include <widgets/qzyvcontactvornixsupportaction.h>
#include <widgets/qzyvexitaction.h>
#include <widgets/qzyvgotozyvpediaaction.h>
#include <widgets/qzyvhelpaction.h>
#include <widgets/qzyvmessagebox.h>
#include <widgets/qzyvmnemonic.h>
#include <widgets/qzyvrecentfilemanager.h>
#include <widgets/qzyvtoolbar.h>
#include <widgets/recentfileaction.h>
#include <widgets/runzyvcommand.h>

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QDialog>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDockWidget>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QUrl>

namespace {

// Set by the constructor and cleared by the destructor, so instance() gives null outside a
// window's life and callers have to test for it.
ZqxEditorWindow* gEditorWindow = nullptr;

bool isDefinitionPath(const QString& path)
{
    // The comparison is case-sensitive: "a.zqx" and "a.zqxj" pass, while "a.ZQX" and an empty path
    // do not.
    return path.endsWith(QLatin1String(".zqx")) || path.endsWith(QLatin1String(".zqxj"));
}

} // namespace

ZqxEditorWindow::ZqxEditorWindow() : QZYVMainWindow(nullptr)
{
    setObjectName(QStringLiteral("ZqxEditorWindow"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // Set before the members are built, so that code which runs during construction can already
    // reach the window through instance().
    gEditorWindow = this;

    stack_ = new ZqxEditorWindowOperationStack(this);
    recentFiles_ = new QZYVRecentFileManager(1, QStringLiteral("ZYV Modrake"), QStringLiteral("Recent File List/File"),
                                             QStringLiteral("Settings/Max MRU"), this);

    // The controller is built from the context and the callback, so these two come first here and
    // go last in the destructor. The context in turn gets the controller's form, which exists only
    // once the controller does.
    context_ = std::make_unique<ZqxGuiBuilderContext>();
    callback_ = std::make_unique<ZqxGuiBuilderCallback>();
    guiBuilder_ = std::make_unique<QZYVGuiBuilderController>(*context_, *callback_, *this);
    context_->setForm(&guiBuilder_->form());
    connect(guiBuilder_.get(), &QZYVGuiBuilderController::parametersChanged, this, &ZqxEditorWindow::onParameterChanged);

    splitter_ = new QSplitter(this);
    splitter_->setChildrenCollapsible(false);
    portManager_ = new ZqxPortMgrWidget(*context_, this);
    // The lambda reads portManager_ when the stack calls it, not now, so it follows the member and
    // must not be called once the port manager is deleted.
    stack_->setPendingSource([this] { return portManager_->takePendingOperations(); });
    executionParameters_ = new ZqxExecutionParameters(this);
    upgradeProperties_ = new ZqxUpgradePropertiesWidget(*context_, this);
    versionInfo_ = new ZqxVersionInfoWidget(this);
    splitter_->addWidget(portManager_);
    splitter_->addWidget(guiBuilder_->previewPane());
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 2);
    central_ = new QStackedWidget(this);
    central_->addWidget(splitter_);
    setCentralWidget(central_);

    // The order is fixed: createDockWidgets adds its toggles to viewMenu_, which is made along
    // with the menus. Between them the two calls use the GUI builder, the port manager and the
    // dock contents made above.
    createMenusToolbarsAndShortcuts();
    createDockWidgets();
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);

    // The layout the window was built with is the built-in one, to which reset and bad settings return.
    defaultLayout_ = saveState(0);
    createStartPage();
    // The start page is made current before the layout is restored, because restoreWindowState
    // asks isStartPageActive whether to hide the docks again. With the docks already hidden,
    // showStartPage finds nothing to hide and leaves the restored layout in windowStateBytes_ for
    // showMainPage.
    central_->setCurrentWidget(startPage_);
    restoreWindowState();
    showStartPage();
    updateRecentFileList();

    connect(guiBuilder_.get(), &QZYVGuiBuilderController::selectionChanged, this, &ZqxEditorWindow::updateActionStates);
    connect(portManager_, &ZqxPortMgrWidget::selectionChanged, this, &ZqxEditorWindow::updateActionStates);
    connect(portManager_, &ZqxPortMgrWidget::primarySelectionChanged, this, &ZqxEditorWindow::updatePortConfigDock);
    connect(portManager_, &ZqxPortMgrWidget::portListChanged, upgradeProperties_,
            &ZqxUpgradePropertiesWidget::onPortListChanged);
    connect(portManager_->propertiesView(), &ZqxTransformerProperties::transformerRenamed, this,
            &ZqxEditorWindow::onTransformerRenamed);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ZqxEditorWindow::updateActionStates);
    connect(stack_, &QZYVApplicationOperationStack::stackChanged, this, &ZqxEditorWindow::updateActionStates);
    // An edit in a dock counts at once (Save, the unsaved mark), not only once the user leaves the dock.
    connect(portManager_->propertiesView(), &QZYVQueryView::parameterChanged, this, &ZqxEditorWindow::updateActionStates);
    connect(portManager_->inputPortEditor(), &ZqxBasePortConfigurationWidget::portChanged, this,
            &ZqxEditorWindow::updateActionStates);
    connect(portManager_->outputPortEditor(), &ZqxBasePortConfigurationWidget::portChanged, this,
            &ZqxEditorWindow::updateActionStates);

    // Installed on the application rather than on the window, because a click or focus change in
    // any widget can end a pending edit. It comes after the panes are built, since eventFilter
    // reads them.
    QCoreApplication::instance()->installEventFilter(this);
    setAcceptDrops(true);
}

ZqxEditorWindow::~ZqxEditorWindow()
{
    // The filter goes first: deleting widgets sends events, and eventFilter would otherwise read
    // panes that are being destroyed.
    QCoreApplication::instance()->removeEventFilter(this);
    // The panes use the GUI builder's context: they go before it.
    for (QDockWidget* dock : std::as_const(docks_))
        delete dock;
    // Emptied so that dock() and the loops over the docks cannot meet a deleted pointer.
    docks_.clear();
    // This also deletes the splitter with the port manager and the preview pane in it, and the
    // start page. With central_ set to null afterwards, isStartPageActive answers false instead of
    // reading a deleted stack.
    delete central_;
    central_ = nullptr;
    guiBuilder_.reset();
    callback_.reset();
    context_.reset();
    // Tested because another window built in the meantime has registered itself here, and its
    // registration must stay.
    if (gEditorWindow == this)
        gEditorWindow = nullptr;
}

ZqxEditorWindow* ZqxEditorWindow::instance()
{
    return gEditorWindow;
}

ZqxEditorWindow::ProgramStarter& ZqxEditorWindow::programStarter()
{
    static ProgramStarter starter = [](int executable, const QStringList& arguments) {
        return RunZYVCommand(executable, arguments);
    };
    return starter;
}

void ZqxEditorWindow::setProgramStarter(ProgramStarter starter)
{
    // An empty starter is replaced by the default one, so no empty function is stored here and the
    // default can be restored by passing an empty one.
    programStarter() = starter ? std::move(starter) : [](int executable, const QStringList& arguments) {
        return RunZYVCommand(executable, arguments);
    };
}

void ZqxEditorWindow::addUpdatable(QAction* action)
{
    updatable_.append(action);
}

void ZqxEditorWindow::createMenusToolbarsAndShortcuts()
{
    auto* newAction = new ZqxEditorFileNewAction(this);
    auto* openAction = new ZqxEditorFileOpenAction(this);
    auto* closeAction = new ZqxEditorFileCloseAction(this);
    saveAction_ = new ZqxEditorFileSaveAction(this);
    auto* saveAsAction = new ZqxEditorFileSaveAsAction(this);
    auto* exitAction = new QZYVExitAction(tr("E&xit ZYV Modrake"), this);
    exitAction->setObjectName(QStringLiteral("FileExit"));
    connect(exitAction, &QAction::triggered, this, &ZqxEditorWindow::cleanup);
    homeAction_ = new ZqxEditorStartpageAction(this);
    auto* undoAction = new ZQXEditorUndoAction(this);
    auto* redoAction = new ZQXEditorRedoAction(this);
    auto* deleteAction = new ZQXEditorDeleteAction(this);
    auto* inputAction = new ZQXEditorInsertPortMenuAction(true, this);
    auto* outputAction = new ZQXEditorInsertPortMenuAction(false, this);
    auto* portAction = new ZQXEditorInsertPortAction(this);
    auto* rejectedAction = new ZQXEditorRejectedPortAction(this);
    auto* parameterAction = new ZQXEditorAddParameterAction(this);
    auto* upAction = new ZQXEditorMoveAction(QZYVApplicationOperation::MoveUp, this);
    auto* downAction = new ZQXEditorMoveAction(QZYVApplicationOperation::MoveDown, this);
    auto* topAction = new ZQXEditorMoveAction(QZYVApplicationOperation::MoveTop, this);
    auto* bottomAction = new ZQXEditorMoveAction(QZYVApplicationOperation::MoveBottom, this);
    auto* cutAction = new ZQXEditorCutAction(this);
    auto* copyAction = new ZQXEditorCopyAction(this);
    auto* pasteAction = new ZQXEditorPasteAction(this);
    auto* newVersionAction = new ZQXEditorNewVersionAction(this);
    auto* optionsAction = new ZqxEditorToolsOptionsAction(*this, ZYVOptions::General);
    auto* previewAction = new ZqxEditorPreviewAction(*this);
    auto* jsonConversionAction = new ZqxEditorJsonConversionAction(*this);
    // Validate, with the Validation Log it writes to, is an internal feature.
    const bool internal = internalFeatures();
    // Null when internal features are off. The loop over the updatable actions and the Tools menu
    // test for that, and the tool bar takes the action only when internal is true; a further use
    // needs the same care.
    QAction* validateAction = internal ? new ZqxEditorValidateAction(*this) : nullptr;
    auto* helpAction = new QZYVHelpAction(0, this);
    auto* packagesAction = new HelpPackagesAction(this);
    auto* specificationAction = new HelpZQXJSyntaxAction(this);
    auto* pediaAction = new QZYVGoToZyvPediaAction(this);
    auto* supportAction = new QZYVContactVornixSupportAction(this);
    auto* aboutAction = new ZQXEditorAboutAction(this);
    // Being in this list, or passed to addUpdatable later, is what makes an action follow
    // updateActionStates. An action left out is not asked for its state there.
    for (QAction* action : std::initializer_list<QAction*>{saveAction_, saveAsAction, homeAction_, undoAction, redoAction,
                                                           deleteAction, portAction, rejectedAction, parameterAction,
                                                           upAction, downAction, topAction, bottomAction, cutAction,
                                                           copyAction, pasteAction, previewAction, validateAction,
                                                           newVersionAction})
        if (action)
            addUpdatable(action);

    auto* toolBar = new QZYVToolBar(tr("ZYV Modrake Toolbar"), this);
    toolBar->setObjectName(QStringLiteral("ZqxEditorToolbar"));
    addToolBar(Qt::TopToolBarArea, toolBar);
    const QList<QList<QAction*>> toolGroups{{newAction, openAction, saveAction_},
                                            {homeAction_},
                                            {portAction, parameterAction},
                                            {upAction, downAction, topAction, bottomAction},
                                            {cutAction, copyAction, pasteAction, deleteAction},
                                            {undoAction, redoAction},
                                            internal ? QList<QAction*>{previewAction, validateAction}
                                                     : QList<QAction*>{previewAction},
                                            {newVersionAction}};
    // A separator goes before each group but the first, so the eight groups give seven separators.
    for (qsizetype i = 0; i < toolGroups.size(); ++i) {
        if (i > 0)
            toolBar->addSeparator();
        toolBar->addActions(toolGroups.at(i));
    }
    toolBar->addAction(new QZYVCorvixConnectionAction(true, this));
    // The expanding spacer takes the free width of the tool bar and so pushes the version selector
    // to its far end.
    auto* spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    toolBar->addWidget(spacer);
    versionSelector_ = new ZqxEditorVersionSelector(this);
    toolBar->addWidget(versionSelector_);
    connect(versionSelector_, &ZqxEditorVersionSelector::versionSelected, this, &ZqxEditorWindow::onVersionSelected);

    menuBar()->setObjectName(QStringLiteral("ZqxEditorMenuBar"));
    fileMenu_ = menuBar()->addMenu(tr("&File"));
    fileMenu_->setSeparatorsCollapsible(true);
    fileMenu_->addActions({newAction, openAction, closeAction});
    fileMenu_->addSeparator();
    fileMenu_->addActions({saveAction_, saveAsAction});
    // Recent files go just before this separator.
    recentMarker_ = fileMenu_->addSeparator();
    fileMenu_->addAction(exitAction);
    // Opened from the keyboard, the menu brings its entries up to date itself: Save counts a change that a
    // dock still holds (a mouse press ends such an edit on its way to the menu bar).
    connect(fileMenu_, &QMenu::aboutToShow, this, &ZqxEditorWindow::updateActionStates);

    editMenu_ = menuBar()->addMenu(tr("&Edit"));
    editMenu_->addActions({inputAction, outputAction});
    editMenu_->addSeparator();
    addParameterMenu_ = editMenu_->addMenu(QZYVResourceManager::getResourceIcon(QStringLiteral(":/images/add_parameter.svg")),
                                           tr("&Add Parameter"));
    addParameterMenu_->setObjectName(QStringLiteral("addParameterMenu"));
    // Filled when it is about to open, so that its entries come from the GUI builder at that
    // moment. The same menu object also serves the Parameter button of the tool bar, so both
    // places offer the same entries.
    connect(addParameterMenu_, &QMenu::aboutToShow, this, [this] { guiBuilder_->populateAddMenu(addParameterMenu_); });
    for (const QList<QAction*>& group : QList<QList<QAction*>>{{upAction, downAction, topAction, bottomAction},
                                                              {cutAction, copyAction, pasteAction, deleteAction},
                                                              {undoAction, redoAction},
                                                              {newVersionAction}}) {
        editMenu_->addSeparator();
        editMenu_->addActions(group);
    }
    editMenu_->addSeparator();
    connect(editMenu_, &QMenu::aboutToShow, this, &ZqxEditorWindow::updateActionStates);

    // Port and Parameter are drop-downs: their shortcuts (Ctrl+P, Ctrl+I) open the menu, whose
    // mnemonics then choose (Input, Output, <Rejected>).
    auto* portMenu = new QMenu(this);
    portMenu->setObjectName(QStringLiteral("addPortMenu"));
    portMenu->addActions({inputAction, outputAction});
    portMenu->addSeparator();
    portMenu->addAction(rejectedAction);
    connect(portMenu, &QMenu::aboutToShow, this, &ZqxEditorWindow::updateActionStates);
    // The tool bar makes the button for an action itself, so it has to be looked up; if it is not
    // a QToolButton, no menu is attached. InstantPopup opens the menu on a press without
    // triggering the action, while a shortcut does trigger it and opens the menu through showMenu.
    for (const auto& [action, menu] : {std::pair<QAction*, QMenu*>{portAction, portMenu}, {parameterAction, addParameterMenu_}}) {
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
        if (!button)
            continue;
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        connect(action, &QAction::triggered, button, &QToolButton::showMenu);
    }

    viewMenu_ = menuBar()->addMenu(tr("&View"));
    viewMenu_->addAction(homeAction_);
    // The dock toggles are not among the updatable actions, so this menu refreshes them as it
    // opens. The list is read at that time, which is why toggles that createDockWidgets adds later
    // are covered.
    connect(viewMenu_, &QMenu::aboutToShow, this, [this] {
        homeAction_->updateState();
        for (ZqxEditorViewDockWidgetAction* toggle : std::as_const(dockActions_))
            toggle->updateState();
    });

    QMenu* toolsMenu = menuBar()->addMenu(tr("&Tools"));
    toolsMenu->addAction(previewAction);
    if (validateAction)
        toolsMenu->addAction(validateAction);
    toolsMenu->addSeparator();
    toolsMenu->addAction(jsonConversionAction);
    toolsMenu->addSeparator();
    toolsMenu->addAction(optionsAction);
    connect(toolsMenu, &QMenu::aboutToShow, this, &ZqxEditorWindow::updateActionStates);

    QMenu* helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(helpAction);
    helpMenu->addSeparator();
    helpMenu->addActions({packagesAction, specificationAction});
    helpMenu->addSeparator();
    helpMenu->addActions({pediaAction, supportAction});
    helpMenu->addSeparator();
    helpMenu->addAction(aboutAction);
    // The help action is not registered with addUpdatable, so opening this menu is what brings it
    // up to date.
    connect(helpMenu, &QMenu::aboutToShow, helpAction, &QZYVHelpAction::updateState);

    connect(guiBuilder_.get(), &QZYVGuiBuilderController::selectionChanged, deleteAction, &ZQXEditorDeleteAction::updateState);

    QZYVAccountToolButton* account = setupZYVAccountToolbutton();
    connect(account, &QZYVAccountToolButton::logOutRequested, this, [] { ui::prompter::ZYVAccountManager::logout(); });
    auto followAccount = [this] {
        ui::prompter::ZYVAccountManager* manager = ui::prompter::ZYVAccountManager::instance();
        if (manager->isLoggedIn()) {
            accountToolButton()->setSignedIn(true, manager->userName());
            showZYVAccountToolbar();
        } else {
            accountToolButton()->setSignedIn(false);
            hideZYVAccountToolbar();
        }
    };
    connect(ui::prompter::ZYVAccountManager::instance(), &ui::prompter::ZYVAccountManager::loginStatusChanged, this,
            followAccount);
    // The direct call sets the button and the account tool bar to the state at start-up, without
    // waiting for the first loginStatusChanged.
    followAccount();
}

bool ZqxEditorWindow::internalFeatures()
{
    // Off when the setting is absent, as the default is "false". Both the menu builder and the
    // dock builder ask it, so that the Validate command and the dock for its log appear together.
    return ui::core::stringToBoolean(ui::core::SettingsManager::getInternalVornixDeveloperModeParam(
        QStringLiteral("ModrakeInternalFeatures"), QStringLiteral("false")));
}

bool ZqxEditorWindow::squishZYVAccountLoggedIn() const
{
    return ui::prompter::ZYVAccountManager::instance()->squishIsLoggedIn();
}

void ZqxEditorWindow::createDockWidgets()
{
    // The page on show tells other methods what is being configured: dockEditor,
    // getActiveConfigurationPane and updatePortConfigDock compare the current widget with these
    // panes by pointer. The order of the pages therefore does not matter to them.
    configurationStack_ = new QStackedWidget(this);
    configurationStack_->addWidget(portManager_->propertiesView());
    configurationStack_->addWidget(portManager_->portEditorStack());
    configurationStack_->addWidget(guiBuilder_->configurationPane());

    // One row per dock. The rows' order is also the order of the View menu entries and of docks_,
    // and with it the order in which editors are asked to end their edits.
    struct DockRow
    {
        QString title;
        QString name;
        Qt::DockWidgetArea area;
        QWidget* content;
    };
    QList<DockRow> rows{{tr("Configuration"), QStringLiteral("Configuration"), Qt::RightDockWidgetArea, configurationStack_},
                        {tr("Execution Instructions"), QStringLiteral("ExecutionParameters"), Qt::BottomDockWidgetArea,
                         executionParameters_},
                        {tr("Version Information"), QStringLiteral("VersionInfo"), Qt::RightDockWidgetArea, versionInfo_},
                        {tr("Upgrade Properties"), QStringLiteral("UpgradeProperties"), Qt::RightDockWidgetArea,
                         upgradeProperties_}};
    if (internalFeatures()) {
        // The log under its own tool bar; the log manager sends it what is logged as "Validation".
        auto* logPane = new QWidget(this);
        auto* logLayout = new QVBoxLayout(logPane);
        logLayout->setContentsMargins(0, 0, 0, 0);
        validationLog_ = new QZYVLogFileWidget(logPane);
        validationLog_->setObjectName(QStringLiteral("Validation Log Widget"));
        logLayout->addWidget(new QZYVLogToolBar(*validationLog_, logPane));
        logLayout->addWidget(validationLog_, 1);
        if (QZYVLogManager* log = QZYVLogManager::instance())
            log->attachLogWidget(QStringLiteral("Validation"), validationLog_);
        rows.append({tr("Validation Log"), QStringLiteral("ValidationLog"), Qt::BottomDockWidgetArea, logPane});
    }
    QList<QAction*> viewActions;
    for (const DockRow& row : rows) {
        auto* dock = new QDockWidget(row.title, this);
        // The object name is a key in several places: saveState and restoreState identify the dock
        // by it, dock() finds it by it, and the toggle builds its own name from it. It must be set
        // before the toggle is made, and renaming it loses the dock's place in stored layouts.
        dock->setObjectName(row.name);
        addDockWidget(row.area, dock);
        dock->setWidget(row.content);
        auto* toggle = new ZqxEditorViewDockWidgetAction(*dock, this);
        if (row.name == QLatin1String("ValidationLog")) {
            // The log starts with little content of its own, so a minimum size keeps the dock from
            // being squeezed below 200 by 200.
            dock->setMinimumSize(200, 200);
            toggle->setText(tr("&Log"));
        }
        qzyv::assignUniqueMnemonic(toggle, viewActions);
        viewActions.append(toggle);
        viewMenu_->addAction(toggle);
        dockActions_.append(toggle);
        docks_.append(dock);
    }
    tabifyDockWidget(dock(QStringLiteral("Configuration")), dock(QStringLiteral("VersionInfo")));
    tabifyDockWidget(dock(QStringLiteral("Configuration")), dock(QStringLiteral("UpgradeProperties")));
    // Hidden before the constructor takes defaultLayout_, so the built-in layout has these two
    // docks closed. Hiding them later would make a reset bring them up.
    dock(QStringLiteral("ExecutionParameters"))->hide();
    dock(QStringLiteral("UpgradeProperties"))->hide();
    dock(QStringLiteral("Configuration"))->raise();
    for (ZqxEditorViewDockWidgetAction* toggle : std::as_const(dockActions_))
        toggle->syncWithDock();
    viewMenu_->addSeparator();
    auto* reset = new ZqxEditorResetWindowAction(this);
    viewMenu_->addAction(reset);
    addUpdatable(reset);
}

// Gives null for a name that no dock has, which includes "ValidationLog" when internal features
// are off. The four other docks exist after createDockWidgets, and callers use the result for them
// without a test.
QDockWidget* ZqxEditorWindow::dock(const QString& objectName) const
{
    for (QDockWidget* d : docks_) {
        if (d->objectName() == objectName)
            return d;
    }
    return nullptr;
}

void ZqxEditorWindow::createStartPage()
{
    // The page gets a function instead of a list, so that it can ask for the recent files whenever
    // it needs them.
    startPage_ = new QZYVStartPage([this] { return recentFiles(); }, this);
    startPage_->setObjectName(QStringLiteral("StartPage"));
    // The editor's recent files are transformer definitions.
    startPage_->setRecentFilesTitle(tr("Recent Transformers"));
    startPage_->addButton(tr("New Transformer"), QZYVResourceManager::getResourceIcon(QStringLiteral(":/images/generic_new.svg")),
                          [this] {
                              // The action is looked up by object name at the click, which lets
                              // the button share the menu command's behaviour. If no child has
                              // that name the button does nothing, so the name must match the one
                              // the action gives itself.
                              if (auto* action = findChild<QAction*>(QStringLiteral("FileNew")))
                                  action->activate(QAction::Trigger);
                          });
    startPage_->addButton(tr("Open Transformer"),
                          QZYVResourceManager::getResourceIcon(QStringLiteral(":/images/generic_open.svg")), [this] {
                              if (auto* action = findChild<QAction*>(QStringLiteral("FileOpen")))
                                  action->activate(QAction::Trigger);
                          });
    connect(startPage_, &QZYVStartPage::recentFileSelected, this, &ZqxEditorWindow::openRecentFile);
    connect(startPage_, &QZYVStartPage::showSecurityOptions, this, [this] {
        // A local action is enough, because activate returns after the directly connected handlers
        // have run.
        ZqxEditorToolsOptionsAction security(*this, ZYVOptions::Security);
        security.activate(QAction::Trigger);
    });
    startPage_->load();
    central_->addWidget(startPage_);
}

QStringList ZqxEditorWindow::recentFiles() const
{
    return recentFiles_->recentFiles();
}

// The number counts from 1. Menu entries and the temporary action of openRecentFile are both made
// here, so both end in startRecentFile and its question about unsaved changes.
RecentFileAction* ZqxEditorWindow::createNewRecentFileAction(unsigned number)
{
    auto* action = new RecentFileAction(int(number), recentFiles_, this);
    connect(action, &RecentFileAction::executed, this, [this](const QString& path, const QString&) { startRecentFile(path); });
    return action;
}

void ZqxEditorWindow::updateRecentFileList()
{
    // The menu is grown or shrunk at its end to the wanted length. With 4 entries and 6 wanted,
    // numbers 5 and 6 are added; with 2 wanted, the last two are deleted, and deleting a QAction
    // also takes it out of the menu. After that each entry is refreshed, since the files behind
    // the numbers may have moved.
    const int wanted = recentFiles_->numRecentMenuItems();
    while (recentActions_.size() > wanted)
        delete recentActions_.takeLast();
    for (int number = int(recentActions_.size()) + 1; number <= wanted; ++number) {
        RecentFileAction* action = createNewRecentFileAction(unsigned(number));
        fileMenu_->insertAction(recentMarker_, action);
        recentActions_.append(action);
    }
    for (RecentFileAction* action : std::as_const(recentActions_))
        action->refresh();
    startPage_->load();
}

void ZqxEditorWindow::openRecentFile(int index)
{
    if (index >= 0 && index < recentActions_.size()) {
        recentActions_.at(index)->trigger();
        return;
    }
    // The index counts from 0 and the action's number from 1. Index 6 with 4 menu entries is out
    // of their range, so an action with number 7 is made for this one use, refreshed to pick up
    // its file, triggered and then deleted.
    std::unique_ptr<RecentFileAction> action(createNewRecentFileAction(unsigned(index + 1)));
    action->refresh();
    action->trigger();
}

void ZqxEditorWindow::startRecentFile(const QString& path)
{
    // Answers 1 (nothing left to save) and 2 (discard) both go on; 0 stops. The question comes
    // before the file is looked for, so by the time a missing file is reported the changes have
    // already been saved or given up.
    if (path.isEmpty() || showUnsavedChangesDialog(tr("Your changes will be lost when opening another file.")) == 0)
        return;
    if (QFileInfo::exists(path)) {
        openTransformer(path);
        return;
    }
    if (!QZYVMessageBox::showQuestion(this, tr("File <b>%1</b> does not exist.").arg(path),
                                      {.informativeText = tr("Remove it from recent files?"),
                                       .title = tr("Opening Transformer")}))
        return;
    // Reached when the user agrees to drop the entry; the menu and the start page are then rebuilt
    // from the shortened list.
    recentFiles_->removeRecentFile(path);
    updateRecentFileList();
    startPage_->load();
}

void ZqxEditorWindow::showStartPage()
{
    // Nothing is asked here: the undo history goes and the save status is set to true, so a caller
    // that may hold unsaved changes has to ask about them first.
    stack_->clear();
    saveAction_->setSaveStatus(true);
    startPage_->load();
    // The page is switched before updateActionStates, because actions such as Validate base their
    // state on isStartPageActive.
    central_->setCurrentWidget(startPage_);
    setFormattedWindowTitle();
    updateActionStates();
    editMenu_->setEnabled(false);
    versionSelector_->updateVersions({}, -1);
    versionSelector_->setEnabled(false);
    // Floating docks are hidden as well, and the layout from before is kept for showMainPage to
    // restore.
    hideDockWidgets(true, true);
}

void ZqxEditorWindow::showMainPage()
{
    // The layout is restored when coming from the start page. While the editing page already
    // shows, the docks stay as the user has arranged them and just the title and the states are
    // brought up to date.
    if (isStartPageActive()) {
        central_->setCurrentWidget(splitter_);
        restoreHiddenDockWidgets();
        for (ZqxEditorViewDockWidgetAction* toggle : std::as_const(dockActions_))
            toggle->syncWithDock();
        // Put off to the next turn of the event loop, when the restored docks have been laid out
        // and their widths can be measured.
        QTimer::singleShot(0, this, &ZqxEditorWindow::fitConfigurationDock);
    }
    setFormattedWindowTitle();
    updateActionStates();
    editMenu_->setEnabled(true);
    versionSelector_->setEnabled(true);
}

void ZqxEditorWindow::hideDockWidgets(bool includeFloating, bool keep)
{
    // Taken before the first dock is hidden, since a state saved afterwards would record the docks
    // as closed.
    const QByteArray before = saveState(0);
    bool hidden = false;
    for (QDockWidget* d : std::as_const(docks_)) {
        // isVisibleTo tells whether the dock would show together with the window, so the test also
        // works in the constructor, before the window itself is shown.
        if (!d->isVisibleTo(this) || (!includeFloating && d->isFloating()))
            continue;
        d->hide();
        hidden = true;
    }
    // Kept only if this call hid something. A second call on the start page finds the docks hidden
    // already, and storing its state would replace the editing layout with one that has no docks.
    if (hidden && keep)
        windowStateBytes_ = before;
}

void ZqxEditorWindow::restoreHiddenDockWidgets()
{
    if (!windowStateBytes_.isEmpty())
        restoreState(windowStateBytes_, 0);
}

QByteArray ZqxEditorWindow::defaultGeometry()
{
    // A window whose client area runs from (335, 166) to (1723, 1189) on screen 0, neither maximized nor
    // full-screen.
    return QByteArray::fromHex("01d9d0cb000300000000014f00000088000006bb000004a50000014f000000a6000006bb000004a500000000"
                               "0000000008920000014f000000a6000006bb000004a5");
}

void ZqxEditorWindow::restoreWindowState()
{
    const bool startPage = isStartPageActive();
    // In test mode no stored settings are read, so each run starts from the same geometry and the
    // built-in layout. saveEditorWindowState writes nothing in this mode either.
    if (ui::core::SettingsManager::instance()->testMode()) {
        // The former mapper is deleted before a new one is made, so that a repeated restore does
        // not pile them up. On the first call findChild gives null, and deleting null does
        // nothing.
        delete findChild<ui::core::ItemDataRolesMapper*>(QStringLiteral("ItemDataRolesMapper"), Qt::FindDirectChildrenOnly);
        new ui::core::ItemDataRolesMapper(this);
        restoreGeometry(defaultGeometry());
        windowStateBytes_ = defaultLayout_;
        restoreState(windowStateBytes_, 0);
        resize(sizeHint());
    } else {
        std::unique_ptr<QSettings> settings(
            ui::core::SettingsManager::getApplicationSettings(QStringLiteral("ZYV Modrake"), this));
        settings->beginGroup(QStringLiteral("Window States"));
        const bool placed = settings->contains(QStringLiteral("Main Window Position"));
        // The built-in geometry is used both when no position is stored and when restoreGeometry
        // refuses the stored bytes.
        if (!placed || !restoreGeometry(settings->value(QStringLiteral("Main Window Position")).toByteArray()))
            restoreGeometry(defaultGeometry());
        // Layout bytes that the window refuses (damaged, or of another layout) give the built-in layout.
        windowStateBytes_ = settings->value(QStringLiteral("Main Window Layout"), defaultLayout_).toByteArray();
        if (!restoreState(windowStateBytes_, 0)) {
            windowStateBytes_ = defaultLayout_;
            restoreState(windowStateBytes_, 0);
        }
        if (settings->contains(QStringLiteral("SplitterState")))
            splitter_->restoreState(settings->value(QStringLiteral("SplitterState")).toByteArray());
        settings->endGroup();
        // The size hint applies when no position is stored; otherwise it would override the size
        // the user left the window with.
        if (!placed)
            resize(sizeHint());
    }
    if (startPage)
        hideDockWidgets(true, false);
    for (ZqxEditorViewDockWidgetAction* toggle : std::as_const(dockActions_))
        toggle->syncWithDock();
    // Once laid out in the window, the Configuration dock is as wide as its forms need to read.
    QTimer::singleShot(0, this, &ZqxEditorWindow::fitConfigurationDock);
}

int ZqxEditorWindow::configurationWidthNeeded() const
{
    // The widest of the forms the dock shows, each as its rows ask for it, and the dock's own frame.
    int width = 0;
    for (const QWidget* body : configurationStack_->findChildren<QWidget*>(QStringLiteral("queryBody")))
        width = std::max(width, body->sizeHint().width());
    for (int page = 0; page < configurationStack_->count(); ++page)
        width = std::max(width, configurationStack_->widget(page)->minimumSizeHint().width());
    const QDockWidget* configuration = dock(QStringLiteral("Configuration"));
    // The frame is the dock's width less that of its content. Before the two are laid out the
    // difference can be negative, which is why it is limited to 0 or more below.
    const int frame = configuration && configuration->widget()
                          ? configuration->width() - configuration->widget()->width()
                          : 0;
    // Forms 400 wide in a dock with a frame of 6 and a scroll bar of 16 need 400 + 6 + 16 + 8 =
    // 430.
    return width + std::max(frame, 0) + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
}

void ZqxEditorWindow::fitConfigurationDock()
{
    QDockWidget* configuration = dock(QStringLiteral("Configuration"));
    if (!configuration || configuration->isFloating() || !configuration->isVisibleTo(this))
        return;
    // Never more than leaves the port list and the preview half of the window.
    const int wanted = std::min(configurationWidthNeeded(), width() / 2);
    // The dock is widened here but not narrowed: one that is 500 wide with 430 wanted keeps the
    // width it has.
    if (configuration->width() < wanted)
        resizeDocks({configuration}, {wanted}, Qt::Horizontal);
}

void ZqxEditorWindow::saveEditorWindowState()
{
    // A test run must not replace the layout stored for the user.
    if (ui::core::SettingsManager::instance()->testMode())
        return;
    std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getApplicationSettings(QStringLiteral("ZYV Modrake"), this));
    settings->beginGroup(QStringLiteral("Window States"));
    settings->setValue(QStringLiteral("Main Window Position"), saveGeometry());
    // The version number 0 has to match the one passed to restoreState, which refuses a state
    // saved under another number. The keys likewise have to match those in restoreWindowState.
    settings->setValue(QStringLiteral("Main Window Layout"), saveState(0));
    settings->setValue(QStringLiteral("Main Window Saved Build"), ui::core::kBuildNumber);
    settings->setValue(QStringLiteral("SplitterState"), splitter_->saveState());
    settings->endGroup();
}

// Also answers false when there is no central stack, as at the end of the destructor.
bool ZqxEditorWindow::isStartPageActive() const
{
    return central_ && central_->currentWidget() == startPage_;
}

int ZqxEditorWindow::getActiveConfigurationPane() const
{
    QWidget* shown = configurationStack_->currentWidget();
    if (shown == portManager_->propertiesView())
        return 0;
    if (shown == portManager_->portEditorStack())
        return 1;
    // What remains is the GUI builder's configuration pane, the third page of the stack.
    return 2;
}

void ZqxEditorWindow::updateActionStates()
{
    // Runs on selection, clipboard, undo stack and edit signals and as menus open, so what an
    // action does in updateState is repeated often. Registered actions that do not implement
    // IZYVUpdatableAction are passed over.
    for (QAction* action : std::as_const(updatable_)) {
        if (auto* updatable = qobject_cast<IZYVUpdatableAction*>(action))
            updatable->updateState();
    }
}

void ZqxEditorWindow::updatePortConfigDock()
{
    // Without a selected port the transformer's own properties are shown, otherwise the editor for
    // the port.
    QWidget* target = portManager_->selectedPort().isNull() ? static_cast<QWidget*>(portManager_->propertiesView())
                                                            : portManager_->portEditorStack();
    // Returning when the page is already right avoids a needless round of updateActionStates on
    // each selection change. On the start page the configuration is left alone.
    if (configurationStack_->currentWidget() == target || isStartPageActive())
        return;
    configurationStack_->setCurrentWidget(target);
    guiBuilder_->setPreviewPaneActive(false);
    updateActionStates();
}

void ZqxEditorWindow::onParameterChanged()
{
    // The names of the value parameters go to the execution instructions and the port manager,
    // while the port manager and the upgrade properties also get the form itself. Each pane is
    // told directly, so a new pane that depends on the parameters has to be added here.
    const QStringList names = guiBuilder_->form().parameterNames(ui::param::def::Form::NameFlag::ValueParameters);
    executionParameters_->setAccordianParameters(names);
    portManager_->updateParameterNames(names);
    portManager_->setVersionParameters(guiBuilder_->form());
    upgradeProperties_->onParameterListChanged(guiBuilder_->form());
}

void ZqxEditorWindow::raiseDockWidget(const QString& objectName)
{
    if (QDockWidget* d = dock(objectName)) {
        // Shown before it is raised, since raising a hidden dock does not make it visible. A name
        // without a dock is ignored, so raising the log is harmless when internal features are
        // off.
        d->show();
        d->raise();
    }
}

void ZqxEditorWindow::focusXformerConfigurationWidget()
{
    raiseConfigDockWidget();
    portManager_->selectHeader();
}

void ZqxEditorWindow::raiseVersionUpgradeDocks(bool show, bool focusUpgrade)
{
    if (!show) {
        dock(QStringLiteral("VersionInfo"))->hide();
        dock(QStringLiteral("UpgradeProperties"))->hide();
        return;
    }
    raiseVersionInfoDockWidget();
    raiseUpgradePropertiesDockWidget();
    // Tabbed with Configuration again on each call, so that docks the user has moved elsewhere
    // return to the same group.
    tabifyDockWidget(dock(QStringLiteral("Configuration")), dock(QStringLiteral("VersionInfo")));
    tabifyDockWidget(dock(QStringLiteral("Configuration")), dock(QStringLiteral("UpgradeProperties")));
    if (focusUpgrade) {
        upgradeProperties_->setFocus(Qt::OtherFocusReason);
    } else {
        // Comes after the other two were raised, so that Configuration ends up as the front tab.
        raiseConfigDockWidget();
        portManager_->selectHeader();
    }
}

void ZqxEditorWindow::clearValidationLog()
{
    // The log widget exists only with internal features on.
    if (validationLog_)
        validationLog_->clear();
}

void ZqxEditorWindow::loadFileFromCmdLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // Options are skipped, and the first other argument decides the outcome: "-x a.zqx b.zqx"
        // opens a.zqx and ignores b.zqx. If that argument is refused, an error is shown and no
        // later one is tried.
        if (argv[i][0] == '-')
            continue;
        const QString path = QString::fromUtf8(argv[i]);
        if (path.isEmpty())
            return;
        if (!isDefinitionPath(path)) {
            showFileOpenError(tr("We only allow file inputs with extension .zqx and .zqxj."));
            return;
        }
        if (!QFileInfo::exists(path)) {
            showFileOpenError(
                tr("We were unable to open <b>%1</b>.<br>The file might not exist, have no read permissions, or is empty")
                    .arg(path));
            return;
        }
        openTransformer(path);
        return;
    }
}

// Gives the editor whose edit has to be ended and the area in which the user may move without
// ending it. The two differ for a port: the port manager is the editor, but the area is its editor
// stack in the dock. Both are null on the parameter page, and the editor is null for content that
// is no IZqxOperationWidget, such as the log pane.
std::pair<IZqxOperationWidget*, QWidget*> ZqxEditorWindow::dockEditor(QDockWidget* d) const
{
    if (d->widget() == configurationStack_) {
        QWidget* shown = configurationStack_->currentWidget();
        if (shown == portManager_->propertiesView())
            return {portManager_->propertiesView(), portManager_->propertiesView()};
        if (shown == portManager_->portEditorStack())
            return {portManager_, portManager_->portEditorStack()};
        return {nullptr, nullptr};
    }
    return {dynamic_cast<IZqxOperationWidget*>(d->widget()), d->widget()};
}

// Ends the pending edits of docks that the user has moved away from. True means that an editor
// wants to keep editing, and the caller then swallows the event so that the user stays where they
// were.
bool ZqxEditorWindow::dockWidgetFilter(QWidget* widget, bool& warned)
{
    // Nor while an operation runs: the focus changes it causes must not end (and push) other edits.
    if (checkingOperationWidgets_ || stack_->isBusy())
        return false;
    for (QDockWidget* d : std::as_const(docks_)) {
        const auto [editor, area] = dockEditor(d);
        // Skips an editor whose own area holds the widget. Comparing top-level windows also keeps
        // a click in a dialog from ending the edit in the main window's docks.
        if (!editor || !area || widget->window() != area->window() || area == widget || area->isAncestorOf(widget))
            continue;
        // An editor with no part on screen is left alone here; endPendingEdits asks those as well.
        if (!d->visibleRegion().isEmpty()) {
            if (editor->endOperation(warned) == IZqxOperationWidget::kKeepEditing)
                return true;
        }
    }
    return false;
}

// Sees the events of other objects before they do; true swallows an event and false lets it go on.
// Pending edits are ended first, since a refusal must stop the selection changes below. Then the
// pane that was entered decides what the configuration stack shows.
bool ZqxEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A dialog of the window closed: the window takes the keys again (Ctrl+S right after the JSON
    // conversion dialog saves), also where no window manager hands the focus back.
    if (type == QEvent::Hide && watched->isWidgetType()) {
        const auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && (!dialog->parentWidget() || dialog->parentWidget()->window() == this))
            QTimer::singleShot(0, this, [this] {
                // Asked of the window system even when Qt still takes the window for the active one.
                if (isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()
                    && windowHandle())
                    windowHandle()->requestActivate();
            });
    }
    // A mouse press counts by itself, so focus gained by mouse is not listed below and one click
    // is handled once. Focus by keyboard or set from code counts as moving; focus that returns
    // with window activation or a closing popup does not.
    bool relevant = type == QEvent::MouseButtonPress;
    if (type == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        relevant = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                   || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
    }
    // The Save key pressed in a field that holds the only change: Save is brought up to date before the
    // key's shortcut is looked up, so that it is enabled for that change.
    if (type == QEvent::ShortcutOverride && saveAction_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()).matches(saveAction_->shortcut()) == QKeySequence::ExactMatch)
            saveAction_->updateState();
    }
    auto* widget = relevant && watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    if (!widget || isStartPageActive())
        return QZYVMainWindow::eventFilter(watched, event);
    bool warned = false;
    if (dockWidgetFilter(widget, warned))
        return true;
    // The port list and the preview exclude each other: entering one clears the selection in the
    // other, and the configuration stack follows.
    if (portManager_->isAncestorOf(widget) || widget == portManager_) {
        guiBuilder_->deselectAll();
        updatePortConfigDock();
        return false;
    }
    if (guiBuilder_->previewPane()->isAncestorOf(widget) || widget == guiBuilder_->previewPane()) {
        portManager_->deselectAll();
        // Done just when the page changes, so that repeated clicks in the preview do not refresh
        // the actions each time.
        if (configurationStack_->currentWidget() != guiBuilder_->configurationPane()) {
            configurationStack_->setCurrentWidget(guiBuilder_->configurationPane());
            guiBuilder_->setPreviewPaneActive(true);
            updateActionStates();
        }
        return false;
    }
    // When endOperation has set warned during a press on a tool button, the button's action is
    // triggered here. The press is then swallowed, so that the button does not trigger the action
    // a second time.
    if (auto* button = qobject_cast<QToolButton*>(widget); button && warned && button->defaultAction()
                                                           && type == QEvent::MouseButtonPress) {
        button->defaultAction()->activate(QAction::Trigger);
        return true;
    }
    return QZYVMainWindow::eventFilter(watched, event);
}

// True means that the caller may go on: either no editor reports a problem, or the user chose to
// proceed in spite of the messages.
bool ZqxEditorWindow::showAllOperationWidgetError()
{
    if (isStartPageActive())
        return true;
    // While this is set dockWidgetFilter returns at once, so a focus change caused by collecting
    // the messages cannot end an edit.
    checkingOperationWidgets_ = true;
    QStringList messages;
    for (QDockWidget* d : std::as_const(docks_)) {
        const auto editor = dockEditor(d).first;
        if (!editor)
            continue;
        const QString message = editor->getWarningMessage();
        if (!message.isEmpty())
            messages.append(message);
    }
    checkingOperationWidgets_ = false;
    if (messages.isEmpty())
        return true;
    return QZYVMessageBox::showWarning(
        this, tr("There are still errors inside this transformer:"),
        {.informativeText = tr("Please resolve the following errors:<br><br>") + messages.join(QStringLiteral("<br><br>"))
                            + tr("<br><br>Do you want to save/exit anyway?"),
         .title = tr("Unresolved Errors"),
         .yesNoButtons = true,
         .questionText = tr("Press No to continue editing.")});
}

// Tells whether an editor holds a change that has not reached the undo stack. An operation can be
// pending without having changed anything, hence the isChanged test. An editor with pending
// operations of its own has to be added here for its edits to count as unsaved.
bool ZqxEditorWindow::hasPendingChanges() const
{
    if (isStartPageActive())
        return false;
    if (const auto* pending = portManager_->pendingOperation(); pending && pending->isChanged())
        return true;
    if (const auto* pending = portManager_->propertiesView()->pendingOperation(); pending && pending->isChanged())
        return true;
    if (const auto* pending = versionInfo_->pendingOperation(); pending && pending->isChanged())
        return true;
    if (const auto* pending = executionParameters_->pendingOperation(); pending && pending->isChanged())
        return true;
    return false;
}

// Returns 0 when the caller must stop, 1 when nothing is left to save and 2 when the user discards
// the changes. Callers that merely need permission compare with 0.
int ZqxEditorWindow::showUnsavedChangesDialog(const QString& message)
{
    if (isStartPageActive())
        return 1;
    // An edit still pending in a dock editor is unsaved too, even when no step reached the undo stack.
    if (saveAction_->getSaveStatus() && !isUnsaved() && !hasPendingChanges())
        return 1;
    // A definition that has no file yet is called by its stored name in the question.
    const QString name = filePath_.isEmpty() ? stored_.info.name : filePath_;
    const QString text = tr("%1Would you like to save or discard your changes for %2?")
                             .arg(message.isEmpty() ? QString() : message + QStringLiteral("\n\n"), name);
    const QMessageBox::StandardButton answer = QZYVMessageBox::showYesNoCancelQuestion(
        this, text,
        {.title = tr("Unsaved Changes"), .buttonTexts = {{QMessageBox::Yes, tr("Save")}, {QMessageBox::No, tr("Discard")}}});
    if (answer == QMessageBox::No)
        return 2;
    if (answer != QMessageBox::Yes)
        return 0;
    // A save that failed or was cancelled keeps the caller from going on: nothing is dropped unasked.
    return save() ? 1 : 0;
}

void ZqxEditorWindow::closeEvent(QCloseEvent* event)
{
    // Unresolved errors are asked about before unsaved changes, so a user who goes back to fix
    // them is not asked to save first. A refusal in either question keeps the window open.
    if (!showAllOperationWidgetError() || showUnsavedChangesDialog(QString()) == 0) {
        event->ignore();
        return;
    }
    // Leaves the maximized or minimized state first, so that the geometry saved below is that of
    // the normal window.
    showNormal();
    // On the start page the docks are hidden: the layout saved is the editing page's.
    if (isStartPageActive())
        restoreHiddenDockWidgets();
    clearValidationLog();
    saveEditorWindowState();
    QZYVMainWindow::closeEvent(event);
}

QSize ZqxEditorWindow::sizeHint() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableSize() : QSize(1350, 890);
    // At most 1350 by 890, and less on a smaller screen: with 1280 by 1024 available the result is
    // 1280 by 890.
    return QSize(qMin(available.width(), 1350), qMin(available.height(), 890));
}

void ZqxEditorWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Just one file is accepted, since the window edits one definition at a time. toLocalFile
    // gives an empty path for a URL that is not a local file, which isDefinitionPath refuses.
    if (urls.size() == 1 && isDefinitionPath(urls.first().toLocalFile()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ZqxEditorWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !isDefinitionPath(urls.first().toLocalFile()))
        return;
    // A dropped file replaces the current definition, so the same two questions are asked as when
    // closing.
    if (!showAllOperationWidgetError() || showUnsavedChangesDialog(QString()) == 0)
        return;
    openTransformer(urls.first().toLocalFile());
}

void ZqxEditorWindow::cleanup()
{
    // Goes through closeEvent, so the Exit command asks the same questions as the window's close
    // button.
    close();
}

// Asks each dock editor in turn, on screen or not, and stops at the first that wants to keep
// editing. Edits of the docks before it have ended by then and stay so.
bool ZqxEditorWindow::endPendingEdits()
{
    bool warned = false;
    for (QDockWidget* d : std::as_const(docks_)) {
        if (auto editor = dockEditor(d).first; editor && editor->endOperation(warned) == IZqxOperationWidget::kKeepEditing)
            return false;
    }
    return true;
}

void ZqxEditorWindow::undo()
{
    // A pending edit is committed first, so that undo takes it back rather than losing it.
    if (endPendingEdits())
        stack_->undo();
}

void ZqxEditorWindow::redo()
{
    stack_->redo();
}

#include "moc_zqxeditorwindow.cpp"
