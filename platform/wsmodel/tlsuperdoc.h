// The super document: the main workspace document, the sub-documents of its custom transformers,
// the document type, the delegate the model calls back, the operation stack and the journal in
// which primitive model changes are recorded while operations run.
#pragma once

#include "params/packageinfo.h"
#include "tlmodeljournal.h"
#include "tlparameterownerentry.h"
#include "zyvcorvixmetadata.h"

#include "params/guitype.h"
#include "toolkit/filestamp.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

namespace ui::param::def {
class Parameter;
}

class TLDoc;
class TLMainDoc;
class TLSubDoc;
class TLSuperDocDelegate;
class TLSuperDocOperation;
class TLSuperDocOperationStack;
class TLDocAppNotifier;
class TLFeatLink;
class TLLoopNode;
class TLSuperDocRecoveryManager;
class TransformerCfg;
class TemplateCreationController;
class CTrellanTemplate;
class TLDataCacheManager;
class DocumentExecutor;
class ZYVDataTypeMgr;
class ZYVGeomTypeMgr;

class TLSuperDoc
{
public:
    // Document types: workspace, custom-format definition, transformer definition,
    // data-virtualization workspace.
    enum DocumentType : int { Workspace = 0, CustomFormat = 1, TransformerDefinition = 3, DataVirtualization = 5 };

    // The state of the one reader or writer request in flight and of the one workspace
    // generation; the callers name its entries.
    struct UserInteractionState
    {
        QHash<QString, QVariant> values;
        // The workspace generation under way (DocumentController::generateFile to endGenerate): the
        // workspace the engine writes and the directives file it writes it from, the settings of the
        // readers and of the writers the directives give (parsable-text pairs joined by commas), and
        // whether the source's geometry attribute was taken off its exposed attributes.
        QString generatedWorkspacePath;
        QString generationDirectivesFile;
        QString readerGenerationDirectives;
        QString writerGenerationDirectives;
        bool generationGeometryAttributeRemoved = false;
        void clear() { *this = UserInteractionState(); }
    };

    explicit TLSuperDoc(TLSuperDocDelegate* delegate = nullptr);
    ~TLSuperDoc();
    TLSuperDoc(const TLSuperDoc&) = delete;
    TLSuperDoc& operator=(const TLSuperDoc&) = delete;

    void setDelegate(TLSuperDocDelegate* delegate);
    TLSuperDocDelegate* delegate() const { return delegate_; }

