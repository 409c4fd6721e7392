#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// "Delete Reader" from a reader's navigator menu in the running editor: the question comes first and No
// keeps everything; Yes removes the reader with its feature types as one undo step, and Ctrl+Z brings
// them back.
class TestDeleteReaderProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asksRemovesAndUndoes()
    {
        // The navigator's first item, the sample's first reader (CSV, feature type "roads"); its menu;
        // Delete Reader.
        const QJsonArray toDelete{QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Home"}},
                                  QJsonObject{{"key", "Menu"}}, QJsonObject{{"key", "D"}}};
        QJsonArray script = toDelete;
        script.append(QJsonObject{{"record", "workspace"}});
        for (const QJsonValue& step : toDelete)
            script.append(step);
        for (const QJsonValue& step : QJsonArray{QJsonObject{{"record", "workspace"}}, QJsonObject{{"shortcut", "Ctrl+Z"}},
                                                 QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}})
            script.append(step);
        // A copy: the edits leave a recovery file beside the workspace.
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script,
                         {QJsonObject{{"match", "Deleting this reader"}, {"answer", "No"}},
                          QJsonObject{{"match", "Deleting this reader"}, {"answer", "Yes"}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        QStringList questions;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("text").toString().startsWith(QLatin1String("Deleting this reader")))
                questions.append(line.value("answer").toString());
        QCOMPARE(questions, (QStringList{"No", "Yes"}));

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 3);
        const auto featureTypes = [](const QJsonObject& record) { return record.value("feature types").toArray(); };
        QVERIFY(featureTypes(workspaces[0]).contains(QJsonValue("roads")));
        QCOMPARE(workspaces[0].value("undo").toArray(), QJsonArray());
        QVERIFY(!featureTypes(workspaces[1]).contains(QJsonValue("roads")));
        QVERIFY(featureTypes(workspaces[1]).contains(QJsonValue("parks")));
        const QJsonArray undo = workspaces[1].value("undo").toArray();
        QCOMPARE(undo.size(), 1);
        QVERIFY2(undo.first().toString().startsWith(QLatin1String("Delete Reader '")), qPrintable(undo.first().toString()));
        QCOMPARE(featureTypes(workspaces[2]), featureTypes(workspaces[0]));
        QCOMPARE(workspaces[2].value("undo").toArray(), QJsonArray());
    }
};

ZYV_TEST_MAIN(TestDeleteReaderProgram)
#include "tst_deletereaderprogram.moc"
