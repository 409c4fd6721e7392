// The transformer context's schema knowledge beyond the transformer's configuration: the feature types
// of the workspace with SQLite types, and the schemas of the data caches upstream, read from their
// feature stores by the engine.
#include "parameters/tltransformeruicontext.h"

#include "catalogue/formatutil.h"
#include "catalogue/zyvdatatypemgr.h"
#include "engine/finalizecachescommand.h"
#include "engine/readallschema.h"
#include "engine/zyvobjectsdispatcher.h"
#include "uicore/core.h"
#include "uicore/loglevel.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvprogressdialog.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

using Schema = ui::param::def::IUIContext::Schema;

namespace {

// In milliseconds. It is atomic because reads may run on threads other than the one that sets it.
// A read takes the value once, at its start, so a change reaches only the reads that begin later.
std::atomic<int> gSchemaReadTimeLimit{30000};
// A read that is not done by then gets a progress dialog with Cancel.
constexpr int kProgressDelay = 300;

// The schemas of complete caches, by their paths joined with ";". Entries are never replaced.
struct SchemaCache
{
    QMutex mutex;
    // The key keeps the order of the paths: a;b and b;a are two entries, even though they name the
    // same stores.
    QHash<QString, Schema> byPaths;
};

SchemaCache& schemaCache()
{
    // C++ builds a local static at the first call and guards that against concurrent callers, so
    // nothing depends on the order in which globals start up.
    static SchemaCache cache;
    return cache;
}

// Holds the engine objects' dispatcher while a read runs.
struct DispatcherHold
{
    // Tied to a scope so that the early return of a read given up releases the dispatcher just as
    // the normal end does.
    DispatcherHold() { ui::cmd::ZYVObjectsDispatcher::acquire(); }
    ~DispatcherHold() { ui::cmd::ZYVObjectsDispatcher::release(); }
};

// What the result handlers of one read write into. A read given up (cancelled, out of time) is
// abandoned: a command still running then writes nothing more.
struct ReadState
{
    // The result handler is connected directly and so runs on whichever thread emits, while the
    // waiting thread sets the flag and copies the schema. The mutex covers all the fields below.
    QMutex mutex;
    bool abandoned = false;
    Schema schema;
    // Names taken so far over all the stores of one read. An attribute held by two stores is
    // listed once, with the type that the first of them gave.
    QSet<QString> seenAttributes;
    QSet<QString> seenGeometries;

