#include "zyvcorvixserver.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

// Publishing and downloading walked in the running program: connect from the toolbar, publish the sample
// from the Deploy menu, close it (Republish goes with it), download it with the start page's ZYV Corvix button and see it open.
class TestPublishAndFetchProgram : public QObject
{
    Q_OBJECT

private slots:
    void publishCloseAndDownloadFromTheStartPage()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(QJsonObject{{"repositories", QJsonArray{QJsonObject{{"name", "Samples"}, {"items", QJsonArray{}}}}}}),
                 qPrintable(server.error()));
        QTemporaryDir dir;
        const QString sample = dir.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), sample));

        zyvtest::ScriptedRun run;
        const QJsonArray script{QJsonObject{{"click", "ZYV Corvix"}, {"in", "ZYVTrellanToolbar"}},
                                QJsonObject{{"menu", "Deploy > Publish to ZYV Corvix"}},
                                QJsonObject{{"menu", "File > Close"}},
                                QJsonObject{{"record", "window"}},
                                // Untitled has not been published: there is nothing to republish.
                                QJsonObject{{"menu", "Deploy > Republish to ZYV Corvix"}},
                                QJsonObject{{"click", "ZYV Corvix"}},
                                QJsonObject{{"record", "workspace"}},
                                QJsonObject{{"record", "window"}},
                                QJsonObject{{"record", "settings"}, {"group", "Recent File List"}},
                                QJsonObject{{"quit", 0}}};
        const QJsonArray answers{
            QJsonObject{{"match", "Connect to ZYV Corvix"}, {"answer", "Connect"},
                        {"values", QJsonObject{{"address", server.url().toString()},
                                               {"token", QString::fromLatin1(server.token())}}}},
            QJsonObject{{"match", "Publish to ZYV Corvix"}, {"answer", "Publish"},
                        {"values", QJsonObject{{"repository", "Samples"}, {"name", "Roads"}}}},
            QJsonObject{{"match", "Download from ZYV Corvix"}, {"answer", "Download"},
                        {"values", QJsonObject{{"repository", "Samples"}, {"item", "Roads"}}}}};
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {sample}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList{"step 5: the entry 'Republish to ZYV Corvix' is disabled"});

        QStringList dialogs;
        for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl"))) {
            QVERIFY2(line.value("scripted").toBool(), QJsonDocument(line).toJson().constData());
            dialogs << line.value("title").toString() + ':' + line.value("answer").toString();
        }
        QCOMPARE(dialogs, (QStringList{"Connect to ZYV Corvix:Connect", "Publish to ZYV Corvix:Publish",
                                       "Download from ZYV Corvix:Download"}));

        // On the server: the item, with where it went among its properties.
        const QJsonArray items =
            server.state().value("repositories").toArray().first().toObject().value("items").toArray();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().toObject().value("name").toString(), QStringLiteral("Roads"));
        QVERIFY(items.first().toObject().value("properties").toArray().contains(QJsonValue("repository=Samples")));

        // Closed, then the download open in its place, saved, with the sample's transformers.
        const QList<QJsonObject> windows = run.recorded(QStringLiteral("window"));
        QCOMPARE(windows.size(), 2);
        QVERIFY2(windows.at(0).value("title").toString().startsWith(QStringLiteral("Untitled")),
                 qPrintable(windows.at(0).value("title").toString()));
        QVERIFY2(windows.at(1).value("title").toString().startsWith(QStringLiteral("Roads")),
                 qPrintable(windows.at(1).value("title").toString()));
        QVERIFY(!windows.at(1).value("modified").toBool());
        const QList<QJsonObject> workspace = run.recorded(QStringLiteral("workspace"));
        QCOMPARE(workspace.size(), 1);
        QStringList transformers;
        for (const QJsonValue& t : workspace.first().value("transformers").toArray())
            transformers << t.toObject().value("name").toString();
        QVERIFY2(transformers.contains(QStringLiteral("Rank")), qPrintable(transformers.join(QLatin1Char(','))));

        // The download lives where it outlives the session, and the recent files name it there.
        const QDir downloads(run.home.filePath(QStringLiteral("ZYV/Downloads/Roads")));
        const QStringList kept = downloads.entryList(QDir::Files);
        QCOMPARE(kept.size(), 1);
        const QString downloaded = downloads.filePath(kept.first());
        const QJsonObject recent = run.recorded(QStringLiteral("settings")).value(0).value("values").toObject();
        QStringList recentFiles;
        for (auto it = recent.begin(); it != recent.end(); ++it)
            recentFiles << it.value().toString();
        QVERIFY2(recentFiles.contains(downloaded), qPrintable(recentFiles.join(QLatin1Char(','))));
    }
};

ZYV_TEST_MAIN(TestPublishAndFetchProgram)
#include "tst_publishandfetchprogram.moc"
