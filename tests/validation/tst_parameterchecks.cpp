/*
 * Builds single parameters in memory, runs the general parameter checks on them and compares the
 * lines written to standard output. Small helpers take a parameter, change one trait and return
 * it, so a row can nest them around a plain text parameter. The parameterLines helper puts the
 * result into a version, captures the output of the checks and cuts each line down to its message.
 * Errors then remain recognizable by their fixed prefix, while warnings show the bare text.
 */
#include "zyvtest.h"

#include "validationfixture.h"

#include "validation/parameterchecks.h"

using namespace xform::validation;
using namespace validationtest;
using ui::param::def::Parameter;

namespace {

// The lines one parameter's checks write in version `version` of file `file`, with the parameter's
// name and the version as the suffix shows them.
QStringList parameterLines(const Parameter& parameter, const QString& file = QStringLiteral("Foo.zqxj"),
                           int version = 1)
{
    // The check receives both the parameter and the version that owns it, so the version is built
    // with the parameter in its form, as it would be in a real definition.
    ui::xform::def::TransformerVersion owner = makeVersion(version);
    owner.form.append(parameter);
    detail::MessageDetails details;
    details.fileName = file;
    // setVersion returns a changed copy and leaves its argument alone, so the result has to be
    // assigned back; otherwise the lines would carry no suffix.
    details = setVersion(details, version);
    // The capture has to exist before the check runs, since the findings go straight to standard
    // output.
    CoutCapture capture;
    detail::validateParameter(parameter, owner, details);
    QStringList lines = capture.lines();
    // Both markers are filled in one arg() call. With two chained calls, a name that contains "%2"
    // would have the version inserted into it, and several rows use names with a percent sign.
    const QString suffix =
        QStringLiteral(" [Parameter '%1', Version %2]").arg(parameter.name(), QString::number(version));
    for (QString& line : lines) {
        // Drops the file and severity, "Foo.zqxj : error" for instance, and keeps everything after
        // the first separator. The suffix is removed only if it matches exactly, so a line with a
        // wrong name or version keeps it and fails the comparison.
        line = line.section(QStringLiteral(" XFORMVAL : "), 1);
        if (line.endsWith(suffix))
            line.chop(suffix.size());
    }
    return lines;
}

// Like the helpers that follow, this takes its parameter by value and returns the changed copy, so
// calls can be nested and the caller's object stays as it was.
Parameter withDefault(Parameter parameter, const QVariant& value)
{
    parameter.setDefaultValue(value);
    return parameter;
}

Parameter withTypes(Parameter parameter, unsigned types)
{
    parameter.setSupportedValueTypes(types);
    return parameter;
}

Parameter withFlags(Parameter parameter, const QSet<Parameter::DeprecatedFlag>& flags)
{
    parameter.setDeprecatedFlags(flags);
    return parameter;
}

Parameter encodedParts(Parameter parameter)
{
    parameter.setLiteralType(Parameter::LiteralType::StringEncodedParts);
    return parameter;
}

// The prompt text stays in place; a prompt that is present but not shown is exactly what the rule
// complains about.
Parameter hiddenLabel(Parameter parameter)
{
    parameter.setShowLabel(false);
    return parameter;
}

// Group settings with one member, so that the group's own rule finds nothing to say.
ui::param::def::GroupSettings oneMember(ui::param::def::GroupSettings group = {})
{
    // The group is taken by value, so a caller can pass settings prepared with a delimiter and
    // still get the member added to a copy.
    group.members.emplace_back(textParameter(QStringLiteral("MEMBER")));
    return group;
}

// A tree with (empty) choices, as its own rule wants.
Parameter withChoices(Parameter parameter)
{
    // It is enough that the settings are present; the choice list inside stays empty and draws no
    // finding.
    parameter.setChoiceSettings(ui::param::def::ChoiceSettings());
    return parameter;
}

// The prefix that errors carry and warnings lack. An expected line without it is thus a warning.
const QString kValidationFailed = QStringLiteral("Transformer Validation Failed: ");

} // namespace

