// The main window of the workspace editor. Around the central view (the document tab view, TLMainView)
// it places every panel in a dock of the dock manager through one registry, TLDockRegistry (the dock made,
// put at its side, given its toggle in View > Window Layout and, for most docks, a "Show ..." entry in
// the Build, Run or Help menu; shown, hidden and found by name). TLMainMenus builds its menus and tool
// bar from tables of commands. The window keeps the menus and bars it built, the status bar, the
// comparison manager and the translation log.
#pragma once

#include "canvas/tlcanvas.h"
#include "document/tleditorcontext.h"
#include "docking/adsglobals.h"
#include "mainwindow/tldockregistry.h"
#include "engine/exitstatus.h"
#include "run/tlfeaturecounter.h"
#include "run/tlruntype.h"
#include "widgets/qzyvmainwindow.h"
#include "wsmodel/serverparametermgr.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class RecentFileAction;
class TLToolBarManager;
class QMenu;
class QZYVAction;
class QMimeData;
class TLDiffManager;
class TLLogView;
class TLMainView;
class TLNodeDetailsDlg;
class TLSchemaPreviewDlg;
class QZYVAttributeConnectionsDialog;
class QZYVFeatureTypeConnectionsDialog;
class TLFeatLink;
class TLEditHistoryView;
class TLStatusBar;
class TLSuperDocOperationItem;
class TLSuperDocOperationStack;
class TLSuperDocView;
class TLObject;
class TLRunStopWorkspaceAction;
class TLVisualizerManager;
class QZYVBannerNotificationWidget;
class TrellanCallback;
class QZYVLayoutActionHolder;
class TLViewToolBarAction;
class TLViewBookmarkNavigatorAction;
class TLViewZoomLevelAction;
class QZYVCorvixConnectionAction;
class QZYVAIChatManager;
class ITrellanAPI;
class TLAIChatMediator;
class TLResourceRequestCallback;
template <typename T>
class QFutureWatcher;
class TLViewWindowsStatusBarAction;
class QZYVBreakpointInspector;

namespace ads {
class CDockManager;
class CDockWidget;
} // namespace ads

namespace zyv::v1_1 {
class ISession;
}

namespace ui::cmd {
class FinalizeCachesCommand;
}

// The local files among dropped URLs, in drop order, with native separators and aliases resolved.
QList<QString> droppedFiles(const QMimeData* data);

// The object name of the schema preview's dock.
inline const QString kTLDockWidgetSchemaPreview = QStringLiteral("schema preview");

class TLMainWindow : public QZYVMainWindow, public TLEditorContext
{
    Q_OBJECT
    // The docks and the menus and tool bar are built and kept by classes of their own, on the window's
    // members.
    friend class TLDockRegistry;
    friend class TLMainMenus;
    Q_PROPERTY(bool pelloxCatalogDownloaded READ pelloxCatalogDownloaded)

public:
    // The menu that gets a dock's "Show ..." entry besides its toggle in View > Window Layout.
    using DockingWindowMenu = TLDockRegistry::Menu;
    static constexpr DockingWindowMenu NoDockMenu = TLDockRegistry::NoDockMenu;
    static constexpr DockingWindowMenu BuildDockMenu = TLDockRegistry::BuildDockMenu;
    static constexpr DockingWindowMenu RunDockMenu = TLDockRegistry::RunDockMenu;
    static constexpr DockingWindowMenu HelpDockMenu = TLDockRegistry::HelpDockMenu;

    // Where a log line's link points to: an object of a document named in the link.
    struct LogLinkTarget
    {
        int objectId = 0;
        QString documentName;
    };

    // The run state: no run, a run going on, or a stopped run finalising its complete caches.
    enum TranslationState : quint8 { Idle = 0, Translating = 1, FinalizingCaches = 2 };
    Q_ENUM(TranslationState)
    // The kind of notice the banner above the central view shows.
    enum BannerType : quint8 { NoBanner = 0, AIUnavailableBanner = 1, FinalizeProgressBanner = 2,
                               IncompleteCachesBanner = 3 };

    explicit TLMainWindow(zyv::v1_1::ISession& session, QWidget* parent = nullptr);
    ~TLMainWindow() override;

    zyv::v1_1::ISession& session() const { return session_; }

