#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The dialog records of the connection style dialog.
QList<QJsonObject> styleDialogs(const zyvtest::ScriptedRun& run)
{
    QList<QJsonObject> found;
    for (const QJsonObject& line : run.lines("dialogs.jsonl"))
        if (line.value("title").toString() == QLatin1String("Edit Connection Properties"))
            found.append(line);
    return found;
}

// How the canvas draws each connection, "<from> -> <to>" to "<colour> <width> <style>".
QMap<QString, QString> drawnLinks(const QJsonObject& canvas)
{
    QMap<QString, QString> drawn;
    for (const QJsonValue& value : canvas.value("links").toArray()) {
        const QJsonObject link = value.toObject();
        drawn.insert(
            link.value("from").toString() + " -> " + link.value("to").toString(),
            QStringList{link.value("colour").toString(), link.value("width").toString(), link.value("style").toString()}
                .join(QLatin1Char(' ')));
    }
    return drawn;
}

} // namespace

// The connection style dialog in the running editor on the sample workspace: one connection pressed,
// its Properties... opened with Return, Thick for all downstream connections, OK; one undo step, the
// counts in the dialog, and the style still there when the saved workspace is opened again.
class TestLinkPropertiesProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void styleAppliedSavedAndReopened();
    void cancelUndoAndRedoRedrawTheConnections();
};

void TestLinkPropertiesProgram::styleAppliedSavedAndReopened()
{
    QTemporaryDir dir;
    const QString workspace = dir.filePath("sample.zqw");
    QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
    QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The connection leaving the parks reader, pressed after its feature type, as a user goes to it.
    const QJsonObject parksLink{{"link", "parks"}, {"output", "parks"}};
    const QJsonObject parksNode{{"node", "parks"}};

    const QJsonArray script{
        QJsonObject{{"press", parksNode}},
        QJsonObject{{"press", parksLink}},
        QJsonObject{{"record", "selection"}},
        QJsonObject{{"focus", "GraphicsView_Main"}},
        QJsonObject{{"key", "Return"}},
        QJsonObject{{"record", "workspace"}},
        QJsonObject{{"menu", "File > Save"}},
        QJsonObject{{"record", "workspace"}},
        QJsonObject{{"quit", 0}},
    };
    zyvtest::ScriptedRun run;
    QVERIFY2(
        run.run("zyvtrellan", {workspace}, script,
                {QJsonObject{{"match", "Edit Connection Properties"},
                             {"answer", "Ok"},
                             {"values", QJsonObject{{"LINK_STYLE", "Thick"}, {"DIRECTION", "Downstream_Force"}}}}}),
        run.standardError.right(2000).constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> selection = run.recorded("selection");
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.first().value("count").toInt(), 1);
    QCOMPARE(selection.first().value("nodes").toArray(), QJsonArray()); // the connection alone

    const QList<QJsonObject> dialogs = styleDialogs(run);
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first().value("answer").toString(), QStringLiteral("Ok"));
    QVERIFY(dialogs.first().value("scripted").toBool());
    const QString message = dialogs.first().value("values").toObject().value("AFFECTED_LINKS_MSG").toString();
    const QRegularExpressionMatch counts =
        QRegularExpression(QStringLiteral("^1 Selected Connections<br>(\\d+) Downstream Connections<br>$"))
            .match(message);
    QVERIFY2(counts.hasMatch(), qPrintable(message));
    const int downstream = counts.captured(1).toInt();
    QVERIFY(downstream > 0);

    const QList<QJsonObject> workspaces = run.recorded("workspace");
    QCOMPARE(workspaces.size(), 2);
    QCOMPARE(workspaces[0].value("undo").toArray(), QJsonArray{"Change Link Style"});
    QVERIFY(workspaces[0].value("modified").toBool());
    QCOMPARE(workspaces[1].value("modified").toBool(true), false);

    // Saved: the pressed connection and every one downstream of it carry the style's name.
    QFile saved(workspace);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    QCOMPARE(int(text.count(QStringLiteral("style=\"Thick\""))), downstream + 1);

    // Opened again, the connection's dialog shows the named style.
    zyvtest::ScriptedRun again;
    QVERIFY2(again.run("zyvtrellan", {workspace},
                       {QJsonObject{{"press", parksNode}}, QJsonObject{{"press", parksLink}},
                        QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"key", "Return"}},
                        QJsonObject{{"quit", 0}}},
                       {QJsonObject{{"match", "Edit Connection Properties"}, {"answer", "Cancel"}}}),
             again.standardError.right(2000).constData());
    QCOMPARE(again.exitCode, 0);
    const QList<QJsonObject> reopened = styleDialogs(again);
    QCOMPARE(reopened.size(), 1);
    QCOMPARE(reopened.first().value("values").toObject().value("LINK_STYLE").toString(), QStringLiteral("Thick"));
}

