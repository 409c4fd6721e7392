// The Upgrade Properties dock: how an instance of the previous version is upgraded to the shown one
// (its port and parameter mappings, shown at the top), and the shown version's own upgrade properties
// (Replaced By: the replacing transformer and version, and the mappings onto it). Invalid entries are
// never refused while typing: when the user leaves the dock they are listed, and the user either goes
// on editing or lets them be reverted (Replaced By) and repaired (mappings). Each hand-over is one step
// of the window's undo stack.
#pragma once

#include "izqxoperationwidget.h"
#include "zqxparametermappingtable.h"
#include "zqxupgradepropertiesoperation.h"

#include <params/stringvalidatefunc.h>
#include <xformdef/transformerversion.h>

#include <QHash>
#include <QScrollArea>

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QZYVComboBox;
class QZYVDisclosureGroupBox;
class QZYVLineEdit;
class ZqxPortMappingTable;

namespace ui::param::def {
class Form;
class IUIContext;
}

// A Replaced By version must be a whole number (as a 32-bit integer).
class VersionValidateFunc : public ui::param::model::StringValidateFunc
{
public:
    bool operator()(const QString& value, QString& message) const override;
};

class ZqxUpgradePropertiesWidget : public QScrollArea, public IZqxOperationWidget
{
    Q_OBJECT

public:
    using UpgradeProperties = ui::xform::def::UpgradeProperties;
    using ChoiceMap = ZqxParameterMappingTable::ChoiceMap;

    static const UpgradeProperties kEmptyUpgradeProperties;

    ZqxUpgradePropertiesWidget(const ui::param::def::IUIContext& context, QWidget* parent = nullptr);
    ~ZqxUpgradePropertiesWidget() override;

    void initializeUpgradeProperties(int version, const QList<ui::xform::def::TransformerVersion>& versions);
    void initializeVersionSpecificUi(const ui::xform::def::TransformerVersion& edited,
                                     const ui::xform::def::TransformerVersion* previous);
    void getPreviousVersionUpgradeProperties(std::optional<UpgradeProperties>& properties) const;
    void getCurrentVersionUpgradeProperties(std::optional<UpgradeProperties>& properties) const;
    void setPreviousVersionUpgradeProperties(const std::optional<UpgradeProperties>& properties);
    void setCurrentVersionUpgradeProperties(const std::optional<UpgradeProperties>& properties);
    // The two values as the editor shows them (each read from an empty value).
    ZqxUpgradePropertiesOperation::UpgradePropertiesPair shownPair() const;

    bool arePortMappingTablesHidden() const;
    bool isParameterMappingTableHidden() const;
    void setReplacedBy(const std::optional<UpgradeProperties::ReplacedBy>& replacedBy);
    void getReplacedBy(std::optional<UpgradeProperties::ReplacedBy>& replacedBy) const;

    int endOperation(bool& warned) override;
    QString getWarningMessage() const override;
    QString getWarningMessage(bool& portFlag, bool& parameterFlag) const;
    QList<QString> getReplacedByWarningMessage(bool& portFlag, bool& parameterFlag) const;
    bool showInvalidFieldError(const QString& warnings, bool portFlag, bool parameterFlag);
    void revertInvalid(const std::optional<UpgradeProperties>& start);
    void revertInvalidReplacedBy(const std::optional<UpgradeProperties::ReplacedBy>& start);
    void fixInvalidAllMappings();
    void trimTextFields();
    void resetReplacedByGroup();
    void unCheckReplacedBy();
    ZqxUpgradePropertiesOperation* pendingOperation() const { return pending_.get(); }

    QZYVDisclosureGroupBox* replacedByGroup() const { return replacedByGroup_; }
    QZYVLineEdit* replacedByName() const { return name_; }
    QZYVLineEdit* replacedByVersion() const { return version_; }
    ZqxPortMappingTable* portMappingTable() const { return portTable_; }
    ZqxPortMappingTable* replacedByPortMappingTable() const { return replacedByPortTable_; }
    ZqxParameterMappingTable* parameterMappingTable() const { return parameterTable_; }
    ZqxParameterMappingTable* replacedByParameterMappingTable() const { return replacedByParameterTable_; }

public slots:
    void onPortListChanged(const QList<QString>& inputPorts, const QList<QString>& outputPorts);
    void onParameterListChanged(const ui::param::def::Form& form);

private:
    QWidget* setupPortMappingGroupUi();
    QWidget* setupParameterMappingGroupUi(const ui::param::def::IUIContext& context);
    QWidget* setupReplacedByGroupUi(const ui::param::def::IUIContext& context);
    QWidget* setupReplacedByPortMappingGroupUi();
    QWidget* setupReplacedByParameterMappingGroupUi(const ui::param::def::IUIContext& context);
    void hidePortMappingTables();
    void hideParameterMappingTable();
    void showPortMappingTables();
    void showParameterMappingTable();
    void initializeCurrentPortChoices(const std::vector<ui::xform::def::InputPort>& inputs,
                                      const std::vector<ui::xform::def::OutputPort>& outputs);
    void initializePrevPortChoices(const std::vector<ui::xform::def::InputPort>& inputs,
                                   const std::vector<ui::xform::def::OutputPort>& outputs);

    QZYVDisclosureGroupBox* replacedByGroup_ = nullptr;
    QZYVLineEdit* version_ = nullptr;
    QZYVLineEdit* name_ = nullptr;
    QZYVComboBox* versionCombo_ = nullptr;
    std::unique_ptr<ZqxUpgradePropertiesOperation> pending_;
    QStackedWidget* portPages_ = nullptr;
    QLabel* portUnavailable_ = nullptr;
    ZqxPortMappingTable* portTable_ = nullptr;
    ZqxPortMappingTable* replacedByPortTable_ = nullptr;
    QStackedWidget* parameterPages_ = nullptr;
    QLabel* parameterUnavailable_ = nullptr;
    ZqxParameterMappingTable* parameterTable_ = nullptr;
    ZqxParameterMappingTable* replacedByParameterTable_ = nullptr;
    QList<QString> currentInputs_;
    QList<QString> currentOutputs_;
    QList<QString> previousInputs_;
    QList<QString> previousOutputs_;
    QList<QString> currentOptionalNames_;
    QList<QString> previousOptionalNames_;
    ChoiceMap currentChoices_;
    ChoiceMap previousChoices_;
};
