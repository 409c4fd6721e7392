// The application side of the super document of the process and the delegate of the workspace model:
// it opens, saves, recovers and closes the workspace, brackets every operation on it, answers the
// model's callbacks and tells the views about document events through its signals.
//
// The work is split by concern: opening and closing (documentcontroller_open.cpp), notifications, log
// and message boxes (documentcontroller_notify.cpp), saving (documentcontroller_save.cpp), saving as a
// custom format (documentcontroller_zds.cpp), operation bracketing, interruption and breakpoints
// (documentcontroller_operations.cpp) and the document operations the shell relies on
// (documentcontroller_docops.cpp).
#pragma once

#include "engine/exitstatus.h"
#include "wsmodel/documentexecutor.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QMessageBox>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class DatasetMgr;
class TLAttribute;
class TLFeatLink;
class TLMainDoc;
class TLObject;
class GlobalParameterMgr;
class TLParameterOwner;
class TLRecordNode;
class TLSubDoc;
class TLSuperDocCompoundOperation;
class TLSuperDocOperation;
class TrellanDebugger;
class QZYVBreakpointInspector;
class ViewController;
class ZYVCommClient;
namespace ui::param::def {
class Parameter;
}

// A version text as the build questions show it: "<product> <release> (<part 4> <part 5>)" from a text
// of six or more blank-separated parts, "(R)" dropped from the product; a shorter text unchanged.
QString basicZYVVersion(const QString& versionText);

class DocumentController : public TLSuperDocDelegate
{
    Q_OBJECT

public:
    // Name of the defaults store held in the workspace.
    static const QString kZYV_SAVE_TO_WORKSPACE;

    explicit DocumentController(QObject* parent = nullptr);
    ~DocumentController() override;

    // The controller's way to the main window (a child of the controller).
    ViewController* viewController() const { return viewController_; }
    // The main window's context, once the window is attached (document/tleditorcontext.h).
    TLEditorContext* editorContext() const override;
    // The breakpoint debugger of the current debugging run, or null. The controller owns it.
    TrellanDebugger* debugger() const { return debugger_.get(); }
    void setDebugger(std::unique_ptr<TrellanDebugger> debugger);
    bool generationDone() const { return generationDone_; }
    // Attributes found disabled while the last workspace was read.
    const QList<TLAttribute*>& disabledAttributes() const { return disabledAttributes_; }

    // --- Opening and closing -------------------------------------------------------------------------
    // Opens any file (workspace, template, custom format) into the super document; true when opened.
    virtual bool openFile(const QString& path, int loadOption);
    bool openTemplate(const QString& path);
    // The folder proposed for the contents of a run-only template: ~/ZYV/Workspaces/<base name>, with
    // 1, 2, ... appended while that folder exists.
    static QString runOnlyTemplateFolder(const QString& templatePath);
    // Reads a workspace or custom-format file into the super document; true on success.
    bool openDocument(const QString& path, int loadOption);
    // Opens a transformer definition file (.zqx) for editing: its version `version` (the newest for -1)
    // becomes the document's one custom transformer; its first save asks for a new version or an
    // overwrite and writes the definition file. True when opened; a file that cannot be read says why.
    bool openTransformerDefinition(const QString& path, int version);
    // Whether writing a workspace to `path` may replace what is there: nothing or a workspace is
    // replaced; a file of another kind (a transformer definition, a format, a package) only when the
    // user agrees.
    bool mayReplaceWithWorkspace(const QString& path);
    // Builds the scene of the canvas showing the main document straight from the document just read.
    void showReadDocument(TLSuperDoc* doc);
    // The checks after a workspace was read.
    void processDisabledAttributes();
    // The lines that name disabled attributes by owner ("<node>_<feature type>: a, b, c, ..."), at most five
    // owners, joined by "<br>".
    static QString disabledAttributesReport(const QList<TLAttribute*>& attributes);
    bool checkIncompatibleWorkspacePackages();
    void setStrictParameterValidationFlag(int lastSaveBuild);
    // Generates a workspace from the generation directives of the file at path.
    virtual void generateDocument(const QString& path);
    // Resets the application around an empty workspace.
    void prepareForNewWorkspace();
    // Closes the open workspace; false when the user chose to keep it. quitting: the application ends.
    bool closeDocument(bool quitting) override;
    // Clears the super document and its recovery state.
    void clearDocument();
    // Offers to remove a file that no longer exists from the recent-file list.
    static void removeRecentFile(const QString& path);
    bool shouldAddToRecents(const QString& path) override;
    // The password of a protected workspace, asked with `prompt`; empty when the user cancelled.
    QString promptForPassword(const QString& prompt, const QString& other) override;
    // Offers to protect a workspace that holds embedded passwords; the new password, or empty.
    QString promptToSetPassword() override;

