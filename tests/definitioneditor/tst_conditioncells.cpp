/*
 * Checks how visibility conditions and picked names pass through the output port editor. The
 * condition tests call the conversions directly: JSON clauses become a DynamicProperty<bool>, that
 * becomes cell text, and the text is read back. The cell tests build the port widget on a context
 * of their own, and those that need a dialog go through chooseIn, which drives the cell's real
 * delegate. Dialog replies wait in a static queue, so they have to be pushed before the click that
 * opens the dialog, and the queue is cleared before each test.
 */
#include "zyvtest.h"

#include "definitioneditor/zqxbaseportconfigurationwidget.h"
#include "definitioneditor/zqxguibuildercontext.h"
#include "definitioneditor/zqxoutputportconfigurationwidget.h"
#include "definitioneditor/zqxporttable.h"

#include <params/defform.h>
#include <params/defparameter.h>
#include <prompter/parametereditortyperegistry.h>
#include <prompter/qzyvparametercondexpreditorfacade.h>
#include <widgets/qzyvinteraction.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

using ui::param::def::DynamicProperty;
using Base = ZqxBasePortConfigurationWidget;

namespace {

// Text that does not parse gives a null document, whose object() is empty. A typing mistake in a
// literal is therefore not reported here but turns up later as an unexpected condition.
ui::param::def::Expression expression(const char* json)
{
    return ui::param::def::conditionFromJson(QJsonDocument::fromJson(json).object());
}

using Visibility = std::optional<DynamicProperty<bool>>;

// The cell text has clauses and an else value but no first value, so the default passed here
// supplies it. The context has no form set: the parameter names in the conditions need not exist
// for the text to be read.
Visibility textToCondition(const QString& text)
{
    ZqxGuiBuilderContext context;
    return QZYVParameterCondExprEditorFacade::conditionStringToDynamicProperty<bool>(text, Base::kVisibilityDefault,
                                                                                     &Base::stringToVisibility, context);
}

// Uses the same default as textToCondition. A property comes through text and back unchanged only
// if its first value equals that default.
QString conditionToText(const Visibility& condition)
{
    return QZYVParameterCondExprEditorFacade::conditionDynamicPropertyToString<bool>(condition, Base::kVisibilityDefault,
                                                                                     &Base::visibilityToString);
}

// Opens the chooser of a cell, answering its dialog with values; the cell's text afterwards.
QString chooseIn(ZqxPortTable* table, int column, const QString& match, const QVariantMap& values)
{
    // Works on row 0, so a test has to put the row it means there first.
    QTableWidget* view = table->tableView();
    QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
    const QModelIndex index = view->model()->index(0, column);
    // The editor gets the viewport as parent but is owned by the unique_ptr. Deleting a child
    // widget takes it off its parent, so it is not destroyed twice.
    std::unique_ptr<QWidget> editor(delegate->createEditor(view->viewport(), QStyleOptionViewItem(), index));
    delegate->setEditorData(editor.get(), index);
    QZYVScriptedAnswer answer;
    answer.match = match;
    answer.answer = QStringLiteral("Ok");
    answer.values = values;
    // The reply has to be waiting before the click, because the click opens the dialog and the
    // reply is what answers it.
    QZYVInteraction::pushAnswer(answer);
    editor->findChildren<QToolButton*>().first()->click();
    // The delegate writes the editor's content to the model here. Without this step the cell would
    // still hold its old text.
    delegate->setModelData(editor.get(), view->model(), index);
    return table->cell(0, column);
}

} // namespace

// The visibility conditions of an output port's parts: between a port's condition, the condition
// dialog's clauses and a cell's text; and the cells whose values are picked (input ports, attribute
// names) or offered with parameter icons.
class TestConditionCells : public QObject
{
    Q_OBJECT

private slots:
    // Replies and records are static, so one left over from a failed test could answer or be
    // counted in the next.
    void init() { QZYVInteraction::clear(); }

