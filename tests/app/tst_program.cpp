#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// One run of the editor program, headless and in test mode, with its records kept in a folder.
struct ProgramRun
{
    QTemporaryDir records;
    QTemporaryDir home;
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString stdErr;

    bool start(const QStringList& arguments, const QHash<QString, QString>& environment = {},
               const QString& workingDirectory = QString())
    {
        QProcess process;
        QProcessEnvironment env = zyvtest::programEnvironment(records.path(), home.path());
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        if (!workingDirectory.isEmpty())
            process.setWorkingDirectory(workingDirectory);
        process.start(zyvtest::binDir() + QStringLiteral("/zyvtrellan"), arguments);
        if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        exitCode = process.exitCode();
        status = process.exitStatus();
        stdErr = QString::fromLocal8Bit(process.readAllStandardError());
        return true;
    }

    QList<QJsonObject> lines(const QString& name) const
    {
        QList<QJsonObject> result;
        QFile file(records.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                result.append(QJsonDocument::fromJson(line).object());
        }
        return result;
    }
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void immediateShutdownWritesExitCode_data();
    void immediateShutdownWritesExitCode();
    void relativeExitCodeFileFollowsWorkingDirectory();
    void noExitCodeFileWithoutTheOption();
    void failingSessionShowsErrorAndExitsWithOne_data();
    void failingSessionShowsErrorAndExitsWithOne();
    void unwritableExitCodeFileIsLogged();
    void installModeRefusesAndExitsWithZero();
    void batchConversionWithoutOpenExportedExitsWithOne();
};

void TestProgram::initTestCase()
{
    QVERIFY2(QFileInfo(zyvtest::binDir() + QStringLiteral("/zyvtrellan")).isExecutable(),
             "build the zyvtrellan target before running this test");
}

void TestProgram::immediateShutdownWritesExitCode_data()
{
    QTest::addColumn<QByteArray>("previous");
    QTest::newRow("new file") << QByteArray();
    QTest::newRow("replaces longer content") << QByteArray("1234567\nold lines\n");
}

void TestProgram::immediateShutdownWritesExitCode()
{
    QFETCH(QByteArray, previous);
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("exit.txt"));
    if (!previous.isNull())
        QVERIFY(zyvtest::writeAll(dump, previous));
    ProgramRun run;
    QVERIFY(run.start({"-IMMEDIATE-SHUTDOWN", "-EXITCODE-DUMPFILE", dump}));
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readAll(dump), QByteArray("0"));
    // Nothing asked anything of the user on the way.
    QCOMPARE(run.lines(QStringLiteral("dialogs.jsonl")).size(), 0);
}

void TestProgram::relativeExitCodeFileFollowsWorkingDirectory()
{
    QTemporaryDir dir;
    ProgramRun run;
    QVERIFY(run.start({"--exitcode-dumpfile", "sub/../code.txt", "-immediate-shutdown"}, {}, dir.path()));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("code.txt"))), QByteArray("0"));
}

void TestProgram::noExitCodeFileWithoutTheOption()
{
    QTemporaryDir dir;
    ProgramRun run;
    QVERIFY(run.start({"-IMMEDIATE-SHUTDOWN"}, {}, dir.path()));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestProgram::failingSessionShowsErrorAndExitsWithOne_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("text");
    QTest::newRow("session") << QStringLiteral("1") << QStringLiteral("ZYV_TRELLAN");
    QTest::newRow("dialog object") << QStringLiteral("dialog")
                                   << QStringLiteral("Error: Could not create ZYVObjects dialog.");
}

void TestProgram::failingSessionShowsErrorAndExitsWithOne()
{
    QFETCH(QString, failure);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("exit.txt"));
    const QString answers = dir.filePath(QStringLiteral("answers.json"));
    QVERIFY(
        zyvtest::writeAll(answers, QJsonDocument(QJsonArray{QJsonObject{{"match", text}, {"answer", "Ok"}}}).toJson()));
    ProgramRun run;
    QVERIFY(run.start({"-IMMEDIATE-SHUTDOWN", "-EXITCODE-DUMPFILE", dump},
                      {{"ZYV_FAIL_SESSION", failure}, {"ZYV_TEST_ANSWERS", answers}}));
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFileInfo::exists(dump));
    const QList<QJsonObject> dialogs = run.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs[0].value("kind").toString(), QStringLiteral("error"));
    QCOMPARE(dialogs[0].value("title").toString(), QStringLiteral("ZYV Trellan"));
    QVERIFY2(dialogs[0].value("text").toString().contains(text), qPrintable(dialogs[0].value("text").toString()));
    QVERIFY(dialogs[0].value("scripted").toBool());
}

void TestProgram::unwritableExitCodeFileIsLogged()
{
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("no/such/folder/exit.txt"));
    ProgramRun run;
    QVERIFY(run.start({"-IMMEDIATE-SHUTDOWN", "-EXITCODE-DUMPFILE", dump}));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!QFileInfo::exists(dump));
    bool logged = false;
    for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl"))) {
        if (line.value("text").toString().contains(dump) && line.value("level").toInt() == 7)
            logged = line.value("source").toString() == QLatin1String("tl");
    }
    QVERIFY2(logged, "the failed write of the exit code is in the log");
}

void TestProgram::installModeRefusesAndExitsWithZero()
{
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("exit.txt"));
    const QString definition = dir.filePath(QStringLiteral("Thing.zqx"));
    QVERIFY(zyvtest::writeAll(definition, "not installed by this build\n"));
    ProgramRun run;
    QVERIFY(run.start({definition, "-EXITCODE-DUMPFILE", dump}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readAll(dump), QByteArray("0"));
    const QList<QJsonObject> dialogs = run.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(dialogs[0].value("text").toString().contains(QStringLiteral("Thing.zqx")));
}

void TestProgram::batchConversionWithoutOpenExportedExitsWithOne()
{
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("exit.txt"));
    ProgramRun run;
    QVERIFY(run.start({"-CONVERT-TO-ZQX", "-ZQX-SUBDOC", "Custom", "-EXITCODE-DUMPFILE", dump}));
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFileInfo::exists(dump));
}

ZYV_TEST_MAIN(TestProgram)
#include "tst_program.moc"
