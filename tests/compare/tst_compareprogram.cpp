// The editor program in compare mode, from the command line, headless and in test mode: two copies of
// the sample workspace, the right one with an added transformer and a changed parameter, are shown and
// recorded; files that are not workspaces give the comparison's error; and the program ends on its own
// with IMMEDIATE-SHUTDOWN once the comparison is shown or has failed.
#include "zyvprogramenvironment.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct CompareProgramRun
{
    QTemporaryDir records;
    QTemporaryDir home;
    int exitCode = -1;
    bool finished = false;

    void start(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(zyvtest::programEnvironment(records.path(), home.path()));
        process.start(zyvtest::binDir() + QStringLiteral("/zyvtrellan"), arguments);
        finished = process.waitForStarted(10000) && process.waitForFinished(90000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
            return;
        }
        exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QList<QJsonObject> lines(const QString& name) const
    {
        return zyvtest::readJsonLines(records.filePath(name));
    }
};

} // namespace

class TestCompareProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparesTwoCopiesOfTheSample();
    void filesThatAreNoWorkspacesFail();
};

void TestCompareProgram::comparesTwoCopiesOfTheSample()
{
    QTemporaryDir dir;
    const QString sample = zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw");
    const QString left = dir.filePath(QStringLiteral("left.zqw"));
    const QString right = dir.filePath(QStringLiteral("right.zqw"));
    QVERIFY(QFile::copy(sample, left));
    {
        TLSuperDoc doc;
        WorkspaceLoader loader(&doc, sample);
        QVERIFY(loader.loadFile(false, false, -1));
        TLMainDoc* main = doc.mainDocument();
        TLTransformerNode* lane = nullptr;
        for (TLTransformerNode* node : main->transformerNodes()) {
            if (node->name() == QLatin1String("LaneKilometres"))
                lane = node;
        }
        QVERIFY(lane);
        lane->setParameterValue(QStringLiteral("MISSING_INPUT_ATTR_HANDLING"), QStringLiteral("REJECT"));
        main->addTransformer(QStringLiteral("Counter"), QStringLiteral("Extra"));
        QVERIFY(WorkspaceSaver(&doc, right).save());
    }

    CompareProgramRun run;
    run.start({QStringLiteral("--compare"), left, right, QStringLiteral("-IMMEDIATE-SHUTDOWN")});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> lines = run.lines(QStringLiteral("compare.jsonl"));
    QCOMPARE(lines.size(), 1);
    const QJsonObject shown = lines.first();
    QCOMPARE(shown.value("event").toString(), QStringLiteral("comparison"));
    const QJsonObject transformers = shown.value("counts").toObject().value("transformers").toObject();
    QCOMPARE(transformers.value("added").toInt(), 1);
    QCOMPARE(transformers.value("modified").toInt(), 1);
    QCOMPARE(transformers.value("deleted").toInt(), 0);
    QCOMPARE(shown.value("tabs").toArray(), QJsonArray{QStringLiteral("Compare")});
    QCOMPARE(shown.value("headers").toArray(), (QJsonArray{QStringLiteral("Editable"), QStringLiteral("Read-Only")}));
    QCOMPARE(shown.value("label").toString(), QStringLiteral("2/2\nChanges"));
    // Nothing was asked that no one answered.
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("text").toString()));
}

void TestCompareProgram::filesThatAreNoWorkspacesFail()
{
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("text\n");
    }
    CompareProgramRun run;
    run.start({QStringLiteral("--compare"), dir.filePath(QStringLiteral("a.txt")), dir.filePath(QStringLiteral("b.txt")),
               QStringLiteral("-IMMEDIATE-SHUTDOWN")});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    bool reported = false;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
        if (dialog.value("text").toString() == QLatin1String("Unable to perform comparison.")) {
            QCOMPARE(dialog.value("informative").toString(),
                     QStringLiteral("The selected files are not workspaces or custom transformers."));
            reported = true;
        }
    }
    QVERIFY(reported);
    QVERIFY(run.lines(QStringLiteral("compare.jsonl")).isEmpty());
}

ZYV_TEST_MAIN(TestCompareProgram)
#include "tst_compareprogram.moc"
