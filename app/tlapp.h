// The application object of the workspace editor: one per process, reached through TLApp::instance_.
// It brings the editor up in a fixed order (initialize), runs the event loop (run), takes the editor down
// again (destructor) and answers what every subsystem asks of the process: the active document and
// controller, the main parent for dialogs, the log, the link connection style and the like.
#pragma once

#include "app/qzyvcommandlineinfo.h"
#include "catalogue/cataloguereaderror.h"
#include "telemetry/telemetryvocabulary.h"
#include "uicore/loglevel.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CommandLineInstaller;
class QZYVTrellanLogger;
class DocumentController;
class QWidget;
class QZYVProgressDialog;
class QZYVRecentFileManager;
class QZYVSplashScreen;
class TLMainWindow;
class TLMarkdownParser;
class TLSuperDoc;
class TLSuperDocManager;
class TLTransWndMgr;
class TransformerCfg;
class TransformerMgr;
class TrellanCallback;

namespace zyv::pellox_rest_api {
struct TemplateInfo;
}

namespace zyv::v1_1 {
class ISession;
class IZYVObjectsDialog;
} // namespace zyv::v1_1

class TLApp
{
    Q_DECLARE_TR_FUNCTIONS(TLApp)

public:
    // The one application object; null before it is constructed and after it is destroyed.
    static TLApp* instance_;
    // Application name under which the engine session is created.
    static const QString kSeshAppName;

    TLApp();
    virtual ~TLApp();
    TLApp(const TLApp&) = delete;
    TLApp& operator=(const TLApp&) = delete;

    // --- Start-up, run and shutdown ------------------------------------------------------------------
    // Brings the editor up. False: start-up failed (or ended after a batch conversion); the process
    // then ends with exit code 1 without running the event loop.
    bool initialize();
    // Runs the event loop (the installer first, in install mode); answers the exit code, which the
    // exit-code file receives once the windows and the workspace have gone at shutdown: a process that
    // dies on its way out leaves no exit code behind that claims it ended well.
    int run();
    // Shows text on the splash screen, when there is one, and lets it paint.
    void showSplashScreenMessage(const QString& text);
    // Writes code as a decimal number to the file named by EXITCODE-DUMPFILE, replacing its content.
    void writeExitCodeToDumpFile(int code) const;

    // --- Engine session ---------------------------------------------------------------------------------
    // Creates the engine session and its dialog object; on failure tells the user and answers false.
    bool loadZYVSession();
    // Writes the transformer catalogue's read errors to the log window (when debug information is
    // logged) and forgets them.
    void lovIduviformerReadErrors() const;
    // The log lines of one read error.
    static QStringList readErrorLines(const TransformerReadError& error);

    // --- Documents (only once the super-document manager exists) ----------------------------------
    TLSuperDoc* activeDocument();
    bool isDocumentReady() const;
    TLSuperDoc* coreDoc();
    DocumentController* activeController();

    // --- Application objects -------------------------------------------------------------------------
    // The install progress dialog while it exists, otherwise the main window (null before either).
    QWidget* getMainParent() const;
    QString appDisplayName() const;
    TransformerMgr* getTransformerMgr() const;
    // The markdown converter of the process, made on first use and kept.
    static TLMarkdownParser* markdownParser();
    TrellanCallback* trellanCallback() const { return callback_; }
    // Whether the Pellox catalogue download has finished (a catalogue was read at start-up).
    bool pelloxCatalogDownloaded() const { return pelloxCatalogDownloaded_; }
    TLMainWindow* mainWindow() const { return mainWindow_; }
    TLTransWndMgr* transWndMgr() const { return transWndMgr_; }
    DocumentController* documentController() const { return controller_; }
    TLSuperDocManager* superDocManager() const { return superDocManager_; }
    QZYVRecentFileManager* recentFileManager() const { return recentFileManager_; }
    zyv::v1_1::ISession* session() const { return session_.get(); }
    zyv::v1_1::IZYVObjectsDialog* engineDialog() const { return engineDialog_; }
    QZYVSplashScreen* splashScreen() const { return splash_; }
    QZYVProgressDialog* installProgressDialog() const { return installProgress_; }
    bool isInstallMode() const { return installProgress_ != nullptr; }
    // The value of TITLE-OVERRIDE; empty when not given.
    const QString& titleOverride() const { return titleOverride_; }
    QZYVCommandLineInfo& commandLineInfo() { return commandLine_; }
    const QZYVCommandLineInfo& commandLineInfo() const { return commandLine_; }
    QHash<QString, QString>& failedPackages() { return failedPackages_; }
    // Makes a Pellox package version available ("-1": the version the package manager reports), fetched
    // from the catalogue's depot and checked (tlapp_packages.cpp). A failure fills error and is remembered
    // under "name-version", so that the same package version is not tried again until the record is
    // emptied.
    bool downloadAndInstallPackage(const QString& name, const QString& version, QString& error);
    const QSet<QString>& tempDirsToRemove() const { return tempDirsToRemove_; }

    // --- Editing modes (once the command line is parsed) ----------------------------------------------
    bool isETLToolEditMode() const;
    // The load option for the command line's file: ZYV_VERSION as a base-10 int, else -1.
    static int versionLoadOption(const QZYVCommandLineInfo& commandLine);
    // Whether the path lies in the system's or the product's temporary folder (what -OPEN-TEMP may delete).
    static bool isInTemporaryFolder(const QString& path);
    // Whether -NEW-ETL-TOOL may save to target: a new path, or the workspace just loaded from it.
    static bool mayWriteNewETLTool(const QString& target, const QString& loadedPath);
    bool canShowFullMenus() const;

