// The upgrade mapping tables: the choice check of a column, the port table's sorting of mappings into
// its input and output groups and their read-back, the parameter table's name resolution through
// aliases, value-mapping texts, warnings and repairs per table type.
#include "zyvtest.h"

#include "definitioneditor/zqxmappingtablecommon.h"
#include "definitioneditor/zqxparametermappingtable.h"
#include "definitioneditor/zqxportmappingtable.h"

#include <params/iuicontext.h>
#include <uicore/parsabletext.h>
#include <widgets/qzyvchoicedelegate.h>
#include <widgets/qzyvsortabletableview.h>
#include <widgets/qzyvtablewidget.h>

#include <prompter/qzyvparametertabledialog.h>
#include <widgets/qzyvinteraction.h>

#include <QAbstractProxyModel>
#include <prompter/qzyvparameterdelegate.h>

#include <QAction>
#include <QLineEdit>

#include <QStandardItemModel>

using ZqxMappingTableCommon::TableType;
using PortMapping = ui::xform::def::UpgradeProperties::PortMapping;
using ParameterMapping = ui::xform::def::UpgradeProperties::ParameterMapping;
using ValueMappings = ui::xform::def::UpgradeProperties::ValueMappings;

// The mapping lists travel through Qt Test's data columns, which need a registered metatype. The
// macro specializes a Qt template, so it has to stay at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(QList<PortMapping>)

namespace {

// The arguments are the old name, then the new one, which is not always the cell order: a Regular
// table shows port("OLD_IN", "IN") as "IN|OLD_IN", a ReplacedBy table shows port("BOTH", "B2") as
// "BOTH|B2".
PortMapping port(const QString& portName, const QString& newName, std::optional<PortMapping::Direction> direction = {})
{
    return PortMapping{portName, newName, direction};
}

ParameterMapping parameter(const QString& newName, const QString& source, bool reference,
                           std::optional<ValueMappings> values = {})
{
    ParameterMapping mapping;
    mapping.newName = newName;
    // The source text looks the same in a cell either way; reference decides whether it is stored
    // as the name of a parameter or as a plain constant. parameterReadBack turns on this
    // difference.
    mapping.newValue = reference ? ui::param::def::makeParameterReference<QString>(source)
                                 : ui::param::def::makeConstant<QString>(source);
    mapping.valueMappings = values;
    return mapping;
}

// Rows of a source model as "a|b" texts.
QStringList rows(const QStandardItemModel& model)
{
    // An empty cell still gets its bar, so "B|EXTRA_PARAM|" stands for three columns with the last
    // one empty, and a port row such as "IN|OLD_IN" has two.
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(ZqxMappingTableCommon::cellText(model, row, column));
        texts.append(cells.join(QLatin1Char('|')));
    }
    return texts;
}

// The widget's model is a proxy that adds the blank entry row, and the real rows lie in the
// standard model beneath it. This works just for that two-layer chain, so a further proxy in
// between would have to be unwrapped here as well.
QStandardItemModel& sourceOf(QZYVTableWidget* table)
{
    auto* blank = qobject_cast<QAbstractProxyModel*>(table->model());
    return *qobject_cast<QStandardItemModel*>(blank->sourceModel());
}

// Types rows ("a|b") into a table's blank entry row, cell by cell.
void typeRows(QZYVTableWidget* table, const QStringList& rows)
{
    // Cells are written through the proxy, not the source model, because the blank entry row
    // exists only there.
    QAbstractItemModel* model = table->model();
    for (const QString& row : rows) {
        const QStringList cells = row.split(QLatin1Char('|'));
        // The last row is the blank one at this moment. Its index is taken once per text and kept
        // for every cell of it: writing the first cell can make the model grow, and a newly
        // computed index would then put the second cell into another row.
        const int at = model->rowCount() - 1;
        for (int column = 0; column < cells.size(); ++column)
            model->setData(model->index(at, column), cells.at(column));
    }
}

// The settings pointers are null, which is enough where a test needs the names to be known but
// never looks at a parameter's choices.
ZqxParameterMappingTable::ChoiceMap choices(const QStringList& names)
{
    ZqxParameterMappingTable::ChoiceMap map;
    for (const QString& name : names)
        map.insert(name, nullptr);
    return map;
}

