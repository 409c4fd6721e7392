/*
 * Checks that parameter definitions survive being written, read, evaluated and copied. The form
 * built by richForm feeds many of the tests: it goes through JSON, clipboard records and GUI lines
 * and back, and its dynamic properties are evaluated against MapState, a small table of names and
 * texts. Conditions take a path of their own, from JSON text through jsonOf into an expression,
 * then to a result, a dependency list and the same text again. The tests share no state, since
 * forms and MapState objects are built inside the test that uses them.
 */
#include "zyvtest.h"

#include "params/defjson.h"
#include "params/formbuilder.h"
#include "params/modelform.h"
#include "params/userparametermime.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMimeData>
#include <QSet>

using namespace ui::param;
using namespace ui::param::def;

namespace {

// A definition that uses most of what a parameter can carry.
Form richForm()
{
    // Names and append order are relied on further down: formWalkAndLookup lists them literally,
    // and other tests look up COUNT, MODE and PASS. Renaming, moving or adding a parameter means
    // changing those expectations too.
    Form form;
    form.setTitle(QStringLiteral("Everything"));

    Parameter mode(QStringLiteral("MODE"), DropdownSettings(), QStringLiteral("Mode:"));
    ChoiceSettings choices;
    choices.choices = QList<ChoiceElement>{makeChoiceElement("A", QStringLiteral("First")), makeChoiceElement("B"),
                                           makeChoiceElement(kSeparatorChoice),
                                           makeChoiceElement("C", std::nullopt, QStringLiteral("icon.svg"))};
    choices.exclude = QStringList{"Z"};
    choices.sort = ChoiceSettings::SortMode::Ascending;
    mode.setChoiceSettings(choices);
    mode.setDefaultValue(QVariant(QStringLiteral("A")));
    mode.setRequired(true);

    Parameter count(QStringLiteral("COUNT"), NumberSettings(), QStringLiteral("Count:"));
    // The reference matters: std::get hands out the settings held inside count, so a plain auto
    // would fill a copy and leave the parameter without these limits.
    auto& number = std::get<NumberSettings>(count.settings());
    number.set_minimum(0);
    number.set_minimumExclusive(true);
    number.set_multipleOf(0.5);
    // The three states differ, so a result shows which branch gave it. MODE equal to B gives
    // Visible; MODE equal to A, or no MODE at all, gives the else value Disabled and not the
    // Hidden passed here.
    DynamicProperty<ParamVisibilityState> visibility(ParamVisibilityState::Hidden);
    visibility.addClause(makeEqualsExpression("MODE", "B"), ParamVisibilityState::Visible);
    visibility.setElseValue(ParamVisibilityState::Disabled);
    count.setVisibility(visibility);
    // The clause value is a reference to OTHER, which is no parameter of this form, and the
    // default is the constant 3. The dependency test expects OTHER to be listed all the same.
    DynamicProperty<ValueOverride> setValue;
    setValue.addClause(ExpressionBuilder::notExpression(makeEqualsExpression("MODE", "A")),
                       ValueOverride{makeParameterReference<QVariant>("OTHER")});
    setValue.setDefaultValue(ValueOverride{makeConstant<QVariant>(QVariant(3))});
    count.setSetValueProperty(setValue);
    count.setDeprecatedFlags(
        QSet<Parameter::DeprecatedFlag>{Parameter::DeprecatedFlag::wholeline, Parameter::DeprecatedFlag::ignoreValue});

    Parameter attr(QStringLiteral("ATTR"), ListboxSettings(), QStringLiteral("Attributes:"));
    ChoiceSettings attrChoices;
    ChoiceSettings::AttributeSettings attributes;
    attributes.set_attributeNames({"Input"});
    attrChoices.choiceSetSettings = attributes;
    attr.setChoiceSettings(attrChoices);
    attr.setLiteralType(Parameter::LiteralType::StringEncodedParts);
    ExpressionSettings expression;
    expression.inputPorts = QStringList{"Input"};
    expression.set_priorFeatures(2);
    attr.setExpressionSettings(expression);

    Parameter table(QStringLiteral("TABLE"), TableSettings(), QStringLiteral("Table"));
    auto& columns = std::get<TableSettings>(table.settings());
    columns.columns.emplace_back(Parameter(QStringLiteral("COL_A"), TextSettings()));
    columns.columns.emplace_back(Parameter(QStringLiteral("COL_B"), NumberSettings()));
    columns.columnDisplayOrder = QList<int>{1, 0};
    columns.columnsToHide = QSet<int>{1};
    TableSettings::ImportSettings import;
    import.columns = {0};
    import.set_defaultAttrParamName(QStringLiteral("ATTR"));
    columns.importSettings = import;
    columns.set_attributesToExpose(true);

    Parameter text(QStringLiteral("PATTERN"), TextSettings(), QStringLiteral("Pattern:"));
    RegexSettings regex;
    regex.caseSensitive = makeParameterReference<bool>("CASE");
    regex.set_testString(QStringLiteral("SAMPLE"));
    std::get<TextSettings>(text.settings()).editorSettings = regex;
    text.setSupportedValueTypes(Parameter::Literal | Parameter::AttributeValue);

    // The group takes copies of count and attr, and the form a copy of the group, so they must be
    // completely set up before they are added.
    GroupSettings group;
    group.set_style(GroupStyle::Collapsible);
    group.set_delimiter(QChar(u';'));
    DynamicProperty<bool> expand(false);
    expand.addClause(ExpressionBuilder::isEnabledExpression(toConditionText("MODE")), true);
    group.expand = expand;
    group.members.emplace_back(count);
    group.members.emplace_back(attr);
    form.append(mode);
    form.append(Parameter(QStringLiteral("GRP"), group, QStringLiteral("Group")));
    form.append(table);
    form.append(text);
    form.append(Parameter(QStringLiteral("PASS"), PasswordSettings(true, false, 8, true, 1, true),
                          QStringLiteral("Password:")));
    return form;
}

// Parameter values for conditions: a value "$(..)" is a run-time value, "?" undefined.
class MapState : public ParameterState
{
public:
    QHash<QString, QString> values;
    QSet<QString> disabled;
    ui::condexpr::ParameterValue value(const ui::condexpr::Reference<vxk::Encoding::Utf16>& reference,
                                       int) const override
    {
        const QString name = fromConditionText(reference.name);
        // This test has to come before the lookup: QHash::value returns an empty string for an
        // unknown key, which would make a missing parameter look like one with empty text.
        if (!values.contains(name))
            return ui::condexpr::ReferenceMissing{};
        const QString value = values.value(name);
        // A prefix is enough here, so "$(X)" counts as a run-time value, while the undefined
        // marker below must be the whole text.
        if (value.startsWith("$("))
            return ui::condexpr::RuntimeValue{};
        if (value == "?")
            return ui::condexpr::ValueUndefined{};
        return toConditionText(value);
    }
    // A name that is not in values is not enabled either, even though disabled does not list it;
    // the rows that ask about Z depend on this.
    bool isEnabled(const ui::condexpr::Reference<vxk::Encoding::Utf16>& reference) const override
    {
        const QString name = fromConditionText(reference.name);
        return values.contains(name) && !disabled.contains(name);
    }
};

// Text that does not parse gives a null document and so an empty object. A typo in a condition
// therefore shows up later as a wrong result, not as an error here.
QJsonValue jsonOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The output can be compared literally with a row's condition because the compact form has no
// blanks and QJsonObject keeps its keys sorted. Rows must be written the same way, with
// "parameter" before "regex" or "value".
QString textOf(const QJsonValue& json)
{
    return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the rows
// of its namesake, so the two must be renamed together. A failed QVERIFY or QCOMPARE leaves the
// slot, which lets later lines rely on what was checked.
class TestDefinitions : public QObject
{
    Q_OBJECT
private slots:
    void formWalkAndLookup()
    {
        const Form form = richForm();
        // The walk goes depth first: GRP is followed at once by its members COUNT and ATTR, then
        // comes TABLE. The table's columns are not listed.
        QCOMPARE(form.parameterNames(), (QStringList{"MODE", "GRP", "COUNT", "ATTR", "TABLE", "PATTERN", "PASS"}));
        QCOMPARE(form.parameterNames(Form::NameFlag::TopLevel),
                 (QStringList{"MODE", "GRP", "TABLE", "PATTERN", "PASS"}));
        QVERIFY(form.findParameterDefinition("COL_B")); // table columns are found too
        QCOMPARE(form.groupContaining("ATTR")->name(), QStringLiteral("GRP"));
        QVERIFY(!form.groupContaining("MODE"));
    }

    // Writing a definition to JSON and reading it back gives an equal definition.
    void jsonRoundTrip()
    {
        const Form form = richForm();
        for (int formatting : {0, 1, 2}) {
            QString error;
            const auto back = json::formFromJsonByteArray(json::toJsonByteArray(form, formatting), &error);
            // Must stay ahead of the comparisons, which dereference back.
            QVERIFY2(back.has_value(), qPrintable(error));
            // Comparing one parameter at a time first lets a failure print the name that differs;
            // the whole-form comparison below cannot tell which one it was.
            for (const QString& name : form.parameterNames())
                QVERIFY2(*back->findParameterDefinition(name) == *form.findParameterDefinition(name), qPrintable(name));
            QVERIFY(*back == form);
        }
        // The keys the checks of definitions name are where they expect them.
        const QJsonObject count = json::parameterToJson(*form.findParameterDefinition("COUNT"));
        QVERIFY(count.contains("number"));
        QVERIFY(count.value("dynamicProperties").toObject().contains("visibility"));
        QVERIFY(count.value("dynamicProperties").toObject().contains("setValue"));
        QVERIFY(json::parameterToJson(*form.findParameterDefinition("MODE"))
                    .value("choiceSettings")
                    .toObject()
                    .contains("choices"));
    }

    void jsonErrors_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");
        QTest::newRow("not json") << QByteArray("{oops") << "JSON error";
        QTest::newRow("not an object") << QByteArray("[1]") << "JSON object";
        QTest::newRow("no name") << QByteArray("{\"parameters\":[{\"text\":{}}]}") << "without a name";
        // No kind and two kinds fail with the same message, because the rule is exactly one.
        QTest::newRow("no kind") << QByteArray("{\"parameters\":[{\"name\":\"A\"}]}") << "exactly one settings kind";
        QTest::newRow("two kinds") << QByteArray("{\"parameters\":[{\"name\":\"A\",\"text\":{},\"number\":{}}]}")
                                   << "exactly one settings kind";
        QTest::newRow("bad choice set") << QByteArray(
            "{\"parameters\":[{\"name\":\"A\",\"text\":{},\"choiceSettings\":{\"choiceSetSettings\":{\"nope\":{}}}}]}")
                                        << "unknown choice set";
        // The group G is well formed and just its member lacks a name, so the row passes only if
        // the check reaches into groups.
        QTest::newRow("bad member") << QByteArray(
            "{\"parameters\":[{\"name\":\"G\",\"group\":{\"members\":[{\"prompt\":\"x\"}]}}]}")
                                    << "without a name";
    }

    void jsonErrors()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        QString message;
        QVERIFY(!json::formFromJsonByteArray(data, &message));
        QVERIFY2(message.contains(error), qPrintable(message));
    }

