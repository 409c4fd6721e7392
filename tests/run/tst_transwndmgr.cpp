#include "zyvtest.h"

#include "app/tlapp.h"
#include "engine/translation.h"
#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlactiveenginelegacytranslation.h"
#include "run/tltranswndmgr.h"
#include "uicore/settingsmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <sys/resource.h>

namespace {

const char kRunWorkspace[] = R"(ZQW0001
#! LAST_SAVE_BUILD="26345"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="SRC">
    <dataset keyword="SRC" reader="1" format="CSV">
      <parameter name="SRC_DATASET" value="roads.csv"/>
    </dataset>
    <dataset keyword="DST" reader="0" format="CSV">
      <parameter name="DST_DATASET" value="out/result.csv"/>
    </dataset>
    <record id="1" keyword="SRC" source="1" format="CSV" name="roads" x="0" y="0" w="100" h="30">
      <featuretype id="1.1" side="out" name="roads"><port id="1.2"/></featuretype>
    </record>
    <transformer id="2" type="Junction" name="J" x="200" y="0" w="100" h="30">
      <featuretype id="2.1" side="in" name="Input"><port id="2.2"/></featuretype>
      <featuretype id="2.3" side="out" name="Output"><port id="2.4"/></featuretype>
    </transformer>
    <record id="3" keyword="DST" source="0" format="CSV" name="result" x="400" y="0" w="100" h="30">
      <featuretype id="3.1" side="in" name="result"><port id="3.2"/></featuretype>
    </record>
    <link id="4" from="1.2" to="2.2"/>
    <link id="5" from="2.4" to="3.2"/>
  </document>
</workspace>
)";

// The engine processes this test has started that still run (zombies, already ended, do not count).
// The niceness of each engine this test started that is still running.
QList<int> runningEngineNiceness()
{
    QList<int> niceness;
    const QString me = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ... priority nice ...
        const QString line = QString::fromLatin1(stat.readAll());
        const qsizetype close = line.lastIndexOf(QLatin1Char(')'));
        const QString comm = line.mid(line.indexOf(QLatin1Char('(')) + 1, close - line.indexOf(QLatin1Char('(')) - 1);
        const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
        if (comm == QLatin1String("zyv") && rest.size() > 16 && rest.at(1) == me && rest.at(0) != QLatin1String("Z"))
            niceness.append(rest.at(16).toInt());
    }
    return niceness;
}

int runningEngines()
{
    return int(runningEngineNiceness().size());
}

// An editor started headless, with a folder holding a translation file and its source data.
struct RunFixture
{
    RunFixture()
    {
        app = std::make_unique<TLApp>();
        app->commandLineInfo().parseCommandLine({QStringLiteral("zyvtrellan")});
        ok = app->initialize() && app->transWndMgr() && folder.isValid();
        QFile csv(folder.filePath(QStringLiteral("roads.csv")));
        ok = ok && csv.open(QIODevice::WriteOnly) && csv.write("id\n1\n2\n3\n4\n5\n6\n7\n8\n") > 0;
        QObject::connect(app->transWndMgr(), &TLTransWndMgr::translationEnded, &context,
                         [this](TLActiveTranslation::TranslationType type, ui::ExitStatus status) {
                             ends.append({int(type), int(status)});
                             enginesAtTheEnd.append(runningEngines());
                         });
        QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &context,
                         [this](const QZYVLogMessage& m) { log.append(m); });
    }
    ~RunFixture()
    {
        app.reset();
        QSettings().remove(QStringLiteral("Legacy Data Caching"));
    }

    QSharedPointer<ui::cmd::RunWorkspace> run(const QString& name = QStringLiteral("tl-xlate-a.zqw"))
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(kRunWorkspace);
        file.close();
        auto command = QSharedPointer<ui::cmd::RunWorkspace>::create(file.fileName(), QStringList());
        command->setWorkingDirectory(folder.path());
        return command;
    }
    bool waitForEnds(int n) { return QTest::qWaitFor([&] { return ends.size() >= n; }, 60000); }
    qsizetype loggedLines(const QString& text) const
    {
        return std::count_if(log.cbegin(), log.cend(), [&](const QZYVLogMessage& m) { return m.text == text; });
    }
    bool logged(const QString& text) const
    {
        return std::any_of(log.cbegin(), log.cend(), [&](const QZYVLogMessage& m) { return m.text.contains(text); });
    }

    QTemporaryDir folder;
    std::unique_ptr<TLApp> app;
    bool ok = false;
    QObject context;
    QList<QPair<int, int>> ends; // type, status
    QList<int> enginesAtTheEnd; // engines still running when each end was reported
    QList<QZYVLogMessage> log;
};

} // namespace

