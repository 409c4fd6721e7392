// The rule of each parameter kind and the port rules, one small definition per finding: what a
// definition holds, and the findings it gives (severity, key path and message, the version suffix left
// out).
#include "validationfixture.h"
#include "zyvtest.h"


using namespace validationtest;

namespace {

// The findings of a one-version definition "T" whose version holds `body` (JSON members), as
// "E: <message>" or "W: <message>".
QStringList findings(const QByteArray& body)
{
    // The wrapper ends with a comma after changeLog, so the body must hold at least one JSON
    // member and must not start with a comma itself. Name, category and change log entry are
    // already filled in, which keeps a row's expected list down to what its own body causes.
    const QByteArray text = R"({"info": {"name": "T", "categories": ["Attributes"]},
                                "versions": [{"version": 1, "changeLog": ["First."], )"
        + body + "}]}";
    return findingsOf(text);
}

// Wraps one or more comma-separated parameter objects into the "form" member that findings() takes
// as its body. The outer braces are left out on purpose, since findings() closes the version
// object.
QByteArray form(const QByteArray& parameters)
{
    return R"("form": {"parameters": [)" + parameters + "]}";
}

// Column texts double as plain parameters: the text column also serves as a group member further
// down. Table rows refer to columns by position, so the order in which a row joins these texts
// decides what index 0 or 1 means.
const QByteArray kTextColumn = R"({"name": "C0", "prompt": "C0:", "text": {}})";
const QByteArray kNumberColumn = R"({"name": "C1", "prompt": "C1:", "number": {}})";
// One choice with the value "a" and no display text. The text has no leading comma, so a row that
// appends it has to end its own part with ", ".
const QByteArray kUserChoices = R"("choiceSettings": {"choiceSetSettings": {"userDefined": {}}, "choices": [{"value": "a"}]})";

} // namespace

// Qt Test calls rules() and badInput() once for each row of the matching _data() function. The two
// bodies are alike; the split only keeps ordinary rule cases apart from hostile or oversized
// input.
class TestKindAndPortChecks : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the complete list of findings in the order they are written. An empty list
    // therefore demands silence, and an additional or reordered finding fails the row just as a
    // missing one does.
    void rules_data()
    {
        // Name and type must match the QFETCH in rules(). Qt Test stores a bare string literal as
        // a QString, which is why the port rows below wrap their raw strings in QByteArray(...).
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");
        // The settings text lands straight after the closing bracket of the columns array, so it
        // must begin with a comma or be empty. The columns text may be empty too, which gives a
        // table without columns.
        auto table = [](const QByteArray& settings, const QByteArray& columns) {
            return form(R"({"name": "TBL", "prompt": "Table:", "table": {"columns": [)" + columns + "]" + settings + "}}");
        };
        // Valid indices are 0, 1 and 2, with the number column in the middle at index 1.
        const QByteArray three = kTextColumn + "," + kNumberColumn + R"(, {"name": "C2", "prompt": "C2:", "text": {}})";

        // Kinds.
        QTest::newRow("dropdown without choices") << form(R"({"name": "D", "prompt": "D:", "dropdown": {}})")
                                                  << QStringList{"E: choiceSettings key not specified for parameter of type 'dropdown'"};
        // A deprecated key yields a warning rather than an error, so the definition would still
        // count as usable.
        QTest::newRow("color value format") << form(R"({"name": "C", "prompt": "C:", "color": {"valueFormat": "rgb"}})")
                                            << QStringList{"W: Deprecated 'valueFormat' key specified."};
        // allowOrdering is false here and is still reported: the presence of the key counts, not
        // its value. The two-character delimiter is judged independently, so one parameter gives
        // two errors. The appended choices keep the missing-choiceSettings error out of the list.
        QTest::newRow("listbox ordering, single selection, long delimiter")
            << form(R"({"name": "L", "prompt": "L:", "listbox": {"singleSelection": true, "allowOrdering": false, "delimiter": "ab"}, )"
                    + kUserChoices + "}")
            << QStringList{"E: allowOrdering key specified when singleSelection is true", "E: delimiter is not a single char"};
        // minimumExclusive has no minimum to act on, and a multiple of zero is meaningless. The
        // message prints the number 0.0 as "0", and the multipleOf error comes second.
        QTest::newRow("number multipleOf 0.0")
            << form(R"({"name": "N", "prompt": "N:", "number": {"multipleOf": 0.0, "minimumExclusive": true}})")
            << QStringList{"E: minimumExclusive was specified but a minimum value was not provided",
                           "E: 0 is not a valid value for multipleOf"};
        // Guards the zero test against integer truncation: 0.5 cut down to an int would be 0 and
        // be rejected like the row above.
        QTest::newRow("number multipleOf 0.5") << form(R"({"name": "N", "prompt": "N:", "number": {"multipleOf": 0.5}})")
                                               << QStringList{};
        QTest::newRow("empty group") << form(R"({"name": "G", "group": {"members": []}})")
                                     << QStringList{"W: No children parameters found for group parameter. Expected at least one"};
        // The same empty member list as in the row above, but this parameter name is exempt from
        // the warning.
        QTest::newRow("empty TRANSFORMER_GROUP") << form(R"({"name": "TRANSFORMER_GROUP", "group": {"members": []}})")
                                                 << QStringList{};
        QTest::newRow("group delimiter code 200")
            << form(R"({"name": "G", "group": {"delimiter": "\u00c8", "members": [)" + kTextColumn + "]}}")
            << QStringList{"E: 'delimiter' should be an ascii value"};
        // Index 0 exists but points to the text column, so the error is about the type of the
        // column and not about the range of the index.
        QTest::newRow("auto number on a text column")
            << table(R"(, "autoNums": [0])", kTextColumn)
            << QStringList{"E: autoNums: invalid column at index '0', expected column to be of type number]"};
        // Index 2 appears twice and index 1 not at all. The list has the right length of three, so
        // a check of the length alone would miss both errors.
        QTest::newRow("display order 0,2,2 of three")
            << table(R"(, "columnDisplayOrder": [0, 2, 2])", three)
            << QStringList{"E: columnDisplayOrder: contains duplicate column index '2']",
                           "E: columnDisplayOrder: does not contain all valid column indices, missing indices: 1"};
        // With two columns the last valid index is 1. The 5 is reported as out of range and does
        // not stand in for the missing column 1, so a second error follows.
        QTest::newRow("display order 0,5 of two")
            << table(R"(, "columnDisplayOrder": [0, 5])", kTextColumn + "," + kNumberColumn)
            << QStringList{"E: columnDisplayOrder: invalid column index '5', valid value range is 0 -> 1",
                           "E: columnDisplayOrder: does not contain all valid column indices, missing indices: 1"};
        // The indices are given as 1, 0 to show that their order does not matter; what counts is
        // that together they cover both columns and leave nothing visible.
        QTest::newRow("hide every column")
            << table(R"(, "columnsToHide": [1, 0])", kTextColumn + "," + kNumberColumn)
            << QStringList{"E: columnsToHide: should not contain all column indices"};
        // The upper bound is the column count minus one, so zero columns print the range "0 ->
        // -1". The collapse index is still checked after the missing columns have been reported.
        QTest::newRow("no columns, collapse from 0")
            << table(R"(, "collapseFromColumn": 0)", "")
            << QStringList{"E: Expected at least one column for a table parameter",
                           "E: collapseFromColumn value is not a valid column index, valid value range is 0 -> -1"};
        // The table itself has a column, so the error concerns the import list alone, as its key
        // path "importSettings: columns" shows.
        QTest::newRow("import of no columns")
            << table(R"(, "importSettings": {"columns": []})", kTextColumn)
            << QStringList{"E: importSettings: columns: Expected at least one column specified"};
        // Unlike the listbox row, the length of "ab" draws no second error here: with single
        // selection a tree's delimiter is refused as a whole.
        QTest::newRow("tree, single selection and delimiter")
            << form(R"({"name": "T", "prompt": "T:", "tree": {"singleSelection": true, "delimiter": "ab"}, )" + kUserChoices + "}")
            << QStringList{"E: delimiter key specified when singleSelection is true"};
        // "a" is a known choice and passes, "zz" is not. The wording about include/exclude is
        // shared by the general choice lookup, so it also appears for nodesToExpand.
        QTest::newRow("tree expands a choice it lacks")
            << form(R"({"name": "T", "prompt": "T:", "tree": {"nodesToExpand": ["a", "zz"]}, )" + kUserChoices + "}")
            << QStringList{"E: include/exclude value 'zz' is not valid"};

        // Choices and values.
        QTest::newRow("include and exclude")
            << form(R"({"name": "D", "prompt": "D:", "dropdown": {}, "choiceSettings": {"choiceSetSettings": {"userDefined": {}},
                       "include": ["a"], "exclude": ["b"], "choices": [{"value": "a"}, {"value": "b"}]}})")
            << QStringList{"E: choiceSettings: both include and exclude is defined"};
        // Include and exclude are both present, as in the row above, yet that error stays out:
        // once the kind does not support choices, their content is not examined further.
        QTest::newRow("checkbox with choices: only the kind error")
            << form(R"({"name": "C", "prompt": "C:", "checkbox": {}, "choiceSettings": {"choiceSetSettings": {"userDefined": {}},
                       "include": ["a"], "exclude": ["b"]}})")
            << QStringList{"E: choiceSettings: choiceSettings is defined for a type 'checkbox' that does not support it"};
        // Two "-----" entries pass as separators. The "x" entries clash on their value although
        // their display texts differ. The entry with the empty value is named by its display text,
        // "Blank", because its value would print as nothing.
        QTest::newRow("duplicates but the separator")
            << form(R"({"name": "D", "prompt": "D:", "dropdown": {}, "choiceSettings": {"choiceSetSettings": {"userDefined": {}},
                       "choices": [{"value": "-----"}, {"value": "-----"}, {"value": "x", "display": "X1"},
                                   {"value": "x", "display": "X2"}, {"value": "", "display": "Blank"}]}})")
            << QStringList{"E: choiceSettings: choices: Duplicate choice value 'x' found",
                           "E: choiceSettings: choices: 'Blank' choice value cannot be empty string"};
        // An empty value, an error in the row above, is accepted for this parameter name with its
        // single choice.
        QTest::newRow("HOST with one empty choice")
            << form(R"({"name": "HOST", "prompt": "Host:", "dropdown": {}, "choiceSettings": {"choiceSetSettings": {"userDefined": {}},
                       "choices": [{"value": ""}]}})")
            << QStringList{};
        // The default is split at the delimiter into "a" and "Bee". The first is a choice value;
        // the second matches only the display text of "b", which gives a warning instead of the
        // not-in-choices error.
        QTest::newRow("listbox items, one by its display text")
            << form(R"({"name": "L", "prompt": "L:", "listbox": {"delimiter": ","}, "defaultValue": "a,Bee",
                       "choiceSettings": {"choiceSetSettings": {"userDefined": {}}, "choices": [{"value": "a"}, {"value": "b", "display": "Bee"}]}})")
            << QStringList{"W: defaultValue: Value 'Bee', display name used instead of value"};
        // "zz" matches neither a value nor a display text, so this is an error and not the milder
        // display name warning.
        QTest::newRow("value not in the choices")
            << form(R"({"name": "D", "prompt": "D:", "dropdown": {}, "defaultValue": "zz", )" + kUserChoices + "}")
            << QStringList{"E: defaultValue: Value 'zz', is not in choices"};
        // The default is stored as text and compared as a number: 11 exceeds the maximum of 10.
        QTest::newRow("number above its maximum")
            << form(R"({"name": "N", "prompt": "N:", "number": {"maximum": 10}, "defaultValue": "11"})")
            << QStringList{"E: defaultValue: '11', above the maximum 10, type 'number'"};
        // Choices of a text parameter are suggestions only, so "free" passes although the list
        // holds just "a".
        QTest::newRow("text with choices takes any value")
            << form(R"({"name": "X", "prompt": "X:", "text": {}, "defaultValue": "free", )" + kUserChoices + "}")
            << QStringList{};
        // Both ends of the range are tried: -1 is the lower limit and passes, 101 is one above the
        // upper limit and fails.
        QTest::newRow("expression settings out of range")
            << form(R"({"name": "X", "prompt": "X:", "text": {}, "expressionSettings": {"subsequentFeatures": 101, "priorFeatures": -1}})")
            << QStringList{"E: expressionSettings: subsequentFeatures '101' out of range [-1, 100]"};
        // The operand of $equals is looked up in the choices of MODE, the parameter it is compared
        // with, not in those of LIMIT, which carries the condition. "Fast" is the display text of
        // "fast", hence the warning.
        QTest::newRow("$equals compared with a display text")
            << form(R"({"name": "MODE", "prompt": "Mode:", "dropdown": {}, "choiceSettings": {"choiceSetSettings": {"userDefined": {}},
                       "choices": [{"value": "fast", "display": "Fast"}]}},
                       {"name": "LIMIT", "prompt": "Limit:", "text": {}, "dynamicProperties": {"visibility": {"value": 0,
                        "conditions": [{"if": {"$equals": {"parameter": "MODE", "value": "Fast"}}, "then": 1}]}}})")
            << QStringList{"W: dynamicProperties: visibility: $equals: Value 'Fast', display name used instead of value"};

        // Ports.
        QTest::newRow("three unnamed inputs")
            << QByteArray(R"("inputPorts": [{"name": ""}, {"name": ""}, {"name": ""}])")
            << QStringList{"E: inputPorts: More than one input port has both name and templateName empty",
                           "E: inputPorts: More than one input port has both name and templateName empty"};
        // Names and template names are checked as two separate sets. The first port shares "A"
        // with the second and "X" with the third, so each set has one duplicate, and the name is
        // reported first.
        QTest::newRow("input names and templates")
            << QByteArray(R"("inputPorts": [{"name": "A", "templateName": "X"}, {"name": "A"}, {"name": "B", "templateName": "X"}])")
            << QStringList{"E: inputPorts: name 'A' is not unique", "E: inputPorts: templateName 'X' is not unique"};
        // Two outputs may share a name when one of them has a template name; the next row drops
        // the template and the same pair becomes an error.
        QTest::newRow("outputs: same name, one template")
            << QByteArray(R"("outputPorts": [{"name": "O"}, {"name": "O", "templateName": "T"}])") << QStringList{};
        QTest::newRow("outputs: same name twice")
            << QByteArray(R"("outputPorts": [{"name": "O"}, {"name": "O"}])")
            << QStringList{"E: outputPorts: name 'O' is not unique"};
        // The deprecated key is reported first, then the type rule. The definition spells the type
        // "int32" while the message shows it as "Int32".
        QTest::newRow("Int32 with decimals")
            << QByteArray(R"("outputPorts": [{"name": "O", "attributesAdded": [{"name": "a", "type": "int32", "decimal": 2}]}])")
            << QStringList{"W: outputPorts: attributesAdded: Deprecated 'decimal' key specified.",
                           "E: outputPorts: attributesAdded: type 'Int32' must not have a width or decimal, but one was provided"};
        QTest::newRow("Varchar without width")
            << QByteArray(R"("outputPorts": [{"name": "O", "attributesAdded": [{"name": "a", "type": "varchar"}]}])")
            << QStringList{"E: outputPorts: attributesAdded: type 'Varchar' requires a width but none was provided"};
        // In contrast to Varchar above, a missing width is no error for this type; both findings
        // are deprecation warnings.
        QTest::newRow("Number with decimals only")
            << QByteArray(R"("outputPorts": [{"name": "O", "attributesAdded": [{"name": "a", "type": "number", "decimal": 2}]}])")
            << QStringList{"W: outputPorts: attributesAdded: Deprecated 'decimal' key specified.",
                           "W: outputPorts: attributesAdded: Deprecated 'number' type specified."};
        // "IN" is found and "GONE" is not. The version has no form at all, so the lookup of the
        // parameter "NAMES" must cope with an empty list; both references are checked even though
        // the first already failed.
        QTest::newRow("preserved attributes from a missing port and parameter")
            << QByteArray(R"("inputPorts": [{"name": "IN"}], "outputPorts": [{"name": "O", "preserveAttributes": [
                             {"inputPorts": ["IN", "GONE"], "attributeNames": {"parameter": "NAMES"}}]}])")
            << QStringList{"E: outputPorts: preserveAttributes: inputPorts: name 'GONE' not found in inputPorts",
                           "E: outputPorts: preserveAttributes: attributeNames: parameter 'NAMES' not found"};
    }
    // Outside input the rules meet: findings, never a crash.
    void badInput_data()
    {
        // Same columns as in rules_data(), since badInput() fetches them by the same names and
        // types.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");
        QByteArray many;
        // Writes a comma before each entry but the first. Values run from v0 to v9998, and the
        // entry at i = 9999 gets v0 again. The display texts d0 to d9999 stay distinct, so only
        // the value can clash.
        for (int i = 0; i < 10000; ++i)
            many += QByteArray(i ? ", " : "") + "{\"value\": \"v" + QByteArray::number(i == 9999 ? 0 : i)
                + "\", \"display\": \"d" + QByteArray::number(i) + "\"}";
        // The default v5000 lies in the middle of the list and is valid, so the duplicate is the
        // one finding. Comparing each pair of choices would take about 50 million comparisons, so
        // the row also shows up a slow duplicate check.
        QTest::newRow("10,000 choices, the last repeating the first")
            << form(R"({"name": "D", "prompt": "D:", "dropdown": {}, "defaultValue": "v5000",
                       "choiceSettings": {"choiceSetSettings": {"userDefined": {}}, "choices": [)" + many + "]}}")
            << QStringList{"E: choiceSettings: choices: Duplicate choice value 'v0' found"};
        // Stored texts that are not valid regular expressions are texts like any other here.
        QTest::newRow("a stored regular expression that does not parse")
            << form("{\"name\": \"R\", \"prompt\": \"R:\", \"text\": {\"editor\": 2, \"regexSettings\": "
                    "{\"testString\": \"T\"}}, \"defaultValue\": \"(\\\\[\"}, "
                    "{\"name\": \"T\", \"prompt\": \"T:\", \"text\": {}, \"defaultValue\": \"[a-\"}")
            << QStringList{};
        // Eight digits, so the text has the right shape, but month 13 and day 99 do not exist. A
        // check of length and digits alone would accept it.
        QTest::newRow("a date that is no date")
            << form(R"({"name": "W", "prompt": "When:", "datetime": {"datetimeFormat": 0}, "defaultValue": "20241399"})")
            << QStringList{"E: defaultValue: '20241399', not in the form yyyyMMdd, type 'datetime'"};
        QTest::newRow("a check box value of neither state")
            << form(R"({"name": "C", "prompt": "C:", "checkbox": {}, "defaultValue": "maybe"})")
            << QStringList{"E: defaultValue: 'maybe', expected 'Yes' or 'No', type 'checkbox'"};
    }
    // A crash in the rules would end the whole test program here, so reaching the comparison is
    // part of what is tested.
    void badInput()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        QCOMPARE(findings(body), expected);
    }

    void rules()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        QCOMPARE(findings(body), expected);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included after it; without that its meta-object would be undefined when linking.
ZYV_TEST_MAIN(TestKindAndPortChecks)
#include "tst_kindandportchecks.moc"

