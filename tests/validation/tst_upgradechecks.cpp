// The upgrade-properties rules on small two-version definitions: replaced-by, port and parameter
// mappings, value mappings and the choices that must survive into the next version.
#include "validationfixture.h"
#include "zyvtest.h"


using namespace validationtest;

namespace {

// The findings ("E: …" / "W: …", the version suffix left out) of a definition "T" with these versions
// (JSON objects, newest first; each gets a change log).
QStringList findings(const QByteArray& versions, bool deprecated = false)
{
    // The name and a valid category are filled in so that only the versions cause findings. With
    // deprecated set, the info object becomes {"name": "T", "categories": ["Attributes"],
    // "deprecated": true}; otherwise an empty string is inserted in that place.
    const QByteArray text = R"({"info": {"name": "T", "categories": ["Attributes"])" + QByteArray(deprecated ? R"(, "deprecated": true)" : "")
        + R"(}, "versions": [)" + versions + "]}";
    return findingsOf(text);
}

// The body is a run of JSON members without enclosing braces. The comma is added only for a
// non-empty body, because a trailing comma would be invalid JSON: version(2, {}) gives {"version":
// 2, "changeLog": ["Made."]}. The change log text keeps the empty-log warning out of the results.
QByteArray version(int number, const QByteArray& body)
{
    return R"({"version": )" + QByteArray::number(number) + R"(, "changeLog": ["Made."])" + (body.isEmpty() ? "" : ", " + body)
        + "}";
}

// The extra text lands directly before "choiceSettings", so when it is not empty it must end with
// its own comma.
QByteArray dropdown(const QByteArray& name, const QByteArray& choices, const QByteArray& extra = {})
{
    return R"({"name": ")" + name + R"(", "prompt": "P:", "dropdown": {}, )" + extra
        + R"("choiceSettings": {"choiceSetSettings": {"userDefined": {}}, "choices": [)" + choices + "]}}";
}

// Only "c" has a display text that differs from its value, which lets the rows tell a match by
// value from a match by display text. kAb is the same list with that choice removed.
const QByteArray kAbc = R"({"value": "a"}, {"value": "b"}, {"value": "c", "display": "Sea"})";
const QByteArray kAb = R"({"value": "a"}, {"value": "b"})";

} // namespace

