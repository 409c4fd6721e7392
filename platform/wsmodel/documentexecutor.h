// Turns a super document into a run: the base of the program's executor. It writes the workspace
// into the translation file the engine reads (serialize), keeps the run's error text and the
// bookkeeping of the feature caches the run writes, and formats the deployment parameters the run
// passes on. The program's executor derives from it and starts the engine (executeImpl).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

class QIODevice;
class TLSuperDoc;
class TLObject;

class DocumentExecutor : public QObject
{
    Q_OBJECT
public:
    // How a run ended, for the cache bookkeeping: 0 it stopped unexpectedly, 1 cancelled (the caches
    // the stop finalised are kept), 2 cancelled with its caches discarded, 3 failed, 4 succeeded.
    enum RunState : int { Interrupted = 0, Cancelled = 1, CancelledDiscarded = 2, Failed = 3, Succeeded = 4 };

    // What the run preparation hands over.
    struct Context
    {
        QHash<QString, QString> deploymentParameters;
        QString logCountServerName;
        QString inspectorDirectory;
        bool performanceProfiling = false;
        std::optional<int> debugPort;
        // The secret the run's engine presents to the debugger; it travels in the engine's owner-only
        // parameter file only.
        QByteArray debugToken;
        bool partialRun = false;
    };

    DocumentExecutor(TLSuperDoc* superDoc, Context context, QObject* parent = nullptr);
    ~DocumentExecutor() override;

    TLSuperDoc* superDocument() const { return superDoc_; }
    const Context& context() const { return context_; }
    QString errorText() const { return error_; }

    // Runs `objects` (all when empty): 0 when the run was started, else non-zero with errorText().
    int execute(const QList<TLObject*>& objects);
    virtual bool isExecuting() const { return false; }

    // Writes the workspace into the translation file; with objects, the file names them as the
    // objects to run (header tag RUN_OBJECTS, their persistent ids). False with `error`.
    // `inspectorDirectory`, when given, goes to the header (tag INSPECTOR_DIR) for the engine's inspectors;
    // the workspace's file name (empty when never saved) goes to the tag RUN_WORKSPACE, which the engine's
    // messages name instead of the translation file.
    static bool serialize(TLSuperDoc* superDoc, QIODevice& file, const QList<TLObject*>& objects,
                          QString* error = nullptr, const QString& inspectorDirectory = QString());
    // The deployment parameters as the engine takes them:
    // <parameters><parameter name="..." value="..."/>...</parameters>, by name.
    static QString getDeploymentParametersXML(const QHash<QString, QString>& values);

    // Records the caches the run writes: the output ports of the network nodes that run.
    void updateCacheBeforeRun(const QList<TLObject*>& objects);
    const QSet<QString>& recordedPorts() const { return recorded_; }
    // A cache the run has completed.
    void finalizeCache(const QString& portId);
    bool isCacheFinalized(const QString& portId) const { return finalized_.contains(portId); }
    const QSet<QString>& finalizedCaches() const { return finalized_; }
    void clearFinalizedCaches() { finalized_.clear(); }
    // The run ended: a run that succeeded finalises every cache it recorded; a stop that discarded its
    // caches keeps none of those it finalised; the others keep those finalised already. Answers the
    // caches to keep.
    QSet<QString> runEnded(RunState state);
    // The run ended: the bookkeeping above, then the workspace's caches follow (an interrupted run
    // clears them all; a stop that discarded its caches drops those it wrote; otherwise what the run left
    // incomplete stays incomplete).
    void updateCacheAfterRun(RunState state);

protected:
    virtual int executeImpl(const QList<TLObject*>& objects) = 0;
    void setErrorText(const QString& text) { error_ = text; }

private:
    TLSuperDoc* superDoc_;
    Context context_;
    QString error_;
    QSet<QString> recorded_;
    QSet<QString> finalized_;
};
