/*
 * Edits an output port through five tables of text cells. setPortConfig turns the port's entries
 * into cells and getPortConfig parses them back, with small converters for lists, "$(NAME)"
 * references and conditions. Two things the cells cannot fully hold travel beside them: loaded
 * conditions, cached by their cell text, and geometry types, taken from the port that is being
 * written. A port should therefore be loaded before it is read back. Delegates supply the choices
 * for a cell, and a change in the attribute name column can lock the other cells of its row.
 */
#include "zqxoutputportconfigurationwidget.h"

#include "zqxattributenamesdialog.h"
#include "zqxcellchooserdelegate.h"
#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"
#include "zqxporttable.h"

#include <catalogue/zyvdatatypemgr.h>
#include <params/defform.h>
#include <params/defparameter.h>
#include <prompter/parametereditortyperegistry.h>
#include <prompter/qzyvparametercondexpreditorfacade.h>
#include <resources/qzyvresourcemanager.h>
#include <widgets/qzyvselectiondialog.h>
#include <uicore/textutil.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using ui::xform::def::OutputPort;

// Shown for a preserved entry that takes in all input ports; in the port this is stored as an
// unset list, not as this text.
const QString ZqxOutputPortConfigurationWidget::kAllInputPorts = QStringLiteral("<all_input_ports>");
// Stands in the table for a geometry with an empty name and is turned back into the empty name on
// reading.
const QString ZqxOutputPortConfigurationWidget::kDefaultGeom = QStringLiteral("<unnamed>");
const char* const ZqxOutputPortConfigurationWidget::kAttributesAddedTable = "attributesTable";
const char* const ZqxOutputPortConfigurationWidget::kPreservesAttrTable = "preservesTable";
const char* const ZqxOutputPortConfigurationWidget::kGeometryAddedTable = "geometryAddedTable";
const char* const ZqxOutputPortConfigurationWidget::kPreservesGeomTable = "preservesGeomTable";
const char* const ZqxOutputPortConfigurationWidget::kGeometryRemovedTable = "geometryRemovedTable";

namespace {

// The reverse of outputListCell. Both must use the same separator, or a cell written by one is
// split wrongly by the other.
QStringList outputCellList(const QString& cell)
{
    return ui::core::stringToList(cell, QStringLiteral(" "));
}

QString outputListCell(const QStringList& items)
{
    return ui::core::listToString(items, QStringLiteral(" "), true, false);
}

// A cell that is "$(NAME)" as a whole becomes a reference to NAME. Other text, such as
// "pre_$(NAME)", stays a constant.
ui::param::def::ParameterOrConstant<QString> outputCellName(const QString& cell)
{
    if (const auto name = ZqxOutputPortConfigurationWidget::userParamName(cell))
        return ui::param::def::makeParameterReference<QString>(*name);
    return ui::param::def::makeConstant<QString>(cell);
}

// Element 0 is the name of the referenced parameter and element 1 the constant, so the kind has to
// be checked before either is read.
QString outputNameCell(const ui::param::def::ParameterOrConstant<QString>& name)
{
    if (ui::param::def::isParameterReference(name))
        return ZqxOutputPortConfigurationWidget::wrapUserParamName(std::get<0>(name));
    return std::get<1>(name);
}

// True when text as a whole refers to a user parameter of userParameters that is a table marked as
// attributes to expose.
bool isExposeAttributesParam(const QString& text, const ui::param::def::Form* userParameters)
{
    if (!userParameters)
        return false;
    const std::optional<QString> name = ZqxOutputPortConfigurationWidget::userParamName(text);
    if (!name)
        return false;
    const ui::param::def::Parameter* definition = userParameters->findParameterDefinition(*name);
    if (!definition)
        return false;
    // A parameter that is not a table has no such settings and answers false, so its row keeps an
    // editable type and condition.
    const auto* table = definition->settingsAs<ui::param::def::TableSettings>();
    return table && table->isAttributesToExpose();
}

// A cell edited with a drop-down of choices whose text stays editable: the Type column (a width or
// decimal count can be added, "varchar(20)") and the name columns (a literal name or a choice).
class ZqxChoiceCellDelegate : public QStyledItemDelegate
{
public:
    ZqxChoiceCellDelegate(std::function<std::vector<ui::param::def::ChoiceElement>()> choices, QObject* parent)
        : QStyledItemDelegate(parent),
          choices_(std::move(choices))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("choiceCellCombo"));
        combo->setEditable(true);
        // The function is called each time an editor opens, so the list follows the parameters as
        // they are then and not as they were when the delegate was made.
        for (const ui::param::def::ChoiceElement& choice : choices_()) {
            const QIcon icon = choice.icon() ? QZYVResourceManager::getResourceIcon(*choice.icon()) : QIcon();
            combo->addItem(icon, choice.display(), choice.value());
        }
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // In an editable combo box this sets the edit text even when no choice matches, so a cell
        // holding "varchar(20)" opens with its own value.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The visible text is stored and not the data of the selected item, because typed text
        // need not belong to an item.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText().trimmed(), Qt::EditRole);
    }