    // --- Saving ----------------------------------------------------------------------------------------
    // Saves under the document's path (or, through Save As, a new one); true when saved.
    bool saveDocument();
    // Saves under a path the user chooses; true when saved.
    bool saveDocumentAs();
    // The prompt before a close; true when closing may go on (saved, discarded or nothing to save).
    bool saveIfModified();
    // Offers a backup of a file last saved by an older build: Yes (no prompt needed, or backed up),
    // No (save without a backup) or Cancel (stop).
    QMessageBox::StandardButton possiblyShowBackupMessageBox();
    static bool showCannotSaveMessageBox();
    // Asks whether to save over a file another session or program saved since this session opened or
    // last saved it (the default is No: the file and the edits both stay).
    static bool mayReplaceChangedFile(const QString& path);
    // The file filter of the Save As dialog (workspaces).
    static QString saveAsFilterText();
    // The path a backup of the document at path goes to, by document type.
    static QString backupPathFor(const QString& path, int documentType);

    // --- Custom formats -----------------------------------------------------------------------------------
    // Asks for a custom format's name and description: title, proposals in, accepted values out.
    static bool renameZDSDialog(const QString& title, QString& name, QString& description, bool requireNewDescription);
    // The name cleaned for a custom format: upper case, the nine forbidden characters replaced.
    static QString cleanZDSName(const QString& name);
    // Writes the workspace to a temporary file and converts it in a second editor process.
    void saveAsZDS();
    // The arguments the second process is started with for a conversion; empty when one of them could
    // pass for an option.
    static QStringList zdsConversionArguments(const QString& workspacePath, const QString& name,
                                              const QString& description);

    // --- Custom transformers as transformer files (documentcontroller_zqx.cpp) ---------------------------
    // The insert modes of an exported custom transformer, as stored.
    static const QString kEmbeddedByDefault;
    static const QString kLinkedByDefault;
    static const QString kEmbeddedAlways;
    static const QString kLinkedAlways;
    // The modes as the export dialog lists them: display text and stored value alternately.
    static QList<QString> transformerInsertModes();
    // The name proposed for a custom transformer titled `title`: the title, or while the catalogue has a
    // transformer of that name, the title followed by "_2", "_3", ...
    static QString proposedTransformerName(const QString& title);
    // What the second editor is asked to convert.
    struct ZQXExportRequest
    {
        QString path; // the workspace written for it
        QString title; // the custom transformer's title in that workspace
        QString name;
        QString category;
        QString insertMode;
        QString location;
        bool openExported = true; // the second editor stays open on the result
        bool blockedLooping = false;
    };
    // The second editor's arguments, in order: the path (absolute), then the conversion options.
    static QStringList zqxConversionArguments(const ZQXExportRequest& request);
    // Gives every transformer of the workspace that uses the embedded custom transformer the linked
    // definition `name` of the catalogue, as one undoable step that also removes the embedded copy
    // (which stays when a user of it could not be given the linked definition). Answers how many
    // transformers were changed.
    static int replaceEmbeddedWithLinked(TLSuperDoc* superDoc, TLSubDoc* subDoc, const QString& name);
    // How long the export waits for the second editor to take the workspace written for it.
    static inline int zqxWaitMilliseconds = 15000;
    // Whether an export of a custom transformer is under way (between the dialog's OK and its end).
    static bool isExportingZQX() { return zqxExporting_ > 0; }
    // Exports a custom transformer as a transformer file of its own (the export dialog, a second editor
    // that writes the file, the linked replacement); false, with a message, when it was not exported.
    bool saveAsZQX(TLSubDoc* subDoc) override;
    // The conversion the second editor runs (CONVERT-TO-ZQX): writes the custom transformer of the open
    // workspace as a transformer file (TLSuperDoc::convertToZQX) and removes the workspace it was given
    // when that lies in a temporary folder. With `openWritten` (ZQX-OPEN-EXPORTED) the definition written
    // then takes the workspace's place, opened for editing as Edit Linked Transformer opens one. False,
    // with the reason logged, when nothing was written.
    bool convertToZQX(const QString& subDocName, const QString& name, const QString& category,
                      const QString& insertMode, const QString& location, bool blockedLooping,
                      bool openWritten = false);

