/*
 * Drives the zyvtrellan program through scripted user steps and checks what it reports afterwards.
 * Each test copies the sample workspace into a temporary folder, builds a JSON list of steps and a
 * JSON list of dialog answers, and hands both to a ScriptedRun. The checks then go from the
 * outside in: the run itself, its exit code, the step errors, the dialogs, and last the recorded
 * workspace states. Those states are read by position, so the nth "record" step for "workspace" in
 * a script is element n-1 in the checks, and adding or moving one shifts the indexes below it.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Matches the document name exactly, and keeps the order and any duplicates of the record. A null
// QString selects the nodes whose "document" is empty or absent, because toString() gives an empty
// string for both; the tests use this for the nodes outside any custom transformer.
QStringList programNodesOf(const QJsonObject& record, const QString& document)
{
    QStringList names;
    // A record without a "nodes" array yields an empty list here, not an error.
    for (const QJsonValue& node : record.value("nodes").toArray())
        if (node.toObject().value("document").toString() == document)
            names.append(node.toObject().value("name").toString());
    return names;
}

// Returns the path of the copy, or a null string if copying failed, so callers check for empty
// before they start the program. The copy lives inside dir and is deleted with it.
QString copySample(const QTemporaryDir& dir)
{
    const QString workspace = dir.filePath("sample.zqw");
    if (!QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace))
        return QString();
    // QFile::copy carries the source's permissions over, so a read-only source tree would give a
    // read-only workspace without this.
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
        // Declared before the run, so it is destroyed after it and the workspace file outlasts the
        // ScriptedRun.
        QTemporaryDir dir;
        const QString workspace = copySample(dir);
        QVERIFY(!workspace.isEmpty());
        // The two records bracket the undo: the first shows the state with the transformer made,
        // the second the state after Ctrl+Z.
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
        // The count is checked before first() is called, since a failed QCOMPARE leaves the test
        // function and first() needs a non-empty list.
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().value("title").toString(), QStringLiteral("Create Custom Transformer"));
        QVERIFY(dialogs.first().value("scripted").toBool());
        QCOMPARE(dialogs.first().value("values").toObject().value("TITLE").toString(), QStringLiteral("Ranker"));

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 2);
        // Comparing the whole undo list, not just its top entry, proves that the creation took a
        // single step.
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[0].value("undo")),
                 QStringList{"Create Custom Transformer 'Ranker'"});
        // Together these three checks tell a move from a copy: "Rank" is in the new document, gone
        // from the outer one, and "Ranker" stands there instead.
        QVERIFY(programNodesOf(workspaces[0], "Ranker").contains("Rank"));
        QVERIFY(!programNodesOf(workspaces[0], QString()).contains("Rank"));
        QVERIFY(programNodesOf(workspaces[0], QString()).contains("Ranker"));
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[1].value("undo")), QStringList{});
        QVERIFY(programNodesOf(workspaces[1], QString()).contains("Rank"));
        QVERIFY(programNodesOf(workspaces[1], "Ranker").isEmpty());
    }

    // Build > Transformers > Create Custom Transformer with nothing selected: an empty one, with its
    // input and output nodes, under the name answered.
    void menuBarMakesAnEmptyOne()
    {
        QTemporaryDir dir;
        const QString workspace = copySample(dir);
        QVERIFY(!workspace.isEmpty());
        const QJsonArray script{
            QJsonObject{{"menu", "Build > Transformers > Create Custom Transformer"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{QJsonObject{{"match", "Create Custom Transformer"},
                                             {"answer", "Ok"},
                                             {"values", QJsonObject{{"TITLE", "Blank"}}}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 1);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[0].value("undo")), QStringList{"Create Custom Transformer 'Blank'"});
        // Sorted because the order in which the record lists the nodes doesn't matter; the
        // comparison still fails on an extra or a missing node.
        QStringList inside = programNodesOf(workspaces[0], "Blank");
        inside.sort();
        QCOMPARE(inside, (QStringList{"Input", "Output"}));
        QVERIFY(programNodesOf(workspaces[0], QString()).contains("Blank"));
    }

    // "Auto Connect..." from Rank's menu (its mnemonic "o"): the writer CSV_2 has no feature type
    // "Output", so one is made from "major_roads" and connected; again, nothing more to do and no step;
    // Ctrl+Z takes the connection and the feature type back. The bookmark's menu offers "Create Custom
    // Transformer..." (the second "s"), refused: it frames the writer's feature type.
    void autoConnectAndTheRefusedBookmark()
    {
        QTemporaryDir dir;
        const QString workspace = copySample(dir);
        QVERIFY(!workspace.isEmpty());
        const QJsonObject rank{{"node", "Rank"}};
        // Four workspace records: after the first connection, after the repeated one, after the
        // undo and after the refusal. Since the repeated connection must add no step, a single
        // Ctrl+Z has to empty the undo list.
        const QJsonArray script{
            QJsonObject{{"press", rank}, {"button", "right"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
            QJsonObject{{"key", "o"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"press", rank}, {"button", "right"}},
            QJsonObject{{"key", "o"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"press", QJsonObject{{"node", "Major roads report"}}}, {"button", "right"}},
            // "s" is also the mnemonic of "&Select All Objects in Bookmark", above it: the second press
            // reaches "Create Cu&stom Transformer...".
            QJsonObject{{"key", "s"}},
            QJsonObject{{"key", "s"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        // The connection dialog comes up twice, hence "repeat" on its answer; the refusal comes up
        // once.
        const QJsonArray answers{
            QJsonObject{{"match", "AutoConnect"},
                        {"answer", "Ok"},
                        {"values", QJsonObject{{"writer", "CSV_2"}, {"clone", "major_roads"}}},
                        {"repeat", true}},
            QJsonObject{{"match", "Unable to create custom transformer"}, {"answer", "Ok"}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        // value(0) gives an empty object if no menu was recorded, so the check below fails with a
        // message instead of reading past the list.
        const QStringList entries = zyvtest::ScriptedRun::texts(run.recorded("ComponentContextMenu").value(0).value("texts"));
        QVERIFY2(entries.contains("Auto Connect...") && entries.contains("Create Custom Transformer..."),
                 qPrintable(entries.join(QLatin1String(" | "))));

        QStringList titles;
        for (const QJsonObject& line : run.lines("dialogs.jsonl")) {
            titles.append(line.value("title").toString());
            QVERIFY(line.value("scripted").toBool());
        }
        // Fixes number and order at once, which also guarantees that last() below has an element.
        QCOMPARE(titles, (QStringList{"AutoConnect", "AutoConnect", "Unable to create custom transformer"}));
        const QList<QJsonObject> dialogs = run.lines("dialogs.jsonl");
        QVERIFY(dialogs.last().value("informative").toString().endsWith("Major roads report"));

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 4);
        // Turns each link into one text, for example from "Rank/Output" and to "Output/Output"
        // into "Rank/Output -> Output/Output", so that links can be counted and compared as
        // strings.
        const auto links = [](const QJsonObject& record) {
            QStringList texts;
            for (const QJsonValue& link : record.value("links").toArray())
                texts.append(link.toObject().value("from").toString() + " -> " + link.toObject().value("to").toString());
            return texts;
        };
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[0].value("undo")), QStringList{"Auto Connect Transformer"});
        // count() matches whole entries, so 1 rules out a duplicate connection as well as a
        // missing one.
        QCOMPARE(links(workspaces[0]).count("Rank/Output -> Output/Output"), 1);
        QVERIFY(programNodesOf(workspaces[0], QString()).contains("Output"));
        // Already connected: no second connection, no second step.
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[1].value("undo")), QStringList{"Auto Connect Transformer"});
        // Compares every link in order, so a second connection anywhere would show, not only one
        // from Rank.
        QCOMPARE(links(workspaces[1]), links(workspaces[0]));
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[2].value("undo")), QStringList{});
        QCOMPARE(links(workspaces[2]).count("Rank/Output -> Output/Output"), 0);
        QVERIFY(!programNodesOf(workspaces[2], QString()).contains("Output"));
        // Refused: nothing changed.
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces[3].value("undo")), QStringList{});
        // The baseline is the state after the undo, the last one recorded before the bookmark's
        // menu was opened.
        QCOMPARE(links(workspaces[3]), links(workspaces[2]));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it, under the name of this file.
ZYV_TEST_MAIN(TestCustomTransformerProgram)
#include "tst_customtransformerprogram.moc"
