// The one window of the translation runner: a start page and the translation log on a stack, with the
// Translation, View, Log, Utilities and Help menus, a toolbar, a status bar and a tray icon for the
// notice at the end of a run in the background. The translator (QZYVTranslator) prompts and runs; the
// window's run slots start its runs and follow its signals (mainwindow_run.cpp).
#pragma once

#include "prompter/qzyvtranslator.h"
#include "widgets/qzyvmainwindow.h"

#include <QPointer>
#include <QStringList>

#include <map>

// Declarations are enough for classes used through pointers. The translator's header is included
// in full because its nested types appear in signatures below, and nested types cannot be declared
// ahead.
class BatchAction;
class OptionsAction;
class PurgeTempFilesAction;
class QAction;
class QMenu;
class QStackedWidget;
class QSystemTrayIcon;
class QToolBar;
class QZYVAboutAction;
class QZYVCheckForUpdatesAction;
class QZYVExitAction;
class QZYVHelpAction;
class QZYVLogFileWidget;
class QZYVRecentFileManager;
class QZYVStartPage;
class QZYVStatusBar;
class RecentFileAction;
class RunFileAction;
class RunStopAction;
class SaveTempFilesAction;
class TranslateAction;
class TranslatePrompt;
class WorkspaceRunnerAction;

namespace zyv::v1_1 {
// Declared in its own namespace, as the window just stores and passes the pointer.
class ISession;
}

// Constructed in two steps: the constructor leaves the members null, and init fills them. Most
// widgets and actions are children of the window and die with it through Qt's parent rule; the
// recent file manager is deleted in the destructor, and the session belongs to the caller.
class MainWindow : public QZYVMainWindow
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // Builds the window; 0 on success, 1 when drag and drop or the actions cannot be set up.
    int init(zyv::v1_1::ISession* session);

    // Receives the events of the Translation menu, on which setupMenuBar installs the window as
    // filter.
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeHint() const override;
    virtual bool isStartPageActive() const;
    virtual bool squishZYVAccountLoggedIn() const;

    // Usable once the home and log actions exist, because it enables one and disables the other.
    void showStartPage();
    void hideStartPage();
    // Reloads the page's content without bringing it to the front or changing the actions.
    void loadStartPage();
    void updateMenuToolbarState(bool running);
    void setStatusBarMessage(const QString& text);
    // To be called when the permitted number of recent entries or the entries themselves have
    // changed.
    void updateRecentFileList();
    void openRecentFile(int index);
    // The caller has to put the returned action into both the menu and the list; a null result
    // means that no entry was made.
    QAction* createNewRecentFileAction(int index);

    // Parts the tests look at.
    QZYVTranslator* translator() const { return translator_; }
    QZYVLogFileWidget* logWidget() const { return logWidget_; }
    QZYVStartPage* startPage() const { return startPage_; }
    QZYVRecentFileManager* recentFileManager() const { return recentFileManager_; }
    QSystemTrayIcon* trayIcon() const { return trayIcon_; }
    // Returned as a copy of the list, but the pointers in it are the live actions and become
    // invalid when updateRecentFileList shortens the menu.
    QList<RecentFileAction*> recentFileActions() const { return recentFileActions_; }
    RunStopAction* runStopAction() const { return runStopAction_; }
    RunFileAction* runFileAction() const { return runFileAction_; }
    WorkspaceRunnerAction* workspaceRunnerAction() const { return workspaceRunnerAction_; }
    TranslateAction* translateAction() const { return translateAction_; }
    BatchAction* batchAction() const { return batchAction_; }
    QZYVExitAction* exitAction() const { return exitAction_; }
    // Can be null even after init, when the user settings disable updates.
    QZYVCheckForUpdatesAction* checkForUpdatesAction() const { return checkForUpdatesAction_; }
    QAction* homeAction() const { return homeAction_; }
    QAction* logAction() const { return logAction_; }
    QMenu* translationMenu() const { return translationMenu_; }
    QMenu* recentMenu() const { return recentMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }
    QToolBar* toolBar() const { return toolBar_; }
    bool saveTempFiles() const { return saveTempFiles_; }
    QString lastRunWorkspace() const { return lastRunWorkspace_; }
    QString parameterFile() const { return parameterFile_; }
    QString controlFile() const { return controlFile_; }

