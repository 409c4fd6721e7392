// zyvmodrake's upgrade and rename commands driven from outside, as a user works: the previous version's
// ports and parameters mapped onto the shown one in the Upgrade Properties dock (a value mapping typed
// into its cell), saved and read again; a Replaced By version that is no number listed when the user
// leaves the dock; the transformer renamed through its file.
#include "zyvscriptedrun.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Each test works on a file in its own temporary directory, runs the program on it with a list of
// steps and prepared dialog answers, and then looks at what the run recorded and at the file it
// left. No test depends on another one's result.
class TestModrakeUpgradeProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mappingsSurviveSaveAndReopen();
    void portMappingsNamePortsByName();
    void replacedByVersionMustBeANumber();
    void replacedByWithItsMappings();
    void renameWritesTheNewFile();
};

namespace {

// Between versions 2 and 3 the input port goes from A to B and the parameter from Y to X, while
// OUT stays, so there is something to map and something that needs no mapping. Both parameters
// have choices, which value mappings need. No version has upgradeProperties, so whatever the tests
// find there was written by the program.
const QByteArray kThreeVersions = R"({"info": {"name": "Greeter"}, "minimumBuild": 26270, "versions": [
    {"version": 3, "changeLog": ["Third."],
     "form": {"parameters": [{"name": "X", "prompt": "X:", "text": {},
              "choiceSettings": {"choiceSetSettings": {"userDefined": {}}, "choices": [{"value": "x1"}, {"value": "x2"}]}}]},
     "inputPorts": [{"name": "B"}], "outputPorts": [{"name": "OUT"}]},
    {"version": 2, "changeLog": ["Second."],
     "form": {"parameters": [{"name": "Y", "prompt": "Y:", "text": {},
              "choiceSettings": {"choiceSetSettings": {"userDefined": {}}, "choices": [{"value": "y1"}, {"value": "y2"}]}}]},
     "inputPorts": [{"name": "A"}], "outputPorts": [{"name": "OUT"}]},
    {"version": 1, "changeLog": ["First."], "inputPorts": [{"name": "A"}], "outputPorts": [{"name": "OUT"}]}]})";

// Goes to a table cell, counted from 0; the "type" and "key" steps that follow act on it.
QJsonObject cell(const QString& table, int row, int column)
{
    return QJsonObject{{"cell", QJsonObject{{"table", table}, {"row", row}, {"column", column}}}};
}

// For steps with one key and a text value. Steps with several keys, or with a number such as
// {"quit", 0}, are written out as objects.
QJsonObject step(const char* key, const QString& value)
{
    return QJsonObject{{QString::fromLatin1(key), value}};
}

// An unknown number gives an empty object, so a version that was not saved shows up as a failed
// comparison further on.
QJsonObject versionOf(const QJsonObject& file, int number)
{
    for (const QJsonValue& version : file.value("versions").toArray())
        if (version["version"].toInt() == number)
            return version.toObject();
    return {};
}

} // namespace

