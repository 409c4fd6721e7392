#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvscriptedrun.h"
#include "zyvtestfiles.h"

#include "gallery/qzyvpackageinstaller.h"
#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/zyvarchive.h"

#include <QCoreApplication>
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

#include <sys/stat.h>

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
        return zyvtest::readJsonLines(records.filePath(name));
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
    void installModeInstallsAndExitsTrueToTheOutcome();
    void installModeAsksBeforeReplacingAPackage();
    void batchConversionWithoutOpenExportedExitsWithOne();
    void startRemovesWhatKilledSessionsLeft();
    void normalExitRemovesTheTemplateFolder();
    void fileOptionsNeverDestroyOtherFiles_data();
    void fileOptionsNeverDestroyOtherFiles();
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

void TestProgram::installModeInstallsAndExitsTrueToTheOutcome()
{
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("exit.txt"));
    const QString definition = dir.filePath(QStringLiteral("roads.zqx"));
    QVERIFY(zyvtest::writeAll(definition, "ZQX0001\n#! TITLE=\"roads\"\n\n# TRANSFORMER_BEGIN roads\nVERSION 1\n"
                                          "INPUT_PORT INPUT\nOUTPUT_PORT OUTPUT\n# TRANSFORMER_END\n"));
    ProgramRun run;
    const QHash<QString, QString> dataHome{{"XDG_DATA_HOME", run.home.filePath(QStringLiteral(".local/share"))}};
    const QString installed = run.home.filePath(QStringLiteral(".local/share/zyv/Transformers/roads.zqx"));
    // The file comes first: after an option it would be the option's value.
    const QStringList arguments{definition, "-DONT_QUERY_ON_INSTALL", "-EXITCODE-DUMPFILE", dump};
    QVERIFY(run.start(arguments, dataHome));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readAll(dump), QByteArray("0"));
    QList<QJsonObject> dialogs = run.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs[0].value("text").toString(), QStringLiteral("Successfully installed 'roads'."));
    QCOMPARE(readAll(installed), readAll(definition));

    // Again: nothing to do, which is no failure.
    QVERIFY(run.start(arguments, dataHome));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readAll(dump), QByteArray("0"));
    dialogs = run.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(dialogs.size(), 2);
    QCOMPARE(dialogs[1].value("text").toString(), QStringLiteral("The transformer 'roads' is already installed."));

    // A file the reader cannot take: its error, and the failure in the exit code.
    const QString broken = dir.filePath(QStringLiteral("broken.zqx"));
    QVERIFY(zyvtest::writeAll(broken, "this is no definition\n"));
    QVERIFY(run.start({broken, "-DONT_QUERY_ON_INSTALL", "-EXITCODE-DUMPFILE", dump}, dataHome));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readAll(dump), QByteArray("1"));
    dialogs = run.lines(QStringLiteral("dialogs.jsonl"));
    QCOMPARE(dialogs.size(), 3);
    QCOMPARE(dialogs[2].value("kind").toString(), QStringLiteral("error"));
    QCOMPARE(dialogs[2].value("text").toString(),
             QStringLiteral("The transformer definition 'broken.zqx' cannot be installed: not a transformer definition: "
                            "the first line must be ZQX0001."));
    QVERIFY(!QFile::exists(run.home.filePath(QStringLiteral(".local/share/zyv/Transformers/broken.zqx"))));

    // The editor started afterwards knows the installed transformer: quick-add inserts it, undo removes it.
    zyvtest::ScriptedRun editor;
    editor.extra.insert(QStringLiteral("XDG_DATA_HOME"), run.home.filePath(QStringLiteral(".local/share")));
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
    QVERIFY(editor.run(QStringLiteral("zyvtrellan"), {workspace},
                       QJsonArray{QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"type", "roads"}},
                                  QJsonObject{{"key", "Return"}}, QJsonObject{{"record", "workspace"}},
                                  QJsonObject{{"shortcut", "Ctrl+Z"}}, QJsonObject{{"record", "workspace"}},
                                  QJsonObject{{"quit", 0}}}));
    QVERIFY2(editor.stepErrors().isEmpty(), qPrintable(editor.stepErrors().join(QLatin1Char('\n'))));
    const QList<QJsonObject> states = editor.recorded(QStringLiteral("workspace"));
    QCOMPARE(states.size(), 2);
    const auto roadsNodes = [](const QJsonObject& state) {
        int count = 0;
        for (const QJsonValue& node : state.value(QStringLiteral("transformers")).toArray())
            count += node.toObject().value(QStringLiteral("type")).toString() == QLatin1String("roads") ? 1 : 0;
        return count;
    };
    QCOMPARE(roadsNodes(states[0]), 1);
    QCOMPARE(states[0].value(QStringLiteral("undo")).toArray().last().toString(), QStringLiteral("Insert 'roads'"));
    QCOMPARE(roadsNodes(states[1]), 0);
}