    // --- documents -----------------------------------------------------------------------
    TLMainDoc* mainDocument() const { return main_.get(); }
    // The geometry types of a format on one side (reader or writer) as the workspace knows them: the
    // catalogue's, kept per format and side. `create` false answers null for one not made yet.
    ZYVGeomTypeMgr* zyvGeomTypeMgr(const QString& format, bool isSource, bool create) const;
    // The same for data types: the catalogue's, with the rows a legacy control file's mapping lines
    // added in front. The feature types of the format's datasets convert their types through it
    // (TLRecordNode::zyvDataTypeMgr). Null for an unknown format, and with `create` false for one not
    // made yet. Both kinds are forgotten when the document is cleared.
    ZYVDataTypeMgr* zyvDataTypeMgr(const QString& format, bool isSource, bool create) const;
    // The document that holds the workspace parameters: the main document, or for a transformer
    // definition its first sub-document.
    TLDoc* primaryDocument() const;
    // The main document first, then the sub-documents in creation order.
    QList<TLDoc*> documents() const;
    // The installed packages that deliver the transformers of every document and the formats of the
    // readers and writers, each once, in the order they are first met (tlsuperdoc_packages.cpp).
    QList<zyv::internal::_v0::pkg::PackageInfo> referencedPackages() const;
    // Whether a parameter picks a local path the workspace reads (a file or folder that is read, or must
    // exist, or is read and written: access mode 2) or one it writes (a file or folder that is not read).
    // Named connections and URLs-only pickers are neither.
    static bool isInputFilePathParameter(const ui::param::def::Parameter& parameter);
    static bool isOutputFilePathParameter(const ui::param::def::Parameter& parameter);
    // The named connections the documents' parameters choose (getResourceList), each name and kind once
    // in the order first met, with the upload mode publishing remembered for it (uploaded by default);
    // a parameter that names none is left out (tlsuperdoc_server.cpp).
    QList<ZYVCorvixMetadata::NamedConnection> namedConnectionsForZYVCorvix() const;
    // The formats of the main document's readers or writers whose datasets are files or folders, each
    // once, in dataset order.
    enum FileFormatRole { ReaderFileFormats = 3, WriterFileFormats = 4 };
    QStringList fileFormats(FileFormatRole role) const;
    // TLDoc::getResourceList of every document, in documents() order.
    QList<TLParameterOwnerEntry> getResourceList(ui::param::def::guitype::ParameterResourceType type) const;
    // Whether a transformer of any document hides its input port.
    bool hasTransformersWithHiddenInputPorts() const;
    QList<TLSubDoc*> subDocuments() const;
    TLSubDoc* subDocument(const QString& title) const;
    TLDoc* document(const QString& title) const;
    // Creates a sub-document (recorded and reported); the title is made unique.
    TLSubDoc* createSubDocument(const QString& title);
    // Embeds the definition of a linked custom transformer: a sub-document of the definition's name
    // holding the newest version of its transformer file (the catalogue's), or the sub-document the
    // workspace already embeds under that name. `existing`, when given, is refilled from the file
    // instead. Null, with the model unchanged, when the configuration cannot be embedded or its file
    // cannot be read. Recorded.
    TLSubDoc* embedTransformerDoc(const TransformerCfg* cfg, TLSubDoc* existing);
    // Removes a sub-document (recorded and reported); a missing one throws TLModelError.
    void removeSubDocument(TLSubDoc* subDoc);
    // Removes a sub-document that no transformer of the workspace uses any more (recorded and
    // reported); false, changing nothing, while one does or when it is not one of this workspace's.
    bool removeSubDocNoRefs(TLSubDoc* subDoc);
    // A sub-document that belongs to no super document's list, standing for a missing side.
    TLSubDoc* emptyDummySubDoc();
    // The loop with an id in any document.
    TLLoopNode* findLoopNode(unsigned long long id) const;
    TLFeatLink* linkFromBreakpointId(const QString& breakpointId) const;

    int documentType() const { return type_; }
    void setDocumentType(int type);
    QString documentTypeName() const;
    bool isTemplate() const { return isTemplate_; }
    void setTemplate(bool isTemplate) { isTemplate_ = isTemplate; }

    QString pathName() const { return path_; }
    // Names the document's file; the file as it stands on disk now (just read, or just written) is what
    // fileChangedOnDisk() compares with later.
    void setPathName(const QString& path, bool notify = true);
    // Whether the file at pathName() is no longer the one this session read or last wrote: another
    // session or program saved over it since. False when there is no file (nothing on disk to lose).
    bool fileChangedOnDisk() const;
    QString workspacePath() const { return path_; }
    // The title of the workspace: its file's base name, "Untitled" before the first save.
    QString workspaceTitle() const;
    // The workspace's preview picture as the start page shows it: an image-URL prefix and the
    // Base64 text of a PNG (the bare prefix for an empty workspace, empty until one is made).
    QString previewImage() const { return previewImage_; }
    void setPreviewImage(const QString& image) { previewImage_ = image; }
    void setTitle(const QString& title);

