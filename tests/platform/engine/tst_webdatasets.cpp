// Readers of GeoJSON and JSON at web addresses: the engine fetches them with the token of the dataset's
// web connection (a stored named connection, its secrets opened from the user's store, or the dataset's
// own sealed token) from the tests' web service on the loopback, which serves only holders of its
// tokens. The token never shows in the run's log or the workspace.
#include "zyvenginefixture.h"
#include "zyvoauthstandin.h"
#include "zyvtest.h"

#include "connections/connectionstorageapi.h"
#include "connections/embeddedsecret.h"

#include <QDir>
#include <QFile>

using namespace zyvenginetest;

namespace {

// The second feature has a null geometry and must still come out as a row.
const QByteArray kParksGeoJson = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"name":"Elm Park","area":12},"geometry":{"type":"Point","coordinates":[1,2]}},
{"type":"Feature","properties":{"name":"Oak Green","area":3},"geometry":null}]})";
// Expected from the GeoJSON and the JSON document alike. The columns stand as area, name although
// both documents put name first, and the geometry does not appear.
const QByteArray kParksCsv = "area,name\n12,Elm Park\n3,Oak Green\n";
// The one token the service is told to accept, and the text searched for in logs and workspace; it
// is long enough not to turn up there by chance.
const QString kToken = QStringLiteral("tok-7f1d2c9e-a-token-the-service-issued");

} // namespace

// All tests share one service, started once, and differ in the reader's address and settings. Each
// run writes a workspace, lets the engine execute it, then checks the exit code, the log, the
// result file or the service's list of requests.
class TestWebDatasets : public RuleTest
{
    Q_OBJECT

private:
    // Stores the connection "Parks" with these secrets.
    static void storeParks(const QMap<QString, QString>& secrets)
    {
        ui::param::model::NamedConnection parks;
        parks.name = QStringLiteral("Parks");
        parks.kind = 28;
        parks.type = QStringLiteral("parks");
        parks.secrets = secrets;
        QString error;
        // A failed save marks the test as failed but returns only from this helper, not from the
        // test that called it.
        QVERIFY2(ui::param::model::ConnectionStorageAPI().saveNamedConnection(parks, &error), qPrintable(error));
    }

    // Runs a reader of the address through a writer of out/result.csv; answers the exit code and log.
    EngineResult runReader(const QString& address, const QString& format, const QList<QPair<QString, QString>>& settings,
                           const QString& destination = QStringLiteral("out/result.csv"))
    {
        // The chain holds no rules, so whatever reaches the result file comes straight from the
        // reader.
        Chain chain;
        chain.source = address;
        chain.sourceFormat = format;
        chain.featureType = QStringLiteral("parks");
        chain.sourceSettings = settings;
        chain.destination = destination;
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        return runEngine({QStringLiteral("ws.zqw")}, folder());
    }

    std::unique_ptr<zyvtest::OAuthStandIn> service_;

private Q_SLOTS:
    // Qt Test runs this once before the first test, and runs none of the tests if it fails. The
    // address is asked from the service in each test, after start() has succeeded.
    void initTestCase()
    {
        service_ = std::make_unique<zyvtest::OAuthStandIn>();
        QVERIFY(service_->start());
        service_->addToken(kToken);
        service_->addResource(QStringLiteral("parks.geojson"), kParksGeoJson);
        // The same two parks without any geometry, so that one expected CSV serves both formats.
        service_->addResource(QStringLiteral("parks.json"), R"([{"name":"Elm Park","area":12},{"name":"Oak Green","area":3}])");
    }