// Each row of rules_data() is a definition in JSON with its expected findings, and rules()
// validates it. Version 2 comes first and acts as the next version of version 1, which carries the
// upgrade properties under test.
class TestUpgradeChecks : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<QByteArray>("versions");
        QTest::addColumn<bool>("deprecated");
        QTest::addColumn<QStringList>("expected");
        // IN is only an input and OUT only an output, while BOTH exists on each side and so cannot
        // be resolved without a direction.
        const QByteArray ports = R"("inputPorts": [{"name": "IN"}, {"name": "BOTH"}], "outputPorts": [{"name": "OUT"}, {"name": "BOTH"}])";

        // The block is rejected as a whole, yet its mapping is still examined: GONE is not a port
        // of this version. The new name X gives no finding, as there is no next version to look it
        // up in.
        QTest::newRow("newest with upgrade properties")
            << version(1, R"("upgradeProperties": {"portMapping": [{"portName": "GONE", "newName": "X"}]})") << false
            << QStringList{"E: upgradeProperties: upgradeProperties is specified but no replacedBy and no next version exists",
                           "E: upgradeProperties: portMapping: portName: 'GONE' is invalid"};
        // The three problems of one replacedBy object are independent, and each is reported: the
        // newer version 2, the empty name and the absent version key.
        QTest::newRow("replaced by, newer undeprecated version")
            << version(2, {}) + "," + version(1, R"("upgradeProperties": {"replacedBy": {"name": ""}})") << false
            << QStringList{"E: upgradeProperties: replacedBy: replacedBy cannot be set if there is a newer undeprecated "
                           "version of the same transformer available",
                           "E: upgradeProperties: replacedBy: transformerName is undefined",
                           "W: upgradeProperties: replacedBy: version key not specified"};
        // A newer version exists here as well, but since the whole transformer is deprecated it
        // does not rule out a replacement.
        QTest::newRow("replaced by, deprecated transformer")
            << version(2, {}) + "," + version(1, R"("upgradeProperties": {"replacedBy": {"name": "U", "version": 1}})")
            << true << QStringList{};
        // The first mapping lacks a direction for BOTH and is then also checked against the
        // outputs, where IN2 is missing. The second gives IN the wrong direction and names a port
        // found on neither side. In the third, OUT does exist in version 2, but only as an output.
        QTest::newRow("port directions")
            << version(2, R"("inputPorts": [{"name": "IN2"}], "outputPorts": [{"name": "OUT"}])") + ","
                   + version(1, ports + R"(, "upgradeProperties": {"portMapping": [
                       {"portName": "BOTH", "newName": "IN2"},
                       {"portName": "IN", "newName": "MISSING", "direction": "out"},
                       {"portName": "IN", "newName": "OUT", "direction": "in"}]})")
            << false
            << QStringList{"E: upgradeProperties: portMapping: direction needs to be specified",
                           "E: upgradeProperties: portMapping: newName: current portName 'BOTH' is in outputPorts, but "
                           "newName 'IN2' is not in next version's '2' outputPorts",
                           "E: upgradeProperties: portMapping: portName: 'IN' is invalid, direction: 'out' specified but not in outputPorts",
                           "E: upgradeProperties: portMapping: newName: 'MISSING' is invalid, not in next version '2'",
                           "E: upgradeProperties: portMapping: newName: current portName 'IN' is in inputPorts, but newName "
                           "'OUT' is not in next version's '2' inputPorts"};
        // The lost choice is shown as display text followed by its value, hence 'Sea' (c).
        QTest::newRow("a choice lost, no mappings")
            << version(2, R"("form": {"parameters": [)" + dropdown("MODE", kAb) + "]}") + ","
                   + version(1, R"("form": {"parameters": [)" + dropdown("MODE", kAbc) + "]}")
            << false
            << QStringList{"W: Parameter 'MODE' has choices not identical in next version's 'MODE' and no parameter "
                           "mappings specified. Missing choices: 'Sea' (c)"};
        // The value "c" is gone from version 2, but another choice there has the display text
        // "Sea", and that is enough for the choice to count as kept.
        QTest::newRow("a choice kept by its display text")
            << version(2, R"("form": {"parameters": [)" + dropdown("MODE", kAb + R"(, {"value": "sea", "display": "Sea"})") + "]}") + ","
                   + version(1, R"("form": {"parameters": [)" + dropdown("MODE", kAbc) + "]}")
            << false << QStringList{};
        // A group with style 2 accepts yes and no as its choices, and the spellings "Yes" and "NO"
        // show that letter case does not matter.
        QTest::newRow("yes/no into a checkable group")
            << version(2, R"("form": {"parameters": [{"name": "FLAG", "group": {"style": 2, "members": [{"name": "M", "prompt": "M:", "text": {}}]}}]})") + ","
                   + version(1, R"("form": {"parameters": [)" + dropdown("FLAG", R"({"value": "Yes"}, {"value": "NO"})") + "]}")
            << false << QStringList{};
        // The alias in version 2 says that NEWMODE was formerly MODE, so the choices are compared
        // between those two parameters although no mapping is given.
        QTest::newRow("renamed, found by an alias")
            << version(2, R"("form": {"parameters": [)" + dropdown("NEWMODE", kAbc) + R"(]}, "internalOnly": {"parameterAliases": {"NEWMODE": ["MODE"]}})") + ","
                   + version(1, R"("form": {"parameters": [)" + dropdown("MODE", kAbc) + "]}")
            << false << QStringList{};

        // Parameter mappings.
        const QByteArray next = version(2, R"("form": {"parameters": [)" + dropdown("MODE", kAb) + R"(,
            {"name": "FLAG", "group": {"style": 2, "members": [{"name": "M", "prompt": "M:", "text": {}}]}},
            {"name": "SIZE", "prompt": "Size:", "number": {}}]})");
        // Puts the mappings into version 1, with the version 2 above as its successor. MODE has
        // the same choices in both, and X, which exists only in version 1, causes no finding by
        // itself, so each finding comes from the mappings passed in.
        auto mapped = [&](const QByteArray& mappings) {
            return next + "," + version(1, R"("form": {"parameters": [)" + dropdown("MODE", kAb) + R"(,
                {"name": "X", "prompt": "X:", "text": {}}]}, "upgradeProperties": {"parameterMapping": [)" + mappings + "]}");
        };
        // An empty target name does not end the check of the mapping; its source parameter is
        // still looked up in the current version.
        QTest::newRow("empty new name")
            << mapped(R"({"newName": "", "newValue": {"parameter": "GHOST"}})") << false
            << QStringList{"E: upgradeProperties: parameterMapping: newName is undefined",
                           "E: upgradeProperties: parameterMapping: newValue: parameter 'GHOST' not found"};
        // Every mapping reports the missing parameter, but the duplicate warning appears one time
        // fewer than the name does: three mappings give three errors and two warnings.
        QTest::newRow("three duplicates, missing in next version")
            << mapped(R"({"newName": "NOPE", "newValue": "1"}, {"newName": "NOPE", "newValue": "1"}, {"newName": "NOPE", "newValue": "1"})")
            << false
            << QStringList{"E: upgradeProperties: parameterMapping: newName: parameter 'NOPE' not found in next version '2'",
                           "W: upgradeProperties: parameterMapping: Duplicate parameter mapping: newName 'NOPE' appears more than once",
                           "E: upgradeProperties: parameterMapping: newName: parameter 'NOPE' not found in next version '2'",
                           "W: upgradeProperties: parameterMapping: Duplicate parameter mapping: newName 'NOPE' appears more than once",
                           "E: upgradeProperties: parameterMapping: newName: parameter 'NOPE' not found in next version '2'"};
        // An empty valueMappings object counts as having none, so mapping MODE to itself is
        // redundant. The names in the second mapping occur in neither form, yet they are exempt
        // and give no finding.
        QTest::newRow("redundant, exempt names")
            << mapped(R"({"newName": "MODE", "newValue": {"parameter": "MODE"}, "valueMappings": {}},
                         {"newName": "SELF_INTERSECTION_TOLERANCE", "newValue": {"parameter": "ZYV_PROCESS_GROUPS_ORDERED"}})")
            << false
            << QStringList{"W: upgradeProperties: parameterMapping: Redundant parameter mapping with identical parameter "
                           "reference 'MODE' and no value mappings"};
        // The delimiter J is needed because the text contains )" itself, which would end a plain
        // raw string early. References inside an expression are looked up in version 1, so GHOST
        // is reported and X is not. A literal is checked against the type of the target, hence
        // 'big' fails for SIZE, whereas an expression is not held against the number type or the
        // choices of MODE.
        QTest::newRow("static values")
            << mapped(R"J({"newName": "SIZE", "newValue": "@Value($(GHOST))"}, {"newName": "SIZE", "newValue": "big"},
                         {"newName": "MODE", "newValue": "@Value($(X))"})J")
            << false
            << QStringList{"E: upgradeProperties: parameterMapping: newValue: parameter 'GHOST' not found",
                           "W: upgradeProperties: parameterMapping: Duplicate parameter mapping: newName 'SIZE' appears more than once",
                           "E: upgradeProperties: parameterMapping: newValue: 'big', not a number, type 'number'"};
        // Both sides of each entry are checked. "a" and "b" pass, while "q": "true" gives two
        // errors, as MODE has no choice q and FLAG accepts only yes or no. The emptyValue target
        // is held to the same choices.
        QTest::newRow("value mappings into a checkable group")
            << mapped(R"({"newName": "FLAG", "newValue": {"parameter": "MODE"},
                          "valueMappings": {"map": {"a": "Yes", "b": "NO", "q": "true"}, "emptyValue": "maybe"}})")
            << false
            << QStringList{"E: upgradeProperties: parameterMapping: Parameter mapping 'MODE' to 'FLAG' has value mapping that "
                           "maps from choice 'q' not present in current version's 'MODE' choices",
                           "E: upgradeProperties: parameterMapping: Parameter mapping 'MODE' to 'FLAG' has value mapping that "
                           "maps to choice 'true' not present in next version's 'FLAG' choices",
                           "E: upgradeProperties: parameterMapping: Parameter mapping 'MODE' to 'FLAG' has value mapping key "
                           "'emptyValue' that maps to choice 'maybe' not present in next version's 'FLAG' choices"};
    }
    void rules()
    {
        QFETCH(QByteArray, versions);
        QFETCH(bool, deprecated);
        QFETCH(QStringList, expected);
        // Joining both lists makes this one comparison of the complete text, so a finding that is
        // missing, added or in another order fails the row.
        QCOMPARE(findings(versions, deprecated).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    }
};

// The .moc include has to stay after the class, because the generated code in it refers to the
// complete class definition.
ZYV_TEST_MAIN(TestUpgradeChecks)
#include "tst_upgradechecks.moc"
