#include "cleanerworkspace.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QStringList propertiesNodesOf(const QJsonObject& record, const QString& document)
{
    QStringList names;
    for (const QJsonValue& node : record.value("nodes").toArray())
        if (document.isEmpty() || node.toObject().value("document").toString() == document)
            names.append(node.toObject().value("name").toString());
    return names;
}

QStringList propertiesDialogTitles(const zyvtest::ScriptedRun& run)
{
    QStringList titles;
    for (const QJsonObject& line : run.lines("dialogs.jsonl"))
        titles.append(line.value("title").toString());
    return titles;
}

} // namespace

// Renaming and properties in the running editor, played as a user does them.
class TestPropertiesProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // On the sample: F2 on a transformer renames it in place; Return on the bookmark opens its dialog;
    // the annotation's context menu switches word wrap; each is one step, and Ctrl+Z takes the last back.
    void renameBookmarkAndWordWrapOnTheSample()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QJsonObject note{{"node", "Roads with three lanes or more count as major; the others are only logged."}};
        const QJsonArray script{
            QJsonObject{{"press", QJsonObject{{"node", "Rank"}}}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"key", "F2"}},
            QJsonObject{{"key", "Ctrl+A"}},
            QJsonObject{{"type", "Ranking"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"press", QJsonObject{{"node", "Major roads report"}}}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "workspace"}},
            // The note's menu ends with "Word Wrap", "Follow Attached Object", the four attach entries and
            // "Detach": seven up from the end.
            QJsonObject{{"press", note}, {"button", "right"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script,
                         {QJsonObject{{"match", "Edit Bookmark Parameters"},
                                      {"answer", "Ok"},
                                      {"values", QJsonObject{{"NAME", "Roads report"}}}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        QCOMPARE(propertiesDialogTitles(run), QStringList{"Edit Bookmark Parameters"});
        const QStringList noteMenu = zyvtest::ScriptedRun::texts(run.recorded("ComponentContextMenu").value(0).value("texts"));
        QCOMPARE(noteMenu.mid(noteMenu.size() - 7),
                 (QStringList{"Word Wrap", "Follow Attached Object", "Attach to Feature Type...", "Attach to Transformer...",
                              "Attach to Connection...", "Attach to Bookmark...", "Detach"}));

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 4);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[0].value("undo")), QStringList{"Rename Transformer"});
        QVERIFY(propertiesNodesOf(workspaces[0], QString()).contains("Ranking"));
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[1].value("undo")), (QStringList{"Edit Bookmark Parameters", "Rename Transformer"}));
        QVERIFY(propertiesNodesOf(workspaces[1], QString()).contains("Roads report"));
        const QStringList wrapped = zyvtest::ScriptedRun::texts(workspaces[2].value("undo"));
        QCOMPARE(wrapped.size(), 3);
        QVERIFY2(wrapped.first().endsWith(QLatin1String("Word Wrap in Annotation")), qPrintable(wrapped.first()));
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[3].value("undo")), (QStringList{"Edit Bookmark Parameters", "Rename Transformer"}));
    }

    // A double-click on a loop opens "Edit Loop Parameters"; on a custom transformer's output port
    // "Edit Transformer Output"; on its loop port the choice of input to loop to. One step each.
    void loopAndPortDialogs()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ports.zqw"));
        QVERIFY(zyvtest::writeCleanerWorkspace(path, QStringLiteral("Loop"), true));
        const QString canvas = QStringLiteral("GraphicsView_Cleaner");
        const QJsonArray script{
            QJsonObject{{"doubleclick", QJsonObject{{"node", "Repeat"}}}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"click", "Cleaner"}},
            QJsonObject{{"doubleclick", QJsonObject{{"node", "Out"}}}, {"in", canvas}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"doubleclick", QJsonObject{{"node", "Loop"}}}, {"in", canvas}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{
            QJsonObject{{"match", "Edit Loop Parameters"}, {"answer", "Ok"}, {"values", QJsonObject{{"LOOP_LIMIT", "7"}}}},
            QJsonObject{{"match", "Edit Transformer Output"}, {"answer", "Ok"}, {"values", QJsonObject{{"NAME", "Cleaned"}}}},
            QJsonObject{{"match", "Select Input to Loop to"}, {"answer", "Ok"}, {"values", QJsonObject{{"CHOICEMAC", "Again"}}}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {path}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        QCOMPARE(propertiesDialogTitles(run),
                 (QStringList{"Edit Loop Parameters", "Edit Transformer Output", "Select Input to Loop to"}));

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 3);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[0].value("undo")), QStringList{"Edit Loop Parameters"});
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[1].value("undo")).value(0), QStringLiteral("Edit Custom Transformer Output 'Out'"));
        QVERIFY(propertiesNodesOf(workspaces[1], "Cleaner").contains("Cleaned"));
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[2].value("undo")).value(0), QStringLiteral("Edit Custom Transformer Loop"));
        QCOMPARE(propertiesNodesOf(workspaces[2], "Cleaner").count("Again"), 2);
        QVERIFY(!propertiesNodesOf(workspaces[2], "Cleaner").contains("Loop"));
    }
};

ZYV_TEST_MAIN(TestPropertiesProgram)
#include "tst_propertiesprogram.moc"
