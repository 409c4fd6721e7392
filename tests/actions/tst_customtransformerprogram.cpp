#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QStringList programNodesOf(const QJsonObject& record, const QString& document)
{
    QStringList names;
    for (const QJsonValue& node : record.value("nodes").toArray())
        if (node.toObject().value("document").toString() == document)
            names.append(node.toObject().value("name").toString());
    return names;
}

QString copySample(const QTemporaryDir& dir)
{
    const QString workspace = dir.filePath("sample.zqw");
    if (!QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace))
        return QString();
    QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return workspace;
}

} // namespace

// Making custom transformers in the running editor on the sample, as a user does it.
class TestCustomTransformerProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A press on "Rank" and Ctrl+T: the create dialog, answered with a name, makes one step named after
    // it, with "Rank" inside the new definition; Ctrl+Z takes it back.
    void ctrlTMakesACustomTransformerOfTheSelection()
    {
        QTemporaryDir dir;
        const QString workspace = copySample(dir);
        QVERIFY(!workspace.isEmpty());
        const QJsonArray script{
            QJsonObject{{"press", QJsonObject{{"node", "Rank"}}}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+T"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{QJsonObject{{"match", "Create Custom Transformer"},
                                             {"answer", "Ok"},
                                             {"values", QJsonObject{{"TITLE", "Ranker"}}}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        const QList<QJsonObject> dialogs = run.lines("dialogs.jsonl");
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().value("title").toString(), QStringLiteral("Create Custom Transformer"));
        QVERIFY(dialogs.first().value("scripted").toBool());
        QCOMPARE(dialogs.first().value("values").toObject().value("TITLE").toString(), QStringLiteral("Ranker"));

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 2);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[0].value("undo")),
                 QStringList{"Create Custom Transformer 'Ranker'"});
        QVERIFY(programNodesOf(workspaces[0], "Ranker").contains("Rank"));
        QVERIFY(!programNodesOf(workspaces[0], QString()).contains("Rank"));
        QVERIFY(programNodesOf(workspaces[0], QString()).contains("Ranker"));
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[1].value("undo")), QStringList{});
        QVERIFY(programNodesOf(workspaces[1], QString()).contains("Rank"));
        QVERIFY(programNodesOf(workspaces[1], "Ranker").isEmpty());
    }
};

ZYV_TEST_MAIN(TestCustomTransformerProgram)
#include "tst_customtransformerprogram.moc"
