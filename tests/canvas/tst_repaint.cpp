#include "gestureworkspace.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

QJsonObject node(const QString& name, double dx = 0, double dy = 0)
{
    QJsonObject at{{"node", name}};
    if (dx != 0 || dy != 0)
        at.insert("offset", QJsonArray{dx, dy});
    return at;
}

// What the view shows, against the view painted afresh.
const QJsonObject kShown{{"record", "GraphicsView_Main"}, {"stale", true}};

} // namespace

// Each change on the canvas repaints the area an object leaves as well as the one it takes: nothing the
// change moved or removed stays on screen (old link segments, a node's ghost) until the next zoom. The
// real editor, driven from outside, its screen compared with a fresh paint after each change.
class TestRepaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingStaysBehind_data()
    {
        QTest::addColumn<QJsonArray>("change");
        QTest::addColumn<int>("steps"); // the undo steps the change leaves
        QTest::newRow("node moved") << QJsonArray{QJsonObject{{"drag", node("LaneKilometres")},
                                                              {"to", node("LaneKilometres", 40, -120)}}}
                                    << 1;
        QTest::newRow("move undone") << QJsonArray{QJsonObject{{"drag", node("LaneKilometres")},
                                                               {"to", node("LaneKilometres", 40, -120)}},
                                                   QJsonObject{{"focus", "GraphicsView_Main"}},
                                                   QJsonObject{{"shortcut", "Ctrl+Z"}}}
                                     << 0;
        QTest::newRow("node with links deleted")
            << QJsonArray{QJsonObject{{"press", node("ByLaneKilometres")}}, QJsonObject{{"menu", "Edit > Delete"}}}
            << 1;
        // Everything copied and pasted three times: each pasted link is first drawn, selected, where its
        // ends are before the nodes are placed, then follows them, and its band must not stay behind.
        QJsonArray pasted{QJsonObject{{"focus", "GraphicsView_Main"}}};
        for (int i = 0; i < 3; ++i)
            for (const char* shortcut : {"Ctrl+A", "Ctrl+C", "Ctrl+V"})
                pasted.append(QJsonObject{{"shortcut", shortcut}});
        QTest::newRow("selected links pasted") << pasted << 3;
        // Then all deleted: more objects at once than the view keeps areas for.
        QJsonArray many = pasted;
        many.append(QJsonObject{{"menu", "Edit > Select All"}});
        many.append(QJsonObject{{"menu", "Edit > Delete"}});
        QTest::newRow("sixty-four objects deleted at once") << many << 4;
        // The bands of a selection shown, gone and shown again, the screen compared after each step: a
        // band hidden by a press on empty canvas leaves nothing, and shows again where it was.
        const QJsonObject empty{{"press", QJsonObject{{"point", QJsonArray{400, 300}}}}};
        const QJsonObject selectAll{{"shortcut", "Ctrl+A"}};
        QTest::newRow("selection cleared and made again")
            << QJsonArray{QJsonObject{{"focus", "GraphicsView_Main"}}, selectAll, kShown, empty, kShown, selectAll,
                          kShown, QJsonObject{{"press", node("Rank")}}, kShown, empty}
            << 0;
        // Everything selected and dragged by one node: every band goes along with its node or link,
        // and leaves nothing where it stood, nor where it stands once the selection is cleared.
        QTest::newRow("selection moved, then cleared")
            << QJsonArray{QJsonObject{{"focus", "GraphicsView_Main"}}, selectAll,
                          QJsonObject{{"drag", node("LaneKilometres")}, {"to", node("LaneKilometres", 70, -90)}},
                          kShown, empty}
            << 1;
        QTest::newRow("link with a breakpoint follows its node")
            << QJsonArray{QJsonObject{{"press", QJsonObject{{"link", "LaneKilometres"}, {"output", "Output"}}}},
                          QJsonObject{{"key", "F9"}},
                          QJsonObject{{"drag", node("ByLaneKilometres")}, {"to", node("ByLaneKilometres", 60, -150)}}}
            << 2;
    }

    void nothingStaysBehind()
    {
        QFETCH(QJsonArray, change);
        QFETCH(int, steps);
        QJsonArray script{kShown};
        for (const QJsonValue& step : change)
            script.append(step);
        script.append(kShown);
        script.append(QJsonObject{{"record", "canvas"}});
        script.append(QJsonObject{{"record", "workspace"}});
        zyvtest::ScriptedRun run;
        const QString problem = gestureworkspace::run(run, script);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QList<QJsonObject> shown = run.recorded("GraphicsView_Main");
        QCOMPARE(shown.size(), 2 + std::count(change.begin(), change.end(), QJsonValue(kShown)));
        // The change happened, and the screen is what a fresh paint gives; a few pixels of antialiasing
        // where repainted areas meet may differ.
        QCOMPARE(run.recorded("workspace").value(0).value("undo").toArray().size(), steps);
        for (const QJsonObject& record : shown) {
            const QJsonObject stale = record.value("stale").toObject();
            QVERIFY2(stale.value("pixels").toInt(-1) >= 0 && stale.value("pixels").toInt() <= 20,
                     qPrintable(QJsonDocument(stale).toJson(QJsonDocument::Compact)));
        }
        // A breakpoint sits on the middle of its link.
        for (const QJsonValue& breakpoint : run.recorded("canvas").value(0).value("breakpoints").toArray())
            QVERIFY2(breakpoint.toObject().value("offset").toDouble() < 1,
                     qPrintable(QJsonDocument(breakpoint.toObject()).toJson(QJsonDocument::Compact)));
    }
};

ZYV_TEST_MAIN(TestRepaint)
#include "tst_repaint.moc"
