// zyvmodrake checking a definition, driven from outside with the internal features on: Tools > Validate
// on a new definition and on a misnamed one, Preview opening the parameter dialog, and JSON Definition
// Conversion writing a file that reads back.
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <params/categories.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Each test hands ScriptedRun a list of steps and, where dialogs are expected, a list of answers
// matched to them. The program works through both and quits, and the test then reads what the run
// left behind: step errors, log lines, dialogs and recorded widgets.
class TestModrakeChecksProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validateNewDefinition();
    void validateMisnamedDefinition();
    void previewAndConversion();
};

namespace {

// Needed by the tests that use Validate, because the menu entry is missing without the internal
// features.
const QString kInternal = QStringLiteral("--ZYV-DEVELOPER-PARAM=ModrakeInternalFeatures=true");

QStringList validationEntries(const zyvtest::ScriptedRun& run)
{
    QStringList texts;
    // The log holds entries of other sources as well. Only the texts are kept, in the order
    // logged; the level is not checked here.
    for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
        if (line.value("source").toString() == QLatin1String("Validation"))
            texts.append(line.value("text").toString());
    return texts;
}

} // namespace

// New "acme.demo"/"Greeter-X" with one category, saved as Greeter-X.zqxj: nothing to report.
void TestModrakeChecksProgram::validateNewDefinition()
{
    // Taken from the list the library offers, so the test does not depend on a fixed category
    // name. value(0) gives an empty string for an empty list, and the check below stops the test
    // before it starts the program.
    const QString category = ui::param::model::Categories::instance().values().value(0);
    QVERIFY(!category.isEmpty());
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("Greeter-X.zqxj"));
    zyvtest::ScriptedRun run;
    // Save As comes before Validate so that the definition has a file name to be checked against.
    // The file is named after the transformer alone, without the pack name acme.demo, and that
    // must not be reported.
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {kInternal},
                    QJsonArray{QJsonObject{{"menu", "File > New"}}, QJsonObject{{"menu", "File > Save As"}},
                               QJsonObject{{"menu", "Tools > Validate"}}, QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "New Transformer"},
                                           {"answer", "Ok"},
                                           {"values", QJsonObject{{"transformerPackName", "acme.demo"},
                                                                  {"transformerName", "Greeter-X"},
                                                                  {"transformerCategories", category}}}},
                               QJsonObject{{"match", "Save Transformer as"}, {"answer", saved}}}));
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // lists.
    QCOMPARE(run.stepErrors(), QStringList());
    QVERIFY(QFile::exists(saved));
    QCOMPARE(validationEntries(run), QStringList{QStringLiteral("No issues detected.")});
}

// A definition of Bar stored as Foo.zqxj: the name rule's message, from the Tools menu.
void TestModrakeChecksProgram::validateMisnamedDefinition()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Foo.zqxj"));
    QVERIFY(zyvtest::writeAll(path, R"({"info": {"name": "Bar", "categories": ["Attributes"]},
                                         "versions": [{"version": 1, "changeLog": ["First."]}]})"));
    zyvtest::ScriptedRun run;
    // The path goes in as an argument, so the definition is open without a File > Open step. The
    // record step has to stand between Validate and quit, as it captures the log widget while the
    // window is still there.
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {kInternal, path},
                    QJsonArray{QJsonObject{{"menu", "Tools > Validate"}},
                               QJsonObject{{"record", "Validation Log Widget"}}, QJsonObject{{"quit", 0}}}));
    QCOMPARE(run.stepErrors(), QStringList());
    QCOMPARE(validationEntries(run),
             QStringList{QStringLiteral(
                 "Transformer Validation Failed: Filename 'Foo' does not match transformer name 'Bar'")});
    const QList<QJsonObject> log = run.recorded(QStringLiteral("Validation Log Widget"));
    QCOMPARE(log.size(), 1);
    // The script never opens the log itself, so a visible widget shows that it is on screen after
    // Validate.
    QVERIFY(log.first().value("visible").toBool());
}

// Preview (Ctrl+Shift+P) opens the parameter dialog; the conversion dialog turns a GUI line into JSON
// and saves it where the user said.
void TestModrakeChecksProgram::previewAndConversion()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pair.zqxj"));
    QVERIFY(zyvtest::writeAll(path, R"({"info": {"name": "Pair", "categories": ["Attributes"]},
        "versions": [{"version": 1, "changeLog": ["First."], "form": {"parameters": [
            {"name": "TOLERANCE", "prompt": "Tolerance:", "text": {}, "defaultValue": "0.5"}]}}]})"));
    const QString json = dir.filePath(QStringLiteral("converted.json"));
    zyvtest::ScriptedRun run;
    // Runs without the internal features, which neither Preview nor the conversion needs. The
    // value "save" makes the conversion dialog open its own save dialog, answered by the last
    // entry.
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{QJsonObject{{"shortcut", "Ctrl+Shift+P"}},
                               QJsonObject{{"menu", "Tools > JSON Definition Conversion"}}, QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "Preview"}, {"answer", "Cancel"}},
                               QJsonObject{{"match", "JSONConversionDialog"},
                                           {"answer", "Close"},
                                           {"values", QJsonObject{{"input", "GUI TEXT GREETING Greeting:"}, {"save", true}}}},
                               QJsonObject{{"match", "Save JSON as"}, {"answer", json}}}));
    QCOMPARE(run.stepErrors(), QStringList());
    QStringList titles;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl"))) {
        titles.append(dialog.value("title").toString());
        // A dialog that none of the answers matched would turn up here as unscripted.
        QVERIFY2(dialog.value("scripted").toBool(), qPrintable(dialog.value("title").toString()));
    }
    // The save dialog is listed before the conversion dialog that opened it, so the order is that
    // of closing, not of opening. The conversion dialog's title also differs from the
    // "JSONConversionDialog" it was matched by.
    QCOMPARE(titles, (QStringList{"Preview", "Save JSON as", "JSON Definition Conversion"}));
    const QJsonArray parameters = QJsonDocument::fromJson(zyvtest::readAll(json)).object().value("parameters").toArray();
    QCOMPARE(parameters.size(), 1);
    QCOMPARE(parameters.first()["name"].toString(), QStringLiteral("GREETING"));
    QCOMPARE(parameters.first()["prompt"].toString(), QStringLiteral("Greeting:"));
}

ZYV_TEST_MAIN(TestModrakeChecksProgram)
#include "tst_checksprogram.moc"