    void propertyToText_data()
    {
        QTest::addColumn<std::optional<bool>>("fallback");
        QTest::addColumn<std::optional<bool>>("elseValue");
        QTest::addColumn<bool>("base");
        QTest::addColumn<QString>("elseText");
        // The else text is taken from the else value, then from the fallback, then from the base
        // value. Here there is no else value, so the fallback false gives HIDE although the base
        // is true; in the last row the else value true gives SHOW against two false ones.
        QTest::newRow("fallback false") << std::optional<bool>(false) << std::optional<bool>() << true << "HIDE";
        QTest::newRow("neither: the base value") << std::optional<bool>() << std::optional<bool>() << true << "SHOW";
        QTest::newRow("else wins over fallback") << std::optional<bool>(false) << std::optional<bool>(true) << false
                                                 << "SHOW";
    }
    void propertyToText()
    {
        QFETCH(std::optional<bool>, fallback);
        QFETCH(std::optional<bool>, elseValue);
        QFETCH(bool, base);
        QFETCH(QString, elseText);
        DynamicProperty<bool> condition(base);
        // The clause value is false in each row, so the clause text must be HIDE whatever the else
        // side works out to.
        condition.addClause(expression(R"({"$isEnabled": "A"})"), false);
        condition.setDefaultValue(fallback);
        condition.setElseValue(elseValue);
        const detail::Condition form =
            detail::dynamicPropertyToCondition<bool>(condition, true, &Base::visibilityToString, false);
        QCOMPARE(form.elseText, elseText);
        QCOMPARE(form.clauses.size(), size_t(1));
        QCOMPARE(form.clauses.front().text, QStringLiteral("HIDE"));
        // With true as last argument the else text is filled from a real else value alone. In the
        // first row the call above gives HIDE from the fallback, while this one gives an empty
        // text.
        QVERIFY(detail::dynamicPropertyToCondition<bool>(condition, true, &Base::visibilityToString, true).elseText.isEmpty()
                == !elseValue.has_value());
    }