    // --- Logging (source "tl") -----------------------------------------------------------------------
    void logMessage(const QString& text, const ui::core::LogLevel& level) const;
    void logError(const QString& text) const;
    void logWarning(const QString& text) const;
    void logInfo(const QString& text) const;
    // Reports the attribute and feature-type names that writers renamed, and ends the rename tracking.
    void logRenamedItems() const;
    // The transformer in that version (-1 the newest), fetched from the Pellox catalogue when it is not
    // installed or an installed Pellox copy is not current; local transformers are never replaced. With
    // checkPackageUpdate a newer version of the transformer's package is fetched too. Null when it
    // cannot be had.
    const TransformerCfg* loadRemoteTransformer(const QString& name, int version, bool checkPackageUpdate);

    // --- Link connection style ("Object Connection Style"): 0 straight, 1 curved, 2 right-angled --------
    int objectConnectionStyle() const;
    void setObjectConnectionStyle(int style);

    // --- Other services --------------------------------------------------------------------------------
    // Markdown text as HTML.
    QString markdownToHtml(const QString& markdown) const;
    // Folders removed, with their content, when the application object is destroyed.
    void addTempDirsToRemove(const QSet<QString>& dirs);
    // Initialises the engine session's Quarnkit interface, when there is an application object, a
    // session and an interface.
    static void initializeQuarnkit();
    // Brings the worker processes' Quarnis compatibility in line with the active document's.
    void resolveWorkerProcessQuarnisCompat();

    // --- Recent file list (tlapp_recentfiles.cpp) ---------------------------------------------------
    // Whether a path may be remembered in the recent-file list.
    bool canAddToRecentFileList(const QString& path) const;
    void addToRecentFileList(const QString& path);
    // Adds a template (suffix zqwt, any letter case); other paths are ignored.
    void addToRecentTemplateList(const QString& path);
    void removeFromRecentFileList(const QString& path);
    // Appends the non-empty entries, most recent first.
    void getRecentFileList(QList<QString>& paths) const;

    // --- Opening files, examples and blank workspaces (tlapp_openfiles.cpp) ----------------------------
    using ActionContextComponent = zyv::internal::_v0::telemetry::ActionContextComponent;
    void openFile(const QString& path, ActionContextComponent component);
    // Opens the first document of the list, installs the packages and offers the other files as readers.
    void openSelectedFiles(const QList<QString>& paths);
    // Closes the open workspace (asking to save it) and shows a blank one; false when the user kept the
    // open workspace (cancelled the save question), which then stays as it was.
    bool createBlankWorkspace(ActionContextComponent component);
    // True when an example was chosen, whether or not it could then be had and opened.
    bool showExamplesDialog(ActionContextComponent component);
    // Fetches the example and opens it; false when it could not be had.
    bool openExampleTemplate(const zyv::pellox_rest_api::TemplateInfo& info, ActionContextComponent component);
    // Installs a package file (its manifest's hash checked, its entries kept inside the package's
    // folder) and says how it went; true when it was installed.
    bool installPackage(const QString& path);
    // The dataset text (comma text) of data files: a file holding a comma, a quote or a space is quoted.
    static QString datasetTextFor(const QStringList& files);

    // --- Document telemetry (tlapp_telemetry.cpp) --------------------------------------------------------
    static QString telemetryDocType(const TLSuperDoc& doc);
    // Sends "closed" for the active super document when it has a path or changes.
    void sendCloseDocumentEvent(ActionContextComponent component);
    void sendDocumentEvent(const QString& event, ActionContextComponent component, bool withDocument);

    // --- Test seam --------------------------------------------------------------------------------------
    // Called with the name of every start-up step as it begins (see initialize); may throw to simulate a
    // failing platform call.
    using StepObserver = std::function<void(const QString& step)>;
    static void setStepObserver(StepObserver observer);

private:
    bool initializeSteps();
    void step(const QString& name) const;
    void chooseInstallMode();
    // The logger of one download, owned by the main parent.
    QZYVTrellanLogger* createDownloadLogger();
    void startXmlPlatform();
    void openCommandLineFile();
    bool runCommandLineActions();
    void openComparison();
    void hookSessionToMainWindow();
    void finishSplashOnMainWindow();
    void startTelemetry();
    void loadTransformers();
    void showMainWindow(qint64 startTime);
    void prepareQuickAddAtIdle();
    void openAsCustomFormat(TLSuperDoc* doc, const QString& formatName);
    void convertToTransformerDefinition(TLSuperDoc* doc, const QString& subDoc, const QString& name,
                                        const QString& category, const QString& insertMode, const QString& location,
                                        bool enableBlockedLooping, bool openWritten);
    void exitInstance();
    void reportStartupFailure(const QString& text);

    // In the order the object holds them.
    std::unique_ptr<zyv::v1_1::ISession> session_;
    zyv::v1_1::IZYVObjectsDialog* engineDialog_ = nullptr;
    TLMainWindow* mainWindow_ = nullptr;
    TLTransWndMgr* transWndMgr_ = nullptr;
    QZYVSplashScreen* splash_ = nullptr;
    QZYVProgressDialog* installProgress_ = nullptr;
    QZYVRecentFileManager* recentFileManager_ = nullptr;
    DocumentController* controller_ = nullptr;
    QString titleOverride_;
    QZYVCommandLineInfo commandLine_;
    std::optional<int> exitCode_; // the event loop's, for the exit-code file at shutdown
    TrellanCallback* callback_ = nullptr;
    mutable int connectionStyle_ = 3; // 3: not read from the settings yet
    TLSuperDocManager* superDocManager_ = nullptr;
    QHash<QString, QString> failedPackages_;
    QSet<QString> tempDirsToRemove_;
    CommandLineInstaller* installer_ = nullptr;
    bool xmlPlatformStarted_ = false; // this object started the XML platform and stops it
    bool pelloxCatalogDownloaded_ = false;
};