// A context that offers no parameters and declines to create one, so what the tables accept comes
// from the choices a test sets. The tests declare it ahead of the table that uses it, so that it
// is destroyed after the table.
class Context : public ui::param::def::IUIContext
{
public:
    bool promptParameterCreation(QWidget*, ui::param::def::Parameter&, const QList<QString>&) const override
    {
        return false;
    }
    const ui::param::def::Form* getUserParameters() const override { return nullptr; }
    QStringList getDeploymentParameters() const override { return {}; }
    unsigned getSupportedValueTypes() const override { return 3; }
    unsigned getSupportedValueTypes(const QString&) const override { return 3; }
};

} // namespace

// Qt Test runs each private slot as a test and, where a slot of the same name ending in _data
// exists, calls that first and repeats the test for its rows. The names and types of the columns
// added there must match the QFETCH lines.
class TestUpgradeMapping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choiceCheck_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a choice") << false << "IN" << true;
        QTest::newRow("another case") << false << "in" << false;
        QTest::newRow("empty") << false << "" << true;
        QTest::newRow("editable takes anything") << true << "elsewhere" << true;
    }
    void choiceCheck()
    {
        QFETCH(bool, editable);
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QZYVChoiceDelegate delegate;
        // Through withEmptyChoice the empty text is a choice beside IN, so a cleared cell passes
        // even in a column that is not editable. The comparison is exact: "in" fails against "IN".
        delegate.setChoices(ZqxMappingTableCommon::withEmptyChoice({QStringLiteral("IN")}));
        delegate.setEditable(editable, nullptr);
        const ZqxMappingTableCommon::ChoiceValidateFunc check(delegate);
        // The text starts out filled to show that the check appends to what the caller has
        // gathered so far. For "in" it becomes "Before. The value in does not match any existing
        // choices"; for a valid value it stays untouched.
        QString message = QStringLiteral("Before. ");
        QCOMPARE(check(value, message), valid);
        QCOMPARE(message, valid ? QStringLiteral("Before. ")
                                : QStringLiteral("Before. The value %1 does not match any existing choices").arg(value));
    }

    // Regular: first column the shown version's ports (IN, OUT, BOTH both ways), second the previous one's.
    void portGroups_data()
    {
        // Each row gives the mappings to load, the cells expected in the two groups, what the same
        // cells give when typed by hand, and the warnings. The readBack column differs from
        // mappings where loading carries a direction that typing cannot, or where one mapping is
        // shown twice.
        QTest::addColumn<QList<PortMapping>>("mappings");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QList<PortMapping>>("readBack");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("previous A onto B") << QList<PortMapping>{port("OLD_IN", "IN")} << QStringList{"IN|OLD_IN"}
                                           << QStringList{} << QList<PortMapping>{port("OLD_IN", "IN")} << QStringList{};
        // IN is a current input, yet the explicit Out puts the row among the outputs, where
        // neither name is valid. Typed into the output table the row comes back without a
        // direction, because IN is on one side only and so is not ambiguous.
        QTest::newRow("direction wins")
            << QList<PortMapping>{port("OLD_IN", "IN", PortMapping::Direction::Out)} << QStringList{}
            << QStringList{"IN|OLD_IN"} << QList<PortMapping>{port("OLD_IN", "IN")}
            << QStringList{"Port Mapping Output row 1: Current port 'IN' is not a valid Output port",
                           "Port Mapping Output row 1: Previous port 'OLD_IN' is not a valid Output port"};
        // BOTH is on both sides and GONE on neither, so nothing settles the side and the one
        // mapping appears in both groups. Typed, the two rows read back as two mappings, one with
        // In and one with Out.
        QTest::newRow("ambiguous on both sides")
            << QList<PortMapping>{port("GONE", "BOTH")} << QStringList{"BOTH|GONE"} << QStringList{"BOTH|GONE"}
            << QList<PortMapping>{port("GONE", "BOTH", PortMapping::Direction::In),
                                  port("GONE", "BOTH", PortMapping::Direction::Out)}
            << QStringList{"Port Mapping Input row 1: Previous port 'GONE' is not a valid Input port",
                           "Port Mapping Output row 1: Previous port 'GONE' is not a valid Output port"};
        // BOTH leaves the side open, but OLD_OUT is a previous output and nothing else, so the row
        // goes to the outputs alone. The typed row still carries Out, since its current name by
        // itself would be ambiguous.
        QTest::newRow("the second side decides")
            << QList<PortMapping>{port("OLD_OUT", "BOTH")} << QStringList{} << QStringList{"BOTH|OLD_OUT"}
            << QList<PortMapping>{port("OLD_OUT", "BOTH", PortMapping::Direction::Out)} << QStringList{};
        // A current name on neither list puts the row among the inputs. The single warning
        // concerns that name, as OLD_IN is a valid previous input.
        QTest::newRow("unknown goes to the inputs")
            << QList<PortMapping>{port("OLD_IN", "Nowhere")} << QStringList{"Nowhere|OLD_IN"} << QStringList{}
            << QList<PortMapping>{port("OLD_IN", "Nowhere")}
            << QStringList{"Port Mapping Input row 1: Current port 'Nowhere' is not a valid Input port"};
    }
    void portGroups()
    {
        QFETCH(QList<PortMapping>, mappings);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, outputs);
        QFETCH(QList<PortMapping>, readBack);
        QFETCH(QStringList, warnings);
        ZqxPortMappingTable table(TableType::Regular, QStringLiteral("PortMappingTable"), nullptr);
        // The lists are the shown version's inputs and outputs, then the previous version's. They
        // are set before the mappings because the sorting into groups looks the names up in them.
        table.setPortChoices({"IN", "BOTH"}, {"OUT", "BOTH"}, {"OLD_IN"}, {"OLD_OUT"});
        table.setPortMapping(mappings);
        QCOMPARE(rows(sourceOf(table.tableWidget(false))), inputs);
        QCOMPARE(rows(sourceOf(table.tableWidget(true))), outputs);
        // Untouched rows give back what was loaded.
        QCOMPARE(table.getPortMapping(), mappings);
        // Row numbers in the warnings count from 1 within their own group, so the ambiguous
        // mapping is reported as row 1 of the inputs and as row 1 of the outputs.
        QCOMPARE(table.getWarningMessages(), warnings);
        // The same rows typed in read back with a direction only where a name alone is ambiguous.
        ZqxPortMappingTable typed(TableType::Regular, QStringLiteral("PortMappingTable"), nullptr);
        typed.setPortChoices({"IN", "BOTH"}, {"OUT", "BOTH"}, {"OLD_IN"}, {"OLD_OUT"});
        // A second table is needed here: the first one would hand back its loaded mappings, while
        // this one has nothing but the cells to read from.
        typeRows(typed.tableWidget(false), inputs);
        typeRows(typed.tableWidget(true), outputs);
        QCOMPARE(typed.getPortMapping(), readBack);
        // The repair empties invalid cells; such rows are no longer read back and draw no warning.
        table.fixInvalidMappings();
        QCOMPARE(table.getWarningMessages(), QStringList());
        // This holds because a data row above loads a single mapping, so where there is a warning,
        // every shown row has an emptied cell. A data row mixing valid and invalid mappings would
        // need its own expected list.
        if (!warnings.isEmpty())
            QCOMPARE(table.getPortMapping(), QList<PortMapping>());
    }

    void replacedByPorts()
    {
        ZqxPortMappingTable table(TableType::ReplacedBy, QStringLiteral("ReplacedByPortMappingTable"), nullptr);
        // The previous version's lists stay empty, as the second column names ports of the
        // replacing transformer, which are not known here. That is why "anything at all" draws no
        // warning.
        table.setPortChoices({"IN", "BOTH"}, {"OUT", "BOTH"}, {}, {});
        // The inputs receive IN, BOTH and the unknown "in", in that order, which makes "in" row 3
        // of that group. The outputs receive BOTH and OUT. A mapping with an empty second name is
        // shown without a warning.
        table.setPortMapping({port("IN", "anything at all"), port("BOTH", "B2"), port("in", "x"), port("OUT", "")});
        QCOMPARE(table.getWarningMessages(),
                 QStringList{"Replaced-By Port Mapping Input row 3: Current port 'in' is not a valid Input port"});
        table.fixInvalidMappings();
        // Repaired, the rows read afresh: a row without a second cell is never read back, and BOTH, shown in
        // both groups, needs its direction in each.
        QCOMPARE(table.getPortMapping(),
                 (QList<PortMapping>{port("IN", "anything at all"), port("BOTH", "B2", PortMapping::Direction::In),
                                     port("BOTH", "B2", PortMapping::Direction::Out)}));
        ZqxPortMappingTable typed(TableType::ReplacedBy, QStringLiteral("ReplacedByPortMappingTable"), nullptr);
        typed.setPortChoices({"IN", "BOTH"}, {"OUT", "BOTH"}, {}, {});
        // Nothing is typed into the output table, so BOTH comes back once, with In. Compare the
        // loaded case above, where it sits in both groups and gives two mappings.
        typeRows(typed.tableWidget(false), {"BOTH|B2", "IN|"});
        QCOMPARE(typed.getPortMapping(), QList<PortMapping>{port("BOTH", "B2", PortMapping::Direction::In)});
    }

    // An empty result means that the name resolves to no known parameter. Aliases are followed in
    // both directions: OLD_MODE leads to the key it is listed under, while LEGACY, a key that is
    // no parameter itself, leads to SPEED, which its entry names.
    void nameResolution_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("a parameter") << "MODE" << "MODE";
        QTest::newRow("an alias of a parameter") << "OLD_MODE" << "MODE";
        QTest::newRow("an alias key naming a parameter") << "LEGACY" << "SPEED";
        QTest::newRow("always known") << "ZYV_PROCESS_GROUPS_ORDERED" << "ZYV_PROCESS_GROUPS_ORDERED";
        QTest::newRow("letter case counts") << "mode" << "";
        QTest::newRow("unknown") << "OTHER" << "";
    }
    void nameResolution()
    {
        QFETCH(QString, name);
        QFETCH(QString, resolved);
        // The first word of an alias text is the name, and what follows the blank plays no part in
        // the lookup. The empty text in the first list checks that such an entry does not disturb
        // the search.
        const ZqxParameterMappingTable::AliasMap aliases{{"MODE", {"OLD_MODE fast%exact", ""}},
                                                         {"LEGACY", {"SPEED a%b"}}};
        QCOMPARE(ZqxParameterMappingTable::resolveToActualName(name, choices({"MODE", "SPEED"}), aliases), resolved);
    }

    void valueMappingText()
    {
        ValueMappings values;
        // Each entry is written as new value, then old value, though the map is keyed by the old
        // one: {"b", "y"} becomes "y,b". The entries come out in order of the old value, whatever
        // order they were given in, and the special values follow them.
        values.map = {{"b", "y"}, {"a", "x"}};
        values.emptyValue = QStringLiteral("z");
        const QString text = ZqxParameterMappingTable::valueMappingsText(values);
        QCOMPARE(text, QStringLiteral("x,a y,b z,emptyValue"));
        QCOMPARE(ZqxParameterMappingTable::valueMappingsFromText(text), std::optional(values));
        // Encoded values keep their commas and blanks; an entry that is no pair is left out.
        ValueMappings odd;
        // Comma and blank are the separators of the text form, so without encoding "old, one"
        // would fall apart into several entries. The round trip is compared, not the encoded text
        // itself.
        odd.map = {{"old, one", "new one"}};
        odd.unusedValue = QStringLiteral("u");
        const QString encoded = ZqxParameterMappingTable::valueMappingsText(odd);
        // The two added entries have the wrong number of parts: "broken" has one and "a,b,c" has
        // three. Both are dropped and the valid entries before them survive.
        QCOMPARE(ZqxParameterMappingTable::valueMappingsFromText(encoded + QStringLiteral(" broken a,b,c")),
                 std::optional(odd));
        // Empty text means no value mappings at all, which is different from a ValueMappings
        // object with an empty map.
        QCOMPARE(ZqxParameterMappingTable::valueMappingsFromText(QString()), std::nullopt);
    }

    void parameterRows_data()
    {
        // The table type goes through the column as an int and is cast back in parameterRows,
        // which saves declaring a metatype for it.
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("cells"); // c0|c1|c2 of one row
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("repaired");
        const int regular = int(TableType::Regular);
        const int replacedBy = int(TableType::ReplacedBy);
        QTest::newRow("known names") << regular << QStringList{"MODE|OLD|x,a"} << QStringList{}
                                     << QStringList{"MODE|OLD|x,a"};
        // A Regular table checks the first column against the new parameters. A row that fails
        // there is removed by the repair as a whole, not just emptied, hence the empty list.
        QTest::newRow("unknown parameter") << regular << QStringList{"NOPE|OLD|"}
                                           << QStringList{"Parameter Mapping row 1: Parameter 'NOPE' is not valid"}
                                           << QStringList{};
        QTest::newRow("empty first column") << regular << QStringList{"|OLD|"}
                                            << QStringList{"Parameter Mapping row 1: First column cannot be empty"}
                                            << QStringList{};
        // An entirely empty row draws no warning in either type, but the repair removes it from a
        // Regular table and leaves it in a ReplacedBy one.
        QTest::newRow("empty row") << regular << QStringList{"||"} << QStringList{} << QStringList{};
        QTest::newRow("empty row, replaced by") << replacedBy << QStringList{"||"} << QStringList{} << QStringList{"||"};
        // Equal names are mapped without any row, so a row that adds no value mappings to them is
        // reported and removed.
        QTest::newRow("same names, no values")
            << regular << QStringList{"MODE|MODE|"}
            << QStringList{"Parameter Mapping row 1: Value mappings not specified. All parameters will be automatically "
                           "mapped if the names match. Only configure the ones you want to manually override."}
            << QStringList{};
        // "fast" is no known old parameter and so counts as a constant, for which there are no
        // choices to map. The repair clears the third cell and keeps the rest of the row.
        QTest::newRow("values of a constant")
            << regular << QStringList{"MODE|fast|x,a"}
            << QStringList{"Parameter Mapping row 1: Value mappings are only valid when first and second columns "
                           "contain known parameters"}
            << QStringList{"MODE|fast|"};
        QTest::newRow("values of a constant, replaced by")
            << replacedBy << QStringList{"Anything|OLD|x,a"} << QStringList{} << QStringList{"Anything|OLD|x,a"};
        // Only the entry that is no pair goes: "x,a broken" is repaired to "x,a" and the row
        // stays.
        QTest::newRow("entries that are no pairs")
            << regular << QStringList{"MODE|OLD|x,a broken"}
            << QStringList{"Parameter Mapping row 1: Value mapping entries not of the form new,old are ignored: broken"}
            << QStringList{"MODE|OLD|x,a"};
    }
    void parameterRows()
    {
        QFETCH(int, type);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, repaired);
        Context context;
        ZqxParameterMappingTable table(TableType(type), QStringLiteral("ParameterMappingTable"), context, nullptr);
        // MODE is on both sides so that the row with equal names passes the name checks and
        // reaches the warning about equal names.
        table.setParameterChoices(choices({"MODE"}), choices({"OLD", "MODE"}), {});
        // The cells are written straight into the source model, because some of these rows, such
        // as "||" or one with a broken entry, could not be loaded from a ParameterMapping. Every
        // text needs its two bars, since three parts are read from it.
        QStandardItemModel& model = *table.sourceModel();
        for (const QString& row : cells) {
            const QStringList parts = row.split(QLatin1Char('|'));
            const int at = model.rowCount();
            model.insertRow(at);
            for (int column = 0; column < 3; ++column)
                model.setData(model.index(at, column), parts.at(column));
        }
        QCOMPARE(table.getWarningMessages(), warnings);
        table.fixInvalidMappings();
        QCOMPARE(rows(model), repaired);
        // The repair has to leave nothing that the check still complains about.
        QCOMPARE(table.getWarningMessages(), QStringList());
    }

    void parameterReadBack()
    {
        Context context;
        ZqxParameterMappingTable table(TableType::Regular, QStringLiteral("ParameterMappingTable"), context, nullptr);
        table.setParameterChoices(choices({"MODE", "B"}), choices({"OLD", "a"}), {"EXTRA_PARAM"});
        table.setParameterAliases({{"MODE", {"MODE_ALIAS x%y"}}}, {});
        // The source column offers the old parameters, then the separator and the optional ports' parameters.
        auto* sourceColumn =
            qobject_cast<QZYVChoiceDelegate*>(table.tableWidget()->view()->itemDelegateForColumn(1));
        // The names are sorted without regard to letter case: "a" comes before "OLD", although a
        // plain comparison would put the capital first. The separator is an entry of the list like
        // the others.
        QCOMPARE(sourceColumn->choices(), (QStringList{"", "a", "OLD", "-----", "EXTRA_PARAM"}));
        auto* newColumn = qobject_cast<QZYVChoiceDelegate*>(table.tableWidget()->view()->itemDelegateForColumn(0));
        // MODE_ALIAS is not among the choices and is accepted because of the alias set above;
        // "mode" fails because letter case counts for valid names too.
        QVERIFY(newColumn->isValidText(QStringLiteral("MODE_ALIAS")));
        QVERIFY(!newColumn->isValidText(QStringLiteral("mode")));

        ValueMappings values;
        values.map = {{"a", "x"}};
        table.setParameterMapping({parameter("MODE_ALIAS", "OLD", false, values), parameter("B", "EXTRA_PARAM", true)});
        QCOMPARE(rows(*table.sourceModel()), (QStringList{"MODE_ALIAS|OLD|x,a", "B|EXTRA_PARAM|"}));
        // The alias resolves, so the value mappings are editable there.
        QVERIFY(table.sourceModel()->item(0, 2)->isEditable());
        // Read afresh: a known source is a parameter even when loaded as a constant; the alias stays as typed.
        table.sourceModel()->setData(table.sourceModel()->index(1, 1), QStringLiteral("a constant"));
        QCOMPARE(table.getParameterMapping(),
                 (QList<ParameterMapping>{parameter("MODE_ALIAS", "OLD", true, values),
                                          parameter("B", "a constant", false)}));
        // The new source is not a known parameter, so the third cell of that row is locked and its
        // tool tip says what is needed to unlock it.
        QVERIFY(!table.sourceModel()->item(1, 2)->isEditable());
        QCOMPARE(table.sourceModel()->item(1, 2)->toolTip(),
                 QStringLiteral("Select a parameter in the first two columns to map its choices."));
    }

    // The value mappings of a row edited as a table: its columns offer the new parameter's choices and
    // the old one's after the predefined values.
    void valueMappingsAsATable()
    {
        Context context;
        ZqxParameterMappingTable table(TableType::Regular, QStringLiteral("ParameterMappingTable"), context, nullptr);
        ZqxParameterMappingTable::ChoiceMap newSide;
        ui::param::def::ChoiceSettings modes;
        modes.choices = QList<ui::param::def::ChoiceElement>{ui::param::def::makeChoiceElement("fast"),
                                                             ui::param::def::makeChoiceElement("exact")};
        newSide.insert(QStringLiteral("MODE"), std::make_shared<const ui::param::def::ChoiceSettings>(modes));
        ZqxParameterMappingTable::ChoiceMap oldSide;
        ui::param::def::ChoiceSettings letters;
        letters.choices = QList<ui::param::def::ChoiceElement>{ui::param::def::makeChoiceElement("a"),
                                                               ui::param::def::makeChoiceElement("b")};
        oldSide.insert(QStringLiteral("OLD"), std::make_shared<const ui::param::def::ChoiceSettings>(letters));
        table.setParameterChoices(newSide, oldSide, {});
        ValueMappings values;
        values.map = {{"a", "fast"}};
        table.setParameterMapping({parameter("MODE", "OLD", true, values)});
        table.tableWidget()->show();
        QZYVSortableTableView* view = table.tableWidget()->view();
        // The index belongs to the view's own model, which is the proxy; an index of the source
        // model would not be valid in edit().
        const QModelIndex cell = view->model()->index(0, 2);
        view->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("fast,a"));
        QStringList newChoices;
        QStringList oldChoices;
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("ParameterTableDialog");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QStringLiteral("rows"), QVariantList{QStringList{"fast", "a"}, QStringList{"exact", "emptyValue"}}}};
        // The handler runs while the dialog is open and copies the choices of its two columns into
        // the locals it captures by reference. The answer is queued before the action is
        // triggered, because the dialog opens from within trigger().
        answer.handler = [&](QDialog& dialog) {
            auto* shown = static_cast<QZYVParameterTableDialog&>(dialog).table()->view();
            newChoices = qobject_cast<QZYVChoiceDelegate*>(shown->itemDelegateForColumn(0))->choices();
            oldChoices = qobject_cast<QZYVChoiceDelegate*>(shown->itemDelegateForColumn(1))->choices();
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        editor->findChild<QAction*>(QStringLiteral("EditAsTable"))->trigger();
        QCOMPARE(newChoices, (QStringList{"", "fast", "exact"}));
        QCOMPARE(oldChoices, (QStringList{"", "unusedValue", "nonEmptyValue", "emptyValue", "a", "b"}));
        // The dialog's rows replace the text of the editor: the new side comes first in each pair,
        // and the predefined emptyValue stands where an old value would.
        QCOMPARE(editor->text(), QStringLiteral("fast,a exact,emptyValue"));
    }

    // Each row edits its value mappings with its own parameters' choices, kept in the row's own form:
    // when a row above goes, the rows below keep theirs.
    void valueMappingChoicesFollowTheirRows()
    {
        Context context;
        ZqxParameterMappingTable table(TableType::Regular, QStringLiteral("ParameterMappingTable"), context, nullptr);
        const auto choices = [](const QStringList& values) {
            QList<ui::param::def::ChoiceElement> elements;
            for (const QString& value : values)
                elements.append(ui::param::def::makeChoiceElement(value));
            ui::param::def::ChoiceSettings settings;
            settings.choices = elements;
            return std::make_shared<const ui::param::def::ChoiceSettings>(settings);
        };
        ZqxParameterMappingTable::ChoiceMap newSide{{"MODE", choices({"fast", "exact"})}, {"SIZE", choices({"big", "small"})}};
        ZqxParameterMappingTable::ChoiceMap oldSide{{"OLD_MODE", choices({"a", "b"})}, {"OLD_SIZE", choices({"x", "y"})}};
        table.setParameterChoices(newSide, oldSide, {});
        table.setParameterMapping({parameter("MODE", "OLD_MODE", true), parameter("SIZE", "OLD_SIZE", true)});
        // Asks the delegate again on every call, so it can be polled. While a row has no settings
        // or no columns yet, the list is empty and the comparison simply fails until the form is
        // there. Column 0 is the new parameter's side.
        const auto newChoicesOf = [&table](int row) {
            QStringList values;
            const auto* settings = table.valueMappingDelegate()->rowDefinition(row).settingsAs<ui::param::def::TableSettings>();
            if (settings && !settings->columns.empty() && (*settings->columns[0]).choiceSettings())
                for (const auto& choice : (*settings->columns[0]).choiceSettings()->choiceList())
                    values.append(choice.value());
            return values;
        };
        // The rows' forms may be set up some time after setParameterMapping returns, so the test
        // waits for them instead of comparing at once.
        QTRY_COMPARE(newChoicesOf(0), (QStringList{"fast", "exact"}));
        QTRY_COMPARE(newChoicesOf(1), (QStringList{"big", "small"}));
        sourceOf(table.tableWidget()).removeRow(0);
        QCOMPARE(rows(sourceOf(table.tableWidget())), QStringList{"SIZE|OLD_SIZE|"});
        // A plain comparison is right here: the form of the SIZE row exists already and moves up
        // with its row from 1 to 0. Looking forms up by a fixed row number would show MODE's
        // choices instead.
        QCOMPARE(newChoicesOf(0), (QStringList{"big", "small"}));
        // A row added after it takes its own choices too.
        table.setParameterMapping({parameter("SIZE", "OLD_SIZE", true), parameter("MODE", "OLD_MODE", true)});
        QTRY_COMPARE(newChoicesOf(1), (QStringList{"fast", "exact"}));
        QCOMPARE(newChoicesOf(0), (QStringList{"big", "small"}));
    }

    // Rows copied from one mapping table paste into another of the same kind, after its rows.
    void rowsCopyAndPaste()
    {
        Context context;
        ZqxParameterMappingTable from(TableType::ReplacedBy, QStringLiteral("A"), context, nullptr);
        ZqxParameterMappingTable to(TableType::ReplacedBy, QStringLiteral("B"), context, nullptr);
        from.setParameterMapping({parameter("N1", "O1", false), parameter("N2", "O2", false)});
        to.setParameterMapping({parameter("KEPT", "K", false)});
        // Row 1 is N2, the second of the two, so a paste that ignored the selection would show up
        // in the result.
        from.tableWidget()->view()->selectRow(1);
        QVERIFY(from.tableWidget()->copySelectedRows());
        QCOMPARE(to.tableWidget()->pasteRows(), 1);
        QCOMPARE(rows(*to.sourceModel()), (QStringList{"KEPT|K|", "N2|O2|"}));
        // The copied parameter row is still on offer, but a port table is of another kind and
        // takes nothing from it.
        ZqxPortMappingTable ports(TableType::ReplacedBy, QStringLiteral("P"), nullptr);
        QCOMPARE(ports.tableWidget(false)->pasteRows(), 0);
    }
};

// The generated moc file is included at the end because a Q_OBJECT class defined in a source file
// is not covered by the moc output of any header.
ZYV_TEST_MAIN(TestUpgradeMapping)
#include "tst_upgrademapping.moc"