    // Merges a batch into the one schema. attributeNames and attributeTypes are parallel lists,
    // where index n of one belongs to index n of the other, so a name is never appended without a
    // type.
    void add(const QList<ui::cmd::SchemaResult>& results)
    {
        QMutexLocker lock(&mutex);
        // Tested under the same lock that performReadSchema takes to set it: a batch is merged
        // whole before the schema is copied, or dropped whole.
        if (abandoned)
            return;
        static const QString geometryPrefix = QStringLiteral("zyv_geometry{");
        for (const ui::cmd::SchemaResult& result : results) {
            schema.attributeNames.reserve(schema.attributeNames.size() + result.attributeNames.size());
            schema.attributeTypes.reserve(schema.attributeTypes.size() + result.attributeNames.size());
            for (const QString& name : result.attributeNames) {
                // Geometries listed among the attribute names are left out here; they enter the
                // schema through geometryFromFeature below.
                if (name.startsWith(geometryPrefix) || seenAttributes.contains(name))
                    continue;
                seenAttributes.insert(name);
                schema.attributeNames.append(name);
                QString type = result.attributeTypes.value(name);
                // value() gives an empty string for a name without a type. Filling in the default
                // keeps the two lists the same length.
                if (type.isEmpty())
                    type = QLatin1String(ui::core::Core::kDefaultAttributeType);
                // Comes after the default is filled in, so that a default is subject to the same
                // replacement.
                if (type == QLatin1String("text"))
                    type = QStringLiteral("buffer");
                schema.attributeTypes.append(type);
            }
            const QString geometry = ui::cmd::geometryFromFeature(result).geometryName;
            if (!geometry.isEmpty() && !seenGeometries.contains(geometry)) {
                seenGeometries.insert(geometry);
                schema.geometryNames.append(geometry);
            }
        }
    }
};

// Waits for `done` until the deadline. On the GUI thread the events go on, and a progress dialog
// with Cancel shows once the wait is longer than a moment. Answers whether `done` holds; `cancelled`
// tells whether the user gave up.
bool waitFor(const std::function<bool()>& done, QObject* finishedSource, const char* finishedSignal,
             const QDeadlineTimer& deadline, bool& cancelled)
{
    // Work already done needs no event loop and no dialog, and counts as done even when the
    // deadline has passed.
    if (done())
        return true;
    // The cast fails under a plain QCoreApplication, which cannot show widgets. Such a process
    // polls, even on its main thread.
    const bool guiThread = qobject_cast<QApplication*>(QCoreApplication::instance())
        && QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!guiThread) {
        // No events are processed on this path; the condition is looked at every 5 ms. The final
        // done() still catches work that ended right at the deadline.
        while (!done() && !deadline.hasExpired())
            QThread::msleep(5);
        return done();
    }
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // What is left of the deadline, not the full limit, because performReadSchema passes one
    // deadline to several waits. With 30000 ms in all and 12000 ms spent on the first store, the
    // second gets 18000. A spent deadline gives 0, which ends the loop as soon as it handles
    // timers.
    limit.start(int(std::max<qint64>(0, deadline.remainingTime())));
    // Queued, so that a signal from another thread makes quit() run on this thread and inside the
    // loop. A direct quit() that came just before exec() would have no effect on it.
    if (finishedSource && finishedSignal)
        QObject::connect(finishedSource, finishedSignal, &loop, SLOT(quit()), Qt::QueuedConnection);
    // Declared before the timer whose handler fills it, so the timer is gone first on return.
    // Deleting the dialog also takes it off the screen.
    std::unique_ptr<QZYVProgressDialog> progress;
    QTimer showProgress;
    showProgress.setSingleShot(true);
    QObject::connect(&showProgress, &QTimer::timeout, &loop, [&] {
        // A minimum and maximum of 0 give a busy bar, as there is no count of steps to show.
        progress = std::make_unique<QZYVProgressDialog>(QObject::tr("Reading Cached Schemas"),
                                                        QObject::tr("Reading the schemas of the data caches..."), 0,
                                                        0, QApplication::activeWindow());
        // Keeps the user from working in the other windows while the nested loop runs. Until the
        // dialog shows, that loop still delivers input to them.
        progress->setWindowModality(Qt::ApplicationModal);
        QObject::connect(progress.get(), &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            loop.quit();
        });
        progress->show();
    });
    showProgress.start(kProgressDelay);
    // The finished signal may have come before the connection was made.
    if (!done())
        loop.exec();
    // Cancel can arrive just as the work ends. The answer is then true with cancelled set as well,
    // so callers test both.
    return done();
}

} // namespace

int TLTransformerUIContext::schemaReadTimeLimit()
{
    return gSchemaReadTimeLimit.load();
}

void TLTransformerUIContext::setSchemaReadTimeLimit(int msecs)
{
    // Negative values become 0, which makes a deadline that has already expired. Passed on as it
    // is, -1 would mean to QDeadlineTimer that it never expires.
    gSchemaReadTimeLimit.store(std::max(0, msecs));
}

