#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return true;
}

} // namespace

// Run Workspace on a data-virtualization workspace that prompts for its parameters, in the running
// editor: the prompt holds the endpoint panel; picking the other endpoint loads its template from the
// workspace's templates folder; both become one step of the workspace that undo takes back.
class TestDVEndpointProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endpointAndTemplateFromTheRunPrompt()
    {
        QTemporaryDir dir;
        QVERIFY(copyFolder(zyvtest::dataDir() + "/dvendpoint", dir.path()));
        const QString workspace = dir.filePath("api.zqw");
        const QJsonArray script{QJsonObject{{"menu", "Run > Run Workspace"}}, QJsonObject{{"record", "workspace"}},
                                QJsonObject{{"shortcut", "Ctrl+Z"}},
                                QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}};
        const QJsonArray answers{
            QJsonObject{{"match", "Translation Parameter Values"},
                        {"answer", "Ok"},
                        {"values", QJsonObject{{"dv_select_endpoint", "post /parks"}, {"ZYV_SAVE_TO_WORKSPACE", "Yes"}}}},
            QJsonObject{{"match", "Translation"}, {"answer", "Ok"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> records = run.recorded("workspace");
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).value("undo").toArray(), QJsonArray{"Edit Translation Parameters"});
        QCOMPARE(records.at(1).value("undo").toArray(), QJsonArray());
        // The prompt as answered: the endpoint picked and the template it loaded.
        QJsonObject values;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("title").toString() == QLatin1String("Translation Parameter Values"))
                values = line.value("values").toObject();
        QCOMPARE(values.value("dv_select_endpoint").toString(), QStringLiteral("POST /parks"));
        QCOMPARE(values.value("dv_json_editor").toString(), QStringLiteral("{\"park\": \"template\"}\n"));
    }
};

ZYV_TEST_MAIN(TestDVEndpointProgram)

#include "tst_dvendpointprogram.moc"
