// The one main window of the transformer-definition editor: start page and editing page (port list
// beside the parameter preview), the Configuration, Execution Instructions, Version Information and
// Upgrade Properties docks, menus and toolbar, the undo stack, and the document: one definition, its
// file and the version the editors show. A process-wide singleton reached through instance().
#pragma once

#include "zqxeditorwindowoperationstack.h"

#include <params/paramholder.h>
#include <widgets/qzyvmainwindow.h>
#include <xformdef/transformer.h>

#include <QList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QDockWidget;
class QMenu;
class QSplitter;
class QStackedWidget;
class QZYVGuiBuilderController;
class QZYVLogFileWidget;
class RecentFileAction;
class QZYVRecentFileManager;
class QZYVStartPage;
class IZqxOperationWidget;
class ZqxEditorFileSaveAction;
class ZqxEditorStartpageAction;
class ZqxEditorViewDockWidgetAction;
class ZqxEditorVersionSelector;
class ZqxExecutionParameters;
class ZqxGuiBuilderCallback;
class ZqxGuiBuilderContext;
class ZqxPortMgrWidget;
class ZqxUpgradePropertiesWidget;
class ZqxVersionInfoWidget;

class ZqxEditorWindow : public QZYVMainWindow
{
    Q_OBJECT

public:
    static constexpr int kEditorBuild = 26270;
    static constexpr int kAssumedBuild = 25000;
    // Starts another program of the suite (kind, arguments); a seam for tests.
    using ProgramStarter = std::function<bool(int executable, const QStringList& arguments)>;

    ZqxEditorWindow();
    ~ZqxEditorWindow() override;
    static ZqxEditorWindow* instance();
    static void setProgramStarter(ProgramStarter starter);

    ZqxEditorWindowOperationStack* operationStack() const { return stack_; }
    ZqxPortMgrWidget* portManager() const { return portManager_; }
    ZqxExecutionParameters* executionParameters() const { return executionParameters_; }
    ZqxVersionInfoWidget* versionInfoWidget() const { return versionInfo_; }
    ZqxUpgradePropertiesWidget* upgradePropertiesWidget() const { return upgradeProperties_; }
    QZYVGuiBuilderController* guiBuilder() const { return guiBuilder_.get(); }
    ZqxEditorFileSaveAction* saveAction() const { return saveAction_; }
    // The View menu's dock entries, one per dock, in dock order.
    const QList<ZqxEditorViewDockWidgetAction*>& dockToggles() const { return dockActions_; }
    ZqxEditorVersionSelector* versionSelector() const { return versionSelector_; }
    QZYVStartPage* startPage() const { return startPage_; }
    QDockWidget* dock(const QString& objectName) const;
    const QList<QDockWidget*>& docks() const { return docks_; }

    bool hasPortManager() const { return portManager_ != nullptr; }
    // Whether the internal features (Validate and its log) are on; fixed when the window is built.
    static bool internalFeatures();
    // Whether a user is signed in to the account service (for test tools outside the process).
    bool squishZYVAccountLoggedIn() const;
    bool isStartPageActive() const;
    int getActiveConfigurationPane() const;

    void raiseDockWidget(const QString& objectName);
    void raiseConfigDockWidget() { raiseDockWidget(QStringLiteral("Configuration")); }
    void raiseExecutionParameterDockWidget() { raiseDockWidget(QStringLiteral("ExecutionParameters")); }
    void raiseUpgradePropertiesDockWidget() { raiseDockWidget(QStringLiteral("UpgradeProperties")); }
    void raiseVersionInfoDockWidget() { raiseDockWidget(QStringLiteral("VersionInfo")); }
    void raiseValidationLogDockWidget() { raiseDockWidget(QStringLiteral("ValidationLog")); }
    void focusXformerConfigurationWidget();
    void raiseVersionUpgradeDocks(bool show, bool focusUpgrade);
    void clearValidationLog();

    void loadFileFromCmdLine(int argc, char** argv);

    // Guards (true / non-zero: the caller may go on).
    bool showAllOperationWidgetError();
    int showUnsavedChangesDialog(const QString& message);
    // Whether an editor holds a change it has not committed yet.
    bool hasPendingChanges() const;
    // Ends every dock editor's pending edit (each one a step of the undo stack); false when an editor
    // holds invalid values and the user chose to keep editing.
    bool endPendingEdits();

    // The document.
    void openTransformer(const QString& path);
    QByteArray loadJson(const QString& path);
    void showFileOpenError(const QString& message);
    ui::xform::def::Transformer currentTransformer() const;
    bool saveTransformer(const ui::xform::def::Transformer& transformer, const QString& path);
    // True when the definition was written.
    bool save();
    bool saveAs(const QString& suggestion);
    bool isUnsaved() const;
    bool hasUserMadeChanges() const;
    void setFormattedWindowTitle();
    void createNewTransformer(const ui::xform::def::TransformerInfo& info,
                              const ui::xform::def::TransformerVersion& version, bool backwardsCompatible);
    void onVersionSelected(int version, bool ask);
    // A new version from the newest one, after asking for its change log (Edit > New Version).
    void newVersion();

