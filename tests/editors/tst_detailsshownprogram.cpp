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

// What the Parameter Editor shows of a node, and what it changes: nodes merely selected while it shows
// their parameters leave the workspace saved afterwards the one opened, byte for byte (apart from the
// time the save stamps), with no node marked as edited and no step in the history; an edit applied
// there changes what the user changed and nothing else.
class TestDetailsShownProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A transformer saved without a name parameter: the name field shows the node's name, not its type,
    // and Apply after another edit keeps that name.
    void applyKeepsTheName()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QByteArray text = zyvtest::readAll(zyvtest::sourceDir() + "/examples/sample.zqw");
        const QByteArray name = "      <parameter name=\"XFORMER_NAME\" value=\"ByLaneKilometres\"/>\n";
        QVERIFY(text.contains(name));
        QVERIFY(zyvtest::writeAll(workspace, text.replace(name, "")));
        const QJsonArray script{QJsonObject{{"menu", "Build > Show Parameter Editor"}},
                                QJsonObject{{"press", QJsonObject{{"node", "ByLaneKilometres"}}}},
                                QJsonObject{{"record", "ParameterEditor"}},
                                QJsonObject{{"focus", "SORT_BY"}}, QJsonObject{{"key", "Ctrl+A"}},
                                QJsonObject{{"type", "lane_km,numeric,ascending"}},
                                QJsonObject{{"click", "applyButton"}, {"in", "ParameterEditor"}},
                                QJsonObject{{"record", "workspace"}},
                                QJsonObject{{"quit", 0}}};
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QList<QJsonObject> docks = run.recorded("ParameterEditor");
        QCOMPARE(docks.size(), 1);
        QCOMPARE(docks.first().value("fields").toObject().value("XFORMER_NAME").toString(), QStringLiteral("ByLaneKilometres"));
        const QList<QJsonObject> workspaces = run.recorded("workspace");
        QCOMPARE(workspaces.size(), 1);
        QCOMPARE(zyvtest::ScriptedRun::texts(workspaces.first().value("undo")),
                 QStringList{QStringLiteral("Update Parameters for 'ByLaneKilometres'")});
        QStringList sorters;
        for (const QJsonValue& t : workspaces.first().value("transformers").toArray())
            if (t.toObject().value("type").toString() == QLatin1String("Sorter"))
                sorters.append(t.toObject().value("name").toString());
        QCOMPARE(sorters, QStringList{QStringLiteral("ByLaneKilometres")});
    }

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