    // --- The editor's context (tlmainwindow_context.cpp)
    QWidget* messageParent() const override;
    QWidget* mainWidget() const override;
    void log(const QString& text, ui::core::LogLevel::Level level) override;
    void logRenamedItems() override;
    void clearLog() override;
    void showLog(bool show) override;
    TLSuperDoc* activeDocument() const override;
    // The current canvas of the tab view in use, or null (tlmainwindow_run.cpp).
    TLCanvas* currentCanvas() const override;
    TLCanvas* canvasForDocument(TLDoc* doc) const override;
    int connectionStyle() const override;
    void refreshPanels() override;
    void refreshViews() override;
    void releasePreviewCaches(const QList<unsigned long long>& ids) override;
    bool endParameterEdits() override;
    bool bookmarkBarShown() const override;
    void showFeatureLink(TLFeatLink* link) override;
    bool aiContextAvailable() const override;
    std::optional<QSet<unsigned long long>> aiContextObjects(TLCanvas* canvas) const override;
    void setAIContextObjects(TLCanvas* canvas, const QSet<unsigned long long>& ids) override;
    void aiContextSettingChanged() override;

    // The comparison's current document tab view while a comparison is shown, otherwise the main one.
    TLSuperDocView* superView() const;
    // Follows the document tab view now in front (the main tabs, or a comparison's current tab): its
    // current canvas and assistant-context availability become the window's, and the window announces
    // the view (superDocViewChanged), its current canvas and that availability. Nothing for the view
    // already followed.
    void updateCurrentView(TLSuperDocView* view);
    TLMainView* mainView() const { return mainView_; }
    TLDiffManager* diffManager() const { return diffManager_; }
    ads::CDockManager* dockManager() const { return dockManager_; }
    // The panel of the "Parameter Editor" dock.
    TLNodeDetailsDlg* nodeDetailsDlg() const { return nodeDetails_; }
    TLSchemaPreviewDlg* schemaPreviewPanel() const { return schemaPreview_; }
    // The two connection panels (tlmainwindow_connectionpanels.cpp).
    QZYVFeatureTypeConnectionsDialog* featureTypeConnectionsPanel() const { return featureConnections_; }
    QZYVAttributeConnectionsDialog* attributeConnectionsPanel() const { return attributeConnections_; }
    // A feature connection selected on a canvas: the attribute connections panel shows it.
    void onFeatureLinkSelected(TLFeatLink* link);
    // The Edit History panel (the "undo view" dock).
    TLEditHistoryView* editHistoryView() const { return editHistory_; }

    // --- docks (TLDockRegistry)
    TLDockRegistry& dockRegistry() const { return *dockRegistry_; }
    // Creates a dock around `widget` (titled with the widget's window title, named `name`), places it
    // at `area` (floating when the area has no side bit) and registers it; with a toggle, also its
    // Window Layout entry and, for `menu`, its "Show ..." entry.
    ads::CDockWidget* addDockingWindow(QWidget* widget, const QString& name, ads::DockWidgetArea area, bool withToggle,
                                       DockingWindowMenu menu, const std::optional<QString>& iconText = std::nullopt)
    {
        return dockRegistry_->add(widget, name, area, withToggle, menu, iconText);
    }
    // Puts the dock into the dock manager as a tab of `area`, or floating when it has no side bit.
    void addDockWidgetToSide(ads::CDockWidget* dock, ads::DockWidgetArea area) { dockRegistry_->placeAtSide(dock, area); }
    // Shows or hides a dock; a dock without an area is first put back at the side it was made for.
    void setDockWidgetVisible(ads::CDockWidget* dock, bool visible, bool raise)
    {
        dockRegistry_->setVisible(dock, visible, raise);
    }
    // The first registered dock of that name, or null.
    ads::CDockWidget* getDockWidget(const QString& name) const { return dockRegistry_->find(name); }
    // Hides the open docks but the AI chat when it is remembered open and, unless asked, the floating
    // ones; with saveState the arrangement before is kept as the hidden-docks state. Nothing happens
    // before the window was first shown.
    void hideDockWidgets(bool includeFloating, bool saveState);
    // While the window puts its docks away for an arrangement (maximised canvas, full screen, the start
    // page) or brings them back: a dock closed meanwhile was not closed by the user.
    bool arrangingDocks() const { return arrangingDocks_ > 0; }
    // Opens the dock and brings it to the front of its area.
    void bringDockWidgetToFront(const QString& name);
    // The data preview dock to the front, and the record information with it when it is open in
    // another dock area.
    void bringVisualPreviewToFront();
    bool isVisualPreviewAndRecordInfoInSameDockArea() const { return dockRegistry_->previewAndRecordInfoTogether(); }
    // Whether the data preview dock is open.
    bool visualPreviewVisible() const { return dockRegistry_->previewOpen(); }
    // Hides the edit-history dock when it shows, else brings it to the front.
    void showHistory();
    // Dock operations by name (tlmainwindow_events.cpp).
    void showNavigator();
    void showNodeDetails();
    void showSchemaPreview();
    bool isSchemaPreviewOpen() const;
    // True brings the data preview to the front, false hides it.
    void showVisualPreviewWindow(bool show);
    // Takes the dock out of the dock manager and the registry, and deletes it later.
    void deleteDockWidget(ads::CDockWidget* dock) { dockRegistry_->remove(dock); }
    QList<ads::CDockWidget*> dockWidgets() const { return dockRegistry_->docks(); }
    ads::DockWidgetArea dockArea(const QString& name) const { return dockRegistry_->area(name); }
    QByteArray hiddenDocksState() const { return dockRegistry_->hiddenState(); }
    // Docks that cannot be used while a comparison is shown.
    static bool isUnsupportedInCompareMode(const QString& dockName)
    {
        return TLDockRegistry::unsupportedInCompareMode(dockName);
    }

