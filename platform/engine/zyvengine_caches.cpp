// The port caches: which may be read, read, written while a run streams, and finalised (their sidecars).
#include "engine/zyvengine_run.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvoutputfile.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

// Keeps the features of output ports in store files, so that a partial run can read them instead
// of computing them again. While a run streams, portCache hands out one writer per port, and
// commitPortCache turns it into a store whose sidecar says incomplete and records it in
// completeCaches_. Later finalizeCaches, for the recorded stores, or finalizeRequestedCaches, for
// those the editor names, rewrites the sidecars as complete. Reading goes through
// readableCacheFile, which throws when a store may not be used.
void ZYVEngine::Run::finalizeRequestedCaches(const QByteArray& request)
{
    // "<number>\t<store>\t<store>...": only stores this run wrote and completed are marked; any other
    // name is no cache of this run and is left alone.
    const QList<QByteArray> parts = request.split('\t');
    QByteArray reply;
    // Part 0 is the request's number, so the stores start at 1: "7\t/c/a\t/c/b" tries two stores
    // and ends with "FINALIZE_DONE 7".
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // Both sides are made absolute and cleaned before comparing, so "/c/x/../a" still matches
        // a store recorded as "/c/a".
        const QString wanted = QDir::cleanPath(QFileInfo(QString::fromUtf8(parts.at(i))).absoluteFilePath());
        for (const CacheEntry& c : std::as_const(completeCaches_)) {
            if (QDir::cleanPath(QFileInfo(c.file).absoluteFilePath()) != wanted)
                continue;
            if (writeSidecar(c))
                reply += "FINALIZED " + c.file.toUtf8() + '\n';
            break;
        }
    }
    // Sent even when no store matched, so the editor gets an end to its request; a number that
    // does not parse comes back as 0.
    reply += "FINALIZE_DONE " + QByteArray::number(parts.value(0).trimmed().toULongLong()) + '\n';
    controlSocket_->write(reply);
    controlSocket_->flush();
}

bool ZYVEngine::Run::cacheReadable(const QString& featureStoreFile) const
{
    if (TLDataCacheManager::readSidecar(featureStoreFile))
        return true;
    // Without a usable sidecar, the store's mere existence is enough, but only under this exact
    // parameter value.
    return param(QStringLiteral("INCOMPLETE_CACHE_HANDLING")) == QLatin1String("UpToDate") && QFile::exists(featureStoreFile);
}

QString ZYVEngine::Run::readableCacheFile(TLFeatPort* port, const QString& nodeName) const
{
    if (cacheDir_.isEmpty())
        throw ZYVEngineError(QString(), 0,
                             QStringLiteral("'%1' does not run in this partial run and there is no cache folder to read its features from").arg(nodeName));
    const QString file = port->featureStoreFile(cacheDir_);
    if (!cacheReadable(file))
        throw ZYVEngineError(QString(), 0, QStringLiteral("the cache of '%1' is missing or incomplete; run the workspace up to it first").arg(nodeName));
    return file;
}

ZYVFeatureList ZYVEngine::Run::cachedFeatures(TLFeatPort* port)
{
    // A port's store is read once per run; later calls get the list kept in portFeatures_.
    auto it = portFeatures_.find(port);
    if (it != portFeatures_.end())
        return it.value();
    TLNode* node = port->parentNode();
    const QString file = readableCacheFile(port, node ? node->name() : QString());
    ZYVFeatureList features = ZYVDatasetIO::readKdq(file);
    const QString featureType = port->featureType() ? port->featureType()->name() : QString();
    portFeatures_.insert(port, features);
    return features;
}

QStringList ZYVEngine::Run::finalizeCaches()
{
    QStringList done;
    for (const CacheEntry& c : std::as_const(completeCaches_))
        if (writeSidecar(c))
            done.append(c.file);
    return done;
}

bool ZYVEngine::Run::writeSidecar(const CacheEntry& cache, bool complete)
{
    // A sidecar that cannot be written costs a warning, not the run: the error stops here and
    // callers see only false.
    try {
        ZYVOutputFile::writeAll(TLDataCacheManager::sidecarPath(cache.file),
                                TLDataCacheManager::sidecarText(cache.signature, cache.features, complete));
        return true;
    } catch (const ZYVEngineError& e) {
        log(6, e.message());
        return false;
    }
}

