// The window modes and keys walked in the running editor, as a user takes them: the maximised canvas and
// Escape, a dock closed and brought back by Ctrl+F, F1 on the window, the start page and back.
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

// Each test starts the program with a complete script and looks at nothing until it has ended. The
// checks read what the script's record steps left behind, in the order of those steps.
class TestWindowModesProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modesAndKeys();
    void maximisedCanvasKeepsTheDataPreview();
};

void TestWindowModesProgram::modesAndKeys()
{
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    // The run gets a copy of its own, so the example stays as it is whatever the editor writes.
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
    // The canvas has the focus before Escape is sent, and the window before F1, so that the help
    // asked for is the window's. Ctrl+H goes to the start page and Ctrl+Tab leaves it. The
    // navigator is recorded after each step that should change it, which gives six records.
    const QJsonArray script{
        QJsonObject{{"focus", "GraphicsView_Main"}},
        QJsonObject{{"menu", "View > Maximize Canvas"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"key", "Escape"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"menu", "View > Window Layout > Navigator"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"key", "Ctrl+F"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"focus", "MainWindow"}},
        QJsonObject{{"key", "F1"}},
        QJsonObject{{"shortcut", "Ctrl+H"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"shortcut", "Ctrl+Tab"}},
        QJsonObject{{"record", "Navigator"}},
        QJsonObject{{"record", "window"}},
        QJsonObject{{"quit", 0}},
    };
    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script));
    QCOMPARE(run.exitCode, 0);
    // Checked before the records, which are read by position: a step that failed could shift or
    // falsify them.
    QCOMPARE(run.stepErrors(), QStringList());

    // Maximised: away; Escape: back; closed: away; Ctrl+F: back; start page: away; its tab left: back.
    QList<bool> shown;
    // A record without the field would read as false, so it is the three true entries that prove
    // the navigator was really seen.
    for (const QJsonObject& record : run.recorded(QStringLiteral("Navigator")))
        shown << record.value("visible").toBool();
    QCOMPARE(shown, (QList<bool>{false, true, false, true, false, true}));

    QStringList help;
    for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl"))) {
        if (line.value("kind").toString() == QLatin1String("help"))
            help << line.value("text").toString();
    }
    // Exactly one entry: F1 asked for help once, and no other key of the script did.
    QCOMPARE(help, QStringList{QStringLiteral("tl_index")});

    const QList<QJsonObject> window = run.recorded(QStringLiteral("window"));
    // Has to hold before first() is called, which needs a list that is not empty.
    QCOMPARE(window.size(), 1);
    QCOMPARE(window.first().value("title").toString(), QStringLiteral("sample.zqw[*] - sample - ZYV Trellan"));
}

// The data preview put away with the other docks for the maximised canvas shows the same cache when
// Escape brings it back, and the canvas shows the same place as before.
void TestWindowModesProgram::maximisedCanvasKeepsTheDataPreview()
{
    QTemporaryDir dir;
    const QString workspace = zyvtest::copySample(dir.path(), true);
    // An empty path means that the copy could not be made.
    QVERIFY(!workspace.isEmpty());
    // Caching is enabled before F5 and the end of the run is awaited, since the cache pressed next
    // exists only after that. The preview is recorded before, during and after the maximised
    // canvas, and the canvas only before and after.
    const QJsonArray script{
        QJsonObject{{"menu", "Run > Enable Data Caching"}},
        QJsonObject{{"focus", "GraphicsView_Main"}},
        QJsonObject{{"key", "F5"}},
        QJsonObject{{"await", "translation"}, {"timeout", 120000}},
        QJsonObject{{"press", QJsonObject{{"node", "ParkName"}, {"part", "cache"}}}},
        QJsonObject{{"record", "lq display view"}},
        QJsonObject{{"record", "canvas"}},
        QJsonObject{{"shortcut", "Shift+F11"}},
        QJsonObject{{"record", "lq display view"}},
        QJsonObject{{"focus", "GraphicsView_Main"}},
        QJsonObject{{"key", "Escape"}},
        QJsonObject{{"record", "lq display view"}},
        QJsonObject{{"record", "canvas"}},
        QJsonObject{{"quit", 0}},
    };
    zyvtest::ScriptedRun run;
    // The answers are handed over with the script, as nobody can react while it runs. On failure
    // the message carries the end of the program's error output.
    QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script,
                     {QJsonObject{{"match", "Data Caching"}, {"answer", "Ok"}, {"repeat", true}},
                      QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}},
                     150000),
             run.standardError.right(2000).constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> previews = run.recorded(QStringLiteral("lq display view"));
    QCOMPARE(previews.size(), 3);
    QVERIFY(previews[0].value("visible").toBool());
    QVERIFY(!previews[1].value("visible").toBool());
    QVERIFY(previews[2].value("visible").toBool());
    const QStringList shown = zyvtest::ScriptedRun::texts(previews[0].value("items"));
    // Two empty previews would compare equal as well, so the first has to have shown something.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(zyvtest::ScriptedRun::texts(previews[2].value("items")), shown);
    QCOMPARE(previews[2].value("tabs"), previews[0].value("tabs"));
    const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
    QCOMPARE(canvases.size(), 2);
    // The canvas changes its size twice in between, so both its place and its zoom are compared.
    QCOMPARE(canvases[1].value("view"), canvases[0].value("view"));
    QCOMPARE(canvases[1].value("zoom"), canvases[0].value("zoom"));
}

ZYV_TEST_MAIN(TestWindowModesProgram)
#include "tst_windowmodesprogram.moc"
