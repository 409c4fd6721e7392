#include "zqxoutputportconfigurationwidget.h"

#include "zqxeditorwindow.h"
#include "zqxportmgrwidget.h"
#include "zqxporttable.h"

#include <prompter/qzyvparametercondexpreditorfacade.h>
#include <uicore/textutil.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

using ui::xform::def::OutputPort;

const QString ZqxOutputPortConfigurationWidget::kAllInputPorts = QStringLiteral("<all_input_ports>");
const QString ZqxOutputPortConfigurationWidget::kDefaultGeom = QStringLiteral("<unnamed>");
const char* const ZqxOutputPortConfigurationWidget::kAttributesAddedTable = "attributesTable";
const char* const ZqxOutputPortConfigurationWidget::kPreservesAttrTable = "preservesTable";
const char* const ZqxOutputPortConfigurationWidget::kGeometryAddedTable = "geometryAddedTable";
const char* const ZqxOutputPortConfigurationWidget::kPreservesGeomTable = "preservesGeomTable";
const char* const ZqxOutputPortConfigurationWidget::kGeometryRemovedTable = "geometryRemovedTable";

namespace {

QStringList outputCellList(const QString& cell)
{
    return ui::core::stringToList(cell, QStringLiteral(" "));
}

QString outputListCell(const QStringList& items)
{
    return ui::core::listToString(items, QStringLiteral(" "), true, false);
}

OutputPort::Condition outputCellCondition(const QString& cell)
{
    return QZYVParameterCondExprEditorFacade::fromText(cell);
}

ui::param::def::ParameterOrConstant<QString> outputCellName(const QString& cell)
{
    if (const auto name = ZqxOutputPortConfigurationWidget::userParamName(cell))
        return ui::param::def::makeParameterReference<QString>(*name);
    return ui::param::def::makeConstant<QString>(cell);
}

QString outputNameCell(const ui::param::def::ParameterOrConstant<QString>& name)
{
    if (ui::param::def::isParameterReference(name))
        return ZqxOutputPortConfigurationWidget::wrapUserParamName(std::get<0>(name));
    return std::get<1>(name);
}

} // namespace

ZqxOutputPortConfigurationWidget::ZqxOutputPortConfigurationWidget(const ui::param::def::IUIContext& context,
                                                                   QWidget* parent)
    : ZqxBasePortConfigurationWidget(context, QStringLiteral("OutputPortVisibilityEditor"), parent)
{
    setupUi();
    displayNameEdit()->setObjectName(QStringLiteral("qleOutputPortDisplayName"));
    QWidget* inner = widget();
    const QString condition = QObject::tr("Condition");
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
    nameEdit()->setObjectName(QStringLiteral("qleOutputPortName"));
    for (ZqxPortTable* table : tables_)
        contentLayout()->addWidget(table);
    descriptionEdit()->setObjectName(QStringLiteral("qleOutputPortDescription"));
}

ZqxOutputPortConfigurationWidget::~ZqxOutputPortConfigurationWidget() = default;

ZqxPortTable* ZqxOutputPortConfigurationWidget::table(const QString& tableName) const
{
    for (ZqxPortTable* t : tables_) {
        if (t->tableName() == tableName)
            return t;
    }
    return nullptr;
}

QString ZqxOutputPortConfigurationWidget::wrapUserParamName(const QString& name)
{
    return QStringLiteral("$(") + name + QLatin1Char(')');
}

