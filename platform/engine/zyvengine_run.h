// The engine's run of one workspace, ZYVEngine's private part. Its work is cut into files by job:
//   zyvengine.cpp            set-up (arguments, the workspace, services, the checks before a run) and the
//                            run order (documents, loops, nodes)
//   zyvengine_sources.cpp    reading the source datasets
//   zyvengine_streaming.cpp  the streaming run: batches through the transformers that take them
//   zyvengine_caches.cpp     the port caches: read, written, finalised
//   zyvengine_writers.cpp    the destination datasets and the inspection
//   zyvengine_channels.cpp   the channels to the editor: log lines, feature counts, the control socket
//   zyvengine_debugging.cpp  breakpoints, the hold file and the test faults
#pragma once

#include "engine/zyvengine.h"

#include "engine/zyvcataloguedefaults.h"
#include "engine/zyvdatasetsink.h"
#include "engine/zyvdatasetsource.h"
#include "engine/zyvdebughook.h"
#include "engine/zyvfeature.h"
#include "engine/zyvkdqwriter.h"
#include "engine/zyvrulecontext.h"
#include "engine/zyvrunservices.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/zqwheader.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtNetwork/QLocalSocket>

#include <memory>
#include <unordered_map>
#include <vector>

class DatasetMgr;
class TLDoc;
class TLFeatLink;
class TLFeatPort;
class TLFeatureType;
class TLLoopNode;
class TLNetworkNode;
class TLObject;
class TLRecordNode;
class TLSubDoc;
class TLTransformerNode;

// The editor asked the run to stop: cancel outright, or finalise the complete caches first.
struct ZYVStopRequest
{
    bool finalize = false;
};

// A batch: what a source hands on at a time.
inline constexpr qsizetype kBatchFeatures = 4096;
inline constexpr qsizetype kBatchBytes = qsizetype(4) << 20;

class ZYVEngine::Run
{
public:
    int exec(const QStringList& arguments);

private:
    // --- channels ---------------------------------------------------------------------------------
    void log(int level, const QString& text);
    void flushLog();
    QLocalSocket* connectTo(const QString& name);
    void addCount(const QByteArray& key, quint64 n);
    void reportCounts(bool final);
    void pollControl();
    // A request of the editor to finalise some caches while the run goes on.
    void finalizeRequestedCaches(const QByteArray& request);
    void featureCheckpoint(qsizetype features);
    void holdUntilReleased();

