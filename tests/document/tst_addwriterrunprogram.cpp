#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A CSV reader of cities and a Tester of their population: what a new user has before adding a writer.
QByteArray citiesReaderWorkspace()
{
    return QByteArrayLiteral(R"(ZQW0001
#! LAST_SAVE_BUILD="26345"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="CSV">
    <dataset keyword="CSV" reader="1" format="CSV">
      <parameter name="CSV_DATASET" value="cities.csv" type="FILENAME_MUSTEXIST" prompt="Source Dataset"/>
    </dataset>
    <record id="1" pid="5e0c7d21-4a6b-4f8e-9b13-000000000001" keyword="CSV" source="1" format="CSV" name="cities" x="0" y="0" w="100" h="30">
      <featuretype id="1.1" side="out" name="cities">
        <port id="1.2"/>
        <attribute id="1.3" name="name" type="buffer" fname="name"/>
        <attribute id="1.4" name="population" type="int32" fname="population"/>
      </featuretype>
    </record>
    <transformer id="2" pid="5e0c7d21-4a6b-4f8e-9b13-000000000002" type="Tester" name="Tester" version="2" x="250" y="0" w="100" h="30">
      <parameter name="XFORMER_NAME" value="Tester"/>
      <parameter name="TEST_CLAUSES" value="@Value(population),&gt;,1000000"/>
      <parameter name="TEST_MODE" value="AND"/>
      <featuretype id="2.1" side="in" name="INPUT"><port id="2.2"/></featuretype>
      <featuretype id="2.3" side="out" name="PASSED"><port id="2.4"/></featuretype>
      <featuretype id="2.5" side="out" name="FAILED"><port id="2.6"/></featuretype>
    </transformer>
    <link id="3" pid="5e0c7d21-4a6b-4f8e-9b13-000000000003" from="1.2" to="2.2"/>
  </document>
</workspace>
)");
}

} // namespace

// A GeoJSON writer added with its path typed in Add Writer runs at once: the first run asks for nothing
// (the writer's coordinate system is optional, and named wherever a form shows it).
class TestAddWriterRunProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunAsksNothing()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("cities.zqw"));
        QVERIFY(zyvtest::writeAll(workspace, citiesReaderWorkspace()));
        QVERIFY(zyvtest::writeAll(dir.filePath(QStringLiteral("cities.csv")),
                                  "name,population\nAlpha,2500000\nBeta,800000\nGamma,4000000\n"));
        const QString written = dir.filePath(QStringLiteral("out.geojson"));
        const QJsonArray script{
            QJsonObject{{"menu", "Build > Writers > Add Writer"}}, QJsonObject{{"await", "translation"}},
            QJsonObject{{"drag", QJsonObject{{"node", "output"}}}, {"to", QJsonObject{{"point", QJsonArray{550, -200}}}}},
            QJsonObject{{"drag", QJsonObject{{"node", "Tester"}, {"output", "PASSED"}}},
                        {"to", QJsonObject{{"node", "output"}, {"input", "output"}}}},
            QJsonObject{{"menu", "Run > Run Workspace"}}, QJsonObject{{"await", "translation"}, {"timeout", 30000}},
            QJsonObject{{"shortcut", "Ctrl+S"}}, QJsonObject{{"quit", 0}}};
        const QJsonArray answers{
            QJsonObject{{"match", "Add Writer"}, {"values", QJsonObject{{"_ZYV_FORMAT", "GEOJSON"}, {"_ZYV_DATASET", written}}}, {"answer", "Ok"}},
            QJsonObject{{"match", "Feature Type"}, {"answer", "Ok"}},
            QJsonObject{{"match", "Translation"}, {"answer", "Ok"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
            QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
            QVERIFY2(dialog.value("title").toString() != QLatin1String("Translation Parameter Values"),
                     QJsonDocument(dialog).toJson().constData());
        }
        // The log says what the writer was made for, and names no file the editor keeps to itself (the
        // workspace it had the engine generate, in the temporary folder).
        QStringList logged;
        for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
            logged << line.value("text").toString();
        QVERIFY2(logged.contains(QStringLiteral("Generating a workspace for the GEOJSON dataset '%1'").arg(written)),
                 qPrintable(logged.join('\n')));
        const QString temporary = qEnvironmentVariable("ZYV_TEMP");
        QVERIFY(!temporary.isEmpty());
        QCOMPARE(logged.filter(temporary), QStringList());
        const QByteArray geojson = zyvtest::readAll(written);
        QVERIFY2(geojson.contains("\"Gamma\"") && geojson.contains("\"Alpha\"") && !geojson.contains("\"Beta\""),
                 geojson.constData());
        const QByteArray saved = zyvtest::readAll(workspace);
        QVERIFY2(saved.contains("name=\"GEOJSON_COORDSYS\"") && saved.contains("prompt=\"Coordinate System\""),
                 saved.constData());
    }
};

ZYV_TEST_MAIN(TestAddWriterRunProgram)
#include "tst_addwriterrunprogram.moc"
