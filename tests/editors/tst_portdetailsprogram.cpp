/*
 * Drives the real zyvtrellan program through JSON scripts and checks what it reports about a
 * custom transformer's ports. Each test writes a small workspace into a temporary directory, runs
 * a script of clicks, keys and "record" steps on it, and then reads the recorded snapshots back in
 * script order. The snapshots give the editor's contents, the undo list and the node names at the
 * moment of recording. At the end the test loads the saved file into a TLSuperDoc of its own, so
 * the result on disk is judged apart from what the program said about itself.
 */
#include "cleanerworkspace.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Picks the names of one document's nodes out of a "workspace" snapshot, in recorded order and
// with duplicates kept, because the tests count repeated names. A snapshot without "nodes" gives
// an empty list, not an error, so the caller's comparison is what fails.
QStringList nodesOf(const QJsonObject& record, const QString& document)
{
    QStringList names;
    for (const QJsonValue& node : record.value("nodes").toArray())
        if (node.toObject().value("document").toString() == document)
            names.append(node.toObject().value("name").toString());
    return names;
}

} // namespace

// The port editors in the running editor: on the custom transformer's tab, a press on its output port
// shows the output editor in the Parameter Editor, where a new name typed and applied is one step; a
// press on its loop port shows the choice of input, where another input applied is one step; Ctrl+Z
// takes the last back, and the saved workspace keeps the rest. On an input port an attribute is exposed,
// undone and redone.
class TestPortDetailsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outputAndLoopPorts()
    {
        QTemporaryDir dir;
        // The same path is handed to the program and loaded again at the end, so the directory
        // object has to live until the test function returns.
        const QString path = dir.filePath(QStringLiteral("ports.zqw"));
        QVERIFY(zyvtest::writeCleanerWorkspace(path, QStringLiteral("Again"), false));
        const QString canvas = QStringLiteral("GraphicsView_Cleaner");
        // Order matters here: a "record" step sees the state left by the steps before it. Ctrl+A
        // selects the old name so that typing replaces it, and the focus goes back to the canvas
        // before Ctrl+Z so that the shortcut is not taken by the editor's fields.
        const QJsonArray script{
            QJsonObject{{"menu", "Build > Show Parameter Editor"}},
            QJsonObject{{"click", "Cleaner"}},
            QJsonObject{{"press", QJsonObject{{"node", "Out"}}}, {"in", canvas}},
            QJsonObject{{"record", "ParameterEditor"}},
            QJsonObject{{"focus", "NAME"}},
            QJsonObject{{"key", "Ctrl+A"}},
            QJsonObject{{"type", "Cleaned"}},
            QJsonObject{{"click", "applyButton"}, {"in", "ParameterEditor"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"press", QJsonObject{{"node", "Again"}, {"offset", QJsonArray{0, -200}}}}, {"in", canvas}},
            QJsonObject{{"record", "ParameterEditor"}},
            QJsonObject{{"focus", "Loop to"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"click", "applyButton"}, {"in", "ParameterEditor"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", canvas}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"shortcut", "Ctrl+S"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        // On failure the last 2000 bytes of the program's standard error become the message, since
        // the cause lies in another process.
        QVERIFY2(run.run("zyvtrellan", {path}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        // Checked apart from the exit code, because the script ends with its own "quit" 0 and a
        // step that went wrong need not change that code.
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        const QList<QJsonObject> editors = run.recorded("ParameterEditor");
        // The count comes before the indexing: a failed QCOMPARE leaves the test function, so
        // editors[0] and editors[1] are in range below.
        QCOMPARE(editors.size(), 2);
        QVERIFY(editors[0].value("texts").toArray().contains(QJsonValue("Transformer Output Name")));
        QCOMPARE(editors[0].value("fields").toObject().value("NAME").toString(), QStringLiteral("Out"));
        QVERIFY(editors[1].value("texts").toArray().contains(QJsonValue("Loop to")));

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        // One snapshot after the output's Apply, one after the loop's Apply and one after Ctrl+Z.
        QCOMPARE(workspaces.size(), 3);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[0].value("undo")), QStringList{"Edit Custom Transformer Output"});
        QVERIFY(nodesOf(workspaces[0], "Cleaner").contains("Cleaned"));
        // The undo list has the newest step first, so the loop edit stands before the output edit.
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[1].value("undo")), (QStringList{"Edit Custom Transformer Loop", "Edit Custom Transformer Output"}));
        // A loop port goes by the name of the input it leads to. With the loop moved from Again to
        // In, the name In occurs twice, for the input and for the loop; after the undo below,
        // Again occurs twice instead.
        QCOMPARE(nodesOf(workspaces[1], "Cleaner").count("In"), 2);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[2].value("undo")), QStringList{"Edit Custom Transformer Output"});
        QCOMPARE(nodesOf(workspaces[2], "Cleaner").count("Again"), 2);

        TLSuperDoc saved;
        WorkspaceLoader loader(&saved, path);
        QVERIFY2(loader.loadFile(true, false, -1), qPrintable(loader.errorString()));
        QStringList ports;
        for (TLSubDocIONode* port : saved.subDocument(QStringLiteral("Cleaner"))->subDocNodes())
            ports.append(port->name());
        // The second Again is the loop port, back at its old target because the save came after
        // the undo, while Cleaned shows that the earlier rename was kept.
        QCOMPARE(ports, (QStringList{"In", "Again", "Cleaned", "Again"}));
    }

    // On the input port: "Add..." names road_type in the scripted dialog, Apply exposes it as one step
    // named after the port (the user parameter ROAD_TYPE and the attribute on the published input), and
    // Ctrl+Z takes both back.
    void exposeAnAttributeAndUndo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ports.zqw"));
        QVERIFY(zyvtest::writeCleanerWorkspace(path, QStringLiteral("Again"), false));
        const QString canvas = QStringLiteral("GraphicsView_Cleaner");
        const QJsonArray script{
            QJsonObject{{"menu", "Build > Show Parameter Editor"}},
            QJsonObject{{"click", "Cleaner"}},
            QJsonObject{{"press", QJsonObject{{"node", "In"}}}, {"in", canvas}},
            QJsonObject{{"click", "Add..."}, {"in", "ParameterEditor"}},
            QJsonObject{{"record", "ParameterEditor"}},
            QJsonObject{{"click", "applyButton"}, {"in", "ParameterEditor"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", canvas}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"shortcut", "Ctrl+Shift+Z"}},
            QJsonObject{{"shortcut", "Ctrl+S"}},
            QJsonObject{{"quit", 0}},
        };
        // The dialog is answered from this list, given to the run beside the script: the "Add..."
        // click opens it, and the values are keyed by the names of its fields.
        const QJsonArray answers{QJsonObject{{"match", "Expose Attribute"},
                                             {"answer", "Ok"},
                                             {"values", QJsonObject{{"ATTR_NAME", "road_type"}, {"ATTR_TYPE", "int32"}}}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {path}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        // Looks for a log line with both the right title and the scripted mark, which proves that
        // the dialog opened and took the prepared answer.
        bool asked = false;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            asked = asked || (line.value("title").toString() == QLatin1String("Expose Attribute")
                              && line.value("scripted").toBool());
        QVERIFY(asked);
        const QList<QJsonObject> editors = run.recorded("ParameterEditor");
        QCOMPARE(editors.size(), 1);
        // This snapshot was taken before Apply, so road_type is listed in the editor while the
        // workspace has yet to get its step.
        QVERIFY(editors[0].value("items").toArray().contains(QJsonValue("road_type")));
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 2);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[0].value("undo")), QStringList{"Edit Custom Transformer Input 'In'"});
        // One Ctrl+Z empties the list, which shows that the parameter and the attribute were added
        // as a single step.
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[1].value("undo")), QStringList());

        // Redone and saved: the parameter and the attribute that refers to it are in the file.
        TLSuperDoc saved;
        WorkspaceLoader loader(&saved, path);
        QVERIFY2(loader.loadFile(true, false, -1), qPrintable(loader.errorString()));
        TLSubDoc* sub = saved.subDocument(QStringLiteral("Cleaner"));
        QVERIFY(sub->globalParameterManager()->getParameters(kUserParameter).contains(QStringLiteral("ROAD_TYPE")));
        // The input port is the first of the sub-document's nodes, in the same order as the list
        // of ports checked in the other test.
        TLSubDocIONode* in = sub->subDocNodes().first();
        const TLAttribute* attribute = in->featureTypes().first()->attribute(QStringLiteral("road_type"));
        // Stops the test on a missing attribute before the next line dereferences the pointer.
        QVERIFY(attribute);
        // The raw value is the reference itself, $(ROAD_TYPE), and not what the parameter would
        // evaluate to.
        QCOMPARE(attribute->value(TLParameterOwner::kUnpackRaw), QStringLiteral("$(ROAD_TYPE)"));
    }
};

ZYV_TEST_MAIN(TestPortDetailsProgram)
#include "tst_portdetailsprogram.moc"
