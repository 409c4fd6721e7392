#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// A custom transformer of the user's folder in the nested category "Data/Quality: Checks".
QByteArray nestedCategoryDefinition()
{
    return "ZQX0001\n#! TITLE=\"RangeCheck\"\n#! GUID=\"range-check-guid\"\n#! CATEGORY=\"Data/Quality:<space>Checks\"\n\n"
           "# TRANSFORMER_BEGIN RangeCheck\nVERSION 1\nINPUT_PORT INPUT\nOUTPUT_PORT OUTPUT\n"
           "DEFAULT_MACRO RangeCheck_WORKSPACE_NAME\nBODY_BEGIN\n<workspace body=\"2\"/>\nBODY_END\n# TRANSFORMER_END\n";
}

} // namespace

// Help from the Transformer Gallery in the running editor, asked with F1 as a user asks.
class TestGalleryHelpProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // F1 on the folder of a nested category (Categorized > Data > Quality: Checks) asks for that
    // category's topic, named after the whole category.
    void helpKeyOnNestedCategoryFolder()
    {
        zyvtest::ScriptedRun run;
        const QString folder = run.home.filePath(QStringLiteral(".local/share/zyv/Transformers"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(zyvtest::writeAll(folder + QStringLiteral("/RangeCheck.zqx"), nestedCategoryDefinition()));
        run.extra.insert(QStringLiteral("XDG_DATA_HOME"), run.home.filePath(QStringLiteral(".local/share")));
        const QJsonArray script{
            QJsonObject{{"focus", "TransformerGalleryTree"}},
            QJsonObject{{"key", "Home"}},
            QJsonObject{{"key", "Down"}}, // Categorized
            QJsonObject{{"key", "Right"}},
            QJsonObject{{"type", "Data"}}, // Data Quality (7), the row above Data
            QJsonObject{{"key", "Down"}},
            QJsonObject{{"key", "Right"}},
            QJsonObject{{"key", "Down"}}, // Quality: Checks (1)
            QJsonObject{{"record", "TransformerGalleryTree"}},
            QJsonObject{{"key", "F1"}},
            QJsonObject{{"quit", 0}},
        };
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {}, script));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QStringList rows = zyvtest::ScriptedRun::texts(run.recorded("TransformerGalleryTree").value(0).value("items"));
        QVERIFY2(rows.contains(QStringLiteral("Quality: Checks (1)")), qPrintable(rows.join(QLatin1Char('|'))));
        QStringList asked;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("kind").toString() == QLatin1String("help"))
                asked << line.value("text").toString();
        QCOMPARE(asked, QStringList{QStringLiteral("zqxtopic_Data_Quality__Checks")});
    }

    // Quick-add's description of a shipped transformer links to its installed help, and the link opens it:
    // what the transformer does, its ports and its parameters. The transformer's own dialog opens the same
    // page from its Help button.
    void quickAddAndDialogHelpOpenTheTransformersPage()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), workspace));
        QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        zyvtest::ScriptedRun run;
        const QJsonArray script{
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"type", "Tester"}},
            QJsonObject{{"record", "QuickSearch"}},
            QJsonObject{{"click", "Help"}, {"in", "QuickSearch"}},
            QJsonObject{{"doubleclick", QJsonObject{{"node", "MajorRoads"}}}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{QJsonObject{{"match", "Edit 'MajorRoads' Parameters"}, {"answer", "Help"}}};
        QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());
        const QString pane = zyvtest::ScriptedRun::texts(run.recorded("QuickSearch").value(0).value("texts")).join(QLatin1Char('\n'));
        QVERIFY2(!pane.contains(QStringLiteral("Help Not Available")), qPrintable(pane));
        QStringList topics;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            if (line.value("kind").toString() == QLatin1String("help")) {
                topics << line.value("text").toString();
                const QString page = line.value("informative").toString();
                for (const QString& says : {QStringLiteral("Tests each feature"), QStringLiteral("Passed"),
                                            QStringLiteral("Test Conditions"), QStringLiteral("three fields")})
                    QVERIFY2(page.contains(says), qPrintable(page));
            }
        QCOMPARE(topics, (QStringList{QStringLiteral("zqx_Tester"), QStringLiteral("zqx_Tester")}));
    }
};

ZYV_TEST_MAIN(TestGalleryHelpProgram)
#include "tst_galleryhelpprogram.moc"
