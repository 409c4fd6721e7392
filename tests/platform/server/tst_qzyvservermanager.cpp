#include "zyvtest.h"

#include "server/manager.h"
#include "server/qzyvservermanager.h"

#include <QSignalSpy>

class TestQZYVServerManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
        corvix_rest_api::Manager::instance()->setConnectionInfo({});
    }

    // The server's deployment parameters count only while connected, and go with the connection.
    void deploymentParametersFollowTheConnection()
    {
        QZYVServerManager* m = QZYVServerManager::instance();
        QSignalSpy changed(m, &QZYVServerManager::deploymentParametersChanged);
        const QZYVServerManager::DeploymentParameters offered{{QStringLiteral("DB_HOST"), QStringLiteral("db1")},
                                                              {QStringLiteral("DB_PORT"), QStringLiteral("5432")}};

        m->setDeploymentParameters(offered, true);
        QVERIFY(m->deploymentParameters().isEmpty());
        QVERIFY(!m->canCreateDeploymentParams());
        QCOMPARE(changed.count(), 0);

        corvix_rest_api::Manager::instance()->setConnectionInfo({QStringLiteral("https://corvix.example.org"),
                                                                 QStringLiteral("ana"), 0});
        QCOMPARE(m->getConnectedServerUrl(), QString());
        m->setConnectedState(QZYVServerManager::Connected);
        QCOMPARE(m->getConnectedServerUrl(), QStringLiteral("https://corvix.example.org"));
        m->setDeploymentParameters(offered, true);
        QCOMPARE(changed.count(), 1);
        m->setDeploymentParameters(offered, true);
        QCOMPARE(changed.count(), 1);
        QVERIFY(m->offersDeploymentParameter(QStringLiteral("DB_PORT")));
        QVERIFY(!m->offersDeploymentParameter(QStringLiteral("db_port")));
        QVERIFY(m->canCreateDeploymentParams());

        m->setConnectedState(QZYVServerManager::Disconnected);
        QCOMPARE(changed.count(), 2);
        QVERIFY(m->deploymentParameters().isEmpty());
        QVERIFY(!m->canCreateDeploymentParams());
        QCOMPARE(m->getConnectedServerUrl(), QString());
        // Connected again, nothing is known until the server is asked again.
        m->setConnectedState(QZYVServerManager::Connected);
        QVERIFY(!m->offersDeploymentParameter(QStringLiteral("DB_HOST")));
    }
};

ZYV_TEST_MAIN(TestQZYVServerManager)
#include "tst_qzyvservermanager.moc"