    // --- Exports (documentcontroller_export.cpp) ---------------------------------------------------------
    // Mails a copy of the workspace; false (with the error shown) when it was not sent.
    bool fileSendTo();
    // Turns the open super document into a custom-format definition (CONVERT-TO-ZDS): the engine writes
    // the custom format's writer, which takes the place of the workspace's one writer (its feature
    // types move onto it); the document becomes a custom format named `formatName` and described by
    // `description` and is saved as <the user's format folder>/<name>.zds. The file it came from is
    // removed only when it was a temporary copy. Nothing happens to a transformer definition or a
    // workspace of several writers; a failing engine (or one that does not finish in the time allowed)
    // is told and leaves the workspace as it was. True when the custom format was saved.
    bool convertToZDS(const QString& formatName, const QString& description);
    // How long the conversion waits for the engine (0: 120 s, 30 s in test mode).
    static inline int zdsEngineWaitMilliseconds = 0;

    // --- Document operations the shell relies on --------------------------------------------------------
    // Saves to the document's own path; true when written.
    bool save();
    // Writes the super document to path; true when written.
    bool save(const QString& path);
    // --- Workspace generation (documentcontroller_generate.cpp) -----------------------------------------
    // Asks the engine session for a generation from the directives file at path (empty: the session asks
    // for the formats and datasets), reads the directives and starts the engine's generate-workspace
    // command; true when it was started. The generated workspace is loaded by endGenerate.
    bool generateFile(const QString& path);
    // The directives from the "generate" token on, each quoted for the engine's parameter file; remembers
    // the settings of the readers and writers in the super document's interaction state (never a
    // password) and clears the feature-type prompt when the directives name feature types (+ID). The
    // source's geometry attribute is taken off its exposed attributes, and the file rewritten then. Empty
    // when the file cannot be read or holds no generation.
    QList<QString> getGenerationDirectivesFromFile(const QString& path);
    // The generation ended: loads the generated workspace as a new, unsaved, modified workspace without
    // history and gives its datasets the directives' settings; the generation's files are removed. When
    // no workspace was generated the user is told and the workspace stays as it was.
    void endGenerate();
    // The debugger's connection to the running translation, or null.
    ZYVCommClient* remoteConnection() const;
    // Offers the datasets (comma text) as a reader or writer of doc; an empty format is guessed from the
    // datasets. True when one was added.
    bool getDataset(TLMainDoc* doc, const QString& datasets, const QString& role, bool ask, QString& format,
                    QString& settings, QList<QString>& list);
    // Asks for a new reader (isReader) or writer in the format dialog (the Add Reader and Add Writer
    // commands): the request starts afresh (not an update) and runs getDatasetWithDirectives.
    bool getDataset(TLMainDoc* doc, const QString& dataset, const QString& role, bool isReader);
    // The format dialog's request: format (in and out, guessed from the dataset when empty), dataset,
    // coordinate system and the format's settings. directiveList holds pairs that go in before (a
    // caller's own first) and the dialog's answers after it: RUNTIME_MACROS, META_MACROS, METAFILE,
    // COORDSYS and, for readers or a given id list, IDLIST. Accepted, the dataset is added with its
    // settings (never a password) as one undoable step; role "SCHEMA_READER" adds a reader used as a
    // resource. False when cancelled.
    bool getDatasetWithDirectives(TLMainDoc* doc, const QString& dataset, const QString& role, bool isReader,
                                  QString& format, QString& chosenDataset, QList<QString>& directiveList);

