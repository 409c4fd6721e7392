/*
 * Describes one screen and a list of user steps as JSON, passes both to a separate run of the
 * editor, and judges the run by what it recorded. The steps alternate a press with a recording, so
 * the recordings come back in the order of the presses. Exit code and step errors are checked
 * before the recordings, because a step that failed would make them meaningless.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// The Parameter Editor on screens of two sizes in the running editor: shown empty, for one transformer,
// for two objects and for a link, its form reads whole (no text cut or elided) and never scrolls
// sideways; the dock opens at the width its form needs.
class TestDockSizesProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parameterEditorReads_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1600x1000") << 1600 << 1000;
        QTest::newRow("1200x800") << 1200 << 800;
    }

    void parameterEditorReads()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        const QString screens = dir.filePath("screen.json");
        // Equal logicalDpi and logicalBaseDpi with a dpr of 1 leave the screen unscaled, so
        // recorded widths compare directly with the width of the data row.
        const QJsonObject screen{{"name", "Screen"}, {"x", 0},          {"y", 0},           {"width", width},
                                 {"height", height}, {"logicalDpi", 96}, {"logicalBaseDpi", 96}, {"dpr", 1}};
        QVERIFY(zyvtest::writeAll(screens, QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson()));

        // The first recording comes before any press, which gives the empty form. Shift adds
        // ReportColumns to the pressed Rank, making two objects. The "window" recording goes under
        // another name and does not count among the four checked below.
        const QJsonArray script{QJsonObject{{"menu", "Build > Show Parameter Editor"}},
                                QJsonObject{{"record", "ParameterEditor"}},
                                QJsonObject{{"press", QJsonObject{{"node", "Rank"}}}},
                                QJsonObject{{"record", "ParameterEditor"}},
                                QJsonObject{{"press", QJsonObject{{"node", "ReportColumns"}}}, {"modifiers", "Shift"}},
                                QJsonObject{{"record", "ParameterEditor"}},
                                QJsonObject{{"press", QJsonObject{{"link", "Rank"}, {"output", "Output"}}}},
                                QJsonObject{{"record", "ParameterEditor"}},
                                QJsonObject{{"record", "window"}},
                                QJsonObject{{"quit", 0}}};
        zyvtest::ScriptedRun run;
        // The offscreen platform reads its screens from this file at start-up, so the file has to
        // be written before the run.
        run.extra.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
        QVERIFY2(run.run("zyvtrellan", {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> docks = run.recorded("ParameterEditor");
        QCOMPARE(docks.size(), 4);
        // Labels for failure messages, matched to the recordings by index: another recording of
        // the dock in the script needs a label here and a higher count above.
        const QStringList shown{"empty", "one transformer", "two objects", "a link"};
        for (int i = 0; i < docks.size(); ++i) {
            const QJsonObject& dock = docks.at(i);
            QVERIFY2(dock.value("visible").toBool(), qPrintable(shown.at(i)));
            QVERIFY2(dock.value("cut").toArray().isEmpty(),
                     qPrintable(shown.at(i) + ": " + QJsonDocument(dock.value("cut").toArray()).toJson(QJsonDocument::Compact)));
            QCOMPARE(dock.value("sideways").toInt(), 0);
            // The dock may take at most half the screen: 800 of 1600, 600 of 1200.
            QVERIFY2(dock.value("size").toArray().at(0).toInt() <= width / 2, qPrintable(shown.at(i)));
        }
    }
};

ZYV_TEST_MAIN(TestDockSizesProgram)
#include "tst_docksizesprogram.moc"