    void dynamicPropertyEvaluation_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("modeKnown");
        QTest::addColumn<int>("state");
        QTest::newRow("clause holds") << "B" << true << int(ParamVisibilityState::Visible);
        QTest::newRow("no clause: else") << "A" << true << int(ParamVisibilityState::Disabled);
        QTest::newRow("unknown parameter: else") << "" << false << int(ParamVisibilityState::Disabled);
    }

    void dynamicPropertyEvaluation()
    {
        QFETCH(QString, mode);
        QFETCH(bool, modeKnown);
        MapState parameters;
        // An unknown parameter is one left out of the map. Inserting the row's empty text would
        // make it a known parameter with an empty value.
        if (modeKnown)
            parameters.values.insert("MODE", mode);
        const Form form = richForm();
        const auto& visibility = *form.findParameterDefinition("COUNT")->visibility();
        QFETCH(int, state);
        QCOMPARE(int(visibility.evaluate(parameters)), state);
    }

    // T, F and U mean true, false and undecided. The names refer to the values set in
    // conditions(): A is 1, B is 9, C is pear, D is empty and disabled, E is a run-time value, U
    // is undefined and Z does not exist.
    void conditions_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("dependencies");
        QTest::newRow("equals") << "{\"$equals\":{\"parameter\":\"A\",\"value\":\"1\"}}"
                                << "T" << QStringList{"A"};
        QTest::newRow("equals is exact") << "{\"$equals\":{\"parameter\":\"A\",\"value\":\"1.0\"}}"
                                         << "F" << QStringList{"A"};
        // B is 9. As text "9" would sort after "10", so a true result shows that these operands
        // are compared as numbers.
        QTest::newRow("less than numbers") << "{\"$lessThan\":{\"parameter\":\"B\",\"value\":\"10\"}}"
                                           << "T" << QStringList{"B"};
        QTest::newRow("greater than text") << "{\"$greaterThan\":{\"parameter\":\"C\",\"value\":\"apple\"}}"
                                           << "T" << QStringList{"C"};
        QTest::newRow("regex") << "{\"$matchesRegex\":{\"parameter\":\"C\",\"regex\":\"^pe\"}}"
                               << "T" << QStringList{"C"};
        QTest::newRow("regex is case-sensitive") << "{\"$matchesRegex\":{\"parameter\":\"C\",\"regex\":\"^PE\"}}"
                                                 << "F" << QStringList{"C"};
        // The pattern "(" does not compile. The condition still reads, evaluates to undecided
        // instead of false, and must be written back with the same pattern.
        QTest::newRow("bad regex kept") << "{\"$matchesRegex\":{\"parameter\":\"C\",\"regex\":\"(\"}}"
                                        << "U" << QStringList{"C"};
        // A missing parameter makes the comparison false, while the undefined one in the next row
        // leaves it undecided. Both are still listed as dependencies.
        QTest::newRow("missing parameter") << "{\"$equals\":{\"parameter\":\"Z\",\"value\":\"1\"}}"
                                           << "F" << QStringList{"Z"};
        QTest::newRow("undefined value") << "{\"$equals\":{\"parameter\":\"U\",\"value\":\"1\"}}"
                                         << "U" << QStringList{"U"};
        QTest::newRow("all of empty") << "{\"$allOf\":[]}"
                                      << "T" << QStringList{};
        QTest::newRow("any of empty") << "{\"$anyOf\":[]}"
                                      << "F" << QStringList{};
        // The first two operands are true, but comparing the run-time value E with x is undecided,
        // and so is the whole. E is read twice yet listed once.
        QTest::newRow("all of with unknown")
            << "{\"$allOf\":[{\"$equals\":{\"parameter\":\"A\",\"value\":\"1\"}},{\"$isRuntimeValue\":\"E\"},{\"$"
               "equals\":{\"parameter\":\"E\",\"value\":\"x\"}}]}"
            << "U" << QStringList{"A", "E"};
        // Z does not exist and is not enabled, A is, and one true operand is enough. The
        // dependencies come out as A, Z although the condition names Z first, so they do not
        // follow reading order.
        QTest::newRow("any of true wins") << "{\"$anyOf\":[{\"$isEnabled\":\"Z\"},{\"$isEnabled\":\"A\"}]}"
                                          << "T" << QStringList{"A", "Z"};
        QTest::newRow("not") << "{\"$not\":{\"$isEnabled\":\"D\"}}"
                             << "T" << QStringList{"D"};
        QTest::newRow("not without operand") << "{\"$not\":{}}"
                                             << "U" << QStringList{};
        QTest::newRow("maybe") << "{\"$maybe\":true}"
                               << "U" << QStringList{};
        QTest::newRow("runtime value") << "{\"$equals\":{\"parameter\":\"E\",\"value\":\"x\"}}"
                                       << "U" << QStringList{"E"};
    }

    // Stored conditions read into the one condition model, evaluate, list what they read, and are
    // written back exactly as they were stored.
    void conditions()
    {
        QFETCH(QString, condition);
        QFETCH(QString, result);
        QFETCH(QStringList, dependencies);
        MapState state;
        state.values = {{"A", "1"}, {"B", "9"}, {"C", "pear"}, {"D", ""}, {"E", "$(X)"}, {"U", "?"}};
        // D also has an entry in values, so it is disabled because of this line and not because
        // its name is missing.
        state.disabled = {"D"};
        const Expression parsed = conditionFromJson(jsonOf(condition));
        const auto evaluated = ui::condexpr::evaluate(parsed, state);
        QCOMPARE(QString(evaluated == ui::condexpr::EvaluationResult::True        ? "T"
                             : evaluated == ui::condexpr::EvaluationResult::False ? "F"
                                                                                  : "U"),
                 result);
        QStringList names;
        for (const Dependency& dependency : conditionDependencies(parsed))
            names.append(fromConditionText(dependency.name));
        QCOMPARE(names, dependencies);
        QCOMPARE(textOf(conditionToJson(parsed)), condition);
        QCOMPARE(conditionFromJson(conditionToJson(parsed)), parsed);
    }

    // A number stored as a compared value reads as its text.
    void conditionValuesOfOtherJsonTypes()
    {
        const Expression parsed = conditionFromJson(jsonOf("{\"$equals\":{\"parameter\":\"A\",\"value\":5}}"));
        QCOMPARE(parsed, makeEqualsExpression("A", "5"));
        // An unknown operator is not refused: it reads as Maybe.
        QCOMPARE(conditionFromJson(jsonOf("{\"$nope\":1}")), Expression(ui::condexpr::Maybe{}));
    }

    // Activation through choices is evaluated by the condition model.
    void activationFollowsTheController()
    {
        // Entry A carries X after its comma and B carries nothing, so choosing A enables X and
        // choosing B disables it. The default on the last line already counts for the first check.
        model::Form form(QStringList{"GUI ACTIVECHOICE MODE A,X%B Mode", "GUI TEXT X X:", "DEFAULT_VALUE MODE A"},
                         nullptr, nullptr);
        QVERIFY(form.parameterByName("X")->isEnabled());
        form.parameterByName("MODE")->setValue("B");
        QVERIFY(!form.parameterByName("X")->isEnabled());
        form.parameterByName("MODE")->setValue("$(OTHER)");
        QVERIFY(!form.parameterByName("X")->isEnabled()); // a run-time value decides nothing: the first value
    }

    void setValueDependenciesIncludeReferencedParameters()
    {
        const Form form = richForm();
        const auto& setValue = *form.findParameterDefinition("COUNT")->setValueProperty();
        // MODE comes from the clause's condition and OTHER from the clause's value; the constant
        // default adds nothing.
        QCOMPARE(setValue.dependencies(),
                 (QList<Dependency>{{toConditionText("MODE"), ConditionalProperty::Value},
                                    {toConditionText("OTHER"), ConditionalProperty::Value}}));
        // count is a copy, so the removal does not touch form. The one clause of each property
        // tests MODE, so both clause lists end up empty while the properties themselves remain.
        Parameter count = *richForm().findParameterDefinition("COUNT");
        count.removeDependenciesOnParameter("MODE");
        QVERIFY(count.visibility()->clauses().empty());
        QVERIFY(count.setValueProperty()->clauses().empty());
    }

    void clipboardRecords()
    {
        const Form form = richForm();
        QList<model::userparametermime::ParameterMimeData> records{
            {"MODE", *form.findParameterDefinition("MODE"), "B", "GUI CHOICE MODE A%B Mode:", ""},
            {"PASS", *form.findParameterDefinition("PASS"), "Secret-Value1", "GUI PASSWORD PASS Password:", "GRP"},
        };
        QMimeData mime;
        QVERIFY(!model::userparametermime::mimeDataContainsParameters(&mime));
        model::userparametermime::toMimeData(records, &mime);
        QVERIFY(model::userparametermime::mimeDataContainsParameters(&mime));
        const auto back = model::userparametermime::fromMimeData(&mime);
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[0], records[0]);
        // The record as a whole cannot be compared as it was for MODE, because the password's
        // value comes back empty; definition and value are checked apart.
        QCOMPARE(back[1].definition, records[1].definition);
        QCOMPARE(back[1].value, QString()); // a password never travels through the clipboard
        // Looks at the raw bytes as well, since a value dropped just on reading would still be in
        // the payload.
        QVERIFY(!mime.data(mime.formats().first()).contains("Secret-Value1"));

        // The previous format carries GUI lines; its records still read.
        QMimeData old;
        old.setData("application/x-zyv-published-parameter_v2",
                    "[{\"name\":\"LIMIT\",\"value\":\"10\",\"guiLine\":\"GUI INTEGER LIMIT "
                    "Limit:\"},{\"name\":\"\",\"value\":\"x\"},{\"name\":\"BAD\",\"guiLine\":\"GUI\"}]");
        QVERIFY(model::userparametermime::mimeDataContainsParameters(&old));
        const auto oldRecords = model::userparametermime::fromMimeData(&old);
        // Of the three entries LIMIT alone is kept: the second has an empty name, and BAD has a
        // GUI line without a type. An unusable entry does not spoil the others.
        QCOMPARE(oldRecords.size(), 1);
        QVERIFY(oldRecords[0].definition.holds<NumberSettings>());
        QCOMPARE(oldRecords[0].value, QStringLiteral("10"));
    }

    // Definitions made in code write GUI lines that read back into the same settings.
    void guiLinesFromDefinitions()
    {
        const Form form = richForm();
        for (const char* name : {"MODE", "PASS"}) {
            const Parameter& definition = *form.findParameterDefinition(name);
            const guitype::Type type = guitype::FormBuilder::typeFromParameter(definition);
            const Parameter back =
                guitype::FormBuilder::parameterFromType(guitype::Type::fromGuiLine(type.getAsString()));
            // The index tells which kind of settings the variant holds, so this compares the kind
            // and not the fields inside it.
            QCOMPARE(back.settings().index(), definition.settings().index());
            QCOMPARE(back.name(), definition.name());
            QCOMPARE(back.prompt(), definition.prompt());
        }
    }
};

// Stays below the class together with the .moc include: a Q_OBJECT class defined in a .cpp file
// needs its moc code included after the definition, or its meta-object does not link.
ZYV_TEST_MAIN(TestDefinitions)
#include "tst_definitions.moc"
