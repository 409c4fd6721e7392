/*
 * Manages a folder of feature store files, one per cached output port, each with a small JSON
 * sidecar that holds a completeness flag, a feature count and a signature of the workspace part
 * that produced it. updateStateAll compares that signature with the one upstreamSignature computes
 * now and gives each port its state. resetCache, updateCacheAfterRun, setWritingPorts and
 * updateCacheFilesFromTemplate end with such a refresh, while removeCacheFiles and
 * setCacheComplete leave it to their callers. Ports come from the primary document, and without
 * one none are found.
 */
#include "tldatacachemanager.h"

#include "ctrellantemplate.h"
#include "datasetmgr.h"
#include "tldoc.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlnetworknode.h"
#include "tlparameterowner.h"
#include "tlrecordnode.h"
#include "tlsuperdoc.h"
#include "tltransformernode.h"

#include "toolkit/atomicfile.h"
#include "toolkit/tempfiles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <algorithm>

// The id is made once per manager, so an unsaved workspace keeps the same folder for as long as
// this object lives.
TLDataCacheManager::TLDataCacheManager(TLSuperDoc* superDoc) : superDoc_(superDoc), unsavedId_(QUuid::createUuid()) { }

// The hash is taken over the absolute path, which tells files of one name in different folders
// apart. The readable tail keeps letters, digits, hyphens and underscores: a base name of "My
// plan.v2" becomes "My_plan_v2". With 16 hex digits, an underscore and at most 40 characters, the
// id is at most 57 long.
QString TLDataCacheManager::cacheIdForName(const QString& name)
{
    const QString absolute = QFileInfo(name).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(absolute.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString base = QFileInfo(name).completeBaseName();
    for (QChar& c : base)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return QString::fromLatin1(hash) + QLatin1Char('_') + base.left(40);
}

QString TLDataCacheManager::cacheDir() const
{
    // Worked out anew on each call, so the folder changes as soon as the workspace gets a path
    // name.
    const QString path = superDoc_ ? superDoc_->pathName() : QString();
    const QString id = path.isEmpty() ? QStringLiteral("unsaved_") + unsavedId_.toString(QUuid::Id128) : cacheIdForName(path);
    return QDir(vxk::zyvCacheDir()).filePath(QStringLiteral("caches/") + id);
}

bool TLDataCacheManager::validateCacheDir() const
{
    const QString dir = cacheDir();
    if (!QDir().mkpath(dir))
        return false;
    // Owner-only access is set again on a folder that already exists; a failure here makes the
    // whole call fail.
    return QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QList<TLFeatPort*> TLDataCacheManager::cachedPorts() const
{
    QList<TLFeatPort*> out;
    if (!superDoc_ || !superDoc_->primaryDocument())
        return out;
    for (TLNetworkNode* node : superDoc_->primaryDocument()->getAllNetworkNodes())
        for (TLFeatPort* port : node->outputs())
            if (!port->isLoopbackPort() && !port->isContainerPort())
                out.append(port);
    return out;
}

int TLDataCacheManager::updateStateAll()
{
    if (!superDoc_ || !superDoc_->primaryDocument())
        return 0;
    const QString dir = cacheDir();
    const bool incompleteIsUpToDate = superDoc_->primaryDocument()->getParameterValue(
                                          QStringLiteral("INCOMPLETE_CACHE_HANDLING"), TLParameterOwner::kUnpackDecoded)
        == QLatin1String("UpToDate");
    // The folder is listed once: a look on disk for each port's store cost every edit of a large
    // workspace a system call per output port.
    const QStringList listed = QDir(dir).entryList(QDir::Files);
    const QSet<QString> present(listed.cbegin(), listed.cend());
    int changed = 0;
    for (TLFeatPort* port : cachedPorts()) {
        const QString store = port->featureStoreFile(dir);
        TLObjProps::CacheState state = TLObjProps::CacheMissing;
        QByteArray signature;
        qint64 features = 0;
        if (!present.contains(QFileInfo(store).fileName())) {
            state = TLObjProps::CacheMissing;
        } else {
            // A store without a readable sidecar gives false and an empty signature; it then
            // counts as incomplete, since without a signature nothing shows that it is stale.
            const bool complete = readSidecar(store, &signature, &features);
            // An incomplete store records what it was made from too: an edit upstream makes it stale.
            if (!signature.isEmpty() && signature != upstreamSignature(port))
                state = TLObjProps::CacheStale;
            else
                state = complete ? TLObjProps::CacheUpToDate : TLObjProps::CacheIncomplete;
        }
        // A port that was stale stays marked as such while it is written, also on later calls: its
        // recorded state is CacheStaleUpdating by then, even if the old store is already gone and
        // state says CacheMissing. Other ports show CacheUpdating.
        if (!writing_.isEmpty() && writing_.contains(port->uniqueIdentifier()))
            state = state == TLObjProps::CacheStale || port->recordedCacheState() == TLObjProps::CacheStale
                        || port->recordedCacheState() == TLObjProps::CacheStaleUpdating
                ? TLObjProps::CacheStaleUpdating
                : TLObjProps::CacheUpdating;
        // The recorded state stays CacheIncomplete; only the state used for runs is raised to
        // CacheUpToDate when the workspace asks for it.
        const TLObjProps::CacheState run =
            state == TLObjProps::CacheIncomplete && incompleteIsUpToDate ? TLObjProps::CacheUpToDate : state;
        if (port->recordedCacheState() != state || port->runCacheState() != run || port->cachedFeatureCount() != features)
            ++changed;
        port->setCacheStates(state, run, features);
    }
    return changed;
}

void TLDataCacheManager::setWritingPorts(const QSet<QString>& portIds)
{
    writing_ = portIds;
    updateStateAll();
}

TLFeatPort* TLDataCacheManager::portForFeatureStore(const QString& featureStoreFile) const
{
    // Only the file name is compared; the folder in the argument plays no part.
    const QString name = QFileInfo(featureStoreFile).fileName();
    if (name.isEmpty())
        return nullptr;
    const QString dir = cacheDir();
    for (TLFeatPort* port : cachedPorts())
        if (QFileInfo(port->featureStoreFile(dir)).fileName() == name)
            return port;
    return nullptr;
}

// An empty list means the whole cache, not nothing, so a caller with a computed list must check it
// first, as updateCacheAfterRun does. Port states are not refreshed here.
void TLDataCacheManager::removeCacheFiles(const QList<TLFeatPort*>& ports)
{
    const QString dir = cacheDir();
    if (ports.isEmpty()) {
        // Only the engine's own files: a folder shared by mistake keeps everything else.
        const QStringList names = QDir(dir).entryList({QStringLiteral("*.kdq"), QStringLiteral("*.kdq.info")}, QDir::Files);
        for (const QString& name : names)
            QFile::remove(QDir(dir).filePath(name));
        return;
    }
    for (TLFeatPort* port : ports) {
        const QString store = port->featureStoreFile(dir);
        // The sidecar goes first: if the store then cannot be removed, it reads as incomplete
        // instead of complete.
        QFile::remove(sidecarPath(store));
        QFile::remove(store);
        removeIterationCaches(store);
    }
}

void TLDataCacheManager::resetCache()
{
    removeCacheFiles();
    updateStateAll();
}

bool TLDataCacheManager::setCacheComplete(TLFeatPort* port)
{
    if (!port)
        return false;
    const QString store = port->featureStoreFile(cacheDir());
    if (!QFile::exists(store))
        return false;
    // Each line is taken as one feature unless it contains the quoted word featureType. The
    // signature is computed at this moment, so the store is tied to the workspace as it is now.
    qint64 features = 0;
    QFile file(store);
    if (file.open(QIODevice::ReadOnly))
        while (!file.atEnd())
            if (!file.readLine().contains("\"featureType\""))
                ++features;
    return writeSidecar(store, upstreamSignature(port), features);
}

void TLDataCacheManager::updateCacheAfterRun(int runState, const QSet<QString>& recordedPorts,
                                             const QSet<QString>& finalizedPorts)
{
    // Must be empty before updateStateAll runs, or the ports would still show as being written.
    writing_.clear();
    // DocumentExecutor::Interrupted: the engine stopped unexpectedly.
    if (runState == 0) {
        resetCache();
        return;
    }
    // DocumentExecutor::Cancelled and CancelledDiscarded; Failed keeps what it wrote as it is.
    const bool keepFinalized = runState == 1;
    const bool discard = runState == 2;
    QList<TLFeatPort*> discarded;
    const QString dir = cacheDir();
    for (TLFeatPort* port : cachedPorts()) {
        const QString id = port->uniqueIdentifier();
        if (!recordedPorts.isEmpty() && !recordedPorts.contains(id))
            continue;
        const QString store = port->featureStoreFile(dir);
        // Take A finalized in this run, B half written, and C complete from an earlier run and not
        // finalized now. With run state 2, A and B go and C stays; with run state 1, A is handed
        // to setCacheComplete while B and C are left as they are.
        if (discard) {
            if (finalizedPorts.contains(id) || !readSidecar(store))
                discarded.append(port);
        } else if (keepFinalized && finalizedPorts.contains(id) && !readSidecar(store)) {
            setCacheComplete(port);
        }
    }
    // Without this check an empty list would wipe the whole cache.
    if (!discarded.isEmpty())
        removeCacheFiles(discarded);
    updateStateAll();
}

std::optional<TLDataCacheInfo> TLDataCacheManager::loadCacheInfo() const
{
    const CTrellanTemplate* record = superDoc_ ? superDoc_->templateDoc() : nullptr;
    if (!record || !record->hasDataCaches() || record->folder().isEmpty())
        return std::nullopt;
    const QString folder = QDir(record->folder()).filePath(QStringLiteral("caches"));
    QFile file(QDir(folder).filePath(QStringLiteral("info.json")));
    if (file.size() > (1 << 16) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll());
    if (!json.isObject())
        return std::nullopt;
    TLDataCacheInfo info;
    info.folder = folder;
    info.kdqVersion = json.object().value(QStringLiteral("kdqVersion")).toInt(0);
    if (info.kdqVersion <= 0)
        return std::nullopt;
    return info;
}

bool TLDataCacheManager::updateCacheFilesFromTemplate(const TLDataCacheInfo& info)
{
    // The old files must go first, because QFile::copy does not overwrite. A failed copy does not
    // stop the others; the states are refreshed in either case, and false tells that the cache may
    // be partial.
    removeCacheFiles();
    bool copied = true;
    if (!validateCacheDir())
        copied = false;
    else {
        const QDir from(info.folder);
        const QDir to(cacheDir());
        const QStringList names = from.entryList({QStringLiteral("*.kdq"), QStringLiteral("*.kdq.info")}, QDir::Files);
        for (const QString& name : names)
            if (!QFile::copy(from.filePath(name), to.filePath(name)))
                copied = false;
    }
    updateStateAll();
    return copied;
}

QString TLDataCacheManager::sidecarPath(const QString& featureStoreFile)
{
    return featureStoreFile + QStringLiteral(".info");
}

QString TLDataCacheManager::iterationCachePath(const QString& featureStoreFile, int iteration)
{
    // For out.kdq and iteration 3 this gives out_3.kdq in the same folder.
    const QFileInfo store(featureStoreFile);
    return QDir(store.path()).filePath(store.completeBaseName() + QLatin1Char('_') + QString::number(iteration)
                                       + QLatin1Char('.') + store.suffix());
}

void TLDataCacheManager::removeIterationCaches(const QString& featureStoreFile)
{
    const QFileInfo store(featureStoreFile);
    const QString base = store.completeBaseName() + QLatin1Char('_');
    const QString suffix = QLatin1Char('.') + store.suffix();
    const QDir dir(store.path());
    for (const QString& name : dir.entryList({base + QLatin1Char('*') + suffix}, QDir::Files)) {
        // The wildcard alone matches too much: for out.kdq it finds both out_12.kdq and
        // out_a1.kdq, but only the first has nothing except digits between base and suffix, so the
        // second is kept.
        const QStringView number = QStringView(name).mid(base.size(), name.size() - base.size() - suffix.size());
        if (!number.isEmpty() && std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }))
            QFile::remove(dir.filePath(name));
    }
}

