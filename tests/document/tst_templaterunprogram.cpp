#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "wsmodel/zyvarchive.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// Save as Template in the running editor with the sample's data files included, then the template opened
// as a user opens it and run: its readers read the copies the template carries, so it runs as the
// workspace it was made from did, wherever that workspace and its data are now.
class TestTemplateRunProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedTemplateRuns()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("original/data"));
        const QString source = zyvtest::sourceDir() + "/examples/";
        QVERIFY(QFile::copy(source + "sample.zqw", dir.filePath("original/sample.zqw")));
        QStringList data;
        for (const char* file : {"data/roads.csv", "data/parks.geojson"}) {
            data << dir.filePath(QStringLiteral("original/") + file);
            QVERIFY(QFile::copy(source + file, data.last()));
        }
        const QString templatePath = dir.filePath("Roads Template.zqwt");
        {
            const QJsonArray script{QJsonObject{{"menu", "File > Save as Template"}}, QJsonObject{{"quit", 0}}};
            const QJsonArray answers{QJsonObject{{"match", "Save as Template"},
                                                 {"answer", "Ok"},
                                                 {"values", QJsonObject{{"TemplateLocation", templatePath},
                                                                        {"check", "No"},
                                                                        {data.at(0), "Yes"},
                                                                        {data.at(1), "Yes"}}}},
                                     QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
            zyvtest::ScriptedRun run;
            QVERIFY2(run.run("zyvtrellan", {dir.filePath("original/sample.zqw")}, script, answers),
                     run.standardError.right(2000).constData());
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.stepErrors(), QStringList());
        }
        QByteArray workspace;
        ZYVArchive archive(templatePath);
        QVERIFY(archive.read("Roads Template.zqw", 1 << 20, workspace));
        QVERIFY2(workspace.contains("name=\"CSV_DATASET\" value=\"resources/roads.csv\""), workspace.constData());
        QVERIFY(workspace.contains("name=\"GEOJSON_DATASET\" value=\"resources/parks.geojson\""));

        // The workspace and its data are gone from where they were: the template carries what it needs.
        QVERIFY(QDir(dir.filePath("original")).removeRecursively());
        const QJsonArray script{QJsonObject{{"menu", "Run > Run Workspace"}}, QJsonObject{{"await", "translation"}},
                                QJsonObject{{"quit", 0}}};
        const QJsonArray answers{QJsonObject{{"match", "Translation"}, {"answer", "Ok"}, {"repeat", true}},
                                 QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {templatePath}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        QStringList logged;
        for (const QJsonObject& line : run.lines("log.jsonl"))
            logged.append(line.value("text").toString());
        QVERIFY2(logged.filter("Translation was SUCCESSFUL").size() == 1, qPrintable(logged.join('\n')));
    }
};

ZYV_TEST_MAIN(TestTemplateRunProgram)
#include "tst_templaterunprogram.moc"
