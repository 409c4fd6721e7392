/*
 * Writes a settings file with three recent entries, runs the editor with a script that picks one
 * by keyboard, and checks the window title, the questions asked and the remaining list. Two of the
 * entries are real copies of a sample workspace and the middle one has no file, so the data rows
 * differ in the row chosen and in whether a question is due. The settings must be on disk before
 * the run, as the program is started with no workspace argument and the list is the way to the
 * files.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// The start page's recent list in the running editor: the entry chosen is the file opened, the first
// one included; a missing entry names itself in the question, and Yes takes it off the list.
class TestStartPageRecentProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chosenEntryOpens_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opened"); // empty: the entry's file is missing
        QTest::newRow("first entry") << 0 << "first.zqw";
        // The null string marks the row without a file; the test branches on isEmpty to expect the
        // question instead of a new title.
        QTest::newRow("missing entry in the middle") << 1 << QString();
        QTest::newRow("last entry") << 2 << "third.zqw";
    }

    void chosenEntryOpens()
    {
        QFETCH(int, row);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        // Only the first and third files are created. "gone.zqw" appears in the list below but not
        // on disk, which is what makes row 1 the missing entry.
        for (const char* name : {"first.zqw", "third.zqw"})
            QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", dir.filePath(name)));
        const QStringList entries{dir.filePath("first.zqw"), dir.filePath("gone.zqw"), dir.filePath("third.zqw")};

        zyvtest::ScriptedRun run;
        QVERIFY(QDir().mkpath(run.home.filePath(".config/zyv")));
        // An INI group name written by QSettings has its spaces escaped as %20, so the header is
        // spelled that way here. The keys count from 1: entry 0 of the list becomes File1, entry 2
        // becomes File3.
        QByteArray settings = "[Recent%20File%20List]\n";
        for (int n = 0; n < entries.size(); ++n)
            settings += QStringLiteral("File%1=%2\n").arg(n + 1).arg(entries.at(n)).toUtf8();
        QVERIFY(zyvtest::writeAll(run.home.filePath(".config/zyv/ZYV Trellan.ini"), settings));

        // Home puts the selection on the first entry whatever it was before, so row Down keys lead
        // to the wanted one: none for row 0, two for row 2.
        QJsonArray script{QJsonObject{{"focus", "StartPageRecentFiles"}}, QJsonObject{{"key", "Home"}}};
        for (int n = 0; n < row; ++n)
            script.append(QJsonObject{{"key", "Down"}});
        script.append(QJsonObject{{"key", "Return"}});
        script.append(QJsonObject{{"record", "window"}});
        script.append(QJsonObject{{"record", "StartPageRecentFiles"}});
        script.append(QJsonObject{{"quit", 0}});
        // The prepared answer applies to a dialog whose text matches "does not exist". In the two
        // rows with a real file no such dialog is due, and the empty list of questions checked
        // below proves that the answer stayed unused.
        QVERIFY2(run.run("zyvtrellan", {}, script, {QJsonObject{{"match", "does not exist"}, {"answer", "Yes"}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        QStringList questions;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            questions.append(line.value("text").toString());
        const QList<QJsonObject> windows = run.recorded("window");
        QCOMPARE(windows.size(), 1);
        if (!opened.isEmpty()) {
            QCOMPARE(questions, QStringList());
            // The title need only begin with the file name, so whatever the editor adds after it
            // does not matter here.
            QVERIFY2(windows.first().value("title").toString().startsWith(opened),
                     qPrintable(windows.first().value("title").toString()));
        } else {
            // The path in the question has to be that of the chosen row. For row 1 this is
            // "gone.zqw" with its full folder, so a question naming a neighbouring entry would
            // fail.
            QCOMPARE(questions, QStringList{QStringLiteral("<p>File '%1' does not exist.</p> <p>Remove it from "
                                                           "recent files?</p>")
                                                .arg(entries.at(row))});
            // Yes took the missing entry off the list the start page shows.
            const QList<QJsonObject> lists = run.recorded("StartPageRecentFiles");
            QCOMPARE(lists.size(), 1);
            QCOMPARE(zyvtest::ScriptedRun::texts(lists.first().value("items")),
                     (QStringList{"first.zqw", "third.zqw"}));
        }
    }
};

ZYV_TEST_MAIN(TestStartPageRecentProgram)
#include "tst_startpagerecentprogram.moc"
