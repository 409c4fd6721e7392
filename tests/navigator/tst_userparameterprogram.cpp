#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// From the focused navigator to the sample's Sorter parameter "Sort By": the Transformers folder, its
// first transformer (ByLaneKilometres), its parameters, the second of them; then its context menu.
QJsonArray upaToSortByMenu()
{
    QJsonArray steps{QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"type", "T"}}};
    for (int i = 0; i < 6; ++i)
        steps.append(QJsonObject{{"key", "Right"}});
    steps.append(QJsonObject{{"key", "Down"}});
    steps.append(QJsonObject{{"key", "Menu"}});
    return steps;
}

} // namespace

// "Create User Parameter..." from a transformer parameter's navigator menu in the running editor: the
// definition dialog shows the parameter's value as default, one undo step, the saved workspace holds the
// user parameter and the link, and opened again the parameter is still linked (its menu unlinks it).
class TestUserParameterProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createSaveAndReopen()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        QJsonArray script = upaToSortByMenu();
        for (const QJsonValue& step : QJsonArray{QJsonObject{{"key", "C"}}, QJsonObject{{"record", "workspace"}},
                                                 QJsonObject{{"menu", "File > Save"}}, QJsonObject{{"quit", 0}}})
            script.append(step);
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script,
                         {QJsonObject{{"match", "Add User Parameter"}, {"answer", "Ok"}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 1);
        QCOMPARE(workspaces.first().value("undo").toArray(), QJsonArray{"Create User Parameter 'SORT_BY'"});
        QJsonObject definition;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("title").toString() == QLatin1String("Add User Parameter"))
                definition = line.value("values").toObject();
        QCOMPARE(definition.value("PARAMETER_NAME").toString(), QStringLiteral("SORT_BY"));
        QCOMPARE(definition.value("PARAMETER_DEFAULT").toString(), QStringLiteral("lane_km,numeric,descending"));

        QFile saved(workspace);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        saved.close();
        QVERIFY(text.contains(QStringLiteral("<parameter name=\"SORT_BY\" value=\"$(SORT_BY)\"/>")));
        QVERIFY(text.contains(QStringLiteral("<global name=\"SORT_BY\" value=\"lane_km,numeric,descending\"")));

        // Opened again: the same item's menu offers to unlink it, which gives the value back.
        QJsonArray again = upaToSortByMenu();
        again.append(QJsonObject{{"key", "U"}});
        again.append(QJsonObject{{"record", "workspace"}});
        again.append(QJsonObject{{"quit", 0}});
        zyvtest::ScriptedRun reopened;
        QVERIFY2(reopened.run("zyvtrellan", {workspace}, again), reopened.standardError.right(2000).constData());
        QCOMPARE(reopened.exitCode, 0);
        QCOMPARE(reopened.stepErrors(), QStringList());
        const QList<QJsonObject> after = reopened.recorded("workspace");
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().value("undo").toArray(), QJsonArray{"Unlink from User Parameter"});
    }
};

ZYV_TEST_MAIN(TestUserParameterProgram)
#include "tst_userparameterprogram.moc"
