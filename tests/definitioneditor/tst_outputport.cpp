/*
 * Loads an output port into the widget's tables, changes cells and reads the port back, checking
 * which values survive, which are normalised and which are dropped. Most of the traffic is
 * setPortConfig, then edits through ZqxPortTable, then getPortConfig into a second port. The cell
 * editors are tested without a visible window: the test asks the column's delegate for an editor,
 * fills it and commits it by hand. The context given to the widget supplies the user parameters,
 * which decide whether a row's cells are locked.
 */
#include "zyvtest.h"

#include "definitioneditor/zqxoutputportconfigurationwidget.h"
#include "definitioneditor/zqxporttable.h"

#include <params/defform.h>
#include <prompter/qzyvparametercondexpreditorfacade.h>
#include <params/defparameter.h>
#include <widgets/qzyvinteraction.h>
#include <xformdef/zqxtransformer.h>

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

using ui::xform::def::OutputPort;

namespace {

// A definition's context whose user parameters are: ATTRS, a table of attributes to expose; PLAIN, a
// table not so marked; TEXT, a text parameter.
class ExposeTestContext : public ui::param::def::IUIContext
{
public:
    ExposeTestContext()
    {
        using namespace ui::param::def;
        // The settings are a variant, and std::get throws if it holds another type, so the
        // parameter has to be built with TableSettings before the flag can be set.
        Parameter attrs(QStringLiteral("ATTRS"), TableSettings(), QStringLiteral("Attributes to Expose"));
        std::get<TableSettings>(attrs.settings()).set_attributesToExpose(true);
        userParameters_.append(attrs);
        userParameters_.append(Parameter(QStringLiteral("PLAIN"), TableSettings(), QStringLiteral("Plain")));
        userParameters_.append(Parameter(QStringLiteral("TEXT"), TextSettings(), QStringLiteral("Text")));
    }
    bool promptParameterCreation(QWidget*, ui::param::def::Parameter&, const QList<QString>&) const override
    {
        return false;
    }
    const ui::param::def::Form* getUserParameters() const override { return &userParameters_; }
    QStringList getDeploymentParameters() const override { return {}; }
    // The two overloads give different numbers, which lets tableContextAnswers tell which of them
    // the widget's own context passed a call on to.
    unsigned getSupportedValueTypes() const override { return 3; }
    unsigned getSupportedValueTypes(const QString&) const override { return 7; }

private:
    ui::param::def::Form userParameters_;
};

// Compared with the whole tip of the type cell, so a change of wording in the widget has to be
// made here too.
const char* const kExposeTypeTip = "The data type for this parameter will be set by the user of the transformer.";

} // namespace

// The output-port editor's tables: what a port loads as and what the rows read back as.
class TestOutputPort : public QObject
{
    Q_OBJECT

    static QList<QStringList> rows(const ZqxOutputPortConfigurationWidget& editor, const char* table)
    {
        return editor.table(QLatin1String(table))->rows();
    }