void TestModrakeUpgradeProgram::mappingsSurviveSaveAndReopen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Greeter.zqxj"));
    QVERIFY(zyvtest::writeAll(path, kThreeVersions));

    zyvtest::ScriptedRun run;
    // Return commits a typed cell before the script moves to the next one. Pressing the header
    // then leaves the dock, which is what takes the mappings over into the definition, so it has
    // to come before the definition is recorded and the file saved. The empty last array prepares
    // no dialog answers.
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{step("menu", "View > Upgrade Properties"),
                               // Input port: B of this version comes from A of version 2.
                               cell(QStringLiteral("InputPortMappingTable"), 0, 0), step("type", "B"),
                               step("key", "Return"),
                               cell(QStringLiteral("InputPortMappingTable"), 0, 1), step("type", "A"),
                               step("key", "Return"),
                               // Parameter X takes Y's value, y1 becoming x1 and y2 x2.
                               cell(QStringLiteral("ParameterMappingTable"), 0, 0), step("type", "X"),
                               step("key", "Return"),
                               cell(QStringLiteral("ParameterMappingTable"), 0, 1), step("type", "Y"),
                               step("key", "Return"),
                               cell(QStringLiteral("ParameterMappingTable"), 0, 2), step("type", "x1,y1 x2,y2"),
                               step("key", "Return"),
                               QJsonObject{{"record", "cells"}, {"in", "ParameterMappingTable"}},
                               QJsonObject{{"press", "header"}},
                               QJsonObject{{"record", "definition"}},
                               step("menu", "File > Save"),
                               QJsonObject{{"quit", 0}}},
                    QJsonArray{}));
    // Checked before the results, since after a failed step the later comparisons would point at
    // the wrong cause.
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> cells = run.recorded(QStringLiteral("cells"));
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells.first().value("rows").toArray().first().toArray(), (QJsonArray{"X", "Y", "x1,y1 x2,y2"}));
    // Leaving the dock made the mappings one step of the undo stack.
    QCOMPARE(run.recorded(QStringLiteral("definition")).first().value("undo").toInt(), 1);

    const QJsonObject saved = QJsonDocument::fromJson(zyvtest::readAll(path)).object();
    // The mappings are entered while version 3 is shown but are stored with version 2, the one
    // being upgraded from.
    const QJsonObject upgrade = versionOf(saved, 2).value("upgradeProperties").toObject();
    // In the file portName is the old name and newName the new one, the reverse of the table's
    // columns, where B stands first. No direction is written, as B is a port on the input side
    // alone.
    QCOMPARE(upgrade.value("portMapping").toArray(), (QJsonArray{QJsonObject{{"portName", "A"}, {"newName", "B"}}}));
    const QJsonArray parameters = upgrade.value("parameterMapping").toArray();
    QCOMPARE(parameters.size(), 1);
    QCOMPARE(parameters[0]["newName"].toString(), QStringLiteral("X"));
    // Y is known as a parameter of version 2, so the typed text is saved as a reference to it and
    // not as a constant.
    QCOMPARE(parameters[0]["newValue"].toObject(), (QJsonObject{{"parameter", "Y"}}));
    // The saved map is keyed by the old value, while the cell text puts the new one first: "x1,y1"
    // becomes "y1": "x1".
    QCOMPARE(parameters[0]["valueMappings"]["map"].toObject(), (QJsonObject{{"y1", "x1"}, {"y2", "x2"}}));
    QVERIFY(!versionOf(saved, 3).contains("upgradeProperties"));

    // Read again, the dock shows what was entered.
    zyvtest::ScriptedRun reopened;
    // This is a fresh run that has nothing but the saved file to go by, so it covers reading as
    // well as writing.
    QVERIFY(reopened.run(QStringLiteral("zyvmodrake"), {path},
                         QJsonArray{step("menu", "View > Upgrade Properties"),
                                    QJsonObject{{"record", "cells"}, {"in", "InputPortMappingTable"}},
                                    QJsonObject{{"record", "cells"}, {"in", "ParameterMappingTable"}},
                                    QJsonObject{{"quit", 0}}},
                         QJsonArray{}));
    QCOMPARE(reopened.stepErrors(), QStringList());
    const QList<QJsonObject> shown = reopened.recorded(QStringLiteral("cells"));
    // Recordings come back in the order of their steps: the ports first, the parameters second.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].value("rows").toArray().first().toArray(), (QJsonArray{"B", "A"}));
    QCOMPARE(shown[1].value("rows").toArray().first().toArray(), (QJsonArray{"X", "Y", "x1,y1 x2,y2"}));
}

