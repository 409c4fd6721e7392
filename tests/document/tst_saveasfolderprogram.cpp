#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// Save As into another folder in the running editor: the relative dataset paths of the sample are
// rewritten to name the same files from there (relative where the file lies below the new folder,
// absolute otherwise), so that the workspace runs from its new place.
class TestSaveAsFolderProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedElsewhereStillRuns_data()
    {
        QTest::addColumn<QString>("target"); // relative to the test's folder
        QTest::addColumn<QString>("roads");  // the saved reader's dataset; "<dir>" stands for the test's folder
        QTest::newRow("another folder") << "moved/sample.zqw" << "<dir>/original/data/roads.csv";
        QTest::newRow("the folder above") << "sample.zqw" << "original/data/roads.csv";
    }

    void savedElsewhereStillRuns()
    {
        QFETCH(QString, target);
        QFETCH(QString, roads);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("original/data") && QDir(dir.path()).mkpath("moved"));
        const QString source = zyvtest::sourceDir() + "/examples/";
        QVERIFY(QFile::copy(source + "sample.zqw", dir.filePath("original/sample.zqw")));
        for (const char* data : {"data/roads.csv", "data/parks.geojson"})
            QVERIFY(QFile::copy(source + data, dir.filePath(QStringLiteral("original/") + data)));
        const QString saved = dir.filePath(target);

        const QJsonArray script{QJsonObject{{"menu", "File > Save As"}}, QJsonObject{{"menu", "Run > Run Workspace"}},
                                QJsonObject{{"await", "translation"}}, QJsonObject{{"quit", 0}}};
        const QJsonArray answers{QJsonObject{{"match", "Save As"}, {"answer", saved}},
                                 QJsonObject{{"match", "Translation"}, {"answer", "Ok"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {dir.filePath("original/sample.zqw")}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        const QString text = QString::fromUtf8(zyvtest::readAll(saved));
        const QString expected = QString(roads).replace("<dir>", QDir::cleanPath(dir.path()));
        QVERIFY2(text.contains(QStringLiteral("name=\"CSV_DATASET\" value=\"%1\"").arg(expected)), qPrintable(text));
        QStringList logged;
        for (const QJsonObject& line : run.lines("log.jsonl"))
            logged.append(line.value("text").toString());
        QVERIFY2(logged.filter("Translation was SUCCESSFUL").size() == 1, qPrintable(logged.join('\n')));
        // The original is untouched.
        QCOMPARE(zyvtest::readAll(dir.filePath("original/sample.zqw")), zyvtest::readAll(source + "sample.zqw"));
    }
};

ZYV_TEST_MAIN(TestSaveAsFolderProgram)
#include "tst_saveasfolderprogram.moc"