    // --- Reading a dataset in (documentcontroller_dataset*.cpp) ---------------------------------------
    // The format dialog's directives as the engine's command dictionary ("--" format settings, "+ID",
    // "+DATASET", "+MERGE_SCHEMAS", ...); remembers the dataset settings, schema choice and flags of the
    // request. METAFILE replaces `format`.
    QMultiHash<QString, QString> zyvDirectivesToCommandDict(TLMainDoc* doc, const QList<QString>& directiveList,
                                                           QString& format, const QString& role, bool isReader) const;
    // Has the engine write the one-dataset temporary workspace (through the translation window manager,
    // or here when there is none); its end merges it (endGetDataset).
    void getDatasetNoPrompt(const QString& format, const QString& dataset,
                            QMultiHash<QString, QString> commandDictionary, bool isReader, const QString& role);
    // The generation ended, however: merges the temporary workspace and removes it.
    void endGetDataset(TLMainDoc* doc);
    // Merges the one dataset of a workspace file into doc as one step ("Create Reader '<name>'", ...);
    // the keyword of the dataset that appeared, empty when none did.
    QString readInDataset(TLMainDoc* doc, const QString& workspaceFile, const QString& datasetText,
                          const QHash<QString, QString>& settings, const QString& role, bool isReader, bool mayPrompt);
    bool promptForFeatureTypeSelection(TLMainDoc* doc, const QString& keyword, const QList<QString>& featureTypeNames,
                                       QList<TLRecordNode*>& featureTypes, QList<QString>& writers);
    bool copyFromReaderFeatureType(TLMainDoc* doc, const QString& writerKeyword, TLSuperDocCompoundOperation* compound);
    void logUpdateDatasetSummary(bool isReader, bool updateFeatureTypes, int buildNumber, const QString& keyword,
                                 const QList<QString>& oldNames, const QList<QString>& newNames);
    // Re-reads a dataset from its source (through the format dialog's update form with `prompt`).
    void updateDataset(TLMainDoc* doc, const QString& keyword, bool updateFeatureTypes, bool prompt);
    // The format a superseded format is read with (its catalogue replacement), else the format.
    QString preferredFormatName(TLMainDoc* doc, const QString& format, bool isReader) const;
    // A dataset's dialog answers rebuilt from its stored settings; may shorten `dataset` to its first path.
    QList<QString> getDirectivesForAddingDataset(TLMainDoc* doc, const QString& keyword, bool isReader,
                                                 QString& dataset) const;
    void renameDataset(TLMainDoc* doc, const QString& keyword);
    // Removes a dataset with its feature types. `interactive`: the user's Delete: asks first when the
    // dataset has feature types or is a schema reader, and removes it as one undo step (with
    // `removeUnreferenced`, taking the user parameters only it referred to along); otherwise (a dataset
    // just read in) it goes without a question and outside the undo history. A custom format's writer
    // is never removed.
    void removeDataset(TLMainDoc* doc, const QString& keyword, bool interactive, bool removeUnreferenced) override;

