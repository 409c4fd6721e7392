// The Configuration dock's editor of an input port: the common port fields, the execution template
// identifier and whether the port needs an incoming connection.
#pragma once

#include "portidentifier.h"
#include "zqxbaseportconfigurationwidget.h"

class QGroupBox;
class QLabel;
class QRadioButton;

class ZqxInputPortConfigurationWidget : public ZqxBasePortConfigurationWidget
{
    Q_OBJECT

public:
    ZqxInputPortConfigurationWidget(const ui::param::def::IUIContext& context, QWidget* parent = nullptr);
    ~ZqxInputPortConfigurationWidget() override;

    QString getWarningMessage() const override;
    void getPortConfig(ui::xform::def::BasePort& port) const override;
    // The flag has no effect here: the base class is given false whatever is passed.
    void setPortConfig(const ui::xform::def::BasePort& port, bool flag) override;
    void revertInvalid(const ui::xform::def::BasePort& previous) override;

    bool isOptional() const;
    QLineEdit* templateNameEdit() const { return templateNameEdit_; }
    QRadioButton* optionalButton() const { return optionalButton_; }
    QRadioButton* requiredButton() const { return requiredButton_; }
    QLabel* optionalHint() const { return optionalHint_; }
    const PortIdentifier& loadedPort() const { return loadedPort_; }

signals:
    // Emitted when the optional button toggles, but not while setPortConfig loads a port.
    void portOptionalityChanged();

private:
    QLineEdit* templateNameEdit_ = nullptr;
    // The identifiers the port had when it was loaded, which getWarningMessage accepts unchanged.
    PortIdentifier loadedPort_;
    QGroupBox* connectionGroup_ = nullptr;
    // Neither button is checked until the first setPortConfig or click, and isOptional answers
    // false until then.
    QRadioButton* requiredButton_ = nullptr;
    QRadioButton* optionalButton_ = nullptr;
    QLabel* optionalHint_ = nullptr;
};
