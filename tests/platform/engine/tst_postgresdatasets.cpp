// Readers and writers of the PostgreSQL format against a real server of the test's own: the engine
// reaches it through the stored connection the dataset names (its password opened from the user's
// store) or through the dataset's embedded parameters (the password opened from its seal). Table names
// are identifiers, never statement text; the password shows nowhere.
#include "zyvenginefixture.h"
#include "zyvpostgresserver.h"
#include "zyvtest.h"

#include "connections/connectionstorageapi.h"
#include "connections/embeddedsecret.h"

#include <QDir>

using namespace zyvenginetest;
using zyvtest::PostgresServer;

namespace {

// One value serves as the server's password, the stored connection's secret, the text that gets
// sealed and the needle of every leak check. Those checks are plain substring searches, so it must
// stay a text that no message, table name or CSV row could hold by chance.
const QString kPassword = QStringLiteral("pg-Zq81-not-in-any-log");

} // namespace

// The tests share one server and one stored connection, "Parks DB", both set up once in
// initTestCase. Each test begins by writing "result" with DROP_AND_CREATE, so none depends on rows
// an earlier one left; a new test that reads "result" should begin the same way. The writing and
// reading helpers both end in runChecked, which puts the search for the password in the log into
// every engine run.
class TestPostgresDatasets : public RuleTest
{
    Q_OBJECT

private:
    // Saves a connection to the test's server under the given name. Family and password are
    // parameters so that a case can store a connection that is wrong in just one respect. A failed
    // save marks the running test as failed, but the QVERIFY2 returns from this helper only and
    // the caller carries on.
    static void storeConnection(const QString& name, const QString& family, int port, const QString& password)
    {
        ui::param::model::NamedConnection connection;
        connection.name = name;
        connection.type = family;
        connection.settings = {{"HOST", "127.0.0.1"},
                               {"PORT", QString::number(port)},
                               {"DATABASE", PostgresServer::kDatabase},
                               {"USER_NAME", PostgresServer::kUser}};
        connection.secrets = {{"PASSWORD", password}};
        QString error;
        QVERIFY2(ui::param::model::ConnectionStorageAPI().saveNamedConnection(connection, &error), qPrintable(error));
    }

    // Runs the chain; answers the exit code and the log, after checking that the password is not in it.
    EngineResult runChecked(const Chain& chain)
    {
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder());
        // QVERIFY2 leaves its function with a bare return, which does not compile in one that
        // returns a value, so the check sits in a lambda called on the spot. A leak is recorded as
        // a failure of the test, while the result still goes back to the caller.
        [&] { QVERIFY2(!r.output.contains(kPassword), qPrintable(r.output)); }();
        return r;
    }

    // Writes roads.csv into the table "result" of the connection's database.
    EngineResult writeRoads(const QString& connection, const QList<QPair<QString, QString>>& settings = {})
    {
        writeFile(folder() + QStringLiteral("/roads.csv"), kRoadsCsv);
        Chain chain;
        chain.destination = connection;
        chain.destinationFormat = QStringLiteral("POSTGRES");
        chain.destinationSettings = settings;
        return runChecked(chain);
    }

    // Reads a table of the database into out/result.csv.
    EngineResult readTable(const QString& dataset, const QString& table, const QList<QPair<QString, QString>>& settings = {})
    {
        // The dataset is either a stored connection's name, with no settings needed, or a database
        // name, with host, port, user and sealed password passed as settings.
        Chain chain;
        chain.source = dataset;
        chain.sourceFormat = QStringLiteral("POSTGRES");
        chain.featureType = table;
        chain.sourceSettings = settings;
        return runChecked(chain);
    }

    // Created in initTestCase and kept as long as the test object, since later tests still ask it
    // for its port.
    std::unique_ptr<PostgresServer> server_;

