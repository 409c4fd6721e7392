#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// The two connection docks in the running editor, on a copy of the sample: Feature Type Connections
// joins the parks reader to the parks_tagged writer as one step, and its Auto Connect, finding no
// destination of a matching name, records none; the new connection selected on the canvas shows in
// Attribute Connections, whose Auto Connect joins the attributes of equal names as one step that Ctrl+Z
// takes back, and whose Connect joins a pair by hand.
class TestConnectionPanelsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectFromBothPanels()
    {
        const QJsonArray script{
            QJsonObject{{"menu", "Build > Show Feature Type Connections"}},
            // The list makes its first row current when it gets the focus: Down and Up select it.
            QJsonObject{{"focus", "sourceObjects"}}, QJsonObject{{"key", "Down"}}, QJsonObject{{"key", "Up"}},
            QJsonObject{{"focus", "destObjects"}}, QJsonObject{{"key", "Down"}},
            QJsonObject{{"click", "connect"}, {"in", "feature type connections"}},
            QJsonObject{{"record", "feature type connections"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"click", "autoconnect"}, {"in", "feature type connections"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"menu", "Build > Show Attribute Connections"}},
            QJsonObject{{"press", QJsonObject{{"link", "parks"}, {"output", "parks"}, {"index", 1}}}},
            QJsonObject{{"record", "attribute connections"}},
            QJsonObject{{"click", "autoconnect"}, {"in", "attribute connections"}},
            QJsonObject{{"record", "attribute connections"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"focus", "sourceAttrs"}}, QJsonObject{{"key", "Down"}},
            QJsonObject{{"focus", "destAttrs"}}, QJsonObject{{"key", "Down"}},
            QJsonObject{{"click", "connect"}, {"in", "attribute connections"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        const QList<QJsonObject> features = run.recorded("feature type connections");
        QCOMPARE(features.size(), 1);
        QVERIFY(features.first().value("items").toArray().contains(QJsonValue("parks -> parks_tagged")));

        const auto undo = [](const QJsonObject& record) {
            QStringList texts;
            for (const QJsonValue& text : record.value("undo").toArray())
                texts.append(text.toString());
            return texts;
        };
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 5);
        QCOMPARE(undo(workspaces[0]), QStringList{"Feature Connections: Connect"});
        QCOMPARE(undo(workspaces[1]), QStringList{"Feature Connections: Connect"}); // no empty step
        QCOMPARE(undo(workspaces[2]), (QStringList{"Attribute Connections: AutoConnect", "Feature Connections: Connect"}));
        QCOMPARE(undo(workspaces[3]), QStringList{"Feature Connections: Connect"});
        QCOMPARE(undo(workspaces[4]), (QStringList{"Attribute Connections: Connect", "Feature Connections: Connect"}));

        const QList<QJsonObject> attributes = run.recorded("attribute connections");
        QCOMPARE(attributes.size(), 2);
        // The panel followed the canvas: the reader's and the writer's attributes are listed.
        QVERIFY(attributes[0].value("items").toArray().contains(QJsonValue("park_name")));
        QVERIFY(attributes[0].value("items").toArray().contains(QJsonValue("area_m2")));
        QVERIFY(attributes[1].value("items").toArray().contains(QJsonValue("area_ha -> area_ha")));
    }
};

ZYV_TEST_MAIN(TestConnectionPanelsProgram)
#include "tst_connectionpanelsprogram.moc"