    // --- Running operations -----------------------------------------------------------------------------
    // The editor's one way to run an operation: executes op on its super document's stack (which owns
    // it from here on, also when it fails and is rolled back) and reports what the model or the toolkit
    // throws through the showException of that super document's delegate (the controller), so that no
    // exception reaches Qt's event dispatch. True when the operation ran without an exception.
    static bool executeOperation(std::unique_ptr<TLSuperDocOperation> op, bool noWaitCursor = false);
    // A step, not yet executed, that gives the document these metadata values (DESCRIPTION, USAGE, ...);
    // null when they equal the document's current ones. The caller describes and executes it.
    static std::unique_ptr<TLSuperDocOperation> documentSetMetadataOperation(TLDoc* doc,
                                                                            const QHash<QString, QString>& values);
    // Runs work that changes the model outside an operation of its own (inside a scoped operation, for
    // instance) and reports what the model or the toolkit throws the same way; what names the action in
    // the message. True when no exception passed.
    static bool runReported(TLSuperDocDelegate* delegate, const QString& what, const std::function<void()>& work);

    // --- Running a translation (documentcontroller_runchecks.cpp, documentcontroller_runprep.cpp) -------
    // Asks whether to run when the run's transformers are incomplete or loops have unconnected loop-back
    // ports; false when the user chose "Cancel" (true also when nothing was found).
    bool checkInvalidTransformers(const QList<TLParameterOwner*>& owners);
    // Which user parameters the run prompt asks for: required ones still empty, all that are not hidden
    // (a whole run with prompting), or those the run's owners refer to (a partial run with prompting).
    enum IncludeUserParameters : int { RequiredOnly = 0, All = 1, Referenced = 2 };
    // Runs the objects (none: the whole workspace): saves first where asked, refuses unavailable
    // transformers, fetches deployment values, applies the run's parameter edits while the workspace is
    // written for the run, writes the run log's notices and command line, and hands the run to the
    // executor. True when a run was started; the workspace is as before either way.
    bool runTranslation(const QList<TLObject*>& objects);
    // The save before a run of a workspace with unsaved changes; false stops the run.
    bool saveBeforeRun(const QString& path, bool fileWritable, bool folderWritable);
    // Asks to run from a temporary folder when the workspace's folder is read-only; true for Yes.
    static bool promptToRunFromTempDirectory(const QString& path);
    // Reports transformers of the run the catalogue lacks; true when there are some (the run stops).
    bool checkMissinvIduviformers(const QList<TLObject*>& objects);
    // The deployment parameter values of the run; false (reported when asked) when some are missing.
    bool fetchDeploymentParams(QHash<QString, QString>& values, bool reportErrors);
    // The run's parameter owners handed to the prompt; `operation` receives the edits to apply for the
    // run (or stays null). False when the user cancelled.
    bool editTranslationMacros(bool noPrompt, const QList<TLObject*>& objects, TLSuperDocCompoundOperation*& operation);
    // None (the whole workspace) when the objects hold every enabled node, else the objects.
    QList<TLObject*> wholeRunOrObjects(const QList<TLObject*>& objects) const;
    // The objects a run hands to the engine: those asked for, with the upstream objects whose caches the
    // values entered in the prompt made stale; none (the whole workspace) when they hold every node.
    QList<TLObject*> objectsForRun(const QList<TLObject*>& objects) const;
    // Names in the log the readers a partial run does not read again.
    void logReusedReaders(const QList<TLObject*>& objects);
    // The run prompt over the owners; false when the user cancelled; `edits` receives the parameter
    // changes (or null).
    bool editParameterGroups(const QList<TLParameterOwner*>& owners, IncludeUserParameters include,
                             TLSuperDocCompoundOperation*& edits, bool endpointTesting);
    // Whether the run prompt asks for the global parameter `name` (documentcontroller_prompt.cpp).
    static bool promptRequired(const QString& name, const GlobalParameterMgr& manager, IncludeUserParameters include,
                               const QSet<TLParameterOwner*>& owners);
    // Makes the breakpoint debugger ready; false (reported) when it cannot listen.
    bool prepareDebuggerForRun();
    // Whether the run writes features for the data preview (inspectors, redirected terminators or
    // writers).
    bool runHasInspectors(const QList<TLObject*>& objects) const;