    // --- menus
    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* editMenu() const { return editMenu_; }
    QMenu* viewMenu() const { return viewMenu_; }
    QMenu* windowLayoutMenu() const { return windowLayoutMenu_; }
    QMenu* buildMenu() const { return buildMenu_; }
    QMenu* runMenu() const { return runMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }
    QMenu* transformersMenu() const { return transformersMenu_; }
    QMenu* readersMenu() const { return readersMenu_; }
    QMenu* writersMenu() const { return writersMenu_; }
    QMenu* openRecentMenu() const { return openRecentMenu_; }
    QMenu* organizeMenu() const { return organizeMenu_; }
    QMenu* deployMenu() const { return deployMenu_; }
    QMenu* utilitiesMenu() const { return utilitiesMenu_; }
    // The saved window layouts offered at the end of View > Window Layout.
    QZYVLayoutActionHolder* layoutHolder() const { return layoutHolder_; }
    TLViewWindowsStatusBarAction* statusBarToggle() const { return statusBarToggle_; }
    TLViewToolBarAction* toolBarToggle() const { return toolBarToggle_; }
    // Puts the windows back as on a first start. With the developer test setting on, it resets the
    // state the panels keep instead (the log, the navigator's references, the canvas's quick-add
    // popup); in both cases the saved window state and the toolbar are read again and the default
    // perspective is taken.
    void resetWindowState();
    // A saved layout was opened: the status bar and toolbar toggles take the values stored with it.
    void syncActionsForLayout(const QString& layoutName);
    // The name of the window layout opened or saved last (the settings' "Window Layout Name"), empty for
    // the default arrangement.
    static QString windowLayoutName() { return TLDockRegistry::layoutName(); }
    static void setWindowLayoutName(const QString& name) { TLDockRegistry::setLayoutName(name); }
    // The editor's one customisable toolbar and the manager of what it shows.
    QToolBar* toolBar() const { return toolBar_; }
    TLToolBarManager* toolBarManager() const { return toolBarManager_; }
    // Keeps the Open Recent entries in step with the recent-file list (full menus only): entries are
    // added or dropped at the end until there are as many as listed, then each reads its file again.
    void updateRecentFileList();
    // Entry `index` (from 1) of Open Recent; it opens its file through openFile().
    RecentFileAction* createNewRecentFileAction(int index);
    const QList<RecentFileAction*>& recentFileActions() const { return recentFileActions_; }
    // Catalogues the menu's toolbar commands under `category` (the Build menu's own commands before
    // those of its submenus).
    void addMenuItemsToToolBar(const QMenu* menu, const QString& category);
    // Catalogues one command (category without "&"); with addNow it also goes on the toolbar at once.
    void addToToolBar(QAction* command, const QString& category, bool addNow, int index);
    // The server connection command, kept by the window and shown on the toolbar at once.
    void addZYVServerActionToToolbar(const QString& category);
    // The commands reachable by a shortcut from the menus; the idle pass keeps their states current.
    const QSet<QZYVAction*>& shortcutActions() const { return shortcutActions_; }
    // Adds every command of the menu (and its submenus) that has a shortcut to the shortcut set.
    void registerMenuActionsWithShortcuts(QMenu* menu);
    // Refreshes the state of every command in the shortcut set.
    void updateActionStates();
    // The start page may offer server commands.
    bool serverActionsAllowed() const { return true; }
    // Every command of the menu and its submenus refreshes its state when the menu is about to show.
    void connectUpdateStateSlots(QMenu* menu);