private:
    std::function<std::vector<ui::param::def::ChoiceElement>()> choices_;
};

std::vector<ui::param::def::ChoiceElement> plainChoices(const QStringList& values)
{
    std::vector<ui::param::def::ChoiceElement> choices;
    for (const QString& value : values)
        choices.push_back(ui::param::def::makeChoiceElement(value));
    return choices;
}

} // namespace

unsigned ZqxOutputPortConfigurationWidget::TableContext::getSupportedValueTypes(const QString& parameterName) const
{
    // Only the attribute names column has a set of value types of its own; for other names the
    // wrapped context answers.
    if (parameterName == QLatin1String("attrNamesCol"))
        return 0xF0005;
    return IUIContextProxy::getSupportedValueTypes(parameterName);
}

QStringList ZqxOutputPortConfigurationWidget::attributeTypeChoices()
{
    // The feature store takes the generic types; a definition spells them without the "zyv_" prefix and
    // holds only the types its attribute-type list knows.
    QStringList choices;
    const std::unique_ptr<ZYVDataTypeMgr> kdq = ZYVDataTypeMgr::create(QStringLiteral("KDQ"), false);
    // Without the type manager the list is empty, and types can then only be typed in.
    if (!kdq)
        return choices;
    // Only receives what the conversion writes; just the success of the conversion matters here.
    ui::xform::def::OutputPort::Attribute probe;
    for (QString type : kdq->formatTypeNames()) {
        // Cuts the four characters of the prefix: "zyv_varchar(200)" becomes "varchar(200)", and
        // the word checked below is "varchar".
        if (type.startsWith(QLatin1String("zyv_")))
            type.remove(0, 4);
        const QString word = type.section(QLatin1Char('('), 0, 0);
        // The check uses the bare word but the list gets the full text, so "varchar(200)" would be
        // offered with its width. Types that become equal once the prefix is gone are listed once.
        if (ui::xform::def::stringToOutputPortAttributeType(word, probe, probe) && !choices.contains(type))
            choices.append(type);
    }
    return choices;
}