namespace {

// A package archive of one transformer definition, as Pellox delivers them.
void writePackage(const QString& path, const QString& id, const QString& version)
{
    const QByteArray definition = QStringLiteral("ZQX0001\n#! TITLE=\"%1.Tool\"\n\n# TRANSFORMER_BEGIN %1.Tool\nVERSION 1\n"
                                                 "INPUT_PORT INPUT\nOUTPUT_PORT OUTPUT\n# TRANSFORMER_END\n")
                                      .arg(id)
                                      .toUtf8();
    const QString entry = QStringLiteral("transformers/%1.Tool.zqx").arg(id);
    const QJsonObject manifest{{"name", id}, {"version", version}, {"transformers", QJsonArray{id + ".Tool"}},
                               {"sha256", QZYVPackageInstaller::contentHash({{entry, definition}})}};
    QVERIFY(ZYVArchive::create(path, {{entry, definition, QString()}, {"manifest.json", QJsonDocument(manifest).toJson(), QString()}},
                               nullptr));
}

} // namespace

// A package file of any name that claims an installed package: install mode asks before replacing it and
// says when the file's version is older; kept, the installed version stays.
void TestProgram::installModeAsksBeforeReplacingAPackage()
{
    QTemporaryDir dir;
    const QString newer = dir.filePath(QStringLiteral("acme-tools-2.0.zpkg"));
    const QString older = dir.filePath(QStringLiteral("download (1).zpkg"));
    writePackage(newer, QStringLiteral("acme.tools"), QStringLiteral("2.0"));
    writePackage(older, QStringLiteral("acme.tools"), QStringLiteral("1.0"));
    ProgramRun run;
    const QHash<QString, QString> dataHome{{"XDG_DATA_HOME", run.home.filePath(QStringLiteral(".local/share"))}};
    const QString manifest = run.home.filePath(QStringLiteral(".local/share/zyv/Packages/acme.tools/package.json"));
    const auto installedVersion = [&] {
        return QJsonDocument::fromJson(readAll(manifest)).object().value(QStringLiteral("version")).toString();
    };
    QVERIFY(run.start({newer}, dataHome));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(installedVersion(), QStringLiteral("2.0"));
    QCOMPARE(run.lines(QStringLiteral("dialogs.jsonl")).size(), 1);

    QTemporaryDir scripts;
    for (const QString answer : {QStringLiteral("No"), QStringLiteral("Yes")}) {
        QProcessEnvironment env;
        QVERIFY(zyvtest::addScript(env, scripts.path(), QJsonArray(),
                                   QJsonArray{QJsonObject{{"match", "Replace Installed Package"}, {"answer", answer}}}));
        QHash<QString, QString> environment = dataHome;
        environment.insert(QStringLiteral("ZYV_TEST_ANSWERS"), env.value(QStringLiteral("ZYV_TEST_ANSWERS")));
        QVERIFY(run.start({older}, environment));
        const QJsonObject question = run.lines(QStringLiteral("dialogs.jsonl")).last();
        if (answer == QLatin1String("No")) {
            QCOMPARE(question.value("title").toString(), QStringLiteral("Replace Installed Package"));
            QCOMPARE(question.value("text").toString(),
                     QStringLiteral("Version 2.0 of the package 'acme.tools' is installed; 'download (1).zpkg' holds the "
                                    "older version 1.0. Replace the installed version with the older one?"));
            QCOMPARE(question.value("default").toString(), QStringLiteral("No"));
            QVERIFY(question.value("scripted").toBool());
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(installedVersion(), QStringLiteral("2.0"));
        } else {
            QCOMPARE(question.value("text").toString(), QStringLiteral("Successfully installed the package 'download (1).zpkg'."));
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(installedVersion(), QStringLiteral("1.0"));
        }
    }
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

// Options that write or delete files, run from outside in test mode. The folder "work" holds the
// user's files, "tmp" is the program's temporary folder (TMPDIR).
void TestProgram::fileOptionsNeverDestroyOtherFiles_data()
{
    QTest::addColumn<QStringList>("arguments"); // %W is the work folder, %T the temporary one
    QTest::addColumn<QString>("target"); // the file the case is about
    QTest::addColumn<QString>("setup"); // "csv", "broken", "workspace", "link", "fifo", or nothing
    QTest::addColumn<QString>("outcome"); // "kept", "workspace" (a workspace now), "removed"
    QTest::addColumn<QString>("logged"); // a text the log must hold, or nothing
    auto row = [](const char* name, const QStringList& arguments, const char* target, const char* setup,
                  const char* outcome, const char* logged) {
        QTest::newRow(name) << arguments << QString::fromLatin1(target) << QString::fromLatin1(setup)
                            << QString::fromLatin1(outcome) << QString::fromLatin1(logged);
    };
    row("new tool over a CSV", {"%W/roads.csv", "-NEW-ETL-TOOL"}, "%W/roads.csv", "csv", "kept",
        "was not opened as a workspace");
    row("new tool over a workspace that failed to load", {"%W/broken.zqw", "-NEW-ETL-TOOL"}, "%W/broken.zqw",
        "broken", "kept", "was not opened as a workspace");
    row("new tool at a new path", {"%W/new.zqw", "-NEW-ETL-TOOL"}, "%W/new.zqw", "", "workspace", "");
    row("new tool over the workspace it opened", {"%W/w.zqw", "-NEW-ETL-TOOL"}, "%W/w.zqw", "workspace",
        "workspace", "");
    row("open-temp outside the temporary folder", {"%W/w.zqw", "-OPEN-TEMP"}, "%W/w.zqw", "workspace", "kept",
        "it was opened and kept");
    row("open-temp inside the temporary folder", {"%T/w.zqw", "-OPEN-TEMP"}, "%T/w.zqw", "workspace", "removed",
        "");
    row("exit code through a symbolic link", {"-EXITCODE-DUMPFILE", "%W/link"}, "%W/w.zqw", "link", "kept",
        "it is a symbolic link");
    row("exit code to a FIFO", {"-EXITCODE-DUMPFILE", "%W/fifo"}, "%W/fifo", "fifo", "kept",
        "Could not write the exit code");
    row("exit code over a workspace", {"-EXITCODE-DUMPFILE", "%W/w.zqw"}, "%W/w.zqw", "workspace", "kept",
        "it holds more than an exit code");
}

void TestProgram::fileOptionsNeverDestroyOtherFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    QFETCH(QString, setup);
    QFETCH(QString, outcome);
    QFETCH(QString, logged);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("work")) && QDir(dir.path()).mkpath(QStringLiteral("tmp")));
    const auto expand = [&dir](QString text) {
        return text.replace(QLatin1String("%W"), dir.filePath(QStringLiteral("work")))
            .replace(QLatin1String("%T"), dir.filePath(QStringLiteral("tmp")));
    };
    for (QString& argument : arguments)
        argument = expand(argument);
    target = expand(target);
    const QByteArray workspace = "ZQW0001\n<workspace version=\"1\" type=\"0\">\n<document role=\"main\" "
                                 "title=\"Main\">\n</document>\n</workspace>\n";
    QByteArray before;
    if (setup == QLatin1String("csv"))
        before = "id,name\n1,High Street\n";
    else if (setup == QLatin1String("broken"))
        before = "ZQW0001\n<workspace version=\"1\"";
    else if (setup == QLatin1String("workspace") || setup == QLatin1String("link"))
        before = workspace;
    if (!before.isEmpty())
        QVERIFY(zyvtest::writeAll(target, before));
    if (setup == QLatin1String("link"))
        QVERIFY(QFile::link(target, expand(QStringLiteral("%W/link"))));
    if (setup == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);

    ProgramRun run;
    // A dialog the case did not expect is answered by its default and shows in the records.
    QVERIFY2(run.start(arguments + QStringList{"-IMMEDIATE-SHUTDOWN"},
                       {{"TMPDIR", dir.filePath(QStringLiteral("tmp"))}, {"ZYV_TEMP", dir.filePath(QStringLiteral("tmp/zyv"))}}),
             "the program did not finish");
    QCOMPARE(run.status, QProcess::NormalExit);
    if (outcome == QLatin1String("kept")) {
        if (setup == QLatin1String("fifo")) {
            struct stat info = {};
            QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
        } else {
            QCOMPARE(readAll(target), before);
        }
        if (setup == QLatin1String("link"))
            QVERIFY(QFileInfo(expand(QStringLiteral("%W/link"))).isSymLink());
    } else if (outcome == QLatin1String("workspace")) {
        QVERIFY2(readAll(target).startsWith("ZQW0001\n"), readAll(target).left(200).constData());
    } else {
        QVERIFY(!QFileInfo::exists(target));
    }
    if (!logged.isEmpty()) {
        bool found = false;
        for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
            found = found || line.value("text").toString().contains(logged);
        QVERIFY2(found, qPrintable(logged));
    }
}