    // --- the Undo and Redo drop-downs (tlmainwindow_undomenus.cpp)
    // One undo or redo step towards the history item with that serial number; false when it took no
    // step: there is no editable history, or the item is already undone (redone) or gone.
    using UndoRedoStep = std::function<bool(quint64 itemSerial)>;
    // Fills the drop-down from the items: the first five always, then up to ten more with a
    // description of their own, then the edit-history command. An entry takes steps until its own item
    // is undone (redone), or stops at once when the history no longer holds it.
    void populateUndoRedoMenu(QMenu* undoRedoMenu, const QList<TLSuperDocOperationItem*>& undoRedoList,
                              const QString& itemNameBase, const QString& itemDescPattern,
                              const UndoRedoStep& singleUndoRedoActionCallback);
    // The entry's text (a long one shortened in its middle) and, always whole, its tooltip.
    static void setPopupMenuDescription(QMenu* menu, QAction* action, const QString& fullDescription);
    // Appends a separator and the Edit menu's edit-history command.
    void addHistoryToPopupMenu(QMenu* menu);

    // Connects (or disconnects) the stack's changes to the frame title, the docks' refresh and the
    // start page's preview image.
    void connectOperationStack(TLSuperDocOperationStack* stack, bool connect);

    void refreshDockWidgets();
    // The same once a workspace was opened: the navigator keeps a tree built from the workspace as it
    // stands instead of building it again.
    void refreshDockWidgetsAfterOpening();
    // Asks the transformer gallery to reload the transformers, then to rebuild its folder of embedded
    // custom transformers.
    void refreshXformListing();
    // Whether the Pellox catalogue has been downloaded (the application's flag).
    bool pelloxCatalogDownloaded() const;
    // Switches the tab view now shown between editable and read-only: its canvases, the Parameter
    // Editor (edits ended first) and the commands of the Readers, Writers, Transformers and Remove menus.
    void toggleReadOnly();
    void updateFrameTitle();
    // The title override, or "<file> - <workspace title> - [Version n[ of m] - ]<display name>".
    QString appTitle() const;
    // The active workspace's path, or "Untitled".
    QString fileName() const;
    void showLogWindow(bool show);
    // The translation log view and one line for it.
    TLLogView* getLogDialog() const { return logView_; }
    void logViewMessage(const QString& text, int level);
    // Logs whether local help is available, once per change; the first "available" is silent.
    void logHelpStatusMessage(bool available);
    // Resets the run status widget and empties the default right message.
    void clearStatusBar();
    TLStatusBar* statusBarWidget() const { return statusBar_; }
    // Pass on to the status bar's run status widget (type: TLActiveTranslation::TranslationType).
    void setStatusBarTranslating(bool translating, int type);
    void updateStatusBarCounts(int errorCount, int warningCount);

    // --- publishing to and fetching from the server (tlmainwindow_server.cpp)
    // publishToServer(false) and publishToServer(true).
    bool publishToServer();
    bool republishToServer();
    // Publishes the active workspace (after the compatibility question for a workspace file): true when
    // the server client reported success; the workspace is then marked published.
    bool publishToServer(bool republish);
    // The publish command is offered: no run is going on, and the workspace has datasets or transformers.
    bool canPublishToServer() const;
    // Fetching a workspace or a data-virtualization definition from the server and opening it
    // (component: telemetry).
    void fetchFromServer(int component);
    void fetchDVFromServer(int component);
    // The feature counts of the running translation.
    TLFeatureCounter& featureCounter() { return featureCounter_; }

    // Whether a translation runs, as the translation window manager records it.
    bool isTranslating() const;
    // True while a run stops at breakpoints (the debugger sets it).
    bool isDebugging() const;
    void setDebugging(bool debugging) { debugging_ = debugging; }
    // The panel of the feature a debugging run is paused at, and bringing its dock to the front.
    QZYVBreakpointInspector* featureInspector() const { return breakpointInspector_; }
    void showFeatureInspector();

