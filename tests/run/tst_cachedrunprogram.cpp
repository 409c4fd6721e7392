#include "zyvprogramenvironment.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QByteArray kCities = "name,population\nAlpha,2500000\nBeta,800000\nGamma,4000000\nDelta,1200000\n";

// Cities read from a CSV file; Big passes those above the user parameter THRESHOLD, Small those below
// 900,000; both feed Sort, which writes them in descending order of population to out.csv. Data
// caching is on.
QByteArray citiesWorkspace()
{
    return QByteArray(R"zqw(ZQW0001
#! LAST_SAVE_BUILD="26345"
#! ENABLE_DATA_CACHING="Yes"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="SRC">
    <global name="THRESHOLD" value="1000000" type="INTEGER" prompt="Smallest population of a big city" default="1000000"/>
    <dataset keyword="SRC" reader="1" format="CSV">
      <parameter name="SRC_DATASET" value="cities.csv" type="FILENAME_MUSTEXIST" prompt="Source Dataset"/>
    </dataset>
    <dataset keyword="DST" reader="0" format="CSV">
      <parameter name="DST_DATASET" value="out.csv" type="FILENAME" prompt="Destination Dataset"/>
    </dataset>
    <record id="1" pid="3c9a1e52-7d4b-4f0e-9a61-000000000001" keyword="SRC" source="1" format="CSV" name="cities" x="0" y="0" w="100" h="30">
      <featuretype id="1.1" side="out" name="cities">
        <port id="1.2"/>
        <attribute id="1.3" name="name" type="buffer" fname="name"/>
        <attribute id="1.4" name="population" type="int32" fname="population"/>
      </featuretype>
    </record>
    <transformer id="2" pid="3c9a1e52-7d4b-4f0e-9a61-000000000002" type="Tester" name="Big" version="2" x="250" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Big"/>
      <parameter name="TEST_CLAUSES" value="@Value(population),&gt;,$(THRESHOLD)"/>
      <parameter name="TEST_MODE" value="AND"/>
      <featuretype id="2.1" side="in" name="Input"><port id="2.2"/></featuretype>
      <featuretype id="2.3" side="out" name="Passed"><port id="2.4"/></featuretype>
      <featuretype id="2.5" side="out" name="Failed"><port id="2.6"/></featuretype>
    </transformer>
    <transformer id="3" pid="3c9a1e52-7d4b-4f0e-9a61-000000000003" type="Tester" name="Small" version="2" x="250" y="-300" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Small"/>
      <parameter name="TEST_CLAUSES" value="@Value(population),&lt;,900000"/>
      <parameter name="TEST_MODE" value="AND"/>
      <featuretype id="3.1" side="in" name="Input"><port id="3.2"/></featuretype>
      <featuretype id="3.3" side="out" name="Passed"><port id="3.4"/></featuretype>
      <featuretype id="3.5" side="out" name="Failed"><port id="3.6"/></featuretype>
    </transformer>
    <transformer id="4" pid="3c9a1e52-7d4b-4f0e-9a61-000000000004" type="Sorter" name="Sort" x="550" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Sort"/>
      <parameter name="SORT_BY" value="population,numeric,descending"/>
      <featuretype id="4.1" side="in" name="Input"><port id="4.2"/></featuretype>
      <featuretype id="4.3" side="out" name="Output"><port id="4.4"/></featuretype>
    </transformer>
    <record id="5" pid="3c9a1e52-7d4b-4f0e-9a61-000000000005" keyword="DST" source="0" format="CSV" name="out" x="850" y="0" w="100" h="30">
      <featuretype id="5.1" side="in" name="out"><port id="5.2"/>
        <attribute id="5.3" name="name" type="buffer" fname="name"/>
        <attribute id="5.4" name="population" type="int32" fname="population"/>
      </featuretype>
    </record>
    <link id="6" pid="3c9a1e52-7d4b-4f0e-9a61-000000000006" from="1.2" to="2.2"/>
    <link id="7" pid="3c9a1e52-7d4b-4f0e-9a61-000000000007" from="1.2" to="3.2"/>
    <link id="8" pid="3c9a1e52-7d4b-4f0e-9a61-000000000008" from="2.4" to="4.2"/>
    <link id="9" pid="3c9a1e52-7d4b-4f0e-9a61-000000000009" from="3.4" to="4.2"/>
    <link id="10" pid="3c9a1e52-7d4b-4f0e-9a61-000000000010" from="4.4" to="5.2"/>
  </document>
</workspace>
)zqw");
}

// A folder holding the workspace and its source data.
bool writeCities(const QString& folder, const QByteArray& workspace = citiesWorkspace())
{
    return zyvtest::writeAll(QDir(folder).filePath(QStringLiteral("cities.zqw")), workspace)
        && zyvtest::writeAll(QDir(folder).filePath(QStringLiteral("cities.csv")), kCities);
}

// A job of one line: cities read from a CSV file with their coordinates, those above a million passed
// on, their population in millions added, sorted, made points and written to GeoJSON. Data caching is on.
const QByteArray kCityPoints = "name,population,lon,lat\nAlpha,2500000,1.5,2.5\nBeta,800000,3,4\nGamma,4000000,5,6\nDelta,1200000,7,8\n";