    // --- The end of a run (documentcontroller_runend.cpp) -------------------------------------------------
    // A workspace run ended: the breakpoint state is left, the executor's cache bookkeeping done and the
    // executor deleted, translationFinished emitted, and features the readers did not expect reported.
    void endTranslation(ui::ExitStatus status);
    // The run state the caches are kept by for an exit status (a stop: the caches it finalised are kept,
    // unless the stop discarded them, as the main window's finalizeCancelled tells).
    static DocumentExecutor::RunState runStateForExit(ui::ExitStatus status, bool cachesDiscarded);
    // The unexpected-input counts ("<keyword>::<feature type>" or a bare name, to features) as reported:
    // names of no feature type, and of feature types that take part in runs, with a count.
    static QHash<QString, QString> unexpectedInputReport(const QHash<QString, qint64>& counts, const TLMainDoc* main);
    // The statistics of the last run that ended, as the end-of-run event carries them (compact JSON).
    QString lastRunContent() const { return lastRunContent_; }
    // The debugger reports a breakpoint hit: the link is marked and shown, the feature goes to the
    // breakpoint inspector (a breakpoint inside a closed custom transformer tab continues at once).
    void onDebuggingMsg();
    // The user resumed from a breakpoint: the hit mark goes and the run is no longer paused.
    void resumeTranslationFromBreakpoint();
    // The main window's breakpoint inspector, or null.
    QZYVBreakpointInspector* featureInspector() const;
    bool isDebuggingPaused() const;
    // The debugger's hit count of a breakpoint; 0 without a debugger.
    int breakpointHitcount(const QString& id) const;
    // The controller's idle work: a custom transformer left without users goes, the cache folder is checked.
    void onIdle();

    // --- Bracketing, interruption and breakpoints --------------------------------------------------------
    // True when no translation runs or the user agreed to stop it.
    bool interruptTranslation(bool quitting);
    // The notices written before a run about redirected input or output, data caching and breakpoints.
    void logRedirectDataCachingWarnings() const;
    // The command line that runs the workspace at path outside the editor, after a heading line.
    QList<QString> commandLines(const QString& path) const;
    // Sends a breakpoint change to the running translation; true when it accepted.
    static bool updateRemoteBreakpoint(TLFeatLink* link, bool enabled, const QHash<QString, QString>& changed);
    // The request (name, arguments) that updateRemoteBreakpoint sends.
    static std::pair<QString, QStringList> remoteBreakpointRequest(TLFeatLink* link, bool enabled,
                                                                   const QHash<QString, QString>& changed);
    // Keeps the automatic server parameters of the workspace in step with the server connection.
    void updateZYVCorvixParameters();

