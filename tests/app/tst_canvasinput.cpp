#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QJsonObject nodeNamed(const QJsonObject& workspace, const QString& name)
{
    for (const QJsonValue& node : workspace.value("nodes").toArray())
        if (node.toObject().value("name").toString() == name)
            return node.toObject();
    return {};
}

} // namespace

// The editor driven from outside as a user drives it: presses and drags on the canvas, a window
// shortcut and a menu command, played by the test-input script into the real program, with the
// workspace and the selection recorded after each.
class TestCanvasInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Right after the start, before any click, the keys typed reach the canvas: quick add opens with them.
    void firstKeysReachTheCanvas()
    {
        QTemporaryDir dir;
        for (const char* name : {"roads.zqw", "roads.csv"})
            QVERIFY(QFile::copy(zyvtest::sourceDir() + "/tests/common/roads/" + name, dir.filePath(name)));
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {dir.filePath("roads.zqw")},
                         {QJsonObject{{"type", "tes"}}, QJsonObject{{"record", "QuickSearch"}},
                          QJsonObject{{"key", "Escape"}}, QJsonObject{{"quit", 0}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> records = run.recorded("QuickSearch");
        QCOMPARE(records.size(), 1);
        QVERIFY(records.first().value("visible").toBool());
        QCOMPARE(records.first().value("fields").toObject().value("QuickSearchField").toString(), QStringLiteral("tes"));
    }

    void gesturesShortcutsAndMenus()
    {
        QTemporaryDir dir;
        for (const char* name : {"roads.zqw", "roads.csv"})
            QVERIFY(QFile::copy(zyvtest::sourceDir() + "/tests/common/roads/" + name, dir.filePath(name)));
        const QJsonArray script{
            QJsonObject{{"press", QJsonObject{{"node", "LaneKilometres"}}}},
            QJsonObject{{"record", "selection"}},
            // 100 down in the document (its y axis points up).
            QJsonObject{{"drag", QJsonObject{{"node", "LaneKilometres"}}},
                        {"to", QJsonObject{{"node", "LaneKilometres"}, {"offset", QJsonArray{30, -100}}}}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"menu", "Edit > Select All"}},
            QJsonObject{{"record", "selection"}},
            QJsonObject{{"press", QJsonObject{{"point", QJsonArray{400, -300}}}}},
            QJsonObject{{"record", "selection"}},
            QJsonObject{{"press", QJsonObject{{"node", "Nowhere"}}}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {dir.filePath("roads.zqw")}, script,
                         {QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        // Only the press on a node that does not exist failed, and said so.
        QCOMPARE(run.stepErrors(), QStringList{"step 12: no node named 'Nowhere'"});
        QList<QJsonObject> records;
        for (const QJsonObject& line : run.lines("input.jsonl"))
            if (!line.contains("error"))
                records.append(line);
        QCOMPARE(records.size(), 5);

        QCOMPARE(records[0].value("nodes").toArray(), QJsonArray{"LaneKilometres"});
        const QJsonObject moved = records[1];
        QCOMPARE(nodeNamed(moved, "LaneKilometres").value("x").toDouble(), 280.0);
        // Dropped 100 down, its top edge snaps onto the bottom guide of the nodes beside it, 10 above.
        QCOMPARE(nodeNamed(moved, "LaneKilometres").value("y").toDouble(), -90.0);
        QCOMPARE(nodeNamed(moved, "ByLaneKilometres").value("y").toDouble(), 0.0);
        QCOMPARE(moved.value("undo").toArray(), QJsonArray{"Move 'LaneKilometres'"});
        QVERIFY(moved.value("modified").toBool());
        QCOMPARE(moved.value("links").toArray().size(), 3);

        // Ctrl+Z as the window's shortcut: the move undone and the workspace as saved.
        const QJsonObject undone = records[2];
        QCOMPARE(nodeNamed(undone, "LaneKilometres").value("x").toDouble(), 250.0);
        QCOMPARE(nodeNamed(undone, "LaneKilometres").value("y").toDouble(), 0.0);
        QCOMPARE(undone.value("undo").toArray(), QJsonArray());
        QCOMPARE(undone.value("modified").toBool(true), false);

        // Edit > Select All: four nodes and three links; a press on empty canvas clears it.
        QCOMPARE(records[3].value("count").toInt(), 7);
        QCOMPARE(records[3].value("nodes").toArray().size(), 4);
        QCOMPARE(records[4].value("count").toInt(-1), 0);
    }
};

ZYV_TEST_MAIN(TestCanvasInput)
#include "tst_canvasinput.moc"