ZqxOutputPortConfigurationWidget::ZqxOutputPortConfigurationWidget(const ui::param::def::IUIContext& context,
                                                                   QWidget* parent)
    : ZqxBasePortConfigurationWidget(context, QStringLiteral("OutputPortVisibilityEditor"), parent),
      tableContext_(context)
{
    setupUi();
    displayNameEdit()->setObjectName(QStringLiteral("qleOutputPortDisplayName"));
    QWidget* inner = widget();
    const QString condition = QObject::tr("Condition");
    // The order here is also the order on screen, since the end of the constructor adds the tables
    // to the layout by walking this list.
    tables_ = {
        new ZqxPortTable(QStringLiteral("attributesGrp"), tr("Attributes To Add"), QLatin1String(kAttributesAddedTable),
                         {"nameCol", "typeCol", "conditionCol"}, {tr("Attribute Name"), tr("Type"), condition}, inner),
        new ZqxPortTable(QStringLiteral("preservesGrp"), tr("Preserve Attributes"), QLatin1String(kPreservesAttrTable),
                         {"preservesInputsCol", "preservesPrefixCol", "conditionCol", "attrNamesCol"},
                         {tr("Input Ports"), tr("Prefix"), condition, tr("Attribute Names")}, inner),
        new ZqxPortTable(QStringLiteral("geometryAddedGrp"), tr("Geometry To Add"), QLatin1String(kGeometryAddedTable),
                         {"nameCol", "conditionCol"}, {tr("Geometry Name"), condition}, inner),
        new ZqxPortTable(QStringLiteral("preservesGeomGrp"), tr("Preserve Geometry"), QLatin1String(kPreservesGeomTable),
                         {"preservesGeomInputsCol", "conditionCol"}, {tr("Input Ports"), condition}, inner),
        new ZqxPortTable(QStringLiteral("geometryRemovedGrp"), tr("Geometry To Remove"),
                         QLatin1String(kGeometryRemovedTable), {"nameCol", "conditionCol"},
                         {tr("Geometry Name"), condition}, inner),
    };
    // Conditions are chosen in the condition dialog, never typed: the condition column of the two
    // attribute tables is column 2, of the other three column 1.
    const ZqxCellChooserEdit::Chooser chooseCondition = [this](const QString& text, QWidget* parent) {
        return QZYVParameterCondExprEditorFacade::execDlg(text, kVisibilityTitle, kVisibilityChoices, 0, 1,
                                                          tableContext_, parent);
    };
    for (ZqxPortTable* t : tables_) {
        const int column = t->columnOf(QStringLiteral("conditionCol"));
        // A view does not take ownership of a delegate set this way, so the delegate is given the
        // view as its parent.
        t->tableView()->setItemDelegateForColumn(
            column, new ZqxCellChooserDelegate(QStringLiteral("conditionCell"), chooseCondition, t->tableView()));
    }
    // The input ports of the two preserved tables are picked from the version's input ports.
    for (const char* preserved : {kPreservesAttrTable, kPreservesGeomTable}) {
        QTableWidget* view = table(QLatin1String(preserved))->tableView();
        view->setItemDelegateForColumn(
            0, new ZqxCellChooserDelegate(QStringLiteral("inputPortsCell"),
                                          [this](const QString& text, QWidget* parent) { return chooseInputPorts(text, parent); },
                                          view));
    }
    QTableWidget* preservedView = table(QLatin1String(kPreservesAttrTable))->tableView();
    preservedView->setItemDelegateForColumn(
        3, new ZqxCellChooserDelegate(QStringLiteral("attributeNamesCell"), &chooseAttributeNames, preservedView));
    ZqxPortTable* attributes = table(QLatin1String(kAttributesAddedTable));
    attributes->tableView()->setItemDelegateForColumn(
        1, new ZqxChoiceCellDelegate([] { return plainChoices(attributeTypeChoices()); }, attributes->tableView()));
    // The name columns offer the version's user parameters as references; geometry names "<unnamed>" first.
    attributes->tableView()->setItemDelegateForColumn(
        0, new ZqxChoiceCellDelegate([this] { return nameChoices(false); }, attributes->tableView()));
    for (const char* geometryTable : {kGeometryAddedTable, kGeometryRemovedTable}) {
        QTableWidget* view = table(QLatin1String(geometryTable))->tableView();
        view->setItemDelegateForColumn(0, new ZqxChoiceCellDelegate([this] { return nameChoices(true); }, view));
    }
    // Keeps the type and condition cells of a row in step with its name while the user edits.
    connect(attributes, &ZqxPortTable::cellUpdated, this,
            [this](int row, int column, const QString&) { onAttributeCellUpdated(row, column); });
    nameEdit()->setObjectName(QStringLiteral("qleOutputPortName"));
    for (ZqxPortTable* table : tables_)
        contentLayout()->addWidget(table);
    descriptionEdit()->setObjectName(QStringLiteral("qleOutputPortDescription"));
}

