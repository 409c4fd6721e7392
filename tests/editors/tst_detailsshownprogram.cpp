#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QByteArray withoutSaveDate(const QByteArray& text)
{
    static const QRegularExpression date(QStringLiteral("#! LAST_SAVE_DATE=\"[^\"]*\"\n"));
    return QString::fromUtf8(text).remove(date).toUtf8();
}

} // namespace

// Nodes merely selected while the Parameter Editor shows their parameters: the workspace saved
// afterwards is the one opened, byte for byte (apart from the time the save stamps), with no node
// marked as edited and no step in the history.
class TestDetailsShownProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showingParametersChangesNothing()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace));
        const QString saved = dir.filePath("saved.zqw");
        const QJsonArray script{QJsonObject{{"menu", "Build > Show Parameter Editor"}},
                                QJsonObject{{"record", "ParameterEditor"}},
                                QJsonObject{{"press", QJsonObject{{"node", "ReportColumns"}}}},
                                QJsonObject{{"press", QJsonObject{{"node", "Rank"}}}},
                                QJsonObject{{"record", "workspace"}},
                                QJsonObject{{"menu", "File > Save As"}},
                                QJsonObject{{"quit", 0}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script, {QJsonObject{{"match", "Save As"}, {"answer", saved}}}),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> docks = run.recorded("ParameterEditor");
        QCOMPARE(docks.size(), 1);
        QVERIFY(docks.first().value("visible").toBool());
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 1);
        QCOMPARE(workspaces.first().value("undo").toArray(), QJsonArray());
        QCOMPARE(withoutSaveDate(zyvtest::readAll(saved)), withoutSaveDate(zyvtest::readAll(workspace)));
    }
};

ZYV_TEST_MAIN(TestDetailsShownProgram)
#include "tst_detailsshownprogram.moc"
