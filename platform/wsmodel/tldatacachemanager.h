// The feature caches of a workspace's output ports: where they live, when one is complete and whether it
// still matches the workspace. The engine writes one feature store per output port of every node it runs
// and, when it finalises the run, a sidecar beside it that marks the store complete and records the
// upstream signature (what the port's features were made from). The editor and the engine compute the
// signature with the same function here, so a cache whose signature differs from the workspace's is stale.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class TLFeatPort;
class TLSuperDoc;

// The caches a template carries: the folder they were unpacked to and the feature-store version that
// wrote them (the "caches" folder of the template, described by its "info.json").
struct TLDataCacheInfo
{
    QString folder;
    int kdqVersion = 0;
    // The newest feature-store version this build reads and writes.
    static int latestKdqVersion() { return 1; }
};

class TLDataCacheManager
{
public:
    explicit TLDataCacheManager(TLSuperDoc* superDoc);

    TLSuperDoc* superDocument() const { return superDoc_; }

    // The folder of this workspace's caches, inside the engine's cache folder: named by
    // cacheIdForName of the workspace's path (of a name of its own while the workspace is unsaved).
    QString cacheDir() const;
    // A folder name for a workspace path: a hash of the absolute path and the file's base name.
    static QString cacheIdForName(const QString& name);
    // Makes the cache folder (owner only); false when it cannot be made.
    bool validateCacheDir() const;

    // Reads every output port's cache from disk and sets its states (TLFeatPort::setCacheStates):
    // missing without a store; stale when the sidecar's signature is not the port's; else incomplete
    // without a complete sidecar (the run that wrote it did not end well), up to date with one. The run state is the recorded one, except that an
    // incomplete cache counts as up to date for a run when the workspace's INCOMPLETE_CACHE_HANDLING
    // is "UpToDate". Answers how many ports changed state.
    // While a run writes caches (setWritingPorts), the ports it writes read as updating instead: stale
    // while updating when their earlier cache was stale, else updating.
    int updateStateAll();
    // The ports (unique identifiers) whose caches the running translation writes; empty when no run
    // writes caches. Reads the states again.
    void setWritingPorts(const QSet<QString>& portIds);
    const QSet<QString>& writingPorts() const { return writing_; }
    // The output ports of the primary document's network nodes, whose caches the manager keeps.
    QList<TLFeatPort*> cachedPorts() const;
    // The cached port whose feature store is `featureStoreFile` (a path, or only its file name), or null.
    TLFeatPort* portForFeatureStore(const QString& featureStoreFile) const;
    // Removes the stores and sidecars of the ports (every cache of the workspace when empty).
    void removeCacheFiles(const QList<TLFeatPort*>& ports = {});
    // Drops every cache of the workspace and marks all ports missing.
    void resetCache();
    // Marks the existing store of a port complete, with the port's current signature.
    bool setCacheComplete(TLFeatPort* port);
    // The end of a run (DocumentExecutor::RunState values): an interrupted run clears every cache (its
    // data cannot be trusted). A failed run, and a stopped one, keep what they wrote: the caches a stop
    // finalised (`finalizedPorts`) as complete, the others as incomplete, which the workspace's
    // INCOMPLETE_CACHE_HANDLING regenerates or uses. A stop that discarded its caches removes the stores
    // of the recorded ports that it finalised or left incomplete. Then the states are read again.
    void updateCacheAfterRun(int runState, const QSet<QString>& recordedPorts,
                             const QSet<QString>& finalizedPorts = {});

    // The caches of the template the workspace was opened from, when it carries any; none for a
    // workspace that did not come from a template, or whose template has no readable cache description.
    std::optional<TLDataCacheInfo> loadCacheInfo() const;
    // Replaces the workspace's caches with the template's (stores and sidecars only) and reads the
    // states again. False when a file could not be copied.
    bool updateCacheFilesFromTemplate(const TLDataCacheInfo& info);

    // The sidecar of a feature store: "<store>.info".
    static QString sidecarPath(const QString& featureStoreFile);
    // The store of one loop iteration of a port inside a loop: "<base>_<iteration>.<suffix>" beside the
    // port's store (which holds the last iteration's features). Complete once it exists.
    static QString iterationCachePath(const QString& featureStoreFile, int iteration);
    // Removes the iteration stores of a port's store.
    static void removeIterationCaches(const QString& featureStoreFile);
    // The signature of what reaches `port`: its node and every node upstream of it (type, enabled state,
    // parameter values, datasets) and the links between them, as a hexadecimal SHA-256.
    static QByteArray upstreamSignature(const TLFeatPort* port);
    // Writes the sidecar of a store, complete or not; false when it cannot be written.
    static bool writeSidecar(const QString& featureStoreFile, const QByteArray& signature, qint64 features,
                             bool complete = true);
    // The text of the sidecar writeSidecar writes.
    static QByteArray sidecarText(const QByteArray& signature, qint64 features, bool complete = true);
    // Reads a sidecar: whether it says the store is complete, with its signature and feature count (also
    // of an incomplete store's sidecar; empty and 0 without one).
    static bool readSidecar(const QString& featureStoreFile, QByteArray* signature = nullptr, qint64* features = nullptr);

private:
    TLSuperDoc* superDoc_;
    QUuid unsavedId_;
    QSet<QString> writing_;
};

// The store to show for a port: for a port of a node inside a loop whose current iteration is known,
// that iteration's store when it exists and holds something; otherwise `cachePath` itself.
QString resolveIterationCachePath(const TLFeatPort* port, const QString& cachePath);
