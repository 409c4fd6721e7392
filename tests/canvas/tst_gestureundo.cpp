/*
 * Plays a canvas gesture in the editor through a script of JSON steps, then checks the workspace
 * states recorded along the way. Each data row gives the gesture, the dialog answers, the expected
 * undo step, the links gained and lost and, if need be, a piece of the saved file. The test puts
 * the same frame around each gesture: record, gesture, record, save, record, undo, record. The
 * checks pick the four records by index, so a change to the frame also moves the indexes.
 */
#include "gestureworkspace.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Links become "from -> to" strings in a set, so their order in the record does not matter. Rows
// must spell a link the same way, as in "roads/roads -> Rank/Input". A workspace without a "links"
// array gives an empty set.
QSet<QString> linksOf(const QJsonObject& workspace)
{
    QSet<QString> links;
    for (const QJsonValue& link : workspace.value("links").toArray())
        links.insert(link.toObject().value("from").toString() + " -> " + link.toObject().value("to").toString());
    return links;
}

// The side is the key and the port its value: target("Rank", "input", "Input") gives {"node":
// "Rank", "input": "Input"}. Without a side the port is ignored and the node itself is meant.
QJsonObject target(const QString& node, const QString& side = QString(), const QString& port = QString())
{
    QJsonObject at{{"node", node}};
    if (!side.isEmpty())
        at.insert(side, port);
    return at;
}

// A link is named by the node and output port it starts from, not by an id of its own.
QJsonObject linkEnd(const QString& node, const QString& port)
{
    return QJsonObject{{"link", node}, {"output", port}, {"part", "end"}};
}

} // namespace