    // --- Delegate: document events ----------------------------------------------------------------------
    void notifyOfModifySubDocs(TLSuperDoc* doc) override;
    void notifyOfEndCloseDocument(TLSuperDoc* doc) override;
    // Lays out a document whose nodes have no places yet (generated or converted) on its first canvas
    // and brings its top-left corner into view.
    void layoutCanvasNodes(TLMainDoc* doc) override;
    // Legacy text workspaces (documentcontroller_controlfile.cpp): the whole file, or one half.
    bool loadOldStyleNonXMLWorkspace(TLMainDoc* doc, const QString& path, QHash<QString, QString>& keywordMapping,
                                     QSet<QString>& newKeywords, bool& result) override;
    bool loadOldStyleHalfWorkspace(TLMainDoc* doc, const QString& path, bool source, const QString& role,
                                   bool readFeatureTypes, QHash<QString, QString>& keywordMapping,
                                   QSet<QString>& newKeywords, const QString& namesEncoding) override;
    // The connected server and the deployment parameters it offers; empty while not connected.
    DeploymentParamInfo deploymentParameters() const override;
    // Whether the transformer fits the workspace's Python and Quarnis compatibility settings
    // (documentcontroller_python.cpp): true when it does or the user had the setting changed (an undo
    // step); false when the user declined, or a custom transformer's own Python setting is unusable.
    bool checkPythonCompatibility(const TransformerCfg* cfg, TLSuperDoc* superDoc,
                                  const QHash<QString, QString>& displayNames) const override;
    bool checkQuarnisCompatibility(const TransformerCfg* cfg, TLSuperDoc* superDoc,
                                   const QHash<QString, QString>& displayNames) const override;
    // Brings the Quarnis setting in line with the Python setting, asking the user; the resolver's answer.
    bool syncQuarnisAndPythonCompatibility(TLSuperDoc* superDoc) const override;
    // The application's remote components (documentcontroller_remote.cpp): a transformer the catalogue
    // lacks, fetched from the online component catalogue; whether a configuration came from there; a
    // package downloaded and installed.
    const TransformerCfg* loadRemoteTransformer(const QString& name, int version) override;
    bool isRemoteTransformer(const TransformerCfg* cfg) const override;
    bool downloadAndInstallPackage(const QString& name, const QString& version, QString& error) override;
    void notifyOfNewDocument(TLDoc* doc) override;
    void notifyOfRemoveDocument(TLDoc* doc) override;
    void notifyOfClearDocument() override;
    void notifyOfDocOpened(TLSuperDoc* doc, const QString& path, bool isTemplate) override;
    void notifyOfDocSaved(TLSuperDoc* doc, const QString& path, bool isTemplate) override;
    void notifyOfAIContextSettingChanged() override;

    // --- Delegate: workspaces from other builds (documentcontroller_version.cpp) ---------------------
    // Whether to go on opening a workspace written by another release: a newer one always asks (No the
    // default), an older one only when the setting "Prompt when old workspaces" is on (Yes the default).
    // Only No stops the opening. The super document is not used.
    bool promptUserIgnoreIncompatibleBuild(const TLSuperDoc* superDoc, int createdBuild, int currentBuild,
                                           const QString& createdVersion) override;
    // Offers the newer installed definition of an embedded custom transformer; on Yes the upgrade is one
    // undo step. True when it was upgraded.
    bool queryUserToUpgradeTransformer(TLSubDoc* subDoc) override;
    // Asks which version of a definition to work with (TLVersionPrompt); `version` is in and out and
    // changes only when the user confirmed.
    bool promptUserForVersion(const QString& text, const QList<int>& versions, bool flag, int& version) override;

    // --- Delegate: model services (documentcontroller_modelservices.cpp) -----------------------------
    // Which of the offered feature types to import (`selected`, in and out: the names offered, then the
    // ticked ones), the marked `featureTypes` being the new ones; false, and both left, when cancelled.
    bool promptUserImportFeatTypes(const QString& source, const QList<QString>& featureTypes,
                                   QList<QString>& selected, bool& sorted) override;
    // A new transformer's type: its product defaults registered, then the user's own defaults given to it.
    void processTransformerDefaults(TransformerCfg* cfg, bool loadUserDefaults) override;
    // Records the custom transformer's published messages and plain groups with their values as the
    // product's default set of its title.
    void saveZYVDefaults(TLSubDoc* subDoc) override;
    // Whether saveZYVDefaults keeps a parameter of this definition.
    static bool keptAsDefinitionDefault(const ui::param::def::Parameter& definition);
    // Ends the pending edits of the current canvas (an inline rename, the Parameter Editor) before a save.
    void prepareToSave(const WorkspaceSaver* saver) override;
    // commandLines(path).
    QList<QString> workspaceCommandLines(const QString& path) override;
    void showTransformerHelp(const TransformerCfg* cfg) const override;
    QString getTransformerHelpContext(const TransformerCfg* cfg) override;