    // --- run control (tlmainwindow_run.cpp)
    TranslationState translationState() const { return translationState_; }
    // No run going on, and the workspace is no transformer definition.
    bool canRunTranslation() const;
    // The translation manager's kind of translation (TLActiveTranslation::TranslationType), 0 for none.
    int translationType() const;
    // Before a cached run: warns when the outputs to cache may exceed half the open-file limit; true to go on.
    bool checkFileHandles(const QList<TLObject*>& objects);
    // Starts a run of the objects (all of the workspace when empty) through the active document controller.
    void runWorkspaceTranslation(TLRunType type, const QList<TLObject*>& objects);
    // The translation manager started a translation of any kind.
    void onStartTranslation();
    // The user's stop: finalises the complete caches of a cached run first, else stops the engine at once.
    void abortTranslation();
    // Stops the engine, once per run.
    void abortTranslationImpl();
    // Whether the stop discarded the caches instead of finalising them.
    bool finalizeCancelled() const;
    void cancelActiveFinalizeCommand();
    static void sendWorkspaceTranslationStartedEvent(TLRunType type);
    static void sendWorkspaceTranslationFinishedEvent(ui::ExitStatus status, const QString& content);
    TLRunStopWorkspaceAction* runStopAction() const { return runStopAction_; }
    // The data preview's manager (inspection output of the runs).
    TLVisualizerManager* visualizerManager() const { return visualizerManager_; }

    // --- the notification banner (tlmainwindow_run.cpp)
    bool showBanner(BannerType type, ui::ExitStatus status);
    void hideBanner();
    void updateFinalizeCacheProgressBannerText();
    // The user chose how incomplete caches are handled: the incomplete-caches notice is not offered again.
    void setIncompleteCachesLearned();
    BannerType bannerType() const { return bannerType_; }
    QZYVBannerNotificationWidget* notificationBanner() const { return banner_; }

    // Set for IMMEDIATE-SHUTDOWN: the window ends the event loop at its first idle moment.
    void setImmediateShutdown(bool on);
    bool immediateShutdown() const { return immediateShutdown_; }

    // The product's name, version, build and installation folder as the status bar's default right text.
    void showProductInfoInStatusBar();
    // --- window modes (tlmainwindow_modes.cpp)
    // Full screen: the status bar, the docked docks and the toolbar are put away and come back after.
    void setFullScreen(bool on);
    // Maximised canvas: the docked docks are put away (the arrangement kept as the regular perspective
    // unless `temporary`), and the maximise command stands on the toolbar as a restore button.
    void setMaxCanvas(bool on, bool temporary);
    bool isMaxCanvas() const { return maxCanvas_; }
    // Leave an arrangement when it is on; with restoreLater, restoreFullScreen/restoreMaxCanvas bring it back.
    void exitFullScreen(bool restoreLater);
    void exitMaxCanvas(bool restoreLater, bool temporary);
    void restoreFullScreen();
    void restoreMaxCanvas(bool temporary);
    // Full screen off, then maximised canvas off.
    void restoreNormalView();
    // Brings back the docks put away by hideDockWidgets(..., true), as they were.
    void restoreHiddenDockWidgets();
    // The toolbar hidden through its toggle, remembering whether it showed; and shown again if it did.
    void hideToolBar();
    void restoreHiddenToolBar();
    // The toolbar's texts put away for the maximised canvas, and given back as the user last had them.
    void hideToolBarIconText();
    void restoreToolBarIconText();
    void trackWasToolBarTextVisible(bool on);
    bool wasToolBarTextVisible() const { return wasToolBarTextVisible_; }
    void showToolBar(bool show) override;
    bool toolBarVisible() const override;
    void showMenuBar(bool show);
    void enableFileMenu(bool enable);
    // The keyboard focus goes to the canvas view in front.
    void restoreFocus() override;
    bool isStartPageActive() const;
    bool isDiffViewActive() const;

    // --- compare mode (tlmainwindow_compare.cpp)
    // Shows the comparison widget in place of the document tabs: leaves the maximised canvas (to
    // return to it afterwards), hides the docks unless the start page shows, and disables the
    // maximise command while compare mode lasts.
    void showComparisonView(QWidget* view);
    // Undoes showComparisonView; shows the start page again when it was active before.
    void leaveComparisonView();
    // Remembers whether the start page is active now, for leaveComparisonView.
    void trackRestoreToStartPage();