QByteArray cityPointsWorkspace()
{
    return QByteArray(R"zqw(ZQW0001
#! LAST_SAVE_BUILD="26345"
#! ENABLE_DATA_CACHING="Yes"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="SRC">
    <dataset keyword="SRC" reader="1" format="CSV">
      <parameter name="SRC_DATASET" value="cities.csv" type="FILENAME_MUSTEXIST" prompt="Source Dataset"/>
    </dataset>
    <dataset keyword="DST" reader="0" format="GEOJSON">
      <parameter name="DST_DATASET" value="out.geojson" type="FILENAME" prompt="Destination Dataset"/>
    </dataset>
    <record id="1" pid="4c9a1e52-7d4b-4f0e-9a61-000000000001" keyword="SRC" source="1" format="CSV" name="cities" x="0" y="0" w="100" h="30">
      <featuretype id="1.1" side="out" name="cities">
        <port id="1.2"/>
        <attribute id="1.3" name="name" type="buffer" fname="name"/>
        <attribute id="1.4" name="population" type="int32" fname="population"/>
        <attribute id="1.5" name="lon" type="real64" fname="lon"/>
        <attribute id="1.6" name="lat" type="real64" fname="lat"/>
      </featuretype>
    </record>
    <transformer id="2" pid="4c9a1e52-7d4b-4f0e-9a61-000000000002" type="Tester" name="Tester" version="1" x="250" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Tester"/>
      <parameter name="TEST_CLAUSES" value="@Value(population),&gt;,1000000"/>
      <parameter name="BOOLEAN_OPERATOR" value="AND"/>
      <featuretype id="2.1" side="in" name="IN"><port id="2.2"/></featuretype>
      <featuretype id="2.3" side="out" name="TRUE"><port id="2.4"/></featuretype>
      <featuretype id="2.5" side="out" name="FALSE"><port id="2.6"/></featuretype>
    </transformer>
    <transformer id="3" pid="4c9a1e52-7d4b-4f0e-9a61-000000000003" type="ExpressionEvaluator" name="ExpressionEvaluator" version="1" x="500" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="ExpressionEvaluator"/>
      <parameter name="EXPRESSION" value="@Value(population)/1000000"/>
      <parameter name="RESULT_ATTR" value="pop_millions"/>
      <featuretype id="3.1" side="in" name="INPUT"><port id="3.2"/></featuretype>
      <featuretype id="3.3" side="out" name="OUTPUT"><port id="3.4"/></featuretype>
    </transformer>
    <transformer id="4" pid="4c9a1e52-7d4b-4f0e-9a61-000000000004" type="Sorter" name="Sorter" version="1" x="750" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Sorter"/>
      <parameter name="SORT_BY" value="population,numeric,descending"/>
      <featuretype id="4.1" side="in" name="INPUT"><port id="4.2"/></featuretype>
      <featuretype id="4.3" side="out" name="OUTPUT"><port id="4.4"/></featuretype>
    </transformer>
    <transformer id="5" pid="4c9a1e52-7d4b-4f0e-9a61-000000000005" type="VertexCreator" name="VertexCreator" version="1" x="1000" y="0" w="120" h="30">
      <parameter name="XFORMER_NAME" value="VertexCreator"/>
      <parameter name="X" value="@Value(lon)"/>
      <parameter name="Y" value="@Value(lat)"/>
      <parameter name="MODE" value="REPLACE"/>
      <featuretype id="5.1" side="in" name="INPUT"><port id="5.2"/></featuretype>
      <featuretype id="5.3" side="out" name="OUTPUT"><port id="5.4"/></featuretype>
    </transformer>
    <record id="6" pid="4c9a1e52-7d4b-4f0e-9a61-000000000006" keyword="DST" source="0" format="GEOJSON" name="out" x="1250" y="0" w="100" h="30">
      <featuretype id="6.1" side="in" name="out"><port id="6.2"/>
        <attribute id="6.3" name="name" type="buffer" fname="name"/>
      </featuretype>
    </record>
    <link id="7" pid="4c9a1e52-7d4b-4f0e-9a61-000000000007" from="1.2" to="2.2"/>
    <link id="8" pid="4c9a1e52-7d4b-4f0e-9a61-000000000008" from="2.4" to="3.2"/>
    <link id="9" pid="4c9a1e52-7d4b-4f0e-9a61-000000000009" from="3.4" to="4.2"/>
    <link id="10" pid="4c9a1e52-7d4b-4f0e-9a61-000000000010" from="4.4" to="5.2"/>
    <link id="11" pid="4c9a1e52-7d4b-4f0e-9a61-000000000011" from="5.4" to="6.2"/>
  </document>
</workspace>
)zqw");
}

// What a whole run of a workspace writes, by the engine alone and without caches (with the user
// parameter values given as "--NAME", "value"): the workspace is run from a copy in a folder of its own.
QByteArray fullRunOutput(const QByteArray& workspace, const QStringList& values = {})
{
    QTemporaryDir folder;
    QTemporaryDir home;
    if (!writeCities(folder.path(), workspace))
        return "(not written)";
    QString failure;
    if (!zyvtest::runProgram(QStringLiteral("zyv"), QStringList{QDir(folder.path()).filePath(QStringLiteral("cities.zqw"))} + values,
                             zyvtest::programEnvironment(home.path(), home.path()), &failure))
        return failure.toUtf8();
    return zyvtest::readAll(QDir(folder.path()).filePath(QStringLiteral("out.csv")));
}