class TestParameterChecks : public QObject
{
    Q_OBJECT
private slots:
    // Each row departs from the clean text parameter in the trait its name states, so an
    // unexpected line can be traced to that trait.
    void generalRules_data()
    {
        using namespace ui::param::def;
        QTest::addColumn<Parameter>("parameter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("clean") << textParameter("A") << QStringList{};
        // Name.
        QTest::newRow("empty name") << textParameter("") << QStringList{kValidationFailed + "Parameter name is empty"};
        // The name breaks two rules but yields one error: white space is reported and the percent
        // sign is then not mentioned. The percent rule has its own row below.
        QTest::newRow("space and percent: white space only")
            << textParameter("A B%")
            << QStringList{kValidationFailed + "Parameter names should not contain whitespace characters"};
        QTest::newRow("tab") << textParameter("A\tB")
                             << QStringList{kValidationFailed + "Parameter names should not contain whitespace characters"};
        QTest::newRow("percent") << textParameter("A%B")
                                 << QStringList{kValidationFailed + "Parameter names should not contain '%'"};
        // Supported value types.
        QTest::newRow("no-value type, default 0")
            << withDefault(withTypes(textParameter("A"), Parameter::NoValue), "0") << QStringList{};
        // A no-op parameter may carry this marker text as its default, just as "0" is accepted in
        // the row above.
        QTest::newRow("no-value type, no-op default")
            << withDefault(withTypes(textParameter("A"), Parameter::NoOp), "_ZYV_NO_OP_") << QStringList{};
        QTest::newRow("no-value type, other default")
            << withDefault(withTypes(textParameter("A"), Parameter::NoValue), "5")
            << QStringList{"Default value '5' for parameter type that doesn't support values"};
        // An empty default that was set is different from no default: it is reported with empty
        // quotes, while the next row, which never sets one, stays silent.
        QTest::newRow("no-op type, empty default")
            << withDefault(withTypes(textParameter("A"), Parameter::NoOp), "")
            << QStringList{"Default value '' for parameter type that doesn't support values"};
        QTest::newRow("no-value type, no default")
            << withTypes(textParameter("A"), Parameter::NoValue) << QStringList{};
        QTest::newRow("literal type, any default")
            << withDefault(withTypes(textParameter("A"), Parameter::Literal), "5") << QStringList{};
        // Deprecated flags, in flag order.
        QTest::newRow("flags 64 and 1")
            << withFlags(textParameter("A"),
                         {Parameter::DeprecatedFlag::ignoreValue, Parameter::DeprecatedFlag::wholeline})
            << QStringList{"Deprecated flag 'wholeline' specified. Please remove.",
                           "Deprecated flag 'ignoreValue' specified. Replace with conditional visibility."};
        // An empty set of flags must not produce a line of its own.
        QTest::newRow("flags present but empty") << withFlags(textParameter("A"), {}) << QStringList{};
        // Show prompt.
        QTest::newRow("group with empty prompt") << Parameter("G", oneMember(), "") << QStringList{};
        // A prompt that should be shown but is empty is an error, yet the group in the row above
        // is exempt from it.
        QTest::newRow("text with empty prompt")
            << textParameter("A", "") << QStringList{kValidationFailed + "Show prompt is true but prompt was empty"};
        // Hiding the parameter lifts the demand for a prompt, so the same empty text passes here.
        Parameter hidden = textParameter("A", "");
        hidden.setHiddenState(true, true);
        QTest::newRow("hidden text with empty prompt") << hidden << QStringList{};
        QTest::newRow("prompt not shown")
            << hiddenLabel(textParameter("A")) << QStringList{"Show prompt is false but prompt was found"};
        // A message keeps its text in the prompt, so a prompt with the label switched off is
        // accepted for this kind.
        QTest::newRow("message prompt not shown")
            << hiddenLabel(Parameter("M", MessageSettings(), "Note")) << QStringList{};
        // Literal type.
        TreeSettings single;
        // With single selection the tree holds one value, so there are no parts to encode and the
        // literal type does not fit. The default tree settings two rows below allow several values
        // and pass.
        single.set_singleSelection(true);
        QTest::newRow("single-selection tree, encoded parts")
            << encodedParts(withChoices(Parameter("T", single, "Tree:")))
            << QStringList{"Value type is stringEncodedParts for a non-delimited (single value) type (tree)"};
        QTest::newRow("multiple-selection tree, encoded parts")
            << encodedParts(withChoices(Parameter("T", TreeSettings(), "Tree:"))) << QStringList{};
        QTest::newRow("text, encoded parts")
            << encodedParts(textParameter("A"))
            << QStringList{"Value type is stringEncodedParts for a non-delimited (single value) type (text)"};
        // Types without values.
        QTest::newRow("plain group with default")
            << withDefault(Parameter("G", oneMember(), ""), "x")
            << QStringList{"Parameter specifies a default value 'x' but 'group' types don't have a value"};
        // A delimiter makes the group hold a value joined from its members, so the default "x"
        // that was reported above is now allowed.
        GroupSettings delimited;
        delimited.set_delimiter(QChar(u';'));
        QTest::newRow("group with delimiter and default")
            << withDefault(Parameter("G", oneMember(delimited), ""), "x") << QStringList{};
        // Being required is not reported for a group without a value, although it is for the
        // message in the next case.
        Parameter requiredGroup("G", oneMember(), "");
        requiredGroup.setRequired(true);
        QTest::newRow("plain group marked required") << requiredGroup << QStringList{};
        Parameter requiredMessage("M", MessageSettings(), "Note");
        requiredMessage.setRequired(true);
        // The empty default draws no line, unlike the "x" of the plain group; the one finding
        // comes from the required mark.
        QTest::newRow("message marked required, empty default")
            << withDefault(requiredMessage, "")
            << QStringList{"Parameter marked as required but 'message' types don't have a value"};
    }

    void generalRules()
    {
        QFETCH(Parameter, parameter);
        QFETCH(QStringList, expected);
        QCOMPARE(parameterLines(parameter), expected);
    }

    // One old name of the appearance styler's own definition passes in its first version only.
    void textureParametersName()
    {
        // The exemption needs both the file name and version 0. The second call changes the
        // version and the third the file, and each brings the white space error back.
        const Parameter texture = textParameter(QStringLiteral("Texture Parameters"));
        const QString whiteSpace = kValidationFailed + QStringLiteral("Parameter names should not contain whitespace characters");
        QCOMPARE(parameterLines(texture, QStringLiteral("/defs/ZediduvavaVedoze.zqxj"), 0), QStringList());
        QCOMPARE(parameterLines(texture, QStringLiteral("/defs/ZediduvavaVedoze.zqxj"), 1), QStringList{whiteSpace});
        QCOMPARE(parameterLines(texture, QStringLiteral("/defs/Other.zqxj"), 0), QStringList{whiteSpace});
    }

    void typeNamesAndSingleValues()
    {
        using namespace ui::param::def;
        // The names come from the type of the settings object alone; no parameter is involved.
        // They match the keys used for the kinds in a definition.
        QCOMPARE(detail::getSettingsTypeName(DynamicFormSettings()), QStringLiteral("dynamicForm"));
        QCOMPARE(detail::getSettingsTypeName(ColorSettings()), QStringLiteral("color"));
        QCOMPARE(detail::getSettingsTypeName(TreeSettings()), QStringLiteral("tree"));
        // Whether a parameter holds a single value can depend on its settings: a file parameter
        // does until selectMultiple is set, whereas a listbox with default settings already counts
        // as holding several.
        FileSettings multiple;
        multiple.set_selectMultiple(true);
        QVERIFY(!detail::isSingleValueTypeParam(Parameter("F", multiple)));
        QVERIFY(detail::isSingleValueTypeParam(Parameter("F", FileSettings())));
        QVERIFY(!detail::isSingleValueTypeParam(Parameter("L", ListboxSettings())));
        QVERIFY(detail::isSingleValueTypeParam(Parameter("C", CheckboxSettings())));
    }
};

ZYV_TEST_MAIN(TestParameterChecks)
#include "tst_parameterchecks.moc"
