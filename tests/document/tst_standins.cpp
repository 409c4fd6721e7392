#include "zyvtest.h"

#include "documentfixture.h"

#include "compare/tldiffmanager.h"
#include "log/qzyvlogmanager.h"
#include "log/zyvnotbuilt.h"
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

using Poke = std::function<void(Started&)>;

} // namespace

Q_DECLARE_METATYPE(Poke)

class TestStandIns : public QObject
{
    Q_OBJECT

private slots:
    void eachStandInNamesWhatIsMissingOnce_data();
    void eachStandInNamesWhatIsMissingOnce();
    void stepsOnCachesReadTheCachesAgain_data();
    void stepsOnCachesReadTheCachesAgain();
};

void TestStandIns::eachStandInNamesWhatIsMissingOnce_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<Poke>("poke");
    QTest::newRow("incompatible packages")
        << "DocumentController::checkIncompatibleWorkspacePackages"
        << Poke([](Started& s) { QVERIFY(s.controller().checkIncompatibleWorkspacePackages()); });
    QTest::newRow("strict validation of old workspaces")
        << "DocumentController::setStrictParameterValidationFlag" << Poke([](Started& s) {
               s.doc().setDoStrictValidation(true);
               s.controller().setStrictParameterValidationFlag(11000);
               QVERIFY(s.doc().getDoStrictValidation());
           });
}

void TestStandIns::eachStandInNamesWhatIsMissingOnce()
{
    QFETCH(QString, place);
    QFETCH(Poke, poke);
    Started s;
    QVERIFY(s.ok);
    const auto reportsOfPlace = [&] { return zyv::notBuiltReports().filter(place).size(); };
    const qsizetype before = reportsOfPlace();
    QVERIFY(before <= 1);
    QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
    poke(s);
    poke(s);
    QZYVLogManager::instance()->flush();

    QCOMPARE(reportsOfPlace(), qsizetype(1));
    int lines = 0;
    for (const QList<QVariant>& args : std::as_const(logged)) {
        const auto message = args.at(0).value<QZYVLogMessage>();
        if (message.text.startsWith(QStringLiteral("Not built yet: ")) && message.text.contains(place))
            ++lines;
    }
    // Logged the first time the place was reached, in this test or earlier in the process; never again.
    QCOMPARE(lines, before == 0 ? 1 : 0);
}

void TestStandIns::stepsOnCachesReadTheCachesAgain_data()
{
    QTest::addColumn<bool>("affects");
    QTest::addColumn<int>("state");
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
    QVERIFY(store.open(QIODevice::WriteOnly) && store.write("{}\n") > 0);
    store.close();
    QCOMPARE(int(port->recordedCacheState()), int(TLObjProps::CacheMissing));
    CacheStep step(s.doc(), affects);
    s.controller().startOperation(&step, false);
    s.controller().endOperation(&step, false);
    QCOMPARE(int(port->recordedCacheState()), state);
    QFile::remove(store.fileName());
}

ZYV_TEST_MAIN(TestStandIns)
#include "tst_standins.moc"