    const QString& filePath() const { return filePath_; }
    const ui::xform::def::Transformer& storedTransformer() const { return stored_; }
    int currentVersion() const { return currentVersion_; }
    const std::vector<std::pair<int, ui::param::def::ParamHolder>>& groupParameters() const { return groupParameters_; }

    // Start page and window state.
    void showStartPage();
    void showMainPage();
    // Hides the docks (floating ones too when includeFloating), keeping the layout they had when keep;
    // restoreHiddenDockWidgets brings that layout back.
    void hideDockWidgets(bool includeFloating, bool keep);
    void restoreHiddenDockWidgets();
    void updateRecentFileList();
    // An entry of the recent-file list (1 is the newest) as the File menu offers it.
    RecentFileAction* createNewRecentFileAction(unsigned number);
    // The entry at that row of the start page's list (0 is the newest).
    void openRecentFile(int index);
    // Opens a file of the recent list; a file that no longer exists may be taken off the list.
    void startRecentFile(const QString& path);
    QStringList recentFiles() const;
    const QList<RecentFileAction*>& recentFileActions() const { return recentActions_; }
    QZYVRecentFileManager* recentFileManager() const { return recentFiles_; }
    // Geometry, dock layout and splitter from the settings (the built-in ones where none is kept, and
    // always in test mode); on the start page the docks stay hidden.
    void restoreWindowState();
    // The built-in window geometry, and the dock layout the window is built with.
    static QByteArray defaultGeometry();
    const QByteArray& defaultLayout() const { return defaultLayout_; }
    const QByteArray& keptLayout() const { return windowStateBytes_; }

    QSize sizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void updateActionStates();
    void updatePortConfigDock();
    void onParameterChanged();
    void onTransformerRenamed(const QString& name, const QList<QString>& historicalNames, bool overwrite);
    void cleanup();
    void undo();
    void redo();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenusToolbarsAndShortcuts();
    void createDockWidgets();
    void createStartPage();
    void saveEditorWindowState();
    bool dockWidgetFilter(QWidget* widget, bool& warned);
    // The editor a dock's pending edit belongs to, and the area inside which the user still works on it.
    std::pair<IZqxOperationWidget*, QWidget*> dockEditor(QDockWidget* dock) const;
    void addUpdatable(QAction* action);
    bool writeStored(const QString& path);
    static ProgramStarter& programStarter();

    ZqxEditorWindowOperationStack* stack_ = nullptr;
    QStackedWidget* central_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* addParameterMenu_ = nullptr;
    QAction* recentMarker_ = nullptr;
    QList<RecentFileAction*> recentActions_;
    ZqxEditorStartpageAction* homeAction_ = nullptr;
    QList<ZqxEditorViewDockWidgetAction*> dockActions_;
    // The width the Configuration dock needs for its forms to read, and that width given to it (within
    // half the window) when it is narrower.
    int configurationWidthNeeded() const;
    void fitConfigurationDock();
    QList<QAction*> updatable_;
    ZqxEditorFileSaveAction* saveAction_ = nullptr;
    ZqxEditorVersionSelector* versionSelector_ = nullptr;
    QZYVStartPage* startPage_ = nullptr;
    QZYVRecentFileManager* recentFiles_ = nullptr;
    QSplitter* splitter_ = nullptr;
    ZqxPortMgrWidget* portManager_ = nullptr;
    QStackedWidget* configurationStack_ = nullptr;
    ZqxExecutionParameters* executionParameters_ = nullptr;
    ZqxUpgradePropertiesWidget* upgradeProperties_ = nullptr;
    ZqxVersionInfoWidget* versionInfo_ = nullptr;
    std::unique_ptr<ZqxGuiBuilderContext> context_;
    std::unique_ptr<ZqxGuiBuilderCallback> callback_;
    std::unique_ptr<QZYVGuiBuilderController> guiBuilder_;
    QList<QDockWidget*> docks_;
    QZYVLogFileWidget* validationLog_ = nullptr;
    bool checkingOperationWidgets_ = false;
    // The layout of the editing page while the start page hides the docks.
    QByteArray windowStateBytes_;
    QByteArray defaultLayout_;

    QString filePath_;
    ui::xform::def::Transformer stored_;
    int currentVersion_ = -1;
    std::vector<std::pair<int, ui::param::def::ParamHolder>> groupParameters_;
};

// The symbol base of a new transformer's Python module: the name's last "."-part, lower case, without
// "-" (the whole name when it has no ".").
QString zqxSymbolBase(const QString& name);
// Whether problems met reading a definition forbid opening it (fromZqx: read from the old text form).
bool zqxHasBlockingError(const QList<QString>& errors, bool fromZqx);
