#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// A script goes on after Add Reader once the dataset it added has been read, as a user sees the reader
// appear before the next command: Add Writer straight after it is available (while the read runs every
// command that changes the workspace is), and both steps are taken.
class TestDatasetReadWaitProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextStepWaitsForTheRead()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        QVERIFY(QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QString cities = dir.filePath("cities.csv");
        QVERIFY(zyvtest::writeAll(cities, "name,lon,lat,population\nOslo,10.75,59.91,693494\n"));

        const QJsonArray script{QJsonObject{{"menu", "Build > Readers > Add Reader"}},
                                QJsonObject{{"menu", "Build > Writers > Add Writer"}},
                                QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}};
        const QJsonArray answers{
            QJsonObject{{"match", "Add Reader"},
                        {"values", QJsonObject{{"_ZYV_FORMAT", "CSV"}, {"_ZYV_DATASET", cities}}},
                        {"answer", "Ok"}},
            QJsonObject{{"match", "Add Writer"},
                        {"values", QJsonObject{{"_ZYV_FORMAT", "GEOJSON"}, {"_ZYV_DATASET", dir.filePath("out.geojson")}}},
                        {"answer", "Ok"}},
            QJsonObject{{"match", "Feature Type"}, {"answer", "Ok"}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 1);
        const QStringList undo = zyvtest::ScriptedRun::texts(workspaces.first().value("undo"));
        QCOMPARE(undo.size(), 2);
        QVERIFY2(undo.at(0).startsWith("Create Writer"), qPrintable(undo.join(", ")));
        QCOMPARE(undo.at(1), QStringLiteral("Create Reader 'cities'"));
    }
};

ZYV_TEST_MAIN(TestDatasetReadWaitProgram)
#include "tst_datasetreadwaitprogram.moc"