    // The stored text of a condition that is always value.
    static QString conditionText(bool value)
    {
        // Uses the conversion of the condition editor, so the tests do not depend on how a
        // constant condition is spelled.
        return QZYVParameterCondExprEditorFacade::toText(ui::param::def::DynamicProperty<bool>(value));
    }

private slots:
    void preservedLists_data()
    {
        // The optional keeps a missing list and an empty one apart on the way in. Both load as
        // "<all_input_ports>" and read back as missing, so only a list that names ports survives
        // the round trip.
        QTest::addColumn<std::optional<QStringList>>("inputs"); // of one preserved-attributes entry; null: no list
        QTest::addColumn<bool>("absentEntries"); // preserveAttributes absent altogether
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("readsAbsent"); // the entry's input list reads back absent
        QTest::newRow("no preserved entries") << std::optional<QStringList>() << true << "<all_input_ports>" << true;
        QTest::newRow("entry without list") << std::optional<QStringList>() << false << "<all_input_ports>" << true;
        QTest::newRow("empty list") << std::optional<QStringList>(QStringList()) << false << "<all_input_ports>" << true;
        // Port names share one cell, separated by a space.
        QTest::newRow("two ports") << std::optional<QStringList>(QStringList{"A", "B"}) << false << "A B" << false;
    }
    void preservedLists()
    {
        QFETCH(std::optional<QStringList>, inputs);
        QFETCH(bool, absentEntries);
        QFETCH(QString, cell);
        QFETCH(bool, readsAbsent);
        // Declared before the widget that is given it, and so destroyed after it; the other tests
        // keep this order too.
        ui::xform::def::OldZqxContext context(QStringLiteral("x.zqx"));
        ZqxOutputPortConfigurationWidget editor(context);
        OutputPort port(QStringLiteral("OUT"));
        if (!absentEntries) {
            OutputPort::PreservesAttributes entry;
            entry.inputPorts_ = inputs;
            // The prefix shows that the rest of the entry survives even where its input list is
            // dropped.
            entry.prefix_ = QStringLiteral("p_");
            port.preserveAttributes = std::vector<OutputPort::PreservesAttributes>{entry};
        }
        editor.setPortConfig(port, true);
        // value() gives an empty text if the row is missing, so the comparison fails without an
        // assert. A port without entries still shows one row with the marker.
        QCOMPARE(rows(editor, ZqxOutputPortConfigurationWidget::kPreservesAttrTable).value(0).value(0), cell);
        // A fresh port, so whatever it holds afterwards came from the tables.
        OutputPort back(QStringLiteral("OUT"));
        editor.getPortConfig(back);
        // The row shown for a port without entries must not turn into a stored entry. The early
        // return is needed because the checks below would read through an empty optional.
        if (absentEntries) {
            QVERIFY(!back.preserveAttributes);
            QVERIFY(!back.preservesGeometry);
            return;
        }
        QCOMPARE(back.preserveAttributes->size(), size_t(1));
        QCOMPARE(!back.preserveAttributes->at(0).inputPorts_.has_value(), readsAbsent);
        QCOMPARE(back.preserveAttributes->at(0).prefix(), QStringLiteral("p_"));
    }