// Ports whose shown text is not their name (a display name "Cleaned", a name NewOutput shown as
// "Newoutput"): the port mapping offers, keeps and checks their names, so that a mapping made in the
// window leaves the dock without a complaint, validates and reads back as it was entered.
void TestModrakeUpgradeProgram::portMappingsNamePortsByName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cleaner.zqxj"));
    // CLEAN is shown as "Cleaned", which makes the name and the shown text differ. If the table
    // offered or checked the shown text, the typed CLEAN would be rejected or saved under the
    // wrong name.
    QVERIFY(zyvtest::writeAll(path, R"({"info": {"name": "Cleaner", "categories": ["Attributes"]}, "minimumBuild": 26270,
        "versions": [
        {"version": 2, "changeLog": ["Second."], "inputPorts": [{"name": "CLEAN", "displayName": "Cleaned"}],
         "outputPorts": [{"name": "NewOutput"}]},
        {"version": 1, "changeLog": ["First."], "inputPorts": [{"name": "INPUT"}], "outputPorts": [{"name": "OUTPUT"}]}]})"));

    zyvtest::ScriptedRun run;
    // Leaving the dock comes first, then saving, then validating, so the validation sees the
    // mappings. One question, about being backwards compatible, is answered with Yes.
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {QStringLiteral("--ZYV-DEVELOPER-PARAM=ModrakeInternalFeatures=true"), path},
                    QJsonArray{step("menu", "View > Upgrade Properties"),
                               cell(QStringLiteral("InputPortMappingTable"), 0, 0), step("type", "CLEAN"),
                               step("key", "Return"),
                               cell(QStringLiteral("InputPortMappingTable"), 0, 1), step("type", "INPUT"),
                               step("key", "Return"),
                               cell(QStringLiteral("OutputPortMappingTable"), 0, 0), step("type", "NewOutput"),
                               step("key", "Return"),
                               cell(QStringLiteral("OutputPortMappingTable"), 0, 1), step("type", "OUTPUT"),
                               step("key", "Return"),
                               QJsonObject{{"press", "header"}},
                               step("menu", "File > Save"),
                               step("menu", "Tools > Validate"),
                               QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "backwards compatible"}, {"answer", "Yes"}}}));
    QCOMPARE(run.stepErrors(), QStringList());
    // A dialog with this title would mean that leaving the dock found a mapping invalid. Its
    // informative text is printed on failure, because it names the cell at fault.
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        QVERIFY2(dialog.value("title").toString() != QLatin1String("Invalid Upgrade Properties"),
                 qPrintable(dialog.value("informative").toString()));
    QStringList validation;
    // The log also holds lines from other sources, so those of the validation are picked out.
    // Exactly one is expected, and any further issue would make the list longer.
    for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
        if (line.value("source").toString() == QLatin1String("Validation"))
            validation.append(line.value("text").toString());
    QCOMPARE(validation, QStringList{QStringLiteral("No issues detected.")});

    const QJsonObject saved = QJsonDocument::fromJson(zyvtest::readAll(path)).object();
    // The mapping belongs to version 1, the older of the two, and the input port's entry precedes
    // the output port's.
    QCOMPARE(versionOf(saved, 1).value("upgradeProperties").toObject().value("portMapping").toArray(),
             (QJsonArray{QJsonObject{{"portName", "INPUT"}, {"newName", "CLEAN"}},
                         QJsonObject{{"portName", "OUTPUT"}, {"newName", "NewOutput"}}}));

    zyvtest::ScriptedRun reopened;
    // The header is pressed here too, without any edit, so that mappings read from the file go
    // through the check on leaving the dock just as typed ones do.
    QVERIFY(reopened.run(QStringLiteral("zyvmodrake"), {path},
                         QJsonArray{step("menu", "View > Upgrade Properties"),
                                    QJsonObject{{"record", "cells"}, {"in", "InputPortMappingTable"}},
                                    QJsonObject{{"record", "cells"}, {"in", "OutputPortMappingTable"}},
                                    QJsonObject{{"press", "header"}}, QJsonObject{{"quit", 0}}},
                         QJsonArray{}));
    QCOMPARE(reopened.stepErrors(), QStringList());
    const QList<QJsonObject> shown = reopened.recorded(QStringLiteral("cells"));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].value("rows").toArray().first().toArray(), (QJsonArray{"CLEAN", "INPUT"}));
    QCOMPARE(shown[1].value("rows").toArray().first().toArray(), (QJsonArray{"NewOutput", "OUTPUT"}));
    for (const QJsonObject& dialog : reopened.lines(QStringLiteral("dialogs.jsonl")))
        QVERIFY2(dialog.value("title").toString() != QLatin1String("Invalid Upgrade Properties"),
                 qPrintable(dialog.value("informative").toString()));
}

