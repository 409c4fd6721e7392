#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QJsonArray upgradeProgramKeys(const QStringList& keys)
{
    QJsonArray steps;
    for (const QString& key : keys)
        steps.append(QJsonObject{{"key", key}});
    return steps;
}

// Plays `steps` (each upgrading something, then recording the workspace, undoing and recording again)
// in the editor on a copy of the sample.
struct UpgradeProgramRun
{
    explicit UpgradeProgramRun(const QJsonArray& steps)
    {
        const QString workspace = dir.filePath("sample.zqw");
        if (!QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", workspace))
            return;
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QJsonArray script = steps;
        for (const QJsonValue& step : QJsonArray{QJsonObject{{"record", "workspace"}}, QJsonObject{{"shortcut", "Ctrl+Z"}},
                                                 QJsonObject{{"record", "workspace"}}, QJsonObject{{"quit", 0}}})
            script.append(step);
        const QJsonArray answers{
            QJsonObject{{"match", "Upgrading Transformer"}, {"answer", "Upgrade"}, {"repeat", true}},
            QJsonObject{{"match", "Edit 'TagSource' Parameters"}, {"answer", "Ok"}},
            QJsonObject{{"match", "Transformer Upgrade Report"}, {"answer", "Ok"}, {"repeat", true}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        started = run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers);
    }
    QStringList menu(const QString& name) const
    {
        return zyvtest::ScriptedRun::texts(run.recorded(name).value(0).value("texts"));
    }
    QStringList undo(int record) const
    {
        return zyvtest::ScriptedRun::texts(run.recorded("workspace").value(record).value("undo"));
    }
    int resultDialogs() const
    {
        int shown = 0;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            shown += line.value("title").toString() == QLatin1String("Transformer Upgrade Report");
        return shown;
    }

    QTemporaryDir dir;
    zyvtest::ScriptedRun run;
    bool started = false;
};

} // namespace

// The upgrade commands in the running editor on the sample, whose two deprecated transformers
// (TagSource and ParkName) are replaced by the AttributeManager: from the navigator's folder of
// upgradeable transformers, from the canvas menu of a selection and of one. Each is one undo step.
class TestUpgradeProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void navigatorFolder()
    {
        // "Upgradeable Transformers (2)", the sixth row: "Upgrade All Transformers...".
        QJsonArray steps{QJsonObject{{"focus", "NavigatorTree"}}, QJsonObject{{"key", "Home"}}};
        for (const QJsonValue& step : upgradeProgramKeys({"Down", "Down", "Down", "Down", "Down", "Menu"}))
            steps.append(step);
        steps.append(QJsonObject{{"record", "NavigatorContextMenu"}});
        for (const QJsonValue& step : upgradeProgramKeys({"Down", "Return"}))
            steps.append(step);
        UpgradeProgramRun r(steps);
        QVERIFY2(r.started, r.run.standardError.right(2000).constData());
        QCOMPARE(r.run.exitCode, 0);
        QCOMPARE(r.run.stepErrors(), QStringList());
        QCOMPARE(r.menu("NavigatorContextMenu"), QStringList{"Upgrade All Transformers..."});
        QCOMPARE(r.undo(0), QStringList{"Upgrade Multiple Transformers"});
        QCOMPARE(r.undo(1), QStringList());
        QCOMPARE(r.resultDialogs(), 1);
    }

    void canvasSelection()
    {
        // Both selected: "Upgrade Selected Transformers..." (the last entry), without review.
        QJsonArray steps{QJsonObject{{"press", QJsonObject{{"node", "ParkName"}}}},
                         QJsonObject{{"press", QJsonObject{{"node", "TagSource"}}}, {"modifiers", "Ctrl"}},
                         QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"key", "Menu"}},
                         QJsonObject{{"record", "CanvasContextMenu"}}};
        for (const QJsonValue& step : upgradeProgramKeys({"Up", "Return"}))
            steps.append(step);
        UpgradeProgramRun r(steps);
        QVERIFY2(r.started, r.run.standardError.right(2000).constData());
        QCOMPARE(r.run.exitCode, 0);
        QCOMPARE(r.run.stepErrors(), QStringList());
        QCOMPARE(r.menu("CanvasContextMenu").value(r.menu("CanvasContextMenu").size() - 1),
                 QStringLiteral("Upgrade Selected Transformers..."));
        QCOMPARE(r.undo(0), QStringList{"Upgrade Multiple Transformers"});
        QCOMPARE(r.undo(1), QStringList());
        QCOMPARE(r.resultDialogs(), 1);
    }

    void canvasSingle()
    {
        // One transformer: "Upgrade Transformer..." (the last entry but one), reviewed in its dialog; no result.
        QJsonArray steps{QJsonObject{{"press", QJsonObject{{"node", "TagSource"}}}},
                         QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"key", "Menu"}},
                         QJsonObject{{"record", "CanvasContextMenu"}}};
        for (const QJsonValue& step : upgradeProgramKeys({"Up", "Up", "Return"}))
            steps.append(step);
        UpgradeProgramRun r(steps);
        QVERIFY2(r.started, r.run.standardError.right(2000).constData());
        QCOMPARE(r.run.exitCode, 0);
        QCOMPARE(r.run.stepErrors(), QStringList());
        QCOMPARE(r.menu("CanvasContextMenu").mid(r.menu("CanvasContextMenu").size() - 2),
                 (QStringList{"Upgrade Transformer...", "Upgrade All AttributeManager Transformers..."}));
        QCOMPARE(r.undo(0), QStringList{"Upgrade 'TagSource' Transformer from 'AttributeCreator' version 1 to "
                                        "'AttributeManager' version 3"});
        QCOMPARE(r.undo(1), QStringList());
        QCOMPARE(r.resultDialogs(), 0);
    }
};

ZYV_TEST_MAIN(TestUpgradeProgram)
#include "tst_upgradeprogram.moc"