    // --- the run ----------------------------------------------------------------------------------
    void setUp();
    void loadWorkspace();
    void applyUserValues();
    // Refuses, before any source is read, a run that holds a transformer without a rule, a transformer
    // whose parameters its rule cannot use, or a dataset of a format the engine cannot read or write.
    void checkRunnable();
    void checkDocument(TLDoc* doc, bool topLevel, QSet<TLDoc*>& checked);
    void checkDatasets();
    // The definition a custom transformer runs (null for other transformers): its embedded copy, or for a
    // linked one the definition file LinkedTransformerLookup finds, read once per name and version.
    TLSubDoc* definitionOf(TLTransformerNode* transformer) const;
    TLSubDoc* linkedDefinition(TLTransformerNode* transformer) const;
    // The name of the definition's input or output node a port of its instance meets: the port's name
    // exactly, else without regard to case; null when the definition has none.
    static QString definitionNode(const TLSubDoc* definition, const QString& port, TLSubDocIONode::IOType side);
    // The instance's values of the definition's published parameters, for the run of that instance.
    void bindPublishedParameters(TLTransformerNode* instance, TLSubDoc* definition);
    ZYVRuleContext contextFor(TLTransformerNode* transformer);
    void setUpServices();
    // Runs another workspace with a child engine; its log lines come here with the prefix.
    ZYVChildRun runChildEngine(const QString& workspace, const QStringList& arguments, bool waitForIt, const QString& prefix);
    QString resolvePath(const QString& path) const;
    // Where a dataset is: its web address as it stands, or its path resolved.
    QString datasetLocation(DatasetMgr* dataset) const;
    // Whether the dataset is a PostgreSQL database reached through a connection.
    static bool isPostgres(const DatasetMgr* dataset);
    QList<TLNetworkNode*> runOrder(TLDoc* doc) const;
    bool isRunLink(TLFeatLink* link) const;
    QHash<QString, ZYVFeatureList> runDocument(TLDoc* doc, const QHash<QString, ZYVFeatureList>& ioInputs, bool topLevel);
    // A loop of the document being run: its members, in run order, and where its iterations start.
    struct LoopRun
    {
        TLLoopNode* loop = nullptr;
        QSet<TLNetworkNode*> members;
        TLNetworkNode* first = nullptr;
        TLNetworkNode* last = nullptr;
    };
    QList<LoopRun> prepareLoops(TLDoc* doc, QList<TLNetworkNode*>& order) const;
    void reportLoopState(const QByteArray& word, TLLoopNode* loop, quint64 value);
    void iterateLoop(const LoopRun& run, const QList<TLNetworkNode*>& order, bool topLevel,
                     QHash<QString, ZYVFeatureList>* ioOutputs, const QHash<QString, ZYVFeatureList>& ioInputs);
    ZYVFeatureList inputOf(TLNetworkNode* node, TLFeatPort* port, bool topLevel);
    ZYVFeatureList cachedFeatures(TLFeatPort* port);
    QList<ZYVFeatureList> runNode(TLNetworkNode* node, bool topLevel, QHash<QString, ZYVFeatureList>* ioOutputs,
                                  const QHash<QString, ZYVFeatureList>& ioInputs);
    ZYVFeatureList readSource(TLRecordNode* node);
    // The source of a reader feature type that reads its dataset alone (one reader feature type of a
    // dataset whose features are all of its type), for streaming; null when it shares its dataset.
    std::unique_ptr<ZYVDatasetSource> streamingSource(TLRecordNode* node);
    std::unique_ptr<ZYVDatasetSource> openSource(TLRecordNode* node, const QString& path, const QString& format);
    void storeOutputs(TLNetworkNode* node, const QList<ZYVFeatureList>& outputs, bool topLevel);
    // The dataset's format settings by plain name (the keyword's prefix dropped), values decoded.
    static QHash<QString, QString> datasetSettings(DatasetMgr* dataset);
    // The writers' sinks, made before any source is read (a destination that may not be replaced fails the
    // run at once): one per writer feature type, or one for all of a dataset's when they share its file.
    void prepareWriters(const QList<TLNetworkNode*>& order);
    void addToWriter(TLRecordNode* record, ZYVFeatureList& features);
    void writeDestinations();
    void writeInspection();

    // --- streaming (the main document, without loops or breakpoints) --------------------------------
    // Each source is read a batch at a time, and each batch goes at once through the transformers that
    // treat features one by one (ZYVTransformerRules::streams) and have one link in; the other nodes hold
    // what reaches them and run, as before, when their turn in the run order comes.
    bool streams(TLNetworkNode* node) const;
    void runStreaming(const QList<TLNetworkNode*>& order);
    // A node's output batch: counted, cached, and passed along the port's links.
    void emitBatch(TLNetworkNode* node, int port, ZYVFeatureList& batch);
    void deliver(TLFeatLink* link, ZYVFeatureList batch);
    void processBatch(TLNetworkNode* node, ZYVFeatureList batch);
    // The port caches of a node that has run, and the counts of ports that sent nothing.
    void finishNode(TLNetworkNode* node);
    // The features of a node outside a partial run, from its ports' caches, to the nodes of the run.
    void deliverCached(TLNetworkNode* node);
    ZYVKdqWriter* portCache(TLFeatPort* port);
    void commitPortCache(TLNetworkNode* node, TLFeatPort* port, ZYVKdqWriter& writer);
    QStringList finalizeCaches();
    QString param(const QString& name) const;
    int subDocIndex(TLDoc* doc) const;
    bool inRun(TLNetworkNode* node) const;

    // options
    QString workspacePath_;
    // The workspace as its messages name it: its path, or what the editor's translation file says
    // (RUN_WORKSPACE: the workspace's file name, empty when it was never saved).
    QString shownWorkspace_;
    QString baseDir_;
    QHash<QString, QString> engineArgs_;
    QList<QPair<QString, QString>> userValues_;
    bool deleteAfterLoad_ = false;
    bool fromParameterFile_ = false;