    // --- assistant and account
    // The "ai chat" dock exists and is open.
    bool isAIChatOpen() const;
    // Opens the chat's dock (only for an account allowed to use the assistant) or closes it.
    void showAIChat(bool show);
    // Creates the assistant chat and its dock once the account is allowed to use the assistant.
    void initAIChat();
    // The assistant chat, made by initAIChat; null until then.
    QZYVAIChatManager* aiChatManager() const { return aiChatManager_; }
    // The automation interface the chat's mediator drives; null until initAIChat made it.
    ITrellanAPI* trellanAPI() const { return trellanAPI_.get(); }
    // Developer switch: the chat signs in with a dummy callback (kept for a chat made later).
    void setDummyAuth(bool dummy);
    // The user's own switch for the assistant ("Enable AI Assist", on unless switched off).
    static bool isAIAssistLocallyEnabled();
    // The organisation's permission as last seen.
    bool orgAIAllowed() const { return orgAIAllowed_; }
    // The account manager reports a change of the permission: the notice and the chat follow it.
    void onAIPermissionChanged();
    // The commands take their themed icons again (after the resources were reloaded).
    void refreshIcons();
    // The toolbar's "Customize Toolbar..." entry (in the toolbar's context menu).
    QAction* customizeToolBarAction() const { return customizeToolBar_; }
    // The last named-connection listing that reached the window (names, or the error), for tests.
    QStringList namedConnections() const { return namedConnections_; }
    QString namedConnectionsError() const { return namedConnectionsError_; }
    bool isListingNamedConnections() const;
    // The toolbar's zoom control and bookmark navigation commands.
    TLViewZoomLevelAction* zoomLevelAction() const { return zoomLevelAction_; }
    TLViewBookmarkNavigatorAction* bookmarkNavigatorAction() const { return bookmarkNavigatorAction_; }
    QZYVCorvixConnectionAction* serverConnectionAction() const { return serverConnectionAction_; }
    // Whether the window has a bookmark navigator and it is shown (its toolbar in sight).
    bool bookmarkNavigatorVisible() const;

    // The largest dialog size; capped at 1632 x 918 under the developer test setting.
    QSize sizeHint() const override;

