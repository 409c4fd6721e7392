// Runs whose features stream through the transformers a batch at a time, run by the engine program, on
// more rows than a batch holds: the features come out complete and in order on every branch, links and
// ports count them all, failures name a feature's position in the whole input, a writer's columns grow
// with attributes that appear late, and a partial run streams from the caches of what it does not run.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <algorithm>

using namespace zyvenginetest;

namespace {

// More rows than one batch (4096) holds, several batches.
constexpr int kManyRows = 10000;

QByteArray manyRows()
{
    QByteArray csv("id,lanes\n");
    for (int i = 1; i <= kManyRows; ++i)
        csv += QByteArray::number(i) + ',' + QByteArray::number(1 + i % 3) + '\n';
    return csv;
}

// What the tester's outputs get: the rows of one lane, and the others, each with km = id * 2.
QByteArray expectedRows(bool oneLane)
{
    QByteArray csv("id,lanes,km\n");
    for (int i = 1; i <= kManyRows; ++i)
        if ((1 + i % 3 == 1) == oneLane)
            csv += QByteArray::number(i) + ',' + QByteArray::number(1 + i % 3) + ',' + QByteArray::number(2 * i) + '\n';
    return csv;
}

Chain branchingChain()
{
    Chain chain;
    chain.everyOutput = true;
    chain.destination = QStringLiteral("out/ports");
    chain.steps = {{QStringLiteral("AttributeCreator"), {{QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("km,@Evaluate(@Value(id)*2)")}}},
                   {QStringLiteral("Tester"),
                    {{QStringLiteral("TEST_CLAUSES"), QStringLiteral("@Value(lanes),=,1")}},
                    {QStringLiteral("PASSED"), QStringLiteral("FAILED")}}};
    return chain;
}

} // namespace