private Q_SLOTS:
    void initTestCase()
    {
        server_ = std::make_unique<PostgresServer>(kPassword);
        QVERIFY2(server_->start(), qPrintable(server_->error()));
        // Saved once the server has started, so the port stored is that of the running server.
        storeConnection(QStringLiteral("Parks DB"), QStringLiteral("POSTGRES"), server_->port(), kPassword);
    }

    void writesAndReadsThroughTheStoredConnection()
    {
        EngineResult r = writeRoads(QStringLiteral("Parks DB"), {{QStringLiteral("TABLE_HANDLING"), QStringLiteral("DROP_AND_CREATE")}});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral("Writing 5 feature(s) to 'Parks DB'")), qPrintable(r.output));
        r = readTable(QStringLiteral("Parks DB"), QStringLiteral("result"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral("Reading source dataset 'connection 'Parks DB'' (POSTGRES)")), qPrintable(r.output));
        // The comparison is byte for byte, so header, values and row order must all survive the
        // trip through the database.
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), kRoadsCsv);
        QVERIFY(!readFile(folder() + QStringLiteral("/ws.zqw")).contains(kPassword.toUtf8()));
    }

    void readsThroughEmbeddedParameters()
    {
        // The table is prepared through the stored connection; only the read below uses embedded
        // parameters.
        QVERIFY(writeRoads(QStringLiteral("Parks DB"), {{QStringLiteral("TABLE_HANDLING"), QStringLiteral("DROP_AND_CREATE")}}).exitCode == 0);
        QString error;
        const std::optional<QString> sealed = ui::param::model::EmbeddedSecret::seal(kPassword, QString(), &error);
        // Must come before the dereference of sealed below, which is valid only when sealing gave
        // a value.
        QVERIFY2(sealed, qPrintable(error));
        const EngineResult r = readTable(QString::fromLatin1(PostgresServer::kDatabase), QStringLiteral("result"),
                                         {{QStringLiteral("HOST"), QStringLiteral("127.0.0.1")},
                                          {QStringLiteral("PORT"), QString::number(server_->port())},
                                          {QStringLiteral("USER_NAME"), QString::fromLatin1(PostgresServer::kUser)},
                                          {QStringLiteral("PASSWORD"), *sealed}});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), kRoadsCsv);
        // runChecked searches only the log, so the workspace file is checked here. This time the
        // chain itself was given a PASSWORD setting, in its sealed form.
        QVERIFY(!readFile(folder() + QStringLiteral("/ws.zqw")).contains(kPassword.toUtf8()));
    }

    // An empty connection means that nothing is stored and the read names "Nowhere" instead. The
    // expected text is a fragment looked for anywhere in the log.
    void failsWithTheReason_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a wrong password") << "Wrong DB" << "POSTGRES" << "not-the-password" << "result"
                                          << "connection 'Wrong DB': cannot connect";
        QTest::newRow("a connection the store lacks") << "" << "" << "" << "result"
                                                      << "Reader 'SRC' (POSTGRES): the connection 'Nowhere' is not in the user's connections";
        // Port and password are the right ones here, so the family is the only thing that can get
        // this connection refused.
        QTest::newRow("a connection of another database") << "Shop DB" << "MYSQL" << kPassword << "result"
                                                          << "Reader 'SRC' (POSTGRES): the connection 'Shop DB' is not a PostgreSQL connection";
        QTest::newRow("a table the database lacks") << "Parks DB" << "POSTGRES" << kPassword << "lakes"
                                                    << "connection 'Parks DB': has no table 'lakes'";
        // Pasted into a quoted literal, this name would close the quote and drop the table. The
        // message must show it whole, as a name that was looked up and not found, and the read at
        // the end of the test shows that "result" survived.
        QTest::newRow("a table name that is statement text")
            << "Parks DB" << "POSTGRES" << kPassword << "result'; DROP TABLE result; --"
            << "has no table 'result'; DROP TABLE result; --'";
    }

    void failsWithTheReason()
    {
        QFETCH(QString, connection);
        QFETCH(QString, family);
        QFETCH(QString, password);
        QFETCH(QString, table);
        QFETCH(QString, expected);
        QVERIFY(writeRoads(QStringLiteral("Parks DB"), {{QStringLiteral("TABLE_HANDLING"), QStringLiteral("DROP_AND_CREATE")}}).exitCode == 0);
        // "Parks DB" is already stored and the empty name must stay unstored, so only "Wrong DB"
        // and "Shop DB" are saved here.
        if (!connection.isEmpty() && connection != QLatin1String("Parks DB"))
            storeConnection(connection, family, server_->port(), password);
        // A marker in place of real output: the failed run must leave it untouched, which shows
        // that a reader's failure does not truncate or replace an existing result.
        writeFile(folder() + QStringLiteral("/out/result.csv"), "earlier output\n");
        const EngineResult r = readTable(connection.isEmpty() ? QStringLiteral("Nowhere") : connection, table);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.output.contains(expected), qPrintable(r.output));
        QVERIFY2(r.output.endsWith(QStringLiteral("Translation FAILED.\n")), qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), QByteArray("earlier output\n"));
        // The table is still there, whole.
        QVERIFY(readTable(QStringLiteral("Parks DB"), QStringLiteral("result")).exitCode == 0);
        // The marker was in this file until now, so a match also proves that the last read wrote
        // it anew.
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), kRoadsCsv);
    }

    // Writing to an existing table appends; a table the database lacks is not made then, and the run fails
    // with the tables as they were.
    void existingTablesAppendAndMissingOnesFail()
    {
        QVERIFY(writeRoads(QStringLiteral("Parks DB"), {{QStringLiteral("TABLE_HANDLING"), QStringLiteral("DROP_AND_CREATE")}}).exitCode == 0);
        // Second write of the same five features, so "result" now holds ten rows.
        const EngineResult r = writeRoads(QStringLiteral("Parks DB"), {{QStringLiteral("TABLE_HANDLING"), QStringLiteral("USE_EXISTING")}});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // Built by hand because writeRoads has no way to set the steps or everyOutput, which lead
        // the writer to a table other than "result".
        Chain chain;
        chain.destination = QStringLiteral("Parks DB");
        chain.destinationFormat = QStringLiteral("POSTGRES");
        chain.everyOutput = true; // the writer's table is "Output", which the database lacks
        chain.steps = {{QStringLiteral("Junction"), {}}};
        chain.destinationSettings = {{QStringLiteral("TABLE_HANDLING"), QStringLiteral("USE_EXISTING")}};
        writeFile(folder() + QStringLiteral("/roads.csv"), kRoadsCsv);
        const EngineResult refused = runChecked(chain);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.output.contains(QStringLiteral("has no table 'Output' to write to")), qPrintable(refused.output));
        QVERIFY(readTable(QStringLiteral("Parks DB"), QStringLiteral("result")).exitCode == 0);
        // Expected are the whole CSV and then everything after its first newline: one header, five
        // rows, and the same five again without a second header. An exact match also shows that
        // the refused run added nothing to "result".
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")),
                 kRoadsCsv + kRoadsCsv.mid(kRoadsCsv.indexOf('\n') + 1));
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so the moc output has to be included here,
// after the class; the name in that include must follow this file's name if it is renamed.
ZYV_TEST_MAIN(TestPostgresDatasets)
#include "tst_postgresdatasets.moc"