// The sockets and run folders a killed session left (named after its process) go at the next start; those
// of a session that still runs stay.
void TestProgram::startRemovesWhatKilledSessionsLeft()
{
    QTemporaryDir system;
    QTemporaryDir product;
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"), {});
    QVERIFY(ended.waitForFinished(10000));
    const QString pid = QString::number(ended.processId());
    const QString mine = QString::number(QCoreApplication::applicationPid());
    for (const QString& name : {QStringLiteral("zyv-control-%1-a").arg(pid), QStringLiteral("zyv-counts-%1-b").arg(mine)})
        QVERIFY(zyvtest::writeAll(system.filePath(name), QByteArray()));
    QVERIFY(QDir(product.path()).mkpath(QStringLiteral("tlrun-%1-abcdef/zyvtmp").arg(pid)));
    ProgramRun run;
    QVERIFY(run.start({"-IMMEDIATE-SHUTDOWN"}, {{QStringLiteral("TMPDIR"), system.path()}, {QStringLiteral("ZYV_TEMP"), product.path()}}));
    QCOMPARE(run.exitCode, 0);
    const QStringList sockets = QDir(system.path()).entryList({QStringLiteral("zyv-c*")}, QDir::AllEntries | QDir::System);
    QCOMPARE(sockets, QStringList{QStringLiteral("zyv-counts-%1-b").arg(mine)});
    QCOMPARE(QDir(product.path()).entryList({QStringLiteral("tlrun-*")}, QDir::Dirs), QStringList());
}