QStringList logTexts(const zyvtest::ScriptedRun& run)
{
    QStringList texts;
    for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
        texts.append(line.value(QStringLiteral("text")).toString());
    return texts;
}

// One field of the data-cache buttons a canvas record shows on one node: their `state`, or the `colour`
// painted on them (`#rrggbb`).
QStringList cacheFields(const QJsonObject& canvas, const QString& node, const QString& field)
{
    QStringList values;
    for (const QJsonValue& cache : canvas.value(QStringLiteral("caches")).toArray())
        if (cache.toObject().value(QStringLiteral("node")).toString() == node)
            values.append(cache.toObject().value(field).toString());
    return values;
}

QStringList cacheStates(const QJsonObject& canvas, const QString& node)
{
    return cacheFields(canvas, node, QStringLiteral("state"));
}

QStringList cacheColours(const QJsonObject& canvas, const QString& node)
{
    return cacheFields(canvas, node, QStringLiteral("colour"));
}

// The colour of a cache picture the run banner's legend shows (its circle's fill).
QString legendColour(const QString& picture)
{
    const QString text = QString::fromUtf8(
        zyvtest::readAll(zyvtest::sourceDir() + QStringLiteral("/platform/resources/images/") + picture));
    const QRegularExpressionMatch fill = QRegularExpression(QStringLiteral("<circle[^>]* fill=\"(#[0-9a-fA-F]{6})\"")).match(text);
    return fill.captured(1).toLower();
}

// The count each link shows in a canvas record, as "from -> to" = count.
QMap<QString, QString> linkCounts(const QJsonObject& canvas)
{
    QMap<QString, QString> counts;
    for (const QJsonValue& value : canvas.value(QStringLiteral("counts")).toArray()) {
        const QJsonObject count = value.toObject();
        counts.insert(count.value(QStringLiteral("from")).toString() + QStringLiteral(" -> ")
                          + count.value(QStringLiteral("to")).toString(),
                      count.value(QStringLiteral("count")).toString());
    }
    return counts;
}

const QJsonObject kRun{{"menu", "Run > Run Workspace"}};
const QJsonObject kAwait{{"await", "translation"}};
const QJsonObject kCanvas{{"record", "canvas"}};
const QJsonObject kAnswerTranslation{{"match", "Translation"}, {"answer", "Ok"}, {"repeat", true}};

} // namespace

