#include "zyvtest.h"

#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/documentexecutor.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/zyvarchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const char kCachedWorkspace[] = R"(ZQW0001
#! LAST_SAVE_BUILD="26345"
#! ENABLE_DATA_CACHING="Yes"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="SRC">
    <dataset keyword="SRC" reader="1" format="CSV">
      <parameter name="SRC_DATASET" value="roads.csv"/>
    </dataset>
    <dataset keyword="DST" reader="0" format="CSV">
      <parameter name="DST_DATASET" value="out.csv"/>
    </dataset>
    <record id="1" pid="6b1f0c8e-0000-4000-8000-000000000001" keyword="SRC" source="1" format="CSV" name="roads" x="0" y="0" w="100" h="30">
      <featuretype id="1.1" side="out" name="roads"><port id="1.2"/></featuretype>
    </record>
    <transformer id="2" pid="6b1f0c8e-0000-4000-8000-000000000002" type="AttributeCreator" name="Tag" x="200" y="0" w="100" h="30">
      <parameter name="NEW_ATTRIBUTES" value="tag,a"/>
      <featuretype id="2.1" side="in" name="Input"><port id="2.2"/></featuretype>
      <featuretype id="2.3" side="out" name="Output"><port id="2.4"/></featuretype>
    </transformer>
    <record id="3" pid="6b1f0c8e-0000-4000-8000-000000000003" keyword="DST" source="0" format="CSV" name="out" x="400" y="0" w="100" h="30">
      <featuretype id="3.1" side="in" name="out"><port id="3.2"/></featuretype>
    </record>
    <link id="4" pid="6b1f0c8e-0000-4000-8000-000000000004" from="1.2" to="2.2"/>
    <link id="5" pid="6b1f0c8e-0000-4000-8000-000000000005" from="2.4" to="3.2"/>
  </document>
</workspace>
)";

// The workspace above as "cached.zqw" in the folder, with its reader's data.
bool writeCachedWorkspace(const QTemporaryDir& dir, const QByteArray& csvText)
{
    QFile file(dir.filePath(QStringLiteral("cached.zqw")));
    QFile csv(dir.filePath(QStringLiteral("roads.csv")));
    return file.open(QIODevice::WriteOnly) && file.write(kCachedWorkspace) > 0 && csv.open(QIODevice::WriteOnly)
        && csv.write(csvText) == csvText.size();
}

using States = QList<QPair<int, int>>; // recorded, run: reader's port, then the creator's

States cacheStates(TLDataCacheManager& manager)
{
    States out;
    for (TLFeatPort* port : manager.cachedPorts())
        out.append({int(port->recordedCacheState()), int(port->runCacheState())});
    return out;
}

} // namespace

class TestDataCacheManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statesFollowTheCachesOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cached.zqw"));
        QVERIFY(writeCachedWorkspace(dir, "id\n1\n2\n3\n"));

        TLSuperDoc superDoc;
        QVERIFY(WorkspaceLoader(&superDoc, path).loadFile(true, false, -1));
        TLDataCacheManager manager(&superDoc);
        QVERIFY(manager.validateCacheDir());
        QVERIFY(manager.cacheDir().startsWith(QDir::homePath()));
        QCOMPARE(manager.cachedPorts().size(), 2);
        manager.updateStateAll();
        QCOMPARE(cacheStates(manager), (States{{0, 0}, {0, 0}}));

        QProcess engine;
        engine.start(zyvtest::binDir() + QStringLiteral("/zyv"),
                     {path, QStringLiteral("DATA_CACHE_DIR"), manager.cacheDir()});
        QVERIFY(engine.waitForFinished(30000));
        QCOMPARE(engine.exitCode(), 0);
        QCOMPARE(manager.updateStateAll(), 2);
        QCOMPARE(cacheStates(manager), (States{{3, 3}, {3, 3}}));
        QCOMPARE(manager.cachedPorts().at(1)->cachedFeatureCount(), qint64(3));

        // An edit upstream of a cache makes it stale; the reader's cache stays valid.
        auto* creator = dynamic_cast<TLTransformerNode*>(manager.cachedPorts().at(1)->networkNode());
        QVERIFY(creator);
        creator->setParameterValue(QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("tag,b"));
        manager.updateStateAll();
        QCOMPARE(cacheStates(manager), (States{{3, 3}, {4, 4}}));
        creator->setParameterValue(QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("tag,a"));

        // A store whose sidecar says it is incomplete (the run that wrote it did not end well) is
        // incomplete while it matches the workspace, and stale after an edit upstream, as a complete one.
        const QString creatorStore = manager.cachedPorts().at(1)->featureStoreFile(manager.cacheDir());
        QVERIFY(TLDataCacheManager::writeSidecar(creatorStore, TLDataCacheManager::upstreamSignature(manager.cachedPorts().at(1)), 3, false));
        manager.updateStateAll();
        QCOMPARE(cacheStates(manager), (States{{3, 3}, {5, 5}}));
        QCOMPARE(manager.cachedPorts().at(1)->cachedFeatureCount(), qint64(3));
        creator->setParameterValue(QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("tag,b"));
        manager.updateStateAll();
        QCOMPARE(cacheStates(manager), (States{{3, 3}, {4, 4}}));
        creator->setParameterValue(QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("tag,a"));
        // A store without a sidecar is incomplete too; the workspace may let runs take it as it is.
        QVERIFY(QFile::remove(TLDataCacheManager::sidecarPath(creatorStore)));
        manager.updateStateAll();
        QCOMPARE(cacheStates(manager), (States{{3, 3}, {5, 5}}));
        superDoc.mainDocument()->setParameterValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING"), QStringLiteral("UpToDate"));
        manager.updateStateAll();
        QCOMPARE(cacheStates(manager), (States{{3, 3}, {5, 3}}));

        // A failed run keeps what it wrote, incomplete; an interrupted one drops everything.
        manager.updateCacheAfterRun(DocumentExecutor::Failed, {});
        QCOMPARE(cacheStates(manager), (States{{3, 3}, {5, 3}}));
        QVERIFY(QFile::exists(creatorStore));
        manager.updateCacheAfterRun(DocumentExecutor::Interrupted, {});
        QCOMPARE(cacheStates(manager), (States{{0, 0}, {0, 0}}));
        QCOMPARE(QDir(manager.cacheDir()).entryList(QDir::Files), QStringList());
    }

    // While a run writes caches they read as updating (stale while updating when the earlier cache was
    // stale, also once the new store is on disk); the end of the run reads the disk again. The cache
    // button's owners (the output feature type, and a reader of one feature type) carry the port's state,
    // its record count and the viewed mark, which a cleared cache keeps only while the viewer shows it.
    void writingPortsAndTheCacheMark()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cached.zqw"));
        QVERIFY(writeCachedWorkspace(dir, "id\n1\n2\n3\n"));
        TLSuperDoc superDoc;
        QVERIFY(WorkspaceLoader(&superDoc, path).loadFile(true, false, -1));
        TLDataCacheManager manager(&superDoc);
        QVERIFY(manager.validateCacheDir());
        QProcess engine;
        engine.start(zyvtest::binDir() + QStringLiteral("/zyv"), {path, QStringLiteral("DATA_CACHE_DIR"), manager.cacheDir()});
        QVERIFY(engine.waitForFinished(30000));
        manager.updateStateAll();
        TLFeatPort* reader = manager.cachedPorts().at(0);
        TLFeatPort* creator = manager.cachedPorts().at(1);
        auto* node = dynamic_cast<TLTransformerNode*>(creator->networkNode());
        node->setParameterValue(QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("tag,b"));
        manager.updateStateAll();
        QCOMPARE(cacheStates(manager), (States{{3, 3}, {4, 4}}));

        manager.setWritingPorts({reader->uniqueIdentifier(), creator->uniqueIdentifier()});
        QCOMPARE(cacheStates(manager), (States{{1, 1}, {2, 2}}));
        // The engine writes the new store (its sidecar says incomplete until the run ends): still stale
        // while updating.
        QVERIFY(TLDataCacheManager::writeSidecar(creator->featureStoreFile(manager.cacheDir()),
                                                 TLDataCacheManager::upstreamSignature(creator), 3, false));
        manager.updateStateAll();
        QCOMPARE(cacheStates(manager), (States{{1, 1}, {2, 2}}));
        manager.updateCacheAfterRun(DocumentExecutor::Failed, {});
        QVERIFY(manager.writingPorts().isEmpty());
        QCOMPARE(cacheStates(manager), (States{{3, 3}, {5, 5}}));

        const auto info = [](const TLObject* object) {
            TLObjPropsRecord record;
            object->fillInObjectInfo(&record);
            return record;
        };
        const TLObject* readerNode = reader->networkNode();
        const TLObject* creatorType = creator->featureType();
        QCOMPARE(TLFeatPort::cacheButtonOwners(reader), (QList<const TLObject*>{reader->featureType(), readerNode}));
        QCOMPARE(TLFeatPort::cacheButtonOwners(creator), QList<const TLObject*>{creatorType});
        QCOMPARE(info(readerNode).property(TLObjProps::CacheStateProperty).toInt(), int(TLObjProps::CacheUpToDate));
        QCOMPARE(info(readerNode).property(TLObjProps::CacheRecordCountProperty).toString(), QStringLiteral("3"));
        QVERIFY(!info(readerNode).property(TLObjProps::CacheViewingProperty).toBool());
        QCOMPARE(info(creatorType).property(TLObjProps::CacheStateProperty).toInt(), int(TLObjProps::CacheIncomplete));
        QCOMPARE(info(creatorType).property(TLObjProps::CacheRecordCountProperty).toString(), QStringLiteral("3"));
        // No mark on an input port's feature type.
        QVERIFY(TLFeatPort::cacheButtonOwners(node->inputs().first()).isEmpty());

        reader->setCacheViewed(true);
        QVERIFY(info(readerNode).property(TLObjProps::CacheViewingProperty).toBool());
        QVERIFY(info(reader->featureType()).property(TLObjProps::CacheViewingProperty).toBool());
        reader->setCacheViewed(false);
        QVERIFY(!info(readerNode).property(TLObjProps::CacheViewingProperty).toBool());
        manager.resetCache();
        QCOMPARE(info(readerNode).property(TLObjProps::CacheStateProperty).toInt(), int(TLObjProps::CacheMissing));
    }

    // The end of a stopped or failed run: the caches a stop finalised stay complete unless the stop
    // discarded them; what stayed incomplete is kept incomplete unless the stop discarded it.
    void stoppedRunCaches_data()
    {
        QTest::addColumn<int>("runState");
        QTest::addColumn<bool>("finalized"); // the stop finalised the creator's cache
        QTest::addColumn<bool>("complete");  // the creator's cache has a complete sidecar at the end (else an incomplete one)
        QTest::addColumn<int>("state");      // the creator's cache state afterwards, -1 when its store is gone
        QTest::newRow("stopped, finalised without sidecar: kept complete")
            << int(DocumentExecutor::Cancelled) << true << false << int(TLObjProps::CacheUpToDate);
        QTest::newRow("stopped, never finalised: kept incomplete")
            << int(DocumentExecutor::Cancelled) << false << false << int(TLObjProps::CacheIncomplete);
        QTest::newRow("discarded, finalised: removed") << int(DocumentExecutor::CancelledDiscarded) << true << true << -1;
        QTest::newRow("discarded, never finalised: removed") << int(DocumentExecutor::CancelledDiscarded) << false << false << -1;
        QTest::newRow("discarded, complete from before: kept")
            << int(DocumentExecutor::CancelledDiscarded) << false << true << int(TLObjProps::CacheUpToDate);
        QTest::newRow("failed, left incomplete: kept incomplete")
            << int(DocumentExecutor::Failed) << false << false << int(TLObjProps::CacheIncomplete);
    }

    void stoppedRunCaches()
    {
        QFETCH(int, runState);
        QFETCH(bool, finalized);
        QFETCH(bool, complete);
        QFETCH(int, state);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cached.zqw"));
        QVERIFY(writeCachedWorkspace(dir, "id\n1\n2\n"));
        TLSuperDoc superDoc;
        QVERIFY(WorkspaceLoader(&superDoc, path).loadFile(true, false, -1));
        TLDataCacheManager manager(&superDoc);
        manager.resetCache();
        QVERIFY(manager.validateCacheDir());
        QProcess engine;
        engine.start(zyvtest::binDir() + QStringLiteral("/zyv"),
                     {path, QStringLiteral("DATA_CACHE_DIR"), manager.cacheDir()});
        QVERIFY(engine.waitForFinished(30000));
        QCOMPARE(engine.exitCode(), 0);
        TLFeatPort* creator = manager.cachedPorts().at(1);
        const QString store = creator->featureStoreFile(manager.cacheDir());
        if (!complete)
            QVERIFY(TLDataCacheManager::writeSidecar(store, TLDataCacheManager::upstreamSignature(creator), 2, false));
        QSet<QString> recorded;
        for (TLFeatPort* port : manager.cachedPorts())
            recorded.insert(port->uniqueIdentifier());
        const QSet<QString> done = finalized ? QSet<QString>{creator->uniqueIdentifier()} : QSet<QString>{};
        manager.updateCacheAfterRun(runState, recorded, done);
        QCOMPARE(QFile::exists(store), state >= 0);
        QCOMPARE(int(creator->recordedCacheState()), state >= 0 ? state : int(TLObjProps::CacheMissing));
        QCOMPARE(creator->cachedFeatureCount(), state >= 0 ? qint64(2) : qint64(0));
        manager.resetCache();
    }

    // A template may carry the caches of its workspace ("caches/" with "info.json"): the opened
    // workspace takes them over unless they come from a newer feature-store version.
    void templateCaches_data()
    {
        QTest::addColumn<QByteArray>("infoJson");
        QTest::addColumn<bool>("described");
        QTest::addColumn<int>("version");
        QTest::newRow("current version") << QByteArray(R"({"kdqVersion":1})") << true << 1;
        QTest::newRow("newer version") << QByteArray(R"({"kdqVersion":7})") << true << 7;
        QTest::newRow("no description") << QByteArray() << false << 0;
        QTest::newRow("not JSON") << QByteArray("kdqVersion=1") << false << 0;
    }

    void templateCaches()
    {
        QFETCH(QByteArray, infoJson);
        QFETCH(bool, described);
        QFETCH(int, version);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cached.zqw"));
        QVERIFY(writeCachedWorkspace(dir, "id\n1\n2\n"));

        // The caches a finished run left, packed into a template beside the workspace.
        const QString runCaches = dir.filePath(QStringLiteral("runcaches"));
        QProcess engine;
        engine.start(zyvtest::binDir() + QStringLiteral("/zyv"), {path, QStringLiteral("DATA_CACHE_DIR"), runCaches});
        QVERIFY(engine.waitForFinished(30000));
        QCOMPARE(engine.exitCode(), 0);
        QList<ZYVArchive::Entry> entries;
        entries.append({CTrellanTemplate::kManifestName,
                        CTrellanTemplate::manifest(QStringLiteral("cached"), QStringLiteral("cached.zqw"), QString(), {},
                                                   {}, true),
                        QString()});
        entries.append({QStringLiteral("cached.zqw"), QByteArray(kCachedWorkspace), QString()});
        const QStringList stores = QDir(runCaches).entryList(QDir::Files);
        QCOMPARE(stores.size(), 4); // two stores, two sidecars
        for (const QString& name : stores)
            entries.append({QStringLiteral("caches/") + name, QByteArray(), QDir(runCaches).filePath(name)});
        if (!infoJson.isEmpty())
            entries.append({QStringLiteral("caches/info.json"), infoJson, QString()});
        const QString templatePath = dir.filePath(QStringLiteral("cached.zqwt"));
        QString error;
        QVERIFY2(ZYVArchive::create(templatePath, entries, &error), qPrintable(error));

        TLSuperDoc superDoc;
        QString message;
        const QString workspace = superDoc.openTemplate(templatePath, message);
        QVERIFY2(!workspace.isEmpty(), qPrintable(message));
        QVERIFY(WorkspaceLoader(&superDoc, workspace).loadFile(true, false, -1));
        TLDataCacheManager* manager = superDoc.dataCacheManager();
        QCOMPARE(manager, superDoc.dataCacheManager());
        const std::optional<TLDataCacheInfo> info = manager->loadCacheInfo();
        QCOMPARE(info.has_value(), described);
        if (!info)
            return;
        QCOMPARE(info->kdqVersion, version);
        manager->updateStateAll();
        QCOMPARE(cacheStates(*manager), (States{{0, 0}, {0, 0}}));
        QVERIFY(manager->updateCacheFilesFromTemplate(*info));
        QCOMPARE(cacheStates(*manager), (States{{3, 3}, {3, 3}}));
        QCOMPARE(manager->cachedPorts().at(1)->cachedFeatureCount(), qint64(2));
        superDoc.clearLeftoverTempDirs();
    }

    void cacheFolderNames_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("same path") << QStringLiteral("/w/a.zqw") << QStringLiteral("/w/a.zqw") << true;
        QTest::newRow("same name, other folder") << QStringLiteral("/w/a.zqw") << QStringLiteral("/v/a.zqw") << false;
        QTest::newRow("odd characters") << QStringLiteral("/w/a b/../c;d.zqw") << QStringLiteral("/w/c;d.zqw") << true;
    }

    void cacheFolderNames()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        const QString a = TLDataCacheManager::cacheIdForName(first);
        QCOMPARE(a == TLDataCacheManager::cacheIdForName(second), same);
        QVERIFY(!a.contains(QLatin1Char('/')) && !a.contains(QLatin1Char(' ')) && !a.contains(QLatin1Char(';')));
    }

    // A port of a node inside a loop shows the store of the loop's current iteration when it exists and
    // holds something; otherwise (no iteration yet, none written, an empty one, a node outside any loop)
    // its own store. Removing the port's cache removes its iteration stores, and only those.
    void iterationStores()
    {
        QTemporaryDir dir;
        QVERIFY(writeCachedWorkspace(dir, "id\n1\n"));
        TLSuperDoc superDoc;
        QVERIFY(WorkspaceLoader(&superDoc, dir.filePath(QStringLiteral("cached.zqw"))).loadFile(true, false, -1));
        TLDataCacheManager manager(&superDoc);
        QVERIFY(manager.validateCacheDir());
        TLFeatPort* reader = manager.cachedPorts().at(0);
        TLFeatPort* creator = manager.cachedPorts().at(1);
        TLLoopNode* loop = superDoc.mainDocument()->addLoop(QStringLiteral("L"), QRectF(150, -50, 200, 150));
        loop->addToContents({creator->parentNode()->id()});
        QCOMPARE(creator->parentNode()->enclosingLoop(), loop);

        const QString store = creator->featureStoreFile(manager.cacheDir());
        const QString readerStore = reader->featureStoreFile(manager.cacheDir());
        QCOMPARE(TLDataCacheManager::iterationCachePath(store, 2), store.chopped(4) + QStringLiteral("_2.kdq"));
        const auto write = [](const QString& file, const QByteArray& text) {
            QFile f(file);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        QVERIFY(write(store, "last\n") && write(readerStore, "reader\n"));
        QVERIFY(write(TLDataCacheManager::iterationCachePath(store, 1), "one\n"));
        QVERIFY(write(TLDataCacheManager::iterationCachePath(store, 2), "two\n"));
        QVERIFY(write(TLDataCacheManager::iterationCachePath(store, 3), ""));
        QVERIFY(write(TLDataCacheManager::iterationCachePath(readerStore, 2), "reader two\n"));
        const QString notAnIteration = store.chopped(4) + QStringLiteral("_x.kdq");
        QVERIFY(write(notAnIteration, "other\n"));

        QCOMPARE(resolveIterationCachePath(creator, store), store); // no iteration known
        const QList<QPair<int, QString>> cases{{1, TLDataCacheManager::iterationCachePath(store, 1)},
                                               {2, TLDataCacheManager::iterationCachePath(store, 2)},
                                               {3, store},  // empty
                                               {4, store},  // not written
                                               {0, store}}; // reset for a run
        for (const auto& [iteration, expected] : cases) {
            loop->setCurrentIterationCount(iteration);
            QCOMPARE(resolveIterationCachePath(creator, store), expected);
        }
        loop->setCurrentIterationCount(2);
        QCOMPARE(resolveIterationCachePath(reader, readerStore), readerStore); // outside the loop
        QCOMPARE(resolveIterationCachePath(nullptr, store), store);

        manager.removeCacheFiles({creator});
        for (int iteration : {1, 2, 3})
            QVERIFY(!QFile::exists(TLDataCacheManager::iterationCachePath(store, iteration)));
        QVERIFY(!QFile::exists(store));
        QVERIFY(QFile::exists(notAnIteration));
        QVERIFY(QFile::exists(readerStore) && QFile::exists(TLDataCacheManager::iterationCachePath(readerStore, 2)));
        QCOMPARE(resolveIterationCachePath(creator, store), store);
        manager.removeCacheFiles();
    }
};

ZYV_TEST_MAIN(TestDataCacheManager)
#include "tst_datacachemanager.moc"
