// The Configuration dock's editor of an output port: the common port fields and five tables (attributes
// to add, preserved attributes, geometry to add, preserved geometry, geometry to remove), each row with
// a condition of its own. Rows are read into an OutputPort and written from one with the cell-text
// conventions below; what a table cannot express (geometry types) comes back as the defaults.
#pragma once

#include "portidentifier.h"
#include "zqxbaseportconfigurationwidget.h"

#include <params/choicesettings.h>
#include <xformdef/outputport.h>

#include <QHash>
#include <QStringList>

#include <vector>

#include <params/iuicontext.h>

class ZqxPortTable;

class ZqxOutputPortConfigurationWidget : public ZqxBasePortConfigurationWidget
{
    Q_OBJECT

public:
    // The UI context of the editor's tables and condition cells: the editor's own context, except that
    // the attribute-names column of preserved attributes takes the value types of attribute names.
    class TableContext : public ui::param::def::IUIContextProxy
    {
    public:
        using IUIContextProxy::IUIContextProxy;
        ~TableContext() override = default;
        using IUIContextProxy::getSupportedValueTypes;
        unsigned getSupportedValueTypes(const QString& parameterName) const override;
    };

    static const QString kAllInputPorts; // "<all_input_ports>": every input port (an absent list)
    static const QString kDefaultGeom; // "<unnamed>": a geometry whose name is the empty literal
    static const char* const kAttributesAddedTable;
    static const char* const kPreservesAttrTable;
    static const char* const kGeometryAddedTable;
    static const char* const kPreservesGeomTable;
    static const char* const kGeometryRemovedTable;

    ZqxOutputPortConfigurationWidget(const ui::param::def::IUIContext& context, QWidget* parent = nullptr);
    ~ZqxOutputPortConfigurationWidget() override;

    QString getWarningMessage() const override;
    void getPortConfig(ui::xform::def::BasePort& port) const override;
    void setPortConfig(const ui::xform::def::BasePort& port, bool flag) override;
    void revertInvalid(const ui::xform::def::BasePort& previous) override;

    void getPortConfig(ui::xform::def::OutputPort& port) const;
    void setPortConfig(const ui::xform::def::OutputPort& port, bool flag);
    void revertInvalid(const ui::xform::def::OutputPort& previous);

    // What a name column offers: "$(name)" for each user parameter of the version, with the icon of its
    // kind, after "<unnamed>" in the geometry tables.
    std::vector<ui::param::def::ChoiceElement> nameChoices(bool geometry) const;
    // What an input-ports cell offers: "<all_input_ports>", the version's input ports, then the names the
    // cell shows that are no input port.
    QStringList inputPortChoices(const QStringList& shown) const;
    // The choosers of the input-ports and attribute-names cells: the cell's new text (the old one when
    // cancelled).
    QString chooseInputPorts(const QString& text, QWidget* parent) const;
    static QString chooseAttributeNames(const QString& text, QWidget* parent);
    // A condition cell's text and the condition it stands for.
    ui::xform::def::OutputPort::Condition cellCondition(const QString& cell) const;
    QString conditionCell(const ui::xform::def::OutputPort::Condition& condition) const;
    // The choices the name and input-port columns offer.
    void updateParameterNames(const QStringList& names) { parameterNames_ = names; }
    void updateInputPortNames(const QStringList& names) { inputPortNames_ = names; }
    const QStringList& parameterNames() const { return parameterNames_; }
    const QStringList& inputPortNames() const { return inputPortNames_; }

    ZqxPortTable* table(const QString& tableName) const;
    const PortIdentifier& loadedPort() const { return loadedPort_; }
    const TableContext& tableContext() const { return tableContext_; }
    // The texts the Type column offers: the attribute types of the feature-store format ("KDQ") that a
    // definition can hold.
    static QStringList attributeTypeChoices();

    // "$(" + name + ")", and back (null when the text as a whole is no user-parameter reference).
    static QString wrapUserParamName(const QString& name);
    static std::optional<QString> userParamName(const QString& text);

private:
    void getTableGeometries(const QString& tableName, std::vector<ui::xform::def::OutputPort::Geometry>& geometries) const;
    void setTableGeometries(const QString& tableName, const std::vector<ui::xform::def::OutputPort::Geometry>& geometries,
                            bool flag) const;

    // Locks the type and condition cells of an added attribute whose name refers to an attributes-to-
    // expose table parameter, and unlocks them when the name changes to anything else.
    void onAttributeCellUpdated(int row, int column);

    TableContext tableContext_;
    PortIdentifier loadedPort_;
    std::vector<ZqxPortTable*> tables_;
    QStringList parameterNames_;
    QStringList inputPortNames_;
    // The conditions of the shown port by the cell text they are shown as: a cell left as loaded reads
    // back as the port's own condition, whatever the text form leaves out.
    mutable QHash<QString, ui::xform::def::OutputPort::Condition> loadedConditions_;
};
