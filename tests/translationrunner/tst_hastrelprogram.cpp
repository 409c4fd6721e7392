/*
 * Starts the real runner program as a child process and watches it from outside through its
 * records, its output files and its exit code. A HastrelRun owns the process and the temporary
 * folders it writes to, so each test begins with empty ones. The program stays open after a run,
 * so the tests poll for a sign of success instead of waiting for it to end; only the failing
 * session is expected to exit by itself.
 */
#include "runnerfixture.h"
#include "zyvprogramenvironment.h"
#include "zyvtest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The runner program started from the test, headless and in test mode, its records in a folder.
struct HastrelRun
{
    QTemporaryDir records;
    QTemporaryDir home;
    QProcess process;

    // The given variables are inserted last and so replace the defaults, as when a test sets
    // ZYV_TEST_MODE to "0".
    void start(const QStringList& arguments, const QHash<QString, QString>& environment = {})
    {
        QProcessEnvironment env = zyvtest::programEnvironment(records.path(), home.path());
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        process.start(zyvtest::binDir() + QStringLiteral("/zyvhastrel"), arguments);
    }

    // The whole file is read again on each call. A file not there yet gives an empty list, and a
    // last line that is only half written gives an empty text until it is complete.
    QStringList logTexts() const
    {
        QStringList texts;
        QFile file(records.filePath(QStringLiteral("log.jsonl")));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.trimmed().isEmpty())
                    texts.append(QJsonDocument::fromJson(line).object().value(QStringLiteral("text")).toString());
        return texts;
    }

    // Polls the log record until the line appears (the program keeps running after a run).
    bool waitForLogLine(const QString& text, int timeoutMs = 60000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (logTexts().contains(text))
                return true;
            if (process.state() == QProcess::NotRunning)
                return logTexts().contains(text);
            // This serves as the pause between two polls, and it returns early if the program
            // ends.
            process.waitForFinished(100);
        }
        return false;
    }

    // The program is ended here, before the members are destroyed, so it no longer writes to the
    // temporary folders when they are removed.
    ~HastrelRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

} // namespace

class TestHastrelProgram : public QObject
{
    Q_OBJECT

private slots:
    // When this check fails, Qt Test runs none of the test functions.
    void initTestCase()
    {
        QVERIFY2(QFileInfo(zyvtest::binDir() + QStringLiteral("/zyvhastrel")).isExecutable(),
                 "build the zyvhastrel target before running this test");
    }

    // Test mode is not the test suite's environment: a file on the command line runs.
    void commandLineFileRuns()
    {
        QTemporaryDir dir;
        QVERIFY(runnertest::copySample(dir.path(), QStringLiteral("sample run.zqw")));
        HastrelRun run;
        run.start({dir.filePath(QStringLiteral("sample run.zqw"))});
        // The whole text of a log line has to match, not a part of it.
        QVERIFY2(run.waitForLogLine(QStringLiteral("Translation Finished")), qPrintable(run.logTexts().join('\n')));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("output/major_roads.csv"))));
    }

    // Outside test mode too, a name holding a comma and a blank reaches the run whole.
    void quotedNameRunsOutsideTestMode()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("roads, parks.zqw"));
        QVERIFY(runnertest::copySample(dir.path(), QStringLiteral("roads, parks.zqw")));
        HastrelRun run;
        run.start({workspace}, {{QStringLiteral("ZYV_TEST_MODE"), QStringLiteral("0")}});
        const QString output = dir.filePath(QStringLiteral("output/parks_tagged.geojson"));
        QDeadlineTimer deadline(60000);
        // The wait ends when the file appears, the time is up or the program has ended. The check
        // after the loop tells these cases apart.
        while (!QFileInfo::exists(output) && !deadline.hasExpired() && run.process.state() != QProcess::NotRunning)
            run.process.waitForFinished(100);
        QVERIFY(QFileInfo::exists(output));
    }

    void failingSessionExitsWithOne()
    {
        HastrelRun run;
        run.start({}, {{QStringLiteral("ZYV_FAIL_SESSION"), QStringLiteral("1")}});
        QVERIFY(run.process.waitForFinished(60000));
        // An exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 1);
        QFile dialogs(run.records.filePath(QStringLiteral("dialogs.jsonl")));
        QVERIFY(dialogs.open(QIODevice::ReadOnly));
        // Only the first recorded dialog is looked at, so the error has to come before any other.
        // Its text must name the session that failed.
        const QJsonObject box = QJsonDocument::fromJson(dialogs.readLine()).object();
        QCOMPARE(box.value(QStringLiteral("kind")).toString(), QStringLiteral("error"));
        QVERIFY(box.value(QStringLiteral("text")).toString().contains(QStringLiteral("ZYV_TRANSLATOR")));
    }
};

ZYV_TEST_MAIN(TestHastrelProgram)
#include "tst_hastrelprogram.moc"
