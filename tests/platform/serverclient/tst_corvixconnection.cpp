#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "serverclient/qzyvcorvixconnectionaction.h"
#include "serverclient/qzyvcorvixconnectiondialog.h"
#include "widgets/qzyvinteraction.h"
#include "zyvcorvixserver.h"
#include "zyvtest.h"

#include <QJsonArray>

namespace {

QJsonObject serverState()
{
    return QJsonObject{{QStringLiteral("user"), QStringLiteral("ana")},
                       {QStringLiteral("deploymentParameterCreators"), QJsonArray{QStringLiteral("ana")}},
                       {QStringLiteral("deploymentParameters"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("DB_HOST")},
                                               {QStringLiteral("value"), QStringLiteral("db1")}}}}};
}

void answerConnection(const QString& button, const QString& address, const QString& token)
{
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Connect to ZYV Corvix");
    answer.answer = button;
    answer.values = QVariantMap{{QStringLiteral("address"), address}, {QStringLiteral("token"), token}};
    QZYVInteraction::pushAnswer(answer);
}

} // namespace

class TestCorvixConnection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QZYVCorvixConnectionAction::disconnectFromServer();
        QZYVInteraction::clear();
    }

    // The toolbar entry opens the dialog; connecting marks the process connected to that server as the
    // token's user and takes in the server's deployment parameters. The token is never recorded.
    void connectsFromTheToolbarEntry()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(serverState()), qPrintable(server.error()));
        QZYVCorvixConnectionAction action(true, nullptr);
        answerConnection(QStringLiteral("Connect"), server.url().toString() + QStringLiteral("/"),
                         QString::fromLatin1(server.token()));
        action.trigger();

        QZYVServerManager* manager = QZYVServerManager::instance();
        QCOMPARE(manager->connectedState(), QZYVServerManager::Connected);
        QCOMPARE(manager->getConnectedServerUrl(), server.url().toString());
        QCOMPARE(corvix_rest_api::Manager::instance()->connectionInfo().userName, QStringLiteral("ana"));
        QCOMPARE(manager->deploymentParameters(),
                 (QZYVServerManager::DeploymentParameters{{QStringLiteral("DB_HOST"), QStringLiteral("db1")}}));
        QVERIFY(manager->canCreateDeploymentParams());
        QCOMPARE(action.text(), QStringLiteral("Connected to %1").arg(server.url().toString()));

        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).title, QStringLiteral("Connect to ZYV Corvix"));
        QCOMPARE(records.at(0).values.value(QStringLiteral("token")).toString(), QStringLiteral("********"));
        QVERIFY(!records.at(0).toJson().toVariantMap().values().contains(QString::fromLatin1(server.token())));
        QVERIFY(!action.toolTip().contains(QString::fromLatin1(server.token())));

        // Opened again, it proposes the connected address and offers to disconnect.
        QZYVScriptedAnswer disconnect;
        disconnect.match = QStringLiteral("Connect to ZYV Corvix");
        disconnect.answer = QStringLiteral("Disconnect");
        disconnect.handler = [&](QDialog& dialog) {
            auto& d = static_cast<QZYVCorvixConnectionDialog&>(dialog);
            return d.address() == server.url().toString() ? QString() : QStringLiteral("Cancel");
        };
        QZYVInteraction::pushAnswer(disconnect);
        action.trigger();
        QCOMPARE(manager->connectedState(), QZYVServerManager::Disconnected);
        QVERIFY(manager->deploymentParameters().isEmpty());
        QVERIFY(!corvix_rest_api::Manager::instance()->createRestClient());
        QCOMPARE(action.text(), QStringLiteral("Not Connected"));
    }

    // Each refusal is told in an error box that names it, and the process stays not connected.
    void refusals_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("error");
        QTest::newRow("http to another computer") << "http://corvix.example.org:7000" << "<good>" << false
                                                  << "Use an https address for a server on another computer.";
        QTest::newRow("wrong token") << "<server>" << "wrong" << false << "did not accept the token (HTTP 401)";
        QTest::newRow("server down") << "<server>" << "<good>" << true << "cannot be reached";
    }

    void refusals()
    {
        QFETCH(QString, address);
        QFETCH(QString, token);
        QFETCH(bool, serverDown);
        QFETCH(QString, error);
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(serverState()), qPrintable(server.error()));
        const QString url = server.url().toString();
        if (serverDown)
            server.stop();
        answerConnection(QStringLiteral("Connect"), address == QLatin1String("<server>") ? url : address,
                         token == QLatin1String("<good>") ? QString::fromLatin1(server.token()) : token);
        QZYVInteraction::pushAnswer(QString(), QStringLiteral("Ok"));
        // The dialog comes back with the address as typed; the user gives up.
        QZYVInteraction::pushAnswer(QStringLiteral("Connect to ZYV Corvix"), QStringLiteral("Cancel"));
        QVERIFY(!QZYVCorvixConnectionAction::askToConnect(nullptr));
        QCOMPARE(QZYVServerManager::instance()->connectedState(), QZYVServerManager::Disconnected);
        QVERIFY(!corvix_rest_api::Manager::instance()->isConnected());
        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        QCOMPARE(records.size(), 3);
        const QZYVInteractionRecord box = records.at(1);
        QCOMPARE(box.kind, QStringLiteral("error"));
        QVERIFY2(box.text.contains(error), qPrintable(box.text));
        QCOMPARE(records.at(2).title, QStringLiteral("Connect to ZYV Corvix"));
        QCOMPARE(records.at(2).values.value(QStringLiteral("address")).toString(),
                 address == QLatin1String("<server>") ? url : address);
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
    }

    void cancelChangesNothing()
    {
        answerConnection(QStringLiteral("Cancel"), QStringLiteral("http://127.0.0.1:9"), QStringLiteral("t"));
        QVERIFY(!QZYVCorvixConnectionAction::askToConnect(nullptr));
        QCOMPARE(QZYVServerManager::instance()->connectedState(), QZYVServerManager::Disconnected);
        QCOMPARE(QZYVInteraction::records().size(), 1);
    }
};

ZYV_TEST_MAIN(TestCorvixConnection)
#include "tst_corvixconnection.moc"