    // The path proposed when the workspace is saved under a new name.
    QString newPathName() const;
    // The file the workspace is known by for publishing: its path, else the one a first save proposes.
    QString fileNameForSaving() const { return newPathName(); }
    bool isDataCachingEnabled() const { return dataCaching_; }
    void setDataCachingEnabled(bool enabled) { dataCaching_ = enabled; }
    // The manager of the workspace's port caches; made on first use, kept for the document's life.
    TLDataCacheManager* dataCacheManager();
    // The executor of the run in progress: set when a run has started, taken back when it ends.
    void setUserExecutor(DocumentExecutor* executor);
    DocumentExecutor* userExecutor() const { return userExecutor_.get(); }
    DocumentExecutor* takeUserExecutor() { return userExecutor_.release(); }
    // Whether the run's inspected features are being shown (switched off when a run is stopped).
    bool inspectionState() const { return inspecting_; }
    void updateInspectionState(bool inspecting) { inspecting_ = inspecting; }
    bool getDoStrictValidation() const { return strictValidation_; }
    // How the navigator and the bookmark bar list bookmarks: true in the documents' own bookmark
    // order (TLDoc::orderedBookmarkNodes), false by name. A view setting, never an edit.
    bool bookmarkDocumentOrder() const { return bookmarkDocumentOrder_; }
    void setBookmarkDocumentOrder(bool documentOrder) { bookmarkDocumentOrder_ = documentOrder; }
    void setDoStrictValidation(bool strict) { strictValidation_ = strict; }
    QString zdsFormatName() const { return zdsFormatName_; }
    void setZDSFormatName(const QString& name) { zdsFormatName_ = name; }
    // A custom-format definition is saved as a workspace whose header names the format (FORMAT_NAME) and
    // gives its description (FORMAT_LONG_NAME, the title); the format catalogue reads it from the user's
    // format folder.
    static const QString kTagFormatName; // "FORMAT_NAME"
    static const QString kTagFormatLongName; // "FORMAT_LONG_NAME"
    // Where the custom format of this name is kept: <the user's format folder>/<name>.zds; empty while
    // the document has no format name or there is no such folder.
    QString zdsDefinitionPath() const;
    // For a custom-format definition: publishes the primary reader's dataset as the user parameter
    // "SourceDataset_<keyword>" (a file chooser whose default is the dataset text) and points the dataset
    // at it, so that whoever uses the format names its source. A dataset that already refers to a user
    // parameter stays as it is. Answers the names of the parameters published (tlsuperdoc_zds.cpp).
    QStringList autoPublishZDSParameters();
    // Set when the program was started to convert a custom transformer into a transformer definition
    // (a batch run that ends after the conversion).
    bool convertingToZQX = false;