public Q_SLOTS:
    // --- runs (mainwindow_run.cpp) ---
    void startFile(const QString& file);
    // The recent entries use this form and pass the format recorded for the entry as the extra;
    // dropped files use the form with one argument.
    void startFile(const QString& file, const QString& extra);
    void runningFile(const QString& file);
    void runningFile(const QString& file, const QString& recentKey);
    void runningWorkspaceRunnerFile(const QString& file);
    // The common target of the translate and batch actions, which differ in the mode they send and
    // leave both texts empty.
    void translating(TranslationPromptMode mode, const QString& file, const QString& extra);
    void translatorPromptAccepted(TranslatePrompt* prompt);
    void onGenerationAboutToStart();
    void onGenerationDone(QZYVTranslator::Result result);
    void onTranslationAboutToStart();
    void onTranslationDone(QZYVTranslator::Result result);
    void onBatchFileCreationDone(QZYVTranslator::Result result);
    void onFileError(QZYVTranslator::FileError error, const QString& file);
    void reRunFile();
    void abort();
    // Also used by the window itself when the log cannot be saved.
    void showFileOpenError(const QString& file);
    void showTempFileCreateError();

    // --- window ---
    void setSaveTempFiles(bool on);
    void tempFilesPurged();
    // Stays quiet on repeated reports of the same state.
    void logHelpStatusMessage(bool available);
    void cleanup();

Q_SIGNALS:
    // Carries all the files of one drop as a single text in the form of quoteAndJoinFileNames, so
    // a receiver must not take it for one path.
    void fileDropped(const QString& files);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The int results of the set-up methods follow init: 0 for success, 1 for a connection that
    // failed.
    int setupActions();
    int setupExitAction();
    int setupDragAndDrop();
    void setupMenuBar();
    void setupToolBars();
    void setupRecentFileManager();
    // Needs translationMenu_ and the recent file manager.
    void setupRecentFileAction();
    void createStartPage();
    void clearLog();
    void askAndFindInLog();
    void askAndSaveLog();
    QZYVTranslator::RunParameters runRecord(const QString& file, const QStringList& parameters) const;

    // Menus.
    QMenu* translationMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* logMenu_ = nullptr;
    QMenu* utilitiesMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* exitSeparator_ = nullptr;
    // Outside actions.
    QZYVExitAction* exitAction_ = nullptr;
    QZYVAboutAction* aboutAction_ = nullptr;
    // Test for null before use.
    QZYVCheckForUpdatesAction* checkForUpdatesAction_ = nullptr;
    QAction* trainingAction_ = nullptr;
    QAction* knowledgeBaseAction_ = nullptr;
    QAction* supportAction_ = nullptr;
    QZYVHelpAction* helpAction_ = nullptr;
    QAction* browseCoordSysAction_ = nullptr;
    QAction* browseTransformationsAction_ = nullptr;
    QAction* browseFormatsAction_ = nullptr;
    PurgeTempFilesAction* purgeTempFilesAction_ = nullptr;
    // Own actions.
    OptionsAction* optionsAction_ = nullptr;
    SaveTempFilesAction* saveTempFilesAction_ = nullptr;
    // The log's actions.
    QAction* logCopyAction_ = nullptr;
    QAction* logWordWrapAction_ = nullptr;
    QAction* serverConnectionAction_ = nullptr;
    QAction* logSaveAction_ = nullptr;
    QAction* logFindAction_ = nullptr;
    QAction* logFindNextAction_ = nullptr;
    // Own run actions.
    RunFileAction* runFileAction_ = nullptr;
    TranslateAction* translateAction_ = nullptr;
    BatchAction* batchAction_ = nullptr;
    RunStopAction* runStopAction_ = nullptr;
    // The action at position i was created with index i + 1; code that adds or removes entries
    // works at the end to keep this true.
    QList<RecentFileAction*> recentFileActions_;
    WorkspaceRunnerAction* workspaceRunnerAction_ = nullptr;
    QAction* homeAction_ = nullptr;
    QAction* logAction_ = nullptr;
    // Used by the recent file actions and by the start page's list, and so created before both.
    QZYVRecentFileManager* recentFileManager_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QZYVLogFileWidget* logWidget_ = nullptr;
    // Follows the toggled state of the action for saving temporary files.
    bool saveTempFiles_ = false;
    QString lastRunWorkspace_;
    std::map<QString, QStringList> rememberedParameters_;
    QString parameterFile_;
    QString controlFile_;
    // Not owned: the caller of init must keep the session alive longer than the window.
    zyv::v1_1::ISession* session_ = nullptr;
    // A child of the window; its signals are connected in init, before any action can start a run.
    QZYVTranslator* translator_ = nullptr;
    QZYVStartPage* startPage_ = nullptr;
    // Holds the start page and the log; which one is in front decides isStartPageActive.
    QStackedWidget* stack_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
};
