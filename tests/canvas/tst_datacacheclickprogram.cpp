#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// A plain click on a node's data-cache button shows that cache in the Data Preview, and a plain click
// always shows it: clicked again while it is shown, the preview keeps the same table, whether the second
// click comes at once (and is taken as part of the first), after another look at the canvas, or as the
// second half of a double click.
class TestDataCacheClickProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondPlainClickKeepsTheCache()
    {
        QTemporaryDir dir;
        const QString workspace = zyvtest::copySample(dir.path(), true);
        QVERIFY(!workspace.isEmpty());
        const QJsonObject click{{"press", QJsonObject{{"node", "ParkName"}, {"part", "cache"}}}};
        const QJsonObject preview{{"record", "lq display view"}};
        const QJsonArray script{QJsonObject{{"menu", "Run > Enable Data Caching"}},
                                QJsonObject{{"focus", "GraphicsView_Main"}},
                                QJsonObject{{"key", "F5"}},
                                QJsonObject{{"await", "translation"}, {"timeout", 120000}},
                                click, preview,
                                click, preview,
                                // The canvas recorded (a fresh paint) between the clicks.
                                QJsonObject{{"record", "canvas"}}, click, preview,
                                // A double click is two plain clicks as well.
                                QJsonObject{{"doubleclick", QJsonObject{{"node", "ParkName"}, {"part", "cache"}}}}, preview,
                                QJsonObject{{"quit", 0}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script,
                         {QJsonObject{{"match", "Data Caching"}, {"answer", "Ok"}, {"repeat", true}},
                          QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}},
                         150000),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> previews = run.recorded(QStringLiteral("lq display view"));
        QCOMPARE(previews.size(), 4);
        QCOMPARE(previews[0].value("tabs").toArray(), QJsonArray{"ParkName: Output"});
        const QStringList parks = zyvtest::ScriptedRun::texts(previews[0].value("items"));
        QVERIFY2(parks.contains("riverside meadow"), qPrintable(parks.join(", ")));
        for (int i = 1; i < previews.size(); ++i) {
            QCOMPARE(previews[i].value("tabs"), previews[0].value("tabs"));
            QCOMPARE(zyvtest::ScriptedRun::texts(previews[i].value("items")), parks);
        }
    }
};

ZYV_TEST_MAIN(TestDataCacheClickProgram)
#include "tst_datacacheclickprogram.moc"