class TestStreaming : public RuleTest
{
    Q_OBJECT

private Q_SLOTS:
    void everyBranchGetsEveryFeatureInOrder()
    {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(server.listen(QStringLiteral("zyv-test-stream-%1").arg(QCoreApplication::applicationPid())));
        writeFile(folder() + QStringLiteral("/roads.csv"), manyRows());
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(branchingChain()));
        QProcess process;
        process.setWorkingDirectory(folder());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(zyvtest::binDir() + QStringLiteral("/zyv"),
                      {QStringLiteral("ws.zqw"), QStringLiteral("LogCountServerName"), server.fullServerName()});
        QVERIFY(server.waitForNewConnection(10000));
        QLocalSocket* socket = server.nextPendingConnection();
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());
        QCOMPARE(readFile(folder() + QStringLiteral("/out/ports/PASSED.csv")), expectedRows(true));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/ports/FAILED.csv")), expectedRows(false));

        QHash<QByteArray, quint64> totals;
        for (const QHash<QByteArray, quint64>& report : engineCountReports(readUntilClosed(socket)))
            for (auto it = report.cbegin(); it != report.cend(); ++it)
                totals[it.key()] += it.value();
        QList<quint64> links;
        QList<quint64> ports;
        for (auto it = totals.cbegin(); it != totals.cend(); ++it)
            (it.key().startsWith("LINK") ? links : ports).append(it.value());
        std::sort(links.begin(), links.end());
        std::sort(ports.begin(), ports.end());
        const quint64 oneLane = kManyRows / 3; // the ids divisible by three
        QCOMPARE(links, (QList<quint64>{oneLane, kManyRows - oneLane, kManyRows, kManyRows}));
        QCOMPARE(ports, (QList<quint64>{oneLane, kManyRows - oneLane, kManyRows, kManyRows}));
    }

    // A sorter holds all its features and hands them on a batch at a time; the counter after it numbers
    // on from one batch to the next.
    void aHeldSortFeedsACounterThatCountsOn()
    {
        writeFile(folder() + QStringLiteral("/roads.csv"), manyRows());
        Chain chain = chainOf({{QStringLiteral("Sorter"), Parameters{{QStringLiteral("SORT_BY"), QStringLiteral("lanes,numeric,descending,id,numeric,ascending")}}},
                               {QStringLiteral("Counter"), Parameters{{QStringLiteral("COUNT_ATTR"), QStringLiteral("n")},
                                                                      {QStringLiteral("START_VALUE"), QStringLiteral("1")}}}});
        chain.writerAttributes = {QStringLiteral("n"), QStringLiteral("id")};
        QByteArray expected("n,id\n");
        int n = 0;
        for (int lanes = 3; lanes >= 1; --lanes)
            for (int i = 1; i <= kManyRows; ++i)
                if (1 + i % 3 == lanes)
                    expected += QByteArray::number(++n) + ',' + QByteArray::number(i) + '\n';
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/result.csv")), expected);
    }

    // A transformer without a rejected port fails the run naming the feature's place in all its input,
    // not in the batch it came with.
    void aFailureNamesThePositionInTheWholeInput()
    {
        QByteArray csv("id,when\n");
        for (int i = 1; i <= kManyRows; ++i)
            csv += QByteArray::number(i) + (i == 7001 ? ",30/02/2024\n" : ",01/03/2024\n");
        Chain chain = chainOf({{QStringLiteral("DateTimeConverter"),
                                Parameters{{QStringLiteral("DATETIME_ATTRS"), QStringLiteral("when")},
                                           {QStringLiteral("INPUT_FORMAT"), QStringLiteral("%d/%m/%Y")},
                                           {QStringLiteral("OUTPUT_FORMAT"), QStringLiteral("%Y%m%d")}}}});
        QString log;
        runChain(folder(), chain, csv, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 1\n")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("feature 7001: when '30/02/2024' does not match")), qPrintable(log));
    }

    // A CSV writer whose feature type lists no attributes writes every attribute in order of first use:
    // rows written before an attribute appeared get its empty field (a quoted line break kept inside
    // its field).
    void columnsThatAppearLateWidenEarlierRows()
    {
        QByteArray geojson("{\"type\":\"FeatureCollection\",\"features\":[\n");
        for (int i = 0; i < kManyRows; ++i)
            geojson += QByteArray(i ? ",\n" : "") + "{\"type\":\"Feature\",\"properties\":{\"a\":\"x" + QByteArray::number(i) + "\\ny\""
                + (i >= 6000 ? ",\"b\":\"late\"" : "") + "},\"geometry\":null}";
        geojson += "\n]}\n";
        Chain chain;
        chain.source = QStringLiteral("roads.geojson");
        chain.sourceFormat = QStringLiteral("GEOJSON");
        QByteArray expected("a,b\n");
        for (int i = 0; i < kManyRows; ++i)
            expected += "\"x" + QByteArray::number(i) + "\ny\"," + (i >= 6000 ? "late" : "") + '\n';
        QString log;
        const QByteArray written = runChain(folder(), chain, geojson, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(written, expected);
    }

    // A partial run without caching of its own streams the features of what it does not run from that
    // part's caches.
    void aPartialRunStreamsFromCaches()
    {
        Chain chain = branchingChain();
        chain.headerTags = {{QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes")}};
        writeFile(folder() + QStringLiteral("/roads.csv"), manyRows());
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        const QString cache = folder() + QStringLiteral("/cache");
        EngineResult r = runEngine({QStringLiteral("ws.zqw"), QStringLiteral("DATA_CACHE_DIR"), cache}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QDir(folder() + QStringLiteral("/out")).removeRecursively();
        QFile::remove(folder() + QStringLiteral("/roads.csv"));
        // The tester and the writers run; the reader and the creator come from their caches.
        chain.headerTags = {{QStringLiteral("RUN_OBJECTS"), QStringList{chainObjectPid(3), chainObjectPid(4), chainObjectPid(5)}.join(QLatin1Char(' '))}};
        writeFile(folder() + QStringLiteral("/ws.zqw"), chainWorkspace(chain));
        r = runEngine({QStringLiteral("ws.zqw"), QStringLiteral("DATA_CACHE_DIR"), cache}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/ports/PASSED.csv")), expectedRows(true));
        QCOMPARE(readFile(folder() + QStringLiteral("/out/ports/FAILED.csv")), expectedRows(false));
    }
};

ZYV_TEST_MAIN(TestStreaming)
#include "tst_streaming.moc"
