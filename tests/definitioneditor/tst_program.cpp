/*
 * Starts the real editor program as a child process and judges it from outside, by its exit code
 * and by the JSON lines it leaves in a record folder. Each test prepares files or environment
 * variables, goes through start(), then either waits for the program to end or stops it at its
 * first dialog. The record folder is shared by all tests of the class, so a test that reads a
 * record must first remove what an earlier one left there, unless it runs first.
 */
#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// The zyvmodrake program itself, headless in test mode: a failing engine session ends it with code 1;
// a file named on the command line is opened (or refused) through the same steps as in the window; a
// test script (ZYV_TEST_INPUT) plays into its window.
class TestModrakeProgram : public QObject
{
    Q_OBJECT

    QTemporaryDir records_;
    // Handed to the program environment together with the record folder; both live as long as the
    // test object and are removed with it.
    QTemporaryDir home_;

    // Reads the whole dialog record anew on each call, so it can be polled while the program is
    // still running. Before the program has written the file the result is an empty list.
    QList<QJsonObject> dialogs() const
    {
        QList<QJsonObject> result;
        QFile file(records_.filePath(QStringLiteral("dialogs.jsonl")));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.trimmed().isEmpty())
                    result.append(QJsonDocument::fromJson(line).object());
        return result;
    }

    // The extra variables are inserted last and so win over those of the common test environment.
    // It returns void because QVERIFY leaves a function with a bare return.
    void start(QProcess& process, const QStringList& arguments, const QHash<QString, QString>& extra = {})
    {
        QProcessEnvironment env = zyvtest::programEnvironment(records_.path(), home_.path());
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        // The environment has to be set before this call, as a running process no longer takes
        // changes.
        process.start(zyvtest::binDir() + QStringLiteral("/zyvmodrake"), arguments);
        QVERIFY(process.waitForStarted(10000));
    }

    // Waits for the program to record its first dialog, then ends it (it would wait for the user).
    void firstDialogThenStop(QProcess& process, QJsonObject& first)
    {
        // The program ending by itself also stops the wait. The test then fails quickly on an
        // empty title instead of sitting out the 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!dialogs().isEmpty() || process.state() == QProcess::NotRunning, 30000);
        process.kill();
        // Lets the killed process really end before its QProcess object is destroyed and before
        // the next row uses the record folder.
        process.waitForFinished();
        // value(0) gives an empty object when no dialog was recorded, so the callers compare
        // against empty texts.
        first = dialogs().value(0);
    }

private slots:
    void initTestCase()
    {
        // A program that was not built fails once here with a clear message, and the tests after
        // it are not run.
        QVERIFY2(QFileInfo(zyvtest::binDir() + QStringLiteral("/zyvmodrake")).isExecutable(),
                 "build the zyvmodrake target before running this test");
    }

    void failingSessionEndsWithCodeOne()
    {
        QProcess process;
        start(process, {}, {{"ZYV_FAIL_SESSION", "1"}});
        QVERIFY(process.waitForFinished(60000));
        // Tells a program that ended by itself with code 1 from one that crashed.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        // This test needs no cleared record because Qt Test runs the functions in the order of
        // their declaration, and no earlier one has started the program.
        QCOMPARE(dialogs().size(), 1);
        QCOMPARE(dialogs().first().value("title").toString(), QStringLiteral("ZYV Modrake"));
    }

    void commandLineFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("upper-case extension") << "model.ZQXJ" << QByteArray("{}") << "Opening Transformer"
                                              << "Cannot open file";
        // 26271 is one more than the 26270 that saving writes as minimum build, so this is the
        // smallest value that asks.
        QTest::newRow("newer build asks")
            << "t.zqxj"
            << QByteArray(R"({"info": {"name": "T"}, "minimumBuild": 26271, "versions": [{"version": 1}]})")
            << "Transformer Compatibility" << "Transformer may not be compatible.";
    }
    void commandLineFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QVERIFY(zyvtest::writeAll(path, contents));
        // Without this the lines of the failing session or of the previous row would end the wait
        // at once, and the old dialog would be compared.
        QFile::remove(records_.filePath(QStringLiteral("dialogs.jsonl")));
        QProcess process;
        start(process, {QStringLiteral("-x"), path});
        QJsonObject first;
        firstDialogThenStop(process, first);
        QCOMPARE(first.value("title").toString(), title);
        QCOMPARE(first.value("text").toString(), text);
    }

    // The editor plays the suite's input scripts: menu commands by their text, and its own record of the
    // open definition.
    void playsInputScripts()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("varied.zqxj"));
        QVERIFY(QFile::copy(zyvtest::dataDir() + QStringLiteral("/varied.zqxj"), path));
        const QString script = dir.filePath(QStringLiteral("input.json"));
        QVERIFY(zyvtest::writeAll(script, QJsonDocument(QJsonArray{QJsonObject{{"record", "definition"}},
                                                                   QJsonObject{{"menu", "Edit > Undo"}},
                                                                   QJsonObject{{"record", "window"}},
                                                                   QJsonObject{{"quit", 3}}})
                                              .toJson()));
        // Clears the lines of any earlier run, since the count and the indexes below expect those
        // of this run alone.
        QFile::remove(records_.filePath(QStringLiteral("input.jsonl")));
        QProcess process;
        start(process, {path}, {{"ZYV_TEST_INPUT", script}});
        QVERIFY(process.waitForFinished(60000));
        // 3 comes from the script's "quit" step. It differs from 0 and from the 1 of a failed
        // session, so it shows that the script was played to its end.
        QCOMPARE(process.exitCode(), 3);
        const QList<QJsonObject> lines = zyvtest::readJsonLines(records_.filePath(QStringLiteral("input.jsonl")));
        // Two records and one error for the menu step; "quit" leaves no line.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].value("file").toString(), path);
        // The default is the wrong answer on purpose, here true and below -1, so a missing key
        // fails instead of passing as unchanged.
        QCOMPARE(lines[0].value("changed").toBool(true), false);
        QCOMPARE(lines[0].value("undo").toInt(-1), 0);
        // Nothing to undo yet: the entry is disabled and not chosen.
        QVERIFY(lines[1].value("error").toString().contains(QStringLiteral("disabled")));
        QCOMPARE(lines[2].value("name").toString(), QStringLiteral("ZqxEditorWindow"));
        QVERIFY(lines[2].value("title").toString().contains(QStringLiteral("varied.zqxj")));
    }
};

ZYV_TEST_MAIN(TestModrakeProgram)
#include "tst_program.moc"
