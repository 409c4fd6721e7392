#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using zyvtest::ScriptedRun;

QJsonObject key(const char* name)
{
    return QJsonObject{{"key", name}};
}

// Steps that put the navigator's current row `downs` rows below the first.
QJsonArray navigatorRow(int downs)
{
    QJsonArray steps{QJsonObject{{"focus", "NavigatorTree"}}, key("Home")};
    for (int i = 0; i < downs; ++i)
        steps.append(key("Down"));
    return steps;
}

QJsonArray openMenu()
{
    return {key("Menu"), QJsonObject{{"record", "NavigatorContextMenu"}}};
}

} // namespace

// The navigator of the running editor on the sample with a schema reader: the context menu of each
// kind of row its readers, writers, feature types, attributes, parameters, transformer groups and
// resources show, one entry of each triggered, each change one undo step, all undone at the end.
class TestNavigatorKindsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachKindsMenuAndOneEntry()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        {
            QFile sample(zyvtest::sourceDir() + "/examples/sample.zqw");
            QVERIFY(sample.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(sample.readAll());
            const QString writer = QStringLiteral("    <dataset keyword=\"CSV_2\" reader=\"0\" format=\"CSV\">");
            QVERIFY(text.contains(writer));
            text.replace(writer, QStringLiteral("    <dataset keyword=\"CSV_3\" reader=\"1\" format=\"CSV\" role=\"SCHEMA_READER\">\n"
                                                "      <parameter name=\"CSV_3_DATASET\" value=\"data/roads.csv\" "
                                                "type=\"FILENAME_MUSTEXIST\" prompt=\"Source Dataset\"/>\n"
                                                "    </dataset>\n")
                                     + writer);
            QFile copy(workspace);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(text.toUtf8());
        }
        QVERIFY(QDir(dir.path()).mkdir("data"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/data/roads.csv", dir.filePath("data/roads.csv")));

        // The top rows: 0 CSV, 1 GEOJSON (readers), 2 CSV_2, 3 GEOJSON_2 (writers), 4 Transformers,
        // 5 Upgradeable Transformers, 6 Bookmarks, 7 User Parameters, 8 Workspace Resources. Rows further
        // down are visited first, so that what opens above does not move them.
        QJsonArray script;
        const auto add = [&script](const QJsonArray& steps) {
            for (const QJsonValue& step : steps)
                script.append(step);
        };
        const QJsonObject workspaceRecord{{"record", "workspace"}};
        // Workspace Resources: "Add Reader as Resource..." opens its dialog (cancelled).
        add(navigatorRow(8));
        add(openMenu());
        add({key("Down"), key("Return")});
        // The schema reader under it: "&Delete".
        add(navigatorRow(8));
        add({key("Right"), key("Down")});
        add(openMenu());
        add({key("D"), workspaceRecord});
        // User Parameters: the list's menu.
        add(navigatorRow(7));
        add(openMenu());
        add({key("Escape")});
        // The first upgrade group: its change log on the help key, and its menu.
        add(navigatorRow(5));
        add({key("Right"), key("Down"), key("F1")});
        add(openMenu());
        add({key("Escape")});
        // A transformer disabled on the canvas; "Enable All Transformers" of the folder that lists it.
        add({QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"press", QJsonObject{{"node", "LaneKilometres"}}}},
             QJsonObject{{"shortcut", "Ctrl+E"}}});
        add(navigatorRow(5));
        add(openMenu());
        add({key("Down"), key("Return"), workspaceRecord});
        // The writer's feature types: "Add Writer &Feature Type...".
        add(navigatorRow(2));
        add({key("Right"), key("Down"), key("Down"), key("Down")});
        add(openMenu());
        add({key("F"), workspaceRecord});
        // One of its attributes: selected (its feature type unfolds), then Delete.
        add(navigatorRow(5));
        add({key("Right"), key("Down"), key("Right"), key("Down"), key("Down"), key("Right"), key("Down"),
             QJsonObject{{"record", "NavigatorTree"}}, key("Delete"), workspaceRecord});
        // The reader's dataset parameter: "&Create User Parameter...".
        add(navigatorRow(0));
        add({key("Right"), key("Down")});
        add(openMenu());
        add({key("C"), workspaceRecord});
        for (int i = 0; i < 7; ++i)
            add({QJsonObject{{"shortcut", "Ctrl+Z"}}});
        add({workspaceRecord, QJsonObject{{"record", "NavigatorTree"}}, QJsonObject{{"quit", 0}}});
        const QJsonArray answers{
            QJsonObject{{"match", "Add Reader as Resource"}, {"answer", "Cancel"}},
            QJsonObject{{"match", "Deleting this schema reader"}, {"answer", "Yes"}},
            QJsonObject{{"match", "Feature Type"}, {"answer", "Ok"}, {"values", QJsonObject{{"NAME", "lanes"}}}},
            QJsonObject{{"match", "Add User Parameter"}, {"answer", "Ok"}, {"values", QJsonObject{{"PARAMETER_NAME", "ROADS_FILE"}}}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        const QString schema = QStringLiteral("Comma Separated Value (CSV) [CSV_3]");
        const QList<QJsonObject> menus = run.recorded("NavigatorContextMenu");
        QCOMPARE(menus.size(), 7);
        QCOMPARE(ScriptedRun::texts(menus.at(0).value("texts")), QStringList{"Add Reader as Resource..."});
        QCOMPARE(ScriptedRun::texts(menus.at(1).value("texts")),
                 (QStringList{"Delete", "Rename...", "View Source Data...", "Open Containing Folder",
                              QStringLiteral("Edit '%1' Parameters...").arg(schema), "Help"}));
        QCOMPARE(ScriptedRun::texts(menus.at(2).value("texts")), (QStringList{"Manage User Parameters", "Always Show References"}));
        QCOMPARE(ScriptedRun::texts(menus.at(2).value("items")), (QStringList{"Edit User Parameter Default Values...", "Paste User Parameter"}));
        QCOMPARE(ScriptedRun::texts(menus.at(3).value("texts")),
                 (QStringList{"Upgrade All AttributeManager Transformers...", "Show Changes"}));
        QCOMPARE(ScriptedRun::texts(menus.at(4).value("texts")), QStringList{"Enable All Transformers"});
        QCOMPARE(ScriptedRun::texts(menus.at(5).value("texts")), QStringList{"Add Writer Feature Type..."});
        QCOMPARE(ScriptedRun::texts(menus.at(6).value("texts")),
                 (QStringList{"Edit Parameter Value...", "Create User Parameter...", "Link to a Parameter..."}));

        // Each dialog as the script answered it; the help key showed the definition's change log.
        QStringList dialogs;
        for (const QJsonObject& line : run.lines("dialogs.jsonl")) {
            QVERIFY2(line.value("scripted").toBool(), qPrintable(line.value("text").toString()));
            dialogs << line.value("kind").toString() + QLatin1Char(':') + line.value("text").toString().section(QLatin1Char('\n'), 0, 0);
        }
        QCOMPARE(dialogs.size(), 5);
        QCOMPARE(dialogs.at(0), QStringLiteral("dialog:FormatDialog"));
        QVERIFY2(dialogs.at(1).startsWith(QLatin1String("warning:Deleting this schema reader")), qPrintable(dialogs.at(1)));
        QVERIFY2(dialogs.at(2).startsWith(QLatin1String("help:zqxchanges_")), qPrintable(dialogs.at(2)));
        QCOMPARE(dialogs.at(3), QStringLiteral("dialog:FeatureTypePropertiesDlg"));
        QCOMPARE(dialogs.at(4), QStringLiteral("dialog:UserParamDefinitionDlg"));

        // One step per change, newest first, and none left after the undos.
        const QList<QJsonObject> state = run.recorded("workspace");
        QCOMPARE(state.size(), 6);
        const QString deleted = QStringLiteral("Delete Reader '%1'").arg(schema);
        QCOMPARE(ScriptedRun::texts(state.at(0).value("undo")), QStringList{deleted});
        QCOMPARE(ScriptedRun::texts(state.at(1).value("undo")), (QStringList{"Enable Objects", "Disable Objects", deleted}));
        QCOMPARE(ScriptedRun::texts(state.at(2).value("undo")).value(0), QStringLiteral("Add Writer Feature Type"));
        QCOMPARE(ScriptedRun::texts(state.at(3).value("undo")).mid(0, 2), (QStringList{"Delete Attribute", "Expand Node"}));
        QCOMPARE(ScriptedRun::texts(state.at(4).value("undo")).value(0), QStringLiteral("Create User Parameter 'ROADS_FILE'"));
        QCOMPARE(ScriptedRun::texts(state.at(4).value("undo")).size(), 7);
        QVERIFY(ScriptedRun::texts(state.at(5).value("undo")).isEmpty());
        QVERIFY(!state.at(5).value("modified").toBool());

        // The attribute was the current row when Delete was pressed; undone, the schema reader is back.
        const QList<QJsonObject> trees = run.recorded("NavigatorTree");
        QCOMPARE(trees.size(), 2);
        QVERIFY(ScriptedRun::texts(trees.at(0).value("items")).contains(QStringLiteral("Attributes (4)")));
        const QStringList last = ScriptedRun::texts(trees.at(1).value("items"));
        QVERIFY2(last.contains(QStringLiteral("Workspace Resources (1)")) && last.contains(schema), qPrintable(last.join('|')));
    }
};

ZYV_TEST_MAIN(TestNavigatorKindsProgram)
#include "tst_navigatorkindsprogram.moc"