// What a user changes on the canvas (a parameter dialog opened by a double-click, a connection dragged
// from port to port, a name edited in place, a link's end dropped elsewhere) reaches the workspace as one undo
// step: the workspace is marked modified, the change is saved, and undo takes it back. The real editor,
// driven from outside on a small workspace.
class TestGestureUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gestureIsOneSavedUndoableStep_data()
    {
        // added and removed are relative to the record taken before the gesture. An empty saved
        // skips the check of the file's text.
        QTest::addColumn<QJsonArray>("gesture");
        QTest::addColumn<QJsonArray>("answers");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("saved");

        // The loaded workspace must already hold this link: the rows that list it as removed fail
        // otherwise.
        const QString laneToSorter = "LaneKilometres/Output -> ByLaneKilometres/Input";
        // The undo step shows the label 'Start Value', while the dialog answer and the saved file
        // use the name START_VALUE.
        QTest::newRow("parameter dialog accepted after a double-click")
            << QJsonArray{QJsonObject{{"doubleclick", target("Rank")}}}
            << QJsonArray{QJsonObject{{"match", "Edit 'Rank' Parameters"},
                                      {"answer", "Ok"},
                                      {"values", QJsonObject{{"START_VALUE", "9"}}}}}
            << "Update 'Start Value' for 'Rank'" << QStringList() << QStringList()
            << R"(<parameter name="START_VALUE" value="9"/>)";
        // The press on an output port that already has a link belongs to the port: a second link fans out.
        QTest::newRow("connection from a linked output port")
            << QJsonArray{QJsonObject{{"drag", target("LaneKilometres", "output", "Output")},
                                      {"to", target("Rank", "input", "Input")}}}
            << QJsonArray() << "Connect Port" << QStringList{"LaneKilometres/Output -> Rank/Input"} << QStringList()
            << QString();
        // Dragged backwards, from input to output, yet the expected link still reads from source
        // to target.
        QTest::newRow("connection dragged from an input port")
            << QJsonArray{QJsonObject{{"drag", target("Rank", "input", "Input")},
                                      {"to", target("roads", "output", "roads")}}}
            << QJsonArray() << "Connect Port" << QStringList{"roads/roads -> Rank/Input"} << QStringList() << QString();
        // The name's in-place editor brackets the edit like a gesture.
        QTest::newRow("name edited in place")
            << QJsonArray{QJsonObject{{"press", target("Rank")}}, QJsonObject{{"key", "F2"}},
                          QJsonObject{{"key", "Ctrl+A"}}, QJsonObject{{"type", "Ranked"}},
                          QJsonObject{{"key", "Return"}}}
            << QJsonArray() << "Rename Transformer" << QStringList() << QStringList()
            << R"(type="Counter" name="Ranked")";
        // The step has the same name as for a move to another port, but here the link is gone and
        // none replaces it.
        QTest::newRow("link end dropped away from any port")
            << QJsonArray{QJsonObject{{"drag", linkEnd("LaneKilometres", "Output")},
                                      {"to", QJsonObject{{"point", QJsonArray{650, -400}}}}}}
            << QJsonArray() << "Reconnect Link" << QStringList() << QStringList{laneToSorter} << QString();
        QTest::newRow("link end dropped on another port")
            << QJsonArray{QJsonObject{{"drag", linkEnd("LaneKilometres", "Output")},
                                      {"to", target("Rank", "input", "Input")}}}
            << QJsonArray() << "Reconnect Link" << QStringList{"LaneKilometres/Output -> Rank/Input"}
            << QStringList{laneToSorter} << QString();
    }

    void gestureIsOneSavedUndoableStep()
    {
        QFETCH(QJsonArray, gesture);
        QFETCH(QJsonArray, answers);
        QFETCH(QString, step);
        QFETCH(QStringList, added);
        QFETCH(QStringList, removed);
        QFETCH(QString, saved);

        QJsonArray script{QJsonObject{{"record", "workspace"}}};
        // Inside the two loops step is a script entry; after them it is the expected undo text
        // again.
        for (const QJsonValue& step : gesture)
            script.append(step);
        // The view gets the focus before the shortcuts, whatever the gesture left focused. The
        // first record here comes before Ctrl+S, so it still shows the modified state.
        for (const QJsonValue& step : QJsonArray{
                 QJsonObject{{"record", "workspace"}},
                 QJsonObject{{"focus", "GraphicsView_Main"}},
                 QJsonObject{{"shortcut", "Ctrl+S"}},
                 QJsonObject{{"record", "workspace"}},
                 QJsonObject{{"shortcut", "Ctrl+Z"}},
                 QJsonObject{{"record", "workspace"}},
             })
            script.append(step);
        zyvtest::ScriptedRun run;
        QString workspace;
        // An empty string means the run succeeded; workspace then names the file that is read back
        // below.
        const QString problem = gestureworkspace::run(run, script, answers, &workspace);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QList<QJsonObject> records = run.recorded("workspace");
        QCOMPARE(records.size(), 4);
        for (const QJsonObject& dialog : run.lines("dialogs.jsonl"))
            QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("text").toString()));

        const QJsonObject& before = records[0];
        const QJsonObject& after = records[1];
        QCOMPARE(before.value("undo").toArray(), QJsonArray());
        // The default of true makes a missing "modified" fail here instead of passing as false.
        QCOMPARE(before.value("modified").toBool(true), false);
        // One step, named for what was done, and the workspace marked modified.
        QCOMPARE(after.value("undo").toArray(), QJsonArray{step});
        QVERIFY(after.value("modified").toBool());
        // The expected links are worked out from the first record. Moving the link's end takes out
        // one and puts in one, so the count stays the same.
        QSet<QString> expected = linksOf(before);
        for (const QString& link : removed)
            QVERIFY2(expected.remove(link), qPrintable(link));
        for (const QString& link : added)
            expected.insert(link);
        QCOMPARE(linksOf(after), expected);

        // Saved: the file holds the change.
        QStringList seen{QJsonDocument(records[2].value("undo").toArray()).toJson(QJsonDocument::Compact)};
        // Collected only for the failure message: if the save did not clear the modified mark,
        // dialogs and log lines may tell why.
        for (const QString& record : {QStringLiteral("dialogs.jsonl"), QStringLiteral("log.jsonl")})
            for (const QJsonObject& line : run.lines(record))
                seen << line.value("title").toString() + " " + line.value("text").toString().left(150);
        QVERIFY2(!records[2].value("modified").toBool(true), qPrintable(seen.join(" | ")));
        const QByteArray file = zyvtest::readAll(workspace);
        // The undo came after the save and is not saved itself, so the file still has the links as
        // the gesture left them. The space in "<link " keeps longer tag names out of the count.
        QCOMPARE(file.count("<link "), qsizetype(expected.size()));
        if (!saved.isEmpty())
            QVERIFY2(file.contains(saved.toUtf8()), file.constData());

        // Undone: back as it was loaded, and differing from what was saved.
        const QJsonObject& undone = records[3];
        QCOMPARE(undone.value("undo").toArray(), QJsonArray());
        QCOMPARE(linksOf(undone), linksOf(before));
        QVERIFY(undone.value("modified").toBool());
    }
};

ZYV_TEST_MAIN(TestGestureUndo)
#include "tst_gestureundo.moc"