    void textToProperty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("clauseValue");
        QTest::addColumn<bool>("elseValue");
        QTest::newRow("empty: no condition") << QString() << false << false << false;
        // An empty else is read as hidden and not as a missing value, so the property ends up with
        // an else value of false.
        QTest::newRow("clauses, empty else: hidden")
            << R"({"conditions":[{"if":{"$isEnabled":"A"},"then":"SHOW"}],"else":""})" << true << true << false;
        // The match is exact: SHOW means visible, while show does not and is read as hidden,
        // without an error.
        QTest::newRow("lower-case show: hidden")
            << R"({"conditions":[{"if":{"$isEnabled":"A"},"then":"show"}],"else":"SHOW"})" << true << false << true;
        // Without clauses there is nothing to decide, so the else value is dropped too and the
        // port part has no condition.
        QTest::newRow("an else alone: no condition") << R"({"conditions":[],"else":"SHOW"})" << false << false << false;
        QTest::newRow("not JSON: no condition") << "{\"conditions\":" << false << false << false;
    }
    void textToProperty()
    {
        QFETCH(QString, text);
        QFETCH(bool, present);
        QFETCH(bool, clauseValue);
        QFETCH(bool, elseValue);
        const Visibility condition = textToCondition(text);
        QCOMPARE(condition.has_value(), present);
        // Text that gives no condition is written back as an empty cell. There are no clauses to
        // look at, so the checks below must be skipped.
        if (!present) {
            QCOMPARE(conditionToText(condition), QString());
            return;
        }
        QCOMPARE(condition->first(), Base::kVisibilityDefault);
        QCOMPARE(condition->clauses().front().value, clauseValue);
        // Text never sets the fallback: what a cell says about the remaining case goes into the
        // else value.
        QVERIFY(!condition->defaultValue());
        QCOMPARE(condition->elseValue(), std::optional<bool>(elseValue));
    }

    // Clauses keep their order and their expressions, of any kind, through text and back.
    void clausesKeptInOrder()
    {
        DynamicProperty<bool> condition(true);
        condition.addClause(expression(R"({"$allOf": [{"$isEnabled": "A"}, {"$not": {"$equals": {"parameter": "B", "value": "x"}}}]})"), false);
        condition.addClause(expression(R"({"$anyOf": [{"$lessThan": {"parameter": "N", "value": "3"}}, {"$matchesRegex": {"parameter": "S", "regex": "^a+$"}}]})"), true);
        condition.addClause(expression(R"({"$isRuntimeValue": "R"})"), false);
        // Text that gives a condition always gives an else value as well, so a property without
        // one would not compare equal after the round trip.
        condition.setElseValue(true);
        const QString text = conditionToText(condition);
        const Visibility back = textToCondition(text);
        QVERIFY(back);
        QCOMPARE(*back, condition);
        // Writing the result once more must give the same text, so a cell does not change just by
        // being read and written.
        QCOMPARE(conditionToText(back), text);
    }

    // A port loaded and read back without an edit keeps its conditions exactly, also those the text form
    // writes differently (no else value, a fallback); a cell edited reads as the text says.
    void loadedConditionsReadBackUnchanged()
    {
        ZqxGuiBuilderContext context;
        ZqxOutputPortConfigurationWidget editor(context);
        ui::xform::def::OutputPort port(QStringLiteral("OUT"));
        ui::xform::def::OutputPort::Attribute attribute;
        attribute.name = ui::param::def::makeConstant<QString>(QStringLiteral("a"));
        // First value, fallback and missing else value are chosen so that text cannot carry them:
        // read from text, this property would have the default as first value, no fallback and an
        // else value. Equality below therefore means the loaded condition was kept.
        DynamicProperty<bool> condition(false);
        condition.addClause(expression(R"({"$isEnabled": "A"})"), true);
        condition.setDefaultValue(false);
        attribute.condition = condition;
        port.attributesAdded.push_back(attribute);
        editor.setPortConfig(port, true);
        ui::xform::def::OutputPort read = port;
        editor.getPortConfig(read);
        QCOMPARE(read.attributesAdded.front().condition, attribute.condition);

        ZqxPortTable* attributes = editor.table(QLatin1String(ZqxOutputPortConfigurationWidget::kAttributesAddedTable));
        // Column 2 holds the condition of the attribute. The clause turns from true to false and
        // an else value appears, so both checks below fail if the loaded condition is still
        // returned after an edit.
        attributes->setCell(0, 2, R"({"conditions":[{"if":{"$isEnabled":"A"},"then":"HIDE"}],"else":"SHOW"})");
        editor.getPortConfig(read);
        QCOMPARE(read.attributesAdded.front().condition->clauses().front().value, false);
        QCOMPARE(read.attributesAdded.front().condition->elseValue(), std::optional<bool>(true));
    }

    // Input ports are picked from "<all_input_ports>" and the version's ports, several at once; names no
    // longer among the ports are kept on offer; picking "<all_input_ports>" (or nothing) means every port.
    void inputPortCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QVariantMap>("ticks");
        QTest::addColumn<QString>("chosen");
        // The ticks name entries to change; entries not named keep the state the cell gave them.
        // The cell has <all_input_ports> ticked, so it must be unticked here, or it would win over
        // A and B.
        QTest::newRow("two ports") << "<all_input_ports>" << QVariantMap{{"<all_input_ports>", "No"}, {"A", "Yes"}, {"B", "Yes"}}
                                   << "A B";
        QTest::newRow("every port") << "A" << QVariantMap{{"<all_input_ports>", "Yes"}} << "<all_input_ports>";
        QTest::newRow("nothing ticked") << "A" << QVariantMap{{"A", "No"}} << "<all_input_ports>";
        // GONE stays ticked from the cell and B is added. The result follows the order of the
        // offer, in which names that are no longer ports come last.
        QTest::newRow("a gone port kept") << "GONE" << QVariantMap{{"B", "Yes"}} << "B GONE";
    }
    void inputPortCells()
    {
        QFETCH(QString, cell);
        QFETCH(QVariantMap, ticks);
        QFETCH(QString, chosen);
        ZqxGuiBuilderContext context;
        ZqxOutputPortConfigurationWidget editor(context);
        // The empty name in the middle must not become a choice, as the comparison below shows.
        editor.updateInputPortNames({QStringLiteral("A"), QString(), QStringLiteral("B")});
        QCOMPARE(editor.inputPortChoices({QStringLiteral("GONE")}), (QStringList{"<all_input_ports>", "A", "B", "GONE"}));
        for (const char* name : {ZqxOutputPortConfigurationWidget::kPreservesAttrTable,
                                 ZqxOutputPortConfigurationWidget::kPreservesGeomTable}) {
            ZqxPortTable* table = editor.table(QLatin1String(name));
            // The row is made as wide as the table, since the two tables are run through the same
            // code and need not have the same number of columns.
            QStringList cells(table->columnNames().size());
            cells[0] = cell;
            table->clear();
            table->appendRow(cells);
            QCOMPARE(chooseIn(table, 0, QStringLiteral("Input Ports"), ticks), chosen);
        }
    }

    // The attribute names of a preserved entry are edited one per row of a "Names" table.
    void attributeNamesCell()
    {
        ZqxGuiBuilderContext context;
        ZqxOutputPortConfigurationWidget editor(context);
        ZqxPortTable* table = editor.table(QLatin1String(ZqxOutputPortConfigurationWidget::kPreservesAttrTable));
        table->clear();
        // The names in the cell are separated by spaces, so this cell means the two names a and b.
        table->appendRow({QStringLiteral("<all_input_ports>"), QString(), QString(), QStringLiteral("a b")});
        // The new text is only compared with the old one, because a name with a space in it needs
        // some quoting. What counts is that y y is still one name in the dialog's record and in
        // the port.
        QVERIFY(chooseIn(table, 3, QStringLiteral("Attribute Names"), {{"names", QStringList{"x", "y y", "z"}}})
                != QStringLiteral("a b"));
        const QZYVInteractionRecord asked = QZYVInteraction::last();
        QCOMPARE(asked.values.value("names").toStringList(), (QStringList{"x", "y y", "z"}));
        ui::xform::def::OutputPort read(QStringLiteral("OUT"));
        editor.getPortConfig(read);
        // std::get<1> asks for the alternative that holds a list of names, and throws if the entry
        // holds the other kind.
        QCOMPARE(std::get<1>(read.preserveAttributes->front().attributeNames()), (QStringList{"x", "y y", "z"}));
    }

    // The name columns' choices carry the icon of each parameter's kind; an unknown one the fallback.
    void choicesCarryParameterIcons()
    {
        ZqxGuiBuilderContext context;
        ui::param::def::Form form;
        ui::param::def::TableSettings table;
        table.attributesToExpose_ = true;
        form.append(ui::param::def::Parameter(QStringLiteral("ATTRS"), table, QStringLiteral("Attributes:")));
        form.append(ui::param::def::Parameter(QStringLiteral("TEXT"), ui::param::def::TextSettings(), QStringLiteral("Text:")));
        // The context needs the form so that a name can be matched to a parameter definition.
        // MISSING is not in the form and has to end up with the fallback icon.
        context.setForm(&form);
        ZqxOutputPortConfigurationWidget editor(context);
        editor.updateParameterNames({QStringLiteral("ATTRS"), QStringLiteral("TEXT"), QStringLiteral("MISSING")});
        const std::vector<ui::param::def::ChoiceElement> choices = editor.nameChoices(true);
        // The three names come after one entry for no name, which makes four. That first entry has
        // no icon, so icon() must be tested before it is dereferenced.
        QCOMPARE(choices.size(), size_t(4));
        QCOMPARE(choices[0].value(), QStringLiteral("<unnamed>"));
        QVERIFY(!choices[0].icon());
        QCOMPARE(choices[1].value(), QStringLiteral("$(ATTRS)"));
        QCOMPARE(*choices[1].icon(), ParameterEditorTypeRegistry::getIconPathForDef(*form.findParameterDefinition("ATTRS")));
        // A table that exposes attributes and a text parameter must differ, otherwise one icon
        // used for everything would pass.
        QVERIFY(*choices[1].icon() != *choices[2].icon());
        QCOMPARE(*choices[3].icon(), ParameterEditorTypeRegistry::fallbackIconPath());
    }
};

ZYV_TEST_MAIN(TestConditionCells)
#include "tst_conditioncells.moc"
