/*
 * Posts engine commands through the dispatcher and checks what they report and what they leave on
 * disk. A run test writes a workspace into a temporary folder with runOf(), connects a CommandEnds
 * and then posts the command; in that order, because an end emitted before the connection would be
 * missed. The signals arrive through this thread's event loop, so the tests spin it until the
 * command has finished and then compare counters, files and cache sidecars. ZYV_ENGINE_FAULT, set
 * before posting, makes the engine fail, crash or run slowly enough for a stop or a cache request
 * to arrive midway. The remaining checks cover argument building and the purge of temporary run
 * files.
 */
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include "engine/translation.h"
#include "engine/finalizecachescommand.h"
#include "engine/zyvenginedispatcher.h"
#include "toolkit/tempfiles.h"
#include "wsmodel/tldatacachemanager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zyvenginetest;
using ui::cmd::ZYVEngineDispatcher;
using ui::cmd::ZYVTranslationDispatcher;

namespace {

// The stores of a cache folder whose sidecars say they are complete (a store's sidecar says incomplete
// until the run is finalised).
int completeStores(const QString& cache)
{
    int n = 0;
    // A folder that does not exist yet lists no entries, so it counts as 0 complete stores rather
    // than as an error.
    for (const QString& name : QDir(cache).entryList({QStringLiteral("*.kdq")}, QDir::Files))
        n += TLDataCacheManager::readSidecar(QDir(cache).filePath(name)) ? 1 : 0;
    return n;
}

// The ends a command reported, received on this thread (the command emits them on its own).
struct CommandEnds
{
    // Must be built before the command is posted. Each connection names `context`, which lives on
    // the test's thread, so a signal emitted on another thread is queued and its lambda runs here;
    // the plain counters therefore need no lock.
    explicit CommandEnds(ui::cmd::Translation* t)
    {
        QObject::connect(t, &ui::cmd::Translation::success, &context, [this] { ++success; });
        QObject::connect(t, &ui::cmd::Translation::failure, &context, [this](const QString& m, bool unexpected) {
            failures.append({m, unexpected});
        });
        QObject::connect(t, &ui::cmd::Translation::cancelled, &context, [this] { ++cancelled; });
        QObject::connect(t, &ui::cmd::EngineDaemon::cacheFinalized, &context, [this](const QString& f) { finalized.append(f); });
        QObject::connect(t, &ui::cmd::EngineDaemon::commandFinished, &context, [this] { ++finished; });
    }
    bool waitForEnd()
    {
        // Spins the event loop, without which the queued signals would not be delivered, and gives
        // up with false after 60 seconds.
        const bool ended = QTest::qWaitFor([this] { return finished > 0; }, 60000);
        // Gives signals still queued behind commandFinished their turn, so that a second end would
        // show up in ends().
        zyvtest::drainEvents();
        return ended;
    }
    // Sums the three kinds of end: a command that reported both a failure and a cancel would give
    // 2, where the tests expect exactly 1.
    int ends() const { return success + int(failures.size()) + cancelled; }

    QObject context;
    int success = 0;
    QList<QPair<QString, bool>> failures;
    int cancelled = 0;
    int finished = 0;
    QStringList finalized;
};

} // namespace

class TestEngineCommands : public QObject
{
    Q_OBJECT

private:
    // Replaced in init() for each test and data row; assigning a new one destroys the old
    // QTemporaryDir, which removes its folder and the files in it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString folder() const { return dir_->path(); }

    // `extra` alternates names and values, as in DATA_CACHE_DIR followed by the cache path. The
    // working directory is the test's folder, which is where the tests look for out/result.csv.
    // The workspace name is fixed, so a second call in one test would write to the same file.
    QSharedPointer<ui::cmd::RunWorkspace> runOf(const Chain& chain, const QStringList& extra = {})
    {
        const QString translation = folder() + QStringLiteral("/tl-xlate-test.zqw");
        writeFile(translation, chainWorkspace(chain));
        auto run = QSharedPointer<ui::cmd::RunWorkspace>::create(translation, extra);
        run->setWorkingDirectory(folder());
        return run;
    }

private Q_SLOTS:
    void init()
    {
        // The variable belongs to the whole process, so a fault set by an earlier row would
        // otherwise carry over into this one.
        qunsetenv("ZYV_ENGINE_FAULT");
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        writeFile(folder() + QStringLiteral("/roads.csv"), kRoadsCsv);
    }

