/*
 * Plays one script into the running editor and then judges the run from what it recorded: the
 * dialogs shown and two snapshots of the workspace. The same quick-add steps are played twice, and
 * the two prepared answers send the first pass down the declined path and the second down the
 * accepted one. Because both passes share one session, the second snapshot also shows that the
 * declined pass left nothing behind.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// Quick-adding a transformer that needs another Python than the workspace's, in the running editor: the
// question comes first; declined, nothing is added; accepted, the setting changes (its own undo step) and
// the transformer is inserted.
class TestPythonCompatibilityProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quickAddAsksAboutPython()
    {
        const QJsonArray add{QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"type", "PythonCreator"}},
                             QJsonObject{{"key", "Return"}}};
        QJsonArray script = add;
        // Recorded after the first add, so that workspaces[0] is the state after the declined
        // question; the record after the second add gives workspaces[1].
        script.append(QJsonObject{{"record", "workspace"}});
        for (const QJsonValue& step : add)
            script.append(step);
        script.append(QJsonObject{{"record", "workspace"}});
        script.append(QJsonObject{{"quit", 0}});
        // A copy: the edits leave a recovery file beside the workspace.
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        // QFile::copy carries the permissions over, so a read-only source tree would give a
        // workspace that cannot be written.
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script,
                         {QJsonObject{{"match", "Python Version Compatibility Mismatch"}, {"answer", "Cancel"}},
                          QJsonObject{{"match", "Python Version Compatibility Mismatch"},
                                      {"answer", "Change Python Compatibility"}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        QList<QJsonObject> questions;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("title").toString() == QLatin1String("Python Version Compatibility Mismatch"))
                questions.append(line);
        // Checked before the indexing below: a failed QCOMPARE leaves the method, so questions[0]
        // is not reached on an empty list.
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions[0].value("text").toString(),
                 QStringLiteral("This transformer requires 'Python 3.6',  which is incompatible with the workspace's "
                                "Python Compatibility setting of 'Python 2.7'."));
        QVERIFY2(questions[0].value("informative").toString().contains(QStringLiteral("'Python 3.9'")),
                 qPrintable(questions[0].value("informative").toString()));

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 2);
        const auto creators = [](const QJsonObject& state) {
            int count = 0;
            for (const QJsonValue& node : state.value("transformers").toArray())
                count += node.toObject().value("type").toString() == QLatin1String("PythonCreator") ? 1 : 0;
            return count;
        };
        QCOMPARE(creators(workspaces[0]), 0);
        // An empty undo list shows that declining held back the setting change as well as the
        // insertion.
        QCOMPARE(workspaces[0].value("undo").toArray(), QJsonArray());
        QCOMPARE(creators(workspaces[1]), 1);
        // Newest step first: the setting changed before the insertion. The outer parentheses keep
        // the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(workspaces[1].value("undo").toArray(),
                 (QJsonArray{"Insert 'PythonCreator'", "Change Python Compatibility"}));
    }
};

ZYV_TEST_MAIN(TestPythonCompatibilityProgram)
#include "tst_pythoncompatibilityprogram.moc"
