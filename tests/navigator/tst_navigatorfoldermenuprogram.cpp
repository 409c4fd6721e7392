#include "cleanerworkspace.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"

#include "wsmodel/breakpoint.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QJsonArray nfmRow(int row, const QJsonArray& then)
{
    QJsonArray steps{QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Home"}}};
    for (int i = 0; i < row; ++i)
        steps.append(QJsonObject{{"key", "Down"}});
    for (const QJsonValue& step : then)
        steps.append(step);
    return steps;
}

} // namespace

// The folders of objects that need attention in the running editor: a workspace whose connection A -> B
// is disabled and carries a breakpoint. "Disabled Connections" enables it from its menu (one step, and the
// folder is gone); the breakpoint's row is deleted with the Delete key (one step "Remove Breakpoint",
// undone with Ctrl+Z); the "Breakpoints" folder offers its three commands.
class TestNavigatorFolderMenuProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }

    void testEnableDeleteUndo()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("links.zqw");
        {
            TLSuperDoc doc;
            TLMainDoc* main = doc.mainDocument();
            TLTransformerNode* a = main->addTransformer(QStringLiteral("Logger"), QStringLiteral("A"));
            TLTransformerNode* b = main->addTransformer(QStringLiteral("Logger"), QStringLiteral("B"), QPointF(400, 0));
            TLFeatLink* link = main->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
            link->addBreakpoint()->setName(QStringLiteral("Stop at B"));
            link->setEnabled(false);
            QString error;
            QVERIFY(zyvtest::writeAll(workspace, WorkspaceSaver::workspaceText(&doc, &error)));
        }

        // Rows: the transformers, then Disabled Connections, then Breakpoints.
        QJsonArray script{QJsonObject{{"record", "NavigatorTree"}}};
        const auto add = [&script](const QJsonArray& steps) {
            for (const QJsonValue& step : steps)
                script.append(step);
        };
        add(nfmRow(1, {QJsonObject{{"key", "Menu"}}, QJsonObject{{"record", "NavigatorContextMenu"}},
                       QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Return"}}, QJsonObject{{"record", "workspace"}},
                       QJsonObject{{"record", "NavigatorTree"}}}));
        // Breakpoints is now the second row; opened, its breakpoint is the third.
        add(nfmRow(1, {QJsonObject{{"key", "Right"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Delete"}},
                       QJsonObject{{"record", "workspace"}}, QJsonObject{{"shortcut", "Ctrl+Z"}},
                       QJsonObject{{"record", "workspace"}}}));
        add(nfmRow(1, {QJsonObject{{"key", "Menu"}}, QJsonObject{{"record", "NavigatorContextMenu"}},
                       QJsonObject{{"key", "Escape"}}, QJsonObject{{"quit", 0}}}));
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        const QList<QJsonObject> trees = run.recorded("NavigatorTree");
        QCOMPARE(trees.size(), 2);
        const QStringList before = zyvtest::ScriptedRun::texts(trees.at(0).value("items"));
        QVERIFY2(before.contains(QStringLiteral("Disabled Connections (1)")), qPrintable(before.join('|')));
        QVERIFY(before.contains(QStringLiteral("Breakpoints (1)")));
        const QStringList after = zyvtest::ScriptedRun::texts(trees.at(1).value("items"));
        QVERIFY2(!after.join('|').contains(QStringLiteral("Disabled Connections")), qPrintable(after.join('|')));

        const QList<QJsonObject> menus = run.recorded("NavigatorContextMenu");
        QCOMPARE(menus.size(), 2);
        QCOMPARE(zyvtest::ScriptedRun::texts(menus.at(0).value("texts")), QStringList{"Enable All Connections"});
        // Disable is the one that would change something: the others show, disabled.
        QStringList breakpointEntries = zyvtest::ScriptedRun::texts(menus.at(1).value("texts"))
            + zyvtest::ScriptedRun::texts(menus.at(1).value("items"));
        breakpointEntries.sort();
        QCOMPARE(breakpointEntries,
                 (QStringList{"Disable All Breakpoints", "Enable All Breakpoints", "Remove All Breakpoints"}));

        const QList<QJsonObject> state = run.recorded("workspace");
        QCOMPARE(state.size(), 3);
        const QStringList enabled = zyvtest::ScriptedRun::texts(state.at(0).value("undo"));
        QCOMPARE(enabled.size(), 1);
        const QStringList removed = zyvtest::ScriptedRun::texts(state.at(1).value("undo"));
        QCOMPARE(removed, (QStringList{"Remove Breakpoint", enabled.first()}));
        QCOMPARE(zyvtest::ScriptedRun::texts(state.at(2).value("undo")), enabled);
    }

    // The main document's Loops folder collapses every loop from its menu (one step); the custom
    // transformer's Inputs folder, on its own tab, offers "Expose External Attribute...", which works on
    // the published input (here telling that nothing upstream offers attributes).
    void testLoopsAndInputsMenus()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("cleaner.zqw");
        QVERIFY(zyvtest::writeCleanerWorkspace(workspace, QStringLiteral("Back"), true));
        // Rows of the main document: the transformers, the bookmarks, then the loops.
        QJsonArray script = nfmRow(2, {QJsonObject{{"key", "Menu"}}, QJsonObject{{"record", "NavigatorContextMenu"}},
                                       QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Return"}},
                                       QJsonObject{{"record", "workspace"}}, QJsonObject{{"click", "Cleaner"}},
                                       QJsonObject{{"record", "NavigatorTree"}}});
        for (const QJsonValue& step : nfmRow(0, {QJsonObject{{"key", "Menu"}}, QJsonObject{{"record", "NavigatorContextMenu"}},
                                                 QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Return"}},
                                                 QJsonObject{{"quit", 0}}}))
            script.append(step);
        const QJsonArray answers{QJsonObject{{"match", "No attributes available"}, {"answer", "Ok"}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        const QList<QJsonObject> menus = run.recorded("NavigatorContextMenu");
        QCOMPARE(menus.size(), 2);
        QCOMPARE(zyvtest::ScriptedRun::texts(menus.at(0).value("texts")) + zyvtest::ScriptedRun::texts(menus.at(0).value("items")),
                 (QStringList{"Collapse All", "Expand All"}));
        QCOMPARE(zyvtest::ScriptedRun::texts(menus.at(1).value("texts")), QStringList{"Expose External Attribute..."});
        const QList<QJsonObject> state = run.recorded("workspace");
        QCOMPARE(state.size(), 1);
        QCOMPARE(zyvtest::ScriptedRun::texts(state.at(0).value("undo")).size(), 1);
        const QStringList tree = zyvtest::ScriptedRun::texts(run.recorded("NavigatorTree").value(0).value("items"));
        QVERIFY2(tree.value(0) == QStringLiteral("Inputs (2)") && tree.value(1).startsWith(QStringLiteral("Outputs (")),
                 qPrintable(tree.join('|')));

        // Nothing upstream of the transformer's one use: the entry says that no attribute can be exposed.
        const QList<QJsonObject> dialogs = run.lines("dialogs.jsonl");
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().value("title").toString(), QStringLiteral("Expose External Attribute"));
        QCOMPARE(dialogs.first().value("text").toString(), QStringLiteral("No attributes available."));
        QVERIFY(dialogs.first().value("scripted").toBool());
    }
};

ZYV_TEST_MAIN(TestNavigatorFolderMenuProgram)
#include "tst_navigatorfoldermenuprogram.moc"
