#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// The File menu's export commands and Send To on the sample, as its user opens the menu: a workspace with
// two writers cannot become a custom format, the Main tab is no custom transformer to export, and Send To
// (which would mail the file with its path and passwords) is never shown.
class TestFileMenuProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportCommandsFollowTheWorkspace()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", dir.filePath("sample.zqw")));
        const QJsonArray script{
            QJsonObject{{"menu", "File > Export As Custom Format"}},
            QJsonObject{{"menu", "File > Export As Custom Transformer"}},
            QJsonObject{{"menu", "File > Send To"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {dir.filePath("sample.zqw")}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), (QStringList{"step 1: the entry 'Export As Custom Format' is disabled",
                                                "step 2: the entry 'Export As Custom Transformer' is disabled",
                                                "step 3: no entry 'Send To' in the menu 'File'"}));
        QVERIFY(run.lines("dialogs.jsonl").isEmpty());
    }
};

ZYV_TEST_MAIN(TestFileMenuProgram)
#include "tst_filemenuprogram.moc"
