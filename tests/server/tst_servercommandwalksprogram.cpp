// What a user does with a local ZYV Corvix server in the running editor, played from outside: a
// developer deletion from the Utilities menu after connecting from the toolbar, File > Save as Template
// publishing a template (the wizard asking for the connection itself), and the navigator's Deployment
// Parameters list creating a deployment parameter on the server.
#include "zyvcorvixserver.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QJsonObject swkNamed(const QString& name, const QJsonObject& extra = {})
{
    QJsonObject record = extra;
    record.insert(QStringLiteral("name"), name);
    return record;
}

QJsonObject swkConnectAnswer(const zyvtest::CorvixServer& server)
{
    return QJsonObject{{"match", "Connect to ZYV Corvix"},
                       {"answer", "Connect"},
                       {"values", QJsonObject{{"address", server.url().toString()}, {"token", QString::fromLatin1(server.token())}}}};
}

QStringList swkNames(const QJsonArray& records)
{
    QStringList names;
    for (const QJsonValue record : records)
        names.append(record.toObject().value("name").toString());
    return names;
}

// Every dialog the run showed, "title: answer"; each one must have been scripted.
QStringList swkDialogs(const zyvtest::ScriptedRun& run, bool* allScripted)
{
    QStringList dialogs;
    *allScripted = true;
    for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl"))) {
        *allScripted = *allScripted && line.value("scripted").toBool();
        dialogs.append(line.value("title").toString() + QStringLiteral(": ") + line.value("answer").toString());
    }
    return dialogs;
}

QString swkSample(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("sample.zqw"));
    return QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), path) ? path : QString();
}

} // namespace

class TestServerCommandWalksProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void developerDeletesWebServices();
    void saveAsTemplatePublishes();
    void navigatorCreatesADeploymentParameter();
};

void TestServerCommandWalksProgram::developerDeletesWebServices()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(QJsonObject{{"webServices", QJsonArray{swkNamed("Tiles"), swkNamed("Geocoder")}}}),
             qPrintable(server.error()));
    const QJsonArray script{QJsonObject{{"click", "ZYV Corvix"}, {"in", "ZYVTrellanToolbar"}},
                            QJsonObject{{"menu", "Utilities > Delete Web Services from Corvix"}},
                            QJsonObject{{"quit", 0}}};
    const QJsonArray answers{swkConnectAnswer(server),
                             QJsonObject{{"match", "Delete Web Services from Corvix"},
                                         {"answer", "Ok"},
                                         {"values", QJsonObject{{"Tiles", "Yes"}}}},
                             QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
    zyvtest::ScriptedRun run;
    QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {}, script, answers), run.standardError.right(2000).constData());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join('\n')));
    bool scripted = false;
    const QStringList dialogs = swkDialogs(run, &scripted);
    QVERIFY2(scripted, qPrintable(dialogs.join('\n')));
    QCOMPARE(dialogs, (QStringList{"Connect to ZYV Corvix: Connect", "Delete Web Services from Corvix: Ok"}));
    QCOMPARE(swkNames(server.state().value("webServices").toArray()), QStringList{"Geocoder"});
}