QString resolveIterationCachePath(const TLFeatPort* port, const QString& cachePath)
{
    const TLNode* node = port ? port->parentNode() : nullptr;
    const TLLoopNode* loop = node ? node->enclosingLoop() : nullptr;
    if (!loop || loop->currentIterationCount() < 1 || cachePath.isEmpty())
        return cachePath;
    const QString iteration = TLDataCacheManager::iterationCachePath(cachePath, loop->currentIterationCount());
    // The size is 0 for a missing file as well as for an empty one, so both fall back to the plain
    // path.
    return QFileInfo(iteration).size() > 0 ? iteration : cachePath;
}

// Describes the port, its own node, the nodes upstream and their links as text, then hashes it. A
// change to a listed value makes a stored signature differ and its store stale; a node's position
// is not listed, so moving a node does not count. Changing the line format here makes existing
// signatures differ too.
QByteArray TLDataCacheManager::upstreamSignature(const TLFeatPort* port)
{
    auto* start = port ? dynamic_cast<TLNetworkNode*>(port->parentNode()) : nullptr;
    if (!start)
        return QByteArray();
    QList<TLNetworkNode*> nodes{start};
    QSet<TLNetworkNode*> seen{start};
    QList<TLFeatLink*> links;
    // The list grows while the loop runs, which walks upstream breadth first; seen keeps each node
    // to one visit, so a cycle in the links cannot make it run forever.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        for (TLFeatLink* link : nodes.at(i)->connectedLinks(TLNetworkNode::Upstream)) {
            links.append(link);
            auto* from = link->fromPort() ? dynamic_cast<TLNetworkNode*>(link->fromPort()->parentNode()) : nullptr;
            if (from && !seen.contains(from)) {
                seen.insert(from);
                nodes.append(from);
            }
        }
    }
    auto pidText = [](const TLObject* o) { return o->persistentID().toString(); };
    // Nodes are sorted by persistent id, and parameters and links by text, so that the order of
    // walking does not alter the hash.
    std::sort(nodes.begin(), nodes.end(), [&](TLNetworkNode* a, TLNetworkNode* b) { return pidText(a) < pidText(b); });
    QStringList lines;
    lines.append(QStringLiteral("port ") + port->uniqueIdentifier());
    for (TLNetworkNode* node : std::as_const(nodes)) {
        QString kind = QString::number(int(node->objectType()));
        if (auto* t = dynamic_cast<TLTransformerNode*>(node))
            kind = QStringLiteral("transformer ") + t->transformerTypeName() + QLatin1Char(' ') + QString::number(t->version());
        else if (auto* r = dynamic_cast<TLRecordNode*>(node)) {
            kind = QStringLiteral("featuretype ") + r->keyword() + (r->isSourceNode() ? QStringLiteral(" source") : QString());
            // Pointing a feature type at another dataset or format makes the caches downstream of
            // it stale.
            if (auto* main = r->document() ? dynamic_cast<TLMainDoc*>(r->document()) : nullptr)
                if (DatasetMgr* dataset = main->datasetMgr(r->keyword()))
                    kind += QLatin1Char(' ') + dataset->getFormatName() + QLatin1Char(' ')
                        + dataset->dataset(TLParameterOwner::kUnpackDecoded);
        }
        lines.append(QStringLiteral("node %1 %2 %3 %4").arg(pidText(node), kind, node->name(),
                                                             node->isEnabled() ? QStringLiteral("on") : QStringLiteral("off")));
        if (auto* owner = dynamic_cast<const TLParameterOwner*>(node)) {
            QStringList names = owner->parameterNames();
            names.sort();
            for (const QString& name : std::as_const(names))
                lines.append(QStringLiteral("  %1=%2").arg(name, owner->getParameterValue(name, TLParameterOwner::kUnpackDecoded)));
        }
    }
    QStringList linkLines;
    for (TLFeatLink* link : std::as_const(links))
        if (link->fromPort() && link->toPort())
            linkLines.append(QStringLiteral("link %1 %2").arg(link->fromPort()->uniqueIdentifier(), link->toPort()->uniqueIdentifier()));
    linkLines.sort();
    lines += linkLines;
    return QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool TLDataCacheManager::writeSidecar(const QString& featureStoreFile, const QByteArray& signature, qint64 features,
                                      bool complete)
{
    // Only a regular file is replaced: never what a link points at, a pipe or a device.
    return vxk::AtomicFile::writeFile(sidecarPath(featureStoreFile), sidecarText(signature, features, complete));
}

QByteArray TLDataCacheManager::sidecarText(const QByteArray& signature, qint64 features, bool complete)
{
    const QJsonObject o{{QStringLiteral("complete"), complete},
                        {QStringLiteral("signature"), QString::fromLatin1(signature)},
                        {QStringLiteral("features"), double(features)}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// False means either that the store is incomplete or that the store or its sidecar cannot be read;
// a sidecar above 4096 bytes counts as unreadable. In that second case the outputs are left
// untouched, so callers must set them beforehand. Text that is no JSON object gives an empty
// signature, 0 features and false.
bool TLDataCacheManager::readSidecar(const QString& featureStoreFile, QByteArray* signature, qint64* features)
{
    QFile file(sidecarPath(featureStoreFile));
    if (!QFile::exists(featureStoreFile) || file.size() > 4096 || !file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    if (signature)
        *signature = o.value(QLatin1String("signature")).toString().toLatin1();
    if (features)
        *features = qint64(o.value(QLatin1String("features")).toDouble());
    return o.value(QLatin1String("complete")).toBool();
}