ZqxOutputPortConfigurationWidget::~ZqxOutputPortConfigurationWidget() = default;

// Gives null for an unknown name. The callers in this class pass one of the five table constants
// and use the result unchecked, so a new constant needs a table in the constructor.
ZqxPortTable* ZqxOutputPortConfigurationWidget::table(const QString& tableName) const
{
    for (ZqxPortTable* t : tables_) {
        if (t->tableName() == tableName)
            return t;
    }
    return nullptr;
}

std::vector<ui::param::def::ChoiceElement> ZqxOutputPortConfigurationWidget::nameChoices(bool geometry) const
{
    std::vector<ui::param::def::ChoiceElement> choices;
    if (geometry)
        choices.push_back(ui::param::def::makeChoiceElement(kDefaultGeom));
    const ui::param::def::Form* parameters = tableContext_.getAllUserParameters();
    // This list decides which names are offered and in what order. The form only supplies the
    // icon, so a name without a definition is still offered, with the fallback icon.
    for (const QString& name : parameterNames_) {
        const ui::param::def::Parameter* definition = parameters ? parameters->findParameterDefinition(name) : nullptr;
        const QString reference = wrapUserParamName(name);
        choices.push_back(ui::param::def::makeChoiceElement(
            reference, reference,
            definition ? ParameterEditorTypeRegistry::getIconPathForDef(*definition)
                       : ParameterEditorTypeRegistry::fallbackIconPath()));
    }
    return choices;
}

QStringList ZqxOutputPortConfigurationWidget::inputPortChoices(const QStringList& shown) const
{
    // The entry for all ports comes first, then the known ports, then names only the cell has.
    // With ports A and B and a cell "A C" the choices are <all_input_ports>, A, B, C.
    QStringList choices{kAllInputPorts};
    for (const QString& name : inputPortNames_) {
        if (!name.isEmpty() && !choices.contains(name))
            choices.append(name);
    }
    // A name the cell holds that is no input port (any more) is kept.
    for (const QString& name : shown) {
        if (!name.isEmpty() && !choices.contains(name))
            choices.append(name);
    }
    return choices;
}

QString ZqxOutputPortConfigurationWidget::chooseInputPorts(const QString& text, QWidget* parent) const
{
    const QStringList shown = outputCellList(text);
    QStringList chosen;
    // Cancelling hands back the old text, so the cell stays as it was.
    if (!QZYVSelectionDialog::select(inputPortChoices(shown), shown, tr("Input Ports"), chosen, parent, QString()))
        return text;
    // Choosing nothing means all input ports, and so does the entry for all ports when picked
    // together with others: <all_input_ports> and A give just <all_input_ports>.
    if (chosen.isEmpty() || chosen.contains(kAllInputPorts))
        return kAllInputPorts;
    return outputListCell(chosen);
}

QString ZqxOutputPortConfigurationWidget::chooseAttributeNames(const QString& text, QWidget* parent)
{
    ZqxAttributeNamesDialog dialog(outputCellList(text), parent);
    if (dialog.exec() != QDialog::Accepted)
        return text;
    // An accepted empty list empties the cell, unlike the input ports, where choosing nothing
    // means all.
    return outputListCell(dialog.names());
}

