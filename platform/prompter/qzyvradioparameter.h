// The field of a choice parameter shown as radio buttons, one per choice (its display text), in choice
// order; the checked button's choice value is the parameter's value.
#pragma once

#include "prompter/qzyvparameter.h"

#include <QList>

class QButtonGroup;
class QRadioButton;

class QZYVRadioParameter : public QZYVParameter
{
    Q_OBJECT

public:
    QZYVRadioParameter(ui::param::model::Parameter* parameter, const ui::param::def::IUIContext* context,
                       QWidget* parent);
    ~QZYVRadioParameter() override;

    QString widgetKind() const override { return QStringLiteral("radio"); }
    QString widgetValue() const override;
    QList<QRadioButton*> buttons() const { return buttons_; }

protected:
    void showValue(const QString& value) override;
    QWidget* valueWidget() const override;

private:
    QWidget* box_ = nullptr;
    QButtonGroup* group_ = nullptr;
    QList<QRadioButton*> buttons_;
};
