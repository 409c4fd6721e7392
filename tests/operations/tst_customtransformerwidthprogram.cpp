/*
 * Drives the editor as a separate program on a temporary copy of the sample workspace and compares
 * the drawn width of a custom transformer before and after two renames. Each data row supplies
 * just the steps that bring up the creation dialog; the steps after that, the dialog's answer and
 * the checks are shared. The script records the canvas twice and the workspace once, and the
 * checks read these recordings when the run is over.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The width the canvas draws the node of that name with, -1 when it shows none.
double ctwDrawnWidth(const QJsonObject& canvas, const QString& name)
{
    // The first box with the name wins, so the name should be unique on the canvas; the width is
    // the third number of its box.
    for (const QJsonValue& box : canvas.value("boxes").toArray())
        if (box.toObject().value("name").toString() == name)
            return box.toObject().value("box").toArray().at(2).toDouble();
    return -1;
}

} // namespace

// A custom transformer made in the running editor, from a selection or empty, lands on the canvas as wide
// as its name, as a node placed from quick add or renamed is: the same width it gets when renamed away and
// back to that name, never the narrow default that cut "LaneLength" to "LaneLen…".
class TestCustomTransformerWidthProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newInstanceIsAsWideAsItsName_data()
    {
        QTest::addColumn<QJsonArray>("make");
        // Pressing the second node with Ctrl adds it to the selection, and the canvas gets the
        // focus before the shortcut is sent.
        QTest::newRow("from a selection") << QJsonArray{
            QJsonObject{{"press", QJsonObject{{"node", "UniqueRoads"}}}},
            QJsonObject{{"press", QJsonObject{{"node", "LaneKilometres"}}}, {"modifiers", "Ctrl"}},
            QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"shortcut", "Ctrl+T"}}};
        QTest::newRow("empty, from the menu bar")
            << QJsonArray{QJsonObject{{"menu", "Build > Transformers > Create Custom Transformer"}}};
    }

    void newInstanceIsAsWideAsItsName()
    {
        QFETCH(QJsonArray, make);
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        // QFile::copy carries the permissions over, so a copy from a read-only source tree would
        // be read-only too.
        QVERIFY(QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        QJsonArray script = make;
        const QJsonObject recordMain{{"record", "canvas"}, {"in", "GraphicsView_Main"}};
        // The first recording has to come before the renames, the second after them. Ctrl+A
        // selects the old name so that typing replaces it, and the detour over "LaneLengthX" makes
        // both renames real changes.
        for (const QJsonValue& step :
             QJsonArray{QJsonObject{{"click", "Main"}}, recordMain,
                        QJsonObject{{"press", QJsonObject{{"node", "LaneLength"}}}}, QJsonObject{{"key", "F2"}},
                        QJsonObject{{"key", "Ctrl+A"}}, QJsonObject{{"type", "LaneLengthX"}},
                        QJsonObject{{"key", "Return"}}, QJsonObject{{"press", QJsonObject{{"node", "LaneLengthX"}}}},
                        QJsonObject{{"key", "F2"}}, QJsonObject{{"key", "Ctrl+A"}},
                        QJsonObject{{"type", "LaneLength"}}, QJsonObject{{"key", "Return"}}, recordMain,
                        QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}})
            script.append(step);
        const QJsonArray answers{QJsonObject{{"match", "Create Custom Transformer"},
                                             {"answer", "Ok"},
                                             {"values", QJsonObject{{"TITLE", "LaneLength"}}}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 1);
        // The newest step comes first: two renames, then the creation. This shows that the
        // script's edits took effect as separate steps.
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.first().value("undo")),
                 (QStringList{"Rename Transformer", "Rename Transformer", "Create Custom Transformer 'LaneLength'"}));

        const QList<QJsonObject> canvases = run.recorded("canvas");
        QCOMPARE(canvases.size(), 2);
        const double made = ctwDrawnWidth(canvases.at(0), "LaneLength");
        const double renamed = ctwDrawnWidth(canvases.at(1), "LaneLength");
        // Without this, a node absent from both recordings would pass as -1 equal to -1.
        QVERIFY(renamed > 0);
        QCOMPARE(made, renamed);
    }
};

ZYV_TEST_MAIN(TestCustomTransformerWidthProgram)
#include "tst_customtransformerwidthprogram.moc"