// Maps a feature type's name to a flat list in which attribute names and SQLite types alternate:
// name, type, name, type. The record nodes of the main document come first; the feature types
// linked into this transformer follow and replace an entry of the same name. Without a main
// document or an SQLite manager the map is empty.
QMap<QString, QList<QString>> TLTransformerUIContext::getFeatureTypeInfo() const
{
    QMap<QString, QList<QString>> info;
    TLMainDoc* main = mainDocument();
    const RecordNodeMgr* records = main ? main->recordNodeMgr() : nullptr;
    if (!records)
        return info;
    const std::unique_ptr<ZYVDataTypeMgr> sqlite = getZYVDataTypeMapper(QStringLiteral("SQLITE3"), false);
    if (!sqlite)
        return info;
    const QString sqliteLongName = ui::param::model::FormatUtil::instance().longName(sqlite->format());
    // Types of one feature type's attributes, converted with that feature type's own types. Feature
    // types of one format share one manager, so a workspace of many feature types builds few.
    QHash<QString, std::shared_ptr<ZYVDataTypeMgr>> managers;
    auto managerOf = [&](const TLFeatureType* featureType) -> std::shared_ptr<ZYVDataTypeMgr> {
        const TLRecordNode* record = dynamic_cast<const TLRecordNode*>(featureType->node());
        // The sign separates the two directions of a format, since a source node and a destination
        // node may need different type mappings: format F is kept under F< for sources and under
        // F> otherwise.
        const QString key = record ? record->format() + (record->isSourceNode() ? QLatin1String("<") : QLatin1String(">"))
                                   : QString();
        if (record) {
            auto found = managers.constFind(key);
            if (found != managers.cend())
                return found.value();
        }
        // The shared pointer takes over ownership. A feature type whose node is not a record node
        // has no format to serve as a key, so its manager is built anew on each call. A null
        // manager is passed on too, and append then uses the stored type unconverted.
        std::shared_ptr<ZYVDataTypeMgr> manager(featureType->zyvDataTypeMgr().release());
        if (record)
            managers.insert(key, manager);
        return manager;
    };
    auto append = [&](QList<QString>& list, const TLAttribute* attribute, const ZYVDataTypeMgr* own) {
        const zqw::AttributeDef& def = attribute->attributeDef();
        QString type = def.type;
        if (own && own->format() != sqlite->format())
            type = own->convert(type, sqlite.get());
        if (type.isEmpty())
            type = sqlite->defaultAttributeTypeName();
        // Neither the conversion nor the default gave a type. The name is left out along with it,
        // since a name on its own would shift each later pair in the list.
        if (type.isEmpty()) {
            logMessage(QObject::tr("Skipping attribute '%1' - unable to determine type for format '%2'")
                           .arg(def.name, sqliteLongName),
                       ui::core::LogLevel::kError);
            return;
        }
        list.append(def.name);
        list.append(type);
    };
    for (const QString& keyword : main->keywords())
        for (const TLRecordNode* node : records->getList(keyword)) {
            const TLFeatureType* featureType = node->recordFeatureType();
            if (!featureType)
                continue;
            const std::shared_ptr<ZYVDataTypeMgr> own = managerOf(featureType);
            QList<QString> list;
            for (const TLAttribute* attribute : featureType->attributes())
                if (attribute->isExposed())
                    append(list, attribute, own.get());
            info.insert(node->name(), list);
        }
    if (const TLTransformerNode* transformer = node())
        for (const TLFeatureType* input : transformer->featureTypes(TLObjProps::InputPort)) {
            if (!input->port())
                continue;
            for (const TLFeatLink* link : input->port()->connectedFeatureLinks(false)) {
                const TLFeatPort* from = link->fromPort();
                const TLFeatureType* source = from ? from->featureType() : nullptr;
                if (!source)
                    continue;
                const std::shared_ptr<ZYVDataTypeMgr> own = managerOf(source);
                QList<QString> list;
                // Unlike for the record nodes above, attributes that are not exposed are listed
                // too.
                for (const TLAttribute* attribute : source->attributes())
                    append(list, attribute, own.get());
                info.insert(source->name(), list);
            }
        }
    return info;
}

