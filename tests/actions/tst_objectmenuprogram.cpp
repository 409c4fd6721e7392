#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QStringList strings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

} // namespace

// The connection menu in the running editor on the sample workspace, opened by a right click and by the
// menu key on the selected connection; a second connection from one output port offers its runtime
// order, whose dialog the menu's entry opens (accepted as it is: no step).
class TestObjectMenuProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectionMenuAndRuntimeOrder()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QJsonObject passed{{"link", "MajorRoads"}, {"output", "Passed"}};
        const QJsonObject second{{"link", "UniqueRoads"}, {"output", "Unique"}, {"index", 1}};
        const QJsonArray script{
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"press", passed}, {"button", "right"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
            QJsonObject{{"key", "Escape"}},
            // The connection stays selected: the menu key asks for its menu.
            QJsonObject{{"key", "Menu"}},
            QJsonObject{{"record", "CanvasContextMenu"}},
            QJsonObject{{"key", "Escape"}},
            QJsonObject{{"drag", QJsonObject{{"node", "UniqueRoads"}, {"output", "Unique"}}},
                        {"to", QJsonObject{{"node", "Rank"}, {"input", "Input"}}}},
            QJsonObject{{"press", second}, {"button", "right"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
            // Its runtime order is the entry above the zoom and Properties..., the last one.
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Up"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{QJsonObject{{"match", "Connection Runtime Order"}, {"answer", "Ok"}},
                                 QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        const QList<QJsonObject> clicked = run.recorded("ComponentContextMenu");
        QCOMPARE(clicked.size(), 2);
        const QStringList entries = strings(clicked.first().value("texts"));
        for (const char* entry : {"Disable", "Hide", "Insert Logger", "Insert Junction", "Attach Annotation",
                                  "Zoom to Connection", "Properties..."})
            QVERIFY2(entries.contains(entry), entry);
        // One connection from its port: no runtime order to set.
        QVERIFY(!entries.contains("Set Connection Runtime Order..."));
        const QList<QJsonObject> keyed = run.recorded("CanvasContextMenu");
        QCOMPARE(keyed.size(), 1);
        QVERIFY(keyed.first().value("visible").toBool());
        QCOMPARE(strings(keyed.first().value("texts")), entries);

        const QStringList ordered = strings(clicked.last().value("texts"));
        QCOMPARE(ordered.mid(ordered.size() - 3),
                 (QStringList{"Set Connection Runtime Order...", "Zoom to Connection", "Properties..."}));
        QList<QJsonObject> dialogs;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("title").toString() == QLatin1String("Connection Runtime Order"))
                dialogs.append(line);
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(dialogs.first().value("scripted").toBool());
        // The connection made is the last step: accepting the order as shown added none.
        const QList<QJsonObject> state = run.recorded("workspace");
        QCOMPARE(state.size(), 1);
        QCOMPARE(strings(state.first().value("undo")).value(0), QStringLiteral("Connect Port"));
    }
    // A transformer's menu on the sample renames it in place: right click, "&Rename" (below the run
    // block and the edit entries), the new name typed, Return: one step.
    void renameFromTheNodeMenu()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QJsonArray script{
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"press", QJsonObject{{"node", "UniqueRoads"}}}, {"button", "right"}},
            QJsonObject{{"record", "ComponentContextMenu"}},
        };
        for (int i = 0; i < 7; ++i)
            script.append(QJsonObject{{"key", "Down"}});
        script.append(QJsonObject{{"key", "Return"}});
        script.append(QJsonObject{{"type", "Deduplicated"}});
        script.append(QJsonObject{{"key", "Return"}});
        script.append(QJsonObject{{"record", "workspace"}});
        script.append(QJsonObject{{"quit", 0}});
        zyvtest::ScriptedRun run;
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script,
                        {QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QStringList entries = strings(run.recorded("ComponentContextMenu").value(0).value("texts"));
        QCOMPARE(entries.mid(0, 7), (QStringList{"Run", "Inspect cached features...", "Cut", "Copy", "Delete", "Duplicate", "Rename"}));
        const QList<QJsonObject> state = run.recorded("workspace");
        QCOMPARE(state.size(), 1);
        QCOMPARE(strings(state.first().value("undo")), QStringList{"Rename Transformer"});
        QStringList names;
        for (const QJsonValue& transformer : state.first().value("transformers").toArray())
            names << transformer.toObject().value("name").toString();
        QVERIFY2(names.contains("Deduplicated") && !names.contains("UniqueRoads"), qPrintable(names.join(", ")));
    }
};

ZYV_TEST_MAIN(TestObjectMenuProgram)
#include "tst_objectmenuprogram.moc"
