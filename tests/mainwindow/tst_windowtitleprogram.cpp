/*
 * Runs the editor on a copy of the sample workspace, makes three kinds of edit, saves after each
 * and compares the window's state before and after every save. The title keeps Qt's "[*]"
 * placeholder whether or not the mark is shown, so the mark itself is read from the recorded
 * "modified" field. At the end the workspace's own flag, its undo list and the file on disk have
 * to agree with the window.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// The window's title in the running editor: its modified mark is the workspace's unsaved state, at every
// change of it.
class TestWindowTitleProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An edit marks the title, Ctrl+S clears the mark again: after a parameter dialog, a drag and a
    // connection, each followed by a save.
    void saveClearsTheModifiedMark()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
        // QFile::copy() takes over the permissions of its source. A read-only example would give a
        // read-only copy, and Ctrl+S could not write it.
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QJsonObject window{{"record", "window"}};
        const QJsonObject save{{"shortcut", "Ctrl+S"}};
        // Each edit is followed by a record, a save and another record. The first drag moves the
        // node, while the second runs from an output to an input and so makes a connection.
        const QJsonArray script{
            QJsonObject{{"doubleclick", QJsonObject{{"node", "Rank"}}}},
            window, save, window,
            QJsonObject{{"drag", QJsonObject{{"node", "UniqueRoads"}}},
                        {"to", QJsonObject{{"node", "UniqueRoads"}, {"offset", QJsonArray{0, -60}}}}},
            window, save, window,
            QJsonObject{{"drag", QJsonObject{{"node", "UniqueRoads"}, {"output", "Unique"}}},
                        {"to", QJsonObject{{"node", "MinorRoads"}, {"input", "Input"}}}},
            window, save, window,
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        // The double click opens the parameter dialog. Its answer is prepared here: START_VALUE
        // becomes 5 and Ok confirms it.
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script,
                         {QJsonObject{{"match", "Edit 'Rank' Parameters"},
                                      {"answer", "Ok"},
                                      {"values", QJsonObject{{"START_VALUE", "5"}}}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        const QList<QJsonObject> windows = run.recorded(QStringLiteral("window"));
        // The loop reads up to index 5, so the count has to be right first.
        QCOMPARE(windows.size(), 6);
        const QStringList edits{"parameter dialog", "drag", "connection"};
        // Edit i has its records at 2i and 2i + 1: the drag, i = 1, has the edited state at 2 and
        // the saved one at 3.
        for (int i = 0; i < edits.size(); ++i) {
            const QJsonObject edited = windows[2 * i];
            const QJsonObject saved = windows[2 * i + 1];
            QVERIFY2(edited.value("modified").toBool(), qPrintable(edits[i]));
            QVERIFY2(!saved.value("modified").toBool(), qPrintable(edits[i] + QStringLiteral(": still marked after Ctrl+S")));
            QVERIFY2(saved.value("title").toString().startsWith(QLatin1String("sample.zqw[*] - ")),
                     qPrintable(saved.value("title").toString()));
        }
        // The flag the title shows is the workspace's own, and the file holds the three edits.
        const QJsonObject last = run.recorded(QStringLiteral("workspace")).value(0);
        QVERIFY(!last.value("modified").toBool());
        // Saving clears the flag but keeps the undo history. This count also catches a missing
        // record, which value(0) turns into an empty object whose "modified" reads as false.
        QCOMPARE(zyvtest::ScriptedRun::texts(last.value("undo")).size(), 3);
        QFile file(workspace);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read after the program has ended, so this is the file as the run left it.
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("<parameter name=\"START_VALUE\" value=\"5\"/>"));
        QCOMPARE(text.count("to=\"9.2\""), 2);
    }
};

ZYV_TEST_MAIN(TestWindowTitleProgram)
#include "tst_windowtitleprogram.moc"