// Lists the caches feeding this transformer, in the order of its inputs. kind is 0 for up to date,
// 1 for stale, 2 for partial or still updating and 3 for the rest; schemaFromCaches groups by it
// and reads nothing for 3.
std::vector<ui::param::def::IUIContext::DataCache> TLTransformerUIContext::upstreamDataCaches() const
{
    std::vector<DataCache> caches;
    const TLTransformerNode* transformer = node();
    if (!transformer)
        return caches;
    TLSuperDoc* superDoc = transformer->document() ? transformer->document()->parent() : nullptr;
    const QString cacheDir =
        superDoc && superDoc->dataCacheManager() ? superDoc->dataCacheManager()->cacheDir() : QString();
    const int dataAwareMax = ui::core::SettingsManager::getDataAwareMaxFeatures();
    QSet<QString> added;
    for (const TLFeatPort* input : transformer->inputs())
        for (const TLFeatPort* upstream : input->connectedPorts()) {
            const QString path = cacheDir.isEmpty() ? QString() : upstream->featureStoreFile(cacheDir);
            // An upstream port linked to two inputs has one store file, which is listed once.
            if (added.contains(path))
                continue;
            added.insert(path);
            DataCache cache;
            cache.kind = 3;
            cache.port = upstream->featureType() ? upstream->featureType()->name() : upstream->name();
            cache.path = path;
            cache.incomplete = false;
            switch (upstream->recordedCacheState()) {
            case TLObjProps::CacheUpdating:
            case TLObjProps::CacheStaleUpdating:
                cache.kind = 2;
                // With a maximum of 1000, a cache that is updating and holds 400 features is
                // marked, and schemaFromCaches has it finalized before reading it. At 1000
                // features the flag stays false and the store is read as it stands.
                cache.incomplete = upstream->cachedFeatureCount() < dataAwareMax;
                break;
            case TLObjProps::CacheUpToDate: cache.kind = 0; break;
            case TLObjProps::CacheStale: cache.kind = 1; break;
            case TLObjProps::CacheIncomplete: cache.kind = 2; break;
            default: cache.kind = 3; break;
            }
            caches.push_back(cache);
        }
    return caches;
}

// Groups the stores by kind and reads each group as one schema. The three group reads, the
// finalizing and the last read each start a deadline of their own, so one call can last several
// times the limit.
ui::param::def::IUIContext::SchemaFromCaches
TLTransformerUIContext::schemaFromCaches(const std::vector<DataCache>& caches) const
{
    SchemaFromCaches out;
    QList<QString> byKind[3];
    QList<QString> incomplete;
    for (const DataCache& cache : caches) {
        // size() is 0 for a file that does not exist as well as for an empty one, so a port
        // without a store causes no failing read.
        if (QFileInfo(cache.path).size() == 0)
            continue;
        if (cache.incomplete)
            incomplete.append(cache.path);
        else if (cache.kind >= 0 && cache.kind <= 2)
            byKind[cache.kind].append(cache.path);
    }
    out.upToDate = schemaFromKDQ(byKind[0]);
    out.stale = schemaFromKDQ(byKind[1]);
    out.incomplete = schemaFromKDQ(byKind[2]);
    if (incomplete.isEmpty())
        return out;
    const std::optional<QUuid> run = activeTranslationId();
    if (!run)
        return out; // no run to finalize them: they add nothing
    const QDeadlineTimer deadline(schemaReadTimeLimit());
    int status = -1;
    QObject context;
    const QSharedPointer<ui::cmd::FinalizeCachesCommand> finalize = ui::cmd::FinalizeCachesCommand::start(
        *run, incomplete, &context, [&status](int value) { status = value; }, nullptr);
    bool cancelled = false;
    const bool finished = waitFor([&] { return status >= 0; }, nullptr, nullptr, deadline, cancelled);
    // The schemas of the three groups are already in the answer and still go out; only the stores
    // that needed finalizing are missing from it.
    if (!finished || cancelled) {
        finalize->cancel();
        return out;
    }
    // Read directly and not through schemaFromKDQ: the run may still add to these stores, and a
    // kept schema would hide attributes that arrive later.
    const Schema read = performReadSchema(incomplete);
    out.incomplete.attributeNames += read.attributeNames;
    out.incomplete.attributeTypes += read.attributeTypes;
    out.incomplete.geometryNames += read.geometryNames;
    return out;
}

// Whole schemas are read although only the names are used. Complete readings are kept, so asking
// for the geometry names of the same caches afterwards can reuse them.
ui::param::def::IUIContext::NamesByCacheKind
TLTransformerUIContext::attrNamesFromCaches(const std::vector<DataCache>& caches) const
{
    const SchemaFromCaches schemas = schemaFromCaches(caches);
    return {schemas.upToDate.attributeNames, schemas.stale.attributeNames, schemas.incomplete.attributeNames};
}

