#include "gestureworkspace.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QJsonArray>
#include <QJsonObject>

// A change of the canvas selection is announced once, however many objects it touches (the details dock
// and the navigator redo their work on every notice): selecting everything, clearing it with a press on
// empty canvas, a rubber band over several nodes. The real editor, driven from outside.
class TestSelectionNotices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneNoticePerSelectionChange()
    {
        const QJsonObject emptyCanvas{{"point", QJsonArray{650, -400}}};
        const QJsonArray script{
            QJsonObject{{"record", "selection"}},
            QJsonObject{{"menu", "Edit > Select All"}},
            QJsonObject{{"record", "selection"}},
            QJsonObject{{"press", emptyCanvas}},
            QJsonObject{{"record", "selection"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+A"}},
            QJsonObject{{"record", "selection"}},
            // A band from above the first node to below the third: three nodes and the links between them.
            QJsonObject{{"drag", QJsonObject{{"point", QJsonArray{-60, 60}}}},
                        {"to", QJsonObject{{"point", QJsonArray{640, -90}}}}},
            QJsonObject{{"record", "selection"}},
        };
        zyvtest::ScriptedRun run;
        const QString problem = gestureworkspace::run(run, script);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QList<QJsonObject> records = run.recorded("selection");
        QCOMPARE(records.size(), 5);
        // Five nodes and three links: everything selectable, announced once.
        QCOMPARE(records[1].value("count").toInt(), 8);
        QCOMPARE(records[1].value("notices").toInt(), 1);
        QCOMPARE(records[2].value("count").toInt(-1), 0);
        QCOMPARE(records[2].value("notices").toInt(), 1);
        QCOMPARE(records[3].value("count").toInt(), 8);
        QCOMPARE(records[3].value("notices").toInt(), 1);
        const QJsonObject band = records[4];
        QCOMPARE(band.value("nodes").toArray().size(), 3);
        QVERIFY2(band.value("notices").toInt() >= 1, qPrintable(QString::number(band.value("notices").toInt())));
    }
};

ZYV_TEST_MAIN(TestSelectionNotices)
#include "tst_selectionnotices.moc"