    // --- Delegate: node tooltips (documentcontroller_tooltips.cpp) ----------------------------------
    // The rich-text tooltip over a transformer: its kind, its ready-made lines or parameters, the file,
    // version notes and last-edit build as the settings ask.
    QString transformerNodeTooltip(const TLTransformerNode* node) override;
    // The red banner above the tooltip of a transformer in error; empty when it has no error.
    QString transformerNodeErrorTip(const TLTransformerNode* node) override;
    QString loopNodeTooltip(const TLLoopNode* node) override;

    // --- Delegate: services and answers ---------------------------------------------------------------
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override;
    TLDoc* activeDoc() const override;
    QPair<double, double> getBookmarkLayoutSpecification() const override;
    QList<TLObjProps::BannerComponent> bannerLayout(TLObjProps::ObjectType type) const override;
    QColor invalidTooltipRed() const override;
    bool isETLToolEditMode() const override;
    QString appDisplayName() const override;
    QString versionString() const override;
    bool saveDocument(TLSuperDoc* doc) override;
    void attachDocToCanvas(TLDoc* doc) override;
    void clearDocument(TLSuperDoc* doc) override;
    void setModified(bool modified) override;
    void foundDisabledAttribute(TLAttribute* attribute) override;
    QString stripLinkColorFromHtml(const QString& html, bool stripUnderline) override;
    long long hwnd() const override;
    bool bringWindowToFront(long long window) const override;
    void updateStatusBar(const QString& text) override;
    void startOperation(const TLSuperDocOperation* op, bool waitCursor) const override;
    void endOperation(const TLSuperDocOperation* op, bool restoreCursor) override;

    // --- Delegate: log window -----------------------------------------------------------------------------
    void clearLog() override;
    void showLog(bool show) override;
    void logMessage(const QString& text, ui::core::LogLevel::Level level) override;
    void logWarning(const QString& text) override;
    void logInfo(const QString& text) override;
    void logError(const QString& text) override;
    void logRenamedItems() override;

    // --- Delegate: message boxes --------------------------------------------------------------------------
    void showError(const QString& text, const QString& informative = {}, const QString& helpTopic = {},
                   const QString& title = {}) override;
    void showInformation(const QString& text, const QString& informative = {}, const QString& title = {}) override;
    int showWarning(const QString& text, const QString& informative = {}, const QString& helpTopic = {},
                    const QString& title = {}, const QString& heading = {}, bool yesNo = false) override;
    bool showOkCancel(const QString& text, const QString& informative = {}, const QString& okText = {}) override;
    bool showQuestion(const QString& text, const QString& informative = {}, const QString& title = {},
                      const QString& yesText = {}) override;
    void showException(const QString& title, const vxk::Throwable& error, const QString& text = {}) override;

Q_SIGNALS:
    void documentCreated(TLDoc* doc);
    void documentRemoved(TLDoc* doc);
    void documentOpened(TLSuperDoc* doc, QString path);
    void endDocumentClose(TLSuperDoc* doc);
    void documentSaved(TLSuperDoc* doc, QString path, bool isTemplate);
    void translationStarted();
    void translationFinished(ui::ExitStatus status);
    void operationStarted();
    void operationEnded(const TLSuperDocOperation* op);

private:
    static inline int zqxExporting_ = 0;
    bool openRunOnlyTemplate(const QString& path);
    // Rewrites the datasets' relative paths for a save to `path` in another folder, so that they name the
    // same files from there; answers each rewritten dataset with its text before.
    static QList<QPair<DatasetMgr*, QString>> rebaseDatasets(TLSuperDoc& doc, const QString& path);
    // The owners whose parameters take part in the run prompt, in prompt order.
    QList<TLParameterOwner*> runParameterOwners(const QList<TLObject*>& objects, bool* dataVirtualizationMatch) const;

    std::unique_ptr<TrellanDebugger> debugger_;
    ViewController* viewController_ = nullptr;
    bool generationDone_ = false;
    QList<TLAttribute*> disabledAttributes_;
    bool clearing_ = false;
    QString lastRunContent_;
};
