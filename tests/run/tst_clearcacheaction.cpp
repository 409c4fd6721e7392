/*
 * Checks the clear-cache action in two ways: driven directly on a small document built in code,
 * and looked up in the canvas's context menu. For the direct test, a chain fixture writes store
 * files and sidecars, and the test compares files, counts and recorded state with the row's
 * expectations after the trigger. Scripted answers and the questions asked pass through
 * QZYVInteraction, whose static state is shared by the tests and has to be cleared between them.
 */
#include "actions/actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "run/tlclearcacheaction.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QFile>
#include <QMenu>

namespace {

// A → B → C; A and C have complete caches, B none; links and the cached ports show counts.
struct ClearCacheChain
{
    // The order matters: nodes and links come first because the sidecar signatures are computed
    // from the ports, the states are refreshed once the files exist, and the counts are entered
    // last.
    ClearCacheChain()
    {
        TLMainDoc* main = doc.mainDocument();
        a = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, 0));
        b = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
        c = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), QPointF(600, 0));
        ab = main->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        bc = main->addFeatureLink(b->outputs().first()->id(), c->inputs().first()->id());
        TLDataCacheManager* caches = doc.dataCacheManager();
        // The chain of && stops at the first failure, so no store is attempted without a valid
        // cache directory. The result is kept in ok, since a constructor cannot end the test.
        ok = caches->validateCacheDir() && writeStore(a->outputs().first()) && writeStore(c->outputs().first());
        caches->updateStateAll();
        doc.updateFeatureCount({{-1, {{ab->id(), 5}, {bc->id(), 5}, {a->outputs().first()->id(), 5}, {c->outputs().first()->id(), 5}}}});
    }
    // Runs before the members are destroyed, so the document and its cache manager still exist; it
    // also cleans up after rows that clear nothing and after a check that returns early.
    ~ClearCacheChain() { doc.dataCacheManager()->removeCacheFiles(); }

    bool writeStore(TLFeatPort* port)
    {
        QFile file(store(port));
        // The sidecar is written only when the store could be opened and took bytes, and it
        // carries the signature of the port as linked at this moment.
        return file.open(QIODevice::WriteOnly) && file.write("{}\n") > 0
            && TLDataCacheManager::writeSidecar(file.fileName(), TLDataCacheManager::upstreamSignature(port), 1);
    }
    QString store(const TLFeatPort* port) { return port->featureStoreFile(doc.dataCacheManager()->cacheDir()); }
    bool counted(const TLObject* object) const
    {
        unsigned long long n = 0;
        return doc.featureCount(object->id(), &n);
    }

    TLSuperDoc doc;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLTransformerNode* c = nullptr;
    TLFeatLink* ab = nullptr;
    TLFeatLink* bc = nullptr;
    bool ok = false;
};

} // namespace

class TestClearCacheAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every data row, so the record count compared below, 0 or 1,
    // belongs to one row.
    void init() { QZYVInteraction::clear(); }

    // Clearing walks downstream from the selection: nodes without a cache are passed over, the walk goes
    // on; clearing beyond the selection asks first, and only Yes clears. A cleared node loses its
    // caches, its ports' and output links' counts.
    void clearsDownstreamAfterAsking_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("aCleared");
        QTest::addColumn<bool>("cCleared");
        QTest::newRow("end of the chain") << "C" << "" << true << false << false << true;
        QTest::newRow("downstream, refused") << "A" << "No" << true << true << false << false;
        QTest::newRow("downstream, accepted") << "A" << "Yes" << true << true << true << true;
        // B's action is disabled, yet calling its handler still asks and clears C; A lies upstream
        // and keeps its cache.
        QTest::newRow("no cache of its own") << "B" << "Yes" << false << true << false << true;
        // Nothing downstream lies outside the selection, so no question is expected.
        QTest::newRow("all selected") << "ABC" << "" << true << false << true << true;
    }
    void clearsDownstreamAfterAsking()
    {
        QFETCH(QString, selected);
        QFETCH(QString, answer);
        QFETCH(bool, enabled);
        QFETCH(bool, asked);
        QFETCH(bool, aCleared);
        QFETCH(bool, cCleared);
        ClearCacheChain f;
        QVERIFY(f.ok);
        TLFeatPort* aPort = f.a->outputs().first();
        TLFeatPort* cPort = f.c->outputs().first();
        QCOMPARE(int(aPort->recordedCacheState()), int(TLObjProps::CacheUpToDate));
        QList<unsigned long long> ids;
        for (QChar name : selected)
            ids.append((name == QLatin1Char('A') ? f.a : name == QLatin1Char('B') ? f.b : f.c)->id());
        if (!answer.isEmpty()) {
            QZYVScriptedAnswer scripted;
            scripted.match = QStringLiteral("Clear Data Cache");
            scripted.answer = answer;
            QZYVInteraction::pushAnswer(scripted);
        }

        TLClearCacheAction action(f.doc.mainDocument(), ids, nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("DataCacheClear"));
        QCOMPARE(action.text(), QStringLiteral("Clear Data Cac&he"));
        QCOMPARE(action.toolTip(), QStringLiteral("Clear Data Cache"));
        QCOMPARE(action.isEnabled(), enabled);
        // Called directly because QAction::trigger() does nothing on a disabled action, and the B
        // row has to get past that.
        action.onTriggered();
        QCOMPARE(QZYVInteraction::records().size(), asked ? 1 : 0);
        if (asked) {
            const QZYVInteractionRecord question = QZYVInteraction::records().first();
            QCOMPARE(question.text, QStringLiteral("Clear Data Cache"));
            QVERIFY(question.informative.contains(QStringLiteral("which cannot be undone")));
        }
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        // Both outcomes are compared, so a refused row also proves that the file, the counts and
        // the state are still there.
        QCOMPARE(!QFile::exists(f.store(aPort)), aCleared);
        QCOMPARE(!f.counted(aPort), aCleared);
        QCOMPARE(!f.counted(f.ab), aCleared);
        QCOMPARE(int(aPort->recordedCacheState()), int(aCleared ? TLObjProps::CacheMissing : TLObjProps::CacheUpToDate));
        QCOMPARE(!QFile::exists(f.store(cPort)), cCleared);
        QCOMPARE(!f.counted(cPort), cCleared);
        QVERIFY(f.counted(f.bc)); // B's output: B has no cache
    }

    // The canvas menu of a node offers it after the run entries only while the workspace caches data
    // (the run entries need transformers the catalogue knows).
    void offeredWhileCachingData()
    {
        zyvtest::loadCatalogue();
        LinkedActionCanvas f;
        TLCanvasSceneController* controller = f.canvas->sceneController();
        TLGraphicsItem* item = controller->selectableGraphicsItemFromID(f.a->id());
        QVERIFY(item);
        // Builds a new menu per call, since the entries depend on the document at that moment. The
        // unique_ptr deletes the menu with its child actions; a null menu counts as not offered.
        const auto offered = [&] {
            std::unique_ptr<QMenu> menu(controller->createContextMenu(item, QPointF()));
            return menu && menu->findChild<TLClearCacheAction*>() != nullptr;
        };
        QVERIFY(!offered());
        f.doc.mainDocument()->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        QVERIFY(offered());
    }
};

ZYV_TEST_MAIN(TestClearCacheAction)
#include "tst_clearcacheaction.moc"
