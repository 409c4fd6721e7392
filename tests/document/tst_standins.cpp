/*
 * Checks that ending an operation makes a port look at its cache file again when the operation
 * reports that it affects cache states, and leaves the recorded state alone otherwise. A feature
 * store is written to disk directly, then a step that does nothing is started and ended through
 * the fixture's controller. Both data rows follow the same path, so the flag alone decides the
 * outcome.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "compare/tldiffmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tltranswndmgr.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tltransformernode.h"

#include <QFile>

#include <QSignalSpy>

#include <functional>

using namespace docfixture;

namespace {

// A step that changes nothing but may say it changes the data-cache states.
class CacheStep : public TLSuperDocOperation
{
public:
    CacheStep(TLSuperDoc& doc, bool affects) : TLSuperDocOperation(doc), affects_(affects) { }
    void doOperation() override { }
    void undoOperation() override { }
    bool affectsCacheState() const override { return affects_; }

private:
    bool affects_;
};

} // namespace

class TestStandIns : public QObject
{
    Q_OBJECT

private slots:
    void stepsOnCachesReadTheCachesAgain_data();
    void stepsOnCachesReadTheCachesAgain();
};

void TestStandIns::stepsOnCachesReadTheCachesAgain_data()
{
    QTest::addColumn<bool>("affects");
    QTest::addColumn<int>("state");
    // The store written below holds a single "{}" line, and reading it again gives
    // CacheIncomplete, not a finished cache.
    QTest::newRow("a step on the caches") << true << int(TLObjProps::CacheIncomplete);
    QTest::newRow("any other step") << false << int(TLObjProps::CacheMissing);
}

// The end of a step that changes the data-cache states reads every port's cache from disk again.
void TestStandIns::stepsOnCachesReadTheCachesAgain()
{
    QFETCH(bool, affects);
    QFETCH(int, state);
    Started s;
    QVERIFY(s.ok);
    TLTransformerNode* node = s.doc().mainDocument()->addTransformer(QStringLiteral("Junction"), QStringLiteral("J"));
    TLDataCacheManager* caches = s.doc().dataCacheManager();
    QVERIFY(caches->validateCacheDir());
    TLFeatPort* port = node->outputs().first();
    QFile store(port->featureStoreFile(caches->cacheDir()));
    // Writing the file does not notify the port, so its recorded state is still CacheMissing just
    // before the step.
    QVERIFY(store.open(QIODevice::WriteOnly) && store.write("{}\n") > 0);
    store.close();
    QCOMPARE(int(port->recordedCacheState()), int(TLObjProps::CacheMissing));
    // The step lives on the stack and is passed by address, so it has to outlast endOperation.
    CacheStep step(s.doc(), affects);
    s.controller().startOperation(&step, false);
    s.controller().endOperation(&step, false);
    QCOMPARE(int(port->recordedCacheState()), state);
    QFile::remove(store.fileName());
}

ZYV_TEST_MAIN(TestStandIns)
#include "tst_standins.moc"