// A template is opened into a folder of its own; leaving the program the usual way removes it.
void TestProgram::normalExitRemovesTheTemplateFolder()
{
    QTemporaryDir dir;
    QTemporaryDir product;
    const QString templatePath = dir.filePath(QStringLiteral("roads.zqwt"));
    QVERIFY(ZYVArchive::create(templatePath,
                               {{QStringLiteral("manifest.json"),
                                 CTrellanTemplate::manifest(QStringLiteral("roads"), QStringLiteral("roads.zqw"), QString(), {},
                                                            {}, false),
                                 QString()},
                                {QStringLiteral("roads.zqw"), zyvtest::readAll(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw")),
                                 QString()}}));
    zyvtest::ScriptedRun run;
    run.extra.insert(QStringLiteral("ZYV_TEMP"), product.path());
    // Ctrl+Q is Exit (it stands on the menu bar itself); the template's workspace is not saved.
    QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {templatePath},
                     QJsonArray{QJsonObject{{"record", "window"}}, QJsonObject{{"shortcut", "Ctrl+Q"}}},
                     QJsonArray{QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}}),
             run.standardError.right(2000).constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    QVERIFY(!run.recorded(QStringLiteral("window")).isEmpty());
    QCOMPARE(QDir(product.path()).entryList({QStringLiteral("template_*")}, QDir::Dirs), QStringList());
}

ZYV_TEST_MAIN(TestProgram)
#include "tst_program.moc"