void TestModrakeUpgradeProgram::replacedByVersionMustBeANumber()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Greeter.zqxj"));
    QVERIFY(zyvtest::writeAll(path, kThreeVersions));

    zyvtest::ScriptedRun run;
    // The two answers match the same question and are used in order, No for the first attempt to
    // leave and Yes for the second. The second press has something to ask about only because No
    // left "abc" in its field.
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{step("menu", "View > Upgrade Properties"),
                               step("check", "ReplacedByGroupBox"),
                               step("focus", "ReplacedByTransformerName"), step("type", "Welcomer"),
                               step("focus", "ReplacedByVersion"), step("type", "abc"),
                               // Leaving the dock: the question; No keeps the user in the dock.
                               QJsonObject{{"press", "header"}},
                               QJsonObject{{"record", "definition"}},
                               // Again, and Yes reverts the version: the Replaced By without one.
                               QJsonObject{{"press", "header"}},
                               QJsonObject{{"record", "definition"}},
                               step("menu", "File > Save"),
                               QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "Some of the inputs are invalid"}, {"answer", "No"}},
                               QJsonObject{{"match", "Some of the inputs are invalid"}, {"answer", "Yes"}}}));
    QCOMPARE(run.stepErrors(), QStringList());
    // Other dialogs may be recorded as well, so the questions are picked out by their title. Two
    // are expected, one for each press of the header.
    QList<QJsonObject> asked;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        if (dialog.value("title").toString() == QLatin1String("Invalid Upgrade Properties"))
            asked.append(dialog);
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked.first().value("informative").toString().startsWith(QLatin1String("Replaced By Version: Must be integer")),
             qPrintable(asked.first().value("informative").toString()));
    const QList<QJsonObject> states = run.recorded(QStringLiteral("definition"));
    QCOMPARE(states.size(), 2);
    // After No nothing has reached the definition, so there is no undo step. After Yes the name is
    // taken over as one step.
    QCOMPARE(states[0].value("undo").toInt(), 0);
    QCOMPARE(states[1].value("undo").toInt(), 1);
    const QJsonObject saved = QJsonDocument::fromJson(zyvtest::readAll(path)).object();
    // Replaced By is saved with the shown version 3, not with the previous one as the mappings
    // between versions are. The object holds the name alone: the reverted "abc" leaves no version
    // key behind.
    QCOMPARE(versionOf(saved, 3).value("upgradeProperties").toObject().value("replacedBy").toObject(),
             (QJsonObject{{"name", "Welcomer"}}));
}

