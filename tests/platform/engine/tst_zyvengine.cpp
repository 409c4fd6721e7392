/*
 * Runs the zyv engine on small workspaces in a temporary folder and checks its exit code, log text
 * and output files. Other tests call the dataset, expression, parameter file and argument code
 * directly, in this process. Most engine tests take one path: a Chain is filled in, chainWorkspace
 * turns it into the text of ws.zqw beside roads.csv, the engine runs, and out/result.csv is
 * compared byte for byte. Tests that must meet the engine while it runs, for its count reports or
 * a held run, start a QProcess themselves. The tests share only the folder, which init replaces
 * before each of them.
 */
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengine.h"
#include "engine/zyvexpression.h"
#include "engine/zyvexpressiontemplate.h"
#include "toolkit/zyvparameterfile.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"

#include <QDataStream>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDeadlineTimer>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace zyvenginetest;


// Qt Test finds the tests by looking at the private slots, so a new test only has to be declared
// among them. A slot named after a test with _data added fills that test's table and is not a test
// itself. The test then runs once per row.
class TestZyvEngine : public QObject
{
    Q_OBJECT

private:
    // Usable only after init has set dir_, which is dereferenced without a check.
    QString folder() const { return dir_->path(); }

    // Owns the folder on disk: a QTemporaryDir deletes its folder when it is destroyed, so files
    // of one test or row cannot reach the next.
    std::unique_ptr<QTemporaryDir> dir_;

private Q_SLOTS:
    // Qt Test calls this before each test and again before each row of a data-driven test, so
    // every row starts with a folder that holds roads.csv and nothing else. A test that needs
    // another source overwrites or removes that file.
    void init()
    {
        // The new folder is made before the assignment destroys the old one.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // Many expected results below rest on these five roads. For ids 1 to 5 the lanes are 2, 1,
        // 2, 4, 1 and length_km is 3.4, 0.8, 5.1, 1.2, 2.7, so a change to the constant means
        // working out those results again.
        writeFile(folder() + QStringLiteral("/roads.csv"), kRoadsCsv);
    }

