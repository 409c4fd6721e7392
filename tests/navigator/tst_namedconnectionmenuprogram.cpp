#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "connections/connectionstorageapi.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

// The connection item, the sixth row the navigator shows (the reader, four folders, then "Database
// Connections" open on its one connection), and its menu. Rows are walked with keys rather than found by
// typing: typed letters that follow the last ones quickly extend that search instead of starting anew.
QJsonArray ncmConnectionMenu()
{
    QJsonArray steps{QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Home"}}};
    for (int row = 0; row < 5; ++row)
        steps.append(QJsonObject{{"key", "Down"}});
    steps.append(QJsonObject{{"key", "Menu"}});
    steps.append(QJsonObject{{"record", "NavigatorContextMenu"}});
    return steps;
}

} // namespace

// The navigator's database connection in the running editor: a reader of the stored connection
// "Roads DB" lists it under "Database Connections"; its menu tests it against a listener of this
// test, renames it in its dialog (the reference follows, with no undo step), replaces it by the stored
// connection "Other DB" (one step, undone with Ctrl+Z); saved at the end.
class TestNamedConnectionMenuProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testRenameReplaceUndo()
    {
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        zyvtest::ScriptedRun run;
        const QString settings = run.home.path() + QStringLiteral("/.config/zyv");
        ui::param::model::NamedConnection roads;
        roads.name = QStringLiteral("Roads DB");
        roads.type = QStringLiteral("POSTGRES");
        roads.settings = {{"HOST", "127.0.0.1"}, {"PORT", QString::number(listener.serverPort())}, {"DATABASE", "roads"}};
        roads.secrets = {{"PASSWORD", "pw"}};
        QString error;
        QVERIFY2(ui::param::model::ConnectionStorageAPI(0, settings).saveNamedConnection(roads, &error), qPrintable(error));
        ui::param::model::NamedConnection other = roads;
        other.name = QStringLiteral("Other DB");
        QVERIFY2(ui::param::model::ConnectionStorageAPI(0, settings).saveNamedConnection(other, &error), qPrintable(error));

        QTemporaryDir dir;
        const QString workspace = dir.filePath("roads.zqw");
        {
            TLSuperDoc doc;
            doc.mainDocument()->addReader(QStringLiteral("POSTGRES"), QStringLiteral("Roads DB"));
            QFile file(workspace);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(WorkspaceSaver::workspaceText(&doc, &error));
        }

        QJsonArray script{QJsonObject{{"record", "NavigatorTree"}}};
        const auto add = [&script](const QJsonArray& steps) {
            for (const QJsonValue& step : steps)
                script.append(step);
        };
        // "&Test Connection...", the last entry.
        add(ncmConnectionMenu());
        add({QJsonObject{{"key", "Up"}}, QJsonObject{{"key", "Return"}}});
        // "&Edit Connection...", the one above it.
        add(ncmConnectionMenu());
        add({QJsonObject{{"key", "Up"}}, QJsonObject{{"key", "Up"}}, QJsonObject{{"key", "Return"}},
             QJsonObject{{"record", "workspace"}}, QJsonObject{{"record", "NavigatorTree"}}});
        // "&Replace Connection...", the second entry.
        add(ncmConnectionMenu());
        add({QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Return"}},
             QJsonObject{{"record", "workspace"}}, QJsonObject{{"shortcut", "Ctrl+Z"}},
             QJsonObject{{"record", "workspace"}}, QJsonObject{{"menu", "File > Save"}}, QJsonObject{{"quit", 0}}});
        const QJsonArray answers{
            QJsonObject{{"match", "Test Connection"}, {"answer", "Ok"}},
            QJsonObject{{"match", "Edit Database Connection"}, {"answer", "Ok"}, {"values", QJsonObject{{"name", "Roads Main"}}}},
            QJsonObject{{"match", "Replace Connection"}, {"answer", "Ok"}, {"values", QJsonObject{{"CONN", "Other DB"}}}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        const QList<QJsonObject> trees = run.recorded("NavigatorTree");
        QCOMPARE(trees.size(), 2);
        QVERIFY2(zyvtest::ScriptedRun::texts(trees.at(0).value("items")).contains(QStringLiteral("Database Connections (1)")),
                 qPrintable(zyvtest::ScriptedRun::texts(trees.at(0).value("items")).join('|')));
        QVERIFY(zyvtest::ScriptedRun::texts(trees.at(0).value("items")).contains(QStringLiteral("Roads DB")));
        QVERIFY(zyvtest::ScriptedRun::texts(trees.at(1).value("items")).contains(QStringLiteral("Roads Main")));

        const QList<QJsonObject> menus = run.recorded("NavigatorContextMenu");
        QCOMPARE(menus.size(), 3);
        QCOMPARE(zyvtest::ScriptedRun::texts(menus.at(0).value("texts")),
                 (QStringList{"Show References", "Replace Connection...", "Embed Connection Parameters...",
                              "Edit Connection...", "Test Connection..."}));

        QStringList dialogs;
        for (const QJsonObject& line : run.lines("dialogs.jsonl")) {
            QVERIFY2(line.value("scripted").toBool(), qPrintable(line.value("title").toString()));
            dialogs << line.value("kind").toString() + ':' + line.value("title").toString();
        }
        QCOMPARE(dialogs.mid(0, 3), (QStringList{"information:Test Connection", "dialog:Edit Database Connection",
                                                 "dialog:Replace Connection 'Roads Main'"}));

        const QList<QJsonObject> state = run.recorded("workspace");
        QCOMPARE(state.size(), 3);
        // The rename reaches the references with no step of its own: no undo can part the workspace
        // from the store, which keeps the new name. The workspace is unsaved after it.
        QCOMPARE(zyvtest::ScriptedRun::texts(state.at(0).value("undo")), QStringList());
        QVERIFY(state.at(0).value("modified").toBool());
        QCOMPARE(zyvtest::ScriptedRun::texts(state.at(1).value("undo")),
                 QStringList{"Replace Connection 'Roads Main' with 'Other DB'"});
        QCOMPARE(zyvtest::ScriptedRun::texts(state.at(2).value("undo")), QStringList());
        QVERIFY(state.at(2).value("modified").toBool());
        QCOMPARE(ui::param::model::ConnectionStorageAPI(0, settings).getNamedConnections(),
                 (QStringList{"Other DB", "Roads Main"}));

        QFile saved(workspace);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(text.contains("Roads Main"));
        QVERIFY(!text.contains("Other DB"));
    }
};

ZYV_TEST_MAIN(TestNamedConnectionMenuProgram)
#include "tst_namedconnectionmenuprogram.moc"
