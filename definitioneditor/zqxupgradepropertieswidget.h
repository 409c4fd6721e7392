// The Upgrade Properties dock: the shown version's upgrade properties (replacing transformer, port and
// parameter mappings) and those of the version before it, which map that version to the shown one.
// This editor shows them read-only and gives back exactly what it was given, so that opening and
// saving a definition keeps them.
#pragma once

#include "izqxoperationwidget.h"
#include "zqxupgradepropertiesoperation.h"

#include <xformdef/transformerversion.h>

#include <QWidget>

#include <memory>

class QPlainTextEdit;

namespace ui::param::def {
class Form;
class IUIContext;
}

class ZqxUpgradePropertiesWidget : public QWidget, public IZqxOperationWidget
{
    Q_OBJECT

public:
    ZqxUpgradePropertiesWidget(const ui::param::def::IUIContext& context, QWidget* parent = nullptr);
    ~ZqxUpgradePropertiesWidget() override;

    void initializeUpgradeProperties(int version, const QList<ui::xform::def::TransformerVersion>& versions);
    void onParameterListChanged(const ui::param::def::Form& form);
    void getPreviousVersionUpgradeProperties(std::optional<ui::xform::def::UpgradeProperties>& properties) const;
    void getCurrentVersionUpgradeProperties(std::optional<ui::xform::def::UpgradeProperties>& properties) const;
    void setPreviousVersionUpgradeProperties(const std::optional<ui::xform::def::UpgradeProperties>& properties);
    void setCurrentVersionUpgradeProperties(const std::optional<ui::xform::def::UpgradeProperties>& properties);
    ZqxUpgradePropertiesOperation::UpgradePropertiesPair shownPair() const { return shown_; }

    int endOperation(bool& warned) override;
    QString getWarningMessage() const override { return QString(); }
    ZqxUpgradePropertiesOperation* pendingOperation() const { return pending_.get(); }

    QStringList inputPortChoices() const { return inputPorts_; }
    QStringList outputPortChoices() const { return outputPorts_; }
    QString shownText() const;

public slots:
    void onPortListChanged(const QList<QString>& inputPorts, const QList<QString>& outputPorts);

private:
    void refresh();

    int version_ = -1;
    bool hasPrevious_ = false;
    ZqxUpgradePropertiesOperation::UpgradePropertiesPair shown_;
    QStringList inputPorts_;
    QStringList outputPorts_;
    QStringList parameterNames_;
    QPlainTextEdit* view_ = nullptr;
    std::unique_ptr<ZqxUpgradePropertiesOperation> pending_;
};