    // The target of a log link "[prefix;]<id>:<document name>"; none without ":" after the prefix.
    static std::optional<LogLinkTarget> parseLogLink(const QString& text);

public Q_SLOTS:
    // Opens a file downloaded from the server in place of the open workspace and gives it its server
    // record. A generation-directives file the record names is read and deleted only when it lies in the
    // download's own private folder. `save`: the workspace is saved once open; `context`: telemetry.
    void handleServerFetchedFile(const QString& path, const QStringList& serverParams,
                                 const ServerParameterMgr::DVParameters& dvParameters, TrellanCallback& callback,
                                 bool save, int context);
    // The Undo and Redo buttons' menus fill themselves each time they open (asked again whenever the
    // toolbar is rebuilt).
    void setupUndoRedoMenus();
    void updateUndo();
    void updateRedo();
    // What the toolbar toggle last chose, and whether the user showed toolbar texts while they were put
    // away: what a later restore applies.
    void setToolBarWasVisible(bool visible) { toolBarWasVisible_ = visible; }
    void setWasToolBarTextVisible(bool visible) { wasToolBarTextVisible_ = visible; }
    // The zoom-level control of the toolbar reads the canvas again.
    void updateZoomActionState();
    // The files of the last drop, a moment after it (the drag source is released by then), and files
    // handed on at once; both reach onFilesDropped through filesDropped.
    void handleSavedDroppedFiles();
    void handleDroppedFiles(const QList<QString>& files);
    // A dock was floated or docked: a dialog inside it has a size grip only while it floats.
    void topLevelChanged(bool topLevel);
    void onWorkspaceTranslationStarted();
    void onTranslationFinished(ui::ExitStatus status);
    // Activates the document a log link names, zooms to its object and selects it.
    void onXformerIdRequested(const QString& text);
    void onFilesDropped(const QList<QString>& fileNames);
    // Opens a file chosen from the recent-file list (after leaving a comparison, if the user agrees);
    // a file that cannot be opened is refused with its name and the open workspace stays.
    void openFile(const QString& fileName);
    // The idle tick: every 200 ms from the first show on, the command states are refreshed.
    void onIdle();
    // The start page became the current tab: the docks are put away and remembered.
    void enterStartPage();
    // A document tab became current: the docks put away for the start page come back.
    void leaveStartPage();
    // A canvas's text for the status bar: the message on the left, or the permanent text on the right.
    void showStatusText(const QString& text, bool right);
    void setTranslationState(TLMainWindow::TranslationState newState);
    // One cache has been finalised while the stopped run finalises its caches.
    void onCacheFinalized(const QString& cacheName);
    void onBannerLinkClicked(const QString& link);
    // Named connections (tlmainwindow_connections.cpp): a change of the connection store lists its
    // connections again on the global thread pool; the names reach onNamedConnectionsRetrieved on the GUI
    // thread. A listing started later replaces one still running, whose result is then dropped.
    void onNamedConnectionsChanged();
    void onNamedConnectionsRetrieved();
    // The names known to the engine: handed to the transformer manager as engine-parsable texts.
    void onNamedConnectionsRetrieved(const QStringList& names);

Q_SIGNALS:
    void currentCanvasChanged(TLCanvas* canvas);
    // Whether the assistant may see the workspace of the view shown: relays that view's changes, and
    // follows each change of the main view's current canvas.
    void currentAIContextAvailabilityChanged(bool available);
    void superDocViewChanged(TLSuperDocView* view);
    void filesDropped(const QList<QString>& fileNames);
    void translationStateChanged(TLMainWindow::TranslationState state);

protected:
    // The dock manager's arrangement, saved and restored with the window's state and layouts.
    QByteArray saveDockLayout() const override { return dockRegistry_->saveLayout(); }
    bool restoreDockLayout(const QByteArray& state) override { return dockRegistry_->restoreLayout(state); }
    void showEvent(QShowEvent* event) override;
    // Closing the window closes the workspace first (asking about unsaved changes); a refusal keeps it.
    // Quitting asks the windows to close too, so this is also the question when the program quits.
    void closeEvent(QCloseEvent* event) override;
    // Escape back to the normal window and select mode, the Find keys to the navigator's search, Space
    // and Ctrl+Space through the bookmark bar, F1 to the help index.
    void keyPressEvent(QKeyEvent* event) override;
    // A double click on a dock does not float it; files dropped on a dock are the window's.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Refused while a modal window is open, an earlier drop is still pending or a three-way merge shows.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Fetches with the server client's dialog of that type and opens what came (tlmainwindow_server.cpp).
    void fetch(int dialogType, int component);
    // Leaving the start page puts an empty log away, and the data preview with it, unless the user
    // floated them; the saved layouts are then read again, in case another window changed them.
    bool canHideLogWindow() const;
    bool canHideDataPreviewWindow() const;
    void syncLayouts();
    void initActions();
    // The Run menu's run commands and the banner (tlmainwindow_run.cpp).
    void initRunMenu();
    // The Run Selected submenu, in the Run menu and the toolbar's Run button, says whether a run would
    // use incomplete caches.
    void updateRunSelectedTitle();
    void createBanner();
    void onCurrentCanvasChanged(TLCanvas* canvas);
    // Relays the current view's current canvas and assistant-context availability as the window's own.
    void connectCurrentView();
    void createDocks();
    // Every dock's refresh but the navigator's.
    void refreshDocksButNavigator();
    // The connection panels' docks, their refresh and their buttons' states.
    void createConnectionDocks();
    void refreshConnectionPanels();
    void updateConnectionPanelButtons();

    zyv::v1_1::ISession& session_;
    TLFeatureCounter featureCounter_;
    TLMainView* mainView_ = nullptr;
    QPointer<TLSuperDocView> currentView_;
    QList<QMetaObject::Connection> currentViewConnections_;
    TLDiffManager* diffManager_ = nullptr;
    ads::CDockManager* dockManager_ = nullptr;
    TLLogView* logView_ = nullptr;