// The lookup goes by text and not by row, so a cell that is given the text of a loaded condition
// takes that condition. Other text is parsed anew.
OutputPort::Condition ZqxOutputPortConfigurationWidget::cellCondition(const QString& cell) const
{
    // What the cell still shows as loaded reads back as the port's own condition.
    if (const auto loaded = loadedConditions_.constFind(cell); loaded != loadedConditions_.cend())
        return *loaded;
    return QZYVParameterCondExprEditorFacade::conditionStringToDynamicProperty<bool>(cell, kVisibilityDefault,
                                                                                     &stringToVisibility, tableContext_);
}

QString ZqxOutputPortConfigurationWidget::conditionCell(const OutputPort::Condition& condition) const
{
    const QString text = QZYVParameterCondExprEditorFacade::conditionDynamicPropertyToString<bool>(
        condition, kVisibilityDefault, &visibilityToString);
    // The first condition with a given text is kept; a later one that reads the same does not
    // replace it. The cache is filled here, although the method is const, because each loaded
    // condition passes through on its way into a cell.
    if (!loadedConditions_.contains(text))
        loadedConditions_.insert(text, condition);
    return text;
}

// When the name refers to a table of attributes to expose, the user of the transformer decides the
// type, so the type and condition cells are disabled, given a tip and emptied. Another name
// enables them again and clears the tips, but does not bring back the emptied texts.
void ZqxOutputPortConfigurationWidget::onAttributeCellUpdated(int row, int column)
{
    ZqxPortTable* attributes = table(QLatin1String(kAttributesAddedTable));
    if (column != 0 || row < 0 || row >= attributes->rowCount())
        return;
    const bool exposed = isExposeAttributesParam(attributes->cell(row, 0), tableContext_.getAllUserParameters());
    const QString typeTip =
        exposed ? QObject::tr("The data type for this parameter will be set by the user of the transformer.") : QString();
    const QString conditionTip = exposed ? QObject::tr("The 'Attributes to Expose' parameter will always appear on "
                                                       "this port. You cannot conditionally set its visibility.")
                                         : QString();
    attributes->enableCell(row, 1, !exposed, typeTip);
    attributes->enableCell(row, 2, !exposed, conditionTip);
    if (exposed) {
        // If these writes are reported as cell updates in turn, the handler returns at once, since
        // it acts on column 0 only.
        attributes->setCell(row, 1, QString());
        attributes->setCell(row, 2, QString());
    }
}

// userParamName undoes this for a name that is not empty and holds no bracket or dollar sign.
QString ZqxOutputPortConfigurationWidget::wrapUserParamName(const QString& name)
{
    return QStringLiteral("$(") + name + QLatin1Char(')');
}

