#include "zyvtest.h"

#include "documentfixture.h"

#include "compare/tldiffmanager.h"
#include "log/qzyvlogmanager.h"
#include "log/zyvnotbuilt.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tltranswndmgr.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QSignalSpy>

#include <functional>

using namespace docfixture;

namespace {

// A step that changes nothing but says it changes the data-cache states.
class CacheStep : public TLSuperDocOperation
{
public:
    using TLSuperDocOperation::TLSuperDocOperation;
    void doOperation() override { }
    void undoOperation() override { }
    bool affectsCacheState() const override { return true; }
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
    QTest::newRow("data-cache states") << "DocumentController::endOperation" << Poke([](Started& s) {
        CacheStep step(s.doc());
        s.controller().startOperation(&step, false);
        s.controller().endOperation(&step, false);
    });
    QTest::newRow("comparison") << "TLDiffManager"
                                << Poke([](Started& s) { QVERIFY(!s.app().mainWindow()->diffManager()->isActive()); });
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

ZYV_TEST_MAIN(TestStandIns)
#include "tst_standins.moc"