    std::unique_ptr<TLDockRegistry> dockRegistry_;
    int arrangingDocks_ = 0;

    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* windowLayoutMenu_ = nullptr;
    QAction* windowLayoutSeparator_ = nullptr;
    QMenu* buildMenu_ = nullptr;
    QMenu* runMenu_ = nullptr;
    QMenu* organizeMenu_ = nullptr;
    QMenu* deployMenu_ = nullptr;
    QMenu* utilitiesMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* transformersMenu_ = nullptr;
    QMenu* readersMenu_ = nullptr;
    QMenu* writersMenu_ = nullptr;
    QMenu* removeMenu_ = nullptr;
    QMenu* openRecentMenu_ = nullptr;
    QZYVLayoutActionHolder* layoutHolder_ = nullptr;
    TLViewWindowsStatusBarAction* statusBarToggle_ = nullptr;
    TLViewToolBarAction* toolBarToggle_ = nullptr;
    QList<RecentFileAction*> recentFileActions_;
    QToolBar* toolBar_ = nullptr;
    TLToolBarManager* toolBarManager_ = nullptr;
    QTimer* idleTimer_ = nullptr;
    QSet<QZYVAction*> shortcutActions_;
    TLStatusBar* statusBar_ = nullptr;
    QLabel* statusRight_ = nullptr; // the status bar's right message
    QMetaObject::Connection statusConnection_;

    QList<QMetaObject::Connection> stackConnections_;

    bool notYetShown_ = true;
    bool closing_ = false;
    bool debugging_ = false;
    bool immediateShutdown_ = false;
    // An idle refresh waits for the first frame of a start-up (TLFirstFrameHold).
    bool idleHeld_ = false;
    bool shutdownRequested_ = false; // IMMEDIATE-SHUTDOWN has asked the event loop to end
    bool closeRestoring_ = false; // the close's own restore of the docks passes the closing guard
    bool startPageEntered_ = false; // the docks were put away for the start page
    QList<QString> pendingDroppedFiles_;
    TranslationState translationState_ = Idle;
    bool abortRequested_ = false;
    QSharedPointer<ui::cmd::FinalizeCachesCommand> activeFinalizeCommand_;
    TLRunStopWorkspaceAction* runStopAction_ = nullptr;
    QMenu* runSelectedMenu_ = nullptr;
    TLVisualizerManager* visualizerManager_ = nullptr;
    QZYVBannerNotificationWidget* banner_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    QZYVBreakpointInspector* breakpointInspector_ = nullptr;
    TLNodeDetailsDlg* nodeDetails_ = nullptr;
    TLSchemaPreviewDlg* schemaPreview_ = nullptr;
    QZYVFeatureTypeConnectionsDialog* featureConnections_ = nullptr;
    QZYVAttributeConnectionsDialog* attributeConnections_ = nullptr;
    TLEditHistoryView* editHistory_ = nullptr;
    BannerType bannerType_ = NoBanner;
    int bannerGeneration_ = 0; // counts shown banners, so that a delayed hide skips a newer one
    bool helpAvailableLogged_ = false;
    bool helpUnavailableLogged_ = false;
    QAction* customizeToolBar_ = nullptr;
    TLViewZoomLevelAction* zoomLevelAction_ = nullptr;
    QZYVAIChatManager* aiChatManager_ = nullptr;
    // The assistant's road into the editor, made with the chat (the mediator is a child of the window).
    std::unique_ptr<ITrellanAPI> trellanAPI_;
    std::unique_ptr<TLResourceRequestCallback> resourceCallback_;
    TLAIChatMediator* aiChatMediator_ = nullptr;
    bool dummyAuth_ = false;
    // The named-connection listing: names and an error text (empty when none).
    QFutureWatcher<QPair<QStringList, QString>>* namedConnectionsWatcher_ = nullptr;
    QStringList namedConnections_;
    QString namedConnectionsError_;
    void initNamedConnections();
    TLViewBookmarkNavigatorAction* bookmarkNavigatorAction_ = nullptr;
    QZYVCorvixConnectionAction* serverConnectionAction_ = nullptr;
    bool orgAIAllowed_ = true;
    // Window modes.
    QAction* maxCanvasAction_ = nullptr;
    QAction* fullScreenAction_ = nullptr;
    bool maxCanvas_ = false;
    bool restoreButtonAdded_ = false;
    bool statusBarWasVisible_ = false;
    bool wasMaximized_ = true;
    bool toolBarWasVisible_ = false;
    bool restoreMaxCanvasAfter_ = false;
    bool restoreFullScreenAfter_ = false;
    bool wasToolBarTextVisible_ = true;
    bool restoreToStartPage_ = false;
    QMetaObject::Connection toolBarTextConnection_;
    QByteArray maxCanvasState_;
    QByteArray fullScreenState_;
};
