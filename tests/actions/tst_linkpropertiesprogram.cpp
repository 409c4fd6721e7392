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

} // namespace

// The connection style dialog in the running editor on the sample workspace: one connection pressed,
// its Properties... opened with Return, Thick for all downstream connections, OK; one undo step, the
// counts in the dialog, and the style still there when the saved workspace is opened again.
class TestLinkPropertiesProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void styleAppliedSavedAndReopened()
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
        QVERIFY2(run.run("zyvtrellan", {workspace}, script,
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
            QRegularExpression(QStringLiteral("^1 Selected Connections<br>(\\d+) Downstream Connections<br>$")).match(message);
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
                            QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"key", "Return"}}, QJsonObject{{"quit", 0}}},
                           {QJsonObject{{"match", "Edit Connection Properties"}, {"answer", "Cancel"}}}),
                 again.standardError.right(2000).constData());
        QCOMPARE(again.exitCode, 0);
        const QList<QJsonObject> reopened = styleDialogs(again);
        QCOMPARE(reopened.size(), 1);
        QCOMPARE(reopened.first().value("values").toObject().value("LINK_STYLE").toString(), QStringLiteral("Thick"));
    }
};

ZYV_TEST_MAIN(TestLinkPropertiesProgram)
#include "tst_linkpropertiesprogram.moc"