    // --- transformer definitions (tlsuperdoc_zqx.cpp) --------------------------------------
    // The last accepted answers of the custom-transformer export dialog, kept for the process and
    // offered again when the custom transformer of the same title is exported again. An empty title
    // means none are kept.
    struct CustomTransformerExportCache
    {
        QString name;
        QString category;
        QString insertMode;
        QString location;
        QString title;
    };
    static inline CustomTransformerExportCache gCustomTransformerExportCache;
    struct ZQXConversion
    {
        bool written = false;
        QString path; // the transformer file written
        int version = 0; // the version the custom transformer became
        QString error; // why nothing was written
    };
    // Writes the custom transformer `subDocName` as the transformer file <folder>/<name>.zqx: the
    // folder is `location`, else the user's transformer folder; the name is `name`, else the
    // sub-document's title. The header carries the name, the definition's identity (made when it has
    // none), `category`, its descriptive settings, its Python and Quarnis settings, `insertMode`,
    // BLOCKED_LOOPING "Yes" with `blockedLooping`, its password as a hash and the last save; the
    // version carries its input and output nodes as ports, its user parameters as the published
    // parameters and its objects as a workspace clip. Another version of the same transformer already
    // in the file is kept; the definition becomes its newest version (or stays the newest when it is
    // unchanged). A file of another transformer, or one that cannot be read, is not replaced. The
    // workspace itself is not changed but for the definition's identity.
    ZQXConversion convertToZQX(const QString& subDocName, const QString& name, const QString& category,
                               const QString& insertMode, const QString& location, bool blockedLooping);
    // The setting of a transformer definition's custom transformer that names the version a save writes:
    // the version opened, or a higher one when the user chose to save a new version.
    static inline const QString kParmLinkedTransformerVersion = QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION");
    // Opens the transformer definition file `path` for editing: the super document becomes a transformer
    // definition whose one custom transformer, its primary document, holds the file's version `version`
    // (the newest for a version the file does not give, -1 or 0) with the published parameters as its
    // user parameters; the main document is left empty and hidden. Answers why nothing was opened, empty
    // when it was; the document is then cleared.
    QString openTransformerDefinition(const QString& path, int version);
    // Writes the definition being edited to the transformer file `path`: its custom transformer as the
    // version kParmLinkedTransformerVersion names (the version opened, or the next free number above the
    // file's newest for a new version), the file's other versions and header kept. A file at `path` that
    // holds no definition of this transformer is not replaced. Answers why nothing was written, empty
    // when it was written.
    QString saveTransformerDefinition(const QString& path);
    // Why the last saveContent wrote nothing (empty after a save that wrote).
    const QString& lastSaveError() const { return lastSaveError_; }
    // Remakes the macro dictionaries of the sub-documents (of the one titled `subDocTitle`; all when
    // it is empty) for a workspace written to `path` (empty: the document's own path).
    void refreshMacroDicts(const QString& subDocTitle, const QString& path);
    // The custom transformer's name when the super document is a transformer definition.
    QString customTransformerName() const;
    // Whether a parameter of a password GUI type holds a value anywhere in the documents.
    bool hasEmbeddedPasswords() const;
    // Deployment parameters that some owner of some document refers to, in name order.
    QStringList referencedDeploymentParams() const;
    // Removes the sub-documents no transformer uses any more (recorded); returns their titles.
    QStringList removeUnreferencedSubDocument();

    UserInteractionState& userInteractionState() { return interaction_; }
    QSet<QString>& tempDirs() { return tempDirs_; }
    void clearLeftoverTempDirs();

    // Empties every document (not recorded); the main document stays, empty.
    void clear();
    // Closes the document: tells the delegate before and after, then clears.
    void close(bool notify);

    // --- classes of nodes shown or hidden together ---------------------------------------
    // Whether the nodes of a kind are shown: SummaryAnnotation, or Annotation for the annotations
    // attached to an object. True when none of them is hidden (also when there are none).
    bool showHideNodeState(int kind) const;
    // Shows or hides every node of the kind in every document (recorded, saved with the nodes).
    void showHideNodes(int kind, bool show);

    // --- operations ----------------------------------------------------------------------
    TLSuperDocOperationStack& operationStack() const { return *stack_; }
    TLSuperDocOperationStack* getOperationStack() const { return stack_.get(); }

    // Brackets one operation: the delegate's start/end calls and one notification batch for
    // every document, delivered when the outermost bracket ends.
    void beginOperation(const TLSuperDocOperation* op, bool waitCursor = true);
    void endOperation(const TLSuperDocOperation* op, bool waitCursor = true);
    int operationDepth() const { return operationDepth_; }
    // One notification batch for every document, without the delegate's bracketing calls.
    void beginNotificationBatch();
    void endNotificationBatch();

    // --- journal -------------------------------------------------------------------------
    // Opens a journal on top of the open ones; changes go to the top journal. A rollback
    // journal only serves to revert a step that failed; a recording journal is kept.
    void openJournal(bool rollback);
    TLModelJournal closeJournal();
    // Whether the now topmost journal is a rollback journal, and handing changes down to it.
    bool topJournalIsRollback() const;
    void appendToTopJournal(TLModelJournal&& journal);
    bool isJournaling() const { return !journals_.empty() && suspend_ == 0; }
    void recordChange(std::function<void()> undo, std::function<void()> redo);
    // How many changes have been recorded so far, into whichever journal was open.
    quint64 changeCount() const { return changeCount_; }
    // While suspended, nothing is recorded (journals being replayed).
    void suspendJournal() { ++suspend_; }
    void resumeJournal() { --suspend_; }
    // Keeps journals closed to changes for its lifetime (a journal being replayed).
    class JournalSuspension
    {
    public:
        explicit JournalSuspension(TLSuperDoc& doc) : doc_(doc) { doc_.suspendJournal(); }
        ~JournalSuspension() { doc_.resumeJournal(); }
        JournalSuspension(const JournalSuspension&) = delete;
        JournalSuspension& operator=(const JournalSuspension&) = delete;

