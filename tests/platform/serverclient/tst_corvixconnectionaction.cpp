#include "serverclient/qzyvcorvixconnectionaction.h"
#include "zyvtest.h"

class TestCorvixConnectionAction : public QObject
{
    Q_OBJECT

private slots:
    void stateTexts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("text");
        QTest::newRow("not connected") << int(QZYVServerManager::Disconnected) << "" << "Not Connected";
        QTest::newRow("connecting") << int(QZYVServerManager::Connecting) << "https://corvix.example" << "Connecting...";
        QTest::newRow("connected") << int(QZYVServerManager::Connected) << "https://corvix.example" << "Connected to https://corvix.example";
        QTest::newRow("user and password left out") << int(QZYVServerManager::Connected) << "https://ann:s3cret@corvix.example:8443/x"
                                                    << "Connected to https://corvix.example:8443/x";
    }

    void stateTexts()
    {
        QFETCH(int, state);
        QFETCH(QString, server);
        QTEST(QZYVCorvixConnectionAction::stateText(QZYVServerManager::ConnectedState(state), server), "text");
    }

    void followsTheConnection()
    {
        QZYVCorvixConnectionAction shown(true, nullptr);
        QZYVCorvixConnectionAction named(false, nullptr);
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connecting);
        QCOMPARE(shown.text(), QStringLiteral("Connecting..."));
        QCOMPARE(named.text(), QStringLiteral("ZYV Corvix"));
        QCOMPARE(named.toolTip(), QStringLiteral("ZYV Corvix: Connecting..."));
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
        QCOMPARE(shown.text(), QStringLiteral("Not Connected"));
    }
};

ZYV_TEST_MAIN(TestCorvixConnectionAction)
#include "tst_corvixconnectionaction.moc"