// Runs a user can trust, in the running editor with data caching on: after each kind of edit of what a
// node computes, Run recomputes that node and everything downstream of it, and writes what a whole run of
// the edited workspace writes; the edited node's cache shows stale until then. A changed source file is
// not noticed (that is Rerun Entire Workspace's), but the run's log names the readers it does not read.
class TestCachedRunProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editThenRun_data()
    {
        QTest::addColumn<QJsonArray>("edit");
        QTest::addColumn<QJsonArray>("answers");
        QTest::addColumn<QString>("staleNode");
        const auto step = [](const char* key, const QJsonValue& value) { return QJsonObject{{key, value}}; };
        QTest::newRow("parameter dialog")
            << QJsonArray{step("doubleclick", QJsonObject{{"node", "Big"}})}
            << QJsonArray{QJsonObject{{"match", "'Big' Parameters"},
                                      {"values", QJsonObject{{"TEST_CLAUSES", "@Value(population),>,3000000"}}},
                                      {"answer", "Ok"}}}
            << "Big";
        QTest::newRow("Parameter Editor")
            << QJsonArray{step("menu", "Build > Show Parameter Editor"), step("press", QJsonObject{{"node", "Sort"}}),
                          step("focus", "SORT_BY"), step("key", "Ctrl+A"), step("type", "population,numeric,ascending"),
                          QJsonObject{{"click", "applyButton"}, {"in", "ParameterEditor"}},
                          // The editor's pane narrowed the canvas: closed again, and Sort's output in sight.
                          step("menu", "Build > Show Parameter Editor"), step("press", QJsonObject{{"node", "out"}})}
            << QJsonArray{} << "Sort";
        // Transformers > Sort > Parameters > Sort By, and Enter: the transformer's dialog.
        QTest::newRow("navigator value edit")
            << QJsonArray{step("focus", "NavigatorTree"), step("type", "Transformers"), step("key", "Right"),
                          step("key", "Down"),        step("key", "Down"),          step("key", "Down"),
                          step("key", "Right"),       step("key", "Down"),          step("key", "Right"),
                          step("key", "Down"),        step("key", "Return")}
            << QJsonArray{QJsonObject{{"match", "'Sort' Parameters"},
                                      {"values", QJsonObject{{"SORT_BY", "name,alphabetic,ascending"}}},
                                      {"answer", "Ok"}}}
            << "Sort";
        QTest::newRow("user parameter default")
            << QJsonArray{step("focus", "NavigatorTree"), step("type", "User Parameters"), step("key", "Right"),
                          step("key", "Down"), step("key", "Return")}
            << QJsonArray{QJsonObject{{"match", "Edit User Parameter 'THRESHOLD'"},
                                      {"values", QJsonObject{{"THRESHOLD", "2000000"}}},
                                      {"answer", "Ok"}}}
            << "Big";
        // Big's passed features are taken from Sort, its failed ones given instead.
        QTest::newRow("link rewired")
            << QJsonArray{QJsonObject{{"drag", QJsonObject{{"link", "Big"}, {"output", "Passed"}, {"part", "start"}}},
                                      {"to", QJsonObject{{"node", "Big"}, {"output", "Failed"}}}}}
            << QJsonArray{} << "Sort";
        QTest::newRow("transformer disabled")
            << QJsonArray{step("focus", "GraphicsView_Main"), step("press", QJsonObject{{"node", "Small"}}),
                          step("shortcut", "Ctrl+E")}
            << QJsonArray{} << "Sort";
    }

    void editThenRun()
    {
        QFETCH(QJsonArray, edit);
        QFETCH(QJsonArray, answers);
        QFETCH(QString, staleNode);
        QTemporaryDir dir;
        QVERIFY(writeCities(dir.path()));
        const QString workspace = dir.filePath(QStringLiteral("cities.zqw"));
        QJsonArray script{kRun, kAwait, kCanvas};
        for (const QJsonValue& step : std::as_const(edit))
            script.append(step);
        for (const QJsonObject& step : {kCanvas, QJsonObject{{"record", "workspace"}}, kRun, kAwait, kCanvas,
                                        QJsonObject{{"shortcut", "Ctrl+S"}}, QJsonObject{{"quit", 0}}})
            script.append(step);
        answers.append(kAnswerTranslation);
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 3);
        const QList<QJsonObject> workspaces = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspaces.size(), 1);
        QCOMPARE(workspaces.first().value(QStringLiteral("undo")).toArray().size(), 1);

        // The first run left every cache up to date; the edit made the edited node's stale at once.
        // Each is drawn in the colour the run banner's legend gives its state.
        QVERIFY(!cacheStates(canvases[0], staleNode).isEmpty());
        for (const QString& state : cacheStates(canvases[0], staleNode))
            QCOMPARE(state, QStringLiteral("up-to-date"));
        const QString fresh = legendColour(QStringLiteral("cached_value_fresh.svg"));
        const QString stale = legendColour(QStringLiteral("cached_value_stale.svg"));
        QVERIFY(!fresh.isEmpty() && !stale.isEmpty());
        for (const QString& colour : cacheColours(canvases[0], staleNode))
            QCOMPARE(colour, fresh);
        const QStringList edited = cacheStates(canvases[1], staleNode);
        QVERIFY(!edited.isEmpty());
        for (const QString& state : edited)
            QCOMPARE(state, QStringLiteral("stale"));
        const QStringList colours = cacheColours(canvases[1], staleNode);
        QCOMPARE(colours.size(), edited.size());
        for (const QString& colour : colours)
            QCOMPARE(colour, stale);

        // The cached run wrote what a whole run of the edited (saved) workspace writes, which is not what
        // the workspace wrote before the edit.
        const QByteArray before = fullRunOutput(citiesWorkspace());
        const QByteArray expected = fullRunOutput(zyvtest::readAll(workspace));
        QVERIFY2(before.startsWith("name,population\n"), before.constData());
        QVERIFY2(expected != before, expected.constData());
        QCOMPARE(zyvtest::readAll(dir.filePath(QStringLiteral("out.csv"))), expected);
        const QStringList log = logTexts(run);
        QCOMPARE(log.filter(QStringLiteral("Translation was SUCCESSFUL")).size(), 2);
        // The first run had no caches: it ran the whole workspace. The second ran only what the edit made
        // stale, and left the reader's cache in use.
        QCOMPARE(log.filter(QStringLiteral("Partial run of")).size(), 1);
        QCOMPARE(log.filter(QStringLiteral("'cities' are used")).size(), 1);
        for (const QString& state : cacheStates(canvases[2], staleNode))
            QCOMPARE(state, QStringLiteral("up-to-date"));
    }

    // A city appended to the source file after a cached run: Run does not read the reader again (no edit
    // made its cache stale) and says so in the log; Rerun Entire Workspace reads it.
    void changedSourceIsNamedAndRerunReadsIt()
    {
        QTemporaryDir dir;
        QVERIFY(writeCities(dir.path()));
        const QString workspace = dir.filePath(QStringLiteral("cities.zqw"));
        zyvtest::ScriptedRun first;
        QVERIFY2(first.run(QStringLiteral("zyvtrellan"), {workspace}, QJsonArray{kRun, kAwait, QJsonObject{{"quit", 0}}},
                           QJsonArray{kAnswerTranslation}),
                 first.standardError.right(2000).constData());
        QCOMPARE(first.exitCode, 0);
        QVERIFY(zyvtest::writeAll(dir.filePath(QStringLiteral("cities.csv")), kCities + "Epsilon,9000000\n"));

        // The same home: the caches of the first session are there.
        zyvtest::ScriptedRun& second = first;
        QFile::remove(dir.filePath(QStringLiteral(".cities.zqw.recover")));
        const QByteArray written = zyvtest::readAll(dir.filePath(QStringLiteral("out.csv")));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("out.csv"))));
        const qsizetype logged = logTexts(first).size();
        QVERIFY2(second.run(QStringLiteral("zyvtrellan"), {workspace},
                            QJsonArray{kRun, kAwait, QJsonObject{{"quit", 0}}}, QJsonArray{kAnswerTranslation}),
                 second.standardError.right(2000).constData());
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(zyvtest::readAll(dir.filePath(QStringLiteral("out.csv"))), written);
        const QStringList log = logTexts(second).mid(logged);
        QVERIFY2(log.filter(QStringLiteral("Cached features of the reader(s) 'cities' are used")).size() == 1,
                 qPrintable(log.join(QLatin1Char('\n'))));

        QFile::remove(dir.filePath(QStringLiteral(".cities.zqw.recover")));
        QVERIFY2(second.run(QStringLiteral("zyvtrellan"), {workspace},
                            QJsonArray{QJsonObject{{"menu", "Run > Rerun Entire Workspace"}}, kAwait, QJsonObject{{"quit", 0}}},
                            QJsonArray{kAnswerTranslation}),
                 second.standardError.right(2000).constData());
        QVERIFY(zyvtest::readAll(dir.filePath(QStringLiteral("out.csv"))).startsWith("name,population\nEpsilon,9000000\n"));
    }

    // The caches of an earlier session show as soon as the workspace opens, in the states they have
    // against the workspace as saved: Big was edited and saved after the run, so its cache and Sort's
    // read stale, the others up to date.
    void cachesOfAnEarlierSessionShowAtOpen()
    {
        QTemporaryDir dir;
        QVERIFY(writeCities(dir.path()));
        const QString workspace = dir.filePath(QStringLiteral("cities.zqw"));
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace},
                         QJsonArray{kRun, kAwait, QJsonObject{{"doubleclick", QJsonObject{{"node", "Big"}}}},
                                    QJsonObject{{"shortcut", "Ctrl+S"}}, QJsonObject{{"quit", 0}}},
                         QJsonArray{QJsonObject{{"match", "'Big' Parameters"},
                                                {"values", QJsonObject{{"TEST_CLAUSES", "@Value(population),>,3000000"}}},
                                                {"answer", "Ok"}},
                                    kAnswerTranslation}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        // The same home, so the same cache folder.
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, QJsonArray{kCanvas, QJsonObject{{"quit", 0}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 1);
        const QMap<QString, QString> expected{{"cities", "up-to-date"}, {"Small", "up-to-date"}, {"Big", "stale"}, {"Sort", "stale"}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QStringList states = cacheStates(canvases.first(), it.key());
            QVERIFY2(!states.isEmpty() && states.count(it.value()) == states.size(), qPrintable(it.key() + ": " + states.join(", ")));
        }
    }

    // With Prompt for Parameters on, the cached runs prompt too: the first (nothing cached, a whole run)
    // for every user parameter; after Small was edited, F5 runs Small again and prompts for THRESHOLD,
    // which it uses. The value given there also changes what the cached Big computed: the run takes Big
    // along, and writes what a whole run with that value writes.
    void promptInACachedRun()
    {
        QByteArray workspace = citiesWorkspace();
        workspace.replace("#! ENABLE_DATA_CACHING=\"Yes\"", "#! ENABLE_DATA_CACHING=\"Yes\"\n#! PROMPT_FOR_PARAMS=\"Yes\"");
        // Small passes what Big passes: both test against THRESHOLD.
        workspace.replace("@Value(population),&lt;,900000", "@Value(population),&gt;,$(THRESHOLD)");
        QTemporaryDir dir;
        QVERIFY(writeCities(dir.path(), workspace));
        const QJsonArray script{kRun, kAwait,
                                QJsonObject{{"doubleclick", QJsonObject{{"node", "Small"}}}},
                                QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"shortcut", "F5"}}, kAwait,
                                QJsonObject{{"shortcut", "Ctrl+S"}}, QJsonObject{{"quit", 0}}};
        const QJsonArray answers{
            QJsonObject{{"match", "Translation Parameter Values"}, {"values", QJsonObject{{"THRESHOLD", "1000000"}}}, {"answer", "Ok"}},
            QJsonObject{{"match", "'Small' Parameters"}, {"values", QJsonObject{{"TEST_MODE", "OR"}}}, {"answer", "Ok"}},
            QJsonObject{{"match", "Translation Parameter Values"}, {"values", QJsonObject{{"THRESHOLD", "3000000"}}}, {"answer", "Ok"}},
            kAnswerTranslation};
        const QString path = dir.filePath(QStringLiteral("cities.zqw"));
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {path}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        QStringList prompted;
        for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
            QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
            if (dialog.value("title").toString() == QLatin1String("Translation Parameter Values")) {
                prompted.append(dialog.value("values").toObject().value("THRESHOLD").toString());
                // Unticked, as the workspace says nothing else: the values are for the run only.
                QCOMPARE(dialog.value("values").toObject().value("ZYV_SAVE_TO_WORKSPACE").toString(), QStringLiteral("No"));
            }
        }
        QCOMPARE(prompted, (QStringList{QStringLiteral("1000000"), QStringLiteral("3000000")}));
        const QByteArray expected = fullRunOutput(zyvtest::readAll(path), {QStringLiteral("--THRESHOLD"), QStringLiteral("3000000")});
        QVERIFY2(expected.startsWith("name,population\n"), expected.constData());
        QVERIFY(expected != fullRunOutput(zyvtest::readAll(path)));
        QCOMPARE(zyvtest::readAll(dir.filePath(QStringLiteral("out.csv"))), expected);
        const QStringList log = logTexts(run);
        QCOMPARE(log.filter(QStringLiteral("Partial run of")).size(), 1);
        // The value was for the run only: the workspace keeps its default.
        QVERIFY(zyvtest::readAll(path).contains("name=\"THRESHOLD\" value=\"1000000\""));
    }

    // A run that fails after a good one does not look like the good one. Big is edited and the writer
    // sent to a folder that cannot be made: the run recomputes Big and Sort and fails at the writer.
    // Their caches from the good run are replaced by the failed run's, incomplete ones; the valid caches
    // upstream stay up to date, the links show what passed in the failed run, and the banner and the
    // status bar say it failed.
    void failedRunShowsAsFailure()
    {
        QTemporaryDir dir;
        QVERIFY(writeCities(dir.path()));
        const QJsonArray script{
            kRun, kAwait, kCanvas,
            QJsonObject{{"doubleclick", QJsonObject{{"node", "Big"}}}},
            // The writer's dataset, from the navigator.
            QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"type", "Comma Separated Value (CSV) [DST]"}},
            QJsonObject{{"key", "Right"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Return"}},
            kRun, kAwait, kCanvas, QJsonObject{{"record", "GlobalNotificationBanner"}}, QJsonObject{{"record", "StatusBar"}},
            QJsonObject{{"quit", 0}}};
        const QJsonArray answers{QJsonObject{{"match", "'Big' Parameters"},
                                             {"values", QJsonObject{{"TEST_CLAUSES", "@Value(population),>,3000000"}}},
                                             {"answer", "Ok"}},
                                 QJsonObject{{"match", "Edit 'Comma Separated Value (CSV) [DST]'"},
                                             {"values", QJsonObject{{"DST_DATASET", "cities.csv/out.csv"}}},
                                             {"answer", "Ok"}},
                                 kAnswerTranslation};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {dir.filePath(QStringLiteral("cities.zqw"))}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
            QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
        const QStringList log = logTexts(run);
        QCOMPARE(log.filter(QStringLiteral("Translation was SUCCESSFUL")).size(), 1);
        QCOMPARE(log.filter(QStringLiteral("Translation FAILED")).size(), 1);
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 2);
        for (const QString& node : {QStringLiteral("Big"), QStringLiteral("Sort")}) {
            QVERIFY(cacheStates(canvases[0], node).contains(QStringLiteral("up-to-date")));
            QVERIFY2(!cacheStates(canvases[1], node).contains(QStringLiteral("up-to-date")),
                     qPrintable(node + ": " + cacheStates(canvases[1], node).join(", ")));
        }
        for (const QString& node : {QStringLiteral("cities"), QStringLiteral("Small")}) {
            QVERIFY(!cacheStates(canvases[1], node).isEmpty());
            for (const QString& state : cacheStates(canvases[1], node))
                QCOMPARE(state, QStringLiteral("up-to-date"));
        }
        QCOMPARE(linkCounts(canvases[0]).value(QStringLiteral("Big/Passed -> Sort/Input")), QStringLiteral("3"));
        QCOMPARE(linkCounts(canvases[1]).value(QStringLiteral("Big/Passed -> Sort/Input")), QStringLiteral("1"));
        const QList<QJsonObject> banners = run.recorded(QStringLiteral("GlobalNotificationBanner"));
        QCOMPARE(banners.size(), 1);
        QVERIFY(banners.first().value("visible").toBool());
        QVERIFY(zyvtest::ScriptedRun::texts(banners.first().value("texts")).join(' ').contains(QStringLiteral("Translation failed.")));
        const QStringList status = zyvtest::ScriptedRun::texts(run.recorded(QStringLiteral("StatusBar")).value(0).value("texts"));
        QCOMPARE(status.filter(QStringLiteral("Translation Failed")).size(), 1);
        QCOMPARE(status.filter(QStringLiteral("Translation Successful")).size(), 0);
    }

    // A failed run keeps the caches it wrote, as its banner says. A Terminator after Sort fails the first
    // run once every other node has run: their caches show incomplete (not missing). With the Terminator
    // disabled and Use Incomplete Caches chosen, Run takes them as they are: it runs the writer alone and
    // writes what a whole run of the mended workspace writes.
    void failedRunKeepsIncompleteCaches()
    {
        QByteArray broken = citiesWorkspace();
        broken.replace("  </document>", R"(    <transformer id="11" pid="3c9a1e52-7d4b-4f0e-9a61-000000000011" type="Terminator" name="Stop" x="850" y="-300" w="120" h="30">
      <parameter name="XFORMER_NAME" value="Stop"/>
      <featuretype id="11.1" side="in" name="Input"><port id="11.2"/></featuretype>
    </transformer>
    <link id="12" pid="3c9a1e52-7d4b-4f0e-9a61-000000000012" from="4.4" to="11.2"/>
  </document>)");
        QTemporaryDir dir;
        QVERIFY(writeCities(dir.path(), broken));
        const QString workspace = dir.filePath(QStringLiteral("cities.zqw"));
        const QJsonArray script{kRun, kAwait, kCanvas, QJsonObject{{"record", "GlobalNotificationBanner"}},
                                QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"press", QJsonObject{{"node", "Stop"}}}},
                                QJsonObject{{"shortcut", "Ctrl+E"}},
                                QJsonObject{{"menu", "Run > Use Incomplete Caches (Mark as Up-to-date)"}},
                                // The run command says it will take them.
                                QJsonObject{{"menu", "Run > Run Workspace With Incomplete Caches"}}, kAwait, kCanvas,
                                QJsonObject{{"shortcut", "Ctrl+S"}}, QJsonObject{{"quit", 0}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, QJsonArray{kAnswerTranslation}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
            QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 2);
        for (const QString& node : {QStringLiteral("cities"), QStringLiteral("Big"), QStringLiteral("Small"), QStringLiteral("Sort")}) {
            const QStringList states = cacheStates(canvases[0], node);
            QVERIFY2(!states.isEmpty() && states.count(QStringLiteral("incomplete")) == states.size(),
                     qPrintable(node + ": " + states.join(", ")));
        }
        const QList<QJsonObject> banners = run.recorded(QStringLiteral("GlobalNotificationBanner"));
        QCOMPARE(banners.size(), 1);
        QVERIFY(banners.first().value("visible").toBool());
        QVERIFY(zyvtest::ScriptedRun::texts(banners.first().value("texts")).join(' ').contains(
            QStringLiteral("Translation failed. Incomplete caches are preserved.")));

        const QStringList log = logTexts(run);
        QCOMPARE(log.filter(QStringLiteral("Translation FAILED")).size(), 1);
        QCOMPARE(log.filter(QStringLiteral("Translation was SUCCESSFUL")).size(), 1);
        // The second run took the incomplete caches: only the writer and the link into it ran.
        const QStringList second = log.mid(log.indexOf(QStringLiteral("Translation FAILED.")) + 1);
        QVERIFY2(second.contains(QStringLiteral("Partial run of 2 object(s)")), qPrintable(second.join(QLatin1Char('\n'))));
        const QByteArray expected = fullRunOutput(zyvtest::readAll(workspace));
        QVERIFY2(expected.startsWith("name,population\nGamma,4000000\n"), expected.constData());
        QCOMPARE(zyvtest::readAll(dir.filePath(QStringLiteral("out.csv"))), expected);
    }

    // Counts after every run: a whole run puts one on every link features passed along; a cached run
    // after an edit gives the links it ran and the links its cached features came along their new counts,
    // and a link that passes nothing any more (its transformer disabled) shows none; the first run had no
    // caches and was logged as a whole run.
    void countsOnEveryLink()
    {
        QTemporaryDir dir;
        QVERIFY(writeCities(dir.path()));
        const QJsonArray script{
            QJsonObject{{"menu", "Run > Rerun Entire Workspace"}}, kAwait, kCanvas, QJsonObject{{"record", "StatusBar"}},
            QJsonObject{{"doubleclick", QJsonObject{{"node", "Big"}}}}, kRun, kAwait, kCanvas,
            QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"press", QJsonObject{{"node", "Small"}}}},
            QJsonObject{{"shortcut", "Ctrl+E"}}, kRun, kAwait, kCanvas,
            QJsonObject{{"quit", 0}}};
        const QJsonArray answers{QJsonObject{{"match", "'Big' Parameters"},
                                             {"values", QJsonObject{{"TEST_CLAUSES", "@Value(population),>,3000000"}}},
                                             {"answer", "Ok"}},
                                 kAnswerTranslation};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {dir.filePath(QStringLiteral("cities.zqw"))}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 3);
        QMap<QString, QString> expected{{"Big/Passed -> Sort/Input", "3"},
                                        {"Small/Passed -> Sort/Input", "1"},
                                        {"Sort/Output -> out/out", "4"},
                                        {"cities/cities -> Big/Input", "4"},
                                        {"cities/cities -> Small/Input", "4"}};
        QCOMPARE(linkCounts(canvases[0]), expected);
        // Big now passes Gamma alone; the reader's features came from its cache.
        expected["Big/Passed -> Sort/Input"] = "1";
        expected["Sort/Output -> out/out"] = "2";
        QCOMPARE(linkCounts(canvases[1]), expected);
        // Small disabled: nothing passes from it, and its links show no count.
        expected.remove("Small/Passed -> Sort/Input");
        expected.remove("cities/cities -> Small/Input");
        expected["Sort/Output -> out/out"] = "1";
        QCOMPARE(linkCounts(canvases[2]), expected);
        const QStringList log = logTexts(run);
        QCOMPARE(log.filter(QStringLiteral("Translation was SUCCESSFUL")).size(), 3);
        QCOMPARE(log.filter(QStringLiteral("Partial run of")).size(), 2);
        // The status bar tells the result once.
        const QStringList status = zyvtest::ScriptedRun::texts(run.recorded(QStringLiteral("StatusBar")).value(0).value("texts"));
        QCOMPARE(status.filter(QStringLiteral("Translation Successful")).size(), 1);
    }

    // A workspace run in an earlier session, opened with File > Open over another workspace: the counts
    // of its runs land on its links (the Run that takes the sorted features from Sort's cache on the link
    // that carries them to the writer, the whole run on every link), not nowhere.
    void countsAfterOpen()
    {
        QTemporaryDir dir;
        QVERIFY(writeCities(dir.path()));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("first")));
        QVERIFY(writeCities(dir.filePath(QStringLiteral("first"))));
        const QString workspace = dir.filePath(QStringLiteral("cities.zqw"));
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, QJsonArray{kRun, kAwait, QJsonObject{{"quit", 0}}},
                         QJsonArray{kAnswerTranslation}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);

        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {dir.filePath(QStringLiteral("first/cities.zqw"))},
                         QJsonArray{QJsonObject{{"menu", "File > Open..."}}, kCanvas, kRun, kAwait, kCanvas,
                                    QJsonObject{{"menu", "Run > Rerun Entire Workspace"}}, kAwait, kCanvas,
                                    QJsonObject{{"quit", 0}}},
                         QJsonArray{QJsonObject{{"match", "Open"}, {"answer", workspace}}, kAnswerTranslation}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 3);
        // No run of this session has counted anything yet.
        QCOMPARE(linkCounts(canvases[0]), (QMap<QString, QString>()));
        QCOMPARE(linkCounts(canvases[1]).value(QStringLiteral("Sort/Output -> out/out")), QStringLiteral("4"));
        const QMap<QString, QString> whole{{"Big/Passed -> Sort/Input", "3"},
                                           {"Small/Passed -> Sort/Input", "1"},
                                           {"Sort/Output -> out/out", "4"},
                                           {"cities/cities -> Big/Input", "4"},
                                           {"cities/cities -> Small/Input", "4"}};
        QCOMPARE(linkCounts(canvases[2]), whole);
        QCOMPARE(zyvtest::readAll(dir.filePath(QStringLiteral("out.csv"))),
                 QByteArray("name,population\nGamma,4000000\nAlpha,2500000\nDelta,1200000\nBeta,800000\n"));
    }

    // The job of one line run, saved, closed and opened again: nothing ran in this session, so no link
    // shows a count. The next Run only writes again, from VertexCreator's cache: the link that carried the
    // cached features into the writer shows their count, the links upstream carried nothing and show none.
    // After VertexCreator is edited, Run recomputes it from Sorter's cache, and the link out of that cache
    // shows its count too. Opened in another editor, every node's cache shows, also of the nodes out of
    // sight (VertexCreator), whose buttons are made only when first drawn.
    void countsOfLinksFedFromCachesAfterReopen()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("job.zqw"));
        QVERIFY(zyvtest::writeAll(workspace, cityPointsWorkspace()));
        QVERIFY(zyvtest::writeAll(dir.filePath(QStringLiteral("cities.csv")), kCityPoints));
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace},
                         QJsonArray{QJsonObject{{"shortcut", "F5"}}, kAwait, kCanvas, QJsonObject{{"shortcut", "Ctrl+S"}},
                                    QJsonObject{{"menu", "File > Close"}}, QJsonObject{{"menu", QStringLiteral("File > Open Recent > 1 ") + workspace}}, kCanvas,
                                    QJsonObject{{"shortcut", "F5"}}, kAwait, kCanvas,
                                    QJsonObject{{"doubleclick", QJsonObject{{"node", "VertexCreator"}}}},
                                    QJsonObject{{"shortcut", "F5"}}, kAwait, kCanvas, QJsonObject{{"quit", 0}}},
                         QJsonArray{QJsonObject{{"match", "Open"}, {"answer", workspace}},
                                    QJsonObject{{"match", "'VertexCreator' Parameters"},
                                                {"values", QJsonObject{{"Y", "@Value(lon)"}}},
                                                {"answer", "Ok"}},
                                    kAnswerTranslation, QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
        QCOMPARE(canvases.size(), 4);
        const QMap<QString, QString> whole{{"cities/cities -> Tester/IN", "4"},
                                           {"Tester/TRUE -> ExpressionEvaluator/INPUT", "3"},
                                           {"ExpressionEvaluator/OUTPUT -> Sorter/INPUT", "3"},
                                           {"Sorter/OUTPUT -> VertexCreator/INPUT", "3"},
                                           {"VertexCreator/OUTPUT -> out/out", "3"}};
        QCOMPARE(linkCounts(canvases[0]), whole);
        QCOMPARE(linkCounts(canvases[1]), (QMap<QString, QString>()));
        QCOMPARE(linkCounts(canvases[2]), (QMap<QString, QString>{{"VertexCreator/OUTPUT -> out/out", "3"}}));
        QCOMPARE(linkCounts(canvases[3]), (QMap<QString, QString>{{"Sorter/OUTPUT -> VertexCreator/INPUT", "3"},
                                                                  {"VertexCreator/OUTPUT -> out/out", "3"}}));
        const QStringList log = logTexts(run);
        QCOMPARE(log.filter(QStringLiteral("Partial run of")).size(), 2);

        // The reader's cache has two buttons (on its node and on its feature type), Tester's two ports one each.
        zyvtest::ScriptedRun again;
        QVERIFY2(again.run(QStringLiteral("zyvtrellan"), {workspace}, QJsonArray{kCanvas, QJsonObject{{"quit", 0}}}),
                 again.standardError.right(2000).constData());
        QCOMPARE(again.exitCode, 0);
        const QList<QJsonObject> opened = again.recorded(QStringLiteral("canvas"));
        QCOMPARE(opened.size(), 1);
        const QMap<QString, QStringList> caches{{"cities", {"up-to-date", "up-to-date"}},
                                                {"Tester", {"up-to-date", "up-to-date"}},
                                                {"ExpressionEvaluator", {"up-to-date"}},
                                                {"Sorter", {"up-to-date"}},
                                                {"VertexCreator", {"up-to-date"}}};
        for (auto it = caches.cbegin(); it != caches.cend(); ++it)
            QVERIFY2(cacheStates(opened.first(), it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(": ") + cacheStates(opened.first(), it.key()).join(QStringLiteral(", "))));
    }
};

ZYV_TEST_MAIN(TestCachedRunProgram)
#include "tst_cachedrunprogram.moc"