std::optional<QString> ZqxOutputPortConfigurationWidget::userParamName(const QString& text)
{
    static const QRegularExpression reference(QStringLiteral("^\\$\\(([^()$]+)\\)$"));
    const QRegularExpressionMatch match = reference.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

QString ZqxOutputPortConfigurationWidget::getWarningMessage() const
{
    trimTextFields();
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
    if (ports && name != loadedPort_.name() && ports->mappingExists(name, false))
        messages.append(tr("This output port already exists. Please change 'Execution Instance Identifier' to be unique."));
    return messages.join(QStringLiteral("<br>"));
}

void ZqxOutputPortConfigurationWidget::getPortConfig(ui::xform::def::BasePort& port) const
{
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

void ZqxOutputPortConfigurationWidget::revertInvalid(const ui::xform::def::BasePort& previous)
{
    nameEdit()->setText(previous.name);
    ZqxBasePortConfigurationWidget::revertInvalid(previous);
}

void ZqxOutputPortConfigurationWidget::revertInvalid(const OutputPort& previous)
{
    revertInvalid(static_cast<const ui::xform::def::BasePort&>(previous));
}

void ZqxOutputPortConfigurationWidget::getPortConfig(OutputPort& port) const
{
    ZqxBasePortConfigurationWidget::getPortConfig(port);

    port.attributesAdded.clear();
    for (const QStringList& row : table(QLatin1String(kAttributesAddedTable))->rows()) {
        OutputPort::Attribute entry;
        entry.name = outputCellName(row.value(0));
        if (!row.value(1).isEmpty())
            ui::xform::def::stringToOutputPortAttributeType(row.value(1), entry, entry);
        entry.condition = outputCellCondition(row.value(2));
        if (!ui::param::def::parameterOrStringToString(entry.name).isEmpty())
            port.attributesAdded.push_back(entry);
    }

    port.preserveAttributes = std::vector<OutputPort::PreservesAttributes>();
    for (const QStringList& row : table(QLatin1String(kPreservesAttrTable))->rows()) {
        OutputPort::PreservesAttributes entry;
        if (!row.value(0).contains(kAllInputPorts))
            entry.inputPorts_ = outputCellList(row.value(0));
        if (!row.value(1).isEmpty())
            entry.prefix_ = row.value(1);
        entry.condition = outputCellCondition(row.value(2));
        if (!row.value(3).isEmpty()) {
            if (const auto name = userParamName(row.value(3)))
                entry.attributeNames_ = ui::param::def::makeParameterReference<QStringList>(*name);
            else
                entry.attributeNames_ = ui::param::def::makeConstant<QStringList>(outputCellList(row.value(3)));
        }
        port.preserveAttributes->push_back(entry);
    }
    if (port.preserveAttributes->size() == 1 && port.preserveAttributes->front() == OutputPort::PreservesAttributes())
        port.preserveAttributes.reset();

    getTableGeometries(QLatin1String(kGeometryAddedTable), port.geometryAdded);
    getTableGeometries(QLatin1String(kGeometryRemovedTable), port.geometryRemoved);

    port.preservesGeometry = std::vector<OutputPort::PreservesGeometry>();
    for (const QStringList& row : table(QLatin1String(kPreservesGeomTable))->rows()) {
        OutputPort::PreservesGeometry entry;
        if (!row.value(0).contains(kAllInputPorts))
            entry.inputPorts_ = outputCellList(row.value(0));
        entry.condition = outputCellCondition(row.value(1));
        port.preservesGeometry->push_back(entry);
    }
    if (port.preservesGeometry->size() == 1 && port.preservesGeometry->front() == OutputPort::PreservesGeometry())
        port.preservesGeometry.reset();
}

void ZqxOutputPortConfigurationWidget::getTableGeometries(const QString& tableName,
                                                          std::vector<OutputPort::Geometry>& geometries) const
{
    // The table cannot show geometry types: a read-back geometry keeps the types of the matching entry
    // of the port it is read into (the same name, at the same place first), and a new row takes [0].
    const std::vector<OutputPort::Geometry> previous = geometries;
    std::vector<bool> used(previous.size(), false);
    auto matching = [&](size_t place, const ui::param::def::ParameterOrConstant<QString>& name) -> QList<int> {
        if (place < previous.size() && !used[place] && previous[place].name() == name) {
            used[place] = true;
            return previous[place].geometryTypes;
        }
        for (size_t k = 0; k < previous.size(); ++k) {
            if (!used[k] && previous[k].name() == name) {
                used[k] = true;
                return previous[k].geometryTypes;
            }
        }
        return {};
    };
    geometries.clear();
    const QList<QStringList> rows = table(tableName)->rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        OutputPort::Geometry entry;
        entry.name_ = outputCellName(row.value(0) == kDefaultGeom ? QString() : row.value(0));
        entry.geometryTypes = matching(size_t(i), *entry.name_);
        if (entry.geometryTypes.isEmpty())
            entry.geometryTypes = {0};
        entry.condition = outputCellCondition(row.value(1));
        geometries.push_back(entry);
    }
}

void ZqxOutputPortConfigurationWidget::setPortConfig(const OutputPort& port, bool flag)
{
    ZqxBasePortConfigurationWidget::setPortConfig(port, false);

    ZqxPortTable* attributes = table(QLatin1String(kAttributesAddedTable));
    attributes->clear();
    for (const OutputPort::Attribute& attribute : port.attributesAdded)
        attributes->appendRow({outputNameCell(attribute.name), ui::xform::def::outputPortAttributeTypeAsString(attribute),
                               QZYVParameterCondExprEditorFacade::toText(attribute.condition)});
    if (flag)
        attributes->setOpen(!port.attributesAdded.empty());

    ZqxPortTable* preserves = table(QLatin1String(kPreservesAttrTable));
    preserves->clear();
    if (port.preserveAttributes) {
        for (const OutputPort::PreservesAttributes& entry : *port.preserveAttributes) {
            QString inputs = outputListCell(entry.inputPorts());
            if (!entry.inputPorts_ || entry.inputPorts_->isEmpty() || inputs.contains(kAllInputPorts))
                inputs = kAllInputPorts;
            const auto names = entry.attributeNames();
            const QString namesCell = ui::param::def::isParameterReference(names)
                                          ? wrapUserParamName(std::get<0>(names))
                                          : outputListCell(std::get<1>(names));
            preserves->appendRow(
                {inputs, entry.prefix(), QZYVParameterCondExprEditorFacade::toText(entry.condition), namesCell});
        }
    } else {
        preserves->appendRow({kAllInputPorts, QString(), QString(), QString()});
    }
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
            preservesGeometry->appendRow({inputs, QZYVParameterCondExprEditorFacade::toText(entry.condition)});
        }
    } else {
        preservesGeometry->appendRow({kAllInputPorts, QString()});
    }
    if (flag)
        preservesGeometry->setOpen(!(port.preservesGeometry && port.preservesGeometry->empty()));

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
        if (!ui::param::def::isParameterReference(geometry.name()) && name.isEmpty())
            name = kDefaultGeom;
        t->appendRow({name, QZYVParameterCondExprEditorFacade::toText(geometry.condition)});
    }
    if (flag)
        t->setOpen(!geometries.empty());
}

#include "moc_zqxoutputportconfigurationwidget.cpp"