class TestTransWndMgr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        qunsetenv("ZYV_ENGINE_FAULT");
        ui::core::SettingsManager::instance()->setValue(ui::core::SettingsManager::kTranslationPriorityKey, 0);
    }

    void idleManager()
    {
        RunFixture f;
        QVERIFY(f.ok);
        QCOMPARE(f.app->transWndMgr()->translationType(), TLActiveTranslation::NoTranslation);
        f.app->transWndMgr()->abortTranslation();
        zyvtest::drainEvents();
        QVERIFY(f.ends.isEmpty());
    }

    void runEnds_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("logLine");
        for (const bool legacy : {false, true}) {
            const char* path = legacy ? "legacy" : "daemon";
            QTest::addRow("%s: success", path) << legacy << QString() << QString() << 0 << QStringLiteral("Translation was SUCCESSFUL");
            QTest::addRow("%s: engine fails", path) << legacy << QStringLiteral("fail") << QString() << 1 << QString();
            QTest::addRow("%s: engine crashes", path)
                << legacy << QStringLiteral("crash:3") << QString() << 2 << QStringLiteral("due to an unexpected termination");
            QTest::addRow("%s: no engine", path) << legacy << QString() << QStringLiteral("/nonexistent/zyv") << 2
                                                 << QStringLiteral("Error running translation: Unable to start ZYV Engine");
        }
    }

    void runEnds()
    {
        QFETCH(bool, legacy);
        QFETCH(QString, fault);
        QFETCH(QString, program);
        QFETCH(int, status);
        QFETCH(QString, logLine);
        RunFixture f;
        QVERIFY(f.ok);
        QSettings().setValue(QStringLiteral("Legacy Data Caching"), legacy);
        if (!fault.isEmpty())
            qputenv("ZYV_ENGINE_FAULT", fault.toUtf8());
        f.app->transWndMgr()->setEngineProgram(program);
        int callbacks = 0;
        const auto command = f.run();
        f.app->transWndMgr()->runTranslation(command, true, false, [&callbacks] { ++callbacks; });
        QCOMPARE(f.app->transWndMgr()->translationType(), TLActiveTranslation::WorkspaceRun);
        QVERIFY(f.app->mainWindow()->isTranslating());
        QVERIFY(f.waitForEnds(1));
        zyvtest::drainEvents();
        QCOMPARE(f.ends, (QList<QPair<int, int>>{{1, status}}));
        QCOMPARE(f.app->transWndMgr()->translationType(), TLActiveTranslation::NoTranslation);
        QVERIFY(!f.app->mainWindow()->isTranslating());
        // A legacy engine that never started never finishes; the daemon path reports every command finished.
        if (program.isEmpty() || !legacy)
            QTRY_COMPARE(callbacks, 1); // the engine's thread reports the command's end after its outcome
        else
            QCOMPARE(callbacks, 0);
        // The engine's lines come over the log channel on a thread of their own: they may follow the end.
        QZYVLogManager::instance()->flush();
        if (!logLine.isEmpty())
            QTRY_VERIFY2(f.logged(logLine), qPrintable(logLine));
        // The manager announces the start; the engine's own announcement is not written a second time.
        QCOMPARE(f.loggedLines(QStringLiteral("Starting translation...")), 1);
        QCOMPARE(QFile::exists(f.folder.filePath(QStringLiteral("out/result.csv"))), status == 0);
        if (status == 0)
            QVERIFY(!QFile::exists(command->workspaceFilePath()));
    }

    void stopEndsOnceAsStopped_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::newRow("daemon") << false;
        QTest::newRow("legacy") << true;
    }

    void stopEndsOnceAsStopped()
    {
        QFETCH(bool, legacy);
        RunFixture f;
        QVERIFY(f.ok);
        QSettings().setValue(QStringLiteral("Legacy Data Caching"), legacy);
        qputenv("ZYV_ENGINE_FAULT", "slow:50");
        f.app->transWndMgr()->runTranslation(f.run(), true, false, {});
        // Under way: the engine runs.
        QTRY_COMPARE_WITH_TIMEOUT(runningEngines(), 1, 30000);
        f.app->transWndMgr()->abortTranslation();
        QVERIFY(f.waitForEnds(1));
        zyvtest::drainEvents();
        QCOMPARE(f.ends, (QList<QPair<int, int>>{{1, 3}}));
        // The end is told once the engine is gone, not while it still runs.
        QCOMPARE(f.enginesAtTheEnd, QList<int>{0});
        QVERIFY(!QFile::exists(f.folder.filePath(QStringLiteral("out/result.csv"))));
    }

    // The engine of a legacy run takes the translation priority of the settings; it can only be
    // lowered: a value outside 0 to 19 is brought into it and said so in the log.
    void engineRunsAtTranslationPriority_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("niceness");
        QTest::addColumn<bool>("told");
        QTest::newRow("lowered") << 7 << 7 << false;
        QTest::newRow("past the lowest") << 40 << 19 << true;
        QTest::newRow("raised") << -5 << 0 << true;
    }

    void engineRunsAtTranslationPriority()
    {
        QFETCH(int, setting);
        QFETCH(int, niceness);
        QFETCH(bool, told);
        RunFixture f;
        QVERIFY(f.ok);
        QSettings().setValue(QStringLiteral("Legacy Data Caching"), true);
        ui::core::SettingsManager::instance()->setValue(ui::core::SettingsManager::kTranslationPriorityKey, setting);
        qputenv("ZYV_ENGINE_FAULT", "slow:50");
        f.app->transWndMgr()->runTranslation(f.run(), true, false, {});
        // The test's own niceness is the least an engine it starts can have.
        const int expected = std::max(niceness, getpriority(PRIO_PROCESS, 0));
        QTRY_COMPARE_WITH_TIMEOUT(runningEngineNiceness(), QList<int>{expected}, 30000);
        if (told)
            QTRY_VERIFY(f.logged(QStringLiteral("is outside 0 to 19")));
        else
            QVERIFY(!f.logged(QStringLiteral("is outside 0 to 19")));
        f.app->transWndMgr()->abortTranslation();
        QVERIFY(f.waitForEnds(1));
    }

    void secondRunStopsTheFirstSilently()
    {
        RunFixture f;
        QVERIFY(f.ok);
        qputenv("ZYV_ENGINE_FAULT", "slow:50");
        const auto first = f.run(QStringLiteral("tl-xlate-first.zqw"));
        int firstCallbacks = 0;
        f.app->transWndMgr()->runTranslation(first, true, false, [&firstCallbacks] { ++firstCallbacks; });
        QTRY_COMPARE_WITH_TIMEOUT(runningEngines(), 1, 30000);
        qunsetenv("ZYV_ENGINE_FAULT");
        f.app->transWndMgr()->runTranslation(f.run(QStringLiteral("tl-xlate-second.zqw")), true, false, {});
        QVERIFY(f.waitForEnds(1));
        // Let the first command's own end arrive, had it anywhere to go.
        QVERIFY(QTest::qWaitFor([&] { return first->isFinished(); }, 10000));
        zyvtest::drainEvents();
        QCOMPARE(f.ends, (QList<QPair<int, int>>{{1, 0}}));
        QVERIFY(first->isFinished());
    }

    void cancelledGenerationEnds()
    {
        RunFixture f;
        QVERIFY(f.ok);
        QSettings().setValue(QStringLiteral("Legacy Data Caching"), true);
        auto generate = QSharedPointer<ui::cmd::GenerateWorkspace>::create();
        generate->datasetRead = 1;
        generate->directives = {QStringLiteral("CSV"), QStringLiteral("NULL"), f.folder.filePath(QStringLiteral("roads.csv")), QString()};
        f.app->transWndMgr()->setEngineProgram(QStringLiteral("/bin/sleep"));
        f.app->transWndMgr()->runTranslation(generate, false, true, {});
        QCOMPARE(f.app->transWndMgr()->translationType(), TLActiveTranslation::DatasetRead);
        f.app->transWndMgr()->abortTranslation();
        QVERIFY(f.waitForEnds(1));
        QCOMPARE(f.ends, (QList<QPair<int, int>>{{3, 3}}));
    }
};

ZYV_TEST_MAIN(TestTransWndMgr)
#include "tst_transwndmgr.moc"