std::optional<QString> ZqxOutputPortConfigurationWidget::userParamName(const QString& text)
{
    // Anchored at both ends, so the text has to be one reference: "$(WIDTH)" gives WIDTH, while
    // "$()", "a$(WIDTH)" and "$(A)$(B)" give nothing.
    static const QRegularExpression reference(QStringLiteral("^\\$\\(([^()$]+)\\)$"));
    const QRegularExpressionMatch match = reference.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

QString ZqxOutputPortConfigurationWidget::getWarningMessage() const
{
    trimTextFields();
    // A cell editor that is still open has not written its text to the table yet. Committing it
    // here lets a getPortConfig that follows find in the rows what the user sees.
    for (const char* name : {kAttributesAddedTable, kPreservesAttrTable, kGeometryAddedTable, kGeometryRemovedTable,
                             kPreservesGeomTable})
        table(QLatin1String(name))->forceEditCommit();
    QStringList messages;
    if (hasIncompleteVisibility())
        messages.append(visibilityWarning());
    const QString name = getName();
    if (name.isEmpty())
        messages.append(tr("Output port's 'Execution Instance Identifier' cannot be empty string."));
    const ZqxPortMgrWidget* ports = ZqxEditorWindow::instance() ? ZqxEditorWindow::instance()->portManager() : nullptr;
    // The loaded name is exempt, because the list may hold it for this very port. The false asks
    // about output ports, where the input port editor passes true.
    if (ports && name != loadedPort_.name() && ports->mappingExists(name, false))
        messages.append(tr("This output port already exists. Please change 'Execution Instance Identifier' to be unique."));
    return messages.join(QStringLiteral("<br>"));
}

void ZqxOutputPortConfigurationWidget::getPortConfig(ui::xform::def::BasePort& port) const
{
    // Chooses by run-time type, so a caller that holds only a BasePort reference still gets the
    // tables read for an output port. Another kind of port gets the common fields alone.
    if (auto* output = dynamic_cast<OutputPort*>(&port))
        getPortConfig(*output);
    else
        ZqxBasePortConfigurationWidget::getPortConfig(port);
}

void ZqxOutputPortConfigurationWidget::setPortConfig(const ui::xform::def::BasePort& port, bool flag)
{
    if (const auto* output = dynamic_cast<const OutputPort*>(&port))
        setPortConfig(*output, flag);
    else
        ZqxBasePortConfigurationWidget::setPortConfig(port, false);
}

// The name is put back here and the rest is left to the base class; the tables are not reset in
// this method.
void ZqxOutputPortConfigurationWidget::revertInvalid(const ui::xform::def::BasePort& previous)
{
    nameEdit()->setText(previous.name);
    ZqxBasePortConfigurationWidget::revertInvalid(previous);
}

void ZqxOutputPortConfigurationWidget::revertInvalid(const OutputPort& previous)
{
    // The cast selects the BasePort overload. Without it the call would choose this same method
    // and recurse without end.
    revertInvalid(static_cast<const ui::xform::def::BasePort&>(previous));
}

// Rebuilds the port's lists in full from the rows. Of what the port's tables held before, only the
// geometry types are carried over.
void ZqxOutputPortConfigurationWidget::getPortConfig(OutputPort& port) const
{
    ZqxBasePortConfigurationWidget::getPortConfig(port);

    port.attributesAdded.clear();
    for (const QStringList& row : table(QLatin1String(kAttributesAddedTable))->rows()) {
        OutputPort::Attribute entry;
        // row.value gives an empty text for a missing column, so a short row needs no check of its
        // length.
        entry.name = outputCellName(row.value(0));
        // With an empty type cell, as in the row of an attributes-to-expose parameter, the entry
        // keeps the type it was constructed with.
        if (!row.value(1).isEmpty())
            ui::xform::def::stringToOutputPortAttributeType(row.value(1), entry, entry);
        entry.condition = cellCondition(row.value(2));
        // A row without a name is dropped, so a blank row leaves no attribute behind.
        if (!ui::param::def::parameterOrStringToString(entry.name).isEmpty())
            port.attributesAdded.push_back(entry);
    }

    // A present but empty list differs from an absent one: without rows nothing is preserved,
    // while an absent list stands for one default entry with all input ports.
    port.preserveAttributes = std::vector<OutputPort::PreservesAttributes>();
    for (const QStringList& row : table(QLatin1String(kPreservesAttrTable))->rows()) {
        OutputPort::PreservesAttributes entry;
        // The test looks for the text anywhere in the cell. When it is found the list stays unset,
        // which means all input ports, even if other names stand beside it.
        if (!row.value(0).contains(kAllInputPorts))
            entry.inputPorts_ = outputCellList(row.value(0));
        if (!row.value(1).isEmpty())
            entry.prefix_ = row.value(1);
        entry.condition = cellCondition(row.value(2));
        if (!row.value(3).isEmpty()) {
            // A single reference is kept as a reference to a list parameter; other text such as "a
            // b" becomes the constant list of a and b.
            if (const auto name = userParamName(row.value(3)))
                entry.attributeNames_ = ui::param::def::makeParameterReference<QStringList>(*name);
            else
                entry.attributeNames_ = ui::param::def::makeConstant<QStringList>(outputCellList(row.value(3)));
        }
        port.preserveAttributes->push_back(entry);
    }
    // One row that equals a default entry is stored as an absent list. This undoes the row
    // setPortConfig adds for such a port, so loading and reading back does not change it.
    if (port.preserveAttributes->size() == 1 && port.preserveAttributes->front() == OutputPort::PreservesAttributes())
        port.preserveAttributes.reset();

    getTableGeometries(QLatin1String(kGeometryAddedTable), port.geometryAdded);
    getTableGeometries(QLatin1String(kGeometryRemovedTable), port.geometryRemoved);

    port.preservesGeometry = std::vector<OutputPort::PreservesGeometry>();
    for (const QStringList& row : table(QLatin1String(kPreservesGeomTable))->rows()) {
        OutputPort::PreservesGeometry entry;
        if (!row.value(0).contains(kAllInputPorts))
            entry.inputPorts_ = outputCellList(row.value(0));
        entry.condition = cellCondition(row.value(1));
        port.preservesGeometry->push_back(entry);
    }
    // The same rule as for the preserved attributes: a lone default row means an absent list,
    // while no rows at all leave an empty one.
    if (port.preservesGeometry->size() == 1 && port.preservesGeometry->front() == OutputPort::PreservesGeometry())
        port.preservesGeometry.reset();
}

void ZqxOutputPortConfigurationWidget::getTableGeometries(const QString& tableName,
                                                          std::vector<OutputPort::Geometry>& geometries) const
{
    // The table cannot show geometry types: a read-back geometry keeps the types of the matching entry
    // of the port it is read into (the same name, at the same place first), and a new row takes [0].
    const std::vector<OutputPort::Geometry> previous = geometries;
    // Marks old entries already matched, so that each gives its types to one row at most and two
    // geometries of the same name do not share one entry.
    std::vector<bool> used(previous.size(), false);
    auto matching = [&](size_t place, const ui::param::def::ParameterOrConstant<QString>& name) -> QList<int> {
        if (place < previous.size() && !used[place] && previous[place].name() == name) {
            used[place] = true;
            return previous[place].geometryTypes;
        }
        // Finds rows that have moved. With old entries A {1} and B {2} and rows B, A, row 0 finds
        // A at its place, searches on and takes {2}; row 1 finds B already used and takes {1}.
        for (size_t k = 0; k < previous.size(); ++k) {
            if (!used[k] && previous[k].name() == name) {
                used[k] = true;
                return previous[k].geometryTypes;
            }
        }
        return {};
    };
    // Cleared only after the copy above was made, since the caller's list is both the source of
    // the types and the target.
    geometries.clear();
    const QList<QStringList> rows = table(tableName)->rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        OutputPort::Geometry entry;
        // The shown "<unnamed>" goes back to the empty name before the match, which compares names
        // as the port stores them. It also sets name_, which the next line dereferences.
        entry.name_ = outputCellName(row.value(0) == kDefaultGeom ? QString() : row.value(0));
        entry.geometryTypes = matching(size_t(i), *entry.name_);
        if (entry.geometryTypes.isEmpty())
            entry.geometryTypes = {0};
        entry.condition = cellCondition(row.value(1));
        geometries.push_back(entry);
    }
}