    private:
        TLSuperDoc& doc_;
    };

    // Names of the search groups of parameters and attributes (TLDoc::search).
    static QString searchGroupParameterNamesTitle();
    static QString searchGroupParameterValuesTitle();
    static QString searchGroupAttributeNamesTitle();

    // --- files: opening, saving, recovery and templates (tlsuperdoc_files.cpp) ------------
    // Completes the opening of `path` after the loader's pass (or, when the recovery manager chose
    // to recover, reads the recovery file): the document takes the path and the delegate hears of
    // it. False when the document could not be read.
    bool openDocument(const QString& path);
    // Writes the document to `path` (atomically) as this build, now; the document then has that
    // path. False when the file could not be written (lastSaveError tells why). A transformer
    // definition saved to a ".zqx" path is written as a transformer file (saveTransformerDefinition),
    // anything else as a workspace. `options` is reserved (pass 0).
    bool saveContent(const QString& path, int options = 0);
    // Unpacks a workspace template into a folder of its own; answers the path of the workspace in
    // it (empty on failure) and a message for the user. The template's record is templateDoc().
    QString openTemplate(const QString& path, QString& message);
    // Saves the workspace as a template, asking the controller for what goes in.
    bool fileSaveAsTemplate(TemplateCreationController& controller);
    CTrellanTemplate* templateDoc() const { return template_.get(); }
    // The template last opened is run only: openDocument refuses its workspace.
    bool isRunOnlyTemplate() const;
    TLSuperDocRecoveryManager& recoveryManager();
    // The build that last saved the file the document came from (-1: never saved).
    int lastSaveBuildNumber() const { return lastSaveBuild_; }
    void setLastSaveBuildNumber(int build) { lastSaveBuild_ = build; }

