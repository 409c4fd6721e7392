/*
 * Tests how TLTransformerUIContext finds the feature caches upstream of a transformer and reads
 * attribute and geometry names from them. CacheScene builds a small workspace whose reader port
 * feeds a transformer; a test sets the port's cache state, writes a store by hand where it needs
 * one, and asks a context made for that transformer what it sees. The static read functions are
 * also tried directly on store files in temporary folders. The read time limit is set through a
 * static function and outlives a test, so cleanup() puts it back. The last test uses the stores of
 * a real engine run.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "catalogue/formatutil.h"
#include "engine/command.h"
#include "engine/zyvobjectsdispatcher.h"
#include "params/guitype.h"
#include "params/formbuilder.h"
#include "params/defform.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "parameters/tltransformeruicontext.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

using Schema = ui::param::def::IUIContext::Schema;
using DataCache = ui::param::def::IUIContext::DataCache;

namespace {

// Creates or truncates the file. False when it cannot be opened or when fewer bytes were taken
// than given; empty text succeeds with 0 == 0, which the "empty file" row relies on. The file is
// closed on return, so the text can be read at once.
bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A reader feature type "roads" (name exposed, width not) linked into an AttributeKeeper "Keep".
struct CacheScene
{
    // Declared first because members are initialised in this order and `main` takes its value from
    // it.
    TLSuperDoc sd;
    TLMainDoc* main = sd.mainDocument();
    TLRecordNode* roads = nullptr;
    TLTransformerNode* keep = nullptr;

    CacheScene()
    {
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/roads.csv"), QStringLiteral("CSV_1"));
        roads = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"));
        roads->recordFeatureType()->addAttribute({QStringLiteral("name"), QStringLiteral("varchar(20)"), {}, {}});
        roads->recordFeatureType()->addAttribute({QStringLiteral("width"), QStringLiteral("real64"), {}, {}});
        // featureTypeInfo() depends on this difference: roads lists width while the transformer is
        // there and loses it once the transformer is deleted.
        roads->recordFeatureType()->attribute(QStringLiteral("name"))->setExposed(true);
        keep = zyvtest::catalogueTransformer(main, QStringLiteral("AttributeKeeper"), QStringLiteral("Keep"));
        // This link is what makes the roads port upstream of `keep`. It needs the ids of both
        // ports, so it comes after the feature type and the transformer.
        main->addFeatureLink(roadsPort()->id(), keep->inputs().first()->id());
    }
    TLFeatPort* roadsPort() const { return roads->recordFeatureType()->port(); }
    QString cacheDir() { return sd.dataCacheManager()->cacheDir(); }
    // The reader port's feature store, holding `text`, in the given cache state.
    QString cacheRoads(const QByteArray& text, TLObjProps::CacheState state, qint64 features = 10)
    {
        const QString path = roadsPort()->featureStoreFile(cacheDir());
        // The store can be written once its folder exists; mkpath() also succeeds when the folder
        // is already there.
        QDir().mkpath(cacheDir());
        // An empty path tells the caller that the write failed, which the tests check with
        // isEmpty().
        if (!writeFile(path, text))
            return QString();
        // Both states of the port get the same value, so the outcome does not depend on which of
        // the two is consulted.
        roadsPort()->setCacheStates(state, state, features);
        return path;
    }
};

// Holds the engine's command thread until released, so that a read queued behind it cannot end.
class BlockingCommand : public ui::cmd::Command
{
public:
    // Starts at zero, so execute() blocks until the test thread releases it once. A test that
    // dispatches this command must do so, or the command never ends.
    QSemaphore release;

protected:
    QString execute(ui::cmd::Dispatcher&, ui::cmd::Target) override
    {
        release.acquire();
        return QString();
    }
};

// The first line describes the feature type, the second is one feature. Of the three attributes,
// `zyv_geometry{0}.x` belongs to the geometry and is left out by a read, so the names expected
// from this store are id and note, with zyv_geometry as the one geometry.
const QByteArray kRoadsStore = R"kdq({"featureType":"roads","attributes":[{"name":"id","type":"int64"},{"name":"zyv_geometry{0}.x","type":"real64"},{"name":"note","type":"text"}],"geometry":"point"}
{"attributes":{"id":"1","note":"a"},"geometry":"POINT (1 2)"}
)kdq";

} // namespace

// The transformer catalogue and the formats are loaded once, while each test makes its own scene
// or files. A slot ending in _data fills the table whose rows are fed to the slot of the same name
// without the ending.
class TestCachedSchemas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // CacheScene asks for catalogue transformers, so the catalogue has to be loaded before the
        // first test. Likewise the folders are set before loadFormats(), which reads from them.
        zyvtest::loadCatalogue();
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }
    // Runs after failed tests too. timedOutReadIsNotKept() lowers the limit to 50, and a failed
    // check there returns before its own reset, which would leave the reads of later tests too
    // little time.
    void cleanup() { TLTransformerUIContext::setSchemaReadTimeLimit(30000); }

    // The port's cache state decides the kind; an updating cache below the data-aware maximum must be
    // finalized before it is read.
    void cacheKinds_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<qint64>("features");
        // As the rows show, 0 is up to date, 1 stale, 2 updating or incomplete, and 3 missing.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("incomplete");
        // Taken from the settings so that the two updating rows sit right at the limit: max - 1
        // features count as incomplete, max features do not.
        const qint64 max = ui::core::SettingsManager::getDataAwareMaxFeatures();
        QTest::newRow("missing") << int(TLObjProps::CacheMissing) << qint64(0) << 3 << false;
        QTest::newRow("updating, few") << int(TLObjProps::CacheUpdating) << max - 1 << 2 << true;
        QTest::newRow("updating, enough") << int(TLObjProps::CacheUpdating) << max << 2 << false;
        QTest::newRow("stale and updating") << int(TLObjProps::CacheStaleUpdating) << qint64(1) << 2 << true;
        QTest::newRow("up to date") << int(TLObjProps::CacheUpToDate) << qint64(5) << 0 << false;
        QTest::newRow("stale") << int(TLObjProps::CacheStale) << qint64(5) << 1 << false;
        // The flag is about caches still being updated. This cache is of kind 2 as well, but its
        // state is CacheIncomplete, so the flag stays false.
        QTest::newRow("incomplete") << int(TLObjProps::CacheIncomplete) << qint64(5) << 2 << false;
    }
    void cacheKinds()
    {
        QFETCH(int, state);
        QFETCH(qint64, features);
        QFETCH(int, kind);
        QFETCH(bool, incomplete);
        CacheScene scene;
        scene.roadsPort()->setCacheStates(TLObjProps::CacheState(state), TLObjProps::CacheState(state), features);
        const std::vector<DataCache> caches = TLTransformerUIContext(scene.keep).upstreamDataCaches();
        // A mismatch leaves the test here, so front() below is not called on an empty vector.
        QCOMPARE(caches.size(), size_t(1));
        QCOMPARE(caches.front().kind, kind);
        QCOMPARE(caches.front().incomplete, incomplete);
        QCOMPARE(caches.front().port, QStringLiteral("roads"));
        QCOMPARE(caches.front().path, scene.roadsPort()->featureStoreFile(scene.cacheDir()));
    }

    // Two inputs fed from one upstream port give one cache; a context whose node is gone gives none.
    void oneCachePerUpstreamPort()
    {
        CacheScene scene;
        TLTransformerNode* overlay =
            zyvtest::catalogueTransformer(scene.main, QStringLiteral("PointOnAreaOverlayer"), QStringLiteral("Overlay"));
        // The test needs a transformer with two inputs; both are linked to the same roads port
        // below, and the answer must still be one cache, not two.
        QCOMPARE(overlay->inputs().size(), 2);
        for (TLFeatPort* input : overlay->inputs())
            scene.main->addFeatureLink(scene.roadsPort()->id(), input->id());
        TLTransformerUIContext context(overlay);
        QCOMPARE(context.upstreamDataCaches().size(), size_t(1));
        // The context is kept while its node is deleted, so it has to notice on the next call that
        // the node is gone.
        scene.main->deleteObject(overlay->id());
        QVERIFY(context.upstreamDataCaches().empty());
    }

    // Attributes of several stores: each name once with the first store's type, geometry attributes
    // left out, "text" given as "buffer", each geometry once.
    void readsFeatureStores()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.kdq"));
        const QString b = dir.filePath(QStringLiteral("b.kdq"));
        QVERIFY(writeFile(a, kRoadsStore));
        QVERIFY(writeFile(b, R"kdq({"featureType":"roads","attributes":[{"name":"id","type":"buffer"},{"name":"extra","type":"real64"}],"geometry":"linestring"}
{"featureType":"rivers","attributes":[{"name":"flow","type":"text"}],"geometry":"point"}
)kdq"));
        // Starts false, so that the check below proves that the read set it.
        bool complete = false;
        // From a.kdq come id as int64 and note; b.kdq repeats id as buffer, which is ignored, then
        // adds extra and, from its second feature type, flow. The text attributes note and flow
        // come out as buffer. Point and linestring geometries share the name zyv_geometry, so it
        // is listed once.
        const Schema schema = TLTransformerUIContext::performReadSchema({a, b}, &complete);
        QVERIFY(complete);
        QCOMPARE(schema.attributeNames, (QList<QString>{"id", "note", "extra", "flow"}));
        QCOMPARE(schema.attributeTypes, (QList<QString>{"int64", "buffer", "real64", "buffer"}));
        QCOMPARE(schema.geometryNames, QList<QString>{"zyv_geometry"});
        QCOMPARE(TLTransformerUIContext::performReadSchema({}), Schema());
    }

    // Stores that are empty, missing or malformed add nothing, whatever their kind.
    void unusableStoresAddNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("empty file") << QByteArray() << int(TLObjProps::CacheUpToDate);
        // The line ends inside the object, so it does not parse.
        QTest::newRow("not JSON") << QByteArray("{\"featureType\":\"roads\",\n") << int(TLObjProps::CacheStale);
        // A feature that carries an id, but no schema line comes before it, so the id is not taken
        // up.
        QTest::newRow("feature before schema") << QByteArray("{\"attributes\":{\"id\":\"1\"},\"geometry\":\"\"}\n")
                                               << int(TLObjProps::CacheUpToDate);
        // A well-formed schema line that declares nothing: there are no attributes, and "none"
        // does not count as a geometry.
        QTest::newRow("empty store") << QByteArray("{\"featureType\":\"\",\"attributes\":[],\"geometry\":\"none\"}\n")
                                     << int(TLObjProps::CacheIncomplete);
        // The store itself is good here; the port's missing state alone keeps it from being used.
        QTest::newRow("no usable cache") << kRoadsStore << int(TLObjProps::CacheMissing);
    }
    void unusableStoresAddNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, state);
        CacheScene scene;
        QVERIFY(!scene.cacheRoads(text, TLObjProps::CacheState(state)).isEmpty());
        TLTransformerUIContext context(scene.keep);
        QCOMPARE(context.schemaFromCaches(context.upstreamDataCaches()), ui::param::def::IUIContext::SchemaFromCaches());
        // A store that is not there at all.
        QVERIFY(QFile::remove(scene.roadsPort()->featureStoreFile(scene.cacheDir())));
        // In all rows but the last the port still claims to have a cache although its file is now
        // gone. The result must be three empty lists, not names remembered from before.
        QCOMPARE(context.unexposedAttributes(), (ui::param::def::IUIContext::NamesByCacheKind{{}, {}, {}}));
    }

    // A stale cache's names go to the second list; an incomplete cache needs a run to finalize it, and
    // without one adds nothing.
    void namesByKind()
    {
        CacheScene scene;
        QVERIFY(!scene.cacheRoads(kRoadsStore, TLObjProps::CacheStale).isEmpty());
        TLTransformerUIContext context(scene.keep);
        // The position in the list matches the kind from cacheKinds(): stale is kind 1, so the
        // names are in the second list. choicesFromRealRunCaches() reads position 0 for an
        // up-to-date cache.
        QCOMPARE(context.unexposedAttributes(),
                 (ui::param::def::IUIContext::NamesByCacheKind{{}, {"id", "note"}, {}}));
        QCOMPARE(context.unexposedGeometries(), (ui::param::def::IUIContext::NamesByCacheKind{{}, {"zyv_geometry"}, {}}));
        // One feature in an updating cache is below the data-aware maximum, so the cache now
        // counts as incomplete, as in cacheKinds(). The store on disk is unchanged.
        scene.roadsPort()->setCacheStates(TLObjProps::CacheUpdating, TLObjProps::CacheUpdating, 1);
        // Precondition of the next check: no run is active that could finalize the cache.
        QVERIFY(!context.activeTranslationId());
        QCOMPARE(context.unexposedAttributes(), (ui::param::def::IUIContext::NamesByCacheKind{{}, {}, {}}));
    }

    // The second reading of the same complete stores comes from the process-wide cache, even after
    // the file changed; a direct read sees the change.
    void completeSchemasAreReadOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("once.kdq"));
        QVERIFY(writeFile(path, kRoadsStore));
        const Schema first = TLTransformerUIContext::schemaFromKDQ({path});
        QCOMPARE(first.attributeNames, (QList<QString>{"id", "note"}));
        // Same path, new content. An answer kept for the path still has id and note, while a read
        // that opens the file finds `changed`.
        QVERIFY(writeFile(path, R"kdq({"featureType":"roads","attributes":[{"name":"changed","type":"int64"}],"geometry":"none"}
)kdq"));
        QCOMPARE(TLTransformerUIContext::schemaFromKDQ({path}), first);
        QCOMPARE(TLTransformerUIContext::performReadSchema({path}).attributeNames, QList<QString>{"changed"});
    }

    // A read that runs out of time answers what it has and is not kept, so the next call reads again.
    void timedOutReadIsNotKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("slow.kdq"));
        QVERIFY(writeFile(path, kRoadsStore));
        // Paired with the release() at the end of the test; the dispatcher is used in between.
        ui::cmd::ZYVObjectsDispatcher::acquire();
        auto blocker = std::make_shared<BlockingCommand>();
        // The blocker must be dispatched before the read is asked for, so that the read waits
        // behind it and the limit of 50 runs out before the read can begin. That is why the answer
        // is an empty schema.
        ui::cmd::ZYVObjectsDispatcher::instance()->dispatch(blocker, ui::cmd::THIS_PROCESS);
        TLTransformerUIContext::setSchemaReadTimeLimit(50);
        QCOMPARE(TLTransformerUIContext::schemaFromKDQ({path}), Schema());
        // The blocker has to finish before the read is repeated; otherwise the second read would
        // queue behind it as well.
        blocker->release.release();
        QVERIFY(blocker->waitForFinished(30000));
        TLTransformerUIContext::setSchemaReadTimeLimit(30000);
        // The same path now gives id and note, which shows that the empty answer was not kept for
        // it.
        QCOMPARE(TLTransformerUIContext::schemaFromKDQ({path}).attributeNames, (QList<QString>{"id", "note"}));
        ui::cmd::ZYVObjectsDispatcher::release();
    }

    // Workspace feature types list their exposed attributes (an entry even with none); one arriving at
    // the transformer lists all of its attributes; types are SQLite's.
    void featureTypeInfo()
    {
        CacheScene scene;
        // Its one attribute is not exposed and the type is not linked to `keep`, so it gets an
        // entry with an empty list.
        TLRecordNode* empty = scene.main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("bare"));
        empty->recordFeatureType()->addAttribute({QStringLiteral("hidden"), QStringLiteral("int32"), {}, {}});
        TLTransformerUIContext context(scene.keep);
        QMap<QString, QList<QString>> info = context.getFeatureTypeInfo();
        QCOMPARE(info.keys(), (QList<QString>{"bare", "roads"}));
        QCOMPARE(info.value("bare"), QList<QString>());
        const QList<QString> roads = info.value("roads");
        // Names and types alternate: two attributes give four entries, with the names at 0 and 2
        // and their types at 1 and 3. The types are checked for being there, not for their
        // wording.
        QCOMPARE(roads.size(), 4);
        QCOMPARE(roads.at(0), QStringLiteral("name"));
        QCOMPARE(roads.at(2), QStringLiteral("width"));
        QVERIFY(!roads.at(1).isEmpty() && !roads.at(3).isEmpty());

        // Without the transformer only the workspace pass is left: roads loses its unexposed width.
        scene.main->deleteObject(scene.keep->id());
        info = context.getFeatureTypeInfo();
        // The first two entries are name and its type; width and its type are gone.
        QCOMPARE(info.value("roads"), roads.mid(0, 2));
        QCOMPARE(info.keys(), (QList<QString>{"bare", "roads"}));
    }

    // A real engine run writes the caches; the transformer's attribute choice then offers the
    // attribute that the reader's feature type does not expose.
    void choicesFromRealRunCaches()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cached.zqw"));
        QFile source(zyvtest::dataDir() + QStringLiteral("/cachedkeeper.zqw"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The workspace is copied into the same temporary folder as the roads.csv written below,
        // so the run does not work in the test data folder.
        QVERIFY(writeFile(path, source.readAll()));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("roads.csv")), "id,name\n1,Mill Lane\n2,Harbour Road\n"));
        TLSuperDoc superDoc;
        QVERIFY(WorkspaceLoader(&superDoc, path).loadFile(true, false, -1));
        TLDataCacheManager* caches = superDoc.dataCacheManager();
        // The cache folder is made ready before the engine is told to write there through
        // DATA_CACHE_DIR.
        QVERIFY(caches->validateCacheDir());
        QProcess engine;
        engine.start(zyvtest::binDir() + QStringLiteral("/zyv"), {path, QStringLiteral("DATA_CACHE_DIR"), caches->cacheDir()});
        // Also false when the engine could not be started, so the exit code checked next belongs
        // to a run that ended.
        QVERIFY(engine.waitForFinished(30000));
        QCOMPARE(engine.exitCode(), 0);
        // Another process wrote the caches, so the document's record of their states is refreshed
        // before a context looks at them.
        caches->updateStateAll();

        TLTransformerNode* keep = nullptr;
        for (TLNetworkNode* node : superDoc.mainDocument()->getAllNetworkNodes())
            if (node->name() == QLatin1String("Keep"))
                keep = dynamic_cast<TLTransformerNode*>(node);
        // Catches both a workspace without a node named Keep and a Keep that is not a transformer,
        // for which the cast gives null.
        QVERIFY(keep);
        TLTransformerUIContext context(keep);
        QCOMPARE(context.upstreamDataCaches().front().kind, 0);
        QCOMPARE(context.unexposedAttributes().at(0), (QList<QString>{"id", "name"}));

        ui::param::def::Form definition;
        definition.append(ui::param::def::guitype::FormBuilder::parameterFromType(
            ui::param::def::guitype::Type::fromGuiLine(QStringLiteral("GUI ATTRLIST KEEP_ATTRS Attributes to Keep:"))));
        ui::param::model::Form form(definition, &context, nullptr);
        // Comes before the choices are read: the form fills them in from the context it was given,
        // and so from the caches.
        form.updateUserParametersOrAttributesFromQuery(nullptr);
        QStringList offered;
        for (const auto& choice : form.parameterByName(QStringLiteral("KEEP_ATTRS"))->definition().choiceSettings()->choiceList())
            offered.append(choice.value());
        // Offered as name, id although the cache lists id, name, so the check covers the order as
        // well as the content.
        QCOMPARE(offered, (QStringList{"name", "id"}));
    }
};

ZYV_TEST_MAIN(TestCachedSchemas)

#include "tst_cachedschemas.moc"
