// Every file the engine writes (destination datasets of each format, the feature-store redirect, port
// caches and their sidecars, the inspection, FeatureWriter's datasets, the log file and a generated
// workspace) is written only where a regular file or nothing is: a symbolic link (to a file or to
// nothing), a pipe or a device there fails the run with the path and what is there, and is left as it was.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace zyvenginetest;

namespace {

// Where each writer writes, and how a run makes it write there.
struct Writer
{
    // Turned into the text of ws.zqw by chainWorkspace(); fields that writerFor() does not set
    // keep their defaults.
    Chain chain;
    // Most branches of writerFor() append settings to this. The generated workspace replaces the
    // whole list, so ws.zqw is written for it but not run.
    QStringList arguments{QStringLiteral("ws.zqw")};
    QString target; // relative to the run's folder
};

// The names have to match those in the tests' data functions. An unknown name leaves target empty,
// which onlyARegularFileOrNothingIsReplaced() checks for. folder is needed just for the path of
// the generated workspace.
Writer writerFor(const QString& name, const QString& folder)
{
    Writer w;
    if (name == QLatin1String("CSV dataset")) {
        // No destination is set here, so this relies on a default Chain writing its CSV to this
        // very path.
        w.target = QStringLiteral("out/result.csv");
    } else if (name == QLatin1String("GeoJSON dataset")) {
        w.chain.destinationFormat = QStringLiteral("GEOJSON");
        w.chain.destination = w.target = QStringLiteral("out/result.geojson");
    } else if (name == QLatin1String("SQLite dataset")) {
        w.chain.destinationFormat = QStringLiteral("SQLITE3");
        w.chain.destination = w.target = QStringLiteral("out/result.sqlite");
    } else if (name == QLatin1String("feature-store redirect")) {
        w.chain.headerTags = {{QStringLiteral("DESTINATION"), QStringLiteral("KDQ")},
                              {QStringLiteral("DESTINATION_ROUTING_FILE"), QStringLiteral("out/routed.kdq")}};
        w.target = QStringLiteral("out/routed.kdq");
    } else if (name == QLatin1String("port cache") || name == QLatin1String("cache sidecar")) {
        w.chain.headerTags = {{QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes")}};
        w.arguments << QStringLiteral("DATA_CACHE_DIR") << QStringLiteral("cache");
        // The name is made of the identifier of an object in the chain and a suffix, so it depends
        // on the order in which chainWorkspace() numbers the objects. The sidecar has the same
        // name with .info added.
        w.target = QStringLiteral("cache/") + chainObjectPid(1) + QStringLiteral("_2.kdq");
        if (name == QLatin1String("cache sidecar"))
            w.target += QStringLiteral(".info");
    } else if (name == QLatin1String("inspection")) {
        w.chain.steps = {{QStringLiteral("Inspector"), {}}};
        w.arguments << QStringLiteral("INSPECTOR_DIR") << QStringLiteral("inspection");
        w.target = QStringLiteral("inspection/inspector.kdq");
    } else if (name == QLatin1String("FeatureWriter dataset")) {
        w.chain.steps = {{QStringLiteral("FeatureWriter"),
                          Parameters{{QStringLiteral("FORMAT"), QStringLiteral("CSV")}, {QStringLiteral("DATASET"), QStringLiteral("out/fw.csv")}},
                          {QStringLiteral("SUMMARY")}}};
        w.target = QStringLiteral("out/fw.csv");
    } else if (name == QLatin1String("log file")) {
        w.arguments << QStringLiteral("LOG_FILENAME") << QStringLiteral("run.log");
        w.target = QStringLiteral("run.log");
    } else if (name == QLatin1String("generated workspace")) {
        // The obstacle is put where the new workspace should go, not at the dataset out/made.csv,
        // which this command does not write.
        w.arguments = {QStringLiteral("GENERATE"), QStringLiteral("CSV"), QStringLiteral("CSV"), QStringLiteral("roads.csv"),
                       QDir(folder).filePath(QStringLiteral("made.zqw")), QStringLiteral("DestDataset"), QStringLiteral("out/made.csv")};
        w.target = QStringLiteral("made.zqw");
    }
    return w;
}

} // namespace

class TestWriterDestinations : public RuleTest
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return QDir(folder()).filePath(name); }

private Q_SLOTS:
    void onlyARegularFileOrNothingIsReplaced_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("what");
        const char* writers[] = {"CSV dataset",           "GeoJSON dataset", "SQLite dataset", "feature-store redirect",
                                 "port cache",            "cache sidecar",   "inspection",     "FeatureWriter dataset",
                                 "log file",              "generated workspace"};
        // The second text is the wording expected in the engine's message. Both links share it, as
        // the message does not tell whether the link leads anywhere. Ten writers with four kinds
        // make 40 rows.
        const std::pair<const char*, const char*> kinds[] = {{"link to a file", "a symbolic link"},
                                                             {"link to nothing", "a symbolic link"},
                                                             {"pipe", "a pipe (FIFO)"},
                                                             {"device", "a device"}};
        for (const char* writer : writers)
            for (const auto& [kind, what] : kinds)
                QTest::addRow("%s, %s", writer, kind) << QString::fromLatin1(writer) << QString::fromLatin1(kind) << QString::fromLatin1(what);
    }
    void onlyARegularFileOrNothingIsReplaced()
    {
        QFETCH(QString, writer);
        QFETCH(QString, kind);
        QFETCH(QString, what);
        const Writer w = writerFor(writer, folder());
        QVERIFY(!w.target.isEmpty());
        const QString target = path(w.target);
        // Neither a link nor a pipe nor a device node can be made in a folder that does not exist,
        // so the folder is made before the engine runs.
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        const QByteArray targetName = QFile::encodeName(target);
        writeFile(path(QStringLiteral("kept.txt")), "kept\n");
        if (kind == QLatin1String("link to a file")) {
            QVERIFY(QFile::link(path(QStringLiteral("kept.txt")), target));
        } else if (kind == QLatin1String("link to nothing")) {
            QVERIFY(QFile::link(path(QStringLiteral("nothing.txt")), target));
        } else if (kind == QLatin1String("pipe")) {
            // No one reads from this pipe. A plain open for writing would wait for a reader, so an
            // engine that opened the target before looking at it would hang here instead of
            // failing.
            QCOMPARE(::mkfifo(targetName.constData(), 0600), 0);
        } else if (::mknod(targetName.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
            QSKIP("this user may not make a device node (the null device) to write to");
        }

        writeFile(path(QStringLiteral("roads.csv")), kRoadsCsv);
        writeFile(path(QStringLiteral("ws.zqw")), chainWorkspace(w.chain));
        const EngineResult r = runEngine(w.arguments, folder());
        QCOMPARE(r.exitCode, 1);
        // The full path is expected, also where the engine was given a relative one, for example
        // "<folder>/run.log: is a pipe (FIFO), not a regular file".
        QVERIFY2(r.output.contains(QStringLiteral("%1: is %2, not a regular file").arg(target, what)), qPrintable(r.output));

        // What was there is still there, and nothing went through it.
        struct stat st;
        // lstat() describes the link itself; stat() would follow it, and fail for the link to
        // nothing.
        QCOMPARE(::lstat(targetName.constData(), &st), 0);
        if (kind.startsWith(QLatin1String("link")))
            QVERIFY(S_ISLNK(st.st_mode));
        else if (kind == QLatin1String("pipe"))
            QVERIFY(S_ISFIFO(st.st_mode));
        else
            QVERIFY(S_ISCHR(st.st_mode));
        // A write through the link to a file would change this text, and one through the link to
        // nothing would create nothing.txt.
        QCOMPARE(readFile(path(QStringLiteral("kept.txt"))), QByteArray("kept\n"));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("nothing.txt"))));
        // Nothing half-written is left beside it either.
        for (const QString& name : QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
    }

    // A regular file is replaced, and nothing at all is made new.
    void aRegularFileIsReplaced_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("existing");
        for (const char* writer : {"CSV dataset", "SQLite dataset", "feature-store redirect", "inspection", "log file"})
            for (const bool existing : {true, false})
                QTest::addRow("%s, %s", writer, existing ? "a file there" : "nothing there") << QString::fromLatin1(writer) << existing;
    }
    void aRegularFileIsReplaced()
    {
        QFETCH(QString, writer);
        QFETCH(bool, existing);
        const Writer w = writerFor(writer, folder());
        const QString target = path(w.target);
        // The SQLite target starts as an empty file, since SQLite opens that as an empty database
        // while "earlier\n" is not one. For that row the size check at the end shows that
        // something was written.
        if (existing)
            writeFile(target, writer == QLatin1String("SQLite dataset") ? QByteArray() : QByteArray("earlier\n"));
        writeFile(path(QStringLiteral("roads.csv")), kRoadsCsv);
        writeFile(path(QStringLiteral("ws.zqw")), chainWorkspace(w.chain));
        const EngineResult r = runEngine(w.arguments, folder());
        // The output is shown on failure, so a refusal by the engine can be read in the test's
        // log.
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        QVERIFY(QFileInfo(target).isFile());
        QVERIFY(!QFileInfo(target).isSymLink());
        QVERIFY(readFile(target) != "earlier\n");
        QVERIFY(QFileInfo(target).size() > 0);
    }
};

ZYV_TEST_MAIN(TestWriterDestinations)
#include "tst_writerdestinations.moc"
