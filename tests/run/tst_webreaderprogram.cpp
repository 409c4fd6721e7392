#include "zyvconnectionreaderrun.h"
#include "zyvoauthstandin.h"
#include "zyvtest.h"

namespace {

const QString kToken = QStringLiteral("tok-3b8e1f-the-parks-service-issued-this");

// A GeoJSON reader of a web address that reads through the web connection "Parks", and a CSV writer.
QByteArray webReaderWorkspace(const QString& address)
{
    return QStringLiteral(R"(ZQW0001
#! LAST_SAVE_BUILD="26345"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="PARKS">
    <dataset keyword="PARKS" reader="1" format="GEOJSON">
      <parameter name="PARKS_DATASET" value="%1" type="FILENAME_MUSTEXIST" prompt="Source Dataset"/>
      <parameter name="PARKS_CONNECTION" value="Parks" type="NAMED_CONNECTION GEOJSON" prompt="Web Connection"/>
    </dataset>
    <dataset keyword="CSV" reader="0" format="CSV">
      <parameter name="CSV_DATASET" value="out/parks.csv" type="FILENAME" prompt="Destination Dataset"/>
    </dataset>
    <record id="1" pid="5d0f7a8e-2b61-4c1e-9d3a-0c5e7b9a1f21" keyword="PARKS" source="1" format="GEOJSON" name="parks" x="0" y="0" w="140" h="30">
      <featuretype id="1.1" side="out" name="parks">
        <port id="1.2"/>
        <attribute id="1.3" name="name" type="buffer" fname="name"/>
        <attribute id="1.4" name="area" type="int32" fname="area"/>
      </featuretype>
    </record>
    <record id="2" pid="8a4c2e6f-9b13-4d7a-8e5f-1c2b3d4e5f60" keyword="CSV" source="0" format="CSV" name="parks" x="400" y="0" w="140" h="30">
      <featuretype id="2.1" side="in" name="parks">
        <port id="2.2"/>
        <attribute id="2.3" name="name" type="buffer" fname="name"/>
        <attribute id="2.4" name="area" type="int32" fname="area"/>
      </featuretype>
    </record>
    <link id="3" pid="0e1f2a3b-4c5d-4e6f-8a9b-0c1d2e3f4a5b" from="1.2" to="2.2"/>
  </document>
</workspace>
)")
        .arg(address)
        .toUtf8();
}

} // namespace

// Run Workspace in the running editor on a workspace whose reader takes GeoJSON from a web service on
// the loopback through the stored web connection "Parks": the engine opens the connection's sealed
// token, the service sees it, the writer writes what the service sent, and the token shows nowhere.
class TestWebReaderProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runReadsThroughTheWebConnection()
    {
        zyvtest::OAuthStandIn service;
        QVERIFY(service.start());
        service.addToken(kToken);
        service.addResource(QStringLiteral("parks.geojson"),
                            R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"name":"Elm Park","area":12},"geometry":null},
{"type":"Feature","properties":{"name":"Oak Green","area":3},"geometry":null}]})");
        zyvtest::ConnectionReaderRun r;
        ui::param::model::NamedConnection parks;
        parks.name = QStringLiteral("Parks");
        parks.kind = 28;
        parks.type = QStringLiteral("parks");
        parks.secrets = {{"ACCESS_TOKEN", kToken}};
        QString error;
        QVERIFY2(r.storeConnection(parks, &error), qPrintable(error));
        QVERIFY(r.writeWorkspace(webReaderWorkspace(service.url().toString() + QStringLiteral("/data/parks.geojson"))));

        QVERIFY2(r.start(r.runWorkspaceSteps(), r.runAnswers()), r.run.standardError.right(2000).constData());
        QCOMPARE(r.run.exitCode, 0);
        QVERIFY2(r.run.stepErrors().isEmpty(), qPrintable(r.run.stepErrors().join(QLatin1Char('\n'))));

        QCOMPARE(r.written(QStringLiteral("out/parks.csv")), QByteArray("name,area\nElm Park,12\nOak Green,3\n"));
        QCOMPARE(service.requests(), QStringList{QStringLiteral("GET /data/parks.geojson 200")});
        const QStringList logged = r.logged();
        QVERIFY2(logged.filter(QStringLiteral("Translation was SUCCESSFUL")).size() == 1, qPrintable(logged.join(QLatin1Char('\n'))));
        QVERIFY2(logged.filter(QStringLiteral("through the web connection 'Parks'")).size() == 1, qPrintable(logged.join('\n')));
        QCOMPARE(r.showing(kToken), QStringList());
    }
};

ZYV_TEST_MAIN(TestWebReaderProgram)
#include "tst_webreaderprogram.moc"
