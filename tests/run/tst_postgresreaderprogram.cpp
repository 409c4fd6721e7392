#include "zyvconnectionreaderrun.h"
#include "zyvpostgresserver.h"
#include "zyvtest.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString kPgPassword = QStringLiteral("pg-walk-Hq3-never-shown");

// A PostgreSQL reader of the table "parks" through the stored connection "Parks DB", and a CSV writer.
QByteArray postgresReaderWorkspace()
{
    return QByteArrayLiteral(R"(ZQW0001
#! LAST_SAVE_BUILD="26345"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="POSTGRES">
    <dataset keyword="POSTGRES" reader="1" format="POSTGRES">
      <parameter name="POSTGRES_DATASET" value="Parks DB" type="NAMED_DB_CONNECTION POSTGRES" prompt="Connection"/>
    </dataset>
    <dataset keyword="CSV" reader="0" format="CSV">
      <parameter name="CSV_DATASET" value="out/parks.csv" type="FILENAME" prompt="Destination Dataset"/>
    </dataset>
    <record id="1" pid="6e1a2b3c-4d5e-4f60-8a1b-2c3d4e5f6a7b" keyword="POSTGRES" source="1" format="POSTGRES" name="parks" x="0" y="0" w="140" h="30">
      <featuretype id="1.1" side="out" name="parks">
        <port id="1.2"/>
        <attribute id="1.3" name="name" type="buffer" fname="name"/>
        <attribute id="1.4" name="area" type="buffer" fname="area"/>
      </featuretype>
    </record>
    <record id="2" pid="7f2b3c4d-5e6f-4a70-9b2c-3d4e5f6a7b8c" keyword="CSV" source="0" format="CSV" name="parks" x="400" y="0" w="140" h="30">
      <featuretype id="2.1" side="in" name="parks">
        <port id="2.2"/>
        <attribute id="2.3" name="name" type="buffer" fname="name"/>
        <attribute id="2.4" name="area" type="buffer" fname="area"/>
      </featuretype>
    </record>
    <link id="3" pid="8a3c4d5e-6f70-4b81-8c3d-4e5f6a7b8c9d" from="1.2" to="2.2"/>
  </document>
</workspace>
)");
}

// The stored connection "Parks DB" to the test's server.
ui::param::model::NamedConnection parksConnection(const zyvtest::PostgresServer& server)
{
    ui::param::model::NamedConnection parks;
    parks.name = QStringLiteral("Parks DB");
    parks.type = QStringLiteral("POSTGRES");
    parks.settings = {{"HOST", "127.0.0.1"},
                      {"PORT", QString::number(server.port())},
                      {"DATABASE", zyvtest::PostgresServer::kDatabase},
                      {"USER_NAME", zyvtest::PostgresServer::kUser}};
    parks.secrets = {{"PASSWORD", kPgPassword}};
    return parks;
}

} // namespace

// Run Workspace in the running editor on a workspace whose reader reads a table of a PostgreSQL server
// (the test's own) through the stored connection "Parks DB": the engine opens the connection's sealed
// password, the writer writes the table's rows, and the password shows nowhere.
class TestPostgresReaderProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runReadsThroughTheDatabaseConnection()
    {
        zyvtest::PostgresServer server(kPgPassword);
        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY2(server.execute(QStringLiteral("CREATE TABLE parks (name text, area text); "
                                               "INSERT INTO parks VALUES ('Elm Park', '12'), ('Oak Green', '3')")),
                 qPrintable(server.error()));
        zyvtest::ConnectionReaderRun r;
        QString error;
        QVERIFY2(r.storeConnection(parksConnection(server), &error), qPrintable(error));
        QVERIFY(r.writeWorkspace(postgresReaderWorkspace()));

        QVERIFY2(r.start(r.runWorkspaceSteps(), r.runAnswers()), r.run.standardError.right(2000).constData());
        QCOMPARE(r.run.exitCode, 0);
        QVERIFY2(r.run.stepErrors().isEmpty(), qPrintable(r.run.stepErrors().join(QLatin1Char('\n'))));

        const QStringList logged = r.logged();
        QCOMPARE(r.written(QStringLiteral("out/parks.csv")), QByteArray("name,area\nElm Park,12\nOak Green,3\n"));
        QVERIFY2(logged.filter(QStringLiteral("Translation was SUCCESSFUL")).size() == 1, qPrintable(logged.join(QLatin1Char('\n'))));
        QVERIFY2(logged.filter(QStringLiteral("Reading source dataset 'connection 'Parks DB'' (POSTGRES)")).size() == 1,
                 qPrintable(logged.join(QLatin1Char('\n'))));
        QCOMPARE(r.showing(kPgPassword), QStringList());
    }

    // The reader's navigator menu embeds the connection (the password sealed into the workspace); the run
    // then reaches the server with the embedded parameters, the seal opened by the engine.
    void embeddedParametersRunToo()
    {
        zyvtest::PostgresServer server(kPgPassword);
        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY2(server.execute(QStringLiteral("CREATE TABLE parks (name text, area text); "
                                               "INSERT INTO parks VALUES ('Elm Park', '12')")),
                 qPrintable(server.error()));
        zyvtest::ConnectionReaderRun r;
        QString error;
        QVERIFY2(r.storeConnection(parksConnection(server), &error), qPrintable(error));
        QVERIFY(r.writeWorkspace(postgresReaderWorkspace()));

        // The reader, the first row; "Embed Connection Parameters...", the menu's sixth entry.
        QJsonArray script{QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Home"}}, QJsonObject{{"key", "Menu"}},
                          QJsonObject{{"record", "NavigatorContextMenu"}}};
        for (int i = 0; i < 6; ++i)
            script.append(QJsonObject{{"key", "Down"}});
        script.append(QJsonObject{{"key", "Return"}});
        script.append(QJsonObject{{"record", "workspace"}});
        for (const QJsonValue& step : r.runWorkspaceSteps())
            script.append(step);
        QJsonArray answers{QJsonObject{{"match", "Embed Connection Parameters"}, {"answer", "Ok"}}};
        for (const QJsonValue& answer : r.runAnswers())
            answers.append(answer);
        QVERIFY2(r.start(script, answers), r.run.standardError.right(2000).constData());
        QCOMPARE(r.run.exitCode, 0);
        QVERIFY2(r.run.stepErrors().isEmpty(), qPrintable(r.run.stepErrors().join(QLatin1Char('\n'))));
        QCOMPARE(zyvtest::ScriptedRun::texts(r.run.recorded("NavigatorContextMenu").value(0).value("texts")).value(5),
                 QStringLiteral("Embed Connection Parameters..."));
        QCOMPARE(zyvtest::ScriptedRun::texts(r.run.recorded("workspace").value(0).value("undo")),
                 QStringList{QStringLiteral("Exposed Connection Parameters for Datasets 'POSTGRES'")});

        const QStringList logged = r.logged();
        QCOMPARE(r.written(QStringLiteral("out/parks.csv")), QByteArray("name,area\nElm Park,12\n"));
        QVERIFY2(logged.filter(QStringLiteral("Reading source dataset 'database postgres on 127.0.0.1' (POSTGRES)")).size() == 1,
                 qPrintable(logged.join(QLatin1Char('\n'))));
        QCOMPARE(r.showing(kPgPassword), QStringList());
    }
};

ZYV_TEST_MAIN(TestPostgresReaderProgram)
#include "tst_postgresreaderprogram.moc"