ui::param::def::IUIContext::NamesByCacheKind
TLTransformerUIContext::geomNamesFromCaches(const std::vector<DataCache>& caches) const
{
    const SchemaFromCaches schemas = schemaFromCaches(caches);
    return {schemas.upToDate.geometryNames, schemas.stale.geometryNames, schemas.incomplete.geometryNames};
}

// The names come straight from the upstream stores; no comparison with the exposed attributes is
// made here.
ui::param::def::IUIContext::NamesByCacheKind TLTransformerUIContext::unexposedAttributes() const
{
    return attrNamesFromCaches(upstreamDataCaches());
}

ui::param::def::IUIContext::NamesByCacheKind TLTransformerUIContext::unexposedGeometries() const
{
    const SchemaFromCaches schemas = schemaFromCaches(upstreamDataCaches());
    return {schemas.upToDate.geometryNames, schemas.stale.geometryNames, schemas.incomplete.geometryNames};
}

Schema TLTransformerUIContext::schemaFromKDQ(const QList<QString>& paths)
{
    const QString key = paths.join(QLatin1Char(';'));
    SchemaCache& cache = schemaCache();
    {
        // Held for the lookup alone. A read can take as long as the limit and may run an event
        // loop, through which this method could be entered again on the same thread; a lock still
        // held would then block it for good. Two callers may therefore read the same stores at the
        // same time.
        QMutexLocker lock(&cache.mutex);
        const auto found = cache.byPaths.constFind(key);
        if (found != cache.byPaths.cend())
            return found.value();
    }
    bool complete = false;
    const Schema read = performReadSchema(paths, &complete);
    if (complete) {
        QMutexLocker lock(&cache.mutex);
        cache.byPaths.insert(key, read); // a key already taken keeps its first reading
    }
    return read;
}

// Reads the stores one after another into a single schema, all under one deadline. What was
// gathered is returned even after a failure; complete, if given, tells whether every store was
// read without an error.
Schema TLTransformerUIContext::performReadSchema(const QList<QString>& paths, bool* complete)
{
    if (complete)
        *complete = true;
    // Nothing to read counts as complete and returns before the dispatcher is acquired.
    if (paths.isEmpty())
        return {};
    DispatcherHold hold;
    // Shared with the result handlers, so that one still running when this method returns does not
    // write into freed memory.
    auto state = std::make_shared<ReadState>();
    const QDeadlineTimer deadline(schemaReadTimeLimit());
    for (const QString& path : paths) {
        auto command = std::make_shared<ui::cmd::ReadAllSchema>(14);
        command->setFormatName(QStringLiteral("KDQ"));
        command->setDatasetName(path);
        command->setDirectives({QStringLiteral("READ_CACHED_SCHEMA"), QStringLiteral("CACHED_SCHEMA_STANDARD")});
        command->setCacheFeaturesEnabled(true);
        command->setOpenDatasetEnabled(true);
        command->setKeepDatasetOpenEnabled(false);
        command->setKeepReaderAliveEnabled(false);
        // Lives for one command. Its destruction at the end of the pass cuts the connection to
        // that command.
        QObject receiver;
        QObject::connect(
            command.get(), &ui::cmd::ReadAllSchema::resultReady, &receiver,
            [state](const QList<ui::cmd::SchemaResult>& results) { state->add(results); }, Qt::DirectConnection);
        ui::cmd::ZYVObjectsDispatcher::instance()->dispatch(command, ui::cmd::THIS_PROCESS);
        bool cancelled = false;
        const bool finished = waitFor([&command] { return command->isFinished(); }, command.get(), SIGNAL(finished()),
                                      deadline, cancelled);
        if (!finished || cancelled) {
            // Given up: the command stops at its next check, and whatever it still reports is dropped.
            command->cancel();
            // Waits for an add() in progress, then shuts out later ones. The stores still to come
            // are not tried, and the answer holds what was merged up to now.
            QMutexLocker lock(&state->mutex);
            state->abandoned = true;
            if (complete)
                *complete = false;
            return state->schema;
        }
        // A store that could not be read adds nothing; the answer is then not kept either, so that the
        // store is read again once it can be.
        if (!command->errorMessage().isEmpty() && complete)
            *complete = false;
    }
    QMutexLocker lock(&state->mutex);
    return state->schema;
}