    // channels
    std::unique_ptr<QLocalSocket> logSocket_;
    std::unique_ptr<QLocalSocket> countSocket_;
    std::unique_ptr<QLocalSocket> controlSocket_;
    QByteArray stdoutBuffer_;
    std::unique_ptr<QFile> logFile_;
    QString logFileError_; // why LOG_FILENAME is not written: the run fails with it
    QHash<QByteArray, quint64> pendingCounts_;
    QElapsedTimer sinceReport_;
    QElapsedTimer sinceLogFlush_;
    QElapsedTimer sincePoll_;
    QElapsedTimer runTime_;

    // breakpoints (runs given a DEBUG_PORT)
    std::unique_ptr<ZYVDebugHook> debug_;
    // For the document running now (without loops): how many links that have still to run read each
    // port's features.
    QHash<TLFeatPort*, int>* readers_ = nullptr;
    // The loop whose iterations run now: its members take no features from outside the loop.
    const LoopRun* iterating_ = nullptr;
    // The iteration each loop of the run is in (from 1).
    QHash<TLLoopNode*, int> loopIterations_;
    void startDebugging();

    // faults
    qint64 crashAfter_ = -1;
    int slowMs_ = 0;
    qint64 processed_ = 0;
    QString holdFile_;

    // state
    std::unique_ptr<TLSuperDoc> superDoc_;
    ZQWHeader header_;
    QSet<TLObject*> runObjects_;
    mutable QHash<QPair<QString, int>, TLSubDoc*> linkedDefinitions_; // (name, version) -> the definition read
    QHash<TLFeatPort*, ZYVFeatureList> portFeatures_;
    QHash<QString, ZYVFeatureList> readerData_;
    struct WriterType
    {
        QString name;
        QStringList attributes;
        QSet<QString> textAttributes; // declared as text (ZYVDatasetIO::isTextType)
    };
    // The attributes a writer feature type writes as text: those it declares as text, and those it does not
    // declare whose every reader declaration in the workspace is text.
    QSet<QString> textAttributesOf(TLFeatureType* writerType) const;
    QMap<QString, QList<WriterType>> writerTypes_; // keyword -> feature types that run
    // The sinks by "keyword\nfeature type"; several keys share one when a dataset's types share its file.
    QHash<QString, ZYVDatasetSink*> writerSinks_;
    struct WriterTarget
    {
        QString keyword;
        QString path;
        std::vector<std::unique_ptr<ZYVDatasetSink>> sinks; // in the order of the feature types
        bool storeOfAll = false; // a feature store of all the types (KDQ redirect to one file)
        bool inspected = false;  // the features go to the inspection
    };
    std::vector<WriterTarget> writerTargets_;
    bool writersPrepared_ = false;
    ZYVFeatureList inspected_;
    ZYVFeatureList inspectedWrites_; // FeatureWriter's, redirected to the inspection
    // What a streaming run's nodes hold and carry between batches.
    struct Flow
    {
        bool streams = false;
        std::unique_ptr<ZYVRuleContext> context;
        QStringList inputNames;
        QStringList outputNames;
        qsizetype position = 0; // features of the input so far
        QHash<TLFeatLink*, ZYVFeatureList> held;
        QHash<TLFeatPort*, qint64> sent;
        QHash<TLFeatPort*, std::shared_ptr<ZYVKdqWriter>> caches;
    };
    std::unordered_map<TLNetworkNode*, Flow> flows_;
    bool streaming_ = false;
    ZYVRunServices services_;
    ZYVCatalogueDefaults defaults_;
    QList<ZYVPendingWrite> pendingWrites_;
    bool caching_ = false;
    QString cacheDir_;
    struct CacheEntry
    {
        QString file;
        QByteArray signature;
        qint64 features;
    };
    QList<CacheEntry> completeCaches_;
    // The sidecar that marks a store complete (or incomplete); false, with a warning naming the path and
    // why, when it cannot be written there.
    bool writeSidecar(const CacheEntry& cache, bool complete = true);
    // Whether a run may read the port's store: it is complete, or incomplete while the workspace says
    // incomplete caches are used as up to date.
    bool cacheReadable(const QString& featureStoreFile) const;
    // The store of a port outside a partial run that the run reads: refused, naming the node, when there
    // is no cache folder or the store may not be read.
    QString readableCacheFile(TLFeatPort* port, const QString& nodeName) const;
    int warnings_ = 0;
    qint64 featuresWritten_ = 0;
};