    // `unexpected` tells two kinds of failure apart: an engine that ends with a failure of its own
    // gives false, while one that crashes or cannot be started gives true. Only the engine that
    // cannot be started comes with a message.
    void runEndsOnce_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("unexpected");
        QTest::newRow("success") << QString() << QString() << QStringLiteral("success") << QString() << false;
        QTest::newRow("engine fails") << QStringLiteral("fail") << QString() << QStringLiteral("failure") << QString() << false;
        QTest::newRow("engine crashes") << QStringLiteral("crash:1") << QString() << QStringLiteral("failure") << QString() << true;
        QTest::newRow("no engine") << QString() << QStringLiteral("/nonexistent/zyv") << QStringLiteral("failure")
                                   << QStringLiteral("Unable to start ZYV Engine") << true;
    }

    void runEndsOnce()
    {
        QFETCH(QString, fault);
        QFETCH(QString, program);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(bool, unexpected);
        if (!fault.isEmpty())
            qputenv("ZYV_ENGINE_FAULT", fault.toUtf8());
        auto run = runOf(Chain{});
        // An empty program leaves the run with its default engine.
        if (!program.isEmpty())
            run->setProgram(program);
        CommandEnds ends(run.data());
        ZYVEngineDispatcher<ZYVTranslationDispatcher>::postCommand(run);
        QVERIFY(ends.waitForEnd());
        // Checked before the kind of end, so a run that reports success and failure fails here
        // whichever one the row expects.
        QCOMPARE(ends.ends(), 1);
        if (end == QLatin1String("success")) {
            QCOMPARE(ends.success, 1);
            QVERIFY(QFile::exists(folder() + QStringLiteral("/out/result.csv")));
            // The translation file goes once the engine has loaded it.
            QVERIFY(!QFile::exists(run->workspaceFilePath()));
        } else {
            QCOMPARE(ends.failures.size(), 1);
            QCOMPARE(ends.failures.first().first, message);
            QCOMPARE(ends.failures.first().second, unexpected);
        }
    }

    // The cancel is posted first and must still hold when the command is posted afterwards. The
    // surviving translation file is the evidence that no engine ran, since an engine removes it
    // after loading.
    void cancelBeforeStartRunsNoEngine()
    {
        auto run = runOf(Chain{});
        CommandEnds ends(run.data());
        ZYVEngineDispatcher<ZYVTranslationDispatcher>::cancelCommand(run);
        ZYVEngineDispatcher<ZYVTranslationDispatcher>::postCommand(run);
        QVERIFY(ends.waitForEnd());
        QCOMPARE(ends.cancelled, 1);
        QCOMPARE(ends.ends(), 1);
        QVERIFY(QFile::exists(run->workspaceFilePath()));
    }

    void stopWhileSlow_data()
    {
        QTest::addColumn<bool>("finalize");
        QTest::newRow("cancel") << false;
        QTest::newRow("finalise the complete caches") << true;
    }

    void stopWhileSlow()
    {
        QFETCH(bool, finalize);
        // Must be set before the command is posted; it keeps the run going long enough for the
        // stop to arrive before the end.
        qputenv("ZYV_ENGINE_FAULT", "slow:40");
        Chain chain;
        chain.headerTags = {{QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes")}};
        // The reader and three junctions make four stores when the run gets to its end, which is
        // where the upper bound of 4 below comes from.
        chain.steps = {{QStringLiteral("Junction"), {}}, {QStringLiteral("Junction"), {}}, {QStringLiteral("Junction"), {}}};
        const QString cache = folder() + QStringLiteral("/cache");
        auto run = runOf(chain, {QStringLiteral("DATA_CACHE_DIR"), cache});
        CommandEnds ends(run.data());
        ZYVEngineDispatcher<ZYVTranslationDispatcher>::postCommand(run);
        // Wait until the reader's and the first junction's stores are complete, then stop.
        QTRY_VERIFY_WITH_TIMEOUT(QDir(cache).entryList({QStringLiteral("*.kdq")}, QDir::Files).size() >= 2, 30000);
        if (finalize)
            ZYVEngineDispatcher<ZYVTranslationDispatcher>::finalizeCaches(run);
        else
            ZYVEngineDispatcher<ZYVTranslationDispatcher>::cancelCommand(run);
        QVERIFY(ends.waitForEnd());
        // Finalising the caches also stops the run, so both rows end as cancelled and neither as a
        // success.
        QCOMPARE(ends.cancelled, 1);
        QCOMPARE(ends.ends(), 1);
        QVERIFY(!QFile::exists(folder() + QStringLiteral("/out/result.csv")));
        const int sidecars = completeStores(cache);
        if (finalize) {
            QVERIFY(ends.finalized.size() >= 2);
            // With four stores in a full run, 2 or 3 finalised ones show that the run was stopped
            // midway and that unfinished stores were left out.
            QVERIFY(ends.finalized.size() < 4);
            // Ties the signals to the disk: 2 cacheFinalized signals must go with 2 stores whose
            // sidecars say complete.
            QCOMPARE(sidecars, int(ends.finalized.size()));
        } else {
            // A plain cancel finalises nothing, although at least two stores were on disk when it
            // was sent.
            QCOMPARE(ends.finalized.size(), 0);
            QCOMPARE(sidecars, 0);
        }
    }

    // Caches named while the engine runs are finalised (only those it wrote and completed) and the run
    // goes on to its end; a request cancelled in the editor answers at once and leaves the run alone.
    void finaliseNamedCachesWhileRunning()
    {
        qputenv("ZYV_ENGINE_FAULT", "slow:40");
        Chain chain;
        chain.headerTags = {{QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes")}};
        chain.steps = {{QStringLiteral("Junction"), {}}, {QStringLiteral("Junction"), {}}, {QStringLiteral("Junction"), {}}};
        const QString cache = folder() + QStringLiteral("/cache");
        auto run = runOf(chain, {QStringLiteral("DATA_CACHE_DIR"), cache});
        CommandEnds ends(run.data());
        ZYVEngineDispatcher<ZYVTranslationDispatcher>::postCommand(run);
        QTRY_VERIFY_WITH_TIMEOUT(QDir(cache).entryList({QStringLiteral("*.kdq")}, QDir::Files).size() >= 2, 30000);
        // The wait above guarantees at least two entries, so at(0) and at(1) below are valid. The
        // list is a snapshot; the engine may add stores after it.
        QStringList written;
        for (const QString& name : QDir(cache).entryList({QStringLiteral("*.kdq")}, QDir::Files, QDir::Name))
            written.append(QDir(cache).filePath(name));
        // Has the extension of a store but lies outside the cache folder and was not written by
        // the run.
        const QString foreign = folder() + QStringLiteral("/roads.kdq");
        writeFile(foreign, "{}\n");
        // No store is complete before the request, so the sidecars found later come from the
        // request and not from the run itself.
        QCOMPARE(completeStores(cache), 0);

        QObject context;
        QList<int> cancelledAnswers;
        auto dropped = ui::cmd::FinalizeCachesCommand::start(run->id(), {written.first()}, &context,
                                                             [&cancelledAnswers](int s) { cancelledAnswers.append(s); }, {});
        dropped->cancel();
        // Compared without spinning the event loop, so the answer has to arrive within cancel()
        // itself.
        QCOMPARE(cancelledAnswers, QList<int>{ui::cmd::FinalizeCachesCommand::Cancelled});

        QList<int> answers;
        // The foreign file stands between the two real stores, so finding the second one finalised
        // shows that a file the run did not write is passed over without ending the request. The
        // answer is still Success.
        auto command = ui::cmd::FinalizeCachesCommand::start(run->id(), {written.at(0), foreign, written.at(1)}, &context,
                                                             [&answers](int s) { answers.append(s); }, {});
        QTRY_COMPARE_WITH_TIMEOUT(answers, QList<int>{ui::cmd::FinalizeCachesCommand::Success}, 30000);
        QVERIFY(command->isFinished());
        QVERIFY(TLDataCacheManager::readSidecar(written.at(0)));
        QVERIFY(TLDataCacheManager::readSidecar(written.at(1)));
        QVERIFY(!QFile::exists(foreign + QStringLiteral(".info")));
        // Guards the meaning of the test: had the run already ended, the sidecars could have been
        // completed by its normal finish.
        QCOMPARE(ends.ends(), 0); // the run goes on

        QVERIFY(ends.waitForEnd());
        QCOMPARE(ends.success, 1);
        // Counted again after the run's end, to catch a callback that answers a second time.
        QCOMPARE(cancelledAnswers.size(), 1);
        QCOMPARE(answers.size(), 1);
        // A request for a run that has ended fails.
        QList<int> late;
        auto after = ui::cmd::FinalizeCachesCommand::start(run->id(), {written.first()}, &context,
                                                           [&late](int s) { late.append(s); }, {});
        QTRY_COMPARE(late, QList<int>{ui::cmd::FinalizeCachesCommand::Failed});
        // A failed check returns from the test before this line; init() clears the variable in
        // that case.
        qunsetenv("ZYV_ENGINE_FAULT");
    }

    void generationArgumentsAreEachTheirOwn()
    {
        ui::cmd::GenerateWorkspace generate;
        // The path holds a space and the last directive is empty: both must come out as one
        // argument each, with no quoting, splitting or dropping.
        generate.directives = {QStringLiteral("CSV"), QStringLiteral("NULL"), QStringLiteral("/data/a b.csv"), QString()};
        generate.settings.insert(QStringLiteral("RUNTIME_MACROS"), QString());
        generate.ids = {QStringLiteral("roads")};
        generate.datasets = {QStringLiteral("/data/a b.csv")};
        // The order is fixed: GENERATE, the directives, each setting as a name and a value, then
        // ids behind +ID and datasets behind +DATASET. Here that makes 11 arguments, two of them
        // empty.
        QCOMPARE(generate.arguments(),
                 (QStringList{QStringLiteral("GENERATE"), QStringLiteral("CSV"), QStringLiteral("NULL"),
                              QStringLiteral("/data/a b.csv"), QString(), QStringLiteral("RUNTIME_MACROS"), QString(),
                              QStringLiteral("+ID"), QStringLiteral("roads"), QStringLiteral("+DATASET"),
                              QStringLiteral("/data/a b.csv")}));
        // A generation without a workspace to write fails instead of hanging.
        auto shared = QSharedPointer<ui::cmd::GenerateWorkspace>::create();
        shared->directives = generate.directives;
        CommandEnds ends(shared.data());
        ZYVEngineDispatcher<ZYVTranslationDispatcher>::postCommand(shared);
        QVERIFY(ends.waitForEnd());
        QCOMPARE(ends.failures.size(), 1);
        // The failure is reported as an expected one, like that of an engine that fails by itself
        // and unlike a crash.
        QCOMPARE(ends.failures.first().second, false);
    }

    // A closing workspace takes along the run files this process left in the temporary folder, never
    // one a live run still uses nor another session's; the full purge also takes other sessions'
    // leftovers once they are a day old.
    void purgeLeavesWhatIsInUse()
    {
        // This is the shared temporary folder and not the test's own, so other files may be purged
        // along with these; the counts below are therefore lower bounds.
        const QDir temp(vxk::zyvTempDir());
        const QString leftDir = temp.filePath(QStringLiteral("tl-xlate-purge01"));
        const QString usedDir = temp.filePath(QStringLiteral("tl-xlate-purge02"));
        const QString othersFresh = temp.filePath(QStringLiteral("tl-xlate-purge03.zqw"));
        const QString othersOld = temp.filePath(QStringLiteral("tl-viewspace-purge04.qzt"));
        const QString unrelatedOld = temp.filePath(QStringLiteral("notes-purge05.txt"));
        for (const QString& d : {leftDir, usedDir})
            QVERIFY(QDir().mkpath(d));
        for (const QString& f : {othersFresh, othersOld, unrelatedOld})
            writeFile(f, "x");
        // Two days back puts both files past the one-day limit. The second has a name that is not
        // a run file's, so it shows that age alone does not get a file purged.
        for (const QString& f : {othersOld, unrelatedOld}) {
            QFile old(f);
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        }
        {
            // A finished run whose file was not cleaned up, and one still going.
            { ui::cmd::RunWorkspace left(leftDir + QStringLiteral("/tl-xlate-purge01.zqw"), {}); }
            // Written after `left` is destroyed, so the leftover is there whatever the destructor
            // does with its file.
            writeFile(leftDir + QStringLiteral("/tl-xlate-purge01.zqw"), "x");
            ui::cmd::RunWorkspace live(usedDir + QStringLiteral("/tl-xlate-purge02.zqw"), {});
            writeFile(live.workspaceFilePath(), "x");
            QVERIFY(ZYVTranslationDispatcher::purgeTempFiles(false) >= 1);
            QVERIFY(!QFileInfo::exists(leftDir));
            // The old file of another session stays as well, because this is not the full purge.
            for (const QString& kept : {live.workspaceFilePath(), othersFresh, othersOld, unrelatedOld})
                QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
        }
        // The live run has ended: its files are leftovers now.
        QVERIFY(ZYVTranslationDispatcher::purgeTempFiles(true) >= 2);
        // Ending the block destroyed `live`, and that alone turned its folder from in use into a
        // leftover.
        QVERIFY(!QFileInfo::exists(usedDir));
        QVERIFY(!QFileInfo::exists(othersOld));
        QVERIFY(QFileInfo::exists(othersFresh));
        QVERIFY(QFileInfo::exists(unrelatedOld));
        // The purge spares these two by design, so the test has to remove them from the shared
        // folder itself.
        QFile::remove(othersFresh);
        QFile::remove(unrelatedOld);
    }
};

// The .moc file is included below because a class with Q_OBJECT is defined in this .cpp file, so
// its meta-object code must be compiled here.
ZYV_TEST_MAIN(TestEngineCommands)
#include "tst_enginecommands.moc"
