#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// The texts of a drop-down are the catalogue's display texts of its choices, written for a user ("All
// Tests Pass"), while the workspace keeps storing the values the engine reads ("AND", "No_Reduction"):
// in the Parameter Editor, after a choice made there, and in the navigator.
class TestChoiceTextsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayTextsShownValuesStored()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath("sample.zqw");
        QVERIFY(zyvtest::writeAll(workspace, zyvtest::readAll(zyvtest::sourceDir() + "/examples/sample.zqw")));
        const auto step = [](const char* key, const QJsonValue& value) { return QJsonObject{{key, value}}; };
        const QJsonObject apply{{"click", "applyButton"}, {"in", "ParameterEditor"}};
        const QJsonObject dock{{"record", "ParameterEditor"}};
        // Transformers > MajorRoads > Parameters opened in the navigator first.
        QJsonArray script{step("focus", "NavigatorTree"), step("type", "Transformers"), step("key", "Right")};
        for (int i = 0; i < 5; ++i)
            script.append(step("key", "Down"));
        for (const QJsonObject& next :
             {step("key", "Right"), step("key", "Down"), step("key", "Right"), step("menu", "Build > Show Parameter Editor"),
              step("press", QJsonObject{{"node", "MajorRoads"}}), dock,
              // The next pass criterion, chosen in the drop-down with the keyboard.
              step("focus", "TEST_MODE"), step("key", "Down"), apply, dock,
              // Another value of a node whose drop-down stores a value with underscores.
              step("press", QJsonObject{{"node", "InspectParks"}}), dock, step("focus", "INSPECTION_NAME"),
              step("key", "Ctrl+A"), step("type", "Park list"), apply, step("record", "NavigatorTree"),
              step("shortcut", "Ctrl+S"), step("quit", 0)})
            script.append(next);
        zyvtest::ScriptedRun run;
        QVERIFY2(run.run("zyvtrellan", {workspace}, script), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.stepErrors(), QStringList());

        const QList<QJsonObject> docks = run.recorded("ParameterEditor");
        QCOMPARE(docks.size(), 3);
        const auto choice = [&](int record, const char* name) {
            return docks[record].value("choices").toObject().value(name).toObject();
        };
        QCOMPARE(choice(0, "TEST_MODE").value("current").toString(), QStringLiteral("All Tests Pass"));
        QCOMPARE(zyvtest::ScriptedRun::texts(choice(0, "TEST_MODE").value("entries")),
                 (QStringList{"All Tests Pass", "Any Test Passes"}));
        QCOMPARE(choice(1, "TEST_MODE").value("current").toString(), QStringLiteral("Any Test Passes"));
        QCOMPARE(choice(2, "RASTER_REDUCTION").value("current").toString(), QStringLiteral("No Reduction"));
        QCOMPARE(zyvtest::ScriptedRun::texts(choice(2, "RASTER_REDUCTION").value("entries")),
                 (QStringList{"No Reduction", "Resample", "Reduce"}));

        const QList<QJsonObject> trees = run.recorded("NavigatorTree");
        QCOMPARE(trees.size(), 1);
        const QStringList rows = zyvtest::ScriptedRun::texts(trees.first().value("items"));
        QVERIFY2(rows.contains("Pass Criteria: Any Test Passes"), qPrintable(rows.join(" | ")));

        // The file keeps the values.
        const QByteArray saved = zyvtest::readAll(workspace);
        QVERIFY2(saved.contains("<parameter name=\"TEST_MODE\" value=\"OR\"/>"), saved.constData());
        QVERIFY(saved.contains("<parameter name=\"INSPECTION_NAME\" value=\"Park list\"/>"));
        QVERIFY(saved.contains("<parameter name=\"RASTER_REDUCTION\" value=\"No_Reduction\"/>"));
    }
};

ZYV_TEST_MAIN(TestChoiceTextsProgram)
#include "tst_choicetextsprogram.moc"
