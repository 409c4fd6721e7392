#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// Ctrl+R in the running editor runs the sample once with prompting, after switching breakpoints and data
// caching off: each change is an undo step named after what the user reads in the Run menu, never a
// parameter's key.
class TestRunModeStepsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void promptedRunStepsAreNamedForTheUser()
    {
        QTemporaryDir dir;
        const QString workspace = zyvtest::copySample(dir.path(), true);
        QVERIFY(!workspace.isEmpty());
        const QJsonArray script{
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+R"}},
            QJsonObject{{"await", "translation"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script,
                         {QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        // Newest first: prompting off again after the run, on for it, caching off, breakpoints off.
        QCOMPARE(zyvtest::ScriptedRun::texts(run.recorded(QStringLiteral("workspace")).value(0).value("undo")),
                 (QStringList{"Edit Prompt for Parameters", "Edit Prompt for Parameters", "Edit Enable Data Caching",
                              "Edit Stop at Breakpoints"}));
    }
};

ZYV_TEST_MAIN(TestRunModeStepsProgram)
#include "tst_runmodestepsprogram.moc"