// Replaced By with a port and a parameter of the replacing transformer, typed freely.
void TestModrakeUpgradeProgram::replacedByWithItsMappings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Greeter.zqxj"));
    QVERIFY(zyvtest::writeAll(path, kThreeVersions));
    const QString ports = QStringLiteral("InputReplacedByPortMappingTable");
    const QString parameters = QStringLiteral("ReplacedByParameterMappingTable");
    zyvtest::ScriptedRun run;
    // WELCOME_IN and GREETING are names of the replacing transformer and occur nowhere in this
    // file. They have to be accepted as typed, so no answer is prepared for a question on leaving
    // the dock.
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{step("menu", "View > Upgrade Properties"), step("check", "ReplacedByGroupBox"),
                               step("focus", "ReplacedByTransformerName"), step("type", "Welcomer"),
                               cell(ports, 0, 0), step("type", "B"), step("key", "Return"),
                               cell(ports, 0, 1), step("type", "WELCOME_IN"), step("key", "Return"),
                               cell(parameters, 0, 0), step("type", "GREETING"), step("key", "Return"),
                               cell(parameters, 0, 1), step("type", "X"), step("key", "Return"),
                               QJsonObject{{"press", "header"}}, step("menu", "File > Save"),
                               QJsonObject{{"quit", 0}}},
                    QJsonArray{}));
    QCOMPARE(run.stepErrors(), QStringList());
    // Unlike the mappings between versions, these are read from version 3 itself, beside its
    // replacedBy object.
    const QJsonObject upgrade =
        versionOf(QJsonDocument::fromJson(zyvtest::readAll(path)).object(), 3).value("upgradeProperties").toObject();
    QCOMPARE(upgrade.value("replacedBy").toObject(), (QJsonObject{{"name", "Welcomer"}}));
    // In this table the first column is the transformer's own port, so the cells B and WELCOME_IN
    // become portName and newName in that order.
    QCOMPARE(upgrade.value("portMapping").toArray(),
             (QJsonArray{QJsonObject{{"portName", "B"}, {"newName", "WELCOME_IN"}}}));
    // The parameter table keeps the new name in its first column here too. X is a parameter of the
    // shown version and so is saved as a reference, and the third cell, left empty, adds no
    // valueMappings key.
    QCOMPARE(upgrade.value("parameterMapping").toArray(),
             (QJsonArray{QJsonObject{{"newName", "GREETING"}, {"newValue", QJsonObject{{"parameter", "X"}}}}}));
}

void TestModrakeUpgradeProgram::renameWritesTheNewFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Greeter.zqxj"));
    QVERIFY(zyvtest::writeAll(path, kThreeVersions));

    const QString renamed = dir.filePath(QStringLiteral("Greeter2.zqxj"));
    zyvtest::ScriptedRun run;
    // Three dialogs follow one another: the new name, the confirmation that a new file will be
    // written, and the file to write. The name is given with a blank on either side, and the check
    // of the saved name below expects them to be trimmed.
    QVERIFY(run.run(QStringLiteral("zyvmodrake"), {path},
                    QJsonArray{QJsonObject{{"press", "header"}}, step("click", "kTransformerRename"),
                               QJsonObject{{"record", "definition"}}, QJsonObject{{"quit", 0}}},
                    QJsonArray{QJsonObject{{"match", "Rename Transformer"},
                                           {"answer", "Next"},
                                           {"values", QJsonObject{{"newName", " Greeter2 "}}}},
                               QJsonObject{{"match", "Save As with New File Name"}, {"answer", "OK"}},
                               QJsonObject{{"match", "Save Transformer as"}, {"answer", renamed}}}));
    QCOMPARE(run.stepErrors(), QStringList());
    // The save offered the new name beside the old file.
    const QList<QJsonObject> dialogs = run.lines(QStringLiteral("dialogs.jsonl"));
    // This relies on the file dialog being the last one of the run, so a dialog added after the
    // save would have to be reflected here.
    QCOMPARE(dialogs.last().value("text").toString(), renamed);
    // After the rename the program works on the new file, not on the one it was started with.
    QCOMPARE(run.recorded(QStringLiteral("definition")).first().value("file").toString(), renamed);
    const QJsonObject info = QJsonDocument::fromJson(zyvtest::readAll(renamed)).object().value("info").toObject();
    QCOMPARE(info.value("name").toString(), QStringLiteral("Greeter2"));
    // The former name is kept in the renamed file's history, which starts out empty because the
    // test file has none.
    QCOMPARE(info.value("historicalNames").toArray(), QJsonArray{QStringLiteral("Greeter")});
    // The old file stays as it was.
    QCOMPARE(QJsonDocument::fromJson(zyvtest::readAll(path)).object().value("info").toObject().value("name").toString(),
             QStringLiteral("Greeter"));
}

// As this class too is defined in a source file, its moc output is included below, after the class
// and its slots are complete.
ZYV_TEST_MAIN(TestModrakeUpgradeProgram)
#include "tst_upgradeprogram.moc"
