// Check boxes (CHECKBOX, ACTIVECHECKBOX): ticked stores the definition's checked value, unticked its
// unchecked value ("Yes" and "No" unless the line names others).
#pragma once

#include "prompter/qzyvparameter.h"

class QCheckBox;

class QZYVCheckboxParameter : public QZYVParameter
{
    Q_OBJECT
public:
    QZYVCheckboxParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                          QWidget* parent);

    QString widgetKind() const override { return QStringLiteral("checkbox"); }
    QString widgetValue() const override;
    QCheckBox* checkBox() const { return box_; }

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    QString checkedValue() const;
    QString uncheckedValue() const;

    QCheckBox* box_ = nullptr;
};