// A red, thick custom style previewed and cancelled leaves the canvas as it was, with nothing to undo or
// redo; accepted, its undo and redo redraw the connection each time, and a connection made after the
// undo is drawn in the plain look.
void TestLinkPropertiesProgram::cancelUndoAndRedoRedrawTheConnections()
{
    QTemporaryDir dir;
    const QString workspace = dir.filePath("sample.zqw");
    QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
    QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QJsonObject canvas{{"record", "canvas"}};
    const QJsonObject history{{"record", "workspace"}};
    const QJsonObject focus{{"focus", "GraphicsView_Main"}};
    const QJsonArray script{
        QJsonObject{{"press", QJsonObject{{"node", "parks"}}}},
        QJsonObject{{"press", QJsonObject{{"link", "parks"}, {"output", "parks"}}}},
        canvas,
        focus,
        QJsonObject{{"key", "Return"}}, // previewed, then cancelled
        canvas,
        history,
        focus,
        QJsonObject{{"key", "Return"}}, // the same, accepted
        canvas,
        history,
        focus,
        QJsonObject{{"shortcut", "Ctrl+Z"}},
        canvas,
        focus,
        QJsonObject{{"shortcut", "Ctrl+Y"}},
        canvas,
        focus,
        QJsonObject{{"shortcut", "Ctrl+Z"}},
        QJsonObject{{"drag", QJsonObject{{"node", "UniqueRoads"}, {"output", "Unique"}}},
                    {"to", QJsonObject{{"node", "MinorRoads"}, {"input", "Input"}}}},
        canvas,
        QJsonObject{{"quit", 0}},
    };
    const QJsonObject red{{"LINK_STYLE", "CUSTOM"}, {"COLOUR", "200,0,0,255"}, {"PEN_WIDTH", "Thick"}};
    zyvtest::ScriptedRun run;
    QVERIFY2(run.run("zyvtrellan", {workspace}, script,
                     {QJsonObject{{"match", "Edit Connection Properties"}, {"answer", "Cancel"}, {"values", red}},
                      QJsonObject{{"match", "Edit Connection Properties"}, {"answer", "Ok"}, {"values", red}}}),
             run.standardError.right(2000).constData());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    QCOMPARE(styleDialogs(run).size(), 2);

    const QList<QJsonObject> drawn = run.recorded("canvas");
    const QList<QJsonObject> histories = run.recorded("workspace");
    QCOMPARE(drawn.size(), 6);
    QCOMPARE(histories.size(), 2);
    const QString parks = QStringLiteral("parks/parks -> ParkName/Input");
    const QMap<QString, QString> before = drawnLinks(drawn[0]);
    const QString plain = before.value(parks);
    QVERIFY2(!plain.startsWith(QLatin1String("200,0,0,")), qPrintable(plain));

    // Cancelled: drawn as before, no step and nothing to redo.
    QCOMPARE(drawnLinks(drawn[1]), before);
    QCOMPARE(histories[0].value("undo").toArray(), QJsonArray());
    QCOMPARE(histories[0].value("redo").toArray(), QJsonArray());
    QVERIFY(!histories[0].value("modified").toBool());

    // Accepted: one step, the connection red and thick; undo and redo redraw it.
    QCOMPARE(histories[1].value("undo").toArray(), QJsonArray{"Change Link Style"});
    QMap<QString, QString> styled = before;
    styled.insert(parks, QStringLiteral("200,0,0,255 Thick SolidLine"));
    QCOMPARE(drawnLinks(drawn[2]), styled);
    QCOMPARE(drawnLinks(drawn[3]), before);
    QCOMPARE(drawnLinks(drawn[4]), styled);

    // A connection made after the undo is drawn as the others are.
    QMap<QString, QString> connected = before;
    connected.insert(QStringLiteral("UniqueRoads/Unique -> MinorRoads/Input"), plain);
    QCOMPARE(drawnLinks(drawn[5]), connected);
}

ZYV_TEST_MAIN(TestLinkPropertiesProgram)
#include "tst_linkpropertiesprogram.moc"
