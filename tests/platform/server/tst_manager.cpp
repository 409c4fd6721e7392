#include "zyvtest.h"

#include "server/manager.h"

using corvix_rest_api::Manager;

class TestManager : public QObject
{
    Q_OBJECT

private slots:
    void oneManagerUntilItsOwnerGoes()
    {
        Manager* manager = Manager::instance();
        QVERIFY(manager);
        QCOMPARE(Manager::instance(), manager);
        QVERIFY(!manager->isConnected());
        QVERIFY(!manager->connectionInfo().isValid());
        QCOMPARE(manager->connectionInfo(), Manager::ConnectionInfo{});

        // Start-up gives it an owner; when that owner goes, the next call makes a fresh manager.
        auto owner = std::make_unique<QObject>();
        manager->setParent(owner.get());
        QCOMPARE(Manager::instance(), manager);
        QPointer<Manager> watched(manager);
        owner.reset();
        QVERIFY(watched.isNull());
        Manager* fresh = Manager::instance();
        QVERIFY(fresh);
        QVERIFY(!fresh->parent());
        QCOMPARE(Manager::instance(), fresh);
    }
};

ZYV_TEST_MAIN(TestManager)
#include "tst_manager.moc"
#include <QPointer>