    void cellsReadBack_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("expected"); // a summary of what the port holds afterwards
        // A cell is a reference only when "$(...)" is all of its text; in the next row the
        // trailing " x" makes the same text a literal.
        QTest::newRow("reference") << "attributesTable" << QStringList{"$(COUNT)", "", ""} << "ref:COUNT";
        QTest::newRow("not a reference") << "attributesTable" << QStringList{"$(COUNT) x", "", ""} << "lit:$(COUNT) x";
        // The text is split into a type and a width of 20, then put together again for the
        // summary.
        QTest::newRow("typed") << "attributesTable" << QStringList{"size", "varchar(20)", ""} << "lit:size varchar(20)";
        // An attribute row without a name is dropped, type and all, while the next row shows that
        // a geometry without a name is kept.
        QTest::newRow("empty name dropped") << "attributesTable" << QStringList{"", "real64", ""} << "none";
        QTest::newRow("unnamed geometry") << "geometryAddedTable" << QStringList{"", ""} << "geom:";
        QTest::newRow("unnamed marker") << "geometryAddedTable" << QStringList{"<unnamed>", ""} << "geom:";
        // The marker outweighs the port named beside it: "A <all_input_ports>" reads back with no
        // list, which means all inputs.
        QTest::newRow("all inputs among others") << "preservesTable"
                                                 << QStringList{"A <all_input_ports>", "", "", ""} << "all";
        QTest::newRow("attribute names reference")
            << "preservesTable" << QStringList{"A", "", "", "$(NAMES)"} << "names-ref:NAMES";
    }
    void cellsReadBack()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, row);
        QFETCH(QString, expected);
        ui::xform::def::OldZqxContext context(QStringLiteral("x.zqx"));
        ZqxOutputPortConfigurationWidget editor(context);
        OutputPort port(QStringLiteral("OUT"));
        // The empty vector matters: left absent, it would load a row with "<all_input_ports>", and
        // at(0) below would find that row instead of the appended one.
        port.preserveAttributes = std::vector<OutputPort::PreservesAttributes>(); // loads an empty table
        editor.setPortConfig(port, true);
        editor.table(table)->appendRow(row);
        OutputPort back(QStringLiteral("OUT"));
        editor.getPortConfig(back);
        // Stays as it is when the attribute row was dropped.
        QString summary = QStringLiteral("none");
        if (table == QLatin1String("attributesTable") && !back.attributesAdded.empty()) {
            const OutputPort::Attribute& a = back.attributesAdded.front();
            // The name is a variant with the reference at index 0 and the literal at index 1.
            // std::get throws on the wrong one, so the kind is asked first.
            summary = ui::param::def::isParameterReference(a.name) ? "ref:" + std::get<0>(a.name) : "lit:" + std::get<1>(a.name);
            // Only rows that gave a type have it in the summary, so "$(COUNT)" stays "ref:COUNT".
            if (!row.value(1).isEmpty())
                summary += ' ' + ui::xform::def::outputPortAttributeTypeAsString(a);
        } else if (table == QLatin1String("geometryAddedTable")) {
            summary = "geom:" + ui::param::def::parameterOrStringToString(back.geometryAdded.at(0).name());
            QCOMPARE(back.geometryAdded.at(0).geometryTypes, QList<int>{0});
            // Loading the result again shows that an empty cell and "<unnamed>" are the same
            // stored name: both come back as the marker.
            editor.setPortConfig(back, true);
            QCOMPARE(editor.table(table)->rows().at(0).at(0), QStringLiteral("<unnamed>"));
        } else if (table == QLatin1String("preservesTable")) {
            const auto& entry = back.preserveAttributes->at(0);
            // An absent list of input ports means all of them.
            summary = entry.inputPorts_ ? QStringLiteral("some") : QStringLiteral("all");
            // A reference in the attribute names replaces the summary, which for this row would
            // otherwise be "some".
            if (entry.attributeNames_ && ui::param::def::isParameterReference(*entry.attributeNames_))
                summary = "names-ref:" + std::get<0>(*entry.attributeNames_);
        }
        QCOMPARE(summary, expected);
    }

    // The geometry types a table cannot show are kept from the port read into, matched by name; a new
    // row takes [0].
    void geometryTypesKept()
    {
        ui::xform::def::OldZqxContext context(QStringLiteral("x.zqx"));
        ZqxOutputPortConfigurationWidget editor(context);
        OutputPort port(QStringLiteral("OUT"));
        // Each geometry gets its own types, so a mix-up between the rows can be seen.
        for (const auto& [name, types] : {std::pair{QStringLiteral("a"), QList<int>{2, 3}},
                                          std::pair{QStringLiteral("b"), QList<int>{5}}}) {
            OutputPort::Geometry geometry;
            geometry.name_ = ui::param::def::makeConstant<QString>(name);
            geometry.geometryTypes = types;
            port.geometryRemoved.push_back(geometry);
        }
        editor.setPortConfig(port, true);
        ZqxPortTable* table = editor.table(QLatin1String(ZqxOutputPortConfigurationWidget::kGeometryRemovedTable));
        // The order is turned round and "c" is new. Matching by position would give "b" the types
        // [2, 3] of "a"; matching by name gives it [5].
        table->setRows({{"b", ""}, {"a", ""}, {"c", ""}});
        // Starts as a copy of the port, because the types are not in the table and can come only
        // from the port being read into.
        OutputPort back = port;
        editor.getPortConfig(back);
        QCOMPARE(back.geometryRemoved.size(), size_t(3));
        QCOMPARE(back.geometryRemoved.at(0).geometryTypes, QList<int>{5});
        QCOMPARE(back.geometryRemoved.at(1).geometryTypes, (QList<int>{2, 3}));
        QCOMPARE(back.geometryRemoved.at(2).geometryTypes, QList<int>{0});
    }

    // Naming an attributes-to-expose table parameter locks and empties the row's type and condition
    // cells with their tips; any other name leaves or makes them editable with no tip.
    void exposedAttributeCells_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exposed");
        // Only this row locks its cells: the whole cell must be a reference, the parameter must
        // exist, and it must be a table with the flag set. Each row below fails one of these
        // conditions.
        QTest::newRow("attributes to expose") << "$(ATTRS)" << true;
        QTest::newRow("table not marked") << "$(PLAIN)" << false;
        QTest::newRow("text parameter") << "$(TEXT)" << false;
        QTest::newRow("unknown parameter") << "$(MISSING)" << false;
        QTest::newRow("literal of the same name") << "ATTRS" << false;
        QTest::newRow("reference inside other text") << "x$(ATTRS)" << false;
    }
    void exposedAttributeCells()
    {
        QFETCH(QString, name);
        QFETCH(bool, exposed);
        ExposeTestContext context;
        ZqxOutputPortConfigurationWidget editor(context);
        ZqxPortTable* attributes = editor.table(QLatin1String(ZqxOutputPortConfigurationWidget::kAttributesAddedTable));
        const QString condition = conditionText(false);
        // The row starts with an ordinary name and with both cells filled, so that emptying them
        // can be seen when the name changes.
        attributes->appendRow({QStringLiteral("size"), QStringLiteral("varchar(20)"), condition});
        // Changing the name is what locks or unlocks the row; nothing else is called in between.
        attributes->setCell(0, 0, name);
        QTableWidget* view = attributes->tableView();
        // Column 1 is the type and column 2 the condition. A locked cell has a tip that gives the
        // reason and an editable one has none.
        for (int column : {1, 2}) {
            QCOMPARE(attributes->isCellEnabled(0, column), !exposed);
            QCOMPARE(view->item(0, column)->toolTip().isEmpty(), !exposed);
        }
        // The old type is removed, not just greyed out, so it cannot be read back into the port.
        QCOMPARE(attributes->cell(0, 1), exposed ? QString() : QStringLiteral("varchar(20)"));
        QCOMPARE(attributes->cell(0, 2), exposed ? QString() : condition);
        if (exposed)
            QCOMPARE(view->item(0, 1)->toolTip(), QString::fromLatin1(kExposeTypeTip));

        // Editing the type cell changes no cell's state; another name unlocks the row again.
        attributes->setCell(0, 1, QStringLiteral("real64"));
        QCOMPARE(attributes->isCellEnabled(0, 1), !exposed);
        // A literal name makes both cells editable and removes the tips, whether or not the row
        // was locked before.
        attributes->setCell(0, 0, QStringLiteral("other"));
        QVERIFY(attributes->isCellEnabled(0, 1));
        QVERIFY(attributes->isCellEnabled(0, 2));
        QVERIFY(view->item(0, 1)->toolTip().isEmpty());
        QVERIFY(view->item(0, 2)->toolTip().isEmpty());
    }

    // The lock also applies on loading, not just when a name is typed. The port gives the exposed
    // attribute a type, a width and a condition, and none of them reaches the table or the port
    // read back.
    void exposedAttributeLoadsWithEmptyCells()
    {
        ExposeTestContext context;
        ZqxOutputPortConfigurationWidget editor(context);
        OutputPort port(QStringLiteral("OUT"));
        OutputPort::Attribute exposed;
        exposed.name = ui::param::def::makeParameterReference<QString>(QStringLiteral("ATTRS"));
        exposed.type = OutputPort::AttrType::Varchar;
        exposed.width = 30;
        exposed.condition = ui::param::def::DynamicProperty<bool>(true);
        // An ordinary attribute beside it shows that the clearing goes by row and leaves its
        // neighbour's type alone.
        OutputPort::Attribute plain;
        plain.name = ui::param::def::makeConstant<QString>(QStringLiteral("size"));
        plain.type = OutputPort::AttrType::Real64;
        port.attributesAdded = {exposed, plain};
        editor.setPortConfig(port, true);
        const QList<QStringList> rows = editor.table(QLatin1String(ZqxOutputPortConfigurationWidget::kAttributesAddedTable))->rows();
        QCOMPARE(rows.value(0), (QStringList{"$(ATTRS)", "", ""}));
        QCOMPARE(rows.value(1), (QStringList{"size", "real64", ""}));

        OutputPort back(QStringLiteral("OUT"));
        editor.getPortConfig(back);
        QCOMPARE(back.attributesAdded.size(), size_t(2));
        // An empty type cell reads back as the type of a newly made Attribute, so the Varchar set
        // above is gone, and so are the width of 30 and the condition. Loading and reading back
        // thus changes such a port.
        QCOMPARE(back.attributesAdded[0].type, OutputPort::Attribute().type);
        QVERIFY(!back.attributesAdded[0].width);
        QVERIFY(!back.attributesAdded[0].condition);
        QCOMPARE(back.attributesAdded[1].type, OutputPort::AttrType::Real64);
    }

    // The tables use a context of their own, wrapped around the one given to the widget. It
    // answers for "attrNamesCol" itself and passes other questions on: "nameCol" gets the 7 and
    // the call without a name the 3 of ExposeTestContext.
    void tableContextAnswers()
    {
        ExposeTestContext context;
        ZqxOutputPortConfigurationWidget editor(context);
        QCOMPARE(editor.tableContext().getSupportedValueTypes(QStringLiteral("attrNamesCol")), 0xF0005u);
        QCOMPARE(editor.tableContext().getSupportedValueTypes(QStringLiteral("nameCol")), 7u);
        QCOMPARE(editor.tableContext().getSupportedValueTypes(), 3u);
        // The user parameters come through unchanged, so the tables see the same ones as the rest
        // of the definition.
        QCOMPARE(editor.tableContext().getAllUserParameters(), context.getAllUserParameters());
    }

    // The Type column is a drop-down of the feature store's attribute types in the definition's
    // spelling; what is chosen is what the cell holds.
    void typeColumnOffersTheAttributeTypes()
    {
        const QStringList choices = ZqxOutputPortConfigurationWidget::attributeTypeChoices();
        // "(width)" is part of the text offered; the user puts a number in its place, as in
        // "varchar(20)".
        for (const char* type : {"buffer", "varchar(width)", "char(width)", "real64", "int32", "datetime", "json"})
            QVERIFY2(choices.contains(QLatin1String(type)), type);
        for (const QString& choice : choices) {
            QVERIFY2(!choice.startsWith(QLatin1String("zyv_")), qPrintable(choice));
            OutputPort::Attribute probe;
            // The text from the bracket on is cut off before parsing, so "varchar(width)" is tried
            // as "varchar". Each choice must be a type the parser accepts, or picking it would
            // leave a cell that cannot be read back.
            QVERIFY2(ui::xform::def::stringToOutputPortAttributeType(choice.section(QLatin1Char('('), 0, 0), probe, probe),
                     qPrintable(choice));
        }

        ui::xform::def::OldZqxContext context(QStringLiteral("x.zqx"));
        ZqxOutputPortConfigurationWidget editor(context);
        ZqxPortTable* attributes = editor.table(QLatin1String(ZqxOutputPortConfigurationWidget::kAttributesAddedTable));
        // The delegate needs an index that exists, so there has to be a row before an editor can
        // be made.
        attributes->appendRow({QStringLiteral("size"), QString(), QString()});
        QTableWidget* view = attributes->tableView();
        QAbstractItemDelegate* delegate = view->itemDelegateForColumn(1);
        QVERIFY(delegate);
        QStyleOptionViewItem option;
        const QModelIndex index = view->model()->index(0, 1);
        // The viewport is the parent, but the unique_ptr goes first, being declared after the
        // widget; a destroyed child leaves its parent's list, so it is not deleted twice.
        std::unique_ptr<QWidget> editorWidget(delegate->createEditor(view->viewport(), option, index));
        auto* combo = qobject_cast<QComboBox*>(editorWidget.get());
        QVERIFY(combo);
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered.append(combo->itemText(i));
        // Compares the order as well as the contents.
        QCOMPARE(offered, choices);
        combo->setCurrentText(QStringLiteral("real64"));
        // This commits the choice; the combo box alone does not change the cell.
        delegate->setModelData(combo, view->model(), index);
        QCOMPARE(attributes->cell(0, 1), QStringLiteral("real64"));
        OutputPort back(QStringLiteral("OUT"));
        editor.getPortConfig(back);
        QCOMPARE(back.attributesAdded.at(0).type, OutputPort::AttrType::Real64);
    }

    // The name columns offer the version's user parameters as references (geometry names "<unnamed>"
    // first); a choice, or a literal typed over it, is what the cell holds.
    void nameColumnsOfferParameters_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QStringList>("offered");
        // Each name is wrapped as "$(NAME)" and the order of the parameters is kept.
        QTest::newRow("attributes") << "attributesTable" << QStringList{"COUNT", "ATTRS"}
                                    << QStringList{"$(COUNT)", "$(ATTRS)"};
        // Without parameters an attribute name has nothing to offer, while the geometry tables
        // still offer "<unnamed>".
        QTest::newRow("attributes, no parameters") << "attributesTable" << QStringList() << QStringList();
        QTest::newRow("geometry added") << "geometryAddedTable" << QStringList{"GEOM"}
                                        << QStringList{"<unnamed>", "$(GEOM)"};
        QTest::newRow("geometry removed, no parameters") << "geometryRemovedTable" << QStringList()
                                                         << QStringList{"<unnamed>"};
    }
    void nameColumnsOfferParameters()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, parameters);
        QFETCH(QStringList, offered);
        ui::xform::def::OldZqxContext context(QStringLiteral("x.zqx"));
        ZqxOutputPortConfigurationWidget editor(context);
        // A leftover "$(OLD)" in the items below would show that the names are added up.
        editor.updateParameterNames(QStringList{QStringLiteral("OLD")}); // replaced by the next call
        editor.updateParameterNames(parameters);
        ZqxPortTable* t = editor.table(table);
        // The tables differ in their number of columns, so the row is sized from the table and its
        // other cells stay empty.
        QStringList cells(t->columnNames().size());
        cells[0] = QStringLiteral("literal");
        t->appendRow(cells);
        QTableWidget* view = t->tableView();
        QAbstractItemDelegate* delegate = view->itemDelegateForColumn(0);
        QVERIFY(delegate);
        const QModelIndex index = view->model()->index(0, 0);
        std::unique_ptr<QWidget> cellEditor(delegate->createEditor(view->viewport(), QStyleOptionViewItem(), index));
        auto* combo = qobject_cast<QComboBox*>(cellEditor.get());
        QVERIFY(combo);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        QCOMPARE(items, offered);
        // "literal" is not among the items, so it can only appear if the combo box accepts free
        // text.
        delegate->setEditorData(combo, index);
        QCOMPARE(combo->currentText(), QStringLiteral("literal"));
        // With nothing offered there is nothing to choose, and last() on an empty list would
        // assert. Otherwise the last item is taken: for "geometry added" that is "$(GEOM)", not
        // the marker.
        if (!offered.isEmpty()) {
            combo->setCurrentIndex(int(offered.size()) - 1);
            delegate->setModelData(combo, view->model(), index);
            QCOMPARE(t->cell(0, 0), offered.last());
        }
    }

    // A condition cell cannot be typed into: its text is chosen in the condition dialog, which every
    // table's condition column opens; a dialog left without clauses empties the cell.
    void conditionCellsUseTheDialog_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariantMap>("form"); // set in the dialog
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected"); // the cell afterwards; "before": unchanged
        QTest::addColumn<bool>("okEnabled");
        // The dialog's form and the stored text differ: what is filled in as "clauses" is stored
        // under "conditions", as the expected text below shows.
        const QVariantMap clause{{"if", QVariantMap{{"$isEnabled", "MODE"}}}, {"then", "HIDE"}};
        const QVariantMap chosen{{"clauses", QVariantList{clause}}, {"else", "SHOW"}};
        const QString text = QStringLiteral(R"({"conditions":[{"if":{"$isEnabled":"MODE"},"then":"HIDE"}],"else":"SHOW"})");
        QTest::newRow("attributes, chosen") << "attributesTable" << 2 << chosen << "Ok" << text << true;
        QTest::newRow("preserves, chosen") << "preservesTable" << 2 << chosen << "Ok" << text << true;
        QTest::newRow("geometry added, chosen") << "geometryAddedTable" << 1 << chosen << "Ok" << text << true;
        QTest::newRow("preserved geometry, chosen") << "preservesGeomTable" << 1 << chosen << "Ok" << text << true;
        // An empty list of clauses gives an empty cell, not a JSON text with no conditions in it.
        QTest::newRow("geometry removed, emptied")
            << "geometryRemovedTable" << 1 << QVariantMap{{"clauses", QVariantList()}} << "Ok" << QString() << true;
        QTest::newRow("cancelled") << "attributesTable" << 2 << chosen << "Cancel" << "before" << true;
        // The "if" part is empty, so OK must be disabled. The script therefore answers Cancel, and
        // the cell has to keep its text.
        const QVariantMap incomplete{{"clauses", QVariantList{QVariantMap{{"if", QVariantMap()}, {"then", "SHOW"}}}}};
        QTest::newRow("an empty clause cannot be taken") << "attributesTable" << 2 << incomplete << "Cancel" << "before"
                                                         << false;
    }
    void conditionCellsUseTheDialog()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QVariantMap, form);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QFETCH(bool, okEnabled);
        // The records are static and would still hold dialogs from earlier rows; the count of one
        // below needs a fresh start.
        QZYVInteraction::clear();
        ui::xform::def::OldZqxContext context(QStringLiteral("x.zqx"));
        ZqxOutputPortConfigurationWidget editor(context);
        ZqxPortTable* t = editor.table(table);
        // The condition column is 2 in some tables and 1 in others. This ties the number in the
        // data row to the column's name, so a moved column fails here first.
        QCOMPARE(t->columnOf(QStringLiteral("conditionCol")), column);
        // Differs from the text the dialog gives, so that a changed cell and an untouched one can
        // be told apart.
        const QString before = QStringLiteral(R"({"conditions":[{"if":{"$isRuntimeValue":"X"},"then":"SHOW"}],"else":"HIDE"})");
        QStringList cells(t->columnNames().size());
        cells[0] = QStringLiteral("A");
        cells[column] = before;
        t->appendRow(cells);

        QTableWidget* view = t->tableView();
        QAbstractItemDelegate* delegate = view->itemDelegateForColumn(column);
        QVERIFY(delegate);
        const QModelIndex index = view->model()->index(0, column);
        std::unique_ptr<QWidget> cellEditor(delegate->createEditor(view->viewport(), QStyleOptionViewItem(), index));
        // Makes the old condition the starting point; the dialog is opened from this editor, not
        // from the table.
        delegate->setEditorData(cellEditor.get(), index);
        auto* text = cellEditor->findChild<QLineEdit*>(QStringLiteral("conditionCellText"));
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->text(), before);

        QZYVScriptedAnswer scripted;
        scripted.match = QStringLiteral("Visibility");
        scripted.answer = answer;
        scripted.values = form;
        bool okWasEnabled = false;
        // No table has -1 rows, so this value shows a handler that never ran.
        int shownClauses = -1;
        // Capturing by reference is fine here, because click() returns only after the dialog has
        // closed and the locals are still there.
        scripted.handler = [&](QDialog& dialog) {
            okWasEnabled = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
            // The form is filled in before the handler runs, so the row count has to match the
            // clauses given in the data, including 0 for the emptied one.
            shownClauses = dialog.findChild<QTableWidget*>(QStringLiteral("ConditionClauses"))->rowCount();
            return QString();
        };
        QZYVInteraction::pushAnswer(scripted);
        cellEditor->findChild<QToolButton*>(QStringLiteral("conditionCellButton"))->click();
        // One click opens one dialog, and that one had an answer waiting.
        QCOMPARE(QZYVInteraction::records().size(), qsizetype(1));
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        QCOMPARE(okWasEnabled, okEnabled);
        QCOMPARE(shownClauses, form.value("clauses").toList().size());
        // Committed after a cancel as well: the editor must then still hold the old text, or the
        // commit would overwrite the cell.
        delegate->setModelData(cellEditor.get(), view->model(), index);
        QCOMPARE(t->cell(0, column), expected == QLatin1String("before") ? before : expected);
    }
};

ZYV_TEST_MAIN(TestOutputPort)
#include "tst_outputport.moc"
