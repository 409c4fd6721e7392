/*
 * Checks the findings that transformer validation prints and the result it returns. Most tests
 * build a small in-memory definition with the fixture helpers, change one aspect of it, and
 * compare the captured lines with text assembled by errorLine() and warningLine(). Wording, order
 * and number of findings are therefore all part of the expected behaviour. The name test calls its
 * rule directly, while the other rule tests run the complete validation, so their definitions must
 * be valid in every aspect not under test. The last tests go through the definition format: one
 * writes and rereads a definition, the other validates files from the test data directory.
 */
#include "zyvtest.h"

#include "validationfixture.h"

#include "validation/reportoutput.h"
#include "xformdef/zqxjreader.h"
#include "xformdef/zqxjwriter.h"

#include <QFile>

using namespace xform::validation;
using namespace validationtest;
using ui::param::def::ExpressionBuilder;
using ui::param::def::makeEqualsExpression;
using ui::param::def::toConditionText;
using ui::xform::def::TransformerVersion;

namespace {

// The base name equals the transformer name "Foo" that the tests pass to makeTransformer(), so the
// file name rule adds no line of its own to their results.
const QString kFile = QStringLiteral("Foo.zqxj");

// Builds a complete expected line, prefix included. With the default file, the text "Category
// 'Bogus' is invalid" becomes "Foo.zqxj : error XFORMVAL : Transformer Validation Failed: Category
// 'Bogus' is invalid". The file goes in exactly as given, directories included, so a test that
// validates under another path has to pass that path here too.
QString errorLine(const QString& text, const QString& file = kFile)
{
    return file + QStringLiteral(" : error XFORMVAL : Transformer Validation Failed: ") + text;
}

// Unlike an error line, a warning line has no "Transformer Validation Failed: " part between the
// code and the text.
QString warningLine(const QString& text, const QString& file = kFile)
{
    return file + QStringLiteral(" : warning XFORMVAL : ") + text;
}

// A version whose conditional data-processing type has the given clause conditions.
TransformerVersion versionWithDataProcessing(std::vector<ui::param::def::Expression> conditions)
{
    // The number 1 must match the "[Version 1]" suffix in the expected lines of
    // dataProcessingType_data().
    TransformerVersion version = makeVersion(1);
    // The three parameters cover the cases that the conditions need: MODE and OTHER have choices,
    // NAME has none. A condition on any other name, such as GHOST, refers to a parameter that does
    // not exist.
    version.form.append(choiceParameter(QStringLiteral("MODE"), {QStringLiteral("a"), QStringLiteral("b")}));
    version.form.append(choiceParameter(QStringLiteral("OTHER"), {QStringLiteral("x")}));
    version.form.append(textParameter(QStringLiteral("NAME")));
    TransformerVersion::DynamicDataProcessingType property(TransformerVersion::DataProcessingType::Neither);
    // The vector is taken by value and iterated by reference, so each condition can be moved out
    // of it. Every clause yields Source, while Neither is the value given to the property itself.
    // The clauses are added before the property is wrapped and stored in the version.
    for (auto& condition : conditions)
        property.addClause(std::move(condition), TransformerVersion::DataProcessingType::Source);
    version.dataProcessingType = TransformerVersion::DataProcessing(property);
    return version;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the same name plus "_data" runs first and
// fills a table, and the test then runs once per row. QFETCH finds a column by the name and type
// given to addColumn, so a renamed or retyped column must be changed in both slots.
class TestTransformerChecks : public QObject
{
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected"); // empty: no finding
        // The file name is compared without its directory and extension.
        QTest::newRow("Foo in Foo.zqxj") << "Foo"
                                         << "/defs/Foo.zqxj"
                                         << "";
        // Here "Foo.old" is accepted for "Foo", so the part before the first dot is enough for a
        // match.
        QTest::newRow("Foo in Foo.old.zqxj") << "Foo"
                                             << "/defs/Foo.old.zqxj"
                                             << "";
        // The exempt names pass with a file name that does not match and also with no file at all.
        QTest::newRow("exempt name, any file") << "VivArudid"
                                               << "/defs/Other.zqxj"
                                               << "";
        QTest::newRow("exempt name, no file") << "ZizovoVozuZireruvi"
                                              << ""
                                              << "";
        QTest::newRow("other file") << "Foo"
                                    << "/defs/Bar.zqxj"
                                    << "Filename 'Bar' does not match transformer name 'Foo'";
        QTest::newRow("letter case counts") << "foo"
                                            << "/defs/Foo.zqxj"
                                            << "Filename 'Foo' does not match transformer name 'foo'";
        QTest::newRow("no file") << "Foo"
                                 << ""
                                 << "Filename '' does not match transformer name 'Foo'";
        // A missing name gives only this finding; no mismatch between 'Foo' and '' is reported on
        // top.
        QTest::newRow("no name") << ""
                                 << "/defs/Foo.zqxj"
                                 << "Transformer name is missing";
        // For a dotted name the part after the last dot may stand alone as the file name. The next
        // row shows that the full dotted name is accepted as well, so cutting the file name at its
        // first dot cannot be the only comparison: that would leave just "acme".
        QTest::newRow("package-qualified in Greeter-X.zqxj") << "acme.demo.Greeter-X"
                                                             << "/defs/Greeter-X.zqxj"
                                                             << "";
        QTest::newRow("package-qualified in its full name") << "acme.demo.Greeter-X"
                                                            << "/defs/acme.demo.Greeter-X.zqxj"
                                                            << "";
        QTest::newRow("package-qualified elsewhere")
            << "acme.demo.Greeter-X"
            << "/defs/Greeter.zqxj"
            << "Filename 'Greeter' does not match transformer name 'acme.demo.Greeter-X'";
        QTest::newRow("package-qualified, no file")
            << "acme.demo.Greeter-X"
            << ""
            << "Filename '' does not match transformer name 'acme.demo.Greeter-X'";
        // The part after the last dot is empty here, and so is the file name. Comparing those two
        // alone would count as a match, yet the row expects the mismatch to be reported.
        QTest::newRow("name ending in a dot, no file") << "acme."
                                                       << ""
                                                       << "Filename '' does not match transformer name 'acme.'";
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        ui::xform::def::TransformerInfo info;
        info.name = name;
        detail::MessageDetails details;
        details.fileName = file;
        // The capture has to exist before validateName() runs, since the finding is read back from
        // it afterwards.
        CoutCapture capture;
        const ValidationResult result = detail::validateName(info, details);
        // An empty expectation becomes an empty list, not a list holding one empty string, because
        // a passing check must print no line at all. The result is compared separately, so a
        // finding that is printed but not returned, or the reverse, also fails.
        QCOMPARE(capture.lines(), expected.isEmpty() ? QStringList() : QStringList{errorLine(expected, file)});
        QCOMPARE(result, expected.isEmpty() ? ValidationResult::Ok : ValidationResult::Error);
    }

    void categories_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("valid") << QStringList{"Attributes", "Integrations/Web"} << QStringList{};
        QTest::newRow("none") << QStringList{} << QStringList{errorLine("Transformer must have at least one category")};
        // "Strings" is valid, "Bogus" is reported, and "Worse" after it gives no line: the check
        // stops at the first invalid category.
        QTest::newRow("first invalid only")
            << QStringList{"Strings", "Bogus", "Worse"} << QStringList{errorLine("Category 'Bogus' is invalid")};
        QTest::newRow("letter case counts")
            << QStringList{"attributes"} << QStringList{errorLine("Category 'attributes' is invalid")};
    }