    void sampleWorkspaceWritesItsOutput()
    {
        const QString examples = zyvtest::sourceDir() + QStringLiteral("/tests/common/roads");
        QVERIFY(QFile::copy(examples + QStringLiteral("/roads.zqw"), folder() + QStringLiteral("/sample.zqw")));
        // QFile::copy does not overwrite, and init has already put a roads.csv here. The sample's
        // file therefore arrives under another name and takes the real one once the old file is
        // gone.
        QVERIFY(QFile::copy(examples + QStringLiteral("/roads.csv"), folder() + QStringLiteral("/data.csv")));
        // The workspace reads roads.csv beside itself, wherever the engine is started.
        QFile::remove(folder() + QStringLiteral("/roads.csv"));
        QVERIFY(QFile::rename(folder() + QStringLiteral("/data.csv"), folder() + QStringLiteral("/roads.csv")));
        // The working directory is the system's temporary folder, not the workspace's. A source
        // path resolved against the working directory would miss the dataset and fail the run.
        const EngineResult r = runEngine({folder() + QStringLiteral("/sample.zqw")}, QDir::tempPath());
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.output.contains(QStringLiteral("Starting translation...")), qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral("Translation was SUCCESSFUL")), qPrintable(r.output));
        // The comparison covers the whole file, so the header, the number format, the last line
        // break and the order of the rows (lane_km descending) all count. Ridge Way leads with 5.1
        // * 2 = 10.2.
        QCOMPARE(readFile(folder() + QStringLiteral("/output/roads_by_lane_km.csv")),
                 QByteArray("id,name,lane_km\n"
                            "3,Ridge Way,10.2\n"
                            "1,Harbour Road,6.8\n"
                            "4,Station Street,4.8\n"
                            "5,Old Quarry Track,2.7\n"
                            "2,Mill Lane,0.8\n"));
    }

    void bundledSampleWritesTheExpectedOutputs()
    {
        // The sample of the README, as the editor's F5 runs it: from its folder, with an inspection folder.
        const QString examples = zyvtest::sourceDir() + QStringLiteral("/examples");
        QVERIFY(QFile::copy(examples + QStringLiteral("/sample.zqw"), folder() + QStringLiteral("/sample.zqw")));
        // QFile::copy does not make missing folders, so data has to exist before the loop copies
        // into it.
        QVERIFY(QDir().mkpath(folder() + QStringLiteral("/data")));
        for (const QString& data : {QStringLiteral("roads.csv"), QStringLiteral("parks.geojson")})
            QVERIFY(QFile::copy(examples + QStringLiteral("/data/") + data, folder() + QStringLiteral("/data/") + data));
        // Behind the workspace come pairs of a name and its value, here INSPECTOR_DIR and the
        // folder for the inspection output.
        const EngineResult r = runEngine({folder() + QStringLiteral("/sample.zqw"), QStringLiteral("INSPECTOR_DIR"),
                                          folder() + QStringLiteral("/inspection")},
                                         folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // The warning count is part of the text looked for, so a change that only adds a warning
        // to the sample's run fails here too.
        QVERIFY2(r.output.contains(QStringLiteral("Translation was SUCCESSFUL with 0 warning(s)")), qPrintable(r.output));
        // The expected files are kept in the source tree and compared whole. A deliberate change
        // to the CSV, GeoJSON or KDQ output has to be made in them as well.
        const QString expected = zyvtest::sourceDir() + QStringLiteral("/tests/platform/engine/sample/");
        QCOMPARE(QString::fromUtf8(readFile(folder() + QStringLiteral("/output/major_roads.csv"))),
                 QString::fromUtf8(readFile(expected + QStringLiteral("major_roads.csv"))));
        QCOMPARE(QString::fromUtf8(readFile(folder() + QStringLiteral("/output/parks_tagged.geojson"))),
                 QString::fromUtf8(readFile(expected + QStringLiteral("parks_tagged.geojson"))));
        QCOMPARE(QString::fromUtf8(readFile(folder() + QStringLiteral("/inspection/inspector.kdq"))),
                 QString::fromUtf8(readFile(expected + QStringLiteral("inspector.kdq"))));
    }

    // Each row gives the steps placed between reader and writer, the attributes the writer is told
    // to write, and the complete CSV that must come out.
    void rules_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("writerAttributes");
        QTest::addColumn<QByteArray>("expected");

        using P = QList<QPair<QString, QString>>;
        // Rows with this empty list name no attributes for the writer and expect all those the
        // features still carry, in the features' order: in the first row id, road and length_km,
        // then the added km and label.
        const QStringList all;
        // The actions come in threes of attribute, action and value, so REMOVE keeps an empty
        // third place. They apply in order: label can read road only because name was renamed
        // before it. For road 1, km is 3.4 * 1000 / 2 = 1700. The <comma> in the list becomes a
        // real comma in the value, which is why the CSV field is quoted.
        QTest::newRow("attribute manager sets, renames and removes")
            << QList<Step>{{QStringLiteral("AttributeManager"),
                            P{{QStringLiteral("ATTRIBUTE_ACTIONS"),
                               QStringLiteral("km,SET_TO,@Evaluate(@Value(length_km)*1000/2),name,RENAME,road,lanes,REMOVE,,"
                                              "label,SET_TO,@Value(road)<comma> lane")}}}}
            << all
            << QByteArray("id,road,length_km,km,label\n1,Harbour Road,3.4,1700,\"Harbour Road, lane\"\n"
                          "2,Mill Lane,0.8,400,\"Mill Lane, lane\"\n3,Ridge Way,5.1,2550,\"Ridge Way, lane\"\n"
                          "4,Station Street,1.2,600,\"Station Street, lane\"\n5,Old Quarry Track,2.7,1350,\"Old Quarry Track, lane\"\n");
        // The steps depend on each other's results: the keeper names title, which exists only
        // after the renamer. The attributes kind and lanes go only because the keeper does not
        // list them. For road 4, double is 4 * 2 = 8.
        QTest::newRow("creator, renamer, remover and keeper")
            << QList<Step>{{QStringLiteral("AttributeCreator"), P{{QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("kind,road,double,@Evaluate(@Value(lanes)*2)")}}},
                           {QStringLiteral("AttributeRenamer"), P{{QStringLiteral("RENAME_LIST"), QStringLiteral("name,title")}}},
                           {QStringLiteral("AttributeRemover"), P{{QStringLiteral("REMOVE_ATTRS"), QStringLiteral("length_km")}}},
                           {QStringLiteral("AttributeKeeper"), P{{QStringLiteral("KEEP_ATTRS"), QStringLiteral("id,title,double")}}}}
            << all
            << QByteArray("id,title,double\n1,Harbour Road,4\n2,Mill Lane,2\n3,Ridge Way,4\n4,Station Street,8\n5,Old Quarry Track,2\n");
        // The clauses come in threes of left side, operator and right side. Two or more lanes
        // leaves roads 1, 3 and 4; under 5 km then drops road 3 with its 5.1, so 1 and 4 pass.
        QTest::newRow("tester passes on both clauses")
            << QList<Step>{{QStringLiteral("Tester"),
                            P{{QStringLiteral("TEST_CLAUSES"), QStringLiteral("@Value(lanes),>=,2,@Value(length_km),<,5")},
                              {QStringLiteral("TEST_MODE"), QStringLiteral("AND")}},
                            {QStringLiteral("PASSED"), QStringLiteral("FAILED")}}}
            << QStringList{QStringLiteral("id"), QStringLiteral("name")}
            << QByteArray("id,name\n1,Harbour Road\n4,Station Street\n");
        // The last value of the step, 1, picks the second output, FAILED, as the one the chain
        // goes on from. With OR, road 4 passes by its four lanes and road 2 by the Lane in its
        // name, which leaves 1, 3 and 5.
        QTest::newRow("tester failed port with any clause")
            << QList<Step>{{QStringLiteral("Tester"),
                            P{{QStringLiteral("TEST_CLAUSES"), QStringLiteral("@Value(lanes),=,4,@Value(name),CONTAINS,Lane")},
                              {QStringLiteral("TEST_MODE"), QStringLiteral("OR")}},
                            {QStringLiteral("PASSED"), QStringLiteral("FAILED")},
                            1}}
            << QStringList{QStringLiteral("id")}
            << QByteArray("id\n1\n3\n5\n");
        // The sort keys come in threes of attribute, kind and direction. Both one-lane roads come
        // first, with Old Quarry Track before Mill Lane as names descend. The counter stands after
        // the sorter, so n follows the sorted order; the other way round it would follow the
        // source's.
        QTest::newRow("sorter by two keys, counter numbers the result")
            << QList<Step>{{QStringLiteral("Sorter"), P{{QStringLiteral("SORT_BY"), QStringLiteral("lanes,numeric,ascending,name,alphabetic,descending")}}},
                           {QStringLiteral("Counter"), P{{QStringLiteral("COUNT_ATTR"), QStringLiteral("n")}, {QStringLiteral("START_VALUE"), QStringLiteral("1")}}}}
            << QStringList{QStringLiteral("n"), QStringLiteral("name")}
            << QByteArray("n,name\n1,Old Quarry Track\n2,Mill Lane\n3,Ridge Way\n4,Harbour Road\n5,Station Street\n");
        // A step without parameters: all five features must come through in the order of the
        // source.
        QTest::newRow("junction passes features on")
            << QList<Step>{{QStringLiteral("Junction"), {}}}
            << QStringList{QStringLiteral("id")}
            << QByteArray("id\n1\n2\n3\n4\n5\n");
    }

    // Writes the row's chain as ws.zqw and runs it by its relative name from the folder. The exit
    // code is checked first, with the log as the message, so that a failed run shows its reason
    // and not just a difference in the result file.
    void rules()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QStringList, writerAttributes);
        QFETCH(QByteArray, expected);
        Chain chain;
        chain.steps = steps;
        chain.writerAttributes = writerAttributes;
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), expected);
    }

    void countsEqualFeaturesPerLink()
    {
        // The test is the server and the engine the client, so the server has to listen before the
        // engine starts.
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        // The process id in the name keeps test processes that run at the same time from meeting
        // on one socket.
        QVERIFY(server.listen(QStringLiteral("zyv-test-counts-%1").arg(QCoreApplication::applicationPid())));
        Chain chain;
        chain.steps = {{QStringLiteral("Tester"),
                        {{QStringLiteral("TEST_CLAUSES"), QStringLiteral("@Value(lanes),=,1")}},
                        {QStringLiteral("PASSED"), QStringLiteral("FAILED")}}};
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        QProcess process;
        process.setWorkingDirectory(folder());
        // The connection must be accepted while the engine runs, and runEngine gives its result
        // only when the run is over, so the process is started here.
        process.start(zyvtest::binDir() + QStringLiteral("/zyv"),
                      {QStringLiteral("ws.zqw"), QStringLiteral("LogCountServerName"), server.fullServerName()});
        // The blocking wait stands in for an event loop, which this test does not run. It gives up
        // after ten seconds, for instance when the engine ends without connecting.
        QVERIFY(server.waitForNewConnection(10000));
        // The socket is a child of the server and is deleted with it, so it must not be used once
        // the server is gone.
        QLocalSocket* socket = server.nextPendingConnection();
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QList<QHash<QByteArray, quint64>> reports = engineCountReports(readUntilClosed(socket));
        // Adding the reports up takes each one to hold the features counted since the one before.
        // If reports held running totals, features would be counted more than once here.
        QHash<QByteArray, quint64> totals;
        for (const QHash<QByteArray, quint64>& report : reports)
            for (auto it = report.cbegin(); it != report.cend(); ++it)
                totals[it.key()] += it.value();
        QVERIFY(reports.size() >= 1);
        // Reader to tester carries every feature, the tester's PASSED output to the writer the two one-lane
        // roads; ports: the reader's 5, PASSED 2, FAILED 3.
        QList<quint64> links;
        // Only the values are kept. The rest of a key names the link or port, and the test does
        // not know those ids.
        QList<quint64> ports;
        for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
            if (it.key().startsWith("LINK -1 "))
                links.append(it.value());
            else if (it.key().startsWith("PORT -1 "))
                ports.append(it.value());
        }
        // QHash has no fixed order, so the values are sorted before they are compared. The tester
        // splits the five roads into 2 with one lane (ids 2 and 5) and 3 with more. FAILED is not
        // linked to anything, so its 3 appears among the ports but not among the links.
        std::sort(links.begin(), links.end());
        std::sort(ports.begin(), ports.end());
        QCOMPARE(links, (QList<quint64>{2, 5}));
        QCOMPARE(ports, (QList<quint64>{2, 3, 5}));
    }

    // A loop runs its members again while features return to its loop-back port, up to its limit; every
    // iteration is reported (ITERATION) after a LOOPRESET, and the features leaving the loop reach the
    // writer once per iteration. With caching, a member's store holds the last iteration and each
    // iteration has a store of its own; a stale one of an earlier run goes.
    void loopRunsItsBodyUpToTheLimit()
    {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(server.listen(QStringLiteral("zyv-test-loop-%1").arg(QCoreApplication::applicationPid())));
        Chain chain;
        chain.headerTags = {{QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes")}};
        // Two steps without parameters leave the features as they are, so every iteration must
        // handle the same five roads.
        chain.steps = {{QStringLiteral("AttributeManager"), {}}, {QStringLiteral("AttributeManager"), {}}};
        writeFile(folder() + QStringLiteral("/chain.zqw"), chainWorkspace(chain));
        // Kept outside the block below because the loop node goes with its document, while the
        // expected report keys need its id after the run.
        unsigned long long loopId = 0;
        {
            // The loop is added through the document model: the chain's text is loaded, changed
            // and saved as ws.zqw. The block ends before the engine starts, so the document is no
            // longer open during the run.
            TLSuperDoc superDoc;
            WorkspaceLoader loader(&superDoc, folder() + QStringLiteral("/chain.zqw"));
            // Nobody is there to answer a password question in a test run.
            loader.setAskForPassword(false);
            QVERIFY(loader.loadFile(true, false, -1));
            TLMainDoc* main = superDoc.mainDocument();
            // Steps 2 and 3: A and B; B's output goes back to the loop, which feeds A again.
            // Loading gives objects fresh ids: the steps are found by their names.
            const auto step = [main](const QString& name) -> TLNetworkNode* {
                // Gives null when no node has the name; the check of a and b below ends the test
                // before either is used.
                for (TLNetworkNode* node : main->getAllNetworkNodes())
                    if (node->name() == name)
                        return node;
                return nullptr;
            };
            TLNetworkNode* a = step(QStringLiteral("AttributeManager_2"));
            TLNetworkNode* b = step(QStringLiteral("AttributeManager_3"));
            QVERIFY(a && b);
            TLLoopNode* loop = main->addLoop(QStringLiteral("L"), QRectF(100, 100, 400, 200));
            loop->addToContents({a->id(), b->id()});
            loop->setIterationLimit(QStringLiteral("3"));
            TLFeatPort* back = loop->addLoopbackPort(QStringLiteral("Again"));
            // The chain already links A to B. These two links close the circle: B to the loop-back
            // port and from there to A. The chain's own links stay, so A still gets the reader's
            // features and B still feeds the writer, which is why the writer sees each iteration.
            main->addFeatureLink(b->outputs().first()->id(), back->id());
            main->addFeatureLink(back->id(), a->inputs().first()->id());
            QVERIFY(superDoc.saveContent(folder() + QStringLiteral("/ws.zqw")));
            loopId = loop->id();
        }
        const QString cache = folder() + QStringLiteral("/cache");
        // B's output port is component 4 of step 3.
        const QString bStore = cache + QLatin1Char('/') + chainObjectPid(3) + QStringLiteral("_4.kdq");
        QVERIFY(QDir().mkpath(cache));
        // A store for iteration 7, which a run limited to 3 never writes, plays the leftover of an
        // earlier, longer run. The engine has to delete it, as checked below.
        writeFile(TLDataCacheManager::iterationCachePath(bStore, 7), "{}\n");
        QProcess process;
        process.setWorkingDirectory(folder());
        process.start(zyvtest::binDir() + QStringLiteral("/zyv"),
                      {QStringLiteral("ws.zqw"), QStringLiteral("LogCountServerName"), server.fullServerName(),
                       QStringLiteral("DATA_CACHE_DIR"), cache});
        QVERIFY(server.waitForNewConnection(10000));
        QLocalSocket* socket = server.nextPendingConnection();
        QVERIFY(process.waitForFinished(30000));
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(process.exitCode() == 0, qPrintable(output));
        // Reaching the limit is not a failure: the engine ends with code 0 and only says in its
        // log that the loop stopped.
        QVERIFY2(output.contains(QStringLiteral("stopped at its limit of 3")), qPrintable(output));
        QVERIFY2(QFile::exists(bStore), qPrintable(QDir(cache).entryList().join(QLatin1Char(' '))));
        // Iterations are numbered from 1, and each store must hold that iteration's five features
        // on its own.
        for (int iteration : {1, 2, 3}) {
            const QString store = TLDataCacheManager::iterationCachePath(bStore, iteration);
            QCOMPARE(ZYVDatasetIO::readKdq(store).size(), 5);
        }
        // One more than the limit: this store would appear if the limit were counted off by one.
        QVERIFY(!QFile::exists(TLDataCacheManager::iterationCachePath(bStore, 4)));
        QVERIFY(!QFile::exists(TLDataCacheManager::iterationCachePath(bStore, 7)));
        // The plain store holds the last iteration alone, so 5 features and not the 3 * 5 = 15 of
        // the whole run.
        QCOMPARE(ZYVDatasetIO::readKdq(bStore).size(), 5);
        // The reader is outside the loop: no iteration stores.
        QCOMPARE(QDir(cache).entryList({chainObjectPid(1) + QStringLiteral("_*_*.kdq")}, QDir::Files), QStringList());
        // The keys are gathered in the order in which the reports came, as the order is part of
        // the test: the reset first, then iterations 1, 2 and 3.
        QList<QByteArray> loopKeys;
        for (const QHash<QByteArray, quint64>& report : engineCountReports(readUntilClosed(socket)))
            for (auto it = report.cbegin(); it != report.cend(); ++it)
                if (it.key().startsWith("ITERATION") || it.key().startsWith("LOOPRESET"))
                    loopKeys.append(it.key() + '=' + QByteArray::number(it.value()));
        // The reports have to name the loop by the id it had when the workspace was saved, since
        // that is the only id known on this side.
        const QByteArray loop = "-1 " + QByteArray::number(loopId);
        QCOMPARE(loopKeys, (QList<QByteArray>{"LOOPRESET " + loop + "=0", "ITERATION " + loop + "=1",
                                              "ITERATION " + loop + "=2", "ITERATION " + loop + "=3"}));
        // Five roads, once per iteration.
        const QList<QByteArray> lines = readFile(folder() + QStringLiteral("/out/result.csv")).trimmed().split('\n');
        // One header line and 3 * 5 = 15 roads. The trim before the split takes off the last line
        // break, which would otherwise count as one more, empty line.
        QCOMPARE(lines.size(), 1 + 3 * 5);
    }

    // A fault is a kind, in most rows followed by a colon and its argument, and reaches the engine
    // through the environment variable ZYV_ENGINE_FAULT.
    void faultsEndWithTheirExitCodes_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("crashed");
        QTest::newRow("session fails") << QStringLiteral("fail") << 1 << false;
        QTest::newRow("exit code") << QStringLiteral("exit:7") << 7 << false;
        // The -1 is not compared as an exit code, as the run crashes. It only has to differ from
        // 0, so that the test expects no output file.
        QTest::newRow("crash after two features") << QStringLiteral("crash:2") << -1 << true;
        QTest::newRow("slow still succeeds") << QStringLiteral("slow:1") << 0 << false;
    }

    void faultsEndWithTheirExitCodes()
    {
        QFETCH(QString, fault);
        QFETCH(int, exitCode);
        QFETCH(bool, crashed);
        // A chain without steps takes the features straight from the reader to the writer, so
        // nothing but the fault can change how the run ends.
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(Chain{}));
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder(), {{QStringLiteral("ZYV_ENGINE_FAULT"), fault}});
        QCOMPARE(r.crashed, crashed);
        // The exit code of a crashed process means nothing, so it is compared only after a normal
        // end.
        if (!crashed)
            QCOMPARE(r.exitCode, exitCode);
        // The output file must exist exactly when the run is expected to succeed. After a failure
        // or a crash, not even a partly written file may be there under that name.
        QCOMPARE(QFile::exists(folder() + QStringLiteral("/out/result.csv")), exitCode == 0);
    }

    // A held run has read its source (its log says so) but writes nothing until its file appears; then it
    // ends as usual.
    void holdWaitsForItsFile()
    {
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(Chain{}));
        const QString release = folder() + QStringLiteral("/release");
        QProcess process;
        process.setWorkingDirectory(folder());
        // setProcessEnvironment replaces the whole environment, so it starts from the test's own.
        // With the one variable alone, the engine would lose settings such as its search paths.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZYV_ENGINE_FAULT"), QStringLiteral("hold:") + release);
        process.setProcessEnvironment(env);
        // With both channels in one, the search in the log works whichever of them a line is
        // written to.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(zyvtest::binDir() + QStringLiteral("/zyv"), {QStringLiteral("ws.zqw")});
        QVERIFY(process.waitForStarted(10000));
        QByteArray log;
        // The macro evaluates its condition again and again until it holds or the time is up. The
        // reading must stay inside it, as each try then adds what has arrived since; collecting in
        // log also finds a text that came in two pieces.
        QTRY_VERIFY_WITH_TIMEOUT((log += process.readAll()).contains("Reading source dataset"), 20000);
        QCOMPARE(process.state(), QProcess::Running);
        // Checked while the engine is held: it is still running, has logged nothing about writing,
        // and the result file is not there.
        QVERIFY(!log.contains("Writing"));
        QVERIFY(!QFile::exists(folder() + QStringLiteral("/out/result.csv")));

        // The file only has to appear; the test puts nothing in it.
        writeFile(release, QByteArray());
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QFile::exists(folder() + QStringLiteral("/out/result.csv")));
        // readAll gives only what came after the last read, so it is joined to the text collected
        // above before the search.
        QVERIFY((log + process.readAll()).contains("Translation was SUCCESSFUL"));
    }

    void badInputFailsWithFileLineAndReason_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QByteArray>("workspace");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short row") << QByteArray("id,name\n1,a\n2\n") << QStringLiteral("out/result.csv") << QByteArray()
                                   << QStringLiteral("roads.csv:3: expected 2 fields, found 1");
        QTest::newRow("open quote") << QByteArray("id,name\n1,\"a\n2,b\n") << QStringLiteral("out/result.csv") << QByteArray()
                                    << QStringLiteral("roads.csv:2: a quoted field is not closed");
        QTest::newRow("missing source") << QByteArray() << QStringLiteral("out/result.csv") << QByteArray()
                                        << QStringLiteral("roads.csv: the dataset does not exist");
        // roads.csv is a file, so a folder of that name cannot be made for the destination.
        QTest::newRow("unwritable destination") << kRoadsCsv << QStringLiteral("roads.csv/result.csv") << QByteArray()
                                                << QStringLiteral("result.csv: the folder cannot be made");
        // The text breaks off inside a tag. Only the name of the file is expected in the message,
        // not the wording of the XML error.
        QTest::newRow("unreadable translation file") << kRoadsCsv << QStringLiteral("out/result.csv")
                                                     << QByteArray("ZQW0001\n<workspace version=\"1\">\n<document\n")
                                                     << QStringLiteral("ws.zqw");
    }

    void badInputFailsWithFileLineAndReason()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, destination);
        QFETCH(QByteArray, workspace);
        QFETCH(QString, expected);
        if (csv.isEmpty())
            QFile::remove(folder() + QStringLiteral("/roads.csv"));
        else
            writeFile(folder() + QStringLiteral("/roads.csv"), csv);
        // A result of an earlier run is put in place first. The last check then shows that a
        // failing run neither empties, replaces nor deletes it.
        writeFile(folder() + QStringLiteral("/out/result.csv"), "earlier output\n");
        Chain chain;
        chain.destination = destination;
        writeFile(folder() + QStringLiteral("/ws.zqw"), workspace.isEmpty() ? chainWorkspace(chain) : workspace);
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.output.contains(expected), qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral("Translation FAILED.")), qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), QByteArray("earlier output\n"));
    }

    void terminatorStopsTheRun()
    {
        Chain chain;
        // The message is expanded with the feature that reaches the step, so "bad road 1" shows
        // that the first road stopped the run.
        chain.steps = {{QStringLiteral("Terminator"), {{QStringLiteral("TERMINATOR_MESSAGE"), QStringLiteral("bad road @Value(id)")}}}};
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder());
        QCOMPARE(r.exitCode, 1);
        // Objects are numbered along the chain with the reader as 1, so the first step is called
        // Terminator_2.
        QVERIFY2(r.output.contains(QStringLiteral("Terminator_2: bad road 1")), qPrintable(r.output));
        QVERIFY(!QFile::exists(folder() + QStringLiteral("/out/result.csv")));
    }

    // The text is the exact file: the encoding line, DELETE_FILE_AFTER_LOAD only for a workspace
    // run, then one quoted argument per line. Quotes and backslashes get a backslash in front and
    // a line break becomes \n, so an argument never covers two lines. An empty argument stays as a
    // pair of quotes and is not lost.
    void parameterFileRoundTrips_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("workspaceRun");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("run") << QStringList{QStringLiteral("/tmp/a b.zqw"), QStringLiteral("NAME"), QStringLiteral("say \"hi\"\\")}
                             << true << QByteArray("#! encoding=\"utf-8\"\nDELETE_FILE_AFTER_LOAD\n\"/tmp/a b.zqw\"\n\"NAME\"\n\"say \\\"hi\\\"\\\\\"\n");
        QTest::newRow("empty value and line break")
            << QStringList{QStringLiteral("GENERATE"), QString(), QStringLiteral("two\nlines")} << false
            << QByteArray("#! encoding=\"utf-8\"\n\"GENERATE\"\n\"\"\n\"two\\nlines\"\n");
    }

    void parameterFileRoundTrips()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, workspaceRun);
        QFETCH(QByteArray, text);
        const QString path = folder() + QStringLiteral("/params");
        QVERIFY(ZYVParameterFile::write(path, arguments, workspaceRun));
        QCOMPARE(readFile(path), text);
        // The mask keeps the read bits of the group and of others, and both must be off: only the
        // owner may read the arguments.
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QStringList back;
        bool deleteAfterLoad = false;
        QVERIFY(ZYVParameterFile::read(path, &back, &deleteAfterLoad));
        QCOMPARE(back, arguments);
        // The flag starts as false, so the workspace run passes only if reading found the
        // DELETE_FILE_AFTER_LOAD line and set it.
        QCOMPARE(deleteAfterLoad, workspaceRun);
    }

    void parameterFileRunDeletesTheTranslationFile()
    {
        Chain chain;
        // The workspace gives Factor the value 1, while the parameter file passes "x y". The
        // expected column f therefore shows that the passed value wins and that its space survives
        // the way through the file.
        chain.globals = {{QStringLiteral("Factor"), QStringLiteral("1")}};
        chain.steps = {{QStringLiteral("AttributeCreator"), {{QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("f,$(Factor)")}}}};
        chain.writerAttributes = {QStringLiteral("id"), QStringLiteral("f")};
        const QString translation = folder() + QStringLiteral("/tl-xlate-test.zqw");
        writeFile(translation, chainWorkspace(chain));
        const QString params = folder() + QStringLiteral("/tl-param");
        // The last argument, true, writes the line that asks for the translation file to be
        // deleted after loading. The check for its absence after the run rests on this.
        QVERIFY(ZYVParameterFile::write(params, {translation, QStringLiteral("Factor"), QStringLiteral("x y")}, true));
        const EngineResult r = runEngine({QStringLiteral("PARAMETER_FILE"), params}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QVERIFY(!QFile::exists(translation));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")),
                 QByteArray("id,f\n1,x y\n2,x y\n3,x y\n4,x y\n5,x y\n"));
    }

    // A failure names the workspace the user knows: the file run from the command line, or the name the
    // editor's translation file gives (nothing for a workspace never saved), never the translation file.
    void failureNamesTheWorkspace_data()
    {
        QTest::addColumn<QByteArray>("headerTag");
        QTest::addColumn<QString>("prefix");
        // Without the header tag the failure carries the name of the file that was run, even
        // though that looks like a translation file's name.
        QTest::newRow("run from the command line") << QByteArray() << QStringLiteral("tl-xlate-run.zqw: ");
        QTest::newRow("editor's run of a saved workspace") << QByteArray("#! RUN_WORKSPACE=\"cities.zqw\"\n")
                                                           << QStringLiteral("cities.zqw: ");
        // A tag that is there but empty is not the same as no tag: the expected line then starts
        // with the reason itself, without any name.
        QTest::newRow("editor's run of an unsaved workspace") << QByteArray("#! RUN_WORKSPACE=\"\"\n") << QString();
    }

    void failureNamesTheWorkspace()
    {
        QFETCH(QByteArray, headerTag);
        QFETCH(QString, prefix);
        Chain chain;
        // The order "sideways" does not exist, which makes the run fail with a message whose full
        // wording is known.
        chain.steps = {{QStringLiteral("Sorter"), {{QStringLiteral("SORT_BY"), QStringLiteral("name,alphabetic,sideways")}}}};
        QByteArray text = chainWorkspace(chain);
        // The tag goes in front of the workspace element, among the header lines. For the first
        // row it is empty and the text stays as generated.
        text.insert(text.indexOf("<workspace"), headerTag);
        writeFile(folder() + QStringLiteral("/tl-xlate-run.zqw"), text);
        const EngineResult r = runEngine({QStringLiteral("tl-xlate-run.zqw")}, folder());
        QCOMPARE(r.exitCode, 1);
        const QString reason = QStringLiteral("Transformer 'Sorter_2' (Sorter): parameter SORT_BY 'name,alphabetic,sideways' "
                                              "sorts in the unknown order 'sideways'");
        // The log is split so that a whole line has to match. A search in the whole text would
        // also accept the reason behind a wrong prefix, such as the translation file's name.
        QVERIFY2(r.output.split(QLatin1Char('\n')).contains(prefix + reason), qPrintable(r.output));
    }

    // Calls the parser directly, without a process. A name without a value is refused and the
    // error repeats the name; two leading dashes are accepted and are not part of the stored name.
    void argumentsMustPair()
    {
        QString workspace;
        QList<QPair<QString, QString>> pairs;
        bool fromFile = false;
        bool deleteAfter = false;
        QString error;
        QVERIFY(!ZYVEngine::parseArguments({QStringLiteral("a.zqw"), QStringLiteral("NAME")}, &workspace, &pairs, &fromFile,
                                           &deleteAfter, &error));
        QVERIFY(error.contains(QStringLiteral("NAME")));
        // The list is passed in again, so pairs that the refused call may have left are cleared
        // before the exact comparison.
        pairs.clear();
        QVERIFY(ZYVEngine::parseArguments({QStringLiteral("a.zqw"), QStringLiteral("--A"), QStringLiteral("1")}, &workspace,
                                          &pairs, &fromFile, &deleteAfter, &error));
        QCOMPARE(pairs, (QList<QPair<QString, QString>>{{QStringLiteral("A"), QStringLiteral("1")}}));
        QCOMPARE(workspace, QStringLiteral("a.zqw"));
    }

    // The runs build on each other: the first fills the cache folder, and the later ones change
    // the workspace, the source or the sidecar and use the same stores. The order of the steps
    // therefore matters. Along the chain the reader is object 1, the creator 2, the sorter 3 and
    // the writer 4.
    void cachesAndPartialRun()
    {
        Chain chain;
        chain.headerTags = {{QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes")}};
        chain.steps = {{QStringLiteral("AttributeCreator"), {{QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("n,1")}}},
                       {QStringLiteral("Sorter"), {{QStringLiteral("SORT_BY"), QStringLiteral("name,alphabetic,ascending")}}}};
        chain.writerAttributes = {QStringLiteral("name"), QStringLiteral("n")};
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        const QString cache = folder() + QStringLiteral("/cache");
        EngineResult r = runEngine({QStringLiteral("ws.zqw"), QStringLiteral("DATA_CACHE_DIR"), cache}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // One store and one sidecar per output port: reader, creator, sorter.
        const QStringList stores = QDir(cache).entryList({QStringLiteral("*.kdq")}, QDir::Files);
        QCOMPARE(stores.size(), 3);
        QCOMPARE(QDir(cache).entryList({QStringLiteral("*.kdq.info")}, QDir::Files).size(), 3);
        // The file name of a store is the object's pid, an underscore and the number of the output
        // port's component, 4 for a step's first output.
        const QString creatorStore = cache + QLatin1Char('/') + chainObjectPid(2) + QStringLiteral("_4.kdq");
        const ZYVFeatureList cached = ZYVDatasetIO::readKdq(creatorStore);
        QCOMPARE(cached.size(), 5);
        QCOMPARE(cached.first().value(QStringLiteral("n")), QStringLiteral("1"));

        // A run of the sorter alone reads the creator's cache instead of the source.
        QFile::remove(folder() + QStringLiteral("/roads.csv"));
        // With the first run's result gone, the file compared below can only come from the partial
        // run.
        QFile::remove(folder() + QStringLiteral("/out/result.csv"));
        // RUN_OBJECTS lists the objects to run, separated by spaces: the sorter and the writer.
        // The creator is left out, so the sorter's input has to come from the creator's store.
        chain.headerTags.append({QStringLiteral("RUN_OBJECTS"), chainObjectPid(3) + QLatin1Char(' ') + chainObjectPid(4)});
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        r = runEngine({QStringLiteral("ws.zqw"), QStringLiteral("DATA_CACHE_DIR"), cache}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")),
                 QByteArray("name,n\nHarbour Road,1\nMill Lane,1\nOld Quarry Track,1\nRidge Way,1\nStation Street,1\n"));

        // Without the creator's complete cache, the partial run fails and says which cache is missing
        // (by its transformer: the store is the editor's own file).
        const QByteArray sidecar = readFile(creatorStore + QStringLiteral(".info"));
        // Makes sure that the sidecar starts with the flag that the next line changes. If its
        // layout changed, the replacement might alter nothing and the failure below would be hard
        // to explain.
        QVERIFY(sidecar.startsWith("{\"complete\":true,"));
        // replace works in place, so it is given a copy of the constant text. The features in the
        // store itself stay untouched; only the sidecar now calls them incomplete.
        writeFile(creatorStore + QStringLiteral(".info"), QByteArray(sidecar).replace("true", "false"));
        r = runEngine({QStringLiteral("ws.zqw"), QStringLiteral("DATA_CACHE_DIR"), cache}, folder());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.output.contains(QStringLiteral("the cache of 'AttributeCreator_2' is missing or incomplete")), qPrintable(r.output));
        // The store's file name starts with this pid, so its absence shows that the message does
        // not name the internal file.
        QVERIFY2(!r.output.contains(chainObjectPid(2)), qPrintable(r.output));
        // An incomplete cache is read when the workspace uses incomplete caches as up to date.
        chain.headerTags.append({QStringLiteral("INCOMPLETE_CACHE_HANDLING"), QStringLiteral("UpToDate")});
        // The tag was added to the earlier ones, so RUN_OBJECTS still holds and the source is
        // still missing: the run can succeed only by reading the incomplete cache.
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        r = runEngine({QStringLiteral("ws.zqw"), QStringLiteral("DATA_CACHE_DIR"), cache}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")),
                 QByteArray("name,n\nHarbour Road,1\nMill Lane,1\nOld Quarry Track,1\nRidge Way,1\nStation Street,1\n"));
        // With the same tag, a store that has no sidecar at all is also enough for the run to
        // succeed.
        QFile::remove(creatorStore + QStringLiteral(".info"));
        r = runEngine({QStringLiteral("ws.zqw"), QStringLiteral("DATA_CACHE_DIR"), cache}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }

    // A run that fails leaves the stores of the nodes that finished, each with a sidecar that says it is
    // incomplete and what it was made from.
    void failedRunLeavesIncompleteCaches()
    {
        Chain chain;
        // The reader and the creator finish before the terminator stops the run, so theirs are the
        // stores that remain.
        chain.headerTags = {{QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes")}};
        chain.steps = {{QStringLiteral("AttributeCreator"), {{QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("n,1")}}},
                       {QStringLiteral("Terminator"), {}}};
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        const QString cache = folder() + QStringLiteral("/cache");
        const EngineResult r = runEngine({QStringLiteral("ws.zqw"), QStringLiteral("DATA_CACHE_DIR"), cache}, folder());
        QCOMPARE(r.exitCode, 1);
        const QStringList sidecars = QDir(cache).entryList({QStringLiteral("*.kdq.info")}, QDir::Files);
        QCOMPARE(sidecars.size(), 2); // the reader's and the creator's
        for (const QString& name : sidecars) {
            const QJsonObject o = QJsonDocument::fromJson(readFile(cache + QLatin1Char('/') + name)).object();
            // The default is true, so a sidecar without the key fails just like one that claims to
            // be complete.
            QCOMPARE(o.value(QStringLiteral("complete")).toBool(true), false);
            // Checks only the length of the signature, 64 characters, and not its value, which
            // also rules out a missing or empty one.
            QCOMPARE(o.value(QStringLiteral("signature")).toString().size(), 64);
        }
    }

    // Whole numbers stay whole numbers in properties and coordinates (100000, never 1e+05).
    void geoJsonRoundTrips()
    {
        // The same bytes are both input and expected output, so they have to be in the writer's
        // own form: one feature per line, no spaces, and the keys of a geometry in alphabetical
        // order.
        const QByteArray geojson = "{\"type\":\"FeatureCollection\",\"features\":[\n"
                                   "{\"type\":\"Feature\",\"properties\":{\"name\":\"a\",\"lanes\":2},\"geometry\":{\"coordinates\":[1.5,2],\"type\":\"Point\"}},\n"
                                   "{\"type\":\"Feature\",\"properties\":{\"name\":\"b\",\"lanes\":100000},\"geometry\":{\"coordinates\":[[0,0],[300000,4]],\"type\":\"LineString\"}}\n"
                                   "]}\n";
        writeFile(folder() + QStringLiteral("/roads.geojson"), geojson);
        Chain chain;
        chain.source = QStringLiteral("roads.geojson");
        chain.sourceFormat = QStringLiteral("GEOJSON");
        chain.readerAttributes = {QStringLiteral("name"), QStringLiteral("lanes")};
        chain.destination = QStringLiteral("out/result.geojson");
        chain.destinationFormat = QStringLiteral("GEOJSON");
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.geojson")), geojson);
    }

    // Geometry nested deeper than anything reads: the run ends (refusing or writing no geometry), the
    // engine does not crash. A feature store carries the text as it is; GeoJSON is refused by its reader.
    void deeplyNestedGeometryEndsTheRun_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("data");
        // Enough levels for code that calls itself once per level, without a bound, to use up the
        // stack. Every level is closed again, so only the depth is unusual and not the syntax.
        const int levels = 200000;
        const QByteArray wkt = QByteArray("GEOMETRYCOLLECTION (").repeated(levels) + "POINT (1 2)" + QByteArray(levels, ')');
        QTest::newRow("feature store") << QStringLiteral("roads.kdq") << QStringLiteral("KDQ")
                                       << "{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"name\",\"type\":\"buffer\"}],"
                                          "\"geometry\":\"geometrycollection\"}\n{\"attributes\":{\"name\":\"a\"},\"geometry\":\""
                + wkt + "\"}\n";
        QTest::newRow("GeoJSON") << QStringLiteral("roads.geojson") << QStringLiteral("GEOJSON")
                                 << "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{\"name\":\"a\"},"
                                    "\"geometry\":"
                + QByteArray("{\"type\":\"GeometryCollection\",\"geometries\":[").repeated(levels)
                + QByteArray("]}").repeated(levels) + "}]}\n";
    }
    void deeplyNestedGeometryEndsTheRun()
    {
        QFETCH(QString, source);
        QFETCH(QString, format);
        QFETCH(QByteArray, data);
        writeFile(folder() + QLatin1Char('/') + source, data);
        Chain chain;
        chain.source = source;
        chain.sourceFormat = format;
        // The reader is told of the one attribute that both data rows carry.
        chain.readerAttributes = {QStringLiteral("name")};
        chain.destination = QStringLiteral("out/result.geojson");
        chain.destinationFormat = QStringLiteral("GEOJSON");
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder());
        // Only the end of the log goes into the message, since the input is several megabytes and
        // the log could repeat parts of it.
        QVERIFY2(!r.crashed, qPrintable(r.output.right(2000)));
        // Both ends are accepted: a successful run, or a failure that names the source file.
        QVERIFY2(r.exitCode == 0 || r.output.contains(source), qPrintable(r.output.right(2000)));
    }

    // The rows are tested in both directions, so each text must be spelled exactly as the writers
    // spell it, for example with parentheses around every point of a MULTIPOINT. Other spellings
    // belong in the one-way table further below.
    void wellKnownText_data()
    {
        QTest::addColumn<QByteArray>("geojson");
        QTest::addColumn<QString>("wkt");
        QTest::newRow("point") << QByteArray("{\"coordinates\":[1,2.5],\"type\":\"Point\"}") << QStringLiteral("POINT (1 2.5)");
        QTest::newRow("polygon with hole")
            << QByteArray("{\"coordinates\":[[[0,0],[4,0],[4,4],[0,0]],[[1,1],[2,1],[2,2],[1,1]]],\"type\":\"Polygon\"}")
            << QStringLiteral("POLYGON ((0 0, 4 0, 4 4, 0 0), (1 1, 2 1, 2 2, 1 1))");
        QTest::newRow("multipoint") << QByteArray("{\"coordinates\":[[1,2],[3,4]],\"type\":\"MultiPoint\"}")
                                    << QStringLiteral("MULTIPOINT ((1 2), (3 4))");
        QTest::newRow("multipolygon") << QByteArray("{\"coordinates\":[[[[0,0],[1,0],[1,1],[0,0]]]],\"type\":\"MultiPolygon\"}")
                                      << QStringLiteral("MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)))");
    }

    void wellKnownText()
    {
        QFETCH(QByteArray, geojson);
        QFETCH(QString, wkt);
        QString error;
        QCOMPARE(ZYVDatasetIO::wktFromGeoJson(geojson, &error), wkt);
        // The same error string goes through both conversions, so it must be empty after each of
        // them.
        QVERIFY(error.isEmpty());
        QCOMPARE(ZYVDatasetIO::geoJsonFromWkt(wkt, &error), geojson);
        QVERIFY(error.isEmpty());
    }

    // One direction only, since several spellings of a geometry text lead to the same GeoJSON. In
    // the first row 1e16 is written out in full, -0 becomes 0, and 1.5e-7 becomes 0.00000015. An
    // empty expected result marks a text that must be refused.
    void geoJsonOfWellKnownText_data()
    {
        QTest::addColumn<QString>("wkt");
        QTest::addColumn<QByteArray>("geojson");
        // Numbers as the geometry text writes them: in their shortest form, without an exponent.
        QTest::newRow("numbers") << QStringLiteral("LINESTRING (10000000 0.30000000000000004, 1e16 -0, 9007199254740992 1.5e-7)")
                                 << QByteArray("{\"coordinates\":[[10000000,0.30000000000000004],[10000000000000000,0],[9007199254740992,0.00000015]],"
                                               "\"type\":\"LineString\"}");
        // Numbers below one are also written without an exponent: 8.98...e-05 gets its four zeros
        // after the point and keeps all its digits.
        QTest::newRow("a small number, as reprojection gives it")
            << QStringLiteral("POINT (8.983152841195213e-05 -2.2e-06)")
            << QByteArray("{\"coordinates\":[0.00008983152841195213,-0.0000022],\"type\":\"Point\"}");
        QTest::newRow("small numbers in three dimensions (the general way)")
            << QStringLiteral("POINT Z (8.983152841195213e-05 1 -2.2e-06)")
            << QByteArray("{\"coordinates\":[0.00008983152841195213,1,-0.0000022],\"type\":\"Point\"}");
        QTest::newRow("points without their own parentheses")
            << QStringLiteral("MULTIPOINT (1 2, 3 4)") << QByteArray("{\"coordinates\":[[1,2],[3,4]],\"type\":\"MultiPoint\"}");
        // The Z is dropped, as GeoJSON shows the third dimension by the third number alone.
        QTest::newRow("heights") << QStringLiteral("POINT Z (1 2 3)") << QByteArray("{\"coordinates\":[1,2,3],\"type\":\"Point\"}");
        QTest::newRow("collection") << QStringLiteral("GEOMETRYCOLLECTION (POINT (1 2))")
                                    << QByteArray("{\"geometries\":[{\"coordinates\":[1,2],\"type\":\"Point\"}],\"type\":\"GeometryCollection\"}");
        // An empty geometry is valid: it gives an empty list of coordinates and no error, unlike
        // the two rows after it.
        QTest::newRow("empty") << QStringLiteral("POLYGON EMPTY") << QByteArray("{\"coordinates\":[],\"type\":\"Polygon\"}");
        // Anything left over behind a complete geometry makes the whole text invalid; the point
        // read so far is not returned.
        QTest::newRow("text after the geometry") << QStringLiteral("POINT (1 2) x") << QByteArray();
        QTest::newRow("one number") << QStringLiteral("POINT (1)") << QByteArray();
    }

    void geoJsonOfWellKnownText()
    {
        QFETCH(QString, wkt);
        QFETCH(QByteArray, geojson);
        QString error;
        QCOMPARE(ZYVDatasetIO::geoJsonFromWkt(wkt, &error), geojson);
        // An error must be given exactly when no result is, so a refusal without a reason fails,
        // and so does a result with an error.
        QCOMPARE(error.isEmpty(), !geojson.isEmpty());
    }

    void expressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("fails");
        QTest::newRow("product") << QStringLiteral("@Evaluate(@Value(a)*@Value(b))") << QStringLiteral("6.8") << false;
        // Worked out: -(1+2)*3 is -9, 4/8 is 0.5, and -9 - 0.5 gives -9.5.
        QTest::newRow("precedence and unary minus") << QStringLiteral("@Evaluate(-(1+2)*3-4/8)") << QStringLiteral("-9.5") << false;
        // An attribute the feature lacks expands to nothing and is no error in plain text, so y
        // and z end up side by side.
        QTest::newRow("text around values") << QStringLiteral("x@Value(a)y@Value(missing)z") << QStringLiteral("x2yz") << false;
        // From here on, a row that fails expects an empty text, not the part read before the
        // error.
        QTest::newRow("division by zero") << QStringLiteral("@Evaluate(1/0)") << QString() << true;
        QTest::newRow("not a number") << QStringLiteral("@Evaluate(@Value(name)+1)") << QString() << true;
        QTest::newRow("unclosed") << QStringLiteral("@Evaluate(1+2") << QString() << true;
        // Nesting is bounded: parentheses, signs and @Evaluate( inside @Evaluate( each take a level.
        const int limit = ZYVExpression::kMaxNesting;
        // Repeats the opening and the closing text around the core. Used with an empty core and
        // closing text it gives a single opening "@Evaluate(", which the final ")" of those rows
        // closes.
        auto wrap = [](const QString& open, const QString& core, const QString& close, int times) {
            return open.repeated(times) + core + close.repeated(times);
        };
        QTest::newRow("parentheses at the limit") << wrap("@Evaluate(", "", "", 1) + wrap("(", "2", ")", limit) + ")"
                                                  << QStringLiteral("2") << false;
        QTest::newRow("parentheses beyond") << wrap("@Evaluate(", "", "", 1) + wrap("(", "2", ")", limit + 1) + ")"
                                            << QString() << true;
        // An even number of minus signs cancels out, so the expected 2 holds only while
        // kMaxNesting is even.
        QTest::newRow("signs at the limit") << "@Evaluate(" + QString(limit, QLatin1Char('-')) + "2)" << QStringLiteral("2")
                                            << false;
        QTest::newRow("signs beyond") << "@Evaluate(" + QString(200000, QLatin1Char('-')) + "2)" << QString() << true;
        // Here the outermost @Evaluate( is one of the limit, while in the rows with parentheses it
        // comes on top of them.
        QTest::newRow("@Evaluate( at the limit") << wrap("@Evaluate(", "3", ")", limit) << QStringLiteral("3") << false;
        QTest::newRow("@Evaluate( beyond") << wrap("@Evaluate(", "3", ")", limit + 1) << QString() << true;
        QTest::newRow("a hundred thousand parentheses") << wrap("@Evaluate(", "", "", 1) + wrap("(", "2", ")", 100000) + ")"
                                                        << QString() << true;
    }

    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(bool, fails);
        // With a as 2 and b as 3.4, the product row gives 6.8. There is no attribute called
        // missing, and name holds a word that cannot be read as a number.
        ZYVFeature f;
        f.set(QStringLiteral("a"), QStringLiteral("2"));
        f.set(QStringLiteral("b"), QStringLiteral("3.4"));
        f.set(QStringLiteral("name"), QStringLiteral("road"));
        QString error;
        QCOMPARE(ZYVExpression::expand(text, f, &error), expected);
        QVERIFY2(!error.isEmpty() == fails, qPrintable(error));
        // The row's name decides whether the reason is checked too. Rows about too deep nesting
        // need "beyond" or "thousand" in their names, or any error at all would satisfy them.
        if (QByteArray(QTest::currentDataTag()).contains("beyond") || QByteArray(QTest::currentDataTag()).contains("thousand"))
            QVERIFY2(error.contains(QLatin1String("nested deeper than")), qPrintable(error));
        // The template gives the plain reading's text and error, kept or not (the longest texts are not).
        QString plainError;
        QCOMPARE(ZYVExpression::expandPlain(text, f, &plainError, 0), expected);
        QCOMPARE(error, plainError);
        QString templateError;
        QCOMPARE(ZYVExpressionTemplate(text).expand(f, &templateError, 0), expected);
        QCOMPARE(templateError, plainError);
    }

    // A text's template expands as the plain reading does, for every feature and depth: the values the
    // features carry (numbers, words, blanks, none, texts that look like functions) change what each piece
    // gives, not what was read once. The first error is the same one, and a reading that fails gives no text.
    void expressionTemplatesMatchThePlainReading()
    {
        // Whole, broken and unclosed calls are mixed, alone and with text around them, as the
        // template has to agree with the plain reading on failures as well as on results. The last
        // two texts sit around the nesting limit, so the starting depth decides how they end.
        const QStringList texts{
            "", "plain", "@", "@@", "a@b", "@Valu(a)", "@Value(a)", "@Value(a", "@Value()", "@Value(a(b))",
            "@Value(a)@Value(b)", "x@Value(a)y@Value(missing)z@", "@@Value(a)@", "@Value(blank)+1",
            "@Evaluate(", "@Evaluate(1+2", "@Evaluate()", "@Evaluate(@Value(a)*@Value(b))", "@Evaluate(@Value(missing)+1)",
            "@Evaluate(@Value(blank)+1)", "@Evaluate(@Value(name)+1)", "@Evaluate(@Value(a)/@Value(zero))",
            "n=@Evaluate(@Value(a)*2) and @Value(name) (@Value(b))", "@Evaluate(@Evaluate(2*3)+1)@Evaluate(1)",
            "@Evaluate(1)@Value(a", "@Evaluate(@Value(a)@Evaluate(1)", "@Evaluate((@Value(a)+1)*(@Value(b)-1))",
            "@Evaluate(@Value(expr))", "@Value(fn)@Evaluate(@Value(fn))", "@Evaluate(1e3/@Value(a))x@Value(b)",
            "@Evaluate(" + QStringLiteral("@Evaluate(").repeated(ZYVExpression::kMaxNesting) + "1"
                + QStringLiteral(")").repeated(ZYVExpression::kMaxNesting + 1),
            QStringLiteral("@Evaluate(").repeated(ZYVExpression::kMaxNesting - 1) + "@Value(a)"
                + QStringLiteral(")").repeated(ZYVExpression::kMaxNesting - 1)};
        // The third feature gets no attributes, so every @Value finds nothing there.
        std::vector<ZYVFeature> features(3);
        features[0].set(QStringLiteral("a"), QStringLiteral("2"));
        features[0].set(QStringLiteral("b"), QStringLiteral("3.4"));
        features[0].set(QStringLiteral("name"), QStringLiteral("road"));
        features[0].set(QStringLiteral("zero"), QStringLiteral("0"));
        features[0].set(QStringLiteral("expr"), QStringLiteral("1+2*3"));
        features[0].set(QStringLiteral("fn"), QStringLiteral("@Value(a)"));
        features[1].set(QStringLiteral("b"), QStringLiteral("-7"));
        features[1].set(QStringLiteral("blank"), QStringLiteral("  "));
        // Gives a value to a reading that ends the name in "@Value(a(b))" at the first closing
        // parenthesis.
        features[1].set(QStringLiteral("a(b"), QStringLiteral("paren"));
        features[1].set(QStringLiteral("a"), QStringLiteral("1e-7"));
        for (const QString& text : texts) {
            // One template serves all features and depths, so anything an expansion left behind in
            // it would show in a later one.
            const ZYVExpressionTemplate kept(text);
            for (std::size_t k = 0; k < features.size(); ++k) {
                // The depth is the nesting already used when the reading starts. The values at and
                // just below the limit make texts fail that pass at depth 0.
                for (int depth : {0, 1, ZYVExpression::kMaxNesting - 1, ZYVExpression::kMaxNesting}) {
                    const QString where = QStringLiteral("%1 for feature %2 at depth %3").arg(text.left(80)).arg(k).arg(depth);
                    QString plainError;
                    // The plain reading sets the standard for both the text and the error; the
                    // expected values are not written out here.
                    const QString plain = ZYVExpression::expandPlain(text, features[k], &plainError, depth);
                    QString keptError;
                    QCOMPARE(kept.expand(features[k], &keptError, depth), plain);
                    QVERIFY2(keptError == plainError, qPrintable(where + ": " + keptError + " / " + plainError));
                    // Through the table of this thread's texts, with no error asked for as well.
                    QString cachedError;
                    QCOMPARE(ZYVExpression::expand(text, features[k], &cachedError, depth), plain);
                    QCOMPARE(cachedError, plainError);
                    QCOMPARE(ZYVExpression::expand(text, features[k], nullptr, depth), plain);
                    // An error already given stays the first one.
                    QString earlier = QStringLiteral("earlier");
                    QCOMPARE(kept.expand(features[k], &earlier, depth), plain);
                    QCOMPARE(earlier, QStringLiteral("earlier"));
                }
            }
        }
        // More texts than the table keeps: each still expands to its own text, and the first ones again.
        ZYVFeature f;
        f.set(QStringLiteral("a"), QStringLiteral("5"));
        // The second round asks again for texts that the table may have dropped by then. Since arg
        // fills in both places of %1, the text for 3 is "3:@Evaluate(@Value(a)+3)" and gives
        // "3:8".
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < int(ZYVExpressionTemplate::kMaxCached) + 10; ++i)
                QCOMPARE(ZYVExpression::expand(QStringLiteral("%1:@Evaluate(@Value(a)+%1)").arg(i), f),
                         QStringLiteral("%1:%2").arg(i).arg(5 + i));
    }

    // The engine's number reading answers as QString::toDouble does, for plain and unusual texts alike.
    void numbersReadAsQtReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        // Ordinary numbers stand beside signs, lone points, unfinished exponents, overflow,
        // blanks, words, a digit of another script and a very long number. Qt's own answer is
        // taken at run time, so the table needs no expected values.
        const char* const texts[] = {"12", "-0.5", "+3", "1e3", "2.5E-2", ".5", "1.", " 7 ", "+-1", "--1", "1e", "e5",
                                     "1e400", "-", ".", "", "inf", "-inf", "nan", "Road 5", "1 2", "1,5", "0x10",
                                     "٣", "12345678901234567890123456789012345678901234567890123456789012345678"};
        // The text itself names its row; the empty text gets a name of its own so that it can be
        // told apart in the results.
        for (const char* text : texts)
            QTest::newRow(*text ? text : "(empty)") << QString::fromUtf8(text);
    }

    void numbersReadAsQtReadsThem()
    {
        QFETCH(QString, text);
        bool qtOk = false;
        const double qt = text.toDouble(&qtOk);
        // Starts as the opposite of Qt's answer, so a reading that never sets the flag fails the
        // comparison.
        bool ok = !qtOk;
        const double v = ZYVExpression::toNumber(text, &ok);
        QCOMPARE(ok, qtOk);
        // The value counts only when both accept the text. A NaN is not equal even to itself, so
        // for "nan" only the flag is compared.
        if (ok && !std::isnan(qt))
            QCOMPARE(v, qt);
    }

    // Features that share their names keep sharing them when the same attribute is added to each, and
    // each keeps its own value.
    void addedAttributesShareTheNames()
    {
        ZYVFeature first;
        first.set(QStringLiteral("id"), QStringLiteral("1"));
        ZYVFeature second = first;
        // Changes the value directly and leaves the names alone; set would look the attribute up
        // by its name.
        second.values.replace(0, QStringLiteral("2"));
        // Both features get the very same names object, so the sharing to be tested is certain at
        // this point.
        first.names = QStringList{QStringLiteral("id")};
        second.names = first.names;
        // The first feature extends the shared names with km. The second, adding the same
        // attribute after it, has to arrive at that same extended object and not build an equal
        // one of its own.
        first.set(QStringLiteral("km"), QStringLiteral("0.5"));
        second.set(QStringLiteral("km"), QStringLiteral("1.5"));
        QCOMPARE(first.names.list(), (QStringList{QStringLiteral("id"), QStringLiteral("km")}));
        // Compares which object the names are, not what they contain: two equal lists would not be
        // enough.
        QCOMPARE(second.names.identity(), first.names.identity());
        QCOMPARE(first.value(QStringLiteral("km")), QStringLiteral("0.5"));
        QCOMPARE(second.value(QStringLiteral("km")), QStringLiteral("1.5"));
        // Changing one feature's names leaves the other's alone.
        second.rename(QStringLiteral("km"), QStringLiteral("miles"));
        // The rename has to give the second feature names of its own. Done in the shared object,
        // it would turn the first feature's km into miles.
        QCOMPARE(first.names.list(), (QStringList{QStringLiteral("id"), QStringLiteral("km")}));
        QCOMPARE(second.value(QStringLiteral("miles")), QStringLiteral("1.5"));
        QVERIFY(!first.has(QStringLiteral("miles")));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the code that
// moc makes for it has to be included after the class; without it the program does not link.
ZYV_TEST_MAIN(TestZyvEngine)
#include "tst_zyvengine.moc"