ZYVKdqWriter* ZYVEngine::Run::portCache(TLFeatPort* port)
{
    // Null means that nothing is cached, so callers must test the result before writing to it.
    if (!caching_ || cacheDir_.isEmpty())
        return nullptr;
    auto* node = dynamic_cast<TLNetworkNode*>(port->parentNode());
    Flow& flow = flows_[node];
    // A reference into the flow's hash: filling it below keeps the writer for the port's next
    // batch.
    std::shared_ptr<ZYVKdqWriter>& writer = flow.caches[port];
    if (!writer) {
        const QString file = port->featureStoreFile(cacheDir_);
        writer = std::make_shared<ZYVKdqWriter>(file);
        writer->setFeatureType(port->featureType() ? port->featureType()->name() : QString());
        // The sidecar is written later: what stands there is checked now, before the store is made.
        ZYVOutputFile::checkReplaceable(TLDataCacheManager::sidecarPath(file));
    }
    return writer.get();
}

void ZYVEngine::Run::commitPortCache(TLNetworkNode* node, TLFeatPort* port, ZYVKdqWriter& writer)
{
    const QString file = port->featureStoreFile(cacheDir_);
    // The old sidecar goes before the store is replaced; a run that ended between the two steps
    // would otherwise leave it vouching for features it does not describe.
    QFile::remove(TLDataCacheManager::sidecarPath(file));
    ZYVKdqWriter::commitAll(file, {&writer});
    const CacheEntry cache{file, TLDataCacheManager::upstreamSignature(port), writer.count()};
    completeCaches_.append(cache);
    // Until the run is finalised the store is incomplete; its sidecar says what it was made from, so that
    // an edit upstream makes it stale even so.
    writeSidecar(cache, false);
    // Inside a loop the store holds the last iteration; each iteration also keeps a store of its own
    // (those of an earlier run go when the first is written).
    if (const int iteration = loopIterations_.value(node->enclosingLoop()); iteration > 0) {
        if (iteration == 1)
            TLDataCacheManager::removeIterationCaches(file);
        ZYVKdqWriter::commitAll(TLDataCacheManager::iterationCachePath(file, iteration), {&writer});
    }
    // Comes last because this entry may hold the last reference to the writer, which must not be
    // used afterwards.
    flows_[node].caches.remove(port);
}

void ZYVEngine::Run::deliverCached(TLNetworkNode* node)
{
    for (TLFeatPort* port : node->outputs()) {
        QList<TLFeatLink*> links;
        for (TLFeatLink* link : port->connectedFeatureLinks(true))
            if (isRunLink(link) && link->fromPort() == port)
                if (auto* to = dynamic_cast<TLNetworkNode*>(link->toPort()->parentNode()); to && inRun(to))
                    links.append(link);
        // Skipped before the store is looked up, so a missing cache fails the run only when a node
        // of the run needs it.
        if (links.isEmpty())
            continue;
        const QString file = readableCacheFile(port, node->name());
        const std::unique_ptr<ZYVDatasetSource> source = ZYVDatasetSource::open(QStringLiteral("KDQ"), file);
        ZYVFeatureList batch;
        const int sub = subDocIndex(node->document());
        // Adding 0 creates the key, so a link whose store is empty is still reported, with a count
        // of 0.
        for (TLFeatLink* link : std::as_const(links))
            addCount(QStringLiteral("LINK %1 %2").arg(sub).arg(link->id()).toUtf8(), 0);
        while (source->read(batch, kBatchFeatures, kBatchBytes)) {
            for (TLFeatLink* link : std::as_const(links))
                addCount(QStringLiteral("LINK %1 %2").arg(sub).arg(link->id()).toUtf8(), quint64(batch.size()));
            for (qsizetype i = 0; i < links.size(); ++i)
                deliver(links.at(i), batch);
            batch = ZYVFeatureList();
            // May throw a stop request, which ends the reading between two batches rather than
            // after the whole store.
            pollControl();
        }
    }
}