    void categories()
    {
        QFETCH(QStringList, categories);
        QFETCH(QStringList, expected);
        ui::xform::def::Transformer transformer = makeTransformer(QStringLiteral("Foo"));
        // Replaces whatever categories makeTransformer() set, so the row alone decides the
        // outcome.
        transformer.info.categories = categories;
        QCOMPARE(validationLines(transformer, kFile), expected);
    }

    void versions_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("3, 2, 1") << QList<int>{3, 2, 1} << QStringList{};
        // Versions are expected newest first. The warning names the lower number and the higher
        // one that directly follows it, and it carries no version suffix.
        QTest::newRow("1, 2") << QList<int>{
            1, 2} << QStringList{warningLine("Version number '1' is out of order, should not be before '2'")};
        // Equal neighbours count as a duplicate only; they do not add an out-of-order warning.
        QTest::newRow("2, 2") << QList<int>{2, 2}
                              << QStringList{errorLine("Duplicate version number '2' found [Version 2]")};
        // Duplicates are reported before ordering. The step from 3 to 1 is in order, the step from
        // 1 to 3 is not, so one warning follows the duplicate error.
        QTest::newRow("3, 1, 3") << QList<int>{3, 1, 3}
                                 << QStringList{
                                        errorLine("Duplicate version number '3' found [Version 3]"),
                                        warningLine("Version number '1' is out of order, should not be before '3'")};
        QTest::newRow("none") << QList<int>{} << QStringList{};
    }

    void versions()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QStringList, expected);
        QCOMPARE(validationLines(makeTransformer(QStringLiteral("Foo"), numbers), kFile), expected);
    }

    void changeLog_data()
    {
        QTest::addColumn<QStringList>("changeLog");
        QTest::addColumn<bool>("empty");
        // What counts is whether any line has text: a list made up of empty strings is as empty as
        // no list, while one non-empty line anywhere is enough.
        QTest::newRow("no lines") << QStringList{} << true;
        QTest::newRow("one empty line") << QStringList{""} << true;
        QTest::newRow("empty lines") << QStringList{"", ""} << true;
        QTest::newRow("a line") << QStringList{"", "Fixed."} << false;
    }

    void changeLog()
    {
        QFETCH(QStringList, changeLog);
        QFETCH(bool, empty);
        // The only version has index 0 but number 4, so the expected "[Version 4]" shows that the
        // suffix is the version number and not the position in the list.
        ui::xform::def::Transformer transformer = makeTransformer(QStringLiteral("Foo"), {4});
        transformer.versions[0].changeLog = changeLog;
        QCOMPARE(validationLines(transformer, kFile),
                 empty ? QStringList{warningLine("The change log is empty [Version 4]")} : QStringList());
    }

    // The duplicate-name rule sees group members; the first holder of a name is never reported.
    void duplicateNamesInsideGroups()
    {
        ui::xform::def::Transformer transformer = makeTransformer(QStringLiteral("Foo"));
        // The group and its first member share the name G, and its second member shares the name A
        // with a parameter outside the group. Each clash gives one line although the two holders
        // sit at different levels, and the unique B gives none.
        ui::param::def::GroupSettings group;
        group.members.emplace_back(textParameter(QStringLiteral("G")));
        group.members.emplace_back(textParameter(QStringLiteral("A")));
        transformer.versions[0].form.append(ui::param::def::Parameter(QStringLiteral("G"), group, QString()));
        transformer.versions[0].form.append(textParameter(QStringLiteral("A")));
        transformer.versions[0].form.append(textParameter(QStringLiteral("B")));
        QCOMPARE(validationLines(transformer, kFile),
                 (QStringList{errorLine("Duplicate parameter name found: 'G' [Version 1]"),
                              errorLine("Duplicate parameter name found: 'A' [Version 1]")}));
    }

    void dataProcessingType_data()
    {
        // The number selects the clause list that dataProcessingType() builds in its switch, so a
        // row and its case must be changed together. Row 5 has no case of its own and lands in the
        // default branch.
        QTest::addColumn<int>("conditions");
        QTest::addColumn<QStringList>("expected");
        const QString prefix = QStringLiteral("dataProcessingType: \"dataProcessingType\" Dynamic Property ");
        QTest::newRow("equals on one choice parameter") << 0 << QStringList{};
        QTest::newRow("an AllOf clause")
            << 1
            << QStringList{errorLine(
                   prefix + "should only contain Equals expressions for compatibility with the Modrake. [Version 1]")};
        // MODE and OTHER both have choices, so the second dependency is the only thing to report.
        QTest::newRow("two dependencies")
            << 2
            << QStringList{errorLine(
                   prefix
                   + "should only depend on a single parameter for compatibility with the Modrake. [Version 1]")};
        QTest::newRow("parameter without choices")
            << 3
            << QStringList{errorLine(
                   prefix + "must reference parameter with choices for compatibility with the Modrake. [Version 1]")};
        // An unknown parameter is reported once, without the compatibility finding about choices
        // that NAME gets in the row above.
        QTest::newRow("missing parameter")
            << 4 << QStringList{errorLine("dataProcessingType: parameter 'GHOST' not found [Version 1]")};
        // The AllOf with a single element earns a warning as well as the Equals error, and the Not
        // earns an Equals error of its own. The same error text thus appears once for each
        // offending clause, after the warning.
        QTest::newRow("one-element AllOf and a Not")
            << 5
            << QStringList{
                   warningLine("dataProcessingType: $allOf: clause contains one expression [Version 1]"),
                   errorLine(
                       prefix
                       + "should only contain Equals expressions for compatibility with the Modrake. [Version 1]"),
                   errorLine(
                       prefix
                       + "should only contain Equals expressions for compatibility with the Modrake. [Version 1]")};
    }

    void dataProcessingType()
    {
        QFETCH(int, conditions);
        QFETCH(QStringList, expected);
        std::vector<ui::param::def::Expression> clauses;
        switch (conditions) {
        case 0:
            clauses.push_back(makeEqualsExpression("MODE", "a"));
            clauses.push_back(makeEqualsExpression("MODE", "b"));
            break;
        case 1:
            clauses.push_back(makeEqualsExpression("MODE", "a"));
            clauses.push_back(ExpressionBuilder::allOfExpression(
                {makeEqualsExpression("MODE", "a"), makeEqualsExpression("MODE", "b")}));
            break;
        case 2:
            clauses.push_back(makeEqualsExpression("MODE", "a"));
            clauses.push_back(makeEqualsExpression("OTHER", "x"));
            break;
        case 3: clauses.push_back(makeEqualsExpression("NAME", "a")); break;
        case 4: clauses.push_back(makeEqualsExpression("GHOST", "a")); break;
        default:
            clauses.push_back(ExpressionBuilder::allOfExpression({makeEqualsExpression("MODE", "a")}));
            clauses.push_back(ExpressionBuilder::notExpression(makeEqualsExpression("MODE", "b")));
            break;
        }
        ui::xform::def::Transformer transformer = makeTransformer(QStringLiteral("Foo"));
        // Replaces the whole version made by makeTransformer(), so the form and the property both
        // come from the helper.
        transformer.versions[0] = versionWithDataProcessing(std::move(clauses));
        QCOMPARE(validationLines(transformer, kFile), expected);
    }

    // Without versions only the name and the categories are checked; warnings off still count them.
    void runWideRules()
    {
        // The explicit empty list gives a transformer without versions. Leaving the argument out
        // gives at least one version, which other tests rely on when they use versions[0].
        ui::xform::def::Transformer transformer = makeTransformer(QStringLiteral("Foo"), {});
        transformer.info.categories.clear();
        ValidationResult result = ValidationResult::Ok;
        QCOMPARE(validationLines(transformer, QStringLiteral("Bar.zqxj"), true, &result),
                 (QStringList{errorLine("Filename 'Bar' does not match transformer name 'Foo'", "Bar.zqxj"),
                              errorLine("Transformer must have at least one category", "Bar.zqxj")}));
        QCOMPARE(result, ValidationResult::Error);

        ui::xform::def::Transformer quiet = makeTransformer(QStringLiteral("Foo"));
        quiet.versions[0].changeLog.clear();
        // With false as the third argument the empty change log prints nothing, but the result
        // still has to be Warning.
        QCOMPARE(validationLines(quiet, kFile, false, &result), QStringList());
        QCOMPARE(result, ValidationResult::Warning);
        // The variable still holds Warning from the previous run, so the Ok expected below shows
        // that a run sets the result anew and does not merely raise it.
        QCOMPARE(validationLines(makeTransformer(QStringLiteral("Foo")), kFile, true, &result), QStringList());
        QCOMPARE(result, ValidationResult::Ok);
    }

    // Conditions of every kind survive writing a definition and reading it back: the second file is
    // the first byte for byte, a pattern that does not compile included.
    void conditionsRoundTripThroughDefinitionFiles()
    {
        ui::xform::def::Transformer transformer = makeTransformer(QStringLiteral("Foo"));
        ui::xform::def::TransformerVersion& version = transformer.versions[0];
        version.form.append(choiceParameter(QStringLiteral("MODE"), {QStringLiteral("a"), QStringLiteral("b")}));
        ui::param::def::Parameter text = textParameter(QStringLiteral("TEXT"));
        ui::param::def::DynamicProperty<ui::param::def::ParamVisibilityState> visibility(
            ui::param::def::ParamVisibilityState::Hidden);
        // The conditions nest kinds inside each other: the AllOf holds two comparisons, a regular
        // expression and a Not around a runtime-value test. The second clause adds an AnyOf with a
        // Maybe. A new kind of condition should be added here so that its written form is covered
        // too.
        visibility.addClause(
            ExpressionBuilder::allOfExpression(
                {ExpressionBuilder::lessThanExpression(toConditionText("MODE"), toConditionText("10")),
                 ExpressionBuilder::greaterThanExpression(toConditionText("MODE"), toConditionText("b")),
                 ExpressionBuilder::matchesRegexExpression(toConditionText("MODE"),
                                                           ui::param::def::makeConditionRegex("([")),
                 ExpressionBuilder::notExpression(
                     ExpressionBuilder::isRuntimeValueExpression(toConditionText("MODE")))}),
            ui::param::def::ParamVisibilityState::Visible);
        visibility.addClause(
            ExpressionBuilder::anyOfExpression({ExpressionBuilder::isEnabledExpression(toConditionText("MODE")),
                                                ui::param::def::Expression(ui::condexpr::Maybe{})}),
            ui::param::def::ParamVisibilityState::Disabled);
        text.setVisibility(visibility);
        version.form.append(text);
        // Only the data processing type is taken from the helper's version. Its condition refers
        // to MODE, which this form has from the append above.
        version.dataProcessingType = versionWithDataProcessing({makeEqualsExpression("MODE", "a")}).dataProcessingType;

        const QByteArray first = ui::xform::def::toStream(transformer, std::nullopt);
        QList<QString> errors;
        const ui::xform::def::Transformer back = ui::xform::def::toTransformer(first, errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // QCOMPARE leaves the test on failure, so versions[0] below is only reached when it
        // exists.
        QCOMPARE(back.versions.size(), 1);
        // Comparing the two byte streams alone would also pass if the writer dropped something,
        // because both would lack it. These comparisons with the version built in memory catch
        // such a loss.
        QVERIFY(back.versions[0].form == version.form);
        QVERIFY(back.versions[0].dataProcessingType == version.dataProcessingType);
        QCOMPARE(ui::xform::def::toStream(back, std::nullopt), first);
    }

    // Definition files validated as the editor does; the lines compared one by one.
    void goldenRuns_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("clean") << "Clean";
        QTest::newRow("faulty") << "Faulty";
        QTest::newRow("upgrades") << "Upgrades";
    }

    void goldenRuns()
    {
        QFETCH(QString, fixture);
        // The fixture name selects a pair of files: the .zqxj definition to validate and the
        // .expected list of lines.
        const QString path = zyvtest::dataDir() + QStringLiteral("/golden/") + fixture + QStringLiteral(".zqxj");
        QList<QString> errors;
        const auto transformer = ui::xform::def::readZqxjFile(path, errors);
        QVERIFY2(transformer, qPrintable(errors.join('\n')));
        // A definition may be returned together with errors, so both are checked: the first check
        // guards the dereference below, the second demands that reading raised no complaints.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QStringList expected;
        QFile expectedFile(zyvtest::dataDir() + QStringLiteral("/golden/") + fixture + QStringLiteral(".expected"));
        // If the .expected file cannot be opened the list stays empty, and the definition must
        // then yield no findings. @FILE@ stands for the path of the definition, which begins every
        // finding and depends on where the test data lies. Empty parts are skipped, so the newline
        // at the end of the file adds no line.
        if (expectedFile.open(QIODevice::ReadOnly))
            expected = QString::fromUtf8(expectedFile.readAll())
                           .replace(QStringLiteral("@FILE@"), path)
                           .split('\n', Qt::SkipEmptyParts);
        const QStringList lines = validationLines(*transformer, path);
        // Running to the longer of the two lists makes a missing or surplus line fail as well.
        // value() returns an empty string past the end: with three findings and two expected
        // lines, the third finding is compared with "" and fails.
        for (int i = 0; i < std::max(lines.size(), expected.size()); ++i)
            QCOMPARE(lines.value(i), expected.value(i));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// .moc file has to be included here; without it the meta-object code would be missing at link
// time.
ZYV_TEST_MAIN(TestTransformerChecks)
#include "tst_transformerchecks.moc"