    void readsWithTheConnectionsToken_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("embedded");
        QTest::newRow("GeoJSON through the named connection") << "parks.geojson" << "GEOJSON" << false;
        QTest::newRow("JSON through the named connection") << "parks.json" << "JSON" << false;
        QTest::newRow("GeoJSON with the dataset's sealed token") << "parks.geojson" << "GEOJSON" << true;
    }

    void readsWithTheConnectionsToken()
    {
        QFETCH(QString, resource);
        QFETCH(QString, format);
        QFETCH(bool, embedded);
        QList<QPair<QString, QString>> settings;
        if (embedded) {
            QString error;
            // The setting receives the sealed text, not the token, and the engine has to open it
            // again. Sealing can fail, so the result is checked before it is dereferenced.
            const std::optional<QString> sealed = ui::param::model::EmbeddedSecret::seal(kToken, QString(), &error);
            QVERIFY2(sealed, qPrintable(error));
            settings = {{QStringLiteral("ACCESS_TOKEN"), *sealed}};
        } else {
            // Here the workspace carries only the connection's name; the token itself goes to the
            // store.
            storeParks({{QStringLiteral("ACCESS_TOKEN"), kToken}});
            settings = {{QStringLiteral("CONNECTION"), QStringLiteral("Parks")}};
        }
        const QString address = service_->url().toString() + QStringLiteral("/data/") + resource;
        const EngineResult r = runReader(address, format, settings);
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), kParksCsv);
        // The list of requests grows over all rows because the service is shared, so only the last
        // entry belongs to this run. Its 200 shows that the service accepted the token.
        QCOMPARE(service_->requests().last(), QStringLiteral("GET /data/%1 200").arg(resource));
        QVERIFY2(r.output.contains(QStringLiteral("Reading source dataset '%1' (%2)").arg(address, format)), qPrintable(r.output));
        if (!embedded)
            QVERIFY2(r.output.contains(QStringLiteral("through the web connection 'Parks'")), qPrintable(r.output));
        QVERIFY2(!r.output.contains(kToken), qPrintable(r.output));
        // The workspace is checked as well as the log, which matters most for the sealed row,
        // where the secret travels inside that file.
        QVERIFY(!readFile(folder() + QStringLiteral("/ws.zqw")).contains(kToken.toUtf8()));
    }

    void failsWithoutAUsableToken_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("storedToken");
        QTest::addColumn<QString>("embeddedToken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a token the service does not know")
            << "parks.geojson" << "Parks" << "tok-someone-elses" << ""
            << "/data/parks.geojson: the service refused the connection's token (HTTP 401)";
        // With neither setting given the request still goes out, and the failure is the service's
        // 401, not a refusal by the engine.
        QTest::newRow("no token at all") << "parks.geojson" << "" << "" << ""
                                         << "the service refused the connection's token (HTTP 401)";
        // The connection exists but has no secrets, and the message tells the user to sign in,
        // unlike the 401 of the row before.
        QTest::newRow("a connection never signed in")
            << "parks.geojson" << "Parks" << "" << ""
            << "Reader 'SRC' (GEOJSON): the web connection 'Parks' holds no token: sign in to it first (Edit Connection...)";
        QTest::newRow("a connection the store lacks")
            << "parks.geojson" << "Elsewhere" << "" << "" << "Reader 'SRC' (GEOJSON): the web connection 'Elsewhere' cannot be used";
        // The message names the parameter by reader and setting: SRC and ACCESS_TOKEN give
        // SRC_ACCESS_TOKEN.
        QTest::newRow("a seal altered in the workspace")
            << "parks.geojson" << "" << "" << "zyvgcm1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
            << "Reader 'SRC' (GEOJSON): the embedded token SRC_ACCESS_TOKEN does not open";
        // The token is the accepted one, so the answer is 404 and not 401.
        QTest::newRow("a document the service does not have") << "lakes.geojson" << "Parks" << kToken << ""
                                                              << "/data/lakes.geojson: the service answered HTTP 404";
    }

    void failsWithoutAUsableToken()
    {
        QFETCH(QString, resource);
        QFETCH(QString, connection);
        QFETCH(QString, storedToken);
        QFETCH(QString, embeddedToken);
        QFETCH(QString, expected);
        // An empty storedToken stores a connection without any secret, not one with an empty
        // token. "Parks" is stored for every row, so "Elsewhere" is looked up in a store that does
        // hold a connection.
        storeParks(storedToken.isEmpty() ? QMap<QString, QString>() : QMap<QString, QString>{{"ACCESS_TOKEN", storedToken}});
        QList<QPair<QString, QString>> settings;
        if (!connection.isEmpty())
            settings.append({QStringLiteral("CONNECTION"), connection});
        if (!embeddedToken.isEmpty())
            settings.append({QStringLiteral("ACCESS_TOKEN"), embeddedToken});
        // Planted so that the check after the run can show that a failed translation leaves an
        // earlier result untouched.
        writeFile(folder() + QStringLiteral("/out/result.csv"), "earlier output\n");
        const EngineResult r = runReader(service_->url().toString() + QStringLiteral("/data/") + resource, QStringLiteral("GEOJSON"), settings);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.output.contains(expected), qPrintable(r.output));
        QVERIFY2(r.output.endsWith(QStringLiteral("Translation FAILED.\n")), qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), QByteArray("earlier output\n"));
        // Every string contains the empty one, so rows without a stored token must skip that
        // search.
        for (const QString& secret : {kToken, storedToken})
            QVERIFY2(secret.isEmpty() || !r.output.contains(secret), qPrintable(r.output));
    }

    // Addresses the engine does not take: refused before anything is sent.
    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("expected");
        // The other tests read over plain http from the loopback, so it is the foreign host that
        // makes this address unacceptable.
        QTest::newRow("plain http to another computer")
            << "http://example.org/parks.geojson" << "GEOJSON" << "out/result.csv"
            << "Reader 'SRC' (GEOJSON) cannot read http://example.org/parks.geojson: only https addresses, or http on this computer, are read";
        QTest::newRow("a format the engine does not read from the web")
            << "https://example.org/wfs" << "OGCWFS" << "out/result.csv"
            << "Reader 'SRC' (OGCWFS) cannot run in this engine with a web address";
        // Source and destination swap roles here: the reader gets a local file, and the refusal
        // must name the writer.
        QTest::newRow("a writer to a web address") << "roads.csv" << "CSV" << "https://example.org/upload.csv"
                                                   << "Writer 'DST' (CSV) cannot run in this engine with a web address";
    }

    void refusedAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, format);
        QFETCH(QString, destination);
        QFETCH(QString, expected);
        // Only the writer row reads this file; with it in place, a missing source cannot be the
        // cause of that row's failure.
        writeFile(folder() + QStringLiteral("/roads.csv"), kRoadsCsv);
        // Earlier tests have left entries in the shared list, so the run is checked against this
        // copy and not against an empty list.
        const QStringList before = service_->requests();
        const EngineResult r = runReader(address, format, {}, destination);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.output.contains(expected), qPrintable(r.output));
        QCOMPARE(service_->requests(), before);
    }
};

ZYV_TEST_MAIN(TestWebDatasets)
#include "tst_webdatasets.moc"