    // --- runs (tlsuperdoc_run.cpp) ----------------------------------------------------------
    // The identifier of the engine command of the run under way (null when none runs).
    QUuid runCommandId() const { return runCommandId_; }
    void setRunCommandId(const QUuid& id) { runCommandId_ = id; }
    // The breakpoint the paused run stopped at; empty when no run is paused.
    QString currentBreakpointId() const { return breakpointId_; }
    void setCurrentBreakpointId(const QString& id) { breakpointId_ = id; }
    // Whether runs report feature counts into the workspace.
    // Record counting: as the main document's parameter "ENABLE_FEATURE_COUNTING" says ("Yes"), and
    // while the workspace does not set it, as switched for this session (on by default).
    bool isFeatureCountsEnabled() const;
    void setFeatureCountsEnabled(bool enabled) { featureCounts_ = enabled; }
    // The feature counts a run shows on links and ports: sub-document index (-1: the main document) ->
    // (object id -> count). A link or port named there shows the count as its count label (property
    // 45, mode 46 normal) and is reported modified; other ids are passed over. Run state, never undone.
    void updateFeatureCount(const QHash<int, QHash<unsigned long long, unsigned long long>>& counts);
    // The count a link or port shows; false when it shows none.
    bool featureCount(unsigned long long id, unsigned long long* count) const;
    // Forgets the counts of these objects (reported modified when they had one).
    void clearFeatureCounts(const QList<unsigned long long>& ids);
    // The loop with this id in the document at the sub-document index (-1: the main document).
    TLLoopNode* findLoopNode(int subDocIndex, unsigned long long id) const;
    // Transformers whose parallel processing this kind of run switches off, not yet reported.
    QStringList transformersWithDisabledParallelProcessing() const { return noParallel_; }
    void addTransformerWithDisabledParallelProcessing(const QString& name);
    void clearTransformersWithDisabledParallelProcessing() { noParallel_.clear(); }
    // Whether a run from translationFile sees another folder than the workspace's own (the workspace
    // is saved, and the translation file lies elsewhere): relative paths of the workspace then no
    // longer lead where they did.
    bool isZyvMfDirMoved(const QString& translationFile) const;
    // Files removed with the super document (or by removeTempFiles).
    void addTempFileToRemove(const QString& path);
    void removeTempFiles();
    // An embedded custom transformer replaced by its linked version, removed at the next idle moment.
    TLSubDoc* pendingUnreferencedSubDocument() const { return pendingUnreferenced_; }
    void setPendingUnreferencedSubDocument(TLSubDoc* subDoc) { pendingUnreferenced_ = subDoc; }
    // Removes that sub-document when nothing uses it any more (recorded when a journal is open, and
    // reported); true when removed.
    bool removeUnreferencedSubDocument(TLSubDoc* subDoc);
    // Sub-documents removed outside a journal stay alive until this is called (at an idle moment), so
    // that callers still holding them while the removal is reported are safe.
    void deleteRemovedDocs();
    int removedDocCount() const { return int(removedDocs_.size()); }

private:
    friend class TLDoc;
    void installNotifier(TLDoc* doc);
    void attachSubDoc(std::unique_ptr<TLSubDoc> subDoc, int index);
    std::unique_ptr<TLSubDoc> detachSubDoc(TLSubDoc* subDoc);

    TLSuperDocDelegate* delegate_ = nullptr;
    bool bookmarkDocumentOrder_ = false;
    std::unique_ptr<TLMainDoc> main_;
    std::vector<std::unique_ptr<TLSubDoc>> subDocs_;
    std::unique_ptr<TLSubDoc> dummy_;
    std::unique_ptr<TLSuperDocOperationStack> stack_;
    std::unique_ptr<TLDataCacheManager> cacheManager_;
    std::unique_ptr<DocumentExecutor> userExecutor_;
    int type_ = Workspace;
    // The header of the transformer definition file opened (tag and value), written back by its save.
    QList<QPair<QString, QString>> definitionHeader_;
    QString lastSaveError_;
    bool isTemplate_ = false;
    QString path_;
    vxk::FileStamp pathStamp_;
    QString title_;
    bool dataCaching_ = false;
    bool inspecting_ = false;
    // Attribute references are checked strictly unless the user of an old workspace asked otherwise.
    bool strictValidation_ = true;
    QString zdsFormatName_;
    UserInteractionState interaction_;
    QSet<QString> tempDirs_;
    int operationDepth_ = 0;
    struct OpenJournal
    {
        TLModelJournal journal;
        bool rollback = false;
    };
    std::vector<OpenJournal> journals_;
    int suspend_ = 0;
    quint64 changeCount_ = 0;
    QString previewImage_;
    int lastSaveBuild_ = -1;
    std::shared_ptr<TLSuperDocRecoveryManager> recovery_;
    std::shared_ptr<CTrellanTemplate> template_;
    QUuid runCommandId_;
    QString breakpointId_;
    bool featureCounts_ = true;
    QStringList noParallel_;
    QStringList tempFilesToRemove_;
    TLSubDoc* pendingUnreferenced_ = nullptr;
    std::vector<std::unique_ptr<TLSubDoc>> removedDocs_;
    QHash<unsigned long long, unsigned long long> shownCounts_;
    mutable QHash<QString, std::shared_ptr<ZYVGeomTypeMgr>> geomTypeMgrs_;
    mutable QHash<QString, std::shared_ptr<ZYVDataTypeMgr>> dataTypeMgrs_;
};