void TestServerCommandWalksProgram::saveAsTemplatePublishes()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(QJsonObject{{"repositories", QJsonArray{swkNamed("Samples", {{"items", QJsonArray()}})}}}),
             qPrintable(server.error()));
    QTemporaryDir dir;
    const QString workspace = swkSample(dir);
    QVERIFY(!workspace.isEmpty());
    const QString target = dir.filePath(QStringLiteral("Roads Template.zqwt"));
    const QJsonArray script{QJsonObject{{"menu", "File > Save as Template"}}, QJsonObject{{"quit", 0}}};
    // Not connected: the wizard asks for the server first.
    const QJsonArray answers{QJsonObject{{"match", "Save as Template"},
                                         {"answer", "Ok"},
                                         {"values", QJsonObject{{"TemplateLocation", target}, {"check", "Yes"}}}},
                             swkConnectAnswer(server),
                             QJsonObject{{"match", "Publish to ZYV Corvix"},
                                         {"answer", "Publish"},
                                         {"values", QJsonObject{{"repository", "Samples"}, {"description", "Roads and parks"}}}},
                             QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
    zyvtest::ScriptedRun run;
    QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers), run.standardError.right(2000).constData());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join('\n')));
    bool scripted = false;
    const QStringList dialogs = swkDialogs(run, &scripted);
    QVERIFY2(scripted, qPrintable(dialogs.join('\n')));
    QCOMPARE(dialogs, (QStringList{"Save as Template: Ok", "Connect to ZYV Corvix: Connect", "Publish to ZYV Corvix: Publish"}));

    QVERIFY(QFileInfo(target).isFile());
    const QJsonArray items = server.state().value("repositories").toArray().first().toObject().value("items").toArray();
    QCOMPARE(swkNames(items), QStringList{"Roads Template.zqwt"});
    const QJsonObject item = items.first().toObject();
    QCOMPARE(item.value("kind").toString(), QStringLiteral("template"));
    QCOMPARE(item.value("description").toString(), QStringLiteral("Roads and parks"));
    QCOMPARE(item.value("metadata").toObject().value("TITLE").toString(), QStringLiteral("Roads Template"));
    QCOMPARE(qint64(item.value("size").toDouble()), QFileInfo(target).size());
}

void TestServerCommandWalksProgram::navigatorCreatesADeploymentParameter()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(QJsonObject{{"deploymentParameters", QJsonArray{swkNamed("DB_HOST", {{"value", "db1"}})}}}),
             qPrintable(server.error()));
    QTemporaryDir dir;
    const QString workspace = swkSample(dir);
    QVERIFY(!workspace.isEmpty());
    const QJsonArray script{QJsonObject{{"click", "ZYV Corvix"}, {"in", "ZYVTrellanToolbar"}},
                            QJsonObject{{"focus", "NavigatorTree"}},
                            QJsonObject{{"type", "Deployment Parameters"}},
                            QJsonObject{{"key", "Menu"}},
                            QJsonObject{{"key", "C"}},
                            QJsonObject{{"record", "workspace"}},
                            QJsonObject{{"record", "NavigatorTree"}},
                            QJsonObject{{"quit", 0}}};
    const QJsonArray answers{swkConnectAnswer(server),
                             QJsonObject{{"match", "Create Deployment Parameter"},
                                         {"answer", "Ok"},
                                         {"values", QJsonObject{{"DEPLOYMENT_PARAMETER_NAME", "OUT_DIR"},
                                                                {"DEPLOYMENT_PARAMETER_VALUE", "/srv/out"}}}},
                             QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
    zyvtest::ScriptedRun run;
    QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers), run.standardError.right(2000).constData());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join('\n')));
    bool scripted = false;
    const QStringList dialogs = swkDialogs(run, &scripted);
    QVERIFY2(scripted, qPrintable(dialogs.join('\n')));
    QCOMPARE(dialogs, (QStringList{"Connect to ZYV Corvix: Connect", "Create Deployment Parameter: Ok"}));

    QJsonArray onServer = server.state().value("deploymentParameters").toArray();
    QCOMPARE(swkNames(onServer), (QStringList{"DB_HOST", "OUT_DIR"}));
    QCOMPARE(onServer.at(1).toObject().value("value").toString(), QStringLiteral("/srv/out"));
    const QList<QJsonObject> workspaces = run.recorded(QStringLiteral("workspace"));
    QCOMPARE(workspaces.size(), 1);
    QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.first().value("undo")), QStringList{"Create Deployment Parameter \"OUT_DIR\""});
    const QStringList rows = zyvtest::ScriptedRun::texts(run.recorded(QStringLiteral("NavigatorTree")).value(0).value("items"));
    // The list counts the new parameter (unused yet, it waits in the list's "Unreferenced" folder).
    QVERIFY2(rows.contains(QStringLiteral("Deployment Parameters (1)")), qPrintable(rows.join('\n')));
}

ZYV_TEST_MAIN(TestServerCommandWalksProgram)
#include "tst_servercommandwalksprogram.moc"