void ZqxOutputPortConfigurationWidget::setPortConfig(const OutputPort& port, bool flag)
{
    ZqxBasePortConfigurationWidget::setPortConfig(port, false);
    // The cache of the port shown before has to go before the first cell is filled. Otherwise a
    // cell of this port with the same text would read back as the other port's condition.
    loadedConditions_.clear();

    ZqxPortTable* attributes = table(QLatin1String(kAttributesAddedTable));
    attributes->clear();
    for (const OutputPort::Attribute& attribute : port.attributesAdded) {
        const QString name = outputNameCell(attribute.name);
        // Written without type and condition, the same state onAttributeCellUpdated brings about
        // when such a name is entered by hand.
        if (isExposeAttributesParam(name, tableContext_.getAllUserParameters()))
            attributes->appendRow({name, QString(), QString()});
        else
            attributes->appendRow({name, ui::xform::def::outputPortAttributeTypeAsString(attribute),
                                   conditionCell(attribute.condition)});
    }
    // With the flag set, the content decides whether a table is open; without it this method
    // leaves the open state alone.
    if (flag)
        attributes->setOpen(!port.attributesAdded.empty());

    ZqxPortTable* preserves = table(QLatin1String(kPreservesAttrTable));
    preserves->clear();
    if (port.preserveAttributes) {
        for (const OutputPort::PreservesAttributes& entry : *port.preserveAttributes) {
            QString inputs = outputListCell(entry.inputPorts());
            // An unset list, an empty one and one that names the entry for all ports are shown
            // alike, and each reads back as an unset list.
            if (!entry.inputPorts_ || entry.inputPorts_->isEmpty() || inputs.contains(kAllInputPorts))
                inputs = kAllInputPorts;
            const auto names = entry.attributeNames();
            const QString namesCell = ui::param::def::isParameterReference(names)
                                          ? wrapUserParamName(std::get<0>(names))
                                          : outputListCell(std::get<1>(names));
            preserves->appendRow(
                {inputs, entry.prefix(), conditionCell(entry.condition), namesCell});
        }
    } else {
        // An absent list is shown as the default row it stands for, so that the user can see and
        // edit it.
        preserves->appendRow({kAllInputPorts, QString(), QString(), QString()});
    }
    // Closed only for a present but empty list; an absent one has its default row to show and is
    // opened.
    if (flag)
        preserves->setOpen(!(port.preserveAttributes && port.preserveAttributes->empty()));

    setTableGeometries(QLatin1String(kGeometryAddedTable), port.geometryAdded, flag);
    setTableGeometries(QLatin1String(kGeometryRemovedTable), port.geometryRemoved, flag);

    ZqxPortTable* preservesGeometry = table(QLatin1String(kPreservesGeomTable));
    preservesGeometry->clear();
    if (port.preservesGeometry) {
        for (const OutputPort::PreservesGeometry& entry : *port.preservesGeometry) {
            QString inputs = outputListCell(entry.inputPorts());
            if (!entry.inputPorts_ || entry.inputPorts_->isEmpty() || inputs.contains(kAllInputPorts))
                inputs = kAllInputPorts;
            // The row has no cell for anything but the ports and the condition, so these two are
            // all that getPortConfig reads back.
            preservesGeometry->appendRow({inputs, conditionCell(entry.condition)});
        }
    } else {
        preservesGeometry->appendRow({kAllInputPorts, QString()});
    }
    // Follows the preserved attributes: the default row of an absent list counts as content and
    // opens the table.
    if (flag)
        preservesGeometry->setOpen(!(port.preservesGeometry && port.preservesGeometry->empty()));

    // Replaced before the signal, so that a listener which asks for the warning compares with the
    // port now shown.
    loadedPort_ = PortIdentifier(port);
    emit portChanged();
}

void ZqxOutputPortConfigurationWidget::setTableGeometries(const QString& tableName,
                                                          const std::vector<OutputPort::Geometry>& geometries,
                                                          bool flag) const
{
    ZqxPortTable* t = table(tableName);
    t->clear();
    for (const OutputPort::Geometry& geometry : geometries) {
        QString name = outputNameCell(geometry.name());
        // Only a constant empty name gets the placeholder; a reference keeps its "$(NAME)" form.
        if (!ui::param::def::isParameterReference(geometry.name()) && name.isEmpty())
            name = kDefaultGeom;
        t->appendRow({name, conditionCell(geometry.condition)});
    }
    // Unlike the preserved tables there is no default row here, so an empty list closes the table.
    if (flag)
        t->setOpen(!geometries.empty());
}

#include "moc_zqxoutputportconfigurationwidget.cpp"
